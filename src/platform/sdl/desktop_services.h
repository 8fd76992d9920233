#pragma once
// The phone services on a desktop: the browser opens web addresses, the share sheet becomes the
// clipboard plus a short notice on the screen, and the network is assumed to be there.

#include <cstdint>
#include <string>

#include "engine/services.h"

namespace sdlfront {

class DesktopServices : public engine::PlatformServices {
 public:
  static constexpr std::uint64_t kNoticeMs = 2500;

  void OpenUrl(const std::string& url) override;
  void Share(const std::string& text, const std::string& url) override;
  bool IsOnline() const override { return online_; }
  void SetOnline(bool online) { online_ = online; }

  // The notice to show now, or empty once its time is up.
  const std::string& Notice(std::uint64_t nowMs) const;

 private:
  bool online_ = true;
  std::string notice_;
  std::uint64_t noticeUntil_ = 0;
};

}  // namespace sdlfront
