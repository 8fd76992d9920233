#pragma once
// Affine transforms of scene objects. Rotations are Euler angles in degrees, applied Z first, then X,
// then Y (so a plain Z angle is a turn in the screen plane). The canvas is seen straight on, so the
// screen is the world's x/y plane.

#include "engine/math.h"

namespace engine {

struct Affine {
  // Columns are the images of the unit axes; t is the translation.
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;

  // Inline: objects that drift apply their parents' transforms several times a frame each.
  Vec3 Apply(Vec3 p) const { return ApplyVector(p) + t; }
  Vec3 ApplyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Affine Then(const Affine& child) const;  // this * child
};

Affine MakeAffine(Vec3 position, Vec3 eulerDegrees, Vec3 scale);

// False for a flat transform (a scale of 0).
bool Invert(const Affine& a, Affine& out);

// Inverse of the affine's x/y part, applied to a screen point. False when the transform is flat
// (a scale of 0 on x or y), leaving `out` untouched.
bool InversePoint2D(const Affine& a, Vec2 point, Vec2& out);

}  // namespace engine
