#pragma once
// Draws the engine's scene: every object of Engine::DrawList() (layers by order, hierarchy order in
// each, hidden layers and inactive objects already left out) with its Image and its Text.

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

// Starts rasterising every SVG picture of the loaded objects (hidden ones too) in parallel.
void PrepareScene(const engine::Engine& engine, Painter& painter);

// Asks the painter for the texts and emoji of what DrawScene would draw now, for Painter::RenderPrepared
// to render before the first frame.
void PrepareSceneText(const engine::Engine& engine, Painter& painter);

}  // namespace sdlfront
