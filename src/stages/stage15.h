#pragma once
// Stage fifteen: a streamer's video page. Tapping the streamer plays a voice line; like and
// subscribe together please him and bring the fish in, a dislike angers him and ends the stage.
// The subscribe button pressed again opens the cancel panel.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/ui/panel.h"
#include "stages/stage_script.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class SpeechBubble;

class Stage15 : public StageScript {
 public:
  engine::AudioClip Zemmo1_1;                        // the greeting
  engine::AudioClip Zemmo1_2, Zemmo1_3;              // before a like or a subscription
  engine::AudioClip Zemmo2_1, Zemmo2_2, Zemmo2_3;    // after
  engine::AudioClip Zemmo3;                          // pleased, on the clear
  engine::AudioClip Zemmo4;                          // angry, on a dislike
  engine::AudioClip NaguruSE;                        // the punch
  engine::ObjectRef Hibi;                            // cracks over the screen
  engine::ComponentRef<engine::Panel> CanvasCancel;  // the cancel-subscription panel
  engine::ObjectRef CancelImage;                     // its window
  engine::ObjectRef GoodButton, BadButton, ChannelButton;
  engine::ObjectRef GoodButton2, BadButton2, ChannelButton2;  // the pressed looks
  engine::ObjectRef ChannelName, ChannelName2;  // the channel's line, and the same counting the player in
  engine::ObjectRef ImageZemmo1, ImageZemmo2, ImageZemmo3;  // plain, pleased, angry
  engine::ObjectRef Imo;                                    // carries the stage's game-over presenter
  engine::ObjectRef Azi;                                    // the fish, outside the view until the clear
  bool lineBusy = false;                                    // a line holds the streamer
  bool liked = false;
  bool channelSubscribed = false;
  int nextLineBefore = 1;  // next line before: 1 or 2
  int nextLineAfter = 1;   // next line after: 1 to 3
  engine::ComponentRef<engine::AudioSource> audioSource;
  // Shows the words of each line (optional).
  engine::ComponentRef<SpeechBubble> Hukidasi;
  // The "tap to talk" sign, and the "wait" sign that stands in for it once a tap comes while a line
  // still holds the streamer, until he can answer again (both optional).
  engine::ObjectRef TapMe;
  engine::ObjectRef WaitNote;

  void Start() override;

  void PushZemmo();
  void PushGoodButton();
  void PushGoodButton2();
  void PushChannelButton();
  void PushChannelButton2();
  void PushBadButton();
  void ZemmoClear();
  void ZemmoOver();
  void CallZemmo1();
  void CallZemmo2();

 private:
  void Say(const engine::AudioClip& clip);
  void Hold(double seconds);
  void Pleased(bool pleased);
  void ShowSubscribed(bool subscribed);
  void ShowWaiting(bool waiting);
};

void RegisterStage15(engine::ComponentRegistry& registry);

}  // namespace pomrit
