#pragma once

// The liveness link between an animation and whatever it animates. An animation whose owner has died is
// dropped on the next look without running its setter or any callback, so a timed step can never touch
// an object that is gone.

#include <functional>
#include <memory>
#include <utility>

namespace tween {

class Owner {
 public:
  // Unlinked: lives as long as the runner keeps it.
  Owner() = default;
  // Linked to a shared token: dead once the last shared_ptr to it is gone.
  explicit Owner(std::weak_ptr<const void> token) : token_(std::move(token)), kind_(Kind::Token) {}
  // Linked through a probe, for owners that know their liveness another way (a handle that reads as none).
  explicit Owner(std::function<bool()> probe) : probe_(std::move(probe)), kind_(Kind::Probe) {}

  bool Alive() const {
    switch (kind_) {
      case Kind::None:
        return true;
      case Kind::Token:
        return !token_.expired();
      case Kind::Probe:
        return probe_ && probe_();
    }
    return false;
  }
  bool Linked() const { return kind_ != Kind::None; }

 private:
  enum class Kind : unsigned char { None, Token, Probe };
  std::weak_ptr<const void> token_;
  std::function<bool()> probe_;
  Kind kind_ = Kind::None;
};

}  // namespace tween
