/*
 * Runs a machine that turns one item into another according to a five-position setting. The knob
 * methods keep ScpFlag and the one visible button face in step, and do nothing while ChangeFlag is
 * set. A drop calls CheckHone or CheckHoneGona, which start Run; after the intake door has shut,
 * Make reads the setting, creates the product and chains two delayed calls. The first brings the
 * product to the floor through ComeOut, the second either unlocks the knob or loses the stage.
 */
#include "stages/stage16.h"

#include <vector>

#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "stages/payoff.h"

namespace pomrit {

namespace anim = engine::anim;
using tween::Ease;

namespace {

// A run, from the drop: the intake door closes at once, the product is made at 3 s, comes out of the
// output booth at 5.5 s and lands on the floor at 7.5 s.
constexpr double kMake = 3;
// Doubles as the wait between Make and ComeOut: 3 + 2.5 gives the 5.5 s above, and the 2 s of
// kComeOut bring it to 7.5.
constexpr double kDoor = 2.5;
constexpr double kComeOut = 2;

// Both doors open towards smaller x: the intake from -590 to -670, the output from -75 to -150.
constexpr float kIntakeClosedX = -590, kIntakeOpenX = -670;
constexpr float kOutputOpenX = -150, kOutputClosedX = -75;

// Out of the output booth, down past the machine's foot, onto the floor spot where the first bone lay.
const std::vector<engine::Vec3> kMachinePath = {{-70, 35, 1}, {0, -100, 1}, {-375, -250, 1}};
// These repeat the x and y of the path's first and last points. Changing one without the other
// would make the product jump as it sets out, or land away from the first bone's spot.
constexpr engine::Vec3 kOutputBooth{-70, 35, 0};
constexpr engine::Vec3 kFloorSpot{-375, -250, 0};

}  // namespace

void Stage16::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  // The flag and the visible face have to agree: this setting goes with Button1_1, which is left
  // out of the hidden faces below and shown after them.
  ScpFlag = "1_1";
  for (engine::ObjectRef* face :
       {&MiniHone, &MiniHoneGona, &ButtonRough, &ButtonCoarse, &ButtonFine, &ButtonVeryfine}) {
    SetActive(*face, false);
  }
  SetActive(Button1_1, true);
  SetActive(KnobLock, false);
  if (Hone && ImageBack) {
    if (engine::GameObject* bone = engine().Instantiate(Hone, *ImageBack)) bone->SetLocalPosition(kFloorSpot);
  }
}

// The setting passed in is the one being turned to, so it belongs to next, not to shown. While
// ChangeFlag is set the press is ignored, without a sound.
void Stage16::Turn(engine::ObjectRef& shown, const char* setting, engine::ObjectRef& next) {
  if (ChangeFlag) return;
  Sound(Sfx::Get);
  ScpFlag = setting;
  SetActive(next, true);
  SetActive(shown, false);
}

// Jumps straight to a position, counted from 0 to 4 in the table's order; 2, for example, gives
// "1_1". The range check and the loop both rely on the table having five rows.
void Stage16::PushLabel(int position) {
  struct Setting {
    engine::ObjectRef* face;
    const char* flag;
  };
  const Setting settings[] = {{&ButtonRough, "Rough"},
                              {&ButtonCoarse, "Coarse"},
                              {&Button1_1, "1_1"},
                              {&ButtonFine, "Fine"},
                              {&ButtonVeryfine, "VeryFine"}};
  if (ChangeFlag || position < 0 || position > 4) return;
  Sound(Sfx::Get);
  ScpFlag = settings[position].flag;
  // All five faces are set, so the result does not depend on which one was showing.
  for (int i = 0; i < 5; ++i) SetActive(*settings[i].face, i == position);
}

// These five methods form a ring: Rough, Coarse, 1_1, Fine, VeryFine and back to Rough. Each is
// named after the face pressed and passes the setting that follows it.
void Stage16::PushButtonRough() {
  Turn(ButtonRough, "Coarse", ButtonCoarse);
}
void Stage16::PushButtonCoarse() {
  Turn(ButtonCoarse, "1_1", Button1_1);
}
void Stage16::PushButton1_1() {
  Turn(Button1_1, "Fine", ButtonFine);
}
void Stage16::PushButtonFine() {
  Turn(ButtonFine, "VeryFine", ButtonVeryfine);
}
void Stage16::PushButtonVeryFine() {
  Turn(ButtonVeryfine, "Rough", ButtonRough);
}

void Stage16::CheckHone() {
  Run(false);
}
void Stage16::CheckHoneGona() {
  Run(true);
}

void Stage16::SetRunning(bool running) {
  ChangeFlag = running;
  SetActive(KnobLock, running);
}

void Stage16::PlayDoor() {
  if (audioSource && DoorSE) audioSource->PlayOneShot(DoorSE);
}

void Stage16::Run(bool boneMeal) {
  // A run does not wait for an earlier one: a product picked up on its way out can go straight back in.
  SetRunning(true);
  // Held by value, because the callbacks below use it after Run has returned.
  engine::ObjectRef intake = boneMeal ? MiniHoneGona : MiniHone;
  anim::Sequence(*this)
      .OnStart([this, intake] {
        SetActive(intake, true);
        PlayDoor();
        if (engine::GameObject* door = TobiraLeft.get()) {
          anim::MoveLocalX(*door, kIntakeClosedX, kDoor, Ease::OutCubic).Play();
        }
      })
      .InsertCallback(kMake, [this, intake, boneMeal] {
        // The setting is read at this moment, 3 s after the drop, not at the drop itself.
        Make(boneMeal);
        SetActive(intake, false);
        PlayDoor();
        if (engine::GameObject* door = TobiraLeft.get()) {
          anim::MoveLocalX(*door, kIntakeOpenX, kDoor, Ease::OutCubic).Play();
        }
        // The output door takes 2.5 s to open, so it stands fully open just as ComeOut is due.
        if (engine::GameObject* door = TobiraRight.get()) {
          anim::MoveLocalX(*door, kOutputOpenX, kDoor, Ease::OutCubic).Play();
        }
      });
}

