#include "platform/sdl/frame_drawer.h"

#include <algorithm>
#include <cmath>

namespace sdlfront {
namespace {

// At most this many separate areas are redrawn (each one draws the frame's commands again, clipped);
// more are merged, the two that grow least by it first.
constexpr std::size_t kMostAreas = 4;
// Areas this close are redrawn as one.
constexpr int kNear = 8;
// Every so many frames drawn straight on the back buffer, it is checked again.
constexpr unsigned kCheckEvery = 600;
// How wide a strip of the back buffer is read back to find out whether it kept its frame.
constexpr int kStripWidth = 32;

// A frame of one colour all over could not be told from a buffer never drawn on.
bool OneColour(const std::vector<std::uint32_t>& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p == pixels.front(); });
}

bool Empty(const SDL_Rect& r) {
  return r.w <= 0 || r.h <= 0;
}

long Area(const SDL_Rect& r) {
  return static_cast<long>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

bool Near(const SDL_Rect& a, const SDL_Rect& b) {
  const SDL_Rect grown{a.x - kNear, a.y - kNear, a.w + 2 * kNear, a.h + 2 * kNear};
  return SDL_HasIntersection(&grown, &b);
}

bool SameOutput(const Viewport& a, const Viewport& b) {
  return a.scale == b.scale && a.left == b.left && a.top == b.top && a.outputWidth == b.outputWidth &&
         a.outputHeight == b.outputHeight;
}

}  // namespace

void FrameDrawer::SetRenderer(SDL_Renderer* renderer, bool keepInTexture, bool tryBackBuffer) {
  kept_.reset();  // before the renderer it belongs to goes
  renderer_ = renderer;
  keepInTexture_ = keepInTexture;
  keptWidth_ = keptHeight_ = 0;
  whole_ = true;
  backBufferKeeps_ = false;
#ifdef __EMSCRIPTEN__
  (void)tryBackBuffer;
  trying_ = false;  // a page's canvas is cleared once the browser has shown it
#else
  // Only on the window's first renderer, whose back buffers were never drawn on before.
  trying_ = keepInTexture && tryBackBuffer && renderer && !hadRenderer_;
#endif
  hadRenderer_ = hadRenderer_ || renderer;
  sinceCheck_ = 0;
  shotTaken_ = false;
  ReleaseShots();
}

std::size_t FrameDrawer::heldReadBackPixels() const {
  return shot_.capacity() + found_.capacity();
}

void FrameDrawer::ReleaseShots() {
  // Each is a whole window's pixels: given back, not just emptied, once nothing is being found out.
  std::vector<std::uint32_t>().swap(shot_);
  std::vector<std::uint32_t>().swap(found_);
}

SDL_Rect FrameDrawer::Canvas(const Viewport& viewport) const {
  return {static_cast<int>(viewport.left), static_cast<int>(viewport.top),
          static_cast<int>(std::lround(kCanvasWidth * viewport.scale)),
          static_cast<int>(std::lround(kCanvasHeight * viewport.scale))};
}

bool FrameDrawer::Draw(const Viewport& viewport, const std::vector<DrawCommand>& commands, bool whole) {
  if (keepInTexture_) CheckBackBuffer();
  bool drawWhole = whole || whole_ || !SameOutput(viewport, viewport_) || painter_.generation() != generation_;
  // Textures forgotten because the renderer lost them: the kept frame's went too.
  if (painter_.generation() != generation_) kept_.reset();
  // While the back buffer is being found out, the first frame goes straight on it: it is drawn whole
  // anyway, and a texture made for it would be given up if the back buffer keeps.
  if (keepInTexture_ && !backBufferKeeps_ && !trying_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!kept_ || w != keptWidth_ || h != keptHeight_) {
      kept_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
      if (kept_) {
        SDL_SetTextureBlendMode(kept_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(kept_.get(), SDL_ScaleModeNearest);
      }
      keptWidth_ = w;
      keptHeight_ = h;
      drawWhole = true;
    }
    if (!kept_) drawWhole = true;  // nothing to keep the frame in: each one is drawn whole
  }
  viewport_ = viewport;
  whole_ = false;
  looks_.clear();
  for (const DrawCommand& command : commands) looks_.push_back(LookOf(command));

  std::vector<std::size_t>& measure = measure_;
  measure.clear();
  canvas_ = Canvas(viewport);
  areas_.clear();
  if (!drawWhole) {
    FindDamage(commands);
    if (areas_.empty() && measure.empty()) return false;
  }
  const bool inTexture = keepInTexture_ && !backBufferKeeps_ && !trying_ && kept_;
  if (inTexture) SDL_SetRenderTarget(renderer_, kept_.get());
  painter_.BeginChanges(viewport);
  if (!drawWhole) {
    painter_.SetMeasuring(true);
    for (std::size_t i : measure) {
      sdlfront::Draw(painter_, commands[i]);
      known_[i] = painter_.TakeFootprint();
      Damage(known_[i].pixels);
    }
    painter_.SetMeasuring(false);
    long damaged = 0;
    for (const SDL_Rect& area : areas_) damaged += Area(area);
    // Beyond about half of the canvas, a few clipped passes cost more than one whole one.
    drawWhole = damaged * 2 > Area(canvas_);
  }
  bool drawn = true;
  if (drawWhole) {
    painter_.RedrawWhole();
    areas_.assign(1, canvas_);
    DrawAll(commands, true);
  } else if (areas_.empty()) {
    drawn = false;  // what changed draws nothing, before and after
  } else {
    for (std::size_t i = 0; i < areas_.size(); ++i) {
      painter_.RedrawArea(areas_[i]);
      DrawAll(commands, i == 0, Hidden(areas_[i]));
    }
  }
  if (drawn) {
    drawn_.swap(next_);
    generation_ = painter_.generation();
  }
  if (inTexture) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (drawn) SDL_RenderCopy(renderer_, kept_.get(), nullptr, nullptr);
  }
  if (drawn && keepInTexture_ && (trying_ || (backBufferKeeps_ && ++sinceCheck_ % kCheckEvery == 0))) {
    // What is about to be shown, to be found again in the back buffer when the next frame begins.
    shotTaken_ = ReadOutput(shot_);
    if (!shotTaken_) trying_ = false;  // it cannot be read back: it stays in the texture
  }
  return drawn;
}

