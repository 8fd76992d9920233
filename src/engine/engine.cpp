/*
 * Drives a running game: builds scenes from content, advances them frame by frame, and answers
 * searches over the live objects. State sits in one Impl, and the Engine methods mostly forward to
 * it. Boot reads the configuration, checks the text tables and builds the first scene; after that
 * the host calls RunFrame, which runs the stages of a frame in a fixed order. A scene request made
 * during a frame is only noted, and is carried out near the frame's end, when no update is
 * running. Scene loads and template copies follow one pattern: build, fill in the words, then
 * Awake.
 */
#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/clip_catalog.h"
#include "engine/audio/mixer.h"
#include "engine/component_registry.h"
#include "engine/content/content_arrival.h"
#include "engine/content/game_config.h"
#include "engine/content/scene_builder.h"
#include "engine/content/scene_clips.h"
#include "engine/content/scene_library.h"
#include "engine/engine_internals.h"
#include "engine/frame_clock.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/routine_scheduler.h"
#include "engine/scene_watcher.h"
#include "engine/services.h"
#include "engine/store/settings_store.h"
#include "engine/text/text_tables.h"
#include "engine/time.h"
#include "engine/trace.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "tween/runner.h"

namespace engine {

namespace {

// The longest step, in seconds, that one frame may advance. After a stall of 2 s the clock is told
// 0.333 s, so the game slows down instead of catching up in one huge step.
constexpr double kMaxFrame = 1.0 / 3.0;

std::shared_ptr<PlatformServices> ServicesOrRecorder(const EngineConfig& config) {
  if (config.services) return config.services;
  return std::make_shared<HeadlessServices>();
}

// Falls back to an empty catalog so that `clips` is never null: the library and
// EngineInternals::clips dereference it without a check.
std::shared_ptr<const ClipCatalog> ClipsOrNone(const EngineConfig& config) {
  if (config.clips) return config.clips;
  return std::make_shared<TableClipCatalog>();
}

// Settings cannot work without storage, so a config that has none makes the Engine constructor
// throw instead of failing at the first write.
Storage& RequiredStorage(const EngineConfig& config) {
  if (!config.storage) throw std::invalid_argument("the engine was given no storage for its settings");
  return *config.storage;
}

// Subscribes the listener and hands the same trace on, so that it can run inside the initializer
// of `log`: the listener is in place before anything else is given the trace.
Trace& WithFirstListener(Trace& trace, const EngineConfig& config) {
  if (config.traceListener) trace.Subscribe(config.traceListener);
  return trace;
}

}  // namespace

// Members are initialized in the order of their declarations below, whatever the order of the
// initializer list, and many take references to earlier ones. `config` and `trace` must stay above
// `log`, `time` above `clock`, and `registry`, `clips` and `texts` above `library`. Destruction
// runs the other way: the world goes while tweens, settings and services still exist.
struct Engine::Impl {
  explicit Impl(Engine& self, EngineConfig cfg)
      : config(std::move(cfg)),
        log(WithFirstListener(trace, config)),
        clock(time),
        random(config.seed),
        platform(ServicesOrRecorder(config)),
        services(*platform, log, trace),
        clips(ClipsOrNone(config)),
        world(self),
        routines(time, clock),
        pointer([&self](Vec2 p) { return self.RaycastAll(p); }),
        texts(TextTables::Load(config.contentDir)),
        language(config.language),
        library(config.contentDir, registry, *clips, texts) {
    for (const std::string& problem : config.startProblems) log.Write(problem);
    // The cast holds because ServicesOrRecorder makes a HeadlessServices exactly when the config
    // brings no services. Otherwise `headless` stays null.
    if (!config.services) headless = static_cast<HeadlessServices*>(platform.get());
    input.SetDragThreshold(config.dragThreshold);
    mixer.SetOutput(config.audioOutput);
    // The callbacks here capture `this`, which stays valid because Impl lives on the heap and
    // keeps its address.
    settings =
        std::make_unique<SettingsStore>(config.dataDir, RequiredStorage(config), [this](const std::string& m) { log.Write(m); });
    // A write of 3 to the key "Level" is traced as "pref" with the text "Level 3".
    settings->SetWriteObserver(
        [this](const std::string& key, int value) { trace.Emit("pref", key + " " + std::to_string(value)); });
  }

