/*
 * Moves the rest of the content from the page's promise into the content folder and tracks how far
 * that has come. Fetch starts the JavaScript chain, which ends in one of the two exported C
 * functions; these reach the object through Current() and call Arrived or Failed. Holds answers
 * from the scenes listed at construction until the state turns to Arrived, and then says yes to
 * every name.
 */
#include "platform/web/web_content.h"

#include <emscripten.h>

#include <iostream>
#include <system_error>
#include <utility>

#include "engine/content/content_pack.h"

// The page fetches the rest (Module.fetchMore, a promise of its bytes) and hands it to the game;
// Module.onMoreArrived is told once it is in place. Called from the game's frame: the answer comes in a
// later task, never inside this call.
EM_JS(void, pomrit_fetch_more, (), {
  Promise.resolve()
    .then(function () {
      if (!Module["fetchMore"]) throw new Error("the page cannot fetch the game's content");
      return Module["fetchMore"]();
    })
    .then(function (bytes) {
      // C++ can only read the module's own heap, so the bytes are copied there. They are freed
      // right after the call: the view Arrived gets is valid only while it runs.
      var at = _malloc(bytes.length);
      HEAPU8.set(bytes, at);
      var ok = _pomrit_more_arrived(at, bytes.length);
      _free(at);
      if (ok && Module["onMoreArrived"]) Module["onMoreArrived"]();
    })
    .catch(function (error) {
      var why = String((error && error.message) || error);
      var size = lengthBytesUTF8(why) + 1;
      var copy = _malloc(size);
      stringToUTF8(why, copy, size);
      _pomrit_more_failed(copy);
      _free(copy);
    });
});

namespace web {

namespace {
// The exported functions carry no object, so the one constructed last is kept here for them.
WebContent*& Current() {
  static WebContent* current = nullptr;
  return current;
}
}  // namespace

WebContent::WebContent(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(contentDir_ / "scenes", ec)) {
    if (entry.path().extension() == ".json") first_.insert(entry.path().stem().string());
  }
  Current() = this;
}

bool WebContent::Holds(std::string_view scene) const {
  return state_ == State::Arrived || first_.count(scene) > 0;
}

void WebContent::Fetch() {
  if (asked_) return;
  asked_ = true;
  state_ = State::Arriving;
  pomrit_fetch_more();
}

void WebContent::Retry() {
  if (state_ == State::Failed) Fetch();
}

bool WebContent::Arrived(std::string_view pack) {
  const std::string error = engine::UnpackContent(pack, contentDir_);
  if (!error.empty()) {
    Failed(error);
    return false;
  }
  state_ = State::Arrived;
  return true;
}

void WebContent::Failed(const std::string& why) {
  std::cerr << "pomrit: the game's content did not arrive: " << why << "\n";
  state_ = State::Failed;
  // Reopens Fetch, which otherwise returns at once; Retry depends on this.
  asked_ = false;
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE int pomrit_more_arrived(const char* bytes, int size) {
  web::WebContent* content = web::Current();
  return content && content->Arrived(std::string_view(bytes, static_cast<std::size_t>(size))) ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void pomrit_more_failed(const char* why) {
  if (web::WebContent* content = web::Current()) content->Failed(why);
}
