#pragma once
// What the driver needs from a running game. The engine-backed implementation lives in
// engine_game.h; tests of the driver's own rules use a small fake.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/selector.h"

namespace app {

struct ObjectId {
  std::uint64_t value = 0;
};

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// What a `state` line shows of one object.
struct ObjectState {
  bool active = false;               // the object's own flag
  Vec3 position;                     // local
  Vec3 scale{1, 1, 1};               // local
  Vec3 rotation;                     // local Euler angles, degrees
  double alpha = 1;                  // image colour alpha, else text colour alpha, else 1
  std::optional<bool> interactable;  // controls only
  std::optional<bool> shown;         // screen layers only: shown and active in the hierarchy
  std::optional<std::string> text;   // the words of the object's text, when it has one
};

struct Resolution {
  std::optional<ObjectId> object;
  std::string error;  // why nothing matched
};

// Every trace event of the game, as it happens: kind ("scene", "log", "sound", ...) and text.
using TraceSink = std::function<void(const std::string& kind, const std::string& text)>;

class GamePort {
 public:
  virtual ~GamePort() = default;

  virtual double Time() const = 0;  // game time of the current frame, seconds
  virtual int Fps() const = 0;
  virtual void RunFrame() = 0;

  virtual std::string ActiveScene() const = 0;
  // Requests the load as a scene change would (no fade); the driver then runs one frame.
  // Returns an error message for a scene that does not exist.
  virtual std::string LoadScene(const std::string& name) = 0;

  virtual Resolution Resolve(const Selector& selector) = 0;
  // Centre of the object's screen rectangle in canvas units (origin at the centre, y up).
  virtual std::optional<Vec3> ScreenCentre(ObjectId object) = 0;
  virtual std::optional<ObjectState> State(ObjectId object) = 0;

  // Raw pointer, canvas units; takes effect in the next frame.
  virtual void PointerDown(double x, double y) = 0;
  virtual void PointerMove(double x, double y) = 0;
  virtual void PointerUp(double x, double y) = 0;
  // How far the pointer must move from the press before a drag begins (canvas units).
  virtual double DragThreshold() const { return 10; }

  // Calls Type.Operation on the object's component (none: the first of that type in the loaded
  // scenes) as its bound control would. Returns an error message, empty on success.
  virtual std::string Call(std::optional<ObjectId> object, const std::string& type,
                           const std::string& operation, const std::optional<std::string>& arg) = 0;

  // The phone's back key (Escape in the window); takes effect in the next frame.
  virtual void BackKey() {}

  virtual void SetPref(const std::string& key, int value) = 0;
  virtual std::optional<int> Pref(const std::string& key) const = 0;  // none when never stored
  virtual void SetNetwork(bool reachable) = 0;

  // Returns an error message, empty on success.
  virtual std::string Screenshot(const std::string& file) = 0;
};

}  // namespace app
