#pragma once
// A pressable control. A click (press and release on the same button) runs the calls bound by the
// scene content (`onClick`) and the listeners added by code, in that order. A button that is not
// interactable still catches the pointer but refuses the press.

#include <functional>
#include <vector>

#include "engine/binding.h"
#include "engine/component.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Binding> onClick;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // What a click does, callable directly (the driver's `call` of a bound operation goes through here
  // only for buttons). Does nothing when not interactable.
  void Press();

  void OnPointerDown(const PointerEventData&) override {}
  void OnPointerUp(const PointerEventData&) override {}
  void OnPointerClick(const PointerEventData&) override;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
