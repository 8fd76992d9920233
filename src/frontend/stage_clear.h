#pragma once
// The clear scene, right after the last stage. The clear title grows in slowly; the epilogue and share
// buttons pop in one after the other, then the speech bubble and its comment, and last the way back to
// the title. Each visit stores "PENGUIN" = 1, so the title shows the penguin that finished the game.
//
// The epilogue is behind a rewarded video: its button opens a dialog whose go button asks for the
// advert. The reward may be reported from the advertising SDK's own thread, so its handler only raises
// a flag; the next frame starts the music (if stage twenty left it off) and fades to the epilogue.
#include <atomic>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class AudioSource;
class ComponentRegistry;
class Panel;
}  // namespace engine

namespace pomrit {

class StageClear : public engine::Component {
 public:
  // Set by the scene content.
  engine::ObjectRef TextCLEAR;
  engine::ObjectRef Hukidasi;
  engine::ObjectRef Comment;
  engine::ObjectRef ButtonGozitudan;
  engine::ObjectRef ButtonShare;
  engine::ObjectRef ButtonModoru;
  engine::AudioClip ButtonSE;
  engine::AudioClip KodomoSE;
  engine::ObjectRef ImageGozitudan;
  engine::ObjectRef GoButtonGozitudan;  // bound to PushPlayGozitudan by the content; never touched here
  engine::ComponentRef<engine::Panel> DialogGozitudan;

  void Awake() override;
  void Start() override;
  void Update() override;

  void BackButton();
  void ShareButton();
  void PushGozitudan();
  void PushPlayGozitudan();
  // The dialog's close button, for a player who would rather not watch (or has no advert to watch):
  // the dialog folds back so that the next opening pops up again.
  void CloseGozitudan();

  // The reward has been earned and the change to the epilogue not yet started.
  bool GozituFlag() const { return gozituFlag_->load(); }

 private:
  engine::ComponentRef<engine::AudioSource> audio;
  // Shared with the reward handler, which the advert component keeps after this scene is gone: it
  // holds only a weak link, so a late reward touches nothing.
  std::shared_ptr<std::atomic<bool>> gozituFlag_ = std::make_shared<std::atomic<bool>>(false);
};

void RegisterStageClear(engine::ComponentRegistry& registry);

}  // namespace pomrit
