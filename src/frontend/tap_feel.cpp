#include "frontend/tap_feel.h"

#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"

namespace pomrit {

namespace anim = engine::anim;

// The scale to come back to is the one the control has when it is pressed, not the one it woke with:
// a control that pops in from scale 0 would otherwise fold back to nothing on its first tap. Only a
// press during a squash keeps the earlier one.
void TapFeel::OnPointerDown(const engine::PointerEventData&) {
  if (auto* button = GetComponent<engine::Button>(); button && !button->interactable) return;
  engine::GameObject& object = gameObject();
  if (!engine().tweens().IsActive(running_)) rest_ = object.localScale();
  engine().tweens().Kill(running_);
  object.SetLocalScale(rest_);
  const float half = seconds / 2;
  running_ = anim::Sequence(object)
                 .Append(anim::ScaleTo(object, rest_ * squash, half))
                 .Append(anim::ScaleTo(object, rest_, half))
                 .GetHandle();
}

void RegisterTapFeel(engine::ComponentRegistry& registry) {
  registry.Add<TapFeel>("TapFeel").Field("squash", &TapFeel::squash).Field("seconds", &TapFeel::seconds);
}

}  // namespace pomrit
