/*
 * Passes pointer down and up first to the bound calls, then to the listeners added by code. Both
 * handlers share Relay, which logs a call that reports an error and carries on with the rest.
 */
#include "engine/ui/pointer_relay.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

namespace {

void Relay(Engine& engine, const std::vector<Binding>& calls,
           const std::vector<PointerRelay::Listener>& listeners, const PointerEventData& e) {
  for (const Binding& call : calls) {
    const std::string error = Invoke(call, engine.registry());
    if (!error.empty()) engine.log().Write(error);
  }
  for (const auto& listener : listeners) listener(e);
}

}  // namespace

void PointerRelay::OnPointerDown(const PointerEventData& e) {
  // Copied because a call may change these lists or destroy this component while Relay is still
  // looping.
  const auto calls = onDown;
  const auto listeners = down_;
  Relay(engine(), calls, listeners, e);
}

void PointerRelay::OnPointerUp(const PointerEventData& e) {
  const auto calls = onUp;
  const auto listeners = up_;
  Relay(engine(), calls, listeners, e);
}

}  // namespace engine
