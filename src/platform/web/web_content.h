#pragma once
// The content in two downloads: the page's first (the title's scene, pictures, sounds, texts and fonts,
// packed by the linker) and the rest, asked of the page once the title is on screen (its fetchMore) and
// unpacked into the content folder when it has come. Until then only the first download's scenes are
// held; a failed download waits for the player's retry.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/content_arrival.h"

namespace web {

class WebContent : public engine::ContentArrival {
 public:
  // The scenes found in `contentDir` now are the first download's.
  explicit WebContent(std::filesystem::path contentDir);

  bool Holds(std::string_view scene) const override;
  State state() const override { return state_; }
  void Retry() override;

  // Asks the page for the rest (once; again only after a failure).
  void Fetch();
  // The page's answers. Arrived unpacks the rest; false (and failed) when the pack was unusable.
  bool Arrived(std::string_view pack);
  void Failed(const std::string& why);

 private:
  std::filesystem::path contentDir_;
  std::set<std::string, std::less<>> first_;
  State state_ = State::Arriving;
  bool asked_ = false;
};

}  // namespace web
