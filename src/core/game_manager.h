#pragma once
// The stage controller: one per stage scene, on the object named "GameManager". It owns the stage's
// panels and their buttons, the once-only clear, the queued sound effects, the four-slot item bar and
// the small reactions of the stages that have no script of their own.

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/ui/panel.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class AdmobIn;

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
  int stageNo = 0;

  engine::ComponentRef<AdmobIn> AdScript;
  engine::ComponentRef<engine::AudioSource> audio;
  std::map<std::string, engine::AudioClip> SeDic;

  bool ClearFlag = false;
  bool StopRenda = false;

  // Stage two
  bool baketu_imo = true;
  bool baketu_azi = false;
  engine::ObjectRef Stage2ImageImobaketu, Stage2ImageImobaketuAzi, Stage2ImagePeguin;
  // Stage three
  engine::ObjectRef Stage3AnimeTurizao, Stage3ImageAzi, Stage3ImageIkeHerf;
  // Stage four
  engine::ObjectRef Stage4Kinko;
  // Stage seven
  engine::ObjectRef Stage7UIButton;
  // Stage eight
  engine::ObjectRef Stage8AnimeSaru, Stage8AnimeAzi, Stage8AnimeAziAtari, Stage8AnimeHachi, Stage8AnimeUsu,
      Stage8AnimeKani, Stage8AnimePenguin;
  bool azi_saru = false;
  // Stages ten and fourteen
  bool Stage10Click = false;
  bool Stage14Click = false;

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

  // Sounds: queues the effect and hands the key back.
  std::string GetSound(std::string SEname);

  // Item bar
  std::string GetITEMS(int i) const;
  std::string SetITEMS(std::string tag, int i);
  void CheckITEMS(std::string s);

  // Stage two
  bool Set_baketu_imo(bool flag);
  bool Get_baketu_imo() const { return baketu_imo; }
  bool Set_baketu_azi(bool flag);
  bool Get_baketu_azi() const { return baketu_azi; }
  void Set_ImageImobaketu(bool flag);
  void Set_ImageImobaketuAzi(bool flag);
  void Stage2Clear();
  // Stage three and four
  void Stage3Clear();
  void Stage4Clear();
  // Stage seven
  void Stage7UIbutton();
  // Stage eight
  void Stage8Hachi();
  void Stage8Azi();
  void Stage8Saru();
  bool GetSaru() const { return azi_saru; }
  void SetSaru(bool flag) { azi_saru = flag; }
  // Stages ten and fourteen
  bool GetStage10() const { return Stage10Click; }
  void SetStage10(bool flag) { Stage10Click = flag; }
  bool GetStage14() const { return Stage14Click; }
  void SetStage14(bool flag) { Stage14Click = flag; }

  // Raised by the reward handler (possibly from the advert SDK's own thread), consumed by Update.
  bool HintFlag() const { return hintFlag_->load() > 0; }

 private:
  engine::RoutineHandle Checking(functionType callback);
  void ChangeScene(const std::string& scene);
  void Stage8TryAgain();

  // Rewards earned since the last frame. Shared with the reward handler, which the advert component
  // may keep after this stage is gone: it holds only a weak link, so a late reward touches nothing.
  std::shared_ptr<std::atomic<int>> hintFlag_ = std::make_shared<std::atomic<int>>(0);
};

// The fifteen sound keys and the clip fields they name.
std::map<std::string, engine::AudioClip> BuildSoundRegistry(const GameManager& gm);

// The stage controller of the loaded stage, or none.
GameManager* FindGameManager(const engine::Engine& engine, engine::ObjectRef* object = nullptr);

void RegisterGameManager(engine::ComponentRegistry& registry);

}  // namespace pomrit
