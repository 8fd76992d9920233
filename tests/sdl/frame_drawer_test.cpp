// A frame redrawn only where it changed shows exactly the pixels of the same frame drawn whole, frame
// after frame, whatever changed: something moving, coming, going, turning, growing, fading, under a
// fade, carried by its parent, changing places or words, and after the output lost its pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame_pixels.h"
#include "platform/posix/posix_storage.h"
#include "platform/sdl/frame_drawer.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_session.h"

namespace sdlfront {
namespace {

using engine::GameObject;

struct Step {
  const char* what;
  std::function<void(engine::Engine&)> change;
  int frames = 3;  // the change is made again before each of them
};

GameObject& Get(engine::Engine& e, const char* path) {
  GameObject* object = e.FindIncludingInactive(path);
  if (!object) throw std::runtime_error(std::string("no object ") + path);
  return *object;
}

void Nudge(GameObject& o, float dx, float dy) {
  const engine::Vec3 p = o.localPosition();
  o.SetLocalPosition({p.x + dx, p.y + dy, p.z});
}

void Turn(GameObject& o, float degrees) {
  const engine::Vec3 r = o.localEulerAngles();
  o.SetLocalEulerAngles({r.x, r.y, r.z + degrees});
}

engine::Image& ImageOf(engine::Engine& e, const char* path) {
  return *Get(e, path).GetComponent<engine::Image>();
}

// Where two frames differ, for the failure message.
std::string Difference(const FramePixels& a, const FramePixels& b) {
  int left = a.width, top = a.height, right = -1, bottom = -1;
  long count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        if (a.At(x, y, c) == b.At(x, y, c)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        ++count;
        break;
      }
    }
  }
  if (count == 0) return "the same";
  return std::to_string(count) + " pixels differ within x " + std::to_string(left) + ".." +
         std::to_string(right) + ", y " + std::to_string(top) + ".." + std::to_string(bottom);
}

const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"nothing changes", [](engine::Engine&) {}},
      {"the penguin walks", [](engine::Engine& e) { Nudge(Get(e, "Penguin"), 7, 3); }},
      {"the sun pulses", [](engine::Engine& e) { ImageOf(e, "Sun").color.a -= 0.15f; }},
      {"the ghost goes", [](engine::Engine& e) { Get(e, "Ghost").SetActive(false); }, 1},
      {"the ghost comes back elsewhere",
       [](engine::Engine& e) {
         Get(e, "Ghost").SetActive(true);
         Nudge(Get(e, "Ghost"), -40, 60);
       },
       1},
      {"a new card appears",
       [](engine::Engine& e) {
         GameObject& card = e.CreateObject("Card", &Get(e, "Canvas"));
         card.SetRectSize({90, 50});
         card.SetLocalPosition({120, -250, 0});
         engine::Image& image = card.AddComponent<engine::Image>();
         image.sprite = "round";
         image.radius = 12;
         image.color = {0.3f, 0.7f, 0.4f, 0.8f};
       },
       1},
      {"the card is destroyed", [](engine::Engine& e) { e.Destroy(Get(e, "Canvas/Card")); }, 1},
      {"the tilted card and the fish turn",
       [](engine::Engine& e) {
         Turn(Get(e, "Tilted"), 3);
         Turn(Get(e, "FishMirrored"), -5);
       }},
      {"the penguin grows", [](engine::Engine& e) {
         const engine::Vec3 s = Get(e, "Penguin").localScale();
         Get(e, "Penguin").SetLocalScale({s.x * 1.08f, s.y * 1.08f, 1});
       }},
      {"the sun changes size", [](engine::Engine& e) {
         const engine::Vec2 size = Get(e, "Sun").rectSize();
         Get(e, "Sun").SetRectSize({size.x + 6, size.y + 6});
       }},
      {"the dialog window moves with its label", [](engine::Engine& e) { Nudge(Get(e, "Dialog/Window"), 0, 9); }},
      {"the caption's words change",
       [](engine::Engine& e) { Get(e, "Canvas/Caption").GetComponent<engine::Text>()->text += "🐟"; }, 2},
      {"the sun goes behind the hills", [](engine::Engine& e) { Get(e, "Canvas/Sun").SetSiblingIndex(1); }, 1},
      {"a fade begins over everything",
       [](engine::Engine& e) {
         GameObject& cover = Get(e, "Canvas/Sleeping");
         cover.SetActive(true);
         cover.SetAsLastSibling();
         cover.GetComponent<engine::Image>()->color.a = 0.3f;
       },
       1},
      {"the penguin walks under the fade", [](engine::Engine& e) { Nudge(Get(e, "Penguin"), -11, -4); }},
      {"the fade deepens", [](engine::Engine& e) { ImageOf(e, "Canvas/Sleeping").color.a += 0.2f; }},
      {"the fade is gone", [](engine::Engine& e) { Get(e, "Canvas/Sleeping").SetActive(false); }, 1},
      {"the walk goes on after it", [](engine::Engine& e) { Nudge(Get(e, "Penguin"), 5, 0); }},
  };
  return steps;
}