bool FrameDrawer::ReadOutput(std::vector<std::uint32_t>& pixels) const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  // A strip down the middle of the window, top to bottom, not the whole window: a buffer of a chain
  // holds nothing of the frame anywhere, and reading a whole window back stalls a software driver and
  // holds two window-sized copies.
  const int width = std::min(w, kStripWidth);
  const SDL_Rect strip{(w - width) / 2, 0, width, h};
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(h));
  return SDL_RenderReadPixels(renderer_, &strip, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                              width * static_cast<int>(sizeof(std::uint32_t))) == 0;
}

void FrameDrawer::CheckBackBuffer() {
  if (!shotTaken_) return;
  shotTaken_ = false;
  const bool kept = ReadOutput(found_) && found_ == shot_;
  if (!kept) {
    // It does not keep the frame (or no longer does): the frame goes back to a texture, for good.
    if (backBufferKeeps_) whole_ = true;
    backBufferKeeps_ = false;
  } else if (trying_ && !OneColour(shot_)) {
    // The first frame ever drawn on the window is still there after it was shown: the back buffer is the
    // one it was drawn on, kept, and not one of a chain (those were never drawn on, and hold anything
    // but that frame). Frames are drawn straight on it from now on, and now and then checked again.
    backBufferKeeps_ = true;
  }
  // Otherwise the frames go to a texture from now on, the next one made and drawn whole in it.
  trying_ = false;
  ReleaseShots();
}

std::size_t FrameDrawer::Hidden(const SDL_Rect& area) const {
  for (std::size_t i = known_.size(); i-- > 0;) {
    SDL_Rect covered;
    const SDL_Rect& opaque = known_[i].opaque;
    if (SDL_IntersectRect(&opaque, &area, &covered) && covered.x == area.x && covered.y == area.y &&
        covered.w == area.w && covered.h == area.h) {
      return i;
    }
  }
  return 0;
}

void FrameDrawer::DrawAll(const std::vector<DrawCommand>& commands, bool note, std::size_t hidden) {
  if (note) next_.resize(commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // Under something opaque over the whole area: not drawn, but kept in the caches as if it were.
    painter_.SetLeftOut(i < hidden);
    sdlfront::Draw(painter_, commands[i]);
    const Painter::Footprint footprint = painter_.TakeFootprint();
    if (note) next_[i] = Drawn{commands[i].owner, commands[i].text, looks_[i], footprint};
  }
  painter_.SetLeftOut(false);
}

void FrameDrawer::FindDamage(const std::vector<DrawCommand>& commands) {
  const std::size_t before = drawn_.size(), now = commands.size();
  const auto same = [&](std::size_t was, std::size_t is) {
    return drawn_[was].owner == commands[is].owner && drawn_[was].text == commands[is].text;
  };
  // The draws are matched by what they draw from the start and from the end; in between, some came or
  // went (or changed places), and all of those damage.
  std::size_t head = 0;
  while (head < before && head < now && same(head, head)) ++head;
  std::size_t tail = 0;
  while (tail < before - head && tail < now - head && same(before - 1 - tail, now - 1 - tail)) ++tail;
  known_.assign(now, Painter::Footprint{});
  const auto compare = [&](std::size_t was, std::size_t is) {
    const Drawn& old = drawn_[was];
    if (old.look == looks_[is] && !old.footprint.passing) {
      known_[is] = old.footprint;
      return;
    }
    Damage(old.footprint.pixels);
    measure_.push_back(is);
  };
  for (std::size_t i = 0; i < head; ++i) compare(i, i);
  for (std::size_t i = 0; i < tail; ++i) compare(before - 1 - i, now - 1 - i);
  for (std::size_t i = head; i < before - tail; ++i) Damage(drawn_[i].footprint.pixels);
  for (std::size_t i = head; i < now - tail; ++i) measure_.push_back(i);
}

void FrameDrawer::Damage(const SDL_Rect& pixels) {
  SDL_Rect rect;
  if (Empty(pixels) || !SDL_IntersectRect(&pixels, &canvas_, &rect)) return;
  // Swallows every area it meets, and what the grown area then meets.
  for (std::size_t i = 0; i < areas_.size();) {
    if (Near(areas_[i], rect)) {
      rect = Union(rect, areas_[i]);
      areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  areas_.push_back(rect);
  while (areas_.size() > kMostAreas) {
    std::size_t a = 0, b = 1;
    long least = -1;
    for (std::size_t i = 0; i < areas_.size(); ++i) {
      for (std::size_t j = i + 1; j < areas_.size(); ++j) {
        const long growth = Area(Union(areas_[i], areas_[j])) - Area(areas_[i]) - Area(areas_[j]);
        if (least < 0 || growth < least) {
          least = growth;
          a = i;
          b = j;
        }
      }
    }
    const SDL_Rect merged = Union(areas_[a], areas_[b]);
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(b));
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(a));
    Damage(merged);
  }
}

}  // namespace sdlfront
