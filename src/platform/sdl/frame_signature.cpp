/*
 * Folds what a frame would show into one 64-bit FNV-1a hash. SignScene feeds in the viewport, then
 * each drawn object in draw list order, so swapping two different overlapping objects changes the
 * result. Whatever affects the drawing has to be added here too, or a change in it would go
 * unnoticed.
 */
#include "platform/sdl/frame_signature.h"

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/sdl/scene_drawer.h"

namespace sdlfront {

void FrameSignature::Add(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  // Each byte is mixed in before the multiply, which makes the result depend on byte order;
  // unsigned overflow wraps, as the hash expects.
  for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void FrameSignature::Add(std::string_view s) {
  const std::size_t size = s.size();
  Add(&size, sizeof size);  // "ab" + "c" differs from "a" + "bc"
  Add(s.data(), s.size());
}

void SignScene(const engine::Engine& engine, const Viewport& viewport, FrameSignature& signature) {
  signature.Add(viewport.left);
  signature.Add(viewport.top);
  signature.Add(viewport.scale);
  signature.Add(&viewport.outputWidth, sizeof viewport.outputWidth);
  signature.Add(&viewport.outputHeight, sizeof viewport.outputHeight);
  for (engine::GameObject* object : engine.DrawList()) {
    const engine::Image* image = object->GetComponent<engine::Image>();
    const engine::Text* text = object->GetComponent<engine::Text>();
    const bool drawsImage = image && image->enabled(), drawsText = text && text->enabled();
    // An object with neither component enabled adds nothing, so its movement does not force a
    // redraw.
    if (!drawsImage && !drawsText) continue;
    const Placement at = PlacementOf(object->worldTransform());
    // Raw bytes are hashed, so padding or a pointer in Placement could make equal frames differ.
    signature.Add(&at, sizeof at);
    const engine::Vec2 size = object->rectSize();
    signature.Add(size.x);
    signature.Add(size.y);
    if (drawsImage) {
      signature.Add(image->sprite);
      signature.Add(image->radius);
      signature.Add(&image->color, sizeof image->color);
    }
    if (drawsText) {
      signature.Add(text->text);
      signature.Add(text->size);
      signature.Add(&text->color, sizeof text->color);
      signature.Add(text->align);
      signature.Add(text->bold ? 1.0f : 0.0f);
    }
  }
}

}  // namespace sdlfront
