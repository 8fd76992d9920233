/*
 * Each frame follows the engine's waiting state with one card, kept in card_ and switched on or
 * off as needed. While the card is up its wording follows the arrival's state, and a tap asks a
 * failed arrival to try again.
 */
#include "frontend/content_wait.h"

#include <string_view>

#include "engine/component_registry.h"
#include "engine/content/content_arrival.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/pointer_event.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace pomrit {

namespace {
constexpr std::string_view kWaitKey = "Loading.Wait";
constexpr std::string_view kFailedKey = "Loading.Failed";

// Without an arrival in the configuration nothing can have failed, so the answer is false.
bool Failed(engine::Engine& engine) {
  const engine::ContentArrival* arrival = engine.config().arrival.get();
  return arrival && arrival->state() == engine::ContentArrival::State::Failed;
}
}  // namespace

void ContentWait::BuildCard() {
  engine::GameObject& card = engine().CreateObject("ContentWait", &gameObject());
  card.SetRectSize({engine::kCanvasWidth, engine::kCanvasHeight});
  card.AddComponent<engine::Panel>().order = kCardOrder;
  // Draws nothing (the fader's cover is the dark behind it) and takes every tap meant for the scene
  // still on screen.
  card.AddComponent<engine::Image>().sprite = "";
  engine::GameObject& words = engine().CreateObject("Words", &card);
  words.SetRectSize({engine::kCanvasWidth - 120, 240});
  auto& text = words.AddComponent<engine::Text>();
  text.color = {1, 1, 1, 1};
  text.size = 40;
  card_ = card;
}

void ContentWait::Update() {
  engine::GameObject* card = card_.get();
  if (!engine().sceneWaiting()) {
    if (card) card->SetActive(false);
    return;
  }
  // The card is made on the first wait and reused for later ones.
  if (!card) {
    BuildCard();
    card = card_.get();
  }
  card->SetActive(true);
  // BuildCard gives the card a child of this name with a Text on it; the two names must stay the
  // same.
  auto* text = card->Find("Words")->GetComponent<engine::Text>();
  const std::string_view key = Failed(engine()) ? kFailedKey : kWaitKey;
  // Say runs only when the state changes the key, not on every frame of the wait.
  if (text->key.key != key) text->Say(key);
}

void ContentWait::OnPointerClick(const engine::PointerEventData&) {
  // Failed is true only when the arrival exists, which is what allows the dereference. A tap while
  // the download is still running does nothing.
  if (shown() && Failed(engine())) engine().config().arrival->Retry();
}

bool ContentWait::shown() const {
  const engine::GameObject* card = card_.get();
  return card && card->activeSelf();
}

void RegisterContentWait(engine::ComponentRegistry& registry) {
  registry.Add<ContentWait>("ContentWait");
}

}  // namespace pomrit