// Where the frames go: the output's own pixels, which stay; or a back buffer that may lose them, with
// the frame kept in a texture, or drawn on the back buffer once it is seen to keep them.
struct Output {
  const char* name;
  bool kept = false;
  bool tryBackBuffer = false;
  bool losesPixels = false;  // shows something else after every present
  bool twoBuffers = false;   // shows the frame before last after every present, as a chain of two does
};

void PrintTo(const Output& output, std::ostream* os) {
  *os << output.name;
}

// The game's engine on the drawing tests' scene, with two painters: one draws every frame whole, the
// other only what changed.
class FrameDrawerTest : public ::testing::TestWithParam<Output> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.ok()) << session_.error();
    ASSERT_TRUE(whole_.ok() && changes_.ok());
    engine::EngineConfig config;
    config.contentDir = content_;
    config.dataDir = data_;
    config.storage = std::make_shared<posix::PosixStorage>();
    engine_ = std::make_unique<engine::Engine>(config);
    std::string error;
    ASSERT_TRUE(engine_->Boot(&error)) << error;
    engine_->RunFrame();
    fonts_ = std::make_unique<Fonts>(FindFonts(), [](const std::string&) {});
    wholePainter_ = std::make_unique<Painter>(whole_.renderer(), *fonts_, content_, Quiet());
    painter_ = std::make_unique<Painter>(changes_.renderer(), *fonts_, content_, Quiet());
    const Output& output = GetParam();
    if (!output.kept) {
      wholePainter_->DrawOnto(whole_.surface());
      painter_->DrawOnto(changes_.surface());
    }
    drawer_ = std::make_unique<FrameDrawer>(*painter_);
    drawer_->SetRenderer(changes_.renderer(), output.kept, output.tryBackBuffer);
  }
  void TearDown() override {
    drawer_.reset();
    std::filesystem::remove_all(data_);
  }
  // Whether frames should end up drawn straight on the back buffer.
  static bool BackBufferKeeps() {
    return GetParam().tryBackBuffer && !GetParam().losesPixels && !GetParam().twoBuffers;
  }
  static Painter::Log Quiet() {
    return [](const std::string&) {};
  }

  // Draws the scene as it is now both ways; true when the drawer drew anything.
  bool DrawBoth(const Viewport& viewport = FitCanvas(720, 1280)) {
    wholePainter_->BeginFrame(viewport);
    DrawScene(*engine_, *wholePainter_);
    SDL_RenderPresent(whole_.renderer());
    ListScene(*engine_, commands_);
    if (GetParam().losesPixels && swapped_) {
      // What the back buffer holds after a present is not what it showed.
      SDL_FillRect(changes_.surface(), nullptr,
                   SDL_MapRGB(changes_.surface()->format, 0, static_cast<Uint8>(++presents_), 200));
    }
    const bool drew = drawer_->Draw(viewport, commands_);
    swapped_ = drew;
    if (drew) {
      SDL_RenderPresent(changes_.renderer());
      shown_.emplace(changes_);
      if (GetParam().twoBuffers) SwapBuffers();
    }
    return drew;
  }
  // The frame just shown goes to the other buffer, and what that held (nothing drawn, at first) comes
  // back to be drawn on.
  void SwapBuffers() {
    SDL_Surface* back = changes_.surface();
    if (!other_) {
      other_.reset(SDL_CreateRGBSurfaceWithFormat(0, back->w, back->h, 32, back->format->format));
      SDL_FillRect(other_.get(), nullptr, SDL_MapRGB(other_->format, 0, 0, 0));
    }
    SurfacePtr shown(SDL_ConvertSurface(back, back->format, 0));
    SDL_SetSurfaceBlendMode(other_.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(other_.get(), nullptr, back, nullptr);
    other_ = std::move(shown);
  }

  SdlSession session_{SDL_INIT_VIDEO, "offscreen"};
  const std::filesystem::path content_ = std::filesystem::path(POMRIT_TEST_DATA_DIR) / "content";
  const std::filesystem::path data_ = std::filesystem::temp_directory_path() / "pomrit-frame-drawer";
  OffscreenFrame whole_{720, 1280};
  OffscreenFrame changes_{720, 1280};
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<Painter> wholePainter_, painter_;
  std::unique_ptr<FrameDrawer> drawer_;
  std::vector<DrawCommand> commands_;
  std::optional<FramePixels> shown_;  // what was presented last
  bool swapped_ = false;
  int presents_ = 0;
  SurfacePtr other_;  // the second buffer of a chain of two
};

