#pragma once
// The phone's back key (Escape in the window), on every screen. What is on top takes it: a full-screen
// advert (its close), the settings panel's reset question and then the panel itself, a stage's pop-ups
// and menu, and otherwise the screen's own way back (stage select and credits go to the title). The
// title keeps its place: leaving the game is the phone's business. Returns false where the key had
// nothing to do (the title, the films), so that a browser's back gesture may leave the page there.

namespace engine {
class Engine;
}

namespace pomrit {

bool PressBackKey(engine::Engine& engine);

}  // namespace pomrit
