#pragma once
// A stage's own state and reactions, kept inside the shared stage controller. The scene content and
// the scripts bind them by the controller's name (GameManager.Stage2Clear, field
// GameManager.Stage2ImagePeguin) while the code lives with its stage in src/stages/. A part is made the
// first time anything touches it and ends with its controller, so a retry starts from fresh state.
namespace pomrit {

class GameManager;

class StagePart {
 public:
  virtual ~StagePart() = default;

  // The controller that holds this part: sounds, the clear, and the owner of the part's timelines
  // (leaving the stage drops whatever is still to come).
  GameManager& gm() const { return *gm_; }

 private:
  friend class GameManager;
  GameManager* gm_ = nullptr;
};

}  // namespace pomrit
