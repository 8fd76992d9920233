#include "platform/sdl/painter.h"

// Only the SVG loader of SDL_image: the game links that one object of the static library, and none of
// the other formats' decoders with the libraries they would load.
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/content/content_path.h"
#include "engine/read_file.h"
#include "platform/sdl/blended_fill.h"
#include "platform/sdl/emoji_file.h"
#include "platform/sdl/host.h"
#include "platform/sdl/raster_steps.h"
#include "platform/sdl/shape_mask.h"
#include "platform/sdl/text_layout.h"
#include "platform/sdl/turned_blit.h"

namespace sdlfront {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr std::size_t kMaxLayouts = 2048;  // beyond this (ever-changing texts) the cache starts over
constexpr std::size_t kMaxPictures = 512;
constexpr std::size_t kMaxShapes = 256;
constexpr int kMaxMaskSide = 4096;
constexpr std::size_t kMaxSizedCopies = 512;
// Emoji sizes no frame drew for this long are dropped (a grown emoji leaves its smaller sizes behind).
constexpr unsigned kForgetEmojiAfter = 60;
constexpr std::size_t kMaxPendingEmoji = 8;
// Smaller emoji rasterise in well under a millisecond and are made at once.
constexpr int kRasteriseAsideFrom = 320;
// What was made ahead for a scene and not drawn this long after it was asked for (a hidden panel, a
// scene the player turned away from) is let go.
constexpr unsigned kForgetComingAfter = 240;

// Pixel measures of content gone wrong (a size of a billion, a scale of a million) stay far inside an
// int; no picture or text is ever made that large (see kMaxMaskSide and kLargestText).
constexpr float kFarPixels = 1 << 24;

int ToPixels(float v) {
  if (!(v > -kFarPixels)) return -static_cast<int>(kFarPixels);  // NaN too
  return static_cast<int>(std::min(v, kFarPixels));
}

// Keeps the part of a convex outline inside the rectangle (each edge of it cuts the outline in turn).
void CutToRect(std::vector<Point>& outline, float left, float top, float right, float bottom) {
  std::vector<Point> kept;
  const auto cut = [&](auto inside, auto meet) {
    kept.clear();
    for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
      const Point a = outline[i], b = outline[(i + 1) % n];
      if (inside(a)) kept.push_back(a);
      if (inside(a) != inside(b)) kept.push_back(meet(a, b));
    }
    outline.swap(kept);
  };
  const auto atX = [](Point a, Point b, float x) {
    return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
  };
  const auto atY = [](Point a, Point b, float y) {
    return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
  };
  cut([=](Point p) { return p.x >= left; }, [=](Point a, Point b) { return atX(a, b, left); });
  cut([=](Point p) { return p.x <= right; }, [=](Point a, Point b) { return atX(a, b, right); });
  cut([=](Point p) { return p.y >= top; }, [=](Point a, Point b) { return atY(a, b, top); });
  cut([=](Point p) { return p.y <= bottom; }, [=](Point a, Point b) { return atY(a, b, bottom); });
}

// A text's font, in output pixels: larger than a screen is not text that can be read.
constexpr int kLargestText = 2048;

// Clamping first keeps the cast within a byte. Halves round up: 0.5 gives 127.5, so 128.
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// A text's font size, wrapping width and box height in output pixels, as its layout is made and kept.
struct TextPixels {
  int size = 1, wrap = 0, box = 0;
};

TextPixels InPixels(float scale, float size, float width, float height) {
  TextPixels pixels;
  pixels.size = std::clamp(ToPixels(std::round(size * scale)), 1, kLargestText);
  pixels.wrap = width > 0 ? std::max(0, ToPixels(std::round(width * scale))) : 0;
  pixels.box = std::max(0, ToPixels(std::round(height * scale)));
  return pixels;
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, Fonts& fonts, std::filesystem::path contentDir, Log log)
    : renderer_(renderer),
      fonts_(fonts),
      contentDir_(std::move(contentDir)),
      log_(std::move(log)),
      software_(IsSoftware(renderer)) {}

// The shortcuts depend on the kind of renderer. onto_ is worked out only in BeginFrame, which has
// to run before the new renderer draws.
void Painter::SetRenderer(SDL_Renderer* renderer) {
  renderer_ = renderer;
  software_ = IsSoftware(renderer);
}

void Painter::SetViewport(const Viewport& viewport) {
  viewport_ = viewport;
  if (viewport.scale != cachedScale_) {
    // Text and pictures are rasterised for the output size; a new size needs new ones.
    ForgetSizedCopies();
    layouts_.clear();
    preparedLayouts_.clear();
    svgs_.clear();
    pendingSvgs_.clear();
    ForgetComing(0);
    cachedScale_ = viewport.scale;
    ++generation_;
  }
}

void Painter::ForgetTextures() {
  ++generation_;
  ForgetSizedCopies();
  shapes_.clear();
  emoji_.clear();
  pendingEmoji_.clear();
  shownEmoji_.clear();
  preparedEmoji_.clear();
  layouts_.clear();
  preparedLayouts_.clear();
  svgs_.clear();
  pendingSvgs_.clear();
  ForgetComing(0);
}

SDL_Rect Painter::CanvasRect() const {
  return {static_cast<int>(viewport_.left), static_cast<int>(viewport_.top),
          static_cast<int>(std::lround(kCanvasWidth * viewport_.scale)),
          static_cast<int>(std::lround(kCanvasHeight * viewport_.scale))};
}

void Painter::BeginFrame(const Viewport& viewport) {
  StartFrame(viewport);
  RedrawWhole();
}

