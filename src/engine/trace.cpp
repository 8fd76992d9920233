#include "engine/trace.h"

#include <algorithm>

namespace engine {

void Trace::Emit(std::string_view kind, std::string_view text) {
  if (listeners_.empty()) return;
  const std::string k(kind);
  const std::string t(text);
  // A listener may unsubscribe itself; walk a copy of the ids.
  const std::vector<Entry> snapshot = listeners_;
  for (const Entry& e : snapshot) e.fn(k, t);
}

Trace::ListenerId Trace::Subscribe(Listener listener) {
  const ListenerId id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Trace::Unsubscribe(ListenerId id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                   listeners_.end());
}

}  // namespace engine
