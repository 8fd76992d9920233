#pragma once
// Turns raw pointer events into component pointer events: press, release, click, drag and drop
// (docs/engine.md, "Pointer input").

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/input.h"
#include "engine/object_ref.h"
#include "engine/pointer_event.h"

namespace engine {

class GameObject;

class PointerDispatcher {
 public:
  using HitTestFn = std::function<std::vector<GameObject*>(Vec2)>;
  explicit PointerDispatcher(HitTestFn hitTest) : hitTest_(std::move(hitTest)) {}

  void Deliver(const Input::Event& event, float dragThreshold);
  // The drag under way goes on with `to`, which hears the rest of it (the moves, the drop's end);
  // nothing when no drag is under way.
  void HandOverDrag(GameObject& to);

 private:
  void Down(Vec2 p);
  void Move(Vec2 p, float dragThreshold);
  void Up(Vec2 p);
  PointerEventData Data(Vec2 p, GameObject* enter) const;

  HitTestFn hitTest_;
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  ObjectRef press_;  // took the press
  ObjectRef drag_;   // would be (or is) dragged
};

// The first object from `object` up through its parents with an enabled component overriding the
// callback; null when there is none.
GameObject* FindHandler(GameObject* object, std::uint32_t callback);

// Calls the callback on every enabled component of the object that overrides it.
void Execute(GameObject* object, std::uint32_t callback, const PointerEventData& data);

}  // namespace engine
