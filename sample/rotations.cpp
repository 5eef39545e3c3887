/*
 * Converts between Euler angles, quaternions and rotation axes. Both rotate and quaternionToEuler
 * read the matrix that axes builds, which is a pure rotation only for a unit quaternion.
 */
#include "rotations.h"

#include <cmath>
#include <cstring>

namespace sample {

const float kIdentity[4] = {0, 0, 0, 1};

void multiply(const float* a, const float* b, float* out)
{
    // The product applies b first, then a. It is built in a temporary so that out may be the same
    // array as a or b.
    const float r[4] = {
        a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1], a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
        a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3], a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
    std::memcpy(out, r, sizeof r);
}

void axes(const float* q, float out[3][3])
{
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    const float m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                           {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                           {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}};
    std::memcpy(out, m, sizeof m);
}

void rotate(const float* q, const float* v, float* out)
{
    float a[3][3];
    axes(q, a);
    for (int i = 0; i < 3; ++i)
        out[i] = a[0][i] * v[0] + a[1][i] * v[1] + a[2][i] * v[2];
}

void eulerToQuaternion(const float* degrees, float* q)
{
    const float p = degrees[0] / kDegrees / 2, y = degrees[1] / kDegrees / 2, r = degrees[2] / kDegrees / 2;
    const float qx[4] = {std::sin(p), 0, 0, std::cos(p)}, qy[4] = {0, std::sin(y), 0, std::cos(y)},
                qz[4] = {0, 0, std::sin(r), std::cos(r)};
    float yawPitch[4];
    multiply(qy, qx, yawPitch);
    multiply(yawPitch, qz, q);
}

void quaternionToEuler(const float* q, float* degrees)
{
    float a[3][3];  // a[column][row]
    axes(q, a);
    // Rounding can push the sine just past 1, where asin gives NaN. Pitch comes back within -90 to
    // 90, so 120 returns as 60 with yaw and roll turned by 180; near 90 itself yaw and roll can no
    // longer be told apart.
    const float sinPitch = std::fmax(-1.0f, std::fmin(1.0f, -a[2][1]));
    degrees[0] = std::asin(sinPitch) * kDegrees;
    degrees[1] = std::atan2(a[2][0], a[2][2]) * kDegrees;
    degrees[2] = std::atan2(a[0][1], a[1][1]) * kDegrees;
}

}  // namespace sample
