#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/engine.h"
#include "platform/sdl/image_file.h"
#include "platform/sdl/sdl_front.h"
#include "platform/posix/posix_storage.h"

namespace sdlfront {
namespace {

namespace fs = std::filesystem;

const fs::path kData = POMRIT_TEST_DATA_DIR;

class Screenshot : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pomrit-sdl-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Boots the test content, goes to the scene, runs a frame and saves what it shows.
  PixelImage Shoot(const std::string& scene, const std::string& name) {
    engine::EngineConfig config;
    config.contentDir = kData / "content";
    config.dataDir = dir_ / "data";
    config.storage = std::make_shared<posix::PosixStorage>();
    engine::Engine engine(config);
    std::string error;
    EXPECT_TRUE(engine.Boot(&error)) << error;
    if (engine.activeSceneName() != scene) engine.LoadScene(scene);
    engine.RunFrame();
    EXPECT_EQ(engine.activeSceneName(), scene);
    const fs::path file = dir_ / name;
    EXPECT_TRUE(RenderScreenshot(engine, file, &error)) << error;
    auto image = LoadPng(file, &error);
    EXPECT_TRUE(image) << error;
    return image ? *image : PixelImage{};
  }

  fs::path dir_;
};

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Near(const std::uint8_t* p, int r, int g, int b, int tolerance = 12) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
         std::abs(p[2] - b) <= tolerance;
}

// Canvas point (origin at the centre, y up) to the picture's pixel.
const std::uint8_t* AtCanvas(const PixelImage& image, float x, float y) {
  return image.At(static_cast<int>(360 + x), static_cast<int>(640 - y));
}

TEST_F(Screenshot, MatchesTheReferencePicture) {
  const PixelImage shot = Shoot("SdlTest", "shot.png");
  ASSERT_EQ(shot.width, 720);
  ASSERT_EQ(shot.height, 1280);

  const fs::path reference = kData / "sdl_test_reference.png";
  if (std::getenv("POMRIT_UPDATE_REFERENCE")) {
    fs::copy_file(dir_ / "shot.png", reference, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference picture written: " << reference;
  }
  std::string error;
  const auto expected = LoadPng(reference, &error);
  ASSERT_TRUE(expected) << error;
  ASSERT_EQ(expected->width, shot.width);
  ASSERT_EQ(expected->height, shot.height);
  // Small differences (another FreeType build's antialiasing) pass; a moved or missing object does not.
  std::size_t off = 0;
  for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(shot.rgba[i + c] - expected->rgba[i + c]) > 24) {
        ++off;
        break;
      }
    }
  }
  EXPECT_LT(off, shot.rgba.size() / 4 / 500) << off << " pixels differ from " << reference;
}

TEST_F(Screenshot, DrawsLayersInOrderAndLeavesOutWhatIsHidden) {
  const PixelImage shot = Shoot("SdlTest", "shot.png");
  ASSERT_EQ(shot.width, 720);
  // The hidden layer (all black) and the inactive black object are not drawn: the sky shows.
  EXPECT_TRUE(Near(AtCanvas(shot, -330, 40), 0xBF, 0xE3, 0xF5));
  // The dialog layer (order 10) comes before the red layer (order 5) in the file but is drawn on top...
  EXPECT_TRUE(Near(AtCanvas(shot, -250, -560), 0xFF, 0xFF, 0xFF, 20));
  // ...and the red layer shows round it.
  EXPECT_TRUE(Near(AtCanvas(shot, -345, -560), 0xE5, 0x53, 0x3D));
  // Half-transparent red over the sky.
  EXPECT_TRUE(Near(AtCanvas(shot, 0, 150), (0xE5 + 0xBF) / 2, (0x53 + 0xE3) / 2, (0x3D + 0xF5) / 2, 16));
  // The circle fills its middle, not its corner.
  EXPECT_TRUE(Near(AtCanvas(shot, -250, 150), 0xF5, 0xC5, 0x42));
  EXPECT_TRUE(Near(AtCanvas(shot, -250 + 58, 150 + 58), 0xBF, 0xE3, 0xF5));
}

TEST_F(Screenshot, SameFrameSameBytes) {
  Shoot("SdlTest", "a.png");
  Shoot("SdlTest", "b.png");
  EXPECT_EQ(Bytes(dir_ / "a.png"), Bytes(dir_ / "b.png"));
}

TEST_F(Screenshot, IntoAFolderThatDoesNotExistFailsAndMakesNoFolder) {
  engine::EngineConfig config;
  config.contentDir = kData / "content";
  config.dataDir = dir_ / "data";
  config.storage = std::make_shared<posix::PosixStorage>();
  engine::Engine engine(config);
  ASSERT_TRUE(engine.Boot());
  engine.RunFrame();
  std::string error;
  EXPECT_FALSE(RenderScreenshot(engine, dir_ / "missing" / "x.png", &error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(Screenshot, JapaneseAndEmojiInOneTextBothShow) {
  const PixelImage shot = Shoot("Mixed", "mixed.png");
  ASSERT_EQ(shot.width, 720);
  // The kana are drawn in the text colour; the penguin in its own colours, after them.
  long darkCount = 0, colourCount = 0;
  double darkX = 0, colourX = 0;
  for (int y = 540; y < 740; ++y) {
    for (int x = 0; x < 720; ++x) {
      const std::uint8_t* p = shot.At(x, y);
      const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
      if (hi < 90) {
        ++darkCount;
        darkX += x;
      } else if (hi - lo > 80) {
        ++colourCount;
        colourX += x;
      }
    }
  }
  ASSERT_GT(darkCount, 2000) << "no Japanese text drawn";
  ASSERT_GT(colourCount, 300) << "no colour emoji drawn";
  EXPECT_GT(colourX / static_cast<double>(colourCount), darkX / static_cast<double>(darkCount));
}

}  // namespace
}  // namespace sdlfront
