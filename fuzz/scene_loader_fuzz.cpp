// The scene-file loader on arbitrary bytes: reading, includes (a fixed prefab and the input itself as a
// prefab), patches and the check against the registry. Any crash, hang, sanitizer report or exception that
// escapes is a fault; a refused scene is fine.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/clip_catalog.h"
#include "engine/component_registry.h"
#include "engine/content/scene_library.h"
#include "engine/text/text_tables.h"

namespace {

struct Content {
  std::filesystem::path dir;
  engine::ComponentRegistry registry;
  engine::TableClipCatalog clips;
  engine::TextTables texts;  // none: a text key in the input is an error like any other

  Content() {
    dir = std::filesystem::temp_directory_path() / ("pomrit-fuzz-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs" / "UI.json")
        << R"({"objects": [{"name": "Canvas", "components": [{"type": "Panel", "order": 1}],
               "children": [{"name": "Close", "components": [{"type": "Image", "sprite": "round"},
                 {"type": "Button", "onClick": {"target": "Canvas", "type": "Panel", "op": "Hide"}}]}]}],
             "templates": [{"name": "Spark", "components": [{"type": "Image", "sprite": "$S"}]}]})";
    engine::RegisterBuiltinComponents(registry);
    clips.Add("GETSE", 0.3);
    clips.Add("BGM", 8, true);
  }
  ~Content() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Content content;
  Write(content.dir / "scenes" / "F.json", data, size);
  Write(content.dir / "prefabs" / "Self.json", data, size);  // so that an input can include itself
  engine::SceneLibrary library(content.dir, content.registry, content.clips, content.texts);
  std::string error;
  (void)library.Get("F", error);
  return 0;
}
