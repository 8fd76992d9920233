/*
 * Owns the scene objects in a map by id and keeps lists of raw pointers beside it for roots,
 * waiting starts, updates and destructions. An attached component waits in pendingStart_ until
 * RunStarts starts it, and only then do the update passes call it. Destruction is mostly queued:
 * SweepDue calls OnDestroy while everything still stands, then flags, unlists and frees. That
 * order matters, because the lists would otherwise be left pointing at freed memory.
 */
#include "engine/world.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

namespace {
// Absorbs rounding in summed times: something due at 0.1 + 0.2, slightly above 0.3 in floating
// point, still counts as due when the clock reads 0.3.
constexpr double kSameInstant = 1e-9;
const char kPersistentScene[] = "DontDestroyOnLoad";

// Orders the destroy requests' heap with the soonest on top.
template <typename Request>
bool Later(const Request& a, const Request& b) {
  // The standard heap functions keep the greatest element in front, so the comparison is turned
  // round. Equal times fall back to the order of the requests.
  return a.at != b.at ? a.at > b.at : a.order > b.order;
}
}  // namespace

World::World(Engine& engine) : engine_(engine) {}

// Calls no OnDestroy. The map frees its objects in no set order once this body ends, so all of
// them are flagged before the first one goes.
World::~World() {
  // Components may look at their objects while they go; free children before their parents' lists.
  for (auto& [id, object] : objects_) {
    for (std::size_t i = 0; i < object->componentCount(); ++i) object->component(i).destroyed_ = true;
    object->destroyed_ = true;
  }
}

GameObject& World::CreateDetached(std::string name) {
  auto object = std::make_shared<GameObject>(engine_, nextId_++, std::move(name));
  object->scene_ = sceneName_;
  // Taken before the pointer is moved into the map. It stays good when the map grows, since the
  // object itself does not move.
  GameObject& ref = *object;
  objects_.emplace(ref.id(), std::move(object));
  return ref;
}

// A child takes on its parent's persistence, and with it the persistent scene name in place of the
// current one.
GameObject& World::Create(std::string name, GameObject* parent) {
  GameObject& object = CreateDetached(std::move(name));
  if (parent) {
    parent->Adopt(&object);
    object.persistent_ = parent->persistent_;
    if (object.persistent_) object.scene_ = kPersistentScene;
  } else {
    AppendRoot(object);
  }
  return object;
}

void World::AddRoot(GameObject& object) {
  AppendRoot(object);
}

void World::AppendRoot(GameObject& object) {
  object.rootSlot_ = roots_.size();
  roots_.push_back(&object);
}

// Shifts the surviving roots down in order and renumbers them: [A, null, B] becomes [A, B] with B
// in slot 1. It is const because the read-only roots() calls it.
void World::CloseRootHoles() const {
  std::size_t kept = 0;
  for (GameObject* root : roots_) {
    if (!root) continue;
    root->rootSlot_ = kept;
    roots_[kept++] = root;
  }
  roots_.resize(kept);
  rootHoles_ = 0;
  rootSlotsKnown_ = true;
}

// Runs no OnDestroy. A detached root has no parent and is not in roots_, so Remove searches for it
// there, finds nothing and goes on to free it.
void World::Discard(GameObject& root) {
  std::vector<GameObject*> doomed;
  CollectSubtree(root, doomed);
  for (GameObject* o : doomed) o->destroyed_ = true;
  Remove(doomed);
}

// The callback bits decide here, once, which update lists the component joins, so they must be set
// before this call.
void World::Attached(Component& component) {
  pendingStart_.push_back(&component);
  startsMayRun_ = true;
  if (component.callbacks_ & kCbUpdate) updaters_.push_back(&component);
  if (component.callbacks_ & kCbFixedUpdate) fixedUpdaters_.push_back(&component);
}

void World::Awake(Component& component) {
  if (component.awoken_ || component.destroyed_) return;
  // Set before the call, so that an Awake that leads back here does not run twice.
  component.awoken_ = true;
  startsMayRun_ = true;
  component.Awake();
}

// Repeated requests are all queued, while destroyAt_ keeps the soonest. After requests for 5 and
// then 2, the object goes at 2 and the other request later finds its weak pointer expired.
void World::RequestDestroy(GameObject& object, double at) {
  if (object.destroyed_) return;
  object.destroying_ = true;
  object.destroyAt_ = std::min(object.destroyAt_, at);
  destroyRequests_.push_back({object.weak_from_this(), at, destroyOrder_++});
  std::push_heap(destroyRequests_.begin(), destroyRequests_.end(), Later<DestroyRequest>);
}

void World::RequestDestroy(Component& component) {
  if (component.destroyed_ || component.destroying_) return;
  // Keeps the component from being queued twice; RemoveComponents would read the second entry
  // after the first had already been taken from its owner.
  component.destroying_ = true;
  componentDestroys_.push_back(&component);
}

