/*
 * Flattens object trees into a list from bottom to top, and finds what lies under a point by
 * reading that list backwards. The walk drops each object into the bucket of its current layer;
 * Build then sorts the buckets and joins them. Layers are passed about by index, because opening
 * one may move the whole vector.
 */
#include "engine/ui/draw_order.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace engine {

std::size_t DrawOrderBuilder::OpenLayer(int order) {
  if (used_ == layers_.size()) layers_.emplace_back();
  Layer& layer = layers_[used_];
  layer.order = order;
  layer.seq = used_;
  // Clearing a reused layer keeps its capacity, which is what spares later builds the allocation.
  layer.objects.clear();
  return used_++;
}

void DrawOrderBuilder::Walk(GameObject& o, std::size_t layer) {
  // Stopping here drops the whole subtree, so children of an inactive object are never reached.
  if (!o.activeSelf() || o.destroyed()) return;
  // `layer` is a local copy, so the panel's later siblings go on in the enclosing layer. A
  // disabled panel opens none, and its children stay in that layer too.
  if (const Panel* panel = o.GetComponent<Panel>(); panel && panel->enabled()) layer = OpenLayer(panel->order);
  layers_[layer].objects.push_back(&o);
  for (GameObject* child : o.children()) Walk(*child, layer);
}

const std::vector<GameObject*>& DrawOrderBuilder::Build(const std::vector<GameObject*>& roots) {
  used_ = 0;
  // Opened first, so it gets seq 0 and goes below panels of order 0. Panels of order 5, 0 and -1
  // give the sequence -1, this layer, 0, 5.
  OpenLayer(0);
  for (GameObject* root : roots) Walk(*root, 0);
  // (order, seq) is a total order, so a plain sort is already stable. Swapping layers swaps their
  // buffers, so no capacity is lost.
  std::sort(layers_.begin(), layers_.begin() + static_cast<std::ptrdiff_t>(used_),
            [](const Layer& a, const Layer& b) {
              if (a.order != b.order) return a.order < b.order;
              return a.seq < b.seq;
            });
  out_.clear();
  for (std::size_t i = 0; i < used_; ++i) out_.insert(out_.end(), layers_[i].objects.begin(), layers_[i].objects.end());
  return out_;
}

std::vector<GameObject*> DrawOrder(const std::vector<GameObject*>& roots) {
  DrawOrderBuilder builder;
  return builder.Build(roots);
}

bool IsRaycastTarget(const GameObject& object) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    const Component& c = object.component(i);
    // A disabled component is passed over, but another enabled Image or Text on the same object
    // can still make it a target.
    if (!c.enabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(&c); image && image->raycastTarget) return true;
    if (const auto* text = dynamic_cast<const Text*>(&c); text && text->raycastTarget) return true;
  }
  return false;
}

std::vector<GameObject*> HitTest(const std::vector<GameObject*>& roots, Vec2 point) {
  const std::vector<GameObject*> order = DrawOrder(roots);
  std::vector<GameObject*> hits;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (IsRaycastTarget(**it) && (*it)->ContainsScreenPoint(point)) hits.push_back(*it);
  }
  return hits;
}

}  // namespace engine
