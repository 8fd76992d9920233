#pragma once
// A screen layer (clear, menu, hint, dialogs...) shown or hidden as a whole. Shown means its object is
// active. Layers draw in increasing `order` (ties: in hierarchy order); everything under a layer draws
// with it, in hierarchy order.

#include "engine/component.h"

namespace engine {

class Panel : public Component {
 public:
  int order = 0;

  void Show() { SetShown(true); }
  void Hide() { SetShown(false); }
  void SetShown(bool shown);
  // Shown and active in the hierarchy.
  bool IsShown() const;
};

}  // namespace engine
