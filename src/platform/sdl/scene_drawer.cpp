/*
 * Turns the engine's objects into painter calls. ForEachCommand is the one walk behind drawing: it
 * places each object of the draw list and hands its image, then its text, to a callback as a
 * DrawCommand. DrawScene sends these straight to Draw, while ListScene collects them in the same
 * order, for Draw and LookOf to take one by one. The Prepare functions walk separately and draw
 * nothing: they ask the painter for pictures from the draw list, from all loaded objects or from a
 * coming scene's content.
 */
#include "platform/sdl/scene_drawer.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/sdl/frame_signature.h"

namespace sdlfront {
namespace {

Rgba ToRgba(const engine::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// Any other value, an empty one included, is centred.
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
  // Returning here also keeps the division for scaleY away from zero.
  if (at.scaleX < 1e-6f) {
    at.scaleX = at.scaleY = 0;  // flat: nothing to draw
    return at;
  }
  at.rotation = std::atan2(ay, ax) * 180.0f / 3.14159265358979f;
  // The length scaleX is never negative, so a mirror on either axis shows up in scaleY: ax = -1,
  // by = 1 with the rest 0 gives scaleX 1, rotation 180 and scaleY -1.
  at.scaleY = (ax * by - ay * bx) / at.scaleX;  // signed: a mirrored object has a negative determinant
  return at;
}

namespace {

template <typename Each>
void ForEachCommand(const engine::Engine& engine, Each each) {
  for (engine::GameObject* object : engine.DrawList()) {
    const engine::Image* image = object->GetComponent<engine::Image>();
    const engine::Text* text = object->GetComponent<engine::Text>();
    if ((!image || !image->enabled()) && (!text || !text->enabled())) continue;
    const Placement at = PlacementOf(object->worldTransform());
    // An exact comparison is enough for a flat x axis, as PlacementOf sets both scales to 0 for
    // it.
    if (at.scaleX == 0 || at.scaleY == 0) continue;
    const engine::Vec2 size = object->rectSize();
    DrawCommand command;
    command.owner = object;
    command.at = at;
    command.width = size.x;
    command.height = size.y;
    if (image && image->enabled()) {
      command.what = image->sprite;
      command.measure = image->radius;
      command.colour = ToRgba(image->color);
      each(command);
    }
    // The image's command is reused: owner, place and box stay, and the fields that differ are
    // overwritten. Coming second puts the text over its image.
    if (text && text->enabled()) {
      command.text = true;
      command.what = text->text;
      command.measure = text->size;
      command.colour = ToRgba(text->color);
      command.align = AlignOf(text->align);
      command.bold = text->bold;
      each(command);
    }
  }
}

}  // namespace

void DrawScene(const engine::Engine& engine, Painter& painter) {
  ForEachCommand(engine, [&painter](const DrawCommand& command) { Draw(painter, command); });
}

void ListScene(const engine::Engine& engine, std::vector<DrawCommand>& commands) {
  // The views in the old commands may point at strings that have since changed, so none are kept.
  commands.clear();
  ForEachCommand(engine, [&commands](const DrawCommand& command) { commands.push_back(command); });
}

void Draw(Painter& painter, const DrawCommand& c) {
  if (c.text) {
    painter.Text(c.at, c.what, c.measure, c.width, c.height, c.colour, c.align, VAlign::Middle, c.bold);
  } else {
    painter.Sprite(c.at, c.what, c.width, c.height, c.measure, c.colour);
  }
}

std::uint64_t LookOf(const DrawCommand& c) {
  FrameSignature look;
  // All floats, so the array has no padding and each byte added to the digest comes from a value
  // set here.
  const float numbers[] = {c.text ? 1.0f : 0.0f,
                           c.at.centre.x,
                           c.at.centre.y,
                           c.at.scaleX,
                           c.at.scaleY,
                           c.at.rotation,
                           c.width,
                           c.height,
                           c.measure,
                           c.colour.r,
                           c.colour.g,
                           c.colour.b,
                           c.colour.a,
                           static_cast<float>(c.align),
                           c.bold ? 1.0f : 0.0f};
  look.Add(numbers, sizeof numbers);
  look.Add(c.what);
  return look.value();
}

void PrepareSceneText(const engine::Engine& engine, Painter& painter) {
  for (engine::GameObject* object : engine.DrawList()) {
    const engine::Vec2 size = object->rectSize();
    const Placement at = PlacementOf(object->worldTransform());
    const engine::Image* image = object->GetComponent<engine::Image>();
    // With position 0, rfind tests only the start of the string; substr(6) below then drops the 6
    // characters of "emoji:".
    if (image && image->enabled() && image->sprite.rfind("emoji:", 0) == 0) {
      painter.PrepareEmoji(at, std::string_view(image->sprite).substr(6), size.x, size.y);
    }
    const engine::Text* text = object->GetComponent<engine::Text>();
    if (text && text->enabled()) painter.PrepareText(at, text->text, text->size, size.x, size.y, text->bold);
  }
}

void PrepareComingScene(engine::Engine& engine, const std::string& scene, Painter& painter) {
  const engine::ScenePictures coming = engine.PicturesOf(scene);
  // The centre is left at the origin: a DrawnScale is read only for its scales and rotation.
  const auto placed = [](const engine::DrawnScale& scale) {
    return Placement{{0, 0}, scale.x, scale.y, scale.rotation};
  };
  for (const engine::PictureUse& use : coming.pictures) {
    painter.PrepareSpriteAside(placed(use.scale), use.sprite, use.size.x, use.size.y, use.radius);
  }
  for (const engine::TextUse& use : coming.texts) {
    painter.PrepareTextAside(placed(use.scale), use.text, use.size, use.box.x, use.box.y, use.bold);
  }
}

void PrepareScene(const engine::Engine& engine, Painter& painter) {
  engine.ForEachObject([&painter](engine::GameObject& object) {
    const engine::Image* image = object.GetComponent<engine::Image>();
    // Enabled is not checked, so a picture switched on later is asked for too.
    if (!image || image->sprite.rfind("svg:", 0) != 0) return;
    painter.PrepareSvg(std::string_view(image->sprite).substr(4), object.rectSize().x, object.rectSize().y);
  });
}

}  // namespace sdlfront
