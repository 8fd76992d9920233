/*
 * Checks web addresses and passes requests on to the platform. OpenUrl tests the scheme first and
 * the full shape second, so the log tells the two refusals apart, and traces an address only once
 * it has passed. Share traces and forwards its text and link as given.
 */
#include "engine/services.h"

#include "engine/log.h"
#include "engine/trace.h"

namespace engine {
namespace {

constexpr std::string_view kScheme = "https://";
constexpr std::size_t kMaxUrl = 2048;

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Walks the labels between dots and refuses an empty one, so "a..b", ".a" and "a." all fail, while
// a single label such as "localhost" passes.
bool IsHost(std::string_view host) {
  if (host.empty()) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = host.find('.', start);
    // For the last label dot is npos, and substr clips the oversized length to the end of the
    // host.
    const std::string_view label = host.substr(start, dot - start);
    if (label.empty()) return false;
    for (const char c : label) {
      if (!IsHostChar(c)) return false;
    }
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

bool IsPort(std::string_view port) {
  // Five digits at most keep the sum within a long. "0" and "65536" fail the range test below,
  // while "00080" passes as 80.
  if (port.empty() || port.size() > 5) return false;
  long value = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value > 0 && value <= 65535;
}

}  // namespace

bool IsWellFormedHttpsUrl(std::string_view url) {
  if (url.substr(0, kScheme.size()) != kScheme || url.size() > kMaxUrl) return false;
  const std::string_view rest = url.substr(kScheme.size());
  const std::size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  const std::size_t colon = authority.find(':');
  if (!IsHost(authority.substr(0, colon))) return false;
  if (colon != std::string_view::npos && !IsPort(authority.substr(colon + 1))) return false;
  for (const char c : rest.substr(authority.size())) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos)
      return false;
  }
  return true;
}

bool Services::OpenUrl(std::string_view url) {
  // Only web pages leave the game: no file:, intent: or custom schemes, and nothing a browser or a shell
  // could read as more than one address.
  if (url.substr(0, kScheme.size()) != kScheme) {
    log_.Write("OpenUrl refused a non-https address: " + std::string(url));
    return false;
  }
  if (!IsWellFormedHttpsUrl(url)) {
    log_.Write("OpenUrl refused a malformed address: " + std::string(url));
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
