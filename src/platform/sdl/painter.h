#pragma once
// Draws sprites, shapes and text on the canvas. Everything that has to be rasterised (glyph runs,
// emoji, SVG pictures, rounded corners) becomes a texture once and is reused every frame after;
// colour and alpha are applied when drawing, so one white texture serves every colour.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/sdl/canvas.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/picture_jobs.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_layout.h"

namespace sdlfront {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

// Where an object sits on the canvas: the centre of its rectangle, its world scale (negative
// mirrors) and its rotation in degrees, counter-clockwise as on the canvas (y up).
struct Placement {
  Point centre;
  float scaleX = 1;
  float scaleY = 1;
  float rotation = 0;
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

// The real fonts at one pixel size, as the painter lays text out with them.
FontMetrics TextMetrics(Fonts& fonts, int pixelSize, bool bold);

class Painter {
 public:
  using Log = std::function<void(const std::string&)>;

  // The renderer may come later (SetRenderer), so that pictures can be prepared while the window opens.
  Painter(SDL_Renderer* renderer, Fonts& fonts, std::filesystem::path contentDir, Log log);
  void SetRenderer(SDL_Renderer* renderer);
  // The software renderer's own pixels, when it draws on a surface of ours rather than on a window's
  // (turned pictures are drawn straight onto them). A window's are found by the painter.
  void DrawOnto(SDL_Surface* pixels) { ownPixels_ = pixels; }
  // The output the next frames are for (BeginFrame sets it too).
  void SetViewport(const Viewport& viewport);

  // Starts a frame for an output of the viewport's size: clears it to the bars' colour and clips
  // drawing to the canvas.
  void BeginFrame(const Viewport& viewport);
  // Starts a frame that draws over the last one only where it changed (RedrawArea), keeping the rest.
  void BeginChanges(const Viewport& viewport);
  // Clears the whole output to the bars' colour and draws on all of the canvas from now on.
  void RedrawWhole();
  // From now on draws only inside `area` (output pixels, cut to the canvas), after clearing it to the
  // bars' colour as BeginFrame clears the whole output; what lies outside stays as it was.
  void RedrawArea(const SDL_Rect& area);
  // What the draws since the last call covered on the output, and whether one of them showed a look
  // that changes by itself on a later frame with nothing else changed: a shape's outline before its
  // mask is made, a picture scaled as it is drawn before its copy at that size is, an emoji's other
  // size standing in while this one is rasterised. Draws outside the area are left out of the frame
  // but still counted here, and keep the caches as a whole frame would.
  // `opaque`: the largest rectangle of those pixels that one of the draws covers wholly opaque, whatever
  // lay under it (a fill or a shape's middle with no transparency, an opaque picture's).
  struct Footprint {
    SDL_Rect pixels{0, 0, 0, 0};
    SDL_Rect opaque{0, 0, 0, 0};
    bool passing = false;
  };
  Footprint TakeFootprint();
  // While measuring, draws only find their footprint and draw nothing.
  void SetMeasuring(bool measuring) { measuring_ = measuring; }
  // While set, every draw is left out of the frame as one outside the area is (something opaque above
  // it covers the area), going through the caches all the same.
  void SetLeftOut(bool leftOut) { allLeftOut_ = leftOut; }
  // Moves on whenever what the caches hold was dropped or is for another output size: a frame kept
  // on the output from before may show textures that are gone, and is drawn whole again.
  unsigned generation() const { return generation_; }
  const Viewport& viewport() const { return viewport_; }

  // An Image's sprite string: "rect", "round", "circle", "emoji:X", "svg:path under content", "".
  void Sprite(const Placement& at, std::string_view sprite, float width, float height, float radius,
              Rgba colour);

  void FillRect(const Placement& at, float width, float height, Rgba colour);
  void FillRound(const Placement& at, float width, float height, float radius, Rgba colour);
  void FillCircle(const Placement& at, float width, float height, Rgba colour);
  // The glyph fitted into the rectangle, keeping its proportions.
  void Emoji(const Placement& at, std::string_view emoji, float width, float height, Rgba colour);
  void Svg(const Placement& at, std::string_view path, float width, float height, Rgba colour);
  // Wrapped to the rectangle's width and placed in it by the alignment; drawn smaller when it would
  // spill out of the rectangle (FitText).
  void Text(const Placement& at, std::string_view text, float size, float width, float height, Rgba colour,
            HAlign h = HAlign::Centre, VAlign v = VAlign::Middle, bool bold = false);

