#pragma once
// The phone services on a desktop: the browser opens web addresses, the share sheet becomes the
// clipboard plus a short notice on the screen, and the network is assumed to be there.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/services.h"

namespace sdlfront {

class DesktopServices : public engine::PlatformServices {
 public:
  static constexpr std::uint64_t kNoticeMs = 2500;
  using Opener = std::function<void(const std::string& url)>;

  // opener: how an address reaches the browser; SDL_OpenURL unless given.
  explicit DesktopServices(Opener opener = {});

  void OpenUrl(const std::string& url) override;
  void Share(const std::string& text, const std::string& url) override;
  bool IsOnline() const override { return online_; }
  void SetOnline(bool online) { online_ = online; }

  // Shows `notice` for kNoticeMs from now (the texts the window translates: "シェアする文をコピーしました",
  // "コピーできませんでした").
  void ShowNotice(std::string notice);
  // The notice to show now (SDL_GetTicks64 milliseconds), or empty once its time is up.
  const std::string& Notice(std::uint64_t nowMs) const;
  // What the clipboard holds now.
  static std::string Clipboard();

 private:
  Opener opener_;
  bool online_ = true;
  std::string notice_;
  std::uint64_t noticeUntil_ = 0;
};

}  // namespace sdlfront
