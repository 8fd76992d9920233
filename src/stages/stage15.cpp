/*
 * Runs a page where taps and button presses pick voice lines, and two flags, liked and
 * channelSubscribed, decide the ending. A tap is refused while lineBusy is set; otherwise it takes
 * the next line of one of two rotations, chosen by the flags. Setting both flags leads to
 * ZemmoClear, a dislike to ZemmoOver, and the button methods that change a flag ask Underway
 * first, so one ending does not cut across the other.
 */
#include "stages/stage15.h"

#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "stages/speech_bubble.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {
// Equal to the fish's slide below, so the clear comes due just as the fish arrives.
constexpr double kOutcomeDelay = 2.0;
constexpr double kFishSlideSeconds = 2.0;
constexpr float kFishInX = -350;
constexpr double kPanelPopSeconds = 0.2;
constexpr double kWaitPopSeconds = 0.15;
constexpr float kWaitPopFrom = 0.7f;
}  // namespace

void Stage15::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  SetActive(GoodButton2, false);
  SetActive(BadButton2, false);
  ShowSubscribed(false);
  SetActive(Hibi, false);
  if (CanvasCancel) CanvasCancel->Hide();
  // The greeting is spoken without Hold, so a tap during it is answered at once.
  Say(Zemmo1_1);
}

// The bubble is given the line even when there is no clip or audio source to play it.
void Stage15::Say(const engine::AudioClip& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
  if (Hukidasi) Hukidasi->Say(clip);
}

// The lock lasts the line's hold time, whatever the clip's own length.
void Stage15::Hold(double seconds) {
  lineBusy = true;
  anim::DelayedCall(*this, seconds, [this] {
    lineBusy = false;
    ShowWaiting(false);
  });
}

void Stage15::ShowWaiting(bool waiting) {
  engine::GameObject* note = WaitNote.get();
  // Without a wait note the tap sign is left alone too, so it does not vanish with nothing in its
  // place.
  if (!note) return;
  SetActive(TapMe, !waiting);
  if (!waiting) {
    note->SetActive(false);
    return;
  }
  note->SetActive(true);
  // Each refused tap restarts the pop from 0.7 of full size, even with the note already up.
  note->SetLocalScale({kWaitPopFrom, kWaitPopFrom, 1});
  anim::ScaleTo(*note, {1, 1, 1}, kWaitPopSeconds, tween::Ease::OutCubic).Play();
}

void Stage15::Pleased(bool pleased) {
  SetActive(ImageZemmo2, pleased);
  SetActive(ImageZemmo1, !pleased);
}

void Stage15::PushZemmo() {
  if (lineBusy) {
    ShowWaiting(true);  // heard, but he is still talking
    return;
  }
  if (liked || channelSubscribed) {
    CallZemmo2();
  } else {
    CallZemmo1();
  }
}

// Plays the current line, then steps the counter: 1 becomes 2, and 2 becomes 3, which wraps to 1.
// The lock set by Hold turns away PushZemmo only, not direct calls to this method.
void Stage15::CallZemmo1() {
  switch (nextLineBefore) {
    case 1:
      Hold(1.1);
      Say(Zemmo1_2);
      break;
    case 2:
      Hold(2);
      Say(Zemmo1_3);
      break;
    default:
      engine().log().Write("該当なし:");
      break;
  }
  if (++nextLineBefore > 2) nextLineBefore = 1;
}

// Has its own counter, running 1, 2, 3 and back to 1, so a change of rotation resumes each one
// where it stopped.
void Stage15::CallZemmo2() {
  switch (nextLineAfter) {
    case 1:
      Hold(0.3);
      Say(Zemmo2_1);
      break;
    case 2:
      Hold(0.7);
      Say(Zemmo2_2);
      break;
    case 3:
      Hold(0.4);
      Say(Zemmo2_3);
      break;
    default:
      engine().log().Write("該当なし:");
      break;
  }
  if (++nextLineAfter > 3) nextLineAfter = 1;
}

// The buttons call the rotation directly, so they speak even while a tap's line holds the lock.
// Once the clear or the game over is on its way, the other ending's buttons are not heard: no anger
// over the coming clear, no pleased face over the coming game over.
void Stage15::PushGoodButton() {
  if (Underway() == StageOutcome::Over) return;
  SetActive(GoodButton, false);
  SetActive(GoodButton2, true);
  liked = true;
  // liked is already set, so whichever of like and subscribe comes second finds both flags true.
  // Returning here keeps a rotation line from talking over the clear's own line.
  if (channelSubscribed) {
    ZemmoClear();
    return;
  }
  Pleased(true);
  CallZemmo2();
}

// The channel's line is swapped only if its second version exists; otherwise hiding ChannelName
// would leave a gap.
void Stage15::ShowSubscribed(bool subscribed) {
  SetActive(ChannelButton2, subscribed);
  SetActive(ChannelButton, !subscribed);
  // The player is one more subscriber.
  if (ChannelName2) {
    SetActive(ChannelName2, subscribed);
    SetActive(ChannelName, !subscribed);
  }
}

