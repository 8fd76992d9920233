#pragma once
// Passes pointer down and pointer up on its object to listeners: calls bound by the scene content
// (`onDown`, `onUp`) and functions added by code.

#include <functional>
#include <vector>

#include "engine/binding.h"
#include "engine/component.h"

namespace engine {

class PointerRelay : public Component {
 public:
  using Listener = std::function<void(const PointerEventData&)>;

  std::vector<Binding> onDown;
  std::vector<Binding> onUp;

  void AddDownListener(Listener listener) { down_.push_back(std::move(listener)); }
  void AddUpListener(Listener listener) { up_.push_back(std::move(listener)); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 private:
  std::vector<Listener> down_;
  std::vector<Listener> up_;
};

}  // namespace engine