  // Starts rasterising an SVG picture for a rectangle of that size on another thread; drawing it later
  // takes the result (waiting for it if need be). Scenes prepare all their pictures at once, so the
  // pictures of a new scene take as long as the largest, not as all of them.
  void PrepareSvg(std::string_view path, float width, float height);
  // Asks for a text (drawn as Text would draw it in a rectangle of that size) or an emoji sprite to be
  // rendered by RenderPrepared, before the renderer exists.
  void PrepareText(const Placement& at, std::string_view text, float size, float width, float height,
                   bool bold);
  void PrepareEmoji(const Placement& at, std::string_view emoji, float width, float height);
  // Renders what was asked for into pictures; the first frame that draws them only uploads them. It
  // needs the fonts open but no renderer: while the window opens it runs on another thread, and nothing
  // else may use the painter or the fonts until it returns.
  void RenderPrepared();

  // The next scene's pictures, asked for while the fader covers the screen: made on worker threads at
  // the size the object would be drawn at (an Image's sprite, a Text), and taken by the first frame that
  // draws that picture at that size. What is never drawn is let go a few seconds later.
  void PrepareSpriteAside(const Placement& at, std::string_view sprite, float width, float height, float radius);
  void PrepareTextAside(const Placement& at, std::string_view text, float size, float width, float height,
                        bool bold);
  // Waits until the worker threads have made everything asked for (tests).
  void FinishPreparing() { jobs_.Finish(); }

  // What the frame begun last had to rasterise on the drawing thread itself, rather than take ready.
  struct MadeHere {
    int pictures = 0;  // SVG pictures, emoji, shape masks
    int texts = 0;     // text layouts
  };
  const MadeHere& madeHere() const { return madeHere_; }

  // Drops every cached texture and every picture still being rasterised: the renderer lost what they
  // held, and the next frame makes them again from their files and fonts.
  void ForgetTextures();

  // How many textures the caches hold (the frame loop must not keep making new ones).
  std::size_t CachedTextures() const;
  // How many emoji pictures are being rasterised on another thread (a growing emoji has at most one).
  std::size_t PicturesAside() const { return pendingEmoji_.size(); }

 private:
  struct Piece {
    TexturePtr texture;
    SurfacePtr surface;  // rendered, not uploaded yet (RenderPrepared)
    float width = 0, height = 0;  // output pixels at the layout's font size
    // An emoji, drawn from its picture in its own colours (only the text's alpha applies).
    bool emoji = false;
    std::string cluster;
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
  };
  struct Layout {
    std::vector<Line> lines;
    float lineSkip = 0;
  };
  struct Picture {
    TexturePtr texture;
    int width = 0, height = 0;
    SDL_Rect solid{0, 0, 0, 0};  // wholly opaque there (found on the software renderer only)
    unsigned lastFrame = 0;      // the last frame that drew it (emoji are forgotten some time after)
  };
  // A texture drawn at another size than its own, by the pixel size it comes out at on the output.
  struct SizedKey {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool operator==(const SizedKey& o) const {
      return texture == o.texture && width == o.width && height == o.height;
    }
  };
  struct SizedKeyHash {
    std::size_t operator()(const SizedKey& k) const;
  };
  struct SizedCopy {
    TexturePtr texture;
    SurfacePtr pixels;           // ARGB8888 at that size, for turning
    SDL_Rect solid{0, 0, 0, 0};  // the copy's wholly opaque part
    unsigned firstFrame = 0;     // the frame that first drew this size
  };