  EngineConfig config;
  ComponentRegistry registry;
  Trace trace;
  Log log;
  Time time;
  FrameClock clock;
  Random random;
  Input input;
  Mixer mixer;
  std::shared_ptr<PlatformServices> platform;
  HeadlessServices* headless = nullptr;
  Services services;
  std::unique_ptr<SettingsStore> settings;
  tween::Runner tweens;
  std::shared_ptr<const ClipCatalog> clips;
  World world;
  RoutineScheduler routines;
  PointerDispatcher pointer;
  TextTables texts;
  std::string language;
  SceneLibrary library;
  // Mutable because DrawList is const yet rebuilds the order on each call.
  mutable DrawOrderBuilder drawOrder;
  GameConfig game;
  // Empty until a first scene is built; a failed load leaves it naming the scene that still runs.
  std::string activeScene;
  std::string lastError;
  std::string pendingScene;
  bool loadPending = false;
  std::string lastScene;  // LoadSceneLast
  // Summed over every scene change and not reset.
  std::size_t strandedTimers = 0;
  bool lastPending = false;
  bool waiting = false;  // a requested scene waits for its content
  // Not owned, and null when nobody watches.
  SceneWatcher* watcher = nullptr;
};

World& EngineInternals::world(Engine& engine) {
  return engine.impl_->world;
}
RoutineScheduler& EngineInternals::routines(Engine& engine) {
  return engine.impl_->routines;
}
const ClipCatalog& EngineInternals::clips(Engine& engine) {
  return *engine.impl_->clips;
}

// While Impl is being constructed `impl_` is not set yet, so its constructor may store the
// reference to the engine but must not call the engine's methods through it.
Engine::Engine(EngineConfig config) : impl_(std::make_unique<Impl>(*this, std::move(config))) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
Engine::~Engine() = default;

ComponentRegistry& Engine::registry() {
  return impl_->registry;
}
const EngineConfig& Engine::config() const {
  return impl_->config;
}

// Each failure is logged, copied to `error` if the caller gave one, and ends the start. A first
// scene that fails has already been logged by LoadSceneNow.
bool Engine::Boot(std::string* error) {
  std::string why;
  if (!ReadGameConfig(impl_->config.contentDir, impl_->game, why)) {
    impl_->log.Write(why);
    if (error) *error = why;
    return false;
  }
  impl_->clock.SetFixedStep(impl_->game.fixedStep);
  // The tables were loaded in Impl's constructor, which had no way to return their errors. They
  // are reported here together, one to a line.
  if (!impl_->texts.errors().empty()) {
    std::string list;
    for (const std::string& e : impl_->texts.errors()) list += (list.empty() ? "" : "\n") + e;
    impl_->log.Write(list);
    if (error) *error = list;
    return false;
  }
  if (!LoadSceneNow(impl_->game.firstScene)) {
    if (error) *error = impl_->lastError;
    return false;
  }
  if (impl_->config.readScenesAhead) impl_->library.ReadAhead();
  return true;
}

void Engine::ReadScenesAhead() {
  impl_->library.ReadAhead();
}

// Fetches the definition before touching the world, so a scene that cannot be read leaves the
// current one running and only sets the error.
bool Engine::LoadSceneNow(const std::string& name) {
  Impl& m = *impl_;
  std::string error;
  std::shared_ptr<const SceneDef> def = m.library.Get(name, error);
  if (!def) {
    m.lastError = error;
    m.log.Write(error);
    return false;
  }
  m.world.SetSceneName(name);
  SceneBuilder builder(m.world, def->templates);
  // The new roots are held aside until DestroyScene has cleared the old scene, and join the world
  // after that.
  const std::vector<GameObject*> roots = builder.BuildScene(*def);
  m.world.DestroyScene();
  // Whatever the scene just left scheduled with no owner would run over what is gone: a fault, made
  // visible here in every build (the leak check leaves every scene at many moments and looks for it).
  if (const std::size_t stranded = m.tweens.NewEra(); stranded > 0) {
    m.strandedTimers += stranded;
    // `activeScene` still holds the old name here, so the message names the scene that left the
    // timers behind.
    m.trace.Emit("leak", std::to_string(stranded) + " timers of " + m.activeScene + " outlive it");
  }
  // Roots join before any Awake runs, because Find and its relatives search the world's roots: an
  // Awake can then look up any object of its scene.
  for (GameObject* root : roots) m.world.AddRoot(*root);
  m.activeScene = name;
  m.lastError.clear();
  ShowWords(builder.components());
  for (Component* c : builder.components()) m.world.Awake(*c);
  // A copy that removes itself in Awake (a second main manager) goes before the scene's first frame.
  m.world.SweepDue(m.time.time());
  m.trace.Emit("scene", name);
  return true;
}

void Engine::RunFrame() {
  // At 60 fps the step is 1/60 s. An fps of 0 or less counts as 1, which avoids a division by
  // zero; the resulting 1 s is then cut to kMaxFrame.
  RunFrame(1.0 / std::max(1, impl_->config.fps));
}

void Engine::RunFrame(double deltaSeconds) {
  Impl& m = *impl_;
  // A negative step counts as 0, so time does not run backwards.
  m.clock.BeginFrame(std::clamp(deltaSeconds, 0.0, kMaxFrame));
  m.mixer.SetNow(m.time.unscaledTime());
  m.world.RunStarts(m.time.time());
  // May run no times or several times in one frame, depending on how much time the clock has
  // gathered.
  while (m.clock.NextFixedStep()) {
    m.world.RunFixedUpdates();
    m.routines.ResumeFixedStep();
  }
  for (const Input::Event& e : m.input.TakeQueued()) {
    // Input notes the event before the pointer delivers it, so a handler that asks Input finds
    // this event already counted.
    m.input.NoteDelivered(e);
    m.pointer.Deliver(e, m.input.dragThreshold());
  }
  m.world.RunUpdates();
  m.routines.ResumeFrame();
  m.tweens.Update(m.time.deltaTime());
  // Removes what has fallen due. An object destroyed with no delay during this frame's updates is
  // due at this same time, so it goes here and not in the middle of an update.
  m.world.SweepDue(m.time.time());
  // A scene whose content is still on its way stays asked for, and is built in the first frame after
  // it has arrived.
  const auto arrived = [&m](const std::string& scene) {
    // Without an arrival source in the config all content counts as present.
    return !m.config.arrival || m.config.arrival->Holds(scene);
  };
  m.waiting = false;
  if (m.loadPending) {
    if (arrived(m.pendingScene)) {
      // Cleared before the load, so that a LoadScene called from an Awake of the new scene sets it
      // again and is served in the next frame. A load that fails is not retried.
      m.loadPending = false;
      LoadSceneNow(m.pendingScene);
    } else {
      m.waiting = true;
    }
  }
  // Comes after the ordinary request: if A was asked for with LoadScene and B with LoadSceneLast,
  // and both have arrived, A is built first and B then replaces it in the same frame.
  if (m.lastPending) {
    if (arrived(m.lastScene)) {
      m.lastPending = false;
      LoadSceneNow(m.lastScene);
    } else {
      m.waiting = true;
    }
  }
  m.clock.EndFrame();
}

// Only notes the name; a second call before the request is served replaces the first. The name is
// not checked here, so a bad one shows up later in lastLoadError.
void Engine::LoadScene(std::string name) {
  impl_->pendingScene = std::move(name);
  impl_->loadPending = true;
}

void Engine::LoadSceneLast(std::string name) {
  impl_->lastScene = std::move(name);
  impl_->lastPending = true;
}

bool Engine::SceneExists(std::string_view name) const {
  return impl_->library.Exists(name);
}

std::string Engine::CheckScene(std::string_view name) {
  std::string error;
  impl_->library.Get(std::string(name), error);
  return error;
}

const std::string& Engine::activeSceneName() const {
  return impl_->activeScene;
}
const std::string& Engine::lastLoadError() const {
  return impl_->lastError;
}
// Tells how the last RunFrame ended, while loadPending turns true as soon as a scene is asked for.
bool Engine::sceneWaiting() const {
  return impl_->waiting;
}
bool Engine::loadPending() const {
  return impl_->loadPending || impl_->lastPending;
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  impl_->world.SetSceneName(impl_->activeScene);
  return impl_->world.Create(std::move(name), parent);
}

// Returns null for an empty template or a destroyed parent. References that the builder passes to
// the callback are looked up among all live objects, inactive ones too.
GameObject* Engine::Instantiate(const Template& original, GameObject& parent) {
  if (!original || parent.destroyed()) return nullptr;
  Impl& m = *impl_;
  SceneBuilder builder(m.world, original.set());
  GameObject& copy = builder.BuildCopy(*original.def(), parent,
                                       [this](const std::string& ref) { return FindIncludingInactive(ref); });
  // The copy's own rotation is reset whatever its template says; its children keep theirs.
  copy.SetLocalEulerAngles({0, 0, 0});
  ShowWords(builder.components());
  for (Component* c : builder.components()) m.world.Awake(*c);
  return &copy;
}

// Counts in game time: at 12 s a delay of 1.5 falls due at 13.5, and the object goes with a sweep
// from then on. A negative delay counts as 0.
void Engine::Destroy(GameObject& object, double delay) {
  impl_->world.RequestDestroy(object, impl_->time.time() + std::max(0.0, delay));
}

void Engine::Destroy(Component& component) {
  impl_->world.RequestDestroy(component);
}

void Engine::ShowWords(const std::vector<Component*>& made) {
  for (Component* c : made) {
    if (auto* text = dynamic_cast<Text*>(c); text && !text->key.empty()) text->text = Words(text->key.key);
  }
}

const TextTables& Engine::texts() const {
  return impl_->texts;
}

const std::string& Engine::language() const {
  return impl_->language;
}

// An unknown language changes nothing and returns false. Otherwise every live Text with a key is
// rewritten, inactive ones included, replacing whatever code had put there; a Text without a key
// keeps its words. The language is stored first because Words reads it.
bool Engine::SetLanguage(std::string_view language) {
  if (!impl_->texts.HasLanguage(language)) return false;
  impl_->language = std::string(language);
  ForEachObject([this](GameObject& o) {
    for (Text* text : o.GetComponents<Text>()) {
      if (!text->key.empty()) text->text = Words(text->key.key);
    }
  });
  return true;
}

void Engine::AnnounceScene(const std::string& name) {
  // A scene whose content is still on its way has nothing to prepare from yet.
  const bool arrived = !impl_->config.arrival || impl_->config.arrival->Holds(name);
  if (impl_->watcher && arrived && SceneExists(name)) impl_->watcher->SceneComing(name);
}

// The watcher must outlive its registration; passing null ends it.
void Engine::WatchScenes(SceneWatcher* watcher) {
  impl_->watcher = watcher;
}

ScenePictures Engine::PicturesOf(const std::string& name) {
  std::string error;
  const std::shared_ptr<const SceneDef> def = impl_->library.Get(name, error);
  if (!def) return {};
  // The qualifier is needed, as the member function of the same name hides the free one.
  ScenePictures pictures = engine::PicturesOf(*def);
  for (TextUse& text : pictures.texts) {
    if (!text.key.empty()) text.text = Words(text.key);
  }
  return pictures;
}

std::vector<std::string> Engine::ClipsNamedBy(const std::string& scene) {
  std::string error;
  const std::shared_ptr<const SceneDef> def = impl_->library.Get(scene, error);
  return def ? engine::ClipsNamedBy(*def) : std::vector<std::string>{};
}

// A key with no words in the current language is returned as it is, so the gap shows on the
// screen.
std::string Engine::Words(std::string_view key) const {
  if (const std::string* words = impl_->texts.Find(impl_->language, key)) return *words;
  return std::string(key);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  impl_->world.MakePersistent(object);
}

namespace {

// Visits a parent before its children and skips a destroyed object with everything under it. The
// children are listed after the visit, so those the visitor adds to `o` itself are visited too.
void Visit(GameObject& o, const std::function<void(GameObject&)>& visit) {
  if (o.destroyed()) return;
  visit(o);
  // Children may change under a visitor that instantiates; walk a copy.
  const std::vector<GameObject*> children = o.children();
  for (GameObject* child : children) Visit(*child, visit);
}

// Depth first, in the order ForEachObject visits; stops at the first object that `match` takes.
template <typename Match>
GameObject* FirstInTree(GameObject& o, const Match& match) {
  if (o.destroyed()) return nullptr;
  if (match(o)) return &o;
  for (GameObject* child : o.children()) {
    if (GameObject* found = FirstInTree(*child, match)) return found;
  }
  return nullptr;
}

// The first non-null answer of `visit` over the roots in RootObjects' order (persistent ones first),
// without making that list.
template <typename Visit>
GameObject* FirstRoot(const World& world, const Visit& visit) {
  for (GameObject* root : world.persistentRoots()) {
    if (GameObject* found = visit(*root)) return found;
  }
  for (GameObject* root : world.roots()) {
    // The world's roots include the persistent ones, which the first loop has already asked.
    if (root->persistent()) continue;
    if (GameObject* found = visit(*root)) return found;
  }
  return nullptr;
}

template <typename Match>
GameObject* FirstObject(const World& world, const Match& match) {
  return FirstRoot(world, [&](GameObject& root) { return FirstInTree(root, match); });
}

// A path must start at a root: "Canvas/Menu/Play" looks for a root "Canvas" and asks it for
// "Menu/Play". If that finds nothing suitable, the next root of the same name is tried. A bare
// name matches at any depth, and with `activeOnly` an inactive match is passed over and the search
// goes on.
GameObject* FindByRef(const World& world, std::string_view ref, bool activeOnly) {
  const bool isPath = ref.find('/') != std::string_view::npos;
  if (isPath) {
    const std::string_view first = ref.substr(0, ref.find('/'));
    return FirstRoot(world, [&](GameObject& root) -> GameObject* {
      if (root.destroyed() || root.name() != first) return nullptr;
      GameObject* o = root.Find(ref.substr(first.size() + 1));
      return o && (!activeOnly || o->activeInHierarchy()) ? o : nullptr;
    });
  }
  return FirstObject(
      world, [&](const GameObject& o) { return o.name() == ref && (!activeOnly || o.activeInHierarchy()); });
}

}  // namespace

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  // RootObjects returns a list of its own, so roots created by the visitor do not disturb the loop
  // and are not visited.
  for (GameObject* root : RootObjects()) Visit(*root, visit);
}

