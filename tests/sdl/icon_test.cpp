/*
 * Renders game icons to PNG files and checks the pixels read back from them. The fixture gives
 * each test a directory of its own, and Draw() passes a sprite through RenderIcon and LoadPng, so
 * a fault in writing the file shows as well as one in drawing. An empty result leaves the reason
 * in the error string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/content/game_config.h"
#include "platform/sdl/image_file.h"
#include "platform/sdl/sdl_front.h"

namespace sdlfront {
namespace {

namespace fs = std::filesystem;

class Icon : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("pomrit-icon-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Draws the icon of a game whose only line that matters is its icon sprite.
  std::optional<PixelImage> Draw(const std::string& sprite, int size, std::string* error) {
    engine::GameConfig game;
    game.icon = sprite;
    const fs::path file = dir_ / "icon.png";
    if (!RenderIcon(game, POMRIT_CONTENT_DIR, size, file, error)) return std::nullopt;
    return LoadPng(file, error);
  }

  fs::path dir_;
};

TEST_F(Icon, TheGamesPenguinOnATransparentSquare) {
  engine::GameConfig game;
  std::string error;
  ASSERT_TRUE(engine::ReadGameConfig(POMRIT_CONTENT_DIR, game, error)) << error;
  for (const int size : {16, 64, 256}) {
    SCOPED_TRACE(size);
    const auto icon = Draw(game.icon, size, &error);
    ASSERT_TRUE(icon) << error;
    ASSERT_EQ(icon->width, size);
    ASSERT_EQ(icon->height, size);
    EXPECT_EQ(icon->At(0, 0)[3], 0) << "the corners show the menu behind";
    EXPECT_EQ(icon->At(size - 1, size - 1)[3], 0);
    // The penguin stands in the middle of the square (about a third of it), in its own colours.
    long opaque = 0, coloured = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::uint8_t* p = icon->At(x, y);
        if (p[3] < 128) continue;
        ++opaque;
        // Adds one for a pixel whose strongest and weakest channels lie more than 80 apart; white,
        // grey and black have hardly any spread and add nothing.
        coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 80;
      }
    }
    // Integer division: at size 16 the bound is 256 / 5 = 51, so at least 52 pixels must be mostly
    // opaque.
    EXPECT_GT(opaque, size * size / 5);
    EXPECT_GT(coloured, 0) << "the penguin's orange is missing";
  }
}

TEST_F(Icon, SoftEdgesKeepTheirColour) {
  // A white disc: its see-through rim must stay white, not fade to grey as if drawn over black.
  std::string error;
  const auto icon = Draw("circle", 64, &error);
  ASSERT_TRUE(icon) << error;
  long rim = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t* p = icon->At(x, y);
      if (p[3] == 0 || p[3] == 255) continue;
      ++rim;
      // White blended over black at alpha 128 would be stored as about 128 a channel and fail; 250
      // leaves a little room for rounding.
      EXPECT_GE(std::min({p[0], p[1], p[2]}), 250) << x << "," << y << " alpha " << int(p[3]);
    }
  }
  EXPECT_GT(rim, 0) << "the disc has no soft edge to look at";
}

TEST_F(Icon, NothingToDrawIsAnError) {
  struct Case {
    const char* sprite;
    const char* says;
  };
  const Case cases[] = {
      {"", "names no \"icon\""},
      {"svg:no/such.svg", "drew nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    std::string error;
    EXPECT_FALSE(Draw(c.sprite, 32, &error));
    // Draw() also comes back empty when the PNG cannot be read, so the message and the absent file
    // pin the failure on RenderIcon.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir_ / "icon.png"));
  }
}

}  // namespace
}  // namespace sdlfront
