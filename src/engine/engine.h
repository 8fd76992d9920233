#pragma once
// One run of the game: scenes, the frame loop, time, input, audio, settings, log, trace, services,
// random numbers and the animation runner. docs/engine.md gives the frame order.
//
//   engine::Engine engine(config);
//   RegisterCoreComponents(engine.registry());   // ... every module's types
//   if (!engine.Boot(&error)) ...                // loads game.json's firstScene
//   for (;;) engine.RunFrame();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/content/scene_pictures.h"
#include "engine/engine_config.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/template.h"
#include "engine/time.h"
#include "engine/trace.h"

namespace tween {
class Runner;
}

namespace engine {

class ComponentRegistry;
class HeadlessServices;
class Input;
class Log;
class Mixer;
class Random;
class SceneWatcher;
class TextTables;
class Services;
class SettingsStore;
class Time;
class Trace;

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  ComponentRegistry& registry();
  const EngineConfig& config() const;

  // Reads content/game.json and loads its firstScene at once (Awake runs; Start comes with the first
  // frame). False with the reason in `error` when game.json or the scene is unusable.
  bool Boot(std::string* error = nullptr);
  // Starts reading every scene on a thread of its own, so that later loads find them parsed (Boot does
  // this itself when the config says readScenesAhead; the window waits for its first frame instead).
  void ReadScenesAhead();
  // Advances one frame of 1/fps.
  void RunFrame();
  // Advances one frame of the given length (the window's real frame time, clamped to 1/3 s).
  void RunFrame(double deltaSeconds);

  // --- scenes
  // Loads at the safe point after this frame's updates. A scene that fails to load leaves the current
  // one running; the error is logged and kept in lastLoadError().
  void LoadScene(std::string name);
  // A load from outside the game (a test script's goto): it comes after any load the game asks for in this
  // frame, so a fader finishing in the same frame cannot undo it.
  void LoadSceneLast(std::string name);
  bool SceneExists(std::string_view name) const;
  // Checks a scene against the registry without loading it; empty when it is fine.
  std::string CheckScene(std::string_view name);
  const std::string& activeSceneName() const;
  // A scene is on its way (a fader began darkening towards it): the watcher hears of it, if there is one
  // and the scene exists and its content is on hand. Nothing is loaded.
  void AnnounceScene(const std::string& name);
  // Who hears of the scenes announced (null: nobody). The watcher must outlive the engine or be unset.
  void WatchScenes(SceneWatcher* watcher);
  // What the scene's content draws (its objects', hidden ones too, and its templates'), texts in the
  // language played; nothing for a scene that cannot be read.
  ScenePictures PicturesOf(const std::string& name);
  const std::string& lastLoadError() const;
  bool loadPending() const;
  // A scene was asked for whose content has not arrived yet (EngineConfig::arrival): it is built as
  // soon as it has, and the scene shown meanwhile goes on running.
  bool sceneWaiting() const;

  // --- objects
  // A new empty object in the active scene, at the root or under `parent`.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A copy of the template under `parent`, unrotated (the template's position and scale are kept); its
  // components' Awake runs before this returns, Start before its first frame.
  GameObject* Instantiate(const Template& original, GameObject& parent);
  // Takes effect at the end of this frame, or `delay` seconds of game time later.
  void Destroy(GameObject& object, double delay = 0);
  void Destroy(Component& component);
  // Keeps the object (moved to the root) across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // Finders see the loaded scene and the persistent objects, skipping destroyed ones.
  // By name or root path ("Canvas/Menu"), active objects only.
  GameObject* Find(std::string_view nameOrPath) const;
  // The first object, in ForEachObject's order, that `match` takes; the walk stops there.
  GameObject* FirstObjectWhere(const std::function<bool(const GameObject&)>& match) const;
  // Including inactive objects.
  GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;  // first active object with the tag
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;  // active, in hierarchy order
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  GameObject* FindById(std::uint64_t id) const;
  std::vector<GameObject*> RootObjects() const;  // persistent ones first, then the scene's, in order
  // Every live object in hierarchy order (pre-order of the roots).
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;

  // --- screen
  // Every object hit at the canvas point, topmost first (reverse draw order). Only objects active in
  // the hierarchy with an Image or Text whose raycastTarget is set are hit.
  std::vector<GameObject*> RaycastAll(Vec2 canvasPoint) const;
  // The drag under way goes on with `to` (a picked-up thing handing the finger to what it became).
  void HandOverDrag(GameObject& to);
  // Objects active in the hierarchy, in draw order (bottom first). The list is rebuilt in place by the
  // next call, so a frame that draws the same scene allocates nothing.
  const std::vector<GameObject*>& DrawList() const;

  // --- services
  const Time& time() const;
  Random& random();
  Input& input();
  Mixer& audio();
  const Mixer& audio() const;
  Log& log();
  Trace& trace();
  Services& services();
  // The engine's own recorder when no platform services were given, else null.
  HeadlessServices* headlessServices();
  SettingsStore& settings();
  tween::Runner& tweens();
  // Timers (timelines, delayed calls, tweens) that a scene scheduled with no owner and that were still
  // pending when it was left, since the engine began; each also writes a "leak" trace line.
  std::size_t strandedTimers() const;
  // A clip by name from the catalog; empty when unknown.
  AudioClip Clip(const std::string& name) const;
  // A string of game.json's "settings"; empty when absent.
  const std::string& Setting(std::string_view key) const;

  // --- words the player reads (content/text)
  const TextTables& texts() const;
  const std::string& language() const;
  // Plays in `language` from now on: every text that names a key, shown or hidden, changes at once.
  // False (nothing changes) for a language without a table.
  bool SetLanguage(std::string_view language);
  // The words of `key` in the language played; the key itself when no table has it, so a slip shows.
  std::string Words(std::string_view key) const;

  // --- sound
  // The clips a scene's content names (its objects' and its templates'), so that a window can make them
  // before their first play; none for a scene that cannot be read.
  std::vector<std::string> ClipsNamedBy(const std::string& scene);

 private:
  friend struct EngineInternals;
  bool LoadSceneNow(const std::string& name);
  void ShowWords(const std::vector<Component*>& made);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  GameObject* o = FirstObjectWhere([includeInactive](const GameObject& o) {
    return (includeInactive || o.activeInHierarchy()) && o.GetComponent<T>();
  });
  return o ? o->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  ForEachObject([&](GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (T* t : o.GetComponents<T>()) found.push_back(t);
  });
  return found;
}

}  // namespace engine