// Two passes put the persistent roots first while keeping the world's order within each group.
// FirstRoot must follow the same order, or Find and ForEachObject would disagree on which object
// comes first.
std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> roots;
  for (GameObject* r : impl_->world.roots()) {
    if (r->persistent() && !r->destroyed()) roots.push_back(r);
  }
  for (GameObject* r : impl_->world.roots()) {
    if (!r->persistent() && !r->destroyed()) roots.push_back(r);
  }
  return roots;
}

GameObject* Engine::FirstObjectWhere(const std::function<bool(const GameObject&)>& match) const {
  return FirstObject(impl_->world, match);
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
  return FindByRef(impl_->world, nameOrPath, true);
}

GameObject* Engine::FindIncludingInactive(std::string_view nameOrPath) const {
  return FindByRef(impl_->world, nameOrPath, false);
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  return FirstObject(impl_->world,
                     [&](const GameObject& o) { return o.CompareTag(tag) && o.activeInHierarchy(); });
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  ForEachObject([&](GameObject& o) {
    if (o.CompareTag(tag) && o.activeInHierarchy()) found.push_back(&o);
  });
  return found;
}

GameObject* Engine::FindById(std::uint64_t id) const {
  return impl_->world.ById(id);
}

void Engine::HandOverDrag(GameObject& to) {
  impl_->pointer.HandOverDrag(to);
}

