#pragma once
// Pointer input in canvas units (720 x 1280, origin at the centre, y up). Platforms and the driver
// inject raw pointer events; they are queued and delivered to components at the start of the next
// frame's input step (docs/engine.md, "Pointer input").

#include <vector>

#include "engine/math.h"

namespace engine {

class Input {
 public:
  enum class Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    Vec2 position;
  };

  void PointerDown(Vec2 canvasPoint) { queue_.push_back({Kind::Down, canvasPoint}); }
  void PointerMove(Vec2 canvasPoint) { queue_.push_back({Kind::Move, canvasPoint}); }
  void PointerUp(Vec2 canvasPoint) { queue_.push_back({Kind::Up, canvasPoint}); }

  // Distance the pointer must move from the press before a drag begins (canvas units).
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float units) { dragThreshold_ = units; }

  // The pointer as of the last delivered event.
  bool pointerHeld() const { return held_; }
  Vec2 pointerPosition() const { return position_; }

  // Engine-internal: takes the queued events.
  std::vector<Event> TakeQueued() {
    std::vector<Event> out;
    out.swap(queue_);
    return out;
  }
  void NoteDelivered(const Event& e) {
    position_ = e.position;
    held_ = e.kind != Kind::Up && (e.kind == Kind::Down || held_);
  }

 private:
  std::vector<Event> queue_;
  float dragThreshold_ = 10;
  bool held_ = false;
  Vec2 position_;
};

}  // namespace engine