// Parents come before their children, so their OnDestroy runs first too.
void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
  out.push_back(&root);
  for (GameObject* child : root.children_) CollectSubtree(*child, out);
}

// Repeats until a pass finds nothing to do. After 16 passes whatever is still queued waits for the
// next sweep, so objects that keep destroying new ones cannot hold up the frame for ever.
void World::SweepDue(double now) {
  // OnDestroy may destroy more; what it destroys with no delay goes in the same sweep.
  for (int pass = 0; pass < 16; ++pass) {
    std::vector<GameObject*> doomed;
    std::unordered_set<const GameObject*> taken;
    std::vector<DestroyRequest> due;
    while (!destroyRequests_.empty() && destroyRequests_.front().at <= now + kSameInstant) {
      std::pop_heap(destroyRequests_.begin(), destroyRequests_.end(), Later<DestroyRequest>);
      due.push_back(std::move(destroyRequests_.back()));
      destroyRequests_.pop_back();
    }
    // The heap gives them by time, but those due in one sweep go in the order asked. If A was
    // requested first for 2.0 and B second for 1.9, a sweep at 2.0 takes A before B.
    std::sort(due.begin(), due.end(),
              [](const DestroyRequest& a, const DestroyRequest& b) { return a.order < b.order; });
    for (DestroyRequest& r : due) {
      auto object = r.object.lock();
      if (!object || object->destroyed_) continue;
      std::vector<GameObject*> subtree;
      CollectSubtree(*object, subtree);
      for (GameObject* o : subtree) {
        // An object may be requested itself and also lie under a requested parent; it is listed
        // once, so its OnDestroy runs once.
        if (taken.insert(o).second) doomed.push_back(o);
      }
    }
    std::vector<Component*> components;
    // Swapped out, so that requests made by the OnDestroy calls below gather in an empty list for
    // the next pass.
    components.swap(componentDestroys_);
    if (doomed.empty() && components.empty()) return;
    // Everything still stands while OnDestroy runs: parents see their children, handles still read.
    for (Component* c : components) {
      // Components on doomed objects are left to CallOnDestroy, or they would be called twice.
      if (c->awoken_ && !c->destroyed_ && !taken.count(c->owner_)) c->OnDestroy();
    }
    CallOnDestroy(doomed);
    for (GameObject* o : doomed) o->destroyed_ = true;
    // Goes before Remove, because it reaches each component's list through its owner, which Remove
    // may free.
    RemoveComponents(std::move(components));
    Remove(doomed);
  }
}

void World::CallOnDestroy(const std::vector<GameObject*>& doomed) {
  for (GameObject* o : doomed) {
    // By index: an OnDestroy may add components to its own object.
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      Component& c = o->component(i);
      if (c.awoken_ && !c.destroyed_) c.OnDestroy();
    }
  }
}

// Works at once, without the queue. Requests still waiting for these objects find them gone later.
// Only the root's flag is checked, and the subtree follows it.
void World::DestroyScene() {
  std::vector<GameObject*> doomed;
  for (GameObject* root : roots()) {
    if (!root->persistent_) CollectSubtree(*root, doomed);
  }
  CallOnDestroy(doomed);
  for (GameObject* o : doomed) o->destroyed_ = true;
  Remove(doomed);
}

// Expects whole subtrees, already flagged destroyed: the flag is what tells the top of a subtree,
// whose parent survives, from the objects inside it.
void World::Remove(const std::vector<GameObject*>& doomed) {
  std::vector<Component*> components;
  for (GameObject* o : doomed) {
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      o->component(i).destroyed_ = true;
      components.push_back(&o->component(i));
    }
  }
  CompactLists(components);
  // Detach the tops of the doomed subtrees from whatever survives, each list in one pass: a scene of
  // many roots, or a parent losing many children, must not cost a search per object.
  std::vector<GameObject*> parents;
  std::vector<GameObject*> goneRoots;
  for (GameObject* o : doomed) {
    if (o->parent_ && !o->parent_->destroyed_) {
      if (!o->parent_->losingChildren_) {
        o->parent_->losingChildren_ = true;
        parents.push_back(o->parent_);
      }
    } else if (!o->parent_) {
      goneRoots.push_back(o);
    }
  }
  auto gone = [](const GameObject* o) { return o->destroyed_; };
  for (GameObject* p : parents) {
    p->losingChildren_ = false;
    auto& children = p->children_;
    for (GameObject* child : children) {
      if (child->destroyed_) {
        child->parent_ = nullptr;
        child->Moved();
      }
    }
    children.erase(std::remove_if(children.begin(), children.end(), gone), children.end());
  }
  // A few roots going (a spawner's objects, one a frame) leave holes at their places; many are taken out
  // in one pass.
  constexpr std::size_t kFewRoots = 8;
  if (goneRoots.size() <= kFewRoots) {
    if (!rootSlotsKnown_) {
      for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i]) roots_[i]->rootSlot_ = i;
      }
      rootSlotsKnown_ = true;
    }
    for (GameObject* o : goneRoots) {
      // The slot is only a hint: it is clamped to the list, checked against the object, and
      // replaced by a search when it does not match. A root that never joined is found by neither
      // and skipped.
      auto at = roots_.begin() + static_cast<std::ptrdiff_t>(std::min(o->rootSlot_, roots_.size()));
      if (at == roots_.end() || *at != o) at = std::find(roots_.begin(), roots_.end(), o);
      if (at == roots_.end()) continue;
      *at = nullptr;
      ++rootHoles_;
    }
    // With 10 places, 5 holes are left alone and the sixth closes them all.
    if (rootHoles_ * 2 > roots_.size()) CloseRootHoles();
  } else {
    roots_.erase(
        std::remove_if(roots_.begin(), roots_.end(), [](const GameObject* o) { return !o || o->destroyed_; }),
        roots_.end());
    rootHoles_ = 0;
    // The erase moved roots without renumbering them; the slots are counted afresh when next
    // needed.
    rootSlotsKnown_ = false;
  }
  if (!goneRoots.empty()) persistentRootsStale_ = true;
  // Comes last, since this may free the objects and leave the pointers in `doomed` dangling.
  for (GameObject* o : doomed) objects_.erase(o->id());
}

