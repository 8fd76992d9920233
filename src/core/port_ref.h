#pragma once
// A checked handle to a component reached through one of the interfaces of this layer (the stage's
// interstitial pacing, the rewarded video): none once the component is gone, like ComponentRef.
#include "engine/component.h"

namespace pomrit {

template <class I>
class PortRef {
 public:
  PortRef() = default;
  PortRef(I* port)  // NOLINT: none for nullptr
      : component_(dynamic_cast<engine::Component*>(port)), port_(port) {}

  I* get() const { return component_ ? port_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  engine::ComponentRef<engine::Component> component_;
  I* port_ = nullptr;
};

}  // namespace pomrit
