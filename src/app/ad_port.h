#pragma once
// The script's handle on the simulated advertising SDK: `ad fill on|off`, `ad reward`, `ad close`.

#include <string>

namespace app {

class AdPort {
 public:
  virtual ~AdPort() = default;
  // Each returns an error message, empty on success.
  virtual std::string SetFill(bool fill) = 0;
  virtual std::string Reward() = 0;
  virtual std::string Close() = 0;
};

// For builds where the SDK is not linked in: every ad command is a script error.
class NoAdPort final : public AdPort {
 public:
  std::string SetFill(bool) override { return "ad SDK not available"; }
  std::string Reward() override { return "ad SDK not available"; }
  std::string Close() override { return "ad SDK not available"; }
};

}  // namespace app
