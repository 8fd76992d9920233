#pragma once
// Content that arrives in parts: a browser's page carries the title's scene, pictures and fonts in its
// first download and fetches the rest once the title is shown. The engine asks this before it builds a
// scene; a scene whose part is still on its way waits (Engine::sceneWaiting) and is built once it is on
// hand. A game whose content is all on disk has none (EngineConfig::arrival).

#include <string_view>

namespace engine {

class ContentArrival {
 public:
  enum class State { Arriving, Arrived, Failed };

  virtual ~ContentArrival() = default;
  // True once `scene`, and everything it shows, can be read.
  virtual bool Holds(std::string_view scene) const = 0;
  // What became of the part still to come.
  virtual State state() const = 0;
  // After a failure, fetches the part again.
  virtual void Retry() = 0;
};

}  // namespace engine
