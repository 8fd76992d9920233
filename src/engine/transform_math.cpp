/*
 * Builds, chains and inverts affine transforms made of a 3x3 matrix and a translation. MakeAffine
 * turns a position, angles and a scale into one, Then puts a child's transform under its parent's,
 * and the two inverse functions carry points back the other way. Nothing here keeps state, so a
 * result depends on the arguments alone.
 */
#include "engine/transform_math.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

using M = float[3][3];

void Multiply(const M& a, const M& b, M& out) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
  }
}

}  // namespace

// The child's offset is a point in the parent's space, so it takes the parent's turn, scale and
// translation: under a parent scaled by 2 at x = 10, a child at x = 3 lands at 16.
Affine Affine::Then(const Affine& child) const {
  Affine out;
  Multiply(m, child.m, out.m);
  out.t = Apply(child.t);
  return out;
}

Affine MakeAffine(Vec3 position, Vec3 euler, Vec3 scale) {
  Affine a;
  const float s[3] = {scale.x, scale.y, scale.z};
  // Most objects are not turned: their rotation is exactly the identity, and the six sines and cosines
  // below would only make it again, to the same bits (signed zeros included).
  if (euler.x == 0 && euler.y == 0 && euler.z == 0) {
    for (int row = 0; row < 3; ++row) {
      // Scaling whole columns applies the scale before any rotation, along the object's own axes.
      for (int col = 0; col < 3; ++col) a.m[row][col] = (row == col ? 1.0f : 0.0f) * s[col];
    }
    a.t = position;
    return a;
  }
  const float cx = std::cos(euler.x * kDegToRad), sx = std::sin(euler.x * kDegToRad);
  const float cy = std::cos(euler.y * kDegToRad), sy = std::sin(euler.y * kDegToRad);
  const float cz = std::cos(euler.z * kDegToRad), sz = std::sin(euler.z * kDegToRad);
  const M rx = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
  const M ry = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  const M rz = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
  // Z first, then X, then Y: R = Ry * Rx * Rz.
  M yx, r;
  Multiply(ry, rx, yx);
  Multiply(yx, rz, r);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) a.m[row][col] = r[row][col] * s[col];
  }
  a.t = position;
  return a;
}

bool Invert(const Affine& a, Affine& out) {
  const auto& m = a.m;
  const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                    m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                    m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  // The bound is absolute: a scale of 0.00005 on all three axes gives 1.25e-13 and counts as flat.
  // `out` is still untouched here.
  if (std::fabs(det) < 1e-12f) return false;
  const float k = 1.0f / det;
  auto& r = out.m;
  // The transposed cofactors over the determinant. `out` is written while `a` is still being read,
  // so the two must not be the same object.
  r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k;
  r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
  r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
  r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * k;
  r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
  r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
  r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * k;
  r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
  r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
  // Undoing q = Mp + t gives p = M⁻¹q - M⁻¹t, so the new translation needs the matrix just written
  // above.
  const Vec3 t = out.ApplyVector(a.t);
  out.t = {-t.x, -t.y, -t.z};
  return true;
}

// Solves the two x/y equations by Cramer's rule, leaving out the z column. With scale 2 at (10,
// 20), the point (14, 26) gives px = 4, py = 6, det = 4 and so (2, 3).
bool InversePoint2D(const Affine& a, Vec2 point, Vec2& out) {
  const float det = a.m[0][0] * a.m[1][1] - a.m[0][1] * a.m[1][0];
  if (std::fabs(det) < 1e-12f) return false;
  const float px = point.x - a.t.x;
  const float py = point.y - a.t.y;
  out.x = (a.m[1][1] * px - a.m[0][1] * py) / det;
  out.y = (-a.m[1][0] * px + a.m[0][0] * py) / det;
  return true;
}

}  // namespace engine