void Painter::RedrawWhole() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  area_ = CanvasRect();
  SDL_RenderSetClipRect(renderer_, &area_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::BeginChanges(const Viewport& viewport) {
  StartFrame(viewport);
  area_ = {0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, &area_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::RedrawArea(const SDL_Rect& area) {
  const SDL_Rect canvas = CanvasRect();
  if (!SDL_IntersectRect(&area, &canvas, &area_)) area_ = {0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, &area_);
  // The same pixels as the whole frame's clear.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &area_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::Footprint Painter::TakeFootprint() {
  const Footprint taken = footprint_;
  footprint_ = Footprint{};
  return taken;
}

bool Painter::LeftOut(float left, float top, float right, float bottom) {
  // A pixel more on every side than any draw reaches: edges are softened and positions rounded.
  // Pixels far past any output (content gone wrong) are cut to a reach an int holds with room to spare.
  const auto near = [](float v) { return std::clamp(v, -kFarPixels / 4, kFarPixels / 4); };
  const float x0 = near(std::floor(left) - 1), y0 = near(std::floor(top) - 1);
  const float x1 = near(std::ceil(right) + 1), y1 = near(std::ceil(bottom) + 1);
  const SDL_Rect pixels{ToPixels(x0), ToPixels(y0), std::max(1, ToPixels(x1 - x0)), std::max(1, ToPixels(y1 - y0))};
  if (footprint_.pixels.w <= 0) {
    footprint_.pixels = pixels;
  } else {
    SDL_UnionRect(&footprint_.pixels, &pixels, &footprint_.pixels);
  }
  return measuring_ || allLeftOut_ || !SDL_HasIntersection(&pixels, &area_);
}

void Painter::NoteOpaque(float left, float top, float right, float bottom) {
  // Only the pixels wholly inside, and one more in on every side.
  const auto near = [](float v) { return std::clamp(v, -kFarPixels / 4, kFarPixels / 4); };
  const int x0 = ToPixels(near(std::ceil(left) + 1)), y0 = ToPixels(near(std::ceil(top) + 1));
  const int x1 = ToPixels(near(std::floor(right) - 1)), y1 = ToPixels(near(std::floor(bottom) - 1));
  NoteOpaque(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
}

void Painter::NoteOpaque(const SDL_Rect& pixels) {
  SDL_Rect& opaque = footprint_.opaque;
  if (pixels.w <= 0 || pixels.h <= 0) return;
  if (static_cast<long>(pixels.w) * pixels.h > static_cast<long>(std::max(opaque.w, 0)) * std::max(opaque.h, 0)) {
    opaque = pixels;
  }
}

void Painter::StartFrame(const Viewport& viewport) {
  SetViewport(viewport);
  const SDL_Rect canvas = CanvasRect();
  clip_ = {static_cast<float>(canvas.x), static_cast<float>(canvas.y), static_cast<float>(canvas.w),
           static_cast<float>(canvas.h)};
  footprint_ = Footprint{};
  ++frame_;
  madeHere_ = {};
  if (frame_ % kForgetEmojiAfter == 0) {
    ForgetEmoji(kForgetEmojiAfter);
    ForgetComing(kForgetComingAfter);
  }
  onto_ = nullptr;
  if (software_) {
    SDL_Surface* pixels = ownPixels_;
    if (!pixels) {
      if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) pixels = SDL_GetWindowSurface(window);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Not while a texture is drawn on instead (a frame kept in a texture).
    if (pixels && pixels->w == w && pixels->h == h && CanTurnOnto(*pixels) && !SDL_GetRenderTarget(renderer_)) {
      onto_ = pixels;
    }
  }
}

std::size_t Painter::CachedTextures() const {
  std::size_t n = 0;
  for (const auto& [key, copy] : sized_) n += copy.texture != nullptr;
  for (const auto& [key, picture] : shapes_) n += picture.texture != nullptr;
  for (const auto& [key, picture] : emoji_) n += picture.texture != nullptr;
  for (const auto& [key, picture] : svgs_) n += picture.texture != nullptr;
  for (const auto& [key, layout] : layouts_) {
    for (const Line& line : layout.lines) {
      for (const Piece& piece : line.pieces) n += piece.texture != nullptr;
    }
  }
  return n;
}

void Painter::Sprite(const Placement& at, std::string_view sprite, float width, float height, float radius,
                     Rgba colour) {
  if (sprite.empty()) return;
  if (sprite == "rect") {
    FillRect(at, width, height, colour);
  } else if (sprite == "round") {
    FillRound(at, width, height, radius, colour);
  } else if (sprite == "circle") {
    FillCircle(at, width, height, colour);
  } else if (StartsWith(sprite, "emoji:")) {
    Emoji(at, sprite.substr(6), width, height, colour);
  } else if (StartsWith(sprite, "svg:")) {
    Svg(at, sprite.substr(4), width, height, colour);
  } else {
    LogOnce(std::string("sprite ").append(sprite), std::string("unknown sprite \"").append(sprite) +
                                                       "\" (use rect, round, circle, emoji:X or svg:path)");
  }
}

// ---- shapes: convex outlines filled as triangles, with a one-pixel fading rim instead of jagged edges

void Painter::FillRect(const Placement& at, float width, float height, Rgba colour) {
  const float turn = std::fmod(std::fabs(at.rotation), 180.0f);
  if (turn > 0.01f && turn < 179.99f) {
    FillRound(at, width, height, 0, colour);  // turned: soft edges like every other shape
    return;
  }
  // Upright rectangles (backdrops, floors, dimmers) fill whole pixels: no soft rim along the canvas edge.
  if (colour.a <= 0) return;
  const float w = std::fabs(width * at.scaleX) * viewport_.scale,
              h = std::fabs(height * at.scaleY) * viewport_.scale;
  const Point c = CanvasToPixel(viewport_, at.centre);
  SDL_FRect rect{c.x - w / 2, c.y - h / 2, w, h};
  // One reaching far past the canvas (content gone wrong) is cut to it, within reach of an int.
  const float left = clip_.x - 1, top = clip_.y - 1, right = clip_.x + clip_.w + 1,
              bottom = clip_.y + clip_.h + 1;
  if (!(rect.x >= left && rect.y >= top && rect.x + rect.w <= right && rect.y + rect.h <= bottom)) {
    const float x0 = std::max(rect.x, left), y0 = std::max(rect.y, top);
    const float x1 = std::min(rect.x + rect.w, right), y1 = std::min(rect.y + rect.h, bottom);
    if (!(x0 < x1 && y0 < y1)) return;
    rect = {x0, y0, x1 - x0, y1 - y0};
  }
  const bool leftOut = LeftOut(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
  const Uint8 alpha = Channel(colour.a);
  if (alpha == 255) NoteOpaque(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
  if (leftOut) return;
  SDL_SetRenderDrawColor(renderer_, Channel(colour.r), Channel(colour.g), Channel(colour.b), alpha);
  // An opaque fill blended comes out as the colour itself; the software renderer fills it far faster
  // unblended.
  const bool replace = software_ && alpha == 255;
  if (!replace && onto_) {
    // The renderer's own blended fill, written straight onto its pixels.
    const SDL_Rect to{ToPixels(rect.x), ToPixels(rect.y), std::max(ToPixels(rect.w), 1),
                      std::max(ToPixels(rect.h), 1)};
    BlendStraight(to, Channel(colour.r), Channel(colour.g), Channel(colour.b), alpha);
    return;
  }
  if (replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &rect);
  if (replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool Painter::MaskFor(const Placement& at, float width, float height, float rx, float ry,
                      MaskSize& size) const {
  const float sx = std::fabs(at.scaleX) * viewport_.scale, sy = std::fabs(at.scaleY) * viewport_.scale;
  const long w = std::lround(width * sx), h = std::lround(height * sy);
  if (w < 1 || h < 1 || w > kMaxMaskSide || h > kMaxMaskSide) return false;
  size.width = static_cast<int>(w);
  size.height = static_cast<int>(h);
  size.qx = std::lround(rx * sx * 2);  // half pixels
  size.qy = std::lround(ry * sy * 2);
  size.key = static_cast<std::uint64_t>(w) << 48 | static_cast<std::uint64_t>(h) << 32 |
             static_cast<std::uint64_t>(std::min(size.qx, 0xFFFFL)) << 16 |
             static_cast<std::uint64_t>(std::min(size.qy, 0xFFFFL));
  return true;
}

bool Painter::FromMask(const Placement& at, float width, float height, float rx, float ry, Rgba colour) {
  MaskSize size;
  if (!MaskFor(at, width, height, rx, ry, size)) return false;
  const std::uint64_t key = size.key;
  auto it = shapes_.find(key);
  if (it == shapes_.end()) {
    // A shape of the scene's file, its mask made ahead: drawn from it at first sight.
    auto coming = comingMasks_.find(key);
    if (coming == comingMasks_.end()) {
      // First seen in this frame: it may be on its way to another size.
      const auto seen = shapesSeen_.try_emplace(key, frame_).first;
      if (seen->second == frame_) {
        footprint_.passing = true;
        return false;
      }
    }
    if (shapes_.size() >= kMaxShapes) {
      ForgetSizedCopies();
      shapes_.clear();
      shapesSeen_.clear();
    }
    Picture picture;
    picture.width = size.width;
    picture.height = size.height;
    SurfacePtr surface;
    if (coming != comingMasks_.end()) {
      bool here = false;
      surface = coming->second.ticket.Take(&here);
      madeHere_.pictures += here;
      comingMasks_.erase(coming);
    } else {
      surface = ShapeMask(picture.width, picture.height, static_cast<float>(size.qx) / 2,
                          static_cast<float>(size.qy) / 2);
      ++madeHere_.pictures;
    }
    // On every renderer: a shape's opaque middle hides what lies under it (FrameDrawer).
    picture.solid = surface ? OpaqueBand(*surface) : SDL_Rect{0, 0, 0, 0};
    picture.texture = Upload(surface.release());
    it = shapes_.emplace(key, std::move(picture)).first;
  }
  const Picture& mask = it->second;
  if (!mask.texture) return false;
  // The mask is a little larger than the shape, for the rim.
  const float padX = width * static_cast<float>(kShapeMaskPad) / static_cast<float>(mask.width);
  const float padY = height * static_cast<float>(kShapeMaskPad) / static_cast<float>(mask.height);
  Quad(mask.texture.get(), at, 0, 0, width + 2 * padX, height + 2 * padY, colour, &mask.solid, true);
  return true;
}

void Painter::FillCircle(const Placement& at, float width, float height, Rgba colour) {
  if (colour.a <= 0) return;
  if (FromMask(at, width, height, width / 2, height / 2, colour)) return;
  outline_.clear();
  const float pixels = (std::fabs(at.scaleX * width) + std::fabs(at.scaleY * height)) * viewport_.scale;
  const int segments = std::clamp(ToPixels(pixels * 0.8f), 12, 128);
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    outline_.push_back({std::cos(a) * width / 2, std::sin(a) * height / 2});
  }
  FillOutline(at, colour);
}

void Painter::FillRound(const Placement& at, float width, float height, float radius, Rgba colour) {
  if (colour.a <= 0) return;
  const float hw = width / 2, hh = height / 2;
  radius = std::clamp(radius, 0.0f, std::min(hw, hh));
  if (FromMask(at, width, height, radius, radius, colour)) return;
  outline_.clear();
  const float radiusPixels = radius * viewport_.scale * std::max(std::fabs(at.scaleX), std::fabs(at.scaleY));
  if (radiusPixels < 0.5f) {
    outline_.insert(outline_.end(), {{hw, hh}, {-hw, hh}, {-hw, -hh}, {hw, -hh}});
  } else {
    const int steps = std::clamp(ToPixels(radiusPixels / 2), 2, 32);
    const Point corners[4] = {{hw - radius, hh - radius},
                              {-hw + radius, hh - radius},
                              {-hw + radius, -hh + radius},
                              {hw - radius, -hh + radius}};
    for (int c = 0; c < 4; ++c) {
      for (int i = 0; i <= steps; ++i) {
        const float a = kPi / 2 * (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(steps));
        outline_.push_back({corners[c].x + std::cos(a) * radius, corners[c].y + std::sin(a) * radius});
      }
    }
  }
  FillOutline(at, colour);
}

void Painter::FillOutline(const Placement& at, Rgba colour) {
  if (colour.a <= 0 || outline_.size() < 3) return;
  const float rad = at.rotation * kPi / 180;
  const float cs = std::cos(rad), sn = std::sin(rad);
  pixels_.clear();
  for (const Point& p : outline_) {
    const float x = p.x * at.scaleX, y = p.y * at.scaleY;
    pixels_.push_back(
        CanvasToPixel(viewport_, {at.centre.x + x * cs - y * sn, at.centre.y + x * sn + y * cs}));
  }
  // An outline reaching far past the canvas (content gone wrong) is cut to it first: the renderers'
  // own sums would overflow. Its soft rim then runs just outside the canvas, where nobody sees it.
  const float margin = 4;
  for (const Point& p : pixels_) {
    if (std::fabs(p.x - clip_.x) > kMaxMaskSide * 4.0f || std::fabs(p.y - clip_.y) > kMaxMaskSide * 4.0f) {
      CutToRect(pixels_, clip_.x - margin, clip_.y - margin, clip_.x + clip_.w + margin,
                clip_.y + clip_.h + margin);
      if (pixels_.size() < 3) return;
      break;
    }
  }
  {
    // The rim reaches less than a pixel and a half out of the outline.
    float left = pixels_[0].x, top = pixels_[0].y, right = left, bottom = top;
    for (const Point& p : pixels_) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    if (LeftOut(left - 2, top - 2, right + 2, bottom + 2)) return;
  }
  // Orientation in pixel space decides which side of each edge is outside.
  float area = 0;
  for (std::size_t i = 0, n = pixels_.size(); i < n; ++i) {
    const Point& a = pixels_[i];
    const Point& b = pixels_[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-3f) return;
  const float side = area > 0 ? 1.0f : -1.0f;

  const SDL_Color solid{Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a)};
  SDL_Color clear = solid;
  clear.a = 0;
  const std::size_t n = pixels_.size();
  vertices_.clear();
  indices_.clear();
  Point centre{0, 0};
  for (const Point& p : pixels_)
    centre = {centre.x + p.x / static_cast<float>(n), centre.y + p.y / static_cast<float>(n)};
  vertices_.push_back({{centre.x, centre.y}, solid, {0, 0}});
  for (std::size_t i = 0; i < n; ++i) {
    const Point& prev = pixels_[(i + n - 1) % n];
    const Point& p = pixels_[i];
    const Point& next = pixels_[(i + 1) % n];
    // Outward normals of both edges, averaged into a mitre of half a pixel.
    auto normal = [side](Point a, Point b) {
      const float dx = b.x - a.x, dy = b.y - a.y;
      const float len = std::sqrt(dx * dx + dy * dy);
      if (len < 1e-6f) return Point{0, 0};
      return Point{side * dy / len, -side * dx / len};
    };
    const Point n1 = normal(prev, p), n2 = normal(p, next);
    Point m{n1.x + n2.x, n1.y + n2.y};
    const float mlen2 = m.x * m.x + m.y * m.y;
    if (mlen2 > 1e-6f) {
      const float k = std::min(2.0f / mlen2, 4.0f);  // 1/cos² of the half angle, bounded at sharp corners
      m = {m.x * k, m.y * k};
    }
    vertices_.push_back({{p.x - m.x * 0.5f, p.y - m.y * 0.5f}, solid, {0, 0}});
    vertices_.push_back({{p.x + m.x * 0.5f, p.y + m.y * 0.5f}, clear, {0, 0}});
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int inner = static_cast<int>(1 + 2 * i), outer = inner + 1;
    const int nextInner = static_cast<int>(1 + 2 * ((i + 1) % n)), nextOuter = nextInner + 1;
    indices_.insert(indices_.end(),
                    {0, inner, nextInner, inner, outer, nextOuter, inner, nextOuter, nextInner});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

// ---- textured quads

void Painter::Quad(SDL_Texture* texture, const Placement& at, float dx, float dy, float width, float height,
                   Rgba colour, const SDL_Rect* solid, bool uniform) {
  if (!texture || colour.a <= 0) return;
  const float pw = std::fabs(at.scaleX) * width * viewport_.scale;
  const float ph = std::fabs(at.scaleY) * height * viewport_.scale;
  if (pw < 0.01f || ph < 0.01f) return;
  const float rad = at.rotation * kPi / 180;
  const float x = dx * at.scaleX, y = dy * at.scaleY;
  const Point centre = CanvasToPixel(viewport_, {at.centre.x + x * std::cos(rad) - y * std::sin(rad),
                                                 at.centre.y + x * std::sin(rad) + y * std::cos(rad)});
  // Wholly outside the canvas: the renderer would turn and scale it only to clip all of it away.
  const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
  const float reachX = (pw * cs + ph * sn) / 2 + 1, reachY = (pw * sn + ph * cs) / 2 + 1;
  if (centre.x + reachX < clip_.x || centre.x - reachX > clip_.x + clip_.w || centre.y + reachY < clip_.y ||
      centre.y - reachY > clip_.y + clip_.h) {
    return;
  }
  // Left out of this frame's drawing, it still goes through the caches below as if drawn, so that they
  // hold what a whole frame's drawing would leave in them.
  const bool leftOut = LeftOut(centre.x - reachX, centre.y - reachY, centre.x + reachX, centre.y + reachY);
  if (!software_ && solid && solid->w > 0 && solid->h > 0 && at.rotation == 0 && at.scaleX > 0 &&
      at.scaleY > 0 && Channel(colour.a) == 255) {
    // The texture's opaque part, as the card filters it onto the output: a texel in from its edge on
    // every side, and a pixel more.
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw > 0 && th > 0) {
      const float sx = pw / static_cast<float>(tw), sy = ph / static_cast<float>(th);
      const float left = centre.x - pw / 2, top = centre.y - ph / 2;
      NoteOpaque(left + static_cast<float>(solid->x) * sx + sx, top + static_cast<float>(solid->y) * sy + sy,
                 left + static_cast<float>(solid->x + solid->w) * sx - sx,
                 top + static_cast<float>(solid->y + solid->h) * sy - sy);
    }
  }
  if (measuring_) return;
  if (pw > kMaxMaskSide || ph > kMaxMaskSide) {
    if (!leftOut) VisiblePart(texture, centre, pw, ph, -at.rotation, at.scaleX < 0, at.scaleY < 0, colour);
    return;
  }
  const SDL_FRect dst{centre.x - pw / 2, centre.y - ph / 2, pw, ph};
  int flip = SDL_FLIP_NONE;
  if (at.scaleX < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (at.scaleY < 0) flip |= SDL_FLIP_VERTICAL;
  if (software_ && at.rotation != 0 && onto_) {
    // The software renderer turns a texture into a new surface at every draw and blends that on after:
    // the painter turns it straight onto the pixels instead.
    if (const SDL_Surface* source = TurnSource(texture, static_cast<int>(pw), static_cast<int>(ph))) {
      if (leftOut) return;
      Turn turn;
      turn.centreX = centre.x;
      turn.centreY = centre.y;
      turn.degrees = -at.rotation;
      turn.flipX = at.scaleX < 0;
      turn.flipY = at.scaleY < 0;
      turn.r = Channel(colour.r);
      turn.g = Channel(colour.g);
      turn.b = Channel(colour.b);
      turn.a = Channel(colour.a);
      SDL_RenderFlush(renderer_);  // what is queued goes first
      TurnedBlit(*source, turn, *onto_, area_);
      return;
    }
  }
  if (software_) {
    // The software renderer scales a texture again at every draw (into a new picture, before turning
    // it): a picture it has scaled to this size before is drawn from that scaled copy.
    const SDL_Rect* sizedSolid = nullptr;
    SDL_Texture* sized = SizedFor(texture, static_cast<int>(pw), static_cast<int>(ph), &sizedSolid);
    if (sized != texture) solid = sizedSolid;
    SDL_Rect body;
    const bool around =
        solid && at.rotation == 0 && flip == SDL_FLIP_NONE && SolidBody(sized, dst, *solid, uniform, colour, &body);
    // Written unblended there: what lay under it does not show through.
    if (around && Channel(colour.a) == 255) NoteOpaque(body);
    if (leftOut) return;
    if (around && AroundSolid(sized, dst, *solid, uniform, colour)) return;
    texture = sized;
  }
  if (leftOut) return;
  SDL_SetTextureColorMod(texture, Channel(colour.r), Channel(colour.g), Channel(colour.b));
  SDL_SetTextureAlphaMod(texture, Channel(colour.a));
  // The canvas turns counter-clockwise with y up; SDL turns clockwise with y down.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -at.rotation, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void Painter::VisiblePart(SDL_Texture* texture, Point centre, float pw, float ph, float degrees, bool flipX,
                          bool flipY, Rgba colour) {
  if (!software_) {
    // A graphics card clips what it draws: nothing is made at the drawn size.
    const SDL_FRect dst{centre.x - pw / 2, centre.y - ph / 2, pw, ph};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, Channel(colour.r), Channel(colour.g), Channel(colour.b));
    SDL_SetTextureAlphaMod(texture, Channel(colour.a));
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // The software renderer would scale (and turn) it into a new picture of the drawn size: it is turned
  // straight from its own pixels onto the canvas's instead, which visits the canvas's pixels only.
  int tw = 0, th = 0;
  if (!onto_ || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw < 1 || th < 1) return;
  TexturePtr same(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th));
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!same || !pixels || !ScaleInto(texture, same.get(), pixels.get())) return;
  Turn turn;
  turn.centreX = centre.x;
  turn.centreY = centre.y;
  turn.degrees = degrees;
  turn.flipX = flipX;
  turn.flipY = flipY;
  turn.scaleX = static_cast<double>(pw) / tw;
  turn.scaleY = static_cast<double>(ph) / th;
  turn.r = Channel(colour.r);
  turn.g = Channel(colour.g);
  turn.b = Channel(colour.b);
  turn.a = Channel(colour.a);
  SDL_RenderFlush(renderer_);  // what is queued goes first
  TurnedBlit(*pixels, turn, *onto_, area_);
}

SDL_Rect Painter::SolidOf(const SDL_Surface* surface) const {
  if (!software_ || !surface) return SDL_Rect{0, 0, 0, 0};
  return OpaqueBand(*surface);
}

bool Painter::SolidBody(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& solid, bool uniform,
                        Rgba colour, SDL_Rect* body) const {
  const Uint8 r = Channel(colour.r), g = Channel(colour.g), b = Channel(colour.b), a = Channel(colour.a);
  if (solid.w <= 0 || solid.h <= 0 || (!uniform && (r & g & b & a) != 255)) return false;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  if (solid.x < 0 || solid.y < 0 || solid.x + solid.w > w || solid.y + solid.h > h) return false;
  // Where the renderer puts the whole texture: it drops the fractions of the rectangle.
  *body = {static_cast<int>(dst.x) + solid.x, static_cast<int>(dst.y) + solid.y, solid.w, solid.h};
  return true;
}

bool Painter::AroundSolid(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& solid, bool uniform,
                          Rgba colour) {
  const Uint8 r = Channel(colour.r), g = Channel(colour.g), b = Channel(colour.b), a = Channel(colour.a);
  SDL_Rect solidBody;
  if (!SolidBody(texture, dst, solid, uniform, colour, &solidBody)) return false;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  const int right = solid.x + solid.w, bottom = solid.y + solid.h;
  const SDL_Rect rim[4] = {{0, 0, w, solid.y},
                           {0, bottom, w, h - bottom},
                           {0, solid.y, solid.x, solid.h},
                           {right, solid.y, w - right, solid.h}};
  for (const SDL_Rect& part : rim) {
    if (part.w <= 0 || part.h <= 0) continue;
    const SDL_Rect to{x + part.x, y + part.y, part.w, part.h};
    SDL_RenderCopy(renderer_, texture, &part, &to);
  }
  const SDL_Rect& body = solidBody;
  if (uniform) {
    // A white mask tinted and blended is the tint blended: the same sums as a blended fill.
    if (a < 255 && onto_) {
      BlendStraight(body, r, g, b, a);
      return true;
    }
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &body);
    if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  } else {
    // Opaque pixels blended over anything are themselves.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture, &solid, &body);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  return true;
}

void Painter::BlendStraight(const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  SDL_RenderFlush(renderer_);  // what is queued goes first
  BlendedFill(*onto_, rect, area_, r, g, b, a);
}

void Painter::ForgetPassingSizes() {
  // Sizes seen once (an object growing or shrinking) go first; the copies only if that is not enough.
  for (auto it = sized_.begin(); it != sized_.end();) {
    it = it->second.texture || it->second.pixels ? std::next(it) : sized_.erase(it);
  }
  // Of 512 entries with 300 only seen, 212 copies remain and are kept; with 200 only seen, 312
  // remain and all go.
  if (sized_.size() >= kMaxSizedCopies / 2) sized_.clear();
}

bool Painter::ScaleInto(SDL_Texture* texture, SDL_Texture* scaled, SDL_Surface* readBack) {
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  bool made = SDL_SetRenderTarget(renderer_, scaled) == 0 &&
              SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0;
  if (made && readBack) {
    made = SDL_RenderReadPixels(renderer_, nullptr, readBack->format->format, readBack->pixels,
                                readBack->pitch) == 0;
  }
  SDL_SetRenderTarget(renderer_, target);
  // A texture drawn on loses its clip when it is made the target again.
  SDL_RenderSetClipRect(renderer_, &area_);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  return made;
}

// Returns the entry for this texture at this size, or null the first time, when it only records
// the size and frame. TurnSource and SizedFor share entries: one fills pixels, the other texture.
Painter::SizedCopy* Painter::SizeSeen(SDL_Texture* texture, int width, int height) {
  const SizedKey key{texture, width, height};
  if (auto it = sized_.find(key); it != sized_.end()) return &it->second;
  if (sized_.size() >= kMaxSizedCopies) ForgetPassingSizes();
  sized_.emplace(key, SizedCopy{nullptr, nullptr, {0, 0, 0, 0}, frame_});
  return nullptr;
}

const SDL_Surface* Painter::TurnSource(SDL_Texture* texture, int width, int height) {
  if (width < 1 || height < 1 || width > kMaxMaskSide || height > kMaxMaskSide) return nullptr;
  SizedCopy* seen = SizeSeen(texture, width, height);
  if (!seen || (!seen->pixels && seen->firstFrame == frame_)) {
    footprint_.passing = true;  // turned by the renderer until the next frame makes its pixels
    return nullptr;
  }
  SizedCopy& copy = *seen;
  if (copy.pixels) return copy.pixels.get();
  TexturePtr scaled(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!scaled || !pixels || !ScaleInto(texture, scaled.get(), pixels.get())) return nullptr;
  copy.pixels = std::move(pixels);
  return copy.pixels.get();
}

std::size_t Painter::SizedKeyHash::operator()(const SizedKey& k) const {
  const std::size_t h = std::hash<const void*>()(k.texture);
  // Scaling the width first tells 10 by 20 from 20 by 10, which a plain sum would not.
  return h ^ (static_cast<std::size_t>(k.width) * 0x9E3779B97F4A7C15ull + static_cast<std::size_t>(k.height));
}

SDL_Texture* Painter::SizedFor(SDL_Texture* texture, int width, int height, const SDL_Rect** solid) {
  *solid = nullptr;
  int own = 0, ownHeight = 0;
  Uint32 format = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, &own, &ownHeight) != 0) return texture;
  if ((own == width && ownHeight == height) || width < 1 || height < 1 || width > kMaxMaskSide ||
      height > kMaxMaskSide) {
    return texture;
  }
  SizedCopy* seen = SizeSeen(texture, width, height);
  if (!seen || (!seen->texture && seen->firstFrame == frame_)) {
    footprint_.passing = true;  // scaled as it is drawn until the next frame makes its copy
    return texture;
  }
  SizedCopy& copy = *seen;
  if (copy.texture) {
    *solid = &copy.solid;
    return copy.texture.get();
  }
  // Scaled the way the renderer scales it before turning it: unblended and untinted, with the
  // texture's smoothing, into a picture of the texture's own format.
  TexturePtr scaled(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height));
  // Read back once, for the copy's opaque part.
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!scaled || !pixels || !ScaleInto(texture, scaled.get(), pixels.get())) return texture;
  copy.solid = OpaqueBand(*pixels);
  SDL_SetTextureBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(scaled.get(), SDL_ScaleModeLinear);
  copy.texture = std::move(scaled);
  *solid = &copy.solid;
  return copy.texture.get();
}

// Takes the surface and frees it whether or not a texture comes of it, so callers read its size
// beforehand. Null gives null.
TexturePtr Painter::Upload(SDL_Surface* surface) {
  SurfacePtr owned(surface);
  if (!owned) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, owned.get()));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  return texture;
}

namespace {

// Pictures of more than this are not ours.
constexpr std::size_t kMaxSvgBytes = 4 << 20;

// Takes all it needs as arguments and touches none of the painter's state, which lets PrepareSvg
// hand it to std::async.
SurfacePtr RasteriseSvg(const std::filesystem::path& file, int width, int height) {
  // Read here rather than by SDL, which would wait forever on a FIFO in the picture's place.
  const engine::ReadOutcome read = engine::ReadWholeFile(file, kMaxSvgBytes);
  if (!read.exists || !read.error.empty()) return nullptr;
  // The stream reads read.contents in place, without a copy, so read has to outlive it.
  SDL_RWops* rw = SDL_RWFromConstMem(read.contents.data(), static_cast<int>(read.contents.size()));
  if (!rw) return nullptr;
  SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
  // The SVG loader leaves the stream open, so it is closed here whether or not a picture came out.
  SDL_RWclose(rw);
  return surface;
}

SurfacePtr RasteriseEmoji(const std::filesystem::path& contentDir, std::string_view emoji, int side) {
  const std::string name = EmojiFileName(emoji);
  if (name.empty()) return nullptr;
  return RasteriseSvg(contentDir / kEmojiFolder / (name + ".svg"), side, side);
}

}  // namespace

void Painter::Emoji(const Placement& at, std::string_view emoji, float width, float height, Rgba colour) {
  // Fitted into the rectangle as the emoji font's cell was, which was a little wider than tall.
  DrawEmoji(at, emoji, 0, 0, std::min(width / kEmojiCellWidth, height), colour);
}

void Painter::DrawEmoji(const Placement& at, std::string_view emoji, float dx, float dy, float side,
                        Rgba colour) {
  const float pixels = side * std::max(std::fabs(at.scaleX), std::fabs(at.scaleY)) * viewport_.scale;
  if (!(pixels >= 0.5f)) return;
  const Picture* picture = EmojiPicture(emoji, PixelStep(pixels));
  if (picture && picture->texture) Quad(picture->texture.get(), at, dx, dy, side, side, colour);
}

const Painter::Picture* Painter::EmojiPicture(std::string_view emoji, int side) {
  std::string& key = Key(emoji, side);
  if (auto it = emoji_.find(key); it != emoji_.end()) {
    it->second.lastFrame = frame_;
    NoteShown(emoji, &it->second);
    return &it->second;
  }
  const std::string lookup = key;
  if (auto prepared = preparedEmoji_.find(lookup); prepared != preparedEmoji_.end()) {
    SurfacePtr surface = std::move(prepared->second);
    preparedEmoji_.erase(prepared);
    return KeepEmoji(lookup, emoji, std::move(surface));
  }
  if (auto coming = comingEmoji_.find(lookup); coming != comingEmoji_.end()) {
    bool here = false;
    SurfacePtr surface = coming->second.ticket.Take(&here);
    madeHere_.pictures += here;
    comingEmoji_.erase(coming);
    return KeepEmoji(lookup, emoji, std::move(surface));
  }
  // One size of an emoji at a time is rasterised aside; until it is ready the size drawn before stands
  // in, a little too small for a frame or two. A size it grew past is let go once it is made.
  if (auto aside = pendingEmoji_.find(Key(emoji)); aside != pendingEmoji_.end()) {
    const bool ours = aside->second.key == lookup;
    const bool ready =
        aside->second.surface.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
    if (ready || (ours && !ShownEmoji(emoji))) {
      SurfacePtr surface = aside->second.surface.get();
      pendingEmoji_.erase(aside);
      if (ours) return KeepEmoji(lookup, emoji, std::move(surface));
    } else if (const Picture* before = ShownEmoji(emoji)) {
      footprint_.passing = true;
      return before;
    } else {
      ++madeHere_.pictures;
      return KeepEmoji(lookup, emoji, RasteriseEmoji(contentDir_, emoji, side));
    }
  }
  // A large size not drawn yet of an emoji on the screen (it grows, or the window changed): rasterised
  // aside, so that a growing emoji does not hold its frames up.
  const Picture* before = side > kRasteriseAsideFrom ? ShownEmoji(emoji) : nullptr;
  if (before && pendingEmoji_.size() < kMaxPendingEmoji) {
    pendingEmoji_.emplace(Key(emoji), AsideEmoji{lookup, std::async(kAside, [dir = contentDir_,
                                                                             text = std::string(emoji), side] {
                                                   return RasteriseEmoji(dir, text, side);
                                                 })});
    footprint_.passing = true;
    return before;
  }
  ++madeHere_.pictures;
  return KeepEmoji(lookup, emoji, RasteriseEmoji(contentDir_, emoji, side));
}

const Painter::Picture* Painter::KeepEmoji(const std::string& key, std::string_view emoji, SurfacePtr surface) {
  if (emoji_.size() >= kMaxPictures) ForgetEmoji(0);
  Picture picture;
  if (surface) {
    picture.width = surface->w;
    picture.height = surface->h;
  }
  picture.texture = Upload(surface.release());
  picture.lastFrame = frame_;
  if (!picture.texture) {
    const std::string text(emoji);
    LogOnce("emoji " + text, "emoji \"" + text + "\" has no picture: content/" + kEmojiFolder + "/" +
                                 EmojiFileName(emoji) + ".svg is missing or not an SVG file");
  }
  Picture* made = &emoji_.emplace(key, std::move(picture)).first->second;
  NoteShown(emoji, made);
  return made;
}

const Painter::Picture* Painter::ShownEmoji(std::string_view emoji) {
  auto shown = shownEmoji_.find(Key(emoji));
  return shown != shownEmoji_.end() && shown->second->texture ? shown->second : nullptr;
}

void Painter::NoteShown(std::string_view emoji, const Picture* picture) {
  std::string& key = Key(emoji);
  if (auto shown = shownEmoji_.find(key); shown != shownEmoji_.end()) {
    shown->second = picture;
  } else {
    shownEmoji_.emplace(key, picture);
  }
}

void Painter::ForgetEmoji(unsigned notDrawnFor) {
  for (auto it = emoji_.begin(); it != emoji_.end();) {
    if (frame_ - it->second.lastFrame >= notDrawnFor) {
      ForgetSizedCopiesOf(it->second.texture.get());
      for (auto shown = shownEmoji_.begin(); shown != shownEmoji_.end();) {
        shown = shown->second == &it->second ? shownEmoji_.erase(shown) : std::next(shown);
      }
      it = emoji_.erase(it);
    } else {
      ++it;
    }
  }
}

void Painter::ForgetSizedCopiesOf(const SDL_Texture* texture) {
  if (!texture) return;
  for (auto it = sized_.begin(); it != sized_.end();) {
    it = it->first.texture == texture ? sized_.erase(it) : std::next(it);
  }
}

void Painter::SvgPixels(float width, float height, int& pw, int& ph) const {
  // Never finer than twice the output's larger side: a picture drawn larger is mostly off the screen.
  const int finest = std::clamp(2 * std::max(viewport_.outputWidth, viewport_.outputHeight), 1, kMaxMaskSide);
  pw = std::clamp(ToPixels(std::round(width * viewport_.scale)), 1, finest);
  ph = std::clamp(ToPixels(std::round(height * viewport_.scale)), 1, finest);
}

void Painter::PrepareSvg(std::string_view path, float width, float height) {
  if (!engine::ContentPathProblem(path).empty()) return;
  int pw = 0, ph = 0;
  SvgPixels(width, height, pw, ph);
  std::string& key = Key(path, pw, ph);
  if (svgs_.count(key) || pendingSvgs_.count(key)) return;
  const std::filesystem::path file = contentDir_ / std::filesystem::path(std::string(path));
  pendingSvgs_.emplace(key, jobs_.Add<SurfacePtr>([file, pw, ph] { return RasteriseSvg(file, pw, ph); }));
}

void Painter::Svg(const Placement& at, std::string_view path, float width, float height, Rgba colour) {
  int pw = 0, ph = 0;
  SvgPixels(width, height, pw, ph);
  const Picture* picture = SvgPicture(path, pw, ph);
  if (picture && picture->texture) {
    Quad(picture->texture.get(), at, 0, 0, width, height, colour, &picture->solid);
  }
}

const Painter::Picture* Painter::SvgPicture(std::string_view path, int width, int height) {
  std::string& key = Key(path, width, height);
  if (auto it = svgs_.find(key); it != svgs_.end()) return &it->second;
  if (svgs_.size() >= kMaxPictures) {
    ForgetSizedCopies();
    svgs_.clear();
  }
  const std::string lookup = key;
  Picture picture;
  if (const std::string problem = engine::ContentPathProblem(path); !problem.empty()) {
    // Scenes are checked for this when they load; a path set by code meets the same rule here.
    LogOnce("svg " + lookup, "picture " + engine::ShortQuote(path) + " is refused: " + problem);
    return &svgs_.emplace(lookup, std::move(picture)).first->second;
  }
  const std::filesystem::path file = contentDir_ / std::filesystem::path(std::string(path));
  SurfacePtr surface;
  if (auto pending = pendingSvgs_.find(lookup); pending != pendingSvgs_.end()) {
    bool here = false;
    surface = pending->second.Take(&here);
    madeHere_.pictures += here;
    pendingSvgs_.erase(pending);
  } else {
    surface = RasteriseSvg(file, width, height);
    ++madeHere_.pictures;
  }
  if (surface) {
    picture.width = surface->w;
    picture.height = surface->h;
  }
  picture.solid = SolidOf(surface.get());
  picture.texture = Upload(surface.release());
  if (!picture.texture) {
    LogOnce("svg " + file.string(),
            "picture " + file.string() + " could not be loaded (missing, or not an SVG file)");
  }
  return &svgs_.emplace(lookup, std::move(picture)).first->second;
}

// ---- text

void Painter::Text(const Placement& at, std::string_view text, float size, float width, float height,
                   Rgba colour, HAlign h, VAlign v, bool bold) {
  if (text.empty() || colour.a <= 0 || size <= 0) return;
  const float vs = viewport_.scale;
  const TextPixels box = InPixels(vs, size, width, height);
  // Laid out at the window's scale, so that a text that grows keeps its lines, and rasterised at the size
  // it is finally drawn (the object's own scale too), in steps.
  const float step = ScaleStep(std::max(std::fabs(at.scaleX), std::fabs(at.scaleY)));
  const Layout& layout = TextLayout(text, box.size, box.wrap, box.box, bold, step);

  const float boxWidth = width * vs, boxHeight = height * vs;
  const float blockHeight = static_cast<float>(layout.lines.size()) * layout.lineSkip;
  float top = (boxHeight - blockHeight) / 2;
  if (v == VAlign::Top) top = 0;
  if (v == VAlign::Bottom) top = boxHeight - blockHeight;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const Line& line = layout.lines[i];
    const float lineCentre = top + (static_cast<float>(i) + 0.5f) * layout.lineSkip;
    float x = (boxWidth - line.width) / 2;
    if (h == HAlign::Left) x = 0;
    if (h == HAlign::Right) x = boxWidth - line.width;
    for (const Piece& piece : line.pieces) {
      const float dx = (x + piece.width / 2 - boxWidth / 2) / vs;
      const float dy = (boxHeight / 2 - lineCentre) / vs;
      if (piece.emoji) {
        DrawEmoji(at, piece.cluster, dx, dy, piece.height / vs, Rgba{1, 1, 1, colour.a});
      } else {
        Quad(piece.texture.get(), at, dx, dy, piece.width / vs, piece.height / vs, colour);
      }
      x += piece.width;
    }
  }
}

