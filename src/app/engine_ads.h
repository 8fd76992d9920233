#pragma once
// The script's ad commands bound to the simulated advertising SDK of a running engine.

#include "app/ad_port.h"

namespace engine {
class Engine;
}

namespace app {

class EngineAds final : public AdPort {
 public:
  explicit EngineAds(engine::Engine& engine) : engine_(engine) {}
  std::string SetFill(bool fill) override;
  std::string Reward() override;
  std::string Close() override;

  // Raises every SDK event due by now and waits until each is handled, so transcripts stay repeatable.
  void Sync();

 private:
  engine::Engine& engine_;
};

}  // namespace app
