#include "engine/ui/button.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

void Button::Press() {
  if (!interactable) return;
  // Copies: a call may change this button's bindings or destroy it.
  const std::vector<Binding> calls = onClick;
  const std::vector<std::function<void()>> listeners = listeners_;
  for (const Binding& call : calls) {
    const std::string error = Invoke(call, engine().registry());
    if (!error.empty()) engine().log().Write(error);
  }
  for (const auto& listener : listeners) listener();
}

void Button::OnPointerClick(const PointerEventData&) {
  Press();
}

}  // namespace engine