namespace {

int StepIndex(float step) {
  return static_cast<int>(std::lround(std::log2(step) * kStepsPerOctave));
}

}  // namespace

const Painter::Layout& Painter::TextLayout(std::string_view text, int pixelSize, int wrapWidth, int boxHeight,
                                           bool bold, float step) {
  std::string& key = LayoutKey(text, pixelSize, wrapWidth, boxHeight, bold, step);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  if (layouts_.size() >= kMaxLayouts) {
    ForgetSizedCopies();
    layouts_.clear();
  }
  const std::string lookup = key;
  Layout layout;
  if (auto prepared = preparedLayouts_.find(lookup); prepared != preparedLayouts_.end()) {
    layout = std::move(prepared->second);
    preparedLayouts_.erase(prepared);
  } else if (auto coming = comingLayouts_.find(lookup); coming != comingLayouts_.end()) {
    bool here = false;
    AsideLayout aside = coming->second.ticket.Take(&here);
    madeHere_.texts += here;
    comingLayouts_.erase(coming);
    layout = std::move(aside.layout);
    for (auto& [emojiKey, surface] : aside.emoji) {
      if (!emoji_.count(emojiKey)) preparedEmoji_.insert_or_assign(emojiKey, std::move(surface));
    }
  } else {
    layout = BuildLayout(fonts_, viewport_.outputHeight, text, pixelSize, wrapWidth, boxHeight, bold, step);
    ++madeHere_.texts;
  }
  UploadPieces(layout);
  return layouts_.emplace(lookup, std::move(layout)).first->second;
}