std::vector<GameObject*> Engine::RaycastAll(Vec2 canvasPoint) const {
  return HitTest(impl_->world.roots(), canvasPoint);
}

// The list belongs to the engine's builder, so a caller that needs it beyond the next call should
// copy it.
const std::vector<GameObject*>& Engine::DrawList() const {
  return impl_->drawOrder.Build(impl_->world.roots());
}

const Time& Engine::time() const {
  return impl_->time;
}
Random& Engine::random() {
  return impl_->random;
}
Input& Engine::input() {
  return impl_->input;
}
Mixer& Engine::audio() {
  return impl_->mixer;
}

const Mixer& Engine::audio() const {
  return impl_->mixer;
}
Log& Engine::log() {
  return impl_->log;
}
Trace& Engine::trace() {
  return impl_->trace;
}
Services& Engine::services() {
  return impl_->services;
}
HeadlessServices* Engine::headlessServices() {
  return impl_->headless;
}
SettingsStore& Engine::settings() {
  return *impl_->settings;
}
std::size_t Engine::strandedTimers() const {
  return impl_->strandedTimers;
}

tween::Runner& Engine::tweens() {
  return impl_->tweens;
}
AudioClip Engine::Clip(const std::string& name) const {
  return impl_->clips->Clip(name);
}

const std::string& Engine::Setting(std::string_view key) const {
  // Static, so that the reference returned for an unknown key stays valid after the call.
  static const std::string kNone;
  auto it = impl_->game.settings.find(key);
  return it == impl_->game.settings.end() ? kNone : it->second;
}

}  // namespace engine
