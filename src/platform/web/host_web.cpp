#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/read_file.h"
#include "engine/store/settings_store.h"
#include "engine/trace.h"
#include "platform/sdl/host.h"
#include "platform/web/web_services.h"
#include "platform/web/web_storage.h"

// The page keeps the settings file's text in its local storage under one key; the store itself reads
// and writes its file as everywhere else, in the page's memory file system.
EM_JS(char*, pomrit_stored_settings, (), {
  var text = null;
  try {
    text = window.localStorage.getItem("pomrit.settings");
  } catch (e) {
  }
  if (!text) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

EM_JS(int, pomrit_store_settings, (const char* text), {
  try {
    window.localStorage.setItem("pomrit.settings", UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

// The page shows its loading text until the first frame, and the tests time the start by it.
EM_JS(void, pomrit_first_frame, (), {
  if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

EM_JS(void, pomrit_scene, (const char* name), {
  if (Module["onScene"]) Module["onScene"](UTF8ToString(name));
});

// A phone's browser drops the canvas's drawing context under memory pressure or in the background; unless
// the page says it wants it back, it stays lost and the screen black.
//
// The back gesture walks the page's history: one entry of the game's own stands on top of the page,
// pushed once the player has touched it (browsers skip entries a page made on its own). Going back from
// it is the game's back key; where that had nothing to do, the page goes on back for real.
EM_JS(void, pomrit_watch_page, (), {
  var canvas = Module["canvas"];
  canvas.addEventListener("webglcontextlost", function (e) { e.preventDefault(); }, false);
  canvas.addEventListener("webglcontextrestored", function () { _pomrit_context_restored(); }, false);

  var guarded = false;
  var pending = false;
  function guard() {
    if (guarded) return;
    history.pushState({ pomrit: true }, "");
    guarded = true;
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (type) { document.addEventListener(type, guard, true); });
  window.addEventListener("popstate", function (e) {
    if (e.state && e.state.pomrit) {
      guarded = true;
      return;
    }
    guarded = false;
    pending = true;
    _pomrit_back();
  });
  Module["pomritBackHandled"] = function (used) {
    if (!pending) return;
    pending = false;
    if (used) guard(); else history.back();
  };
});

EM_JS(void, pomrit_back_handled, (int used), {
  if (Module["pomritBackHandled"]) Module["pomritBackHandled"](!!used);
});

extern "C" void pomrit_keep_sdl_helpers();

namespace {

bool rendererLost = false;
bool browserBack = false;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pomrit_context_restored() {
  rendererLost = true;
}

extern "C" EMSCRIPTEN_KEEPALIVE void pomrit_back() {
  browserBack = true;
}

namespace sdlfront {
namespace {

std::function<bool()>& Frames() {
  static std::function<bool()> frames;
  return frames;
}

// What escapes a frame ends the game with its message, as on the desktop where main catches it.
void OneFrame(void*) {
  try {
    if (Frames()()) return;
  } catch (const std::exception& e) {
    std::cerr << "pomrit: " << e.what() << "\n";
  }
  emscripten_cancel_main_loop();
}

}  // namespace

void PrepareHost(engine::EngineConfig& config) {
  pomrit_keep_sdl_helpers();
  pomrit_watch_page();
  // The page's file system holds the text font cut down to the characters the content uses.
  setenv("POMRIT_TEXT_FONT", "/fonts/text.otf", 0);
  if (!config.storage) config.storage = std::make_shared<web::WebStorage>();
  if (config.dataDir.empty()) config.dataDir = config.storage->DefaultFolder();
  std::unique_ptr<char, decltype(&std::free)> stored(pomrit_stored_settings(), &std::free);
  if (!stored) return;
  std::error_code ec;
  std::filesystem::create_directories(config.dataDir, ec);
  std::ofstream file(config.dataDir / engine::SettingsStore::kFileName, std::ios::binary | std::ios::trunc);
  file << stored.get();
}

void WatchEngine(engine::Engine& engine) {
  pomrit_scene(engine.activeSceneName().c_str());  // loaded at boot, before anyone listened
  engine.trace().Subscribe(
      [&engine, warned = false](const std::string& kind, const std::string& text) mutable {
        if (kind == "scene") pomrit_scene(text.c_str());
        if (kind != "pref") return;
        const engine::ReadOutcome file = engine::ReadWholeFile(engine.settings().FilePath());
        if (!file.exists || !file.error.empty()) return;  // the store has said why
        if (!pomrit_store_settings(file.contents.c_str()) && !warned) {
          engine.log().Write("the browser refused to keep the progress in its storage");
          warned = true;
        }
      });
}

void FirstFrameShown(engine::Engine&) {
  pomrit_first_frame();
}

std::shared_ptr<DesktopServices> MakeServices() {
  return std::make_shared<WebServices>();
}

bool TakeRendererLost() {
  const bool lost = rendererLost;
  rendererLost = false;
  return lost;
}

bool TakeBrowserBack() {
  const bool back = browserBack;
  browserBack = false;
  return back;
}

void BackHandled(bool used) {
  pomrit_back_handled(used ? 1 : 0);
}

void RunFrames(std::function<bool()> frame) {
  Frames() = std::move(frame);
  // Paced by the browser's own frames (requestAnimationFrame); this returns at once.
  emscripten_set_main_loop_arg(&OneFrame, nullptr, 0, 0);
}

}  // namespace sdlfront
