#pragma once
// Owns every scene object, keeps the per-frame lists of components, and carries out destruction.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/game_object.h"

namespace engine {

class Engine;

class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Under `parent`, or at the end of the roots when parent is null.
  GameObject& Create(std::string name, GameObject* parent);
  // Not in the hierarchy until AddRoot (scene loads build aside, then commit).
  GameObject& CreateDetached(std::string name);
  void AddRoot(GameObject& object);
  // Frees objects made by CreateDetached that never joined (a scene that failed to build).
  void Discard(GameObject& root);

  void Attached(Component& component);  // called by GameObject::AttachComponent
  void Awake(Component& component);

  void RequestDestroy(GameObject& object, double at);
  void RequestDestroy(Component& component);
  // Carries out every destruction due at `now`.
  void SweepDue(double now);
  // Destroys every object not marked persistent, at once.
  void DestroyScene();
  void MakePersistent(GameObject& object);
  void SetSceneName(std::string name) { sceneName_ = std::move(name); }

  void RunStarts(double now);
  // Something may have let a waiting component start: an object shown, moved or a component enabled.
  void StartsMayRun() { startsMayRun_ = true; }
  void RunFixedUpdates();
  void RunUpdates();

  const std::vector<GameObject*>& roots() const {
    if (rootHoles_ != 0) CloseRootHoles();
    return roots_;
  }
  std::vector<GameObject*>& mutableRoots() {
    if (rootHoles_ != 0) CloseRootHoles();
    persistentRootsStale_ = true;
    rootSlotsKnown_ = false;  // the caller may move roots about
    return roots_;
  }
  // The persistent roots, in root order. Finders look through these first: kept until the roots or
  // what is persistent change, so that a look-up among many scene roots does not first scan them all.
  const std::vector<GameObject*>& persistentRoots() const;
  GameObject* ById(std::uint64_t id) const;
  std::size_t objectCount() const { return objects_.size(); }

 private:
  struct DestroyRequest {
    std::weak_ptr<GameObject> object;
    double at;
    std::uint64_t order;  // requests due together go in the order they were made
  };
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
  void CallOnDestroy(const std::vector<GameObject*>& doomed);
  void Remove(const std::vector<GameObject*>& doomed);
  void RemoveComponents(std::vector<Component*> doomed);
  void CompactLists(const std::vector<Component*>& doomed);
  void AppendRoot(GameObject& object);
  // Roots going one or a few a frame leave holes, closed the next time anyone reads the roots (every
  // reader walks them all anyway) or once they are half of the list: taking one root out of the middle
  // of many would move all those behind it.
  void CloseRootHoles() const;

  Engine& engine_;
  std::unordered_map<std::uint64_t, std::shared_ptr<GameObject>> objects_;
  mutable std::vector<GameObject*> roots_;  // null where a root went since the holes were last closed
  mutable std::size_t rootHoles_ = 0;
  // Each root's rootSlot_ is its place in roots_ (kept by appending; lost when roots move about).
  mutable bool rootSlotsKnown_ = false;
  mutable std::vector<GameObject*> persistentRoots_;
  mutable bool persistentRootsStale_ = false;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  // A heap, soonest first: a frame looks only at the requests due, however many wait for later.
  std::vector<DestroyRequest> destroyRequests_;
  std::uint64_t destroyOrder_ = 0;
  std::vector<Component*> componentDestroys_;
  std::uint64_t nextId_ = 1;
  std::string sceneName_;
  bool startsMayRun_ = false;
};

}  // namespace engine
