#pragma once
// The epilogue, a film of a little over 28 s that the player cannot skip. Its title slides across; the
// penguin, round from the last stage's feast, fades in; then it walks. With a step a second for each
// stage of the stage list, it grows slimmer and waddles (every other step mirrored) while the stages'
// pictures pass by, each swelling to three times its size as it goes. The first twenty have pictures of
// their own; a stage past them gets a plain card with its number. Then the walking penguin gives way
// to a jumping one with the clear fanfare, the closing text pops up, and the speech bubble, the share
// button and the way back to the title come up. Each visit stores "PENGUIN" = 2 at once, so the title
// shows its last penguin even if the film is left half-way.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/template.h"

namespace engine {
class AudioSource;
class ComponentRegistry;
}  // namespace engine

namespace pomrit {

class Gozitudan : public engine::Component {
 public:
  // The stage pictures the scene binds (ImageStage1 to ImageStage20).
  static constexpr int kStagePictures = 20;

  // Set by the scene content.
  engine::ObjectRef BasePenguin;  // carries an Image, faded in from transparent
  engine::ObjectRef Penguin;      // the walking penguin
  engine::ObjectRef JumpPengun;
  engine::ObjectRef TextGozitudan;
  // One picture per stage, passed in stage order.
  engine::ObjectRef ImageStage1, ImageStage2, ImageStage3, ImageStage4, ImageStage5;
  engine::ObjectRef ImageStage6, ImageStage7, ImageStage8, ImageStage9, ImageStage10;
  engine::ObjectRef ImageStage11, ImageStage12, ImageStage13, ImageStage14, ImageStage15;
  engine::ObjectRef ImageStage16, ImageStage17, ImageStage18, ImageStage19, ImageStage20;
  // The card copied under `stageStrip` for each stage past the twenty pictures; its "Number/Label"
  // shows the stage's number.
  engine::Template stageCard;
  engine::ObjectRef stageStrip;
  engine::ObjectRef TextDiet;
  engine::ObjectRef ShareButton;
  engine::ObjectRef BackButton;
  engine::ObjectRef Hukidasi;
  engine::ObjectRef TextHukidasi;
  engine::AudioClip AsiOtoSE;
  engine::AudioClip ButtonSE;
  engine::AudioClip ClearSE;

  // The walking penguin: mirrored on the next step, and its scale now.
  bool PW = false;
  float x = 3;
  float y = 2;

  void Awake() override;
  void Start() override;

  void PushBackButton();
  void PushShareButton();
  // The walk, from 6 s: twenty passes a second apart, then the finale.
  void PlayAnime();
  // One step: slimmer, a footstep, the other foot.
  void PengunWork();

 private:
  void Pass(int stage);
  // The picture of a stage: one of the twenty the scene binds, or a card made for a later stage.
  engine::ObjectRef StagePicture(int stage) const;
  engine::ComponentRef<engine::AudioSource> audio;
  std::vector<engine::ObjectRef> laterCards_;  // stage kStagePictures + 1 onwards
};

void RegisterGozitudan(engine::ComponentRegistry& registry);

}  // namespace pomrit