// From Rough to VeryFine, a bone gives Tiri, HoneGona, Hone, Azi, AziSCP, and bone meal gives
// Tiri, Tiri, HoneGona, Hone, Azi. Bone meal thus lags one step behind: Azi comes from a bone on
// Fine or from bone meal on VeryFine. Tiri and AziSCP are the products that bring a losing
// presenter.
void Stage16::Make(bool boneMeal) {
  // What the setting makes of what went in, and whether it ends the game.
  const engine::Template* made = nullptr;
  GameOverManager* ending = nullptr;
  if (ScpFlag == "Rough") {
    made = &Tiri;
    ending = TiriScript.get();
  } else if (ScpFlag == "Coarse") {
    made = boneMeal ? &Tiri : &HoneGona;
    if (boneMeal) ending = TiriScript.get();
  } else if (ScpFlag == "1_1") {
    made = boneMeal ? &HoneGona : &Hone;
  } else if (ScpFlag == "Fine") {
    made = boneMeal ? &Hone : &Azi;
  } else if (ScpFlag == "VeryFine") {
    made = boneMeal ? &Azi : &AziSCP;
    if (!boneMeal) ending = AziSCPScript.get();
  } else {
    engine().log().Write("該当なし");
    return;
  }
  if (!*made || !ImageBack) return;
  engine::GameObject* copy = engine().Instantiate(*made, *ImageBack);
  if (!copy) return;
  // Small, waiting in the output booth while the doors move.
  copy->SetLocalPosition(kOutputBooth);
  copy->SetLocalScale({0.1f, 0.1f, 0});
  // The outcome is settled here and carried by value through both delayed calls, so a later change
  // of setting cannot alter it.
  const bool losing = ending != nullptr;
  anim::DelayedCall(*this, kDoor,
                    [this, product = engine::ObjectRef(copy),
                     presenter = engine::ComponentRef<GameOverManager>(ending), losing] {
                      ComeOut(product);
                      anim::DelayedCall(*this, kComeOut, [this, product, presenter, losing] {
                        if (!losing) {
                          SetRunning(false);  // the product stays where it landed
                          return;
                        }
                        // This branch does not release the knob, unlike the one above.
                        LoseStage(presenter.get(), product);
                      });
                    });
}

// Growth, path and closing door share the same 2 s, so the product reaches full size as it lands.
// The door closes even if the product no longer exists.
void Stage16::ComeOut(const engine::ObjectRef& product) {
  if (engine::GameObject* c = product.get()) {
    anim::ScaleTo(*c, {1, 1, 1}, kComeOut).Play();
    anim::LocalPath(*c, kMachinePath, kComeOut, 10).Play();
  }
  if (engine::GameObject* door = TobiraRight.get()) {
    anim::MoveLocalX(*door, kOutputClosedX, kComeOut, Ease::OutCubic).Play();
  }
}

namespace {

// The stage's script sits beside the controller, on the "GameManager" object.
void Bone(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage16>()) s->CheckHone();
}

void BoneMeal(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage16>()) s->CheckHoneGona();
}

}  // namespace

void RegisterStage16(engine::ComponentRegistry& registry) {
  registry.Add<Stage16>("Stage16")
      .Field("DoorSE", &Stage16::DoorSE)
      .Field("Azi", &Stage16::Azi)
      .Field("AziSCP", &Stage16::AziSCP)
      .Field("Tiri", &Stage16::Tiri)
      .Field("Hone", &Stage16::Hone)
      .Field("HoneGona", &Stage16::HoneGona)
      .Field("MiniHone", &Stage16::MiniHone)
      .Field("MiniHoneGona", &Stage16::MiniHoneGona)
      .Field("TobiraRight", &Stage16::TobiraRight)
      .Field("TobiraLeft", &Stage16::TobiraLeft)
      .Field("ButtonRough", &Stage16::ButtonRough)
      .Field("ButtonCoarse", &Stage16::ButtonCoarse)
      .Field("Button1_1", &Stage16::Button1_1)
      .Field("ButtonFine", &Stage16::ButtonFine)
      .Field("ButtonVeryfine", &Stage16::ButtonVeryfine)
      .Field("ImageBack", &Stage16::ImageBack)
      .Field("TiriScript", &Stage16::TiriScript)
      .Field("AziSCPScript", &Stage16::AziSCPScript)
      .Field("KnobLock", &Stage16::KnobLock)
      .Op("PushLabel", &Stage16::PushLabel)
      .Op("PushButtonRough", &Stage16::PushButtonRough)
      .Op("PushButtonCoarse", &Stage16::PushButtonCoarse)
      .Op("PushButton1_1", &Stage16::PushButton1_1)
      .Op("PushButtonFine", &Stage16::PushButtonFine)
      .Op("PushButtonVeryFine", &Stage16::PushButtonVeryFine)
      .Op("CheckHone", &Stage16::CheckHone)
      .Op("CheckHoneGona", &Stage16::CheckHoneGona);
  // The handler decides what Make is told went in: Bone runs with boneMeal false, BoneMeal with
  // true. Swapping them would give each item the other's results.
  AddDropRule(registry, {"Hone", "SCP914", "Hone", "Bone"}, &Bone);
  AddDropRule(registry, {"Hone_Gona", "SCP914", "Hone_Gona", "BoneMeal"}, &BoneMeal);
}

}  // namespace pomrit
