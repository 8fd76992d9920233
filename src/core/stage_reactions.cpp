// The reactions of stages two, three, four, seven and eight, which keep their state in the controller.
// Timelines belong to the controller's object, so leaving the stage drops whatever is still to come.

#include "core/game_manager.h"
#include "core/image_tint.h"
#include "engine/anim/anim.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "frontend/game_main_manager.h"
#include "tween/runner.h"

namespace pomrit {

using engine::anim::Play;
using tween::Ease;

bool GameManager::Set_baketu_imo(bool flag) {
  baketu_imo = flag;
  return baketu_imo;
}

// Stage2Clear reads this flag to choose between clearing the stage and letting the player try
// again.
bool GameManager::Set_baketu_azi(bool flag) {
  baketu_azi = flag;
  return baketu_azi;
}

void GameManager::Set_ImageImobaketu(bool flag) {
  if (Stage2ImageImobaketu) Stage2ImageImobaketu->SetActive(flag);
}

void GameManager::Set_ImageImobaketuAzi(bool flag) {
  if (Stage2ImageImobaketuAzi) Stage2ImageImobaketuAzi->SetActive(flag);
}

// Plays one of two penguin timelines. StopRenda, shared with the stage eight reactions, makes
// further calls return at once while it is set.
void GameManager::Stage2Clear() {
  if (StopRenda) return;
  StopRenda = true;
  engine::GameObject* penguin = Stage2ImagePeguin.get();
  if (!penguin) return;
  const float z = penguin->localPosition().z;
  auto timeline = engine::anim::Sequence(*this);
  if (baketu_azi) {
    // The fish is offered: the penguin rises on the right and the stage clears while it does.
    penguin->SetLocalPosition({290, 125, z});
    // Made transparent before activation, so the picture never flashes at full opacity ahead of
    // the fade.
    SetImageWhite(*penguin, 0);
    penguin->SetActive(true);
    // The fade and the rise from y 125 to 145 both last 2 s; a delayed call fires at its position
    // plus its delay, so GameClear runs at 0 + 1 = 1 s. Nothing on this path releases StopRenda.
    timeline.OnStart([this] { GetSound("GETSE"); })
        .Join(Fade(*penguin, 1, 2))
        .Join(engine::anim::MoveLocalY(*penguin, 145, 2, Ease::OutCubic))
        .InsertDelayedCall(0, 1, [this] { GameClear(); });
    return;
  }
  // Nothing for it: the penguin hops twice, fades, and the player may call again 4 s later.
  penguin->SetLocalPosition({290, -50, z});
  SetImageWhite(*penguin, 0);
  penguin->SetActive(true);
  // In seconds: fade in and rise 0 to 1, two hops 1 to 3, fade out 3 to 4. StopRenda is released
  // at 3 + 1 = 4, just as the penguin has vanished.
  timeline.Join(Fade(*penguin, 1, 1))
      .Join(engine::anim::MoveLocalY(*penguin, -40, 1, Ease::OutCubic))
      .Insert(1, engine::anim::Jump(*penguin, {290, -50, z}, 100, 2, 2, Ease::OutCubic))
      .Insert(3, Fade(*penguin, 0, 1))
      .InsertDelayedCall(3, 1, [this] { StopRenda = false; });
}

// Does not call GameClear despite its name: the last step hides Stage3ImageIkeHerf.
void GameManager::Stage3Clear() {
  engine::GameObject* rod = Stage3AnimeTurizao.get();
  if (!rod) return;
  SetImageWhite(*rod, 0);
  rod->SetActive(true);
  // In seconds: fade in 0 to 1, first sound at 1 as the rod moves to y -50, second sound and the
  // pull at 2 + 1 = 3, the final hide at 4.
  engine::anim::Sequence(*this)
      .Join(Fade(*rod, 1, 1))
      .Insert(1, engine::anim::MoveLocalY(*rod, -50, 1, Ease::OutCubic))
      .InsertDelayedCall(0, 1, [this] { GetSound("STAGE3SAOSE"); })
      .InsertDelayedCall(2, 1,
                         [this] {
                           GetSound("STAGE3AZISE");
                           // Checked again because this runs 3 s after the call, when the objects
                           // may be gone.
                           if (Stage3AnimeTurizao) {
                             Play(*Stage3AnimeTurizao,
                                  engine::anim::MoveLocalY(*Stage3AnimeTurizao, 200, 1, Ease::OutCubic));
                           }
                           if (Stage3ImageAzi) {
                             Play(*Stage3ImageAzi,
                                  engine::anim::MoveLocalY(*Stage3ImageAzi, -70, 1, Ease::OutCubic));
                           }
                         })
      .InsertDelayedCall(4, 0, [this] {
        if (Stage3ImageIkeHerf) Stage3ImageIkeHerf->SetActive(false);
      });
}

// Like Stage3Clear, this does not end the stage.
void GameManager::Stage4Clear() {
  GetSound("OPENKEY");
  if (Stage4Kinko) Stage4Kinko->SetActive(false);
}

void GameManager::Stage7UIbutton() {
  GetSound("GETSE");
  if (Stage7UIButton) Stage7UIButton->SetActive(true);
}

void GameManager::Stage8Hachi() {
  GetSound("GARVIXSE");
  engine::GameObject* bee = Stage8AnimeHachi.get();
  if (!bee) return;
  const float z = bee->localPosition().z;
  // In seconds: the bee arrives by 3.7, tilts at 4.5 and straightens from 4.8, then leaves from 5
  // to 8.7. The monkey reacts at 5.1 and tips over at 9.4, after the bee has gone.
  engine::anim::Sequence(*this)
      .Join(engine::anim::Jump(*bee, {-350, 380, z}, 20, 18, 3.7))
      .Insert(4.5, engine::anim::RotateTo(*bee, {0, 0, 40}, 0.3))
      .Insert(4.8, engine::anim::RotateTo(*bee, {0, 0, 0}, 0.3))
      .Insert(5, engine::anim::Jump(*bee, {500, 380, z}, 20, 18, 3.7))
      .InsertDelayedCall(
          5.1, 0,
          [this] {
            if (auto* main = GameMainManager::Instance(engine())) main->GetSaruSE();
            if (Stage8AnimeSaru) {
              Play(*Stage8AnimeSaru, engine::anim::PunchRotation(*Stage8AnimeSaru, {0, 0, 10}, 2.1, 100, 1));
            }
          })
      .InsertDelayedCall(9.4, 0, [this] {
        if (Stage8AnimeSaru)
          Play(*Stage8AnimeSaru, engine::anim::RotateTo(*Stage8AnimeSaru, {0, 0, -40}, 0.3));
        // From this moment Stage8Azi clears the stage and Stage8Saru does nothing; until then both
        // lead to Stage8TryAgain.
        azi_saru = true;
        if (Stage8AnimeAziAtari) Stage8AnimeAziAtari->SetActive(false);
        if (Stage8AnimeAzi) {
          Play(*Stage8AnimeAzi, engine::anim::MoveLocalY(*Stage8AnimeAzi, -200, 2, Ease::OutCubic));
        }
      });
}

void GameManager::Stage8Azi() {
  engine().log().Write(azi_saru ? "True" : "False");
  if (azi_saru) {
    GameClear();
    return;
  }
  // Tested after the clear above, so a penguin still on show blocks another failed try but never a
  // successful one.
  if (StopRenda) return;
  StopRenda = true;
  GetSound("GETSE");
  Stage8TryAgain();
}

void GameManager::Stage8Saru() {
  if (azi_saru || StopRenda) return;
  StopRenda = true;
  GetSound("GETSE");
  Stage8TryAgain();
}

// The failure reaction shared by Stage8Azi and Stage8Saru. Both set StopRenda before calling, and
// the timeline here releases it.
void GameManager::Stage8TryAgain() {
  engine::GameObject* penguin = Stage8AnimePenguin.get();
  if (!penguin) return;
  const float z = penguin->localPosition().z;
  // Placed anew on each run, since the previous hops ended at y -160; only the depth is kept.
  penguin->SetLocalPosition({-380, -200, z});
  SetImageWhite(*penguin, 0);
  // In seconds: fade in and rise 0 to 1, two hops 1 to 3, a short rest, fade out from 3.2.
  // StopRenda is released at 3.2 + 1 = 4.2, when the fade ends.
  engine::anim::Sequence(*this)
      .Join(Fade(*penguin, 1, 1))
      .Join(engine::anim::MoveLocalY(*penguin, -160, 1, Ease::OutCubic))
      .Insert(1, engine::anim::Jump(*penguin, {-380, -160, z}, 100, 2, 2, Ease::OutCubic))
      .Insert(3.2, Fade(*penguin, 0, 1))
      .InsertDelayedCall(3.2, 1, [this] { StopRenda = false; });
}

}  // namespace pomrit
