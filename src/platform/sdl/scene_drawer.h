#pragma once
// Draws the engine's scene: every object of Engine::DrawList() (layers by order, hierarchy order in
// each, hidden layers and inactive objects already left out) with its Image and its Text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/painter.h"

namespace engine {
class Engine;
struct Affine;
}  // namespace engine

namespace sdlfront {

// An object's world transform seen on the canvas: where its centre is, how it is turned, and its
// scale along its own axes (negative when mirrored).
Placement PlacementOf(const engine::Affine& world);

void DrawScene(const engine::Engine& engine, Painter& painter);

// One draw of a frame: an object's Image or its Text (or the window's own notices), with everything
// its pixels depend on. The strings belong to the object and last as long as the frame.
struct DrawCommand {
  const void* owner = nullptr;  // the object, with `text` telling its two draws apart
  bool text = false;
  Placement at;
  float width = 0, height = 0;
  std::string_view what;  // the sprite, or the text
  float measure = 0;      // a sprite's corner radius, a text's size
  Rgba colour;
  HAlign align = HAlign::Centre;
  bool bold = false;
};

// What DrawScene draws, in its order, one command for each draw.
void ListScene(const engine::Engine& engine, std::vector<DrawCommand>& commands);
void Draw(Painter& painter, const DrawCommand& command);
// A digest of what the command draws (its owner left out): the same digest, the same pixels.
std::uint64_t LookOf(const DrawCommand& command);

// Starts rasterising every SVG picture of the loaded objects (hidden ones too) in parallel.
void PrepareScene(const engine::Engine& engine, Painter& painter);

// Asks the painter to make on its workers what the scene's content draws (Engine::PicturesOf: its
// objects' and templates' pictures, masks and texts, at the sizes the file gives them), while the
// fader covers the screen before the scene loads.
void PrepareComingScene(engine::Engine& engine, const std::string& scene, Painter& painter);

// Asks the painter for the texts and emoji of what DrawScene would draw now, for Painter::RenderPrepared
// to render before the first frame.
void PrepareSceneText(const engine::Engine& engine, Painter& painter);

}  // namespace sdlfront
