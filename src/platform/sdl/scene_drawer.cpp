#include "platform/sdl/scene_drawer.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sdlfront {
namespace {

Rgba ToRgba(const engine::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

HAlign AlignOf(const std::string& align) {
  if (align == "left") return HAlign::Left;
  if (align == "right") return HAlign::Right;
  return HAlign::Centre;
}

}  // namespace

Placement PlacementOf(const engine::Affine& world) {
  // The images of the object's x and y axes on the screen plane.
  const float ax = world.m[0][0], ay = world.m[1][0];
  const float bx = world.m[0][1], by = world.m[1][1];
  Placement at;
  at.centre = {world.t.x, world.t.y};
  at.scaleX = std::sqrt(ax * ax + ay * ay);
  if (at.scaleX < 1e-6f) {
    at.scaleX = at.scaleY = 0;  // flat: nothing to draw
    return at;
  }
  at.rotation = std::atan2(ay, ax) * 180.0f / 3.14159265358979f;
  at.scaleY = (ax * by - ay * bx) / at.scaleX;  // signed: a mirrored object has a negative determinant
  return at;
}

void DrawScene(const engine::Engine& engine, Painter& painter) {
  for (engine::GameObject* object : engine.DrawList()) {
    const engine::Image* image = object->GetComponent<engine::Image>();
    const engine::Text* text = object->GetComponent<engine::Text>();
    if ((!image || !image->enabled()) && (!text || !text->enabled())) continue;
    const Placement at = PlacementOf(object->worldTransform());
    if (at.scaleX == 0 || at.scaleY == 0) continue;
    const engine::Vec2 size = object->rectSize();
    if (image && image->enabled()) {
      painter.Sprite(at, image->sprite, size.x, size.y, image->radius, ToRgba(image->color));
    }
    if (text && text->enabled()) {
      painter.Text(at, text->text, text->size, size.x, size.y, ToRgba(text->color), AlignOf(text->align),
                   VAlign::Middle, text->bold);
    }
  }
}

void PrepareSceneText(const engine::Engine& engine, Painter& painter) {
  for (engine::GameObject* object : engine.DrawList()) {
    const engine::Vec2 size = object->rectSize();
    const Placement at = PlacementOf(object->worldTransform());
    const engine::Image* image = object->GetComponent<engine::Image>();
    if (image && image->enabled() && image->sprite.rfind("emoji:", 0) == 0) {
      painter.PrepareEmoji(at, std::string_view(image->sprite).substr(6), size.x, size.y);
    }
    const engine::Text* text = object->GetComponent<engine::Text>();
    if (text && text->enabled()) painter.PrepareText(at, text->text, text->size, size.x, size.y, text->bold);
  }
}

void PrepareScene(const engine::Engine& engine, Painter& painter) {
  engine.ForEachObject([&painter](engine::GameObject& object) {
    const engine::Image* image = object.GetComponent<engine::Image>();
    if (!image || image->sprite.rfind("svg:", 0) != 0) return;
    painter.PrepareSvg(std::string_view(image->sprite).substr(4), object.rectSize().x, object.rectSize().y);
  });
}

}  // namespace sdlfront
