// Quaternion helpers. Quaternions are x, y, z, w as the exports take them;
// angles shown in the inspector are degrees.
#pragma once

namespace sample {

constexpr float kDegrees = 57.2957795f;
extern const float kIdentity[4];

void multiply(const float* a, const float* b, float* out);
// Columns of the rotation matrix of q: the rotated x, y and z axes.
void axes(const float* q, float out[3][3]);
void rotate(const float* q, const float* v, float* out);

// Euler angles in degrees (pitch about x, yaw about y, roll about z), applied
// roll first, then pitch, then yaw: q = yaw * pitch * roll.
void eulerToQuaternion(const float* degrees, float* q);
void quaternionToEuler(const float* q, float* degrees);

}  // namespace sample
