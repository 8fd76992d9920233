#pragma once
// The driver's view of a running engine: selectors resolved against the live scene graph through the
// component registry (so the driver needs no game header), pointer events through the engine's input
// queue, settings through its store.

#include <cstdint>
#include <functional>

#include "app/game_port.h"

namespace engine {
class Engine;
class GameObject;
class Component;
}  // namespace engine

namespace app {

class EngineGame final : public GamePort {
 public:
  explicit EngineGame(engine::Engine& engine) : engine_(engine) {}

  // Runs after every frame the driver advances (the advertising SDK delivers its events there).
  void SetBetweenFrames(std::function<void()> step) { betweenFrames_ = std::move(step); }

  double Time() const override;
  int Fps() const override;
  void RunFrame() override;

  std::string ActiveScene() const override;
  std::string LoadScene(const std::string& name) override;

  Resolution Resolve(const Selector& selector) override;
  std::optional<Vec3> ScreenCentre(ObjectId object) override;
  std::optional<ObjectState> State(ObjectId object) override;

  void PointerDown(double x, double y) override;
  void PointerMove(double x, double y) override;
  void PointerUp(double x, double y) override;
  double DragThreshold() const override;

  std::string Call(std::optional<ObjectId> object, const std::string& type, const std::string& operation,
                   const std::optional<std::string>& arg) override;

  void BackKey() override;
  void SetPref(const std::string& key, int value) override;
  std::optional<int> Pref(const std::string& key) const override;
  void SetNetwork(bool reachable) override;
  std::string Screenshot(const std::string& file) override;

 private:
  engine::Component* FirstComponent(const std::string& type) const;
  Resolution ResolveField(const Selector& selector) const;
  Resolution ResolveButton(const Selector& selector) const;
  Resolution ResolveTagged(const Selector& selector, const char* componentType) const;

  engine::Engine& engine_;
  std::function<void()> betweenFrames_;
};

}  // namespace app