// Kept apart from BuildLayout, so layouts can be built without touching the renderer.
void Painter::UploadPieces(Layout& layout) {
  for (Line& line : layout.lines) {
    for (Piece& piece : line.pieces) {
      if (piece.surface) piece.texture = Upload(piece.surface.release());
    }
  }
}

void Painter::PrepareText(const Placement& at, std::string_view text, float size, float width, float height,
                          bool bold) {
  if (text.empty() || size <= 0) return;
  const TextPixels box = InPixels(viewport_.scale, size, width, height);
  TextRequest request;
  request.text = std::string(text);
  request.pixelSize = box.size;
  request.wrapWidth = box.wrap;
  request.boxHeight = box.box;
  request.bold = bold;
  request.scale = std::max(std::fabs(at.scaleX), std::fabs(at.scaleY));
  request.key = LayoutKey(text, box.size, box.wrap, box.box, bold, ScaleStep(request.scale));
  if (layouts_.count(request.key) || preparedLayouts_.count(request.key)) return;
  textRequests_.push_back(std::move(request));
}

void Painter::PrepareEmoji(const Placement& at, std::string_view emoji, float width, float height) {
  const float side = std::min(width / kEmojiCellWidth, height);
  const float pixels = side * std::max(std::fabs(at.scaleX), std::fabs(at.scaleY)) * viewport_.scale;
  if (!(pixels >= 0.5f)) return;
  const int step = PixelStep(pixels);
  std::string& key = Key(emoji, step);
  if (emoji_.count(key) || preparedEmoji_.count(key)) return;
  emojiRequests_.push_back({key, std::string(emoji), step});
}

