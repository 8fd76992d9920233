#pragma once
// The phone services in a browser: the share sheet where the browser has one (navigator.share), else
// the clipboard through the browser's own API, and a notice that says which of them happened.

#include <string>

#include "platform/sdl/desktop_services.h"

namespace sdlfront {

class WebServices : public DesktopServices {
 public:
  // How a share ended; the page reports it some time after Share returned.
  enum class Shared { BySheet = 0, Copied = 1, Failed = 2, Cancelled = 3 };

  WebServices();
  ~WebServices() override;
  WebServices(const WebServices&) = delete;
  WebServices& operator=(const WebServices&) = delete;

  void Share(const std::string& text, const std::string& url) override;
  // The page's answer to the latest Share (called from the page through pomrit_share_done).
  void Done(Shared outcome);

  // The services the page's answers go to, if any.
  static WebServices* Current();
};

}  // namespace sdlfront
