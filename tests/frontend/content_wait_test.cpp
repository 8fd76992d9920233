// The wait for content still on its way: a fade to a scene that has not arrived stays under the closed
// cover with the loading words over it, the card takes every tap, a failed download says so and a tap
// tries again, and the scene opens and the cover brightens once it has arrived.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/content_arrival.h"
#include "engine/ui/text.h"
#include "frontend/content_wait.h"
#include "frontend/scene_fader.h"
#include "shell_world.h"

namespace {

using shelltest::kPersistent;
using shelltest::Scene;
using shelltest::ShellWorld;
using State = engine::ContentArrival::State;

class Parts : public engine::ContentArrival {
 public:
  State now = State::Arriving;
  int retries = 0;
  bool Holds(std::string_view scene) const override { return now == State::Arrived || scene == "A"; }
  State state() const override { return now; }
  void Retry() override { ++retries; }
};

// A's full-screen button would take a tap that the card does not.
const char* kButton = R"(, { "name": "Under", "size": [720, 1280],
    "components": [ { "type": "Image", "color": "#FFFFFF" }, { "type": "Button" } ] })";

struct WaitWorld {
  std::shared_ptr<Parts> parts = std::make_shared<Parts>();
  ShellWorld world{{{"A", Scene(std::string(kPersistent) + kButton)}, {"B", Scene(kPersistent)}}, "A", true, parts};
  pomrit::SceneFader* fader = nullptr;
  WaitWorld() {
    world.Boot();
    world.Frames(3);
    fader = pomrit::SceneFader::Find(world.engine());
  }
  pomrit::ContentWait* wait() { return world.engine().FindObjectOfType<pomrit::ContentWait>(true); }
  std::string words() {
    auto* card = world.engine().FindIncludingInactive("SceneFader/ContentWait/Words");
    return card ? card->GetComponent<engine::Text>()->text : "";
  }
  void Tap() {
    world.engine().input().PointerDown({0, 0});
    world.engine().input().PointerUp({0, 0});
    world.Frame();
  }
};

TEST(ContentWait, AFadeToASceneNotArrivedWaitsUnderTheCoverWithTheWordsAndOpensOnceItHas) {
  for (const std::string language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    WaitWorld w;
    ASSERT_NE(w.fader, nullptr);
    ASSERT_NE(w.wait(), nullptr) << "the fader brings the wait when content comes in parts";
    w.world.engine().SetLanguage(language);
    w.fader->Request("B", 0.5f);
    w.world.Seconds(2);
    EXPECT_EQ(w.world.engine().activeSceneName(), "A");
    EXPECT_FLOAT_EQ(w.fader->opacity(), 1.0f) << "the cover stays closed";
    EXPECT_TRUE(w.wait()->shown());
    EXPECT_EQ(w.words(), w.world.engine().Words("Loading.Wait"));
    const auto hits = w.world.engine().RaycastAll({0, 0});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->name(), "ContentWait") << "the scene under the card takes no tap";
    w.Tap();
    EXPECT_EQ(w.parts->retries, 0) << "nothing to try again while it is on its way";

    w.parts->now = State::Failed;
    w.world.Frames(2);
    EXPECT_EQ(w.words(), w.world.engine().Words("Loading.Failed"));
    w.Tap();
    EXPECT_EQ(w.parts->retries, 1);

    w.parts->now = State::Arrived;
    const double arrived = w.world.now();
    w.world.Seconds(1.2);
    EXPECT_EQ(w.world.engine().activeSceneName(), "B");
    EXPECT_NEAR(w.world.TimeOf("scene B") - arrived, 0, 2.5 / 60);
    EXPECT_FALSE(w.wait()->shown());
    EXPECT_FALSE(w.fader->fading());
    EXPECT_FLOAT_EQ(w.fader->opacity(), 0.0f);
  }
}

TEST(ContentWait, ASceneAtHandFadesAsAlwaysWithNoCard) {
  WaitWorld w;
  w.parts->now = State::Arrived;
  w.fader->Request("B", 0.5f);
  const double t0 = w.world.now();
  w.world.Seconds(1.2);
  EXPECT_NEAR(w.world.TimeOf("scene B") - t0, 0.5, 1.5 / 60);
  EXPECT_FALSE(w.wait()->shown());
  EXPECT_FLOAT_EQ(w.fader->opacity(), 0.0f);
}

}  // namespace
