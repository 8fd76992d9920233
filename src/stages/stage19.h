#pragma once
// Stage nineteen: a three-box number lock. Digits dropped on the boxes open their lids; once all three
// hold one, the boxes are checked one after the other with a circle or a cross, and 1-1-9 brings the
// fish out of a puff of smoke while anything else ends the stage. Sits on the "GameManager" object,
// where the drop rules find it.

#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/template.h"
#include "stages/stage_script.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class GameManager;
class GameOverManager;

class Stage19 : public StageScript {
 public:
  static constexpr int kBoxes = 3;

  // The digit pictures inside each box, one per digit.
  engine::ObjectRef Box1Number0, Box1Number1, Box1Number2, Box1Number3, Box1Number4, Box1Number5, Box1Number6,
      Box1Number7, Box1Number8, Box1Number9;
  engine::ObjectRef Box2Number0, Box2Number1, Box2Number2, Box2Number3, Box2Number4, Box2Number5, Box2Number6,
      Box2Number7, Box2Number8, Box2Number9;
  engine::ObjectRef Box3Number0, Box3Number1, Box3Number2, Box3Number3, Box3Number4, Box3Number5, Box3Number6,
      Box3Number7, Box3Number8, Box3Number9;
  engine::ObjectRef Box1huta, Box2huta, Box3huta;
  engine::ObjectRef Maru1, Batu1, Maru2, Batu2, Maru3, Batu3;
  engine::ObjectRef Azi, Imo;
  engine::Template SmokeTemplate;
  engine::ObjectRef GameLayer;

  engine::AudioClip SmokeSE;
  engine::ComponentRef<engine::AudioSource> audioSource;
  // The digit each box holds, "0" to "9"; none while the box is empty.
  std::optional<std::string> SEIKAI_NUMBER1, SEIKAI_NUMBER2, SEIKAI_NUMBER3;

  void Start() override;

  void HitNumber1(int num);
  void HitNumber2(int num);
  void HitNumber3(int num);
  void Hantei();

 private:
  void HitNumber(int box, int num);
  void Mark(int box);
  bool Right(int box) const;
  bool AllFilled() const;

  // Set when a judgement has ended the stage one way; a later judgement leaves the outcome alone.
  bool decided_ = false;
};

void RegisterStage19(engine::ComponentRegistry& registry);

}  // namespace pomrit