void Painter::RenderPrepared() {
  for (const TextRequest& request : textRequests_) {
    if (preparedLayouts_.count(request.key)) continue;  // the same text twice
    Layout layout = BuildLayout(fonts_, viewport_.outputHeight, request.text, request.pixelSize,
                                request.wrapWidth, request.boxHeight, request.bold, ScaleStep(request.scale));
    // The emoji inside the text are pictures of their own, drawn at the text's size.
    for (const Line& line : layout.lines) {
      for (const Piece& piece : line.pieces) {
        if (!piece.emoji) continue;
        const int step = PixelStep(piece.height * request.scale);
        emojiRequests_.push_back({Key(piece.cluster, step), piece.cluster, step});
      }
    }
    preparedLayouts_.emplace(request.key, std::move(layout));
  }
  textRequests_.clear();
  for (const EmojiRequest& request : emojiRequests_) {
    if (!preparedEmoji_.count(request.key) && !emoji_.count(request.key)) {
      preparedEmoji_.emplace(request.key, RasteriseEmoji(contentDir_, request.emoji, request.side));
    }
  }
  emojiRequests_.clear();
}

// ---- the next scene's pictures, made ahead on the workers

void Painter::PrepareSpriteAside(const Placement& at, std::string_view sprite, float width, float height,
                                 float radius) {
  // Without workers the first frame would make it all itself anyway, and a text would open a second font.
  if (!PictureJobs::HasWorkers()) return;
  if (StartsWith(sprite, "svg:")) {
    PrepareSvg(sprite.substr(4), width, height);
  } else if (StartsWith(sprite, "emoji:")) {
    PrepareEmojiAside(at, sprite.substr(6), width, height);
  } else if (sprite == "round") {
    // As FillRound and FillCircle ask for their masks.
    radius = std::clamp(radius, 0.0f, std::min(width / 2, height / 2));
    PrepareMaskAside(at, width, height, radius, radius);
  } else if (sprite == "circle") {
    PrepareMaskAside(at, width, height, width / 2, height / 2);
  } else if (sprite == "rect") {
    const float turn = std::fmod(std::fabs(at.rotation), 180.0f);
    if (turn > 0.01f && turn < 179.99f) PrepareMaskAside(at, width, height, 0, 0);
  }
}

