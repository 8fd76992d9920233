/*
 * Translates between easings and their names through one table, searched from the front in both
 * directions, so a new easing needs a row there to be found by either.
 */
#include "tween/easing.h"

#include <array>

namespace tween {

namespace {
struct Named {
  std::string_view name;
  Ease ease;
};
constexpr std::array kNames{
    Named{"Linear", Ease::Linear},         Named{"InQuad", Ease::InQuad},   Named{"OutQuad", Ease::OutQuad},
    Named{"InOutQuad", Ease::InOutQuad},   Named{"InCubic", Ease::InCubic}, Named{"OutCubic", Ease::OutCubic},
    Named{"InOutCubic", Ease::InOutCubic}, Named{"InSine", Ease::InSine},   Named{"OutSine", Ease::OutSine},
    Named{"InOutSine", Ease::InOutSine},
};
}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& n : kNames)
    if (n.name == name) return n.ease;
  // Names must match exactly: "InQuad" is found, "inquad" ends up here.
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& n : kNames)
    if (n.ease == ease) return n.name;
  return "?";
}

}  // namespace tween
