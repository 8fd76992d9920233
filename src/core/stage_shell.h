#pragma once
// What stage play asks of the persistent main manager: the music, the shared button sound and the
// monkey's cry. The main manager (front end) provides it; stages find it through FindStageShell.
namespace engine {
class Engine;
}

namespace pomrit {

class StageShell {
 public:
  virtual void StartBGM() = 0;
  virtual void StopBGM() = 0;
  virtual void GetButtonSE() = 0;
  virtual void GetSaruSE() = 0;

 protected:
  ~StageShell() = default;
};

// The main manager, or none (a scene played without the persistent objects).
StageShell* FindStageShell(engine::Engine& engine);

}  // namespace pomrit
