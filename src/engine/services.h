#pragma once
// Platform services: opening a web address, the share sheet, and internet reachability.
//
// PlatformServices is what a platform provides (the SDL front end opens the browser; headless runs record
// what they were asked). Services is what the game calls: it refuses any address that is not https://
// (with a log line), traces every request ("url ADDRESS", "share TEXT LINK") and forwards it.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
class Trace;

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void Share(const std::string& text, const std::string& url) = 0;
  virtual bool IsOnline() const = 0;
};

// Records every request; online until told otherwise.
class HeadlessServices : public PlatformServices {
 public:
  struct ShareRequest {
    std::string text;
    std::string url;
  };

  void OpenUrl(const std::string& url) override { urls.push_back(url); }
  void Share(const std::string& text, const std::string& url) override { shares.push_back({text, url}); }
  bool IsOnline() const override { return online; }

  std::vector<std::string> urls;
  std::vector<ShareRequest> shares;
  bool online = true;
};

// "https://HOST[:PORT][/...]": the host dot-separated letters, digits and '-', no user part; the rest
// printable ASCII without spaces, quotes, angle brackets or backslashes. Nothing else reaches a browser.
bool IsWellFormedHttpsUrl(std::string_view url);

class Services {
 public:
  Services(PlatformServices& platform, Log& log, Trace& trace)
      : platform_(platform), log_(log), trace_(trace) {}

  // False (and a log line, nothing opened) for an address that IsWellFormedHttpsUrl refuses.
  bool OpenUrl(std::string_view url);
  void Share(std::string_view text, std::string_view url);
  bool IsOnline() const { return platform_.IsOnline(); }

  PlatformServices& platform() { return platform_; }

 private:
  PlatformServices& platform_;
  Log& log_;
  Trace& trace_;
};

}  // namespace engine
