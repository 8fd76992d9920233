#include "platform/web/web_services.h"

#include <emscripten.h>

namespace sdlfront {
namespace {

WebServices* current = nullptr;

}  // namespace

// The sheet first: on a phone it is what a player means by sharing. Copying needs the browser's
// clipboard API, or the older copy command where that is refused; each reports its outcome later.
EM_JS(void, pomrit_share, (const char* textPtr, const char* urlPtr), {
  var text = UTF8ToString(textPtr);
  var url = UTF8ToString(urlPtr);
  var whole = url ? text + " " + url : text;
  function done(outcome) { _pomrit_share_done(outcome); }
  function copyByCommand() {
    try {
      var area = document.createElement("textarea");
      area.value = whole;
      area.setAttribute("readonly", "");
      area.style.position = "fixed";
      area.style.opacity = "0";
      document.body.appendChild(area);
      area.select();
      var copied = document.execCommand("copy");
      area.remove();
      return copied;
    } catch (e) {
      return false;
    }
  }
  function copy() {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(whole).then(function () { done(1); },
                                                function () { done(copyByCommand() ? 1 : 2); });
    } else {
      done(copyByCommand() ? 1 : 2);
    }
  }
  var data = url ? { text: text, url: url } : { text: text };
  if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
    navigator.share(data).then(function () { done(0); }, function (e) {
      // Closing the sheet is the player's own choice; anything else falls back to the clipboard.
      if (e && e.name === "AbortError") done(3); else copy();
    });
    return;
  }
  copy();
});

WebServices::WebServices() {
  current = this;
}

WebServices::~WebServices() {
  if (current == this) current = nullptr;
}

WebServices* WebServices::Current() {
  return current;
}

void WebServices::Share(const std::string& text, const std::string& url) {
  pomrit_share(text.c_str(), url.c_str());
}

void WebServices::Done(Shared outcome) {
  // The sheet shows its own confirmation, and a closed sheet needs none.
  if (outcome == Shared::Copied) ShowNotice("シェアする文をコピーしました");
  if (outcome == Shared::Failed) ShowNotice("コピーできませんでした");
}

}  // namespace sdlfront

extern "C" EMSCRIPTEN_KEEPALIVE void pomrit_share_done(int outcome) {
  if (sdlfront::WebServices* services = sdlfront::WebServices::Current())
    services->Done(static_cast<sdlfront::WebServices::Shared>(outcome));
}
