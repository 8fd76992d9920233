// Emoji and text are rasterised at the size they are drawn: grown to 2.5 times their size they keep
// edges as sharp as at rest, where a picture made at rest and stretched (as they were drawn before)
// blurs every outline over several pixels. And every emoji the content names has a picture that draws.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame_pixels.h"
#include "platform/sdl/emoji_file.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/text_layout.h"

namespace sdlfront {
namespace {

constexpr float kGrown = 2.5f;

// A drawing's coverage, from the same drawing on white and on black: whatever its colours, 1 where it
// hides the ground and 0 where it leaves it.
struct Coverage {
  int width = 0, height = 0;
  std::vector<double> alpha;
  double At(int x, int y) const { return alpha[static_cast<std::size_t>(y * width + x)]; }
};

Coverage CoverageOf(const FramePixels& onWhite, const FramePixels& onBlack) {
  Coverage c{onWhite.width, onWhite.height, {}};
  c.alpha.resize(static_cast<std::size_t>(c.width * c.height));
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      double shown = 0;
      for (int ch = 0; ch < 3; ++ch) shown += onWhite.At(x, y, ch) - onBlack.At(x, y, ch);
      c.alpha[static_cast<std::size_t>(y * c.width + x)] = 1.0 - shown / (3 * 255.0);
    }
  }
  return c;
}

// How many pixels an outline takes to go from the ground to the drawing, on average over every edge of
// every row that crosses from one to the other (pixels between 10 % and 90 % covered).
double MeanEdgeRamp(const Coverage& coverage) {
  long edges = 0, ramp = 0;
  for (int y = 0; y < coverage.height; ++y) {
    int run = 0;
    int from = -1;  // the side the run started on: 0 ground, 1 drawing
    for (int x = 0; x < coverage.width; ++x) {
      const double a = coverage.At(x, y);
      if (a > 0.1 && a < 0.9) {
        ++run;
        continue;
      }
      const int side = a >= 0.9 ? 1 : 0;
      if (from >= 0 && side != from && run > 0) {
        ++edges;
        ramp += run;
      }
      from = side;
      run = 0;
    }
  }
  return edges ? static_cast<double>(ramp) / static_cast<double>(edges) : 1e9;
}

// The frame drawn again, grown about its centre the way the renderer stretches a picture.
void Stretch(const OffscreenFrame& frame, float factor) {
  SurfacePtr copy(SDL_ConvertSurfaceFormat(frame.surface(), SDL_PIXELFORMAT_ARGB8888, 0));
  TexturePtr texture(SDL_CreateTextureFromSurface(frame.renderer(), copy.get()));
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  const float w = static_cast<float>(frame.width()) * factor, h = static_cast<float>(frame.height()) * factor;
  const SDL_FRect to{(static_cast<float>(frame.width()) - w) / 2, (static_cast<float>(frame.height()) - h) / 2,
                     w, h};
  SDL_RenderCopyF(frame.renderer(), texture.get(), nullptr, &to);
}

class SharpEmoji : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(frame.ok()) << frame.error();
  }
  using Draw = std::function<void(Painter&, const Placement&)>;
  // Drawn by `draw` at the given scale of the object, on a ground of that grey; `stretch` then grows the
  // frame by that much about its centre, as the renderer stretches a picture.
  FramePixels Drawn(const Draw& draw, float scale, float ground = 1, float stretch = 1) {
    Painter painter(frame.renderer(), fonts, POMRIT_CONTENT_DIR, [this](const std::string& m) { log.push_back(m); });
    painter.DrawOnto(frame.surface());
    painter.BeginFrame(FitCanvas(720, 1280));
    painter.FillRect({{0, 0}}, 720, 1280, {ground, ground, ground, 1});
    draw(painter, Placement{{0, 0}, scale, scale, 0});
    if (stretch != 1) Stretch(frame, stretch);
    return FramePixels(frame);
  }
  double Ramp(const Draw& draw, float scale, float stretch = 1) {
    return MeanEdgeRamp(CoverageOf(Drawn(draw, scale, 1, stretch), Drawn(draw, scale, 0, stretch)));
  }
  SdlSession session{SDL_INIT_VIDEO, "offscreen"};
  OffscreenFrame frame{720, 1280};
  Fonts fonts{FindFonts(), [](const std::string&) {}};
  std::vector<std::string> log;
};

