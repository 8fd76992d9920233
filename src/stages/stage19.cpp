#include "stages/stage19.h"

#include <string>

#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "stages/payoff.h"
#include "stages/smoke_reveal.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {

using S = Stage19;
using Ref = engine::ObjectRef S::*;

// Per box (0 to 2): its ten digit pictures, its lid, its marks, what it holds and the digit it wants.
constexpr Ref kDigits[S::kBoxes][10] = {
    {&S::Box1Number0, &S::Box1Number1, &S::Box1Number2, &S::Box1Number3, &S::Box1Number4, &S::Box1Number5,
     &S::Box1Number6, &S::Box1Number7, &S::Box1Number8, &S::Box1Number9},
    {&S::Box2Number0, &S::Box2Number1, &S::Box2Number2, &S::Box2Number3, &S::Box2Number4, &S::Box2Number5,
     &S::Box2Number6, &S::Box2Number7, &S::Box2Number8, &S::Box2Number9},
    {&S::Box3Number0, &S::Box3Number1, &S::Box3Number2, &S::Box3Number3, &S::Box3Number4, &S::Box3Number5,
     &S::Box3Number6, &S::Box3Number7, &S::Box3Number8, &S::Box3Number9},
};
// Pointers to members, so one loop index reaches the same part of each box. If kBoxes grows, every
// table needs a new entry: one left short still compiles and is filled up with null pointers.
constexpr Ref kLids[S::kBoxes] = {&S::Box1huta, &S::Box2huta, &S::Box3huta};
constexpr Ref kMaru[S::kBoxes] = {&S::Maru1, &S::Maru2, &S::Maru3};
constexpr Ref kBatu[S::kBoxes] = {&S::Batu1, &S::Batu2, &S::Batu3};
constexpr std::optional<std::string> S::*kHeld[S::kBoxes] = {&S::SEIKAI_NUMBER1, &S::SEIKAI_NUMBER2,
                                                             &S::SEIKAI_NUMBER3};
// The combination that opens the lock.
constexpr const char* kRight[S::kBoxes] = {"1", "1", "9"};

// The checks of the three boxes, 0.3 s apart; the outcome at 1.0 s, the clear or game over 0.5 s on.
constexpr double kMarkEvery = 0.3;
// Must stay later than the third mark, which comes at 2 * 0.3 = 0.6 s, so the player sees all
// marks before the outcome.
constexpr double kOutcomeAt = 1.0;
constexpr double kEndAfterOutcome = 0.5;

}  // namespace

void Stage19::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  if (Azi) Azi->SetLocalScale({0, 0, 0});
  for (int box = 0; box < kBoxes; ++box) this->*kHeld[box] = std::nullopt;
  for (int box = 0; box < kBoxes; ++box) {
    SetActive(this->*kMaru[box], false);
    SetActive(this->*kBatu[box], false);
  }
  for (const auto& digits : kDigits) {
    for (Ref digit : digits) SetActive(this->*digit, false);
  }
  for (Ref lid : kLids) SetActive(this->*lid, true);
}

void Stage19::HitNumber1(int num) {
  HitNumber(0, num);
}
void Stage19::HitNumber2(int num) {
  HitNumber(1, num);
}
void Stage19::HitNumber3(int num) {
  HitNumber(2, num);
}

// Takes a box from 0 to 2 and a digit from 0 to 9. Any other number opens the lid and is logged,
// but leaves what the box holds unchanged.
void Stage19::HitNumber(int box, int num) {
  SetActive(this->*kLids[box], false);
  if (num >= 0 && num <= 9) {
    // A box that held a digit already keeps its old picture on: the new one is drawn over it.
    SetActive(this->*kDigits[box][num], true);
    this->*kHeld[box] = std::to_string(num);
  } else {
    engine().log().Write("該当なし");
  }
  // Checked after every drop, so replacing a digit in a full lock starts another judgement. With 1
  // and 1 already in place, a 9 on the third box fills the lock and starts the first.
  if (AllFilled()) Hantei();
}

bool Stage19::AllFilled() const {
  for (auto held : kHeld) {
    if (!(this->*held)) return false;
  }
  return true;
}

bool Stage19::Right(int box) const {
  const auto& held = this->*kHeld[box];
  // An empty box counts as wrong. The test comes before the dereference because Hantei is also
  // registered as an operation and can run without AllFilled.
  return held && *held == kRight[box];
}

void Stage19::Mark(int box) {
  Sound(Sfx::Get);
  SetActive(Right(box) ? this->*kMaru[box] : this->*kBatu[box], true);
}

void Stage19::Hantei() {
  // Every step reads the boxes when it runs, and belongs to this script: leaving the stage drops it.
  Mark(0);
  anim::DelayedCall(*this, kMarkEvery, [this] { Mark(1); });
  anim::DelayedCall(*this, 2 * kMarkEvery, [this] { Mark(2); });
  anim::DelayedCall(*this, kOutcomeAt, [this] {
    if (decided_) return;
    decided_ = true;
    if (Right(0) && Right(1) && Right(2)) {
      SmokeReveal({SmokeTemplate, GameLayer.get(), audioSource.get(), SmokeSE}, Azi.get());
      Win(kEndAfterOutcome, Azi);
    } else {
      Lose(Imo, kEndAfterOutcome, Imo);
    }
  });
}

namespace {

// The stage's script sits beside the controller, on the "GameManager" object.
void DigitBox1(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage19>()) s->HitNumber1(drop.rule.digit);
}
void DigitBox2(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage19>()) s->HitNumber2(drop.rule.digit);
}
void DigitBox3(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage19>()) s->HitNumber3(drop.rule.digit);
}

}  // namespace

void RegisterStage19(engine::ComponentRegistry& registry) {
  auto type = registry.Add<S>("Stage19");
  for (int box = 0; box < S::kBoxes; ++box) {
    for (int d = 0; d < 10; ++d) {
      type.Field("Box" + std::to_string(box + 1) + "Number" + std::to_string(d), kDigits[box][d]);
    }
  }
  type.Field("Box1huta", &S::Box1huta)
      .Field("Box2huta", &S::Box2huta)
      .Field("Box3huta", &S::Box3huta)
      .Field("Maru1", &S::Maru1)
      .Field("Batu1", &S::Batu1)
      .Field("Maru2", &S::Maru2)
      .Field("Batu2", &S::Batu2)
      .Field("Maru3", &S::Maru3)
      .Field("Batu3", &S::Batu3)
      .Field("Azi", &S::Azi)
      .Field("Imo", &S::Imo)
      .Field("SmokeTemplate", &S::SmokeTemplate)
      .Field("GameLayer", &S::GameLayer)
      .Field("SmokeSE", &S::SmokeSE)
      .Op("HitNumber1", &S::HitNumber1)
      .Op("HitNumber2", &S::HitNumber2)
      .Op("HitNumber3", &S::HitNumber3)
      .Op("Hantei", &S::Hantei);
  // A number card on a box: one row for every digit and box, digit by digit.
  const DropActionFn boxes[] = {&DigitBox1, &DigitBox2, &DigitBox3};
  for (int d = 0; d <= 9; ++d) {
    const std::string digit = std::to_string(d);
    for (int box = 1; box <= 3; ++box) {
      AddDropRule(registry,
                  {"Number" + digit, "HitNumber_" + std::to_string(box),
                   "BOX" + std::to_string(box) + " " + digit, "DigitBox" + std::to_string(box), d},
                  boxes[box - 1]);
    }
  }
}

}  // namespace pomrit
