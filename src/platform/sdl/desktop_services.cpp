/*
 * Sharing ends in ShowNotice, which stores a text and a deadline on SDL's millisecond clock;
 * Notice only compares that deadline with the caller's time, so nothing has to clear an expired
 * text.
 */
#include "platform/sdl/desktop_services.h"

#include <utility>

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {
namespace {

// Notice returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNone;

}  // namespace

DesktopServices::DesktopServices(Opener opener) : opener_(std::move(opener)) {
  if (!opener_) opener_ = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
}

void DesktopServices::OpenUrl(const std::string& url) {
  // The engine already refuses anything else; the browser is never handed a local file or a command.
  if (!engine::IsWellFormedHttpsUrl(url)) return;
  opener_(url);
}

void DesktopServices::Share(const std::string& text, const std::string& url) {
  const std::string shared = url.empty() ? text : text + " " + url;
  const bool copied = SDL_SetClipboardText(shared.c_str()) == 0;
  ShowNotice(copied ? "シェアする文をコピーしました" : "コピーできませんでした");
}

void DesktopServices::ShowNotice(std::string notice) {
  notice_ = std::move(notice);
  noticeUntil_ = SDL_GetTicks64() + kNoticeMs;
}

std::string DesktopServices::Clipboard() {
  // SDL allocates this text, so it is copied and then released with SDL_free.
  char* text = SDL_GetClipboardText();
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

const std::string& DesktopServices::Notice(std::uint64_t nowMs) const {
  return nowMs < noticeUntil_ ? notice_ : kNone;
}

}  // namespace sdlfront