  // Draws the texture as a rectangle given in the object's own units, relative to its centre.
  // `solid` is the texture's wholly opaque part, `uniform` says the texture is white all over (a mask).
  void Quad(SDL_Texture* texture, const Placement& at, float dx, float dy, float width, float height,
            Rgba colour, const SDL_Rect* solid = nullptr, bool uniform = false);
  // A texture drawn larger than any picture is made (content gone wrong), so that no renderer makes a
  // copy of the whole of it. `degrees` turn clockwise on the screen, as the renderer turns.
  void VisiblePart(SDL_Texture* texture, Point centre, float pw, float ph, float degrees, bool flipX,
                   bool flipY, Rgba colour);
  // On the software renderer, an upright texture at its own size: its solid part is filled (a mask) or
  // copied (a picture in its own colours) rather than blended, the rest blended around it. False when
  // it has to be drawn whole.
  bool AroundSolid(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& solid, bool uniform,
                   Rgba colour);
  SDL_Rect SolidOf(const SDL_Surface* surface) const;
  // The texture as the software renderer would scale it for a picture of that many output pixels, made
  // once when the same size was drawn in an earlier frame too (an object growing or shrinking is scaled
  // as it goes); the texture itself otherwise.
  // `solid` is set to the copy's opaque part when a copy is returned.
  SDL_Texture* SizedFor(SDL_Texture* texture, int width, int height, const SDL_Rect** solid);
  // The texture's pixels at that size, read back once the size has been drawn in an earlier frame.
  const SDL_Surface* TurnSource(SDL_Texture* texture, int width, int height);
  // Draws the texture through `scaled` (a render target of that size), unblended and untinted: the
  // renderer's own scaling of it.
  bool ScaleInto(SDL_Texture* texture, SDL_Texture* scaled, SDL_Surface* readBack);
  // A blended fill straight onto the software renderer's pixels (onto_ is set).
  void BlendStraight(const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
  // The entry of that size, or null the first time it is drawn (it is noted then, making room among the
  // sizes drawn when they are many).
  SizedCopy* SizeSeen(SDL_Texture* texture, int width, int height);
  // Makes room among the sizes drawn.
  void ForgetPassingSizes();
  // Drops the sized copies: the textures they were made from are going.
  void ForgetSizedCopies() { sized_.clear(); }
  // Draws a rounded shape from its cached mask once the same pixel size has been drawn before (a shape
  // that keeps changing size is filled as an outline instead); false when it has to be filled.
  bool FromMask(const Placement& at, float width, float height, float rx, float ry, Rgba colour);
  // Fills outline_ (object units, around the centre) placed on the canvas.
  void FillOutline(const Placement& at, Rgba colour);
  // Draws the emoji's picture as a square of that side in object units, relative to the centre.
  void DrawEmoji(const Placement& at, std::string_view emoji, float dx, float dy, float side, Rgba colour);
  // The emoji rasterised with that many pixels a side; while a new size is rasterised aside, the size
  // drawn last stands in for it.
  const Picture* EmojiPicture(std::string_view emoji, int side);
  // Uploads and caches a rasterised emoji under its key, as the one of it drawn now.
  const Picture* KeepEmoji(const std::string& key, std::string_view emoji, SurfacePtr surface);
  const Picture* ShownEmoji(std::string_view emoji);
  void NoteShown(std::string_view emoji, const Picture* picture);
  // Drops the emoji pictures no frame drew for that many frames (0: all of them).
  void ForgetEmoji(unsigned notDrawnFor);
  void ForgetSizedCopiesOf(const SDL_Texture* texture);
  const Picture* SvgPicture(std::string_view path, int width, int height);
  void SvgPixels(float width, float height, int& pw, int& ph) const;
  // The pixel size of a rounded shape's mask and its radii in half pixels; false for none.
  struct MaskSize {
    int width = 0, height = 0;
    long qx = 0, qy = 0;
    std::uint64_t key = 0;
  };
  bool MaskFor(const Placement& at, float width, float height, float rx, float ry, MaskSize& size) const;
  void PrepareMaskAside(const Placement& at, float width, float height, float rx, float ry);
  void PrepareEmojiAside(const Placement& at, std::string_view emoji, float width, float height);
  // Lets go of what was made ahead and not drawn for that many frames (0: all of it).
  void ForgetComing(unsigned askedFor);
  // `step` is the scale, in steps, that the text's pictures are rendered at beyond the layout's pixels.
  const Layout& TextLayout(std::string_view text, int pixelSize, int wrapWidth, int boxHeight, bool bold,
                           float step);
  // With the fonts given: the drawing thread's, or the workers' own.
  static Layout BuildLayout(Fonts& fonts, int outputHeight, std::string_view text, int pixelSize, int wrapWidth,
                            int boxHeight, bool bold, float step);
  static Piece RenderRun(Fonts& fonts, const std::string& run, int pixelSize, bool bold, float step);
  void UploadPieces(Layout& layout);
  TexturePtr Upload(SDL_Surface* surface);
  void LogOnce(const std::string& key, const std::string& message);
  std::string& Key(std::string_view text, int a = 0, int b = 0, int c = 0, int d = 0);
  // The same key, made on any thread.
  static void AppendKey(std::string& key, std::string_view text, int a = 0, int b = 0, int c = 0, int d = 0);
  std::string& LayoutKey(std::string_view text, int pixelSize, int wrapWidth, int boxHeight, bool bold,
                         float step);

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  std::filesystem::path contentDir_;
  Log log_;
  Viewport viewport_;
  float cachedScale_ = 0;
  // The software renderer scales and turns a texture on the CPU at every draw.
  bool software_ = false;
  SDL_Surface* ownPixels_ = nullptr;
  SDL_Surface* onto_ = nullptr;  // this frame's: where turned pictures go, if they can
  unsigned frame_ = 0;
  // Output pixels drawing is clipped to (the canvas, once a frame has begun).
  SDL_FRect clip_{-1e9f, -1e9f, 2e9f, 2e9f};
  // The part of the canvas being drawn (all of it, or where the frame changed).
  SDL_Rect area_{-1000000000, -1000000000, 2000000000, 2000000000};
  bool measuring_ = false;
  bool allLeftOut_ = false;
  Footprint footprint_;
  unsigned generation_ = 0;
  // Notes that a draw covers those output pixels; true when it falls outside the area, or the painter
  // is only measuring, and is to be left out.
  bool LeftOut(float left, float top, float right, float bottom);
  // Notes pixels a draw covers wholly opaque (a rectangle of the output, cut to the pixels inside it).
  void NoteOpaque(float left, float top, float right, float bottom);
  void NoteOpaque(const SDL_Rect& pixels);
  // Where AroundSolid writes the texture's solid part, unblended; false when it would draw it whole.
  bool SolidBody(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& solid, bool uniform, Rgba colour,
                 SDL_Rect* body) const;
  // Starts a frame: the caches' bookkeeping and the pixels turned pictures go to.
  void StartFrame(const Viewport& viewport);
  SDL_Rect CanvasRect() const;

  // Scratch space of the shape filler, kept between frames.
  std::vector<Point> outline_;
  std::vector<Point> pixels_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::unordered_map<SizedKey, SizedCopy, SizedKeyHash> sized_;
  std::unordered_map<std::uint64_t, Picture> shapes_;
  std::unordered_map<std::uint64_t, unsigned> shapesSeen_;  // the frame each shape size was first drawn
  std::unordered_map<std::string, Picture> emoji_;  // by emoji and side
  struct AsideEmoji {
    std::string key;  // of the size being made
    std::future<SurfacePtr> surface;
  };
  std::unordered_map<std::string, AsideEmoji> pendingEmoji_;  // by emoji: one size of each at a time
  std::unordered_map<std::string, const Picture*> shownEmoji_;  // emoji → its picture drawn last
  std::unordered_map<std::string, Picture> svgs_;
  std::unordered_map<std::string, PictureJobs::Ticket<SurfacePtr>> pendingSvgs_;
  std::unordered_map<std::string, Layout> layouts_;
  // Asked for by PrepareText / PrepareEmoji, and what RenderPrepared made of them.
  struct TextRequest {
    std::string key, text;
    int pixelSize = 0, wrapWidth = 0, boxHeight = 0;
    bool bold = false;
    float scale = 1;  // the object's own
  };
  struct EmojiRequest {
    std::string key, emoji;
    int side = 0;
  };
  std::vector<TextRequest> textRequests_;
  std::vector<EmojiRequest> emojiRequests_;
  std::unordered_map<std::string, Layout> preparedLayouts_;
  std::unordered_map<std::string, SurfacePtr> preparedEmoji_;
  // Made ahead on the workers for the scene to come, by the frame that asked for each.
  template <class T>
  struct Coming {
    PictureJobs::Ticket<T> ticket;
    unsigned asked = 0;
  };
  // A text laid out ahead, with its emoji at the text's size (by their emoji keys).
  struct AsideLayout {
    Layout layout;
    std::vector<std::pair<std::string, SurfacePtr>> emoji;
  };
  // The workers' own fonts, opened by the first text made ahead: a font is never used by two threads.
  struct AsideFonts {
    std::mutex mutex;
    FontPaths paths;
    std::optional<Fonts> fonts;
  };
  std::unordered_map<std::string, Coming<SurfacePtr>> comingEmoji_;
  std::unordered_map<std::uint64_t, Coming<SurfacePtr>> comingMasks_;
  std::unordered_map<std::string, Coming<AsideLayout>> comingLayouts_;
  std::shared_ptr<AsideFonts> asideFonts_;
  MadeHere madeHere_;
  std::unordered_set<std::string> logged_;
  std::string key_;  // reused for lookups, so that a steady frame allocates nothing
  // Last, so that its workers stop before the caches go.
  PictureJobs jobs_;
};

}  // namespace sdlfront
