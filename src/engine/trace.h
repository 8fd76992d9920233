#pragma once
// Every observable event of a run as (kind, text): "scene", "log", "sound", "music", "music-stop",
// "pref", "ad", "share", "url". Scripts and tests watch the game through these. Safe to emit from another
// thread (the advertising SDK reports from its own); listeners are called on the emitting thread.

#include <cstdint>
#include <functional>
#include <mutex>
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
  mutable std::mutex mutex_;
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
