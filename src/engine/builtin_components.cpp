/*
 * Registers the engine's own component types under fixed text names. Each entry ties a name to a
 * member: Field names expose data, and Op names are what a Binding can call. The names are plain
 * strings, so renaming a C++ member leaves them unchanged, while changing a string breaks the
 * bindings that use it.
 */
#include "engine/audio/audio_source.h"
#include "engine/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_relay.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterBuiltinComponents(ComponentRegistry& registry) {
  registry.Add<Image>("Image")
      .Field("color", &Image::color)
      .Field("sprite", &Image::sprite)
      .Field("radius", &Image::radius)
      .Field("raycastTarget", &Image::raycastTarget);
  registry.Add<Text>("Text")
      .Field("text", &Text::text)
      .Field("key", &Text::key)
      .Field("color", &Text::color)
      .Field("size", &Text::size)
      .Field("align", &Text::align)
      .Field("bold", &Text::bold)
      .Field("raycastTarget", &Text::raycastTarget);
  registry.Add<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Op("Press", &Button::Press);
  // A binding of type Panel with op Show ends in Panel::Show, through the lookups in Invoke.
  registry.Add<Panel>("Panel")
      .Field("order", &Panel::order)
      .Op("Show", &Panel::Show)
      .Op("Hide", &Panel::Hide);
  registry.Add<PointerRelay>("PointerRelay")
      .Field("onDown", &PointerRelay::onDown)
      .Field("onUp", &PointerRelay::onUp);
  // PlayOneShot is not listed, so a binding cannot reach it by name.
  registry.Add<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop);
}

}  // namespace engine
