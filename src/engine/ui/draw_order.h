#pragma once
// The order in which screen objects are drawn, and hit testing in the reverse of it.
//
// Screen layers (Panel) draw in increasing order, ties in hierarchy order; objects under no layer form a
// layer of order 0 that comes first. Within a layer objects draw in hierarchy pre-order, so later siblings
// lie on top. A layer inside a layer is a layer of its own.

#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

// Objects active in the hierarchy, bottom first, from the given roots in their order.
std::vector<GameObject*> DrawOrder(const std::vector<GameObject*>& roots);

// The same order, built into buffers that are kept from one call to the next, so that drawing a scene
// that has not grown allocates nothing from frame to frame.
class DrawOrderBuilder {
 public:
  // The result stays valid until the next Build.
  const std::vector<GameObject*>& Build(const std::vector<GameObject*>& roots);

 private:
  struct Layer {
    int order = 0;
    std::size_t seq = 0;  // hierarchy order of the layer's panel
    std::vector<GameObject*> objects;
  };
  void Walk(GameObject& o, std::size_t layer);
  std::size_t OpenLayer(int order);

  std::vector<Layer> layers_;  // the first used_ are this build's; the rest keep their capacity
  std::size_t used_ = 0;
  std::vector<GameObject*> out_;
};

// Objects hit at the point, topmost first: active in the hierarchy, with an enabled Image or Text whose
// raycastTarget is set, and a rectangle containing the point.
std::vector<GameObject*> HitTest(const std::vector<GameObject*>& roots, Vec2 point);

bool IsRaycastTarget(const GameObject& object);

}  // namespace engine
