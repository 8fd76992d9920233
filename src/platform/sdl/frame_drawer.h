#pragma once
// Draws each frame over the one before it, only where the two differ: a stage at rest with one small
// thing pulsing redraws that thing and what lies under and over it, not the whole screen. What comes
// out is, pixel for pixel, what drawing the whole frame gives.
//
// Each draw's footprint (the output pixels it can touch) is kept from the frame that drew it. A draw
// that changed, appeared or went, or was shown last time in a look that settles by itself (see
// Painter::Footprint), damages its old and its new footprint; the damaged areas are cleared and every
// draw of the frame is drawn again inside them, in order, and nothing outside them.

#include <cstdint>
#include <vector>

#include "platform/sdl/canvas.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_handles.h"

namespace sdlfront {

class FrameDrawer {
 public:
  explicit FrameDrawer(Painter& painter) : painter_(painter) {}

  // The output the frames go to. `keepInTexture`: its pixels may not last from one frame to the next (a
  // graphics card's back buffer), so the frame is kept in a texture and copied onto it each frame; a
  // renderer that cannot draw on textures then has every frame drawn whole. Copying a whole frame costs
  // a software graphics driver more than drawing what changed, though, and many keep their back buffer:
  // the window's first frame is drawn straight on the back buffer, a strip of it read back before it is
  // shown and again when the next frame begins, and if the back buffer still holds it, frames go on
  // being drawn straight on it (checked again now and then, and into the texture at the first miss);
  // otherwise the texture is made then and the next frame drawn whole in it. Without `keepInTexture` the output keeps what was drawn on
  // it (the software renderer's pixels). Either way the next frame is drawn whole. `tryBackBuffer` false keeps the frame in the
  // texture however the back buffer behaves.
  void SetRenderer(SDL_Renderer* renderer, bool keepInTexture, bool tryBackBuffer = true);

  // Draws the commands' frame on the output, whole when `whole` says so. Returns false, having drawn
  // nothing, when the frame would look the same as the last one drawn.
  bool Draw(const Viewport& viewport, const std::vector<DrawCommand>& commands, bool whole = false);

  // Whether frames go straight on a back buffer found to keep them.
  bool onBackBuffer() const { return backBufferKeeps_; }
  // Window pixels held for finding out whether the back buffer keeps its frame (a strip of the window
  // twice while that is found out, none once it is known).
  std::size_t heldReadBackPixels() const;
  // The areas the last frame redrew (the canvas when it was drawn whole).
  const std::vector<SDL_Rect>& redrawn() const { return areas_; }

 private:
  struct Drawn {
    const void* owner = nullptr;
    bool text = false;
    std::uint64_t look = 0;
    Painter::Footprint footprint;
  };

  // Damages the old footprints of the draws that changed or went, and lists those that changed or came
  // (their new footprints are measured once the painter's frame has begun).
  void FindDamage(const std::vector<DrawCommand>& commands);
  void Damage(const SDL_Rect& pixels);
  // Whether the back buffer still holds the frame read from it before it was shown.
  void CheckBackBuffer();
  bool ReadOutput(std::vector<std::uint32_t>& pixels) const;
  void ReleaseShots();
  // Draws every command; those before `hidden` are left out (see Painter::SetLeftOut).
  void DrawAll(const std::vector<DrawCommand>& commands, bool note, std::size_t hidden = 0);
  // How many commands from the first lie wholly under a later one that is opaque over all of the area.
  std::size_t Hidden(const SDL_Rect& area) const;
  SDL_Rect Canvas(const Viewport& viewport) const;

  Painter& painter_;
  SDL_Renderer* renderer_ = nullptr;
  bool keepInTexture_ = false;
  TexturePtr kept_;
  bool backBufferKeeps_ = false;  // found to, so frames are drawn straight on it
  bool trying_ = false;           // whether it does is being found out on the first frame
  bool hadRenderer_ = false;
  bool shotTaken_ = false;        // the frame shown last was read back into shot_
  unsigned sinceCheck_ = 0;
  std::vector<std::uint32_t> shot_, found_;
  int keptWidth_ = 0, keptHeight_ = 0;
  bool whole_ = true;
  Viewport viewport_;
  unsigned generation_ = 0;
  std::vector<Drawn> drawn_, next_;
  std::vector<std::uint64_t> looks_;   // of this frame's commands
  std::vector<std::size_t> measure_;   // the commands whose footprints are not known yet
  std::vector<Painter::Footprint> known_;  // this frame's footprints, where known before drawing
  std::vector<SDL_Rect> areas_;
  SDL_Rect canvas_{0, 0, 0, 0};
};

}  // namespace sdlfront
