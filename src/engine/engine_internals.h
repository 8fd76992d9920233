#pragma once
// Engine-internal access to the parts behind Engine (not for game code).

namespace engine {

class Engine;
class World;
class RoutineScheduler;
class ComponentRegistry;
class ClipCatalog;
struct GameConfig;

struct EngineInternals {
  static World& world(Engine& engine);
  static RoutineScheduler& routines(Engine& engine);
  static const ClipCatalog& clips(Engine& engine);
};

}  // namespace engine
