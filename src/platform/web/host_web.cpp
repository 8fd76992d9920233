#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "engine/trace.h"
#include "platform/sdl/host.h"
#include "platform/web/web_content.h"
#include "platform/web/web_services.h"
#include "platform/web/web_storage.h"

// Another tab of the game wrote the settings: the browser tells every other tab of the same page.
EM_JS(void, pomrit_watch_storage, (const char* keyPtr), {
  var key = UTF8ToString(keyPtr);
  window.addEventListener("storage", function (e) {
    if (e.key !== key || e.newValue === null) return;
    var size = lengthBytesUTF8(e.newValue) + 1;
    var copy = _malloc(size);
    stringToUTF8(e.newValue, copy, size);
    _pomrit_storage_heard(copy);
    _free(copy);
  });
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

// The progress keys: what the stages cleared, the how-to-play and the ending seen only ever grow, in
// whichever tab they were reached (src/core, src/frontend).
const std::vector<std::string> kProgressKeys = {"CLEAR", "ASOBIKATA", "PENGUIN"};

struct Watched {
  std::shared_ptr<web::WebStorage> storage;
  std::shared_ptr<web::WebContent> content;
  engine::Engine* engine = nullptr;
  std::function<void(engine::Engine&)> settingsChanged;
};

Watched& watched() {
  static Watched w;
  return w;
}

// Values the store must hold because the storage holds them now (merged from another tab).
void TakeIn(engine::SettingsValues values) {
  Watched& w = watched();
  if (!w.engine || values == w.engine->settings().values()) return;
  w.engine->settings().TakeIn(std::move(values));
  if (w.settingsChanged) w.settingsChanged(*w.engine);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pomrit_storage_heard(const char* text) {
  Watched& w = watched();
  if (!w.engine || !w.storage) return;
  engine::SettingsStore& store = w.engine->settings();
  TakeIn(w.storage->HeardOtherTab(store.FilePath(), text, store.values()));
}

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
  if (!config.storage) {
    watched().storage = std::make_shared<web::WebStorage>(kProgressKeys);
    config.storage = watched().storage;
  }
  if (config.dataDir.empty()) config.dataDir = config.storage->DefaultFolder();
  // The page's first download holds the title's content; the rest is fetched once the title shows.
  if (!config.arrival) {
    watched().content = std::make_shared<web::WebContent>(config.contentDir);
    config.arrival = watched().content;
  }
}

void WatchEngine(engine::Engine& engine, std::function<void(engine::Engine&)> settingsChanged) {
  pomrit_scene(engine.activeSceneName().c_str());  // loaded at boot, before anyone listened
  watched().engine = &engine;
  watched().settingsChanged = std::move(settingsChanged);
  pomrit_watch_storage(web::WebStorage::KeyOf(engine.settings().FilePath()).c_str());
  engine.trace().Subscribe([](const std::string& kind, const std::string& text) {
    if (kind == "scene") pomrit_scene(text.c_str());
    if (kind != "pref" || !watched().storage) return;
    if (auto merged = watched().storage->TakeMerged()) TakeIn(std::move(*merged));
  });
}

void FirstFrameShown(engine::Engine&) {
  pomrit_first_frame();
  if (watched().content) watched().content->Fetch();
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
