#include "engine/services.h"

#include "engine/log.h"
#include "engine/trace.h"

namespace engine {

bool Services::OpenUrl(std::string_view url) {
  // Only web pages leave the game: no file:, intent: or custom schemes.
  if (url.substr(0, 8) != "https://" || url.size() == 8) {
    log_.Write("OpenUrl refused a non-https address: " + std::string(url));
    return false;
  }
  trace_.Emit("url", url);
  platform_.OpenUrl(std::string(url));
  return true;
}

void Services::Share(std::string_view text, std::string_view url) {
  trace_.Emit("share", std::string(text) + " " + std::string(url));
  platform_.Share(std::string(text), std::string(url));
}

}  // namespace engine
