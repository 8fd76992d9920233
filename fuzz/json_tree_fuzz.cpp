// The scene files' quick parser against the general JSON reader, on arbitrary bytes: whatever the quick
// parser takes must be exactly what the general reader makes of the same text (the same values, the same
// kinds of number, the last of a repeated key), and it may only take text the general reader accepts.
// What it does not take goes to the general reader in the game, so declining is always allowed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/json_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::JsonArena arena;
  engine::JsonValue tree;
  const engine::QuickParse outcome = engine::ParseJsonQuickly(text, 64, arena, tree);
  if (outcome != engine::QuickParse::Done) return 0;
  nlohmann::json reference;
  try {
    reference = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    std::abort();  // the quick parser took text that is not JSON
  }
  // dump() writes each number in its own kind (1 and 1.0 differ), so equal dumps are equal trees.
  if (engine::ToJson(tree).dump() != reference.dump()) std::abort();
  return 0;
}
