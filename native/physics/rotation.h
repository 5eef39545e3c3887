// The rotation arithmetic the physics layer needs, on its own quaternions
// (x, y, z, w, as the physics library and the interface store them), so that
// physics depends on no renderer.
#pragma once

namespace morvo::physics {

// The rotation of a pose matrix in the physics layout (the axes in the rows,
// the position in the last row): Shoemake's method, from the largest of the
// trace and the diagonal entries, so no square root of a small number is
// taken.
void rotationOfPose(const float* matrix, float* xyzw);

// Spherical blend from `from` (t = 0) to `to` (t = 1), not along the shortest
// path: the blend follows the two rotations as they are. Nearly equal
// rotations are blended linearly and normalised.
void slerp(float t, const float* from, const float* to, float* xyzw);

}  // namespace morvo::physics