void Painter::PrepareMaskAside(const Placement& at, float width, float height, float rx, float ry) {
  MaskSize size;
  if (!MaskFor(at, width, height, rx, ry, size)) return;
  if (shapes_.count(size.key) || comingMasks_.count(size.key)) return;
  const float mrx = static_cast<float>(size.qx) / 2, mry = static_cast<float>(size.qy) / 2;
  comingMasks_.emplace(size.key, Coming<SurfacePtr>{jobs_.Add<SurfacePtr>([w = size.width, h = size.height, mrx, mry] {
                                                      return ShapeMask(w, h, mrx, mry);
                                                    }),
                                                    frame_});
}

void Painter::PrepareEmojiAside(const Placement& at, std::string_view emoji, float width, float height) {
  // As Emoji and DrawEmoji size it.
  const float side = std::min(width / kEmojiCellWidth, height);
  const float pixels = side * std::max(std::fabs(at.scaleX), std::fabs(at.scaleY)) * viewport_.scale;
  if (!(pixels >= 0.5f)) return;
  const int step = PixelStep(pixels);
  const std::string& key = Key(emoji, step);
  if (emoji_.count(key) || preparedEmoji_.count(key) || comingEmoji_.count(key)) return;
  comingEmoji_.emplace(key, Coming<SurfacePtr>{jobs_.Add<SurfacePtr>([dir = contentDir_, text = std::string(emoji), step] {
                                                 return RasteriseEmoji(dir, text, step);
                                               }),
                                               frame_});
}