void Stage15::PushChannelButton() {
  if (Underway() == StageOutcome::Over) return;
  ShowSubscribed(true);
  channelSubscribed = true;
  if (liked) {
    ZemmoClear();
    return;
  }
  Pleased(true);
  CallZemmo2();
}

// A like can be taken back only while no ending is under way. The reply comes from the second
// rotation even if both flags are now false; the next tap then returns to the first.
void Stage15::PushGoodButton2() {
  if (Underway() != StageOutcome::None) return;
  SetActive(GoodButton, true);
  SetActive(GoodButton2, false);
  liked = false;
  Pleased(false);
  CallZemmo2();
}

void Stage15::PushChannelButton2() {
  Sound(Sfx::Button);
  if (CanvasCancel) CanvasCancel->Show();
  if (engine::GameObject* window = CancelImage.get()) {
    anim::ScaleTo(*window, {1, 1, 1}, kPanelPopSeconds).Play();
  }
}

void Stage15::PushBadButton() {
  if (Underway() == StageOutcome::Clear) return;
  // Cleared first, so the subscribe button keeps its pressed look through the game over.
  channelSubscribed = false;
  liked = false;
  SetActive(BadButton, false);
  SetActive(BadButton2, true);
  ZemmoOver();
}

void Stage15::ZemmoOver() {
  // PushBadButton clears the flag before it calls, so this acts only when the method is reached
  // another way, such as through its own registered Op.
  if (channelSubscribed) ShowSubscribed(false);
  SetActive(ImageZemmo3, true);
  SetActive(ImageZemmo1, false);
  SetActive(ImageZemmo2, false);
  if (audioSource && NaguruSE) audioSource->PlayOneShot(NaguruSE);
  SetActive(Hibi, true);
  Say(Zemmo4);
  // The angry streamer's own animation, if the scene gave one, goes with the game over.
  Lose(Imo, kOutcomeDelay, ImageZemmo3);
}

void Stage15::ZemmoClear() {
  Say(Zemmo3);
  if (engine::GameObject* fish = Azi.get()) {
    anim::MoveLocalX(*fish, kFishInX, kFishSlideSeconds, tween::Ease::OutCubic).Play();
  }
  Win(kOutcomeDelay, Azi);
}

void RegisterStage15(engine::ComponentRegistry& registry) {
  using S = Stage15;
  registry.Add<S>("Stage15")
      .Field("Zemmo1_1", &S::Zemmo1_1)
      .Field("Zemmo1_2", &S::Zemmo1_2)
      .Field("Zemmo1_3", &S::Zemmo1_3)
      .Field("Zemmo2_1", &S::Zemmo2_1)
      .Field("Zemmo2_2", &S::Zemmo2_2)
      .Field("Zemmo2_3", &S::Zemmo2_3)
      .Field("Zemmo3", &S::Zemmo3)
      .Field("Zemmo4", &S::Zemmo4)
      .Field("NaguruSE", &S::NaguruSE)
      .Field("Hibi", &S::Hibi)
      .Field("CanvasCancel", &S::CanvasCancel)
      .Field("CancelImage", &S::CancelImage)
      .Field("GoodButton", &S::GoodButton)
      .Field("BadButton", &S::BadButton)
      .Field("ChannelButton", &S::ChannelButton)
      .Field("GoodButton2", &S::GoodButton2)
      .Field("BadButton2", &S::BadButton2)
      .Field("ChannelButton2", &S::ChannelButton2)
      .Field("ChannelName", &S::ChannelName)
      .Field("ChannelName2", &S::ChannelName2)
      .Field("ImageZemmo1", &S::ImageZemmo1)
      .Field("ImageZemmo2", &S::ImageZemmo2)
      .Field("ImageZemmo3", &S::ImageZemmo3)
      .Field("Imo", &S::Imo)
      .Field("Azi", &S::Azi)
      .Field("TapMe", &S::TapMe)
      .Field("WaitNote", &S::WaitNote)
      .Field("Hukidasi", &S::Hukidasi)
      .Op("PushZemmo", &S::PushZemmo)
      .Op("PushGoodButton", &S::PushGoodButton)
      .Op("PushGoodButton2", &S::PushGoodButton2)
      .Op("PushChannelButton", &S::PushChannelButton)
      .Op("PushChannelButton2", &S::PushChannelButton2)
      .Op("PushBadButton", &S::PushBadButton)
      .Op("ZemmoClear", &S::ZemmoClear)
      .Op("ZemmoOver", &S::ZemmoOver)
      .Op("CallZemmo1", &S::CallZemmo1)
      .Op("CallZemmo2", &S::CallZemmo2);
  RegisterSpeechBubble(registry);
}

}  // namespace pomrit
