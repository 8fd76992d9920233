#pragma once
// The wait for content still on its way (the browser's page fetches all but the title after the title
// is shown): while a scene the player asked for has not arrived, a card over the fader's closed cover
// says so in the player's language and takes every tap; if the download failed it says that, and a tap
// tries again. The fader adds it to itself when the content comes in parts (EngineConfig::arrival).
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class ContentWait : public engine::Component {
 public:
  // Above the fader's cover.
  static constexpr int kCardOrder = 100001;

  void Update() override;
  void OnPointerClick(const engine::PointerEventData& event) override;

  // The card is up (tests).
  bool shown() const;

 private:
  void BuildCard();

  engine::ObjectRef card_;
};

void RegisterContentWait(engine::ComponentRegistry& registry);

}  // namespace pomrit
