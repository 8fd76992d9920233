/*
 * Delivers each event to the listeners subscribed at that moment. The mutex guards the list and
 * the id counter but is not held during the calls, so a listener may itself emit an event without
 * deadlock.
 */
#include "engine/trace.h"

#include <algorithm>

namespace engine {

void Trace::Emit(std::string_view kind, std::string_view text) {
  std::vector<Entry> snapshot;
  {
    // A listener may subscribe or unsubscribe; call a copy, outside the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    if (listeners_.empty()) return;
    snapshot = listeners_;
  }
  const std::string k(kind);
  const std::string t(text);
  // Runs on the snapshot, so a listener unsubscribed after the copy was taken can still be called
  // for this event.
  for (const Entry& e : snapshot) e.fn(k, t);
}

Trace::ListenerId Trace::Subscribe(Listener listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  const ListenerId id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Trace::Unsubscribe(ListenerId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
      listeners_.end());
}

}  // namespace engine
