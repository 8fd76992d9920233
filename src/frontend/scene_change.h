#pragma once
// The ending's scenes change scene through the fader, 0.5 s each way.
#include <string>

namespace engine {
class Engine;
}

namespace pomrit {

void ChangeSceneWithFade(engine::Engine& engine, std::string scene);

}  // namespace pomrit