TEST_F(SharpEmoji, GrownEmojiAndTextKeepTheirEdgesWhereAStretchedPictureBlurs) {
  struct Case {
    const char* name;
    Draw draw;
  };
  const Case cases[] = {
      {"emoji sprite", [](Painter& p, const Placement& at) { p.Sprite(at, "emoji:🐧", 160, 160, 0, {1, 1, 1, 1}); }},
      {"text", [](Painter& p, const Placement& at) { p.Text(at, "ゲームクリア", 40, 0, 0, {0, 0, 0, 1}); }},
      {"emoji inside a text", [](Painter& p, const Placement& at) { p.Text(at, "🐟", 60, 0, 0, {0, 0, 0, 1}); }},
  };
  for (const Case& c : cases) {
    const double atRest = Ramp(c.draw, 1);
    const double grown = Ramp(c.draw, kGrown);
    const double stretched = Ramp(c.draw, 1, kGrown);
    // A sharp outline crosses in a pixel or two whatever the size (curves a little more than straight
    // strokes); one stretched 2.5 times takes 4 to 7.
    EXPECT_LT(grown, 2.5) << c.name << ": at rest " << atRest << ", stretched " << stretched;
    EXPECT_GT(stretched, 3.5) << c.name << " (the measure must tell a stretched picture)";
  }
  EXPECT_TRUE(log.empty()) << log.front();
}

// Stage twenty's penguin grows a step of size nearly every frame: each new size of a large emoji is
// rasterised on another thread while the one before stands in, one size at a time, so the sizes it
// grows past neither pile up nor hold the frames.
TEST_F(SharpEmoji, AGrowingEmojiIsRasterisedOneSizeAtATime) {
  Painter painter(frame.renderer(), fonts, POMRIT_CONTENT_DIR, [this](const std::string& m) { log.push_back(m); });
  painter.DrawOnto(frame.surface());
  float side = 400;
  for (int i = 0; i < 16; ++i, side *= 1.13f) {
    painter.BeginFrame(FitCanvas(720, 1280));
    painter.Sprite({{0, 0}}, "emoji:🐧", side, side, 0, {1, 1, 1, 1});
    EXPECT_LE(painter.PicturesAside(), 1u) << "at " << side;
  }
  EXPECT_TRUE(log.empty()) << log.front();
}

// Every emoji written in the content: a sprite "emoji:X", or a cluster of a text.
std::set<std::string> ContentEmoji(const std::filesystem::path& content) {
  std::set<std::string> found;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& value) {
    if (value.is_object() || value.is_array()) {
      for (const auto& item : value) walk(item);
      return;
    }
    if (!value.is_string()) return;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.rfind("emoji:", 0) == 0) {
      found.insert(text.substr(6));
      return;
    }
    for (const Cluster& cluster : SplitClusters(text)) {
      if (cluster.emoji) found.insert(text.substr(cluster.begin, cluster.end - cluster.begin));
    }
  };
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    walk(nlohmann::json::parse(in));
  }
  return found;
}

TEST_F(SharpEmoji, EveryEmojiTheContentNamesDraws) {
  const std::set<std::string> emoji = ContentEmoji(POMRIT_CONTENT_DIR);
  ASSERT_GT(emoji.size(), 50u) << "the content's emoji were not found";
  for (const std::string& e : emoji) {
    const FramePixels drawn =
        Drawn([&e](Painter& p, const Placement& at) { p.Sprite(at, "emoji:" + e, 100, 100, 0, {1, 1, 1, 1}); }, 1);
    long painted = 0;
    for (int y = 590; y < 690; ++y) {
      for (int x = 310; x < 410; ++x) painted += drawn.At(x, y, 0) + drawn.At(x, y, 1) + drawn.At(x, y, 2) < 3 * 250;
    }
    EXPECT_GT(painted, 300) << e << " (" << EmojiFileName(e)
                            << ".svg) draws nothing: scripts/emoji-svgs.py cuts the pictures of new emoji";
  }
  EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace
}  // namespace sdlfront
