/*
 * Records the callbacks and operations that reach a component as text lines in one list shared by
 * the whole program, so that a test can compare their order across objects. A scene can use the
 * component once RegisterProbe has bound its fields and operations to names. Tests read the list
 * through TakeJournal, which also empties it.
 */
#pragma once
// A component that writes what happens to it into a shared journal: "NAME Awake", "NAME Update 3", ...

#include <string>
#include <vector>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace enginetest {

inline std::vector<std::string>& Journal() {
  // Made on first use and shared by every file that includes this header.
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public engine::Component {
 public:
  engine::ObjectRef other;
  engine::Template spawn;
  // Silences the updates alone; the other entries are still written.
  bool logUpdates = true;

  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (logUpdates) Note("Update " + std::to_string(engine().time().frameCount()));
  }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { Journal().push_back(gameObject().name() + " " + what); }

  void Ping() { Note("Ping"); }
  void Take(int n) { Note("Take " + std::to_string(n)); }
  void Say(std::string s) { Note("Say " + s); }
};

inline void RegisterProbe(engine::ComponentRegistry& r) {
  r.Add<Probe>("Probe")
      .Field("other", &Probe::other)
      .Field("spawn", &Probe::spawn)
      .Field("logUpdates", &Probe::logUpdates)
      .Op("Ping", &Probe::Ping)
      .Op("Take", &Probe::Take)
      .Op("Say", &Probe::Say);
}

inline std::vector<std::string> TakeJournal() {
  std::vector<std::string> out;
  // Swapping with an empty list hands the entries over and clears the journal in one step.
  out.swap(Journal());
  return out;
}

}  // namespace enginetest