void Painter::PrepareTextAside(const Placement& at, std::string_view text, float size, float width, float height,
                               bool bold) {
  if (!PictureJobs::HasWorkers() || text.empty() || size <= 0) return;
  const float vs = viewport_.scale;
  const TextPixels box = InPixels(vs, size, width, height);
  const float scale = std::max(std::fabs(at.scaleX), std::fabs(at.scaleY));
  const float step = ScaleStep(scale);
  const std::string& key = LayoutKey(text, box.size, box.wrap, box.box, bold, step);
  if (layouts_.count(key) || preparedLayouts_.count(key) || comingLayouts_.count(key)) return;
  if (!asideFonts_) {
    asideFonts_ = std::make_shared<AsideFonts>();
    asideFonts_->paths = fonts_.paths();
  }
  const std::string lookup = key;
  auto make = [fonts = asideFonts_, dir = contentDir_, text = std::string(text), box, bold, step, scale, vs,
               outputHeight = viewport_.outputHeight] {
    std::lock_guard<std::mutex> lock(fonts->mutex);
    // Opened on the worker; the drawing thread opened its own long before, and opens no font meanwhile.
    if (!fonts->fonts) fonts->fonts.emplace(fonts->paths, [](const std::string&) {});
    AsideLayout aside;
    aside.layout = BuildLayout(*fonts->fonts, outputHeight, text, box.size, box.wrap, box.box, bold, step);
    // Its emoji are pictures of their own, drawn at the text's size, as DrawEmoji sizes them.
    for (const Line& line : aside.layout.lines) {
      for (const Piece& piece : line.pieces) {
        if (!piece.emoji) continue;
        const float pixels = piece.height / vs * scale * vs;
        if (!(pixels >= 0.5f)) continue;
        const int side = PixelStep(pixels);
        std::string emojiKey;
        AppendKey(emojiKey, piece.cluster, side);
        aside.emoji.emplace_back(std::move(emojiKey), RasteriseEmoji(dir, piece.cluster, side));
      }
    }
    return aside;
  };
  comingLayouts_.emplace(lookup, Coming<AsideLayout>{jobs_.Add<AsideLayout>(std::move(make)), frame_});
}

