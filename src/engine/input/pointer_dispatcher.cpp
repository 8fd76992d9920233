/*
 * Turns raw pointer events, one at a time, into handler calls on scene objects. A press hit-tests
 * the canvas and fixes two targets, one for the press and click and one for dragging, each found
 * by walking up from the first hit. Later moves and the release go to those targets wherever the
 * pointer is, while a drop goes to what lies under it. The release clears both targets, and moves
 * without a press are ignored.
 */
#include "engine/input/pointer_dispatcher.h"

#include <memory>

#include "engine/game_object.h"

namespace engine {

namespace {

bool Handles(const Component& c, std::uint32_t callback) {
  // With a mask of several callbacks, overriding one of them is enough; the search for a drag
  // target relies on this.
  return (c.callbacks() & callback) != 0 && c.enabled();
}

}  // namespace

GameObject* FindHandler(GameObject* object, std::uint32_t callback) {
  for (GameObject* o = object; o; o = o->parent()) {
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      if (Handles(o->component(i), callback)) return o;
    }
  }
  return nullptr;
}

void Execute(GameObject* object, std::uint32_t callback, const PointerEventData& data) {
  if (!object) return;
  // Hold the components: a handler may remove its own.
  std::vector<std::shared_ptr<Component>> receivers;
  for (std::size_t i = 0; i < object->componentCount(); ++i) {
    Component& c = object->component(i);
    if (Handles(c, callback)) receivers.push_back(c.shared_from_this());
  }
  // The receivers are already chosen, so one that an earlier handler disables still hears this
  // event.
  for (const auto& c : receivers) {
    switch (callback) {
      case kCbPointerDown:
        c->OnPointerDown(data);
        break;
      case kCbPointerUp:
        c->OnPointerUp(data);
        break;
      case kCbPointerClick:
        c->OnPointerClick(data);
        break;
      case kCbBeginDrag:
        c->OnBeginDrag(data);
        break;
      case kCbDrag:
        c->OnDrag(data);
        break;
      case kCbEndDrag:
        c->OnEndDrag(data);
        break;
      case kCbDrop:
        c->OnDrop(data);
        break;
      default:
        break;
    }
  }
}

void PointerDispatcher::Deliver(const Input::Event& event, float dragThreshold) {
  switch (event.kind) {
    case Input::Kind::Down:
      Down(event.position);
      break;
    case Input::Kind::Move:
      Move(event.position, dragThreshold);
      break;
    case Input::Kind::Up:
      Up(event.position);
      break;
  }
  // Set only after the handlers ran, because Data measures the delta from the previous event's
  // position.
  lastPosition_ = event.position;
}

PointerEventData PointerDispatcher::Data(Vec2 p, GameObject* enter) const {
  PointerEventData d;
  d.position = p;
  d.delta = p - lastPosition_;
  d.pressPosition = pressPosition_;
  d.pointerPress = press_;
  d.pointerDrag = drag_;
  d.pointerEnter = enter;
  d.dragging = dragging_;
  return d;
}

void PointerDispatcher::HandOverDrag(GameObject& to) {
  // Move reads drag_ anew for each call, so a handover made while the drag begins already sends
  // the first drag event to `to`.
  if (pressed_ && dragging_) drag_ = ObjectRef(&to);
}

void PointerDispatcher::Down(Vec2 p) {
  if (pressed_) Up(lastPosition_);  // a lost release: finish the old press first
  const std::vector<GameObject*> hits = hitTest_(p);
  GameObject* top = hits.empty() ? nullptr : hits.front();
  pressed_ = true;
  dragging_ = false;
  pressPosition_ = p;
  lastPosition_ = p;
  GameObject* press = FindHandler(top, kCbPointerDown);
  // A down handler anywhere up the chain wins over a nearer click handler; without one, the click
  // handler takes the press so that the release can match it.
  if (!press) press = FindHandler(top, kCbPointerClick);
  press_ = press;
  drag_ = FindHandler(top, kCbDrag | kCbBeginDrag);
  Execute(press, kCbPointerDown, Data(p, top));
}

void PointerDispatcher::Move(Vec2 p, float dragThreshold) {
  if (!pressed_ || !drag_) return;
  if (!dragging_) {
    const Vec2 d = p - pressPosition_;
    // Compares squares: with a threshold of 10, a move of (6, 8) gives 100 and starts the drag,
    // (6, 7) gives 85 and does not.
    if (d.x * d.x + d.y * d.y < dragThreshold * dragThreshold) return;
    dragging_ = true;
    const std::vector<GameObject*> hits = hitTest_(p);
    Execute(drag_.get(), kCbBeginDrag, Data(p, hits.empty() ? nullptr : hits.front()));
  }
  // Tested again, since the begin-drag handler may have changed what lies under the pointer.
  const std::vector<GameObject*> hits = hitTest_(p);
  Execute(drag_.get(), kCbDrag, Data(p, hits.empty() ? nullptr : hits.front()));
}

void PointerDispatcher::Up(Vec2 p) {
  if (!pressed_) return;
  const std::vector<GameObject*> hits = hitTest_(p);
  GameObject* top = hits.empty() ? nullptr : hits.front();
  const PointerEventData data = Data(p, top);
  GameObject* press = press_.get();
  Execute(press, kCbPointerUp, data);
  if (!dragging_) {
    // A click needs the release to lead to the same object that took the press.
    GameObject* clickHandler = FindHandler(top, kCbPointerClick);
    if (clickHandler && clickHandler == press) Execute(press, kCbPointerClick, data);
  } else {
    // The drop comes first, then the dragged object hears that the drag is over.
    Execute(FindHandler(top, kCbDrop), kCbDrop, data);
    Execute(drag_.get(), kCbEndDrag, data);
  }
  pressed_ = false;
  dragging_ = false;
  press_ = ObjectRef();
  drag_ = ObjectRef();
}

}  // namespace engine
