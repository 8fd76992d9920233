#include "engine/ui/draw_order.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

struct Layer {
  int order = 0;
  std::size_t seq = 0;  // hierarchy order of the layer's panel
  std::vector<GameObject*> objects;
};

void Walk(GameObject& o, std::size_t layer, std::vector<Layer>& layers) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (const Panel* panel = o.GetComponent<Panel>(); panel && panel->enabled()) {
    layers.push_back(Layer{panel->order, layers.size(), {}});
    layer = layers.size() - 1;
  }
  layers[layer].objects.push_back(&o);
  for (GameObject* child : o.children()) Walk(*child, layer, layers);
}

}  // namespace

std::vector<GameObject*> DrawOrder(const std::vector<GameObject*>& roots) {
  std::vector<Layer> layers(1);
  for (GameObject* root : roots) Walk(*root, 0, layers);
  // (order, seq) is a total order, so a plain sort is already stable.
  std::sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
  std::vector<GameObject*> out;
  for (const Layer& l : layers) out.insert(out.end(), l.objects.begin(), l.objects.end());
  return out;
}

bool IsRaycastTarget(const GameObject& object) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    const Component& c = object.component(i);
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