TEST_P(FrameDrawerTest, EveryFrameShowsWhatAWholeRedrawShows) {
  ASSERT_TRUE(DrawBoth());
  ASSERT_TRUE(*shown_ == FramePixels(whole_));
  bool redrewLittle = false;
  for (const Step& step : Steps()) {
    for (int frame = 0; frame < step.frames; ++frame) {
      step.change(*engine_);
      engine_->RunFrame();
      DrawBoth();
      const FramePixels& drawn = *shown_;
      const FramePixels reference(whole_);
      ASSERT_TRUE(drawn == reference) << step.what << ", frame " << frame << ": " << Difference(drawn, reference);
      if (frame == step.frames - 1 && std::string(step.what) == "the penguin walks") {
        redrewLittle = drawer_->redrawn().size() == 1 && drawer_->redrawn()[0].w < 400;
      }
    }
  }
  // The walk redrew the walker's surroundings, not the screen.
  EXPECT_TRUE(redrewLittle);
  // A back buffer that keeps what it showed is drawn on straight, one that does not never is.
  EXPECT_EQ(drawer_->onBackBuffer(), BackBufferKeeps());
  // Once that is known, the frames read back to find it out are given back: each is a whole window.
  EXPECT_EQ(drawer_->heldReadBackPixels(), 0u);
}

TEST_P(FrameDrawerTest, AFrameThatLooksTheSameIsNotDrawnAgain) {
  ASSERT_TRUE(DrawBoth());
  // Turned shapes settle in three frames: an outline, their mask turned by the renderer, then turned
  // from the mask's own pixels.
  for (int i = 0; i < 3; ++i) {
    engine_->RunFrame();
    DrawBoth();
  }
  engine_->RunFrame();
  EXPECT_FALSE(DrawBoth());
  EXPECT_TRUE(*shown_ == FramePixels(whole_));
  // Frames that look alike from the first on do not make a chain's buffers pass for one that keeps.
  EXPECT_EQ(drawer_->onBackBuffer(), BackBufferKeeps());
}

TEST_P(FrameDrawerTest, LostPixelsAndANewWindowSizeAreDrawnWhole) {
  const std::function<Viewport()> losses[] = {
      [this] {
        // The renderer lost what its textures held.
        painter_->ForgetTextures();
        wholePainter_->ForgetTextures();
        return FitCanvas(720, 1280);
      },
      [] { return FitCanvas(700, 1280); },  // the window changed size
  };
  for (const auto& loss : losses) {
    ASSERT_TRUE(DrawBoth());
    DrawBoth();
    // What the output held is gone: the frame is drawn again although nothing in the scene changed.
    SDL_FillRect(changes_.surface(), nullptr, SDL_MapRGB(changes_.surface()->format, 200, 0, 200));
    const Viewport viewport = loss();
    EXPECT_TRUE(DrawBoth(viewport));
    const FramePixels reference(whole_);
    EXPECT_TRUE(*shown_ == reference) << Difference(*shown_, reference);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, FrameDrawerTest,
                         ::testing::Values(Output{"OwnPixels"}, Output{"KeptInATexture", true},
                                           Output{"BackBufferThatKeeps", true, true},
                                           Output{"BackBufferThatLoses", true, true, true},
                                           Output{"ChainOfTwoBuffers", true, true, false, true}));

}  // namespace
}  // namespace sdlfront
