#pragma once
// Every observable event of a run as (kind, text): "scene", "log", "sound", "music", "music-stop",
// "pref", "ad", "share", "url". Scripts and tests watch the game through these.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Trace {
 public:
  using Listener = std::function<void(const std::string& kind, const std::string& text)>;
  using ListenerId = std::uint64_t;

  void Emit(std::string_view kind, std::string_view text);
  ListenerId Subscribe(Listener listener);
  void Unsubscribe(ListenerId id);

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