void World::RemoveComponents(std::vector<Component*> doomed) {
  for (Component* c : doomed) c->destroyed_ = true;
  CompactLists(doomed);
  for (Component* c : doomed) {
    auto& list = c->owner_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
               list.end());
  }
}

// The components must already be flagged destroyed, as the flag is what gets them erased. A
// started one with only the update bit and no request of its own costs a walk of updaters_ alone.
void World::CompactLists(const std::vector<Component*>& doomed) {
  // Only the lists the doomed components can be in are walked: a frame that destroys a few objects
  // must not cost a pass over every live component's lists.
  bool waiting = false, updating = false, fixed = false, destroying = false;
  for (const Component* c : doomed) {
    waiting |= !c->started_;
    updating |= (c->callbacks_ & kCbUpdate) != 0;
    fixed |= (c->callbacks_ & kCbFixedUpdate) != 0;
    destroying |= c->destroying_;
  }
  auto gone = [](const Component* c) { return c->destroyed_; };
  auto compact = [&](std::vector<Component*>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
  };
  if (waiting) compact(pendingStart_);
  if (updating) compact(updaters_);
  if (fixed) compact(fixedUpdaters_);
  if (destroying) compact(componentDestroys_);
}

const std::vector<GameObject*>& World::persistentRoots() const {
  if (persistentRootsStale_) {
    persistentRoots_.clear();
    for (GameObject* root : roots()) {
      if (root->persistent_) persistentRoots_.push_back(root);
    }
    persistentRootsStale_ = false;
  }
  return persistentRoots_;
}

void World::MakePersistent(GameObject& object) {
  // Persistence is judged by roots, so an object left under a scene root would be destroyed along
  // with it.
  if (object.parent_) object.SetParent(nullptr, true);
  persistentRootsStale_ = true;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->persistent_ = true;
    o->scene_ = kPersistentScene;
  }
}

void World::RunStarts(double now) {
  // What still waits is inactive, disabled or not awake; until something changes one of those, a
  // rescan would find the same.
  if (!startsMayRun_) return;
  // Cleared before any Start runs, so that a Start which attaches or awakens something sets it
  // again for the next call.
  startsMayRun_ = false;
  std::vector<Component*> batch;
  // New components go into the emptied pendingStart_ without disturbing this loop, and get their
  // Start in a later call.
  batch.swap(pendingStart_);
  std::vector<Component*> keep;
  for (Component* c : batch) {
    if (c->destroyed_ || c->started_) continue;
    const bool doomedNow = c->destroying_ || c->owner_->destroyAt_ <= now + kSameInstant;
    if (doomedNow && c->awoken_) continue;  // goes at the end of this frame without starting
    if (!c->awoken_ || !c->enabled_ || !c->owner_->activeInHierarchy()) {
      keep.push_back(c);
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  // Components made during the starts come after the ones still waiting.
  keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
  pendingStart_ = std::move(keep);
}

void World::RunFixedUpdates() {
  // The count is fixed up front, so components added during the pass wait for the next one, and
  // indexing survives the list growing. The list must not shrink meanwhile: callbacks should
  // request destruction, not sweep.
  const std::size_t n = fixedUpdaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = fixedUpdaters_[i];
    if (c->started_ && !c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy()) c->FixedUpdate();
  }
}

void World::RunUpdates() {
  const std::size_t n = updaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c->started_ && !c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy()) c->Update();
  }
}

GameObject* World::ById(std::uint64_t id) const {
  auto it = objects_.find(id);
  // An object flagged destroyed can still be in the map for a moment while it is being removed; it
  // already reads as gone.
  return (it == objects_.end() || it->second->destroyed_) ? nullptr : it->second.get();
}

}  // namespace engine
