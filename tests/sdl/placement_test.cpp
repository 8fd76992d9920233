/*
 * Checks that PlacementOf turns a 3D affine into a centre, two scales and one angle that put a
 * flat rectangle's corners where the affine itself puts them. Drawn works a Placement out by hand,
 * and its result is compared with the affine's own Apply, once for each case alone and once under
 * a turned parent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/transform_math.h"
#include "platform/sdl/scene_drawer.h"

namespace sdlfront {
namespace {

// Where a point of the object's rectangle lands, drawn the way the painter draws it.
engine::Vec2 Drawn(const Placement& at, float x, float y) {
  // Scale comes before the turn: with scaleX -1 and a rotation of 90, the point (50, 0) becomes
  // (-50, 0) and then lands at (0, -50) from the centre.
  const float r = at.rotation * 3.14159265f / 180;
  const float sx = x * at.scaleX, sy = y * at.scaleY;
  return {at.centre.x + sx * std::cos(r) - sy * std::sin(r),
          at.centre.y + sx * std::sin(r) + sy * std::cos(r)};
}

struct Case {
  const char* name;
  engine::Vec3 position, euler, scale;
};

TEST(Placement, DrawsEveryCornerWhereTheTransformPutsIt) {
  const Case cases[] = {
      {"plain", {10, 20, 0}, {0, 0, 0}, {1, 1, 1}},
      {"turned", {0, 0, 0}, {0, 0, 30}, {1, 1, 1}},
      {"mirrored", {-50, 0, 0}, {0, 0, 0}, {-1, 1, 1}},
      {"upside down mirror", {0, 0, 0}, {0, 0, 0}, {1, -2, 1}},
      {"mirrored and turned", {5, 5, 0}, {0, 0, 20}, {-1.5f, 0.5f, 1}},
      {"flipped over about y", {0, 0, 0}, {0, 180, 0}, {1, 1, 1}},
  };
  // The parent scales x and y alike. Uneven scales here would shear a turned child, which a
  // centre, two scales and one angle cannot express.
  const engine::Affine parent = engine::MakeAffine({100, -40, 0}, {0, 0, -15}, {2, 2, 1});
  for (const Case& c : cases) {
    const engine::Affine own = engine::MakeAffine(c.position, c.euler, c.scale);
    for (const engine::Affine& world : {own, parent.Then(own)}) {
      const Placement at = PlacementOf(world);
      // Three corners not on one line settle a flat affine map, so the fourth needs no check.
      for (const engine::Vec2 corner :
           {engine::Vec2{50, 30}, engine::Vec2{-50, 30}, engine::Vec2{-50, -30}}) {
        const engine::Vec3 want = world.Apply({corner.x, corner.y, 0});
        const engine::Vec2 got = Drawn(at, corner.x, corner.y);
        EXPECT_NEAR(got.x, want.x, 1e-3) << c.name;
        EXPECT_NEAR(got.y, want.y, 1e-3) << c.name;
      }
    }
  }
}

TEST(Placement, AFlatObjectIsNotDrawn) {
  // Only x is flattened, yet both scales must come back as 0.
  const Placement at = PlacementOf(engine::MakeAffine({0, 0, 0}, {0, 0, 0}, {0, 1, 1}));
  EXPECT_EQ(at.scaleX, 0);
  EXPECT_EQ(at.scaleY, 0);
}

}  // namespace
}  // namespace sdlfront
