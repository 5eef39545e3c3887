/*
 * Converts pose matrices to x, y, z, w quaternions and blends two of them, writing each result
 * into the caller's array and keeping no state.
 */
#include "physics/rotation.h"

#include <cmath>

namespace morvo::physics {

void rotationOfPose(const float* matrix, float* xyzw)
{
    // m(r, c) of the rotation with column axes: the physics layout's rows.
    auto m = [matrix](int r, int c) { return matrix[c * 4 + r]; };
    const float trace = m(0, 0) + m(1, 1) + m(2, 2);
    // A positive trace keeps the root above 1, so the division below is well conditioned; identity
    // has trace 3, root 2 and w = 1.
    if (trace > 0.0f) {
        float root = std::sqrt(trace + 1.0f);
        xyzw[3] = 0.5f * root;
        root = 0.5f / root;
        xyzw[0] = (m(2, 1) - m(1, 2)) * root;
        xyzw[1] = (m(0, 2) - m(2, 0)) * root;
        xyzw[2] = (m(1, 0) - m(0, 1)) * root;
        return;
    }
    static const int next[3] = {1, 2, 0};
    int i = 0;
    if (m(1, 1) > m(0, 0))
        i = 1;
    if (m(2, 2) > m(i, i))
        i = 2;
    const int j = next[i], k = next[j];
    // With the largest diagonal entry at i: a half turn about x has diagonal 1, -1, -1, giving
    // root 2, x = 1 and w = 0.
    float root = std::sqrt(m(i, i) - m(j, j) - m(k, k) + 1.0f);
    xyzw[i] = 0.5f * root;
    root = 0.5f / root;
    xyzw[3] = (m(k, j) - m(j, k)) * root;
    xyzw[j] = (m(j, i) + m(i, j)) * root;
    xyzw[k] = (m(k, i) + m(i, k)) * root;
}

void slerp(float t, const float* from, const float* to, float* xyzw)
{
    float cosine = 0.0f;
    for (int i = 0; i < 4; ++i)
        cosine += from[i] * to[i];
    if (std::fabs(cosine) < 1.0f - 1e-3f) {
        const float sine = std::sqrt(1.0f - cosine * cosine);
        // A negative cosine gives an angle above 90 degrees, which keeps the long way round.
        const float angle = std::atan2(sine, cosine);
        const float a = std::sin((1.0f - t) * angle) / sine;
        const float b = std::sin(t * angle) / sine;
        for (int i = 0; i < 4; ++i)
            xyzw[i] = a * from[i] + b * to[i];
        return;
    }
    // Too close for the sine's division: a straight blend, normalised.
    float length = 0.0f;
    for (int i = 0; i < 4; ++i) {
        xyzw[i] = (1.0f - t) * from[i] + t * to[i];
        length += xyzw[i] * xyzw[i];
    }
    // Opposite quaternions cancel at t = 0.5; the zero sum is then left undivided.
    if (length > 0.0f) {
        const float inverse = 1.0f / std::sqrt(length);
        for (int i = 0; i < 4; ++i)
            xyzw[i] *= inverse;
    }
}

}  // namespace morvo::physics
