// The physics layer's own rotation arithmetic against the renderer's, which
// it replaced: the same quaternion from a pose, the same blend, for rotations
// that take each branch (trace positive; each axis's half turn; nearly equal
// and opposite hemispheres).
#include "physics/rotation.h"

#include <OGRE/OgreMatrix3.h>
#include <OGRE/OgreQuaternion.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the same rotations through two physics functions, rotationOfPose and slerp, and through
// Ogre, then compares the results component by component. A named rotation becomes a matrix
// through pose, or a pair of quaternions becomes float arrays, and expectNear judges the outcome.
// Physics arrays hold x, y, z, w while Ogre's constructor takes w first, so components are
// reordered wherever the two meet.
Ogre::Quaternion fromXyzw(const float* q) { return Ogre::Quaternion(q[3], q[0], q[1], q[2]); }

// A pose in the physics layout (axes in rows) for a rotation.
std::vector<float> pose(const Ogre::Quaternion& q)
{
    // Ogre puts the rotated axes in the columns of r, so the copy below transposes. A quarter turn
    // about y takes x to -z: r[2][0] is -1 and lands in m[2].
    Ogre::Matrix3 r;
    q.ToRotationMatrix(r);
    std::vector<float> m(16, 0.0f);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m[row * 4 + column] = r[column][row];
    m[12] = 1.0f, m[13] = 2.0f, m[14] = 3.0f, m[15] = 1.0f;
    return m;
}

// Signs count: q and -q are the same rotation, yet comparing one with the other fails here.
void expectNear(const Ogre::Quaternion& expected, const float* xyzw, const char* what)
{
    EXPECT_NEAR(xyzw[0], expected.x, 1e-6f) << what;
    EXPECT_NEAR(xyzw[1], expected.y, 1e-6f) << what;
    EXPECT_NEAR(xyzw[2], expected.z, 1e-6f) << what;
    EXPECT_NEAR(xyzw[3], expected.w, 1e-6f) << what;
}

// The trace is 3 for the identity and 1 for the quarter turn, but -1 for a half turn, where w is 0
// and the largest diagonal entry marks the axis.
const struct Rotation {
    const char* name;
    Ogre::Quaternion q;
} kRotations[] = {
    {"identity", Ogre::Quaternion::IDENTITY},
    {"a quarter turn about y", Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y)},
    {"a half turn about x", Ogre::Quaternion(Ogre::Degree(180), Ogre::Vector3::UNIT_X)},
    {"a half turn about y", Ogre::Quaternion(Ogre::Degree(180), Ogre::Vector3::UNIT_Y)},
    {"a half turn about z", Ogre::Quaternion(Ogre::Degree(180), Ogre::Vector3::UNIT_Z)},
    {"170 degrees about a skew axis", Ogre::Quaternion(Ogre::Degree(170), Ogre::Vector3(1, -2, 0.5f).normalisedCopy())},
    {"30 degrees about a skew axis", Ogre::Quaternion(Ogre::Degree(30), Ogre::Vector3(-0.3f, 1, 2).normalisedCopy())},
};

}  // namespace

TEST(PhysicsRotation, PoseGivesTheRenderersQuaternion)
{
    for (const Rotation& r : kRotations) {
        const std::vector<float> m = pose(r.q);
        float q[4];
        morvo::physics::rotationOfPose(m.data(), q);
        // Transposes back, so the reference starts from the very floats rotationOfPose was given.
        Ogre::Matrix3 columns;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                columns[row][column] = m[column * 4 + row];
        expectNear(Ogre::Quaternion(columns), q, r.name);
    }
}

TEST(PhysicsRotation, BlendIsTheRenderersLongWaySlerp)
{
    // Against this start the quaternion dot products are about 0.25 for far, almost 1 for nearly
    // equal and -0.85 for the other hemisphere.
    const Ogre::Quaternion from(Ogre::Degree(20), Ogre::Vector3::UNIT_Z);
    const struct {
        const char* name;
        Ogre::Quaternion to;
    } targets[] = {
        {"far", Ogre::Quaternion(Ogre::Degree(150), Ogre::Vector3(1, 1, 0).normalisedCopy())},
        {"nearly equal", Ogre::Quaternion(Ogre::Degree(20.01f), Ogre::Vector3::UNIT_Z)},
        {"the other hemisphere", -Ogre::Quaternion(Ogre::Degree(60), Ogre::Vector3::UNIT_X)},
    };
    const float p[4] = {from.x, from.y, from.z, from.w};
    for (const auto& target : targets)
        for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
            const float q[4] = {target.to.x, target.to.y, target.to.z, target.to.w};
            float blended[4];
            morvo::physics::slerp(t, p, q, blended);
            // With false, Ogre does not negate the target when the dot product is negative, so the
            // blend takes the longer arc.
            expectNear(Ogre::Quaternion::Slerp(t, from, target.to, false), blended, target.name);
        }
}
