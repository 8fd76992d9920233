#pragma once
// A speech bubble that shows the words of a voice line while it plays, so every line can be read as
// well as heard. The scene pairs each clip with its words; a clip it does not know leaves it as it is.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/text/text_key.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class SpeechBubble : public engine::Component {
 public:
  std::vector<engine::AudioClip> clips;
  std::vector<engine::TextKey> lines;  // lines[i] is what clips[i] says, a key of the text tables
  engine::ObjectRef Bubble;        // shown while a line is said
  engine::ObjectRef Label;         // the text inside it
  float linger = 0.4f;             // seconds the words stay after their clip ends

  void Awake() override;
  void Start() override;
  void Say(const engine::AudioClip& clip);

 private:
  engine::Vec3 rest_{1, 1, 1};
  std::uint64_t said_ = 0;  // the latest line; an older line's hiding leaves a newer one up
};

void RegisterSpeechBubble(engine::ComponentRegistry& registry);

}  // namespace pomrit