void Painter::ForgetComing(unsigned askedFor) {
  const auto forget = [this, askedFor](auto& coming) {
    for (auto it = coming.begin(); it != coming.end();) {
      it = askedFor == 0 || frame_ - it->second.asked >= askedFor ? coming.erase(it) : std::next(it);
    }
  };
  forget(comingEmoji_);
  forget(comingMasks_);
  forget(comingLayouts_);
  if (askedFor == 0) preparedEmoji_.clear();
}

FontMetrics TextMetrics(Fonts& fonts, int pixelSize, bool bold) {
  TTF_Font* font = fonts.Text(pixelSize, bold);
  const float emojiAdvance = static_cast<float>(pixelSize) * kEmojiAdvance;
  FontMetrics metrics;
  metrics.measure = [font, emojiAdvance](std::string_view cluster, bool emoji) {
    if (emoji) return emojiAdvance;
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, std::string(cluster).c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
  };
  metrics.lineSkip =
      font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(pixelSize) * 1.45f;
  return metrics;
}

Painter::Layout Painter::BuildLayout(Fonts& fonts, int outputHeight, std::string_view text, int pixelSize,
                                     int wrapWidth, int boxHeight, bool bold, float step) {
  Layout layout;
  const FittedText fitted =
      FitText(text, pixelSize, static_cast<float>(wrapWidth), static_cast<float>(boxHeight),
              [&fonts, bold](int size) { return TextMetrics(fonts, size, bold); });
  layout.lineSkip = fitted.lineSkip;
  // Lines that cannot be seen are not rendered: those past the box (a text that does not fit it even at
  // the smallest size) and those beyond a screen's height.
  const float skip = std::max(1.0f, fitted.lineSkip);
  std::size_t shown = std::min(
      fitted.lines.size(), static_cast<std::size_t>(static_cast<float>(outputHeight) / skip + 2));
  if (wrapWidth > 0 && boxHeight > 0) {
    shown = std::min(shown, std::max<std::size_t>(1, static_cast<std::size_t>(
                                                         (static_cast<float>(boxHeight) + 0.5f) / skip)));
  }
  for (std::size_t i = 0; i < shown; ++i) {
    const std::string& text = fitted.lines[i];
    Line line;
    for (const TextRun& run : SplitEmojiRuns(text)) {
      if (run.emoji) {
        // One picture per emoji, each in the cell the emoji font gave it.
        for (const Cluster& cluster : SplitClusters(run.text)) {
          Piece piece;
          piece.emoji = true;
          piece.cluster = run.text.substr(cluster.begin, cluster.end - cluster.begin);
          piece.width = static_cast<float>(fitted.pixelSize) * kEmojiAdvance;
          piece.height = static_cast<float>(fitted.pixelSize) * kEmojiSide;
          line.width += piece.width;
          line.pieces.push_back(std::move(piece));
        }
        continue;
      }
      Piece piece = RenderRun(fonts, run.text, fitted.pixelSize, bold, step);
      line.width += piece.width;
      line.pieces.push_back(std::move(piece));
    }
    layout.lines.push_back(std::move(line));
  }
  return layout;
}

namespace {

// A run of text as far as it goes within the widest picture the painter makes (a line of sixty thousand
// characters would be a picture of gigabytes): what lies beyond is past any screen's edge.
std::string WithinPictureWidth(TTF_Font* font, const std::string& run) {
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, run.c_str(), &w, &h) != 0 || w <= kMaxMaskSide) return run;
  const std::vector<Cluster> clusters = SplitClusters(run);
  std::size_t fits = 0, over = clusters.size();  // cluster counts: the first fits, the second does not
  while (over - fits > 1) {
    const std::size_t mid = fits + (over - fits) / 2;
    const bool inside = TTF_SizeUTF8(font, run.substr(0, clusters[mid - 1].end).c_str(), &w, &h) == 0 &&
                        w <= kMaxMaskSide;
    (inside ? fits : over) = mid;
  }
  return run.substr(0, fits ? clusters[fits - 1].end : 0);
}

}  // namespace

Painter::Piece Painter::RenderRun(Fonts& fonts, const std::string& run, int pixelSize, bool bold, float step) {
  Piece piece;
  // Rendered at the size it is drawn; its measures stay in the layout's pixels.
  const int drawnSize =
      std::clamp(ToPixels(std::round(static_cast<float>(pixelSize) * step)), 1, kLargestText);
  const float scale = static_cast<float>(pixelSize) / static_cast<float>(drawnSize);
  TTF_Font* font = fonts.Text(drawnSize, bold);
  if (!font) return piece;
  const std::string shown = WithinPictureWidth(font, run);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, shown.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface) {
    piece.width = static_cast<float>(surface->w) * scale;
    piece.height = static_cast<float>(surface->h) * scale;
  } else {
    int w = 0, h = 0;  // blank runs make no surface but still take room
    TTF_SizeUTF8(font, shown.c_str(), &w, &h);
    piece.width = static_cast<float>(w) * scale;
  }
  piece.surface.reset(surface);
  return piece;
}

// ---- bookkeeping

void Painter::LogOnce(const std::string& key, const std::string& message) {
  if (logged_.insert(key).second && log_) log_(message);
}

std::string& Painter::LayoutKey(std::string_view text, int pixelSize, int wrapWidth, int boxHeight, bool bold,
                                float step) {
  return Key(text, pixelSize, wrapWidth, boxHeight * 2 + (bold ? 1 : 0), StepIndex(step));
}

void Painter::AppendKey(std::string& key, std::string_view text, int a, int b, int c, int d) {
  key.append(text);
  for (int n : {a, b, c, d}) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    key.push_back('\x1f');
    key.append(digits, end);
  }
}

std::string& Painter::Key(std::string_view text, int a, int b, int c, int d) {
  key_.clear();
  AppendKey(key_, text, a, b, c, d);
  return key_;
}

}  // namespace sdlfront
