// The window shows its last frame again when the next would look the same: the signature must stay
// put for an unchanged scene and move for anything the player could see change.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/sdl/frame_signature.h"
#include "platform/posix/posix_storage.h"

namespace sdlfront {
namespace {

// A fresh FrameSignature for each call keeps one value from carrying anything over into the next.
std::uint64_t Sign(const engine::Engine& engine, const Viewport& viewport = FitCanvas(720, 1280)) {
  FrameSignature signature;
  SignScene(engine, viewport, signature);
  return signature.value();
}

TEST(FrameSignature, StaysForAnUnchangedSceneAndMovesWithWhatShows) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pomrit-frame-signature";
  engine::EngineConfig config;
  config.contentDir = std::filesystem::path(POMRIT_TEST_DATA_DIR) / "content";
  config.dataDir = data;
  config.storage = std::make_shared<posix::PosixStorage>();
  engine::Engine engine(config);
  std::string error;
  ASSERT_TRUE(engine.Boot(&error)) << error;
  engine.RunFrame();
  const std::uint64_t still = Sign(engine);
  engine.RunFrame();
  EXPECT_EQ(Sign(engine), still);
  // The same scene at half the scale is a different picture, so the viewport has to count too.
  EXPECT_NE(Sign(engine, FitCanvas(360, 640)), still);

  const std::function<void(engine::GameObject&)> changes[] = {
      [](engine::GameObject& o) { o.GetComponent<engine::Image>()->color.a = 0.5f; },
      [](engine::GameObject& o) { o.GetComponent<engine::Image>()->radius = 4; },
      [](engine::GameObject& o) { o.GetComponent<engine::Image>()->sprite = "circle"; },
      [](engine::GameObject& o) { o.SetLocalPosition({251, 150, 0}); },
      [](engine::GameObject& o) { o.SetLocalEulerAngles({0, 0, 31}); },
      [](engine::GameObject& o) { o.SetActive(false); },
  };
  // No frame is run between a change and its signature, so a difference comes from that one edit
  // alone. Small steps must be enough: x goes from 250 to 251, the angle from 30 to 31.
  for (const auto& change : changes) {
    engine::GameObject* tilted = engine.Find("Tilted");
    ASSERT_NE(tilted, nullptr);
    engine::Image& image = *tilted->GetComponent<engine::Image>();
    const engine::Color colour = image.color;
    const float radius = image.radius;
    const std::string sprite = image.sprite;
    change(*tilted);
    EXPECT_NE(Sign(engine), still);
    // All the properties are put back, whichever one changed, so each round starts from the same
    // scene. The literal position and angle must match what the scene gives Tilted, or the check
    // below fails.
    image.color = colour;
    image.radius = radius;
    image.sprite = sprite;
    tilted->SetLocalPosition({250, 150, 0});
    tilted->SetLocalEulerAngles({0, 0, 30});
    tilted->SetActive(true);
    // Getting the first value back shows that the signature follows the present state, not the
    // changes made on the way.
    EXPECT_EQ(Sign(engine), still);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace sdlfront
