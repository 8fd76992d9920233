#pragma once
// The stage controller: one per stage scene, on the object named "GameManager". It owns the stage's
// panels and their buttons, the once-only clear, the queued sound effects and the four-slot item bar.
// Stages that keep their reactions on the controller hold them in parts (stage_part.h).

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/advert_ports.h"
#include "core/port_ref.h"
#include "core/sfx.h"
#include "core/stage_outcome.h"
#include "core/stage_part.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/component_registry.h"
#include "engine/object_ref.h"
#include "engine/ui/panel.h"

namespace pomrit {

// The name every script looks the controller up by.
inline constexpr const char* kGameManagerName = "GameManager";
// How many items the bar holds at once.
inline constexpr int kItemSlots = 4;

class GameManager : public engine::Component {
 public:
  using functionType = std::function<void()>;

  // Clips, one per sound key (see BuildSoundRegistry).
  engine::AudioClip GetSE, MissSE, GameOverSE, ButtonSE, OkSE, ClearSE, Stage3SaoSE, Stage3AziSE, OpenKeySE,
      WorkSE, DagekiSE, GarvixSE, SaruSE, BombSE, Stage11SE;

  engine::ComponentRef<engine::Panel> CanvasClear, CanvasMenu, CanvasHint, CanvasAnswer;
  engine::ObjectRef ImageMenu, ImageHint, ImageAnswer;
  // Optional, set by the scene content: why the answer did not come as usual. In the hint window,
  // shown when no video is ready (the answer waits for one); in the answer window, shown when the
  // answer opened without a video because the device is offline.
  engine::ObjectRef HintNoVideo, AnswerOffline;
  int stageNo = 0;

  // The stage's interstitial pacing, on this object.
  PortRef<InterstitialPacing> AdScript;
  engine::ComponentRef<engine::AudioSource> audio;
  std::map<std::string, engine::AudioClip> SeDic;

  // The item bar: an empty string is a free slot.
  std::array<std::string, kItemSlots> ITEMS;
  std::string sceneName;

  void Start() override;
  void Update() override;

  // Panels and buttons
  void MenuButton();
  void HintButton();
  void Answer();
  void NextButton();
  void RetryButton();
  void StageButton();
  void ShareButton();
  void GameClear();
  // The one place a stage's ending is decided: the first ending asked for stands, for good. Returns
  // what stood before the call (None: this call decided it).
  StageOutcome Decide(StageOutcome ending);
  // How the stage ended so far.
  StageOutcome outcome() const { return outcome_; }
  // The back key: closes the pop-up on top, or opens the menu when none is open.
  void BackKey();

  // Sounds: queues the effect and hands the key back. Scenes and scripts name a sound by its key; C++
  // names it by its row, so a misspelt sound does not compile.
  std::string GetSound(std::string SEname);
  std::string Sound(Sfx sound);

  // Item bar
  std::string GetITEMS(int i) const;
  std::string SetITEMS(std::string tag, int i);
  void CheckITEMS(std::string s);

  // A stage's part, made on first use (see stage_part.h).
  template <class P>
  P& Part() {
    static_assert(std::is_base_of_v<StagePart, P>);
    // A stage asks for its part every frame from every drifting object; a stage has one or two.
    for (const PartSlot& slot : parts_) {
      if (*slot.type == typeid(P)) return static_cast<P&>(*slot.part);
    }
    PartSlot& slot = parts_.emplace_back(PartSlot{&typeid(P), std::make_unique<P>()});
    slot.part->gm_ = this;
    return static_cast<P&>(*slot.part);
  }

  // Raised by the reward handler, consumed by Update.
  bool HintFlag() const { return hintFlag_->load() > 0; }

 private:
  engine::RoutineHandle Checking(functionType callback);

  struct PartSlot {
    const std::type_info* type;
    std::unique_ptr<StagePart> part;
  };
  std::vector<PartSlot> parts_;
  StageOutcome outcome_ = StageOutcome::None;

  // Rewards earned since the last frame. Shared with the reward handler, which the advert component
  // may keep after this stage is gone: it holds only a weak link, so a late reward touches nothing of
  // the stage.
  std::shared_ptr<std::atomic<int>> hintFlag_ = std::make_shared<std::atomic<int>>(0);
};

// The one table of the controller's sounds: each key, the clip field the scene fills (bound under
// `field`) and the member that holds it, in the controller's order.
struct SoundKey {
  Sfx id;
  const char* key;
  const char* field;
  engine::AudioClip GameManager::*clip;
};
const std::vector<SoundKey>& SoundKeys();
std::map<std::string, engine::AudioClip> BuildSoundRegistry(const GameManager& gm);

// How a stage binds the names of its part on the controller, from its own file:
//   BindStagePart<Stage2>(registry).Field("Stage2ImagePeguin", &Stage2::Stage2ImagePeguin)
//                                  .Op("Stage2Clear", &Stage2::Stage2Clear);
template <class P>
P& StagePartOf(GameManager& gm) {
  return gm.Part<P>();
}
template <class P>
engine::PartBuilder<GameManager, P> BindStagePart(engine::ComponentRegistry& registry);

// The stage controller of the loaded stage, or none.
GameManager* FindGameManager(const engine::Engine& engine, engine::ObjectRef* object = nullptr);

void RegisterGameManager(engine::ComponentRegistry& registry);

template <class P>
engine::PartBuilder<GameManager, P> BindStagePart(engine::ComponentRegistry& registry) {
  return registry.Extend<GameManager>().Part(&StagePartOf<P>);
}

}  // namespace pomrit
