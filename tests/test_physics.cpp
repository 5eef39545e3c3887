// Physics worlds and rigid bodies: fixed-step updates, pose capture and
// interpolation, gravity, destruction notices, a real resting contact, and
// the decorated timestep exports of the built library.
#include "MorvoEngineNative.h"
#include "api/decorated_exports.h"
#include "handles.h"
#include "physics/world.h"

#include <gtest/gtest.h>

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace {

using Matrix = std::array<float, 16>;
using Vec3 = std::array<float, 3>;
using Quat = std::array<float, 4>;  // x, y, z, w

constexpr float kHalfSqrt2 = 0.70710678f;

Matrix translation(float x, float y, float z) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}; }

// Turned about z by `radians` (towards +y from +x), at `at`.
Matrix turnedAboutZ(float radians, float x, float y, float z)
{
    const float c = std::cos(radians), s = std::sin(radians);
    return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

constexpr float kPi = 3.14159265f;
float radians(float degrees) { return degrees * kPi / 180; }

uint32_t bitsOf(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

struct Pose {
    Vec3 position;
    Quat rotation;
};

Pose reported(MorvoNewtonBody* body)
{
    Pose p;
    NewtonBody_GetPositionAndRotation(body, p.position.data(), p.rotation.data());
    return p;
}

Vec3 layerPosition(const morvo::bullet::NewtonBody* body)
{
    Vec3 p;
    morvo::bullet::NewtonBodyGetPosition(body, p.data());
    return p;
}

Vec3 layerPosition(MorvoNewtonBody* body) { return layerPosition(morvo::unwrap(body)); }

// q and -q are one rotation: the angle between two rotations, whatever
// their signs.
float angleBetween(const Quat& a, const Quat& b)
{
    float dot = 0;
    for (size_t i = 0; i < 4; ++i)
        dot += a[i] * b[i];
    return 2 * std::acos(std::min(1.0f, std::fabs(dot)));
}

// What a body keeps of its speed over `seconds` under Newton's default
// damping, 0.1: 1 - 0.02 x 0.1 of it each 1/60 s.
double dampingKept(double seconds) { return std::pow(1 - 0.02 * 0.1, 60 * seconds); }

#define EXPECT_VEC_NEAR(actual, expected, tolerance)                                  \
    do {                                                                              \
        for (size_t i_ = 0; i_ < (expected).size(); ++i_)                             \
            EXPECT_NEAR((actual)[i_], (expected)[i_], tolerance) << "[" << i_ << "]"; \
    } while (0)

// Steps are counted where they happen: in the force callback of a body that
// keeps falling (so it never sleeps), which forwards to the library's own.
struct StepLog {
    static std::vector<float> lengths;
    static void force(const morvo::bullet::NewtonBody* body, morvo::bullet::dFloat timestep, int thread)
    {
        lengths.push_back(timestep);
        morvo::physics::BodyForceCallback(body, timestep, thread);
    }
};
std::vector<float> StepLog::lengths;

// The layer's position after every step, recorded by a transform callback
// that forwards to the library's own.
struct TransformLog {
    static std::vector<Vec3> positions;
    static void transform(const morvo::bullet::NewtonBody* body, const morvo::bullet::dFloat* matrix, int thread)
    {
        morvo::physics::BodyTransformCallback(body, matrix, thread);
        positions.push_back(layerPosition(body));
    }
};
std::vector<Vec3> TransformLog::positions;

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = NewtonWorld_Create();
        StepLog::lengths.clear();
        TransformLog::positions.clear();
    }
    void TearDown() override { NewtonWorld_Destroy(world); }

    morvo::physics::WorldData& data() { return morvo::physics::worldData(morvo::unwrap(world)); }

    // A box of the given sizes at the pose of `matrix`, with `mass`; the
    // collision handle is released at once, as a host would.
    MorvoNewtonBody* box(Vec3 size, const Matrix& matrix, float mass)
    {
        MorvoNewtonCollision* c = NewtonWorld_CreateBox(world, size[0], size[1], size[2], 0, nullptr);
        MorvoNewtonBody* b = NewtonWorld_CreateDynamicBody(world, c, matrix.data());
        if (mass != 0)
            NewtonBody_SetMassProperties(b, mass, c);
        NewtonWorld_DestroyCollision(c);
        return b;
    }

    MorvoNewtonBody* countingBody()
    {
        const float g[3] = {0, -10, 0};
        NewtonWorld_SetGravity(world, g);
        MorvoNewtonBody* b = box({1, 1, 1}, translation(0, 100, 0), 1);
        NewtonBodySetForceAndTorqueCallback(morvo::unwrap(b), StepLog::force);
        return b;
    }

    MorvoNewtonWorld* world = nullptr;
};

class PhysicsWorld : public PhysicsFixture {};
class PhysicsBody : public PhysicsFixture {};
class PhysicsDestruction : public PhysicsFixture {};
class PhysicsSimulation : public PhysicsFixture {};
class PhysicsDefaults : public PhysicsFixture {};

}  // namespace

// ---------------------------------------------------------------------------
// World

TEST_F(PhysicsWorld, NewWorldDefaults)
{
    EXPECT_EQ(bitsOf(NewtonWorld_GetTimestep(world)), 0x3C888889u);
    EXPECT_EQ(NewtonWorld_GetTimeScale(world), 1.0f);
    EXPECT_TRUE(NewtonWorld_GetInterpolation(world));
    float g[3] = {7, 7, 7};
    NewtonWorld_GetGravity(world, g);
    EXPECT_EQ(g[0], 0.0f);
    EXPECT_EQ(g[1], 0.0f);
    EXPECT_EQ(g[2], 0.0f);
    EXPECT_EQ(NewtonWorld_GetManagedInstance(world), nullptr);
    EXPECT_EQ(data().accumulator, 0.0f);
    EXPECT_EQ(data().interpolationFactor, 0.0f);
    EXPECT_EQ(data().onBodyDestroyed, nullptr);
}

namespace {
struct UpdateCall {
    float timeScale;
    float elapsed;  // seconds; kTimestep stands for the world's timestep
    size_t steps;
    float factorMin, factorMax;  // inclusive
};
constexpr float kTimestep = -1;  // placeholder for "one timestep"

struct UpdateCase {
    const char* name;
    std::vector<UpdateCall> calls;
};

const UpdateCase kUpdateCases[] = {
    {"ElapsedEqualToTimestepRunsOneStep", {{1, kTimestep, 1, 0, 0}}},
    {"CarryOverAcrossUpdates", {{1, 0.04f, 2, 0.39f, 0.41f}, {1, 0.02f, 1, 0.59f, 0.61f}}},
    {"ThreeTimestepsWorthIsJustShortOfThreeSteps", {{1, 0.05f, 2, 0.99f, 0.99999994f}}},
    {"LessThanOneTimestepRunsNone", {{1, 0.01f, 0, 0.59f, 0.61f}}},
    {"TimeScaleZeroNeverSteps", {{0, 1.0f, 0, 0, 0}, {0, 100.0f, 0, 0, 0}}},
    {"TimeScaleZeroKeepsAccumulatedTime", {{1, 0.01f, 0, 0.59f, 0.61f}, {0, 5.0f, 0, 0.59f, 0.61f}}},
    {"TimeScaleTwoRunsTwoFullSteps", {{2, kTimestep, 2, 0, 0}}},
};
}  // namespace

TEST_F(PhysicsWorld, UpdateRunsWholeStepsAndLeavesTheRestAsFactor)
{
    for (const UpdateCase& c : kUpdateCases) {
        SCOPED_TRACE(c.name);
        NewtonWorld_Destroy(world);
        SetUp();
        countingBody();
        const float timestep = NewtonWorld_GetTimestep(world);
        for (const UpdateCall& call : c.calls) {
            StepLog::lengths.clear();
            NewtonWorld_SetTimeScale(world, call.timeScale);
            NewtonWorld_Update(world, call.elapsed == kTimestep ? timestep : call.elapsed);
            EXPECT_EQ(StepLog::lengths.size(), call.steps);
            for (float length : StepLog::lengths)
                EXPECT_EQ(bitsOf(length), bitsOf(timestep));
            EXPECT_GE(data().interpolationFactor, call.factorMin);
            EXPECT_LE(data().interpolationFactor, call.factorMax);
        }
    }
}

TEST_F(PhysicsWorld, NewTimestepKeepsAccumulatedTime)
{
    countingBody();
    NewtonWorld_SetTimestep(world, 0.25f);
    NewtonWorld_Update(world, 0.125f);
    EXPECT_TRUE(StepLog::lengths.empty());
    EXPECT_EQ(data().interpolationFactor, 0.5f);

    NewtonWorld_SetTimestep(world, 0.0625f);
    EXPECT_EQ(data().accumulator, 0.125f);
    NewtonWorld_Update(world, 0.0f);
    EXPECT_EQ(StepLog::lengths, (std::vector<float>{0.0625f, 0.0625f}));
    EXPECT_EQ(data().interpolationFactor, 0.0f);
}

// A timestep of zero or less (or NaN) would make the update loop endless: it
// is ignored and the previous timestep kept.
TEST_F(PhysicsWorld, NonPositiveTimestepIsIgnored)
{
    countingBody();
    const float rejected[] = {0.0f, -0.0f, -1.0f / 60, -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
    NewtonWorld_SetTimestep(world, 0.02f);
    for (float value : rejected) {
        SCOPED_TRACE(value);
        NewtonWorld_SetTimestep(world, value);
        EXPECT_EQ(NewtonWorld_GetTimestep(world), 0.02f);
        StepLog::lengths.clear();
        NewtonWorld_Update(world, 0.05f);
        EXPECT_FALSE(StepLog::lengths.empty());
        for (float length : StepLog::lengths)
            EXPECT_EQ(length, 0.02f);
    }
}

// Once subtracting a step no longer changes the accumulator in single
// precision, the loop could not end: such a backlog is dropped, and the world
// goes on as usual afterwards.
TEST_F(PhysicsWorld, BacklogTooLargeToStepIsDropped)
{
    struct Case {
        float timestep, elapsed;
    } cases[] = {
        {morvo::physics::kDefaultTimestep, std::numeric_limits<float>::infinity()},
        {morvo::physics::kDefaultTimestep, 1e7f},
        {1e-6f, 64.0f},
    };
    countingBody();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        NewtonWorld_SetTimestep(world, c.timestep);
        StepLog::lengths.clear();
        NewtonWorld_Update(world, c.elapsed);
        EXPECT_TRUE(StepLog::lengths.empty());
        EXPECT_EQ(data().accumulator, 0.0f);
        EXPECT_EQ(data().interpolationFactor, 0.0f);
        NewtonWorld_Update(world, c.timestep);
        EXPECT_EQ(StepLog::lengths.size(), 1u);
    }
}

// ---------------------------------------------------------------------------
// Bodies

TEST_F(PhysicsBody, CreationPoseIsReportedBeforeAndAfterSteps)
{
    struct Case {
        const char* name;
        Matrix matrix;
        Vec3 position;
        Quat rotation;
    } cases[] = {
        {"QuarterTurnAboutY",
         {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2, 3, 1},
         {1, 2, 3},
         {0, kHalfSqrt2, 0, kHalfSqrt2}},
        {"Identity", translation(0, 0, 0), {0, 0, 0}, {0, 0, 0, 1}},
        {"HalfTurnAboutX", {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, -4, 5, 6, 1}, {-4, 5, 6}, {1, 0, 0, 0}},
    };
    MorvoNewtonCollision* shape = NewtonWorld_CreateSphere(world, 0.5f, 0, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorvoNewtonBody* body = NewtonWorld_CreateDynamicBody(world, shape, c.matrix.data());
        NewtonWorld_Update(world, 0.01f);  // no step, some factor
        Pose p = reported(body);
        EXPECT_VEC_NEAR(p.position, c.position, 1e-6f);
        EXPECT_VEC_NEAR(p.rotation, c.rotation, 1e-6f);

        // A weightless body that a step leaves in place: the rotation the step
        // captures must agree with the creation one, sign included, or the
        // blend between the two would swing.
        NewtonBody_SetMassProperties(body, 1, shape);
        NewtonWorld_Update(world, NewtonWorld_GetTimestep(world) * 1.5f);
        ASSERT_GT(data().interpolationFactor, 0.1f);
        p = reported(body);
        EXPECT_VEC_NEAR(p.position, c.position, 1e-5f);
        EXPECT_VEC_NEAR(p.rotation, c.rotation, 1e-5f);
        NewtonWorld_DestroyBody(body);
    }
    NewtonWorld_DestroyCollision(shape);
}

// The blend itself, on poses written into the record.
TEST_F(PhysicsBody, ReportedPoseBlendsTheLastTwoPoses)
{
    const float s225 = std::sin(0.19634954f), c225 = std::cos(0.19634954f);  // 22.5 degrees
    const float s675 = std::sin(1.17809725f), c675 = std::cos(1.17809725f);  // 67.5 degrees
    struct Case {
        const char* name;
        bool interpolate;
        float factor;
        Vec3 previous, current, expectedPosition;
        Quat previousRotation, currentRotation, expectedRotation;
    } cases[] = {
        {"QuarterOfTheWay",
         true,
         0.25f,
         {0, 0, 0},
         {4, 8, 0},
         {1, 2, 0},
         {0, 0, 0, 1},
         {0, kHalfSqrt2, 0, kHalfSqrt2},
         {0, s225, 0, c225}},
        // 0 to 270 degrees about y, stored with a negative dot product: the
        // blend goes the long way (135 degrees at half way), not the short
        // way (-45).
        {"NotTheShortestPath",
         true,
         0.5f,
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0, 1},
         {0, kHalfSqrt2, 0, -kHalfSqrt2},
         {0, s675, 0, c675}},
        {"InterpolationOffReportsTheLastStep",
         false,
         0.25f,
         {0, 0, 0},
         {4, 8, 0},
         {4, 8, 0},
         {0, 0, 0, 1},
         {0, kHalfSqrt2, 0, kHalfSqrt2},
         {0, kHalfSqrt2, 0, kHalfSqrt2}},
    };
    MorvoNewtonBody* body = box({1, 1, 1}, translation(0, 0, 0), 0);
    morvo::physics::BodyData& record = morvo::physics::bodyData(morvo::unwrap(body));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewtonWorld_SetInterpolation(world, c.interpolate);
        data().interpolationFactor = c.factor;
        std::copy(c.previous.begin(), c.previous.end(), record.previousPosition);
        std::copy(c.current.begin(), c.current.end(), record.currentPosition);
        std::copy(c.previousRotation.begin(), c.previousRotation.end(), record.previousRotation);
        std::copy(c.currentRotation.begin(), c.currentRotation.end(), record.currentRotation);
        Pose p = reported(body);
        EXPECT_VEC_NEAR(p.position, c.expectedPosition, 1e-6f);
        EXPECT_VEC_NEAR(p.rotation, c.expectedRotation, 1e-5f);
    }
}

// The record holds the poses after the last two steps, also when one update
// runs several; the report blends them, or gives the last one.
TEST_F(PhysicsBody, StepsCaptureTheLastTwoPoses)
{
    const float g[3] = {0, -10, 0};
    NewtonWorld_SetGravity(world, g);
    MorvoNewtonBody* body = box({1, 1, 1}, translation(0, 50, 0), 1);
    NewtonBodySetTransformCallback(morvo::unwrap(body), TransformLog::transform);
    const morvo::physics::BodyData& record = morvo::physics::bodyData(morvo::unwrap(body));
    const float timestep = NewtonWorld_GetTimestep(world);

    NewtonWorld_Update(world, timestep * 3.5f);
    ASSERT_EQ(TransformLog::positions.size(), 3u);
    const Vec3 before = TransformLog::positions[1], last = TransformLog::positions[2];
    EXPECT_VEC_NEAR(record.previousPosition, before, 0.0f);
    EXPECT_VEC_NEAR(record.currentPosition, last, 0.0f);
    ASSERT_LT(last[1], before[1]);

    const float f = data().interpolationFactor;
    ASSERT_GT(f, 0.4f);
    ASSERT_LT(f, 0.6f);
    Vec3 blended = {before[0], (last[1] - before[1]) * f + before[1], before[2]};
    EXPECT_VEC_NEAR(reported(body).position, blended, 1e-6f);

    NewtonWorld_SetInterpolation(world, false);
    EXPECT_VEC_NEAR(reported(body).position, last, 0.0f);
}

// Gravity arrives as a force, not scaled by mass; forces do not outlive the
// step that they were added for. Bodies lose speed by Newton's default
// damping alone.
TEST_F(PhysicsBody, GravityIsAForce)
{
    const float g[3] = {0, -10, 0};
    NewtonWorld_SetGravity(world, g);
    MorvoNewtonBody* light = box({1, 1, 1}, translation(-5, 0, 0), 1);
    MorvoNewtonBody* heavy = box({1, 1, 1}, translation(5, 0, 0), 2);
    const float timestep = NewtonWorld_GetTimestep(world);
    const int steps = 30;
    for (int i = 0; i < steps; ++i)
        NewtonWorld_Update(world, timestep);

    const float lightDrop = -layerPosition(light)[1], heavyDrop = -layerPosition(heavy)[1];
    EXPECT_NEAR(lightDrop / heavyDrop, 2.0f, 1e-4f);
    // Semi-implicit Euler under 10 m/s^2, damped before each step's force:
    // v_n = kept v_(n-1) + 10 dt, x_n = x_(n-1) + v_n dt.
    const double kept = dampingKept(timestep);
    double speed = 0, drop = 0;
    for (int i = 0; i < steps; ++i) {
        speed = speed * kept + 10.0 * timestep;
        drop += speed * timestep;
    }
    EXPECT_NEAR(lightDrop, drop, 1e-4f);
    EXPECT_FLOAT_EQ(layerPosition(light)[0], -5);

    // Without gravity the body coasts, keeping what the damping leaves it.
    const float off[3] = {0, 0, 0};
    NewtonWorld_SetGravity(world, off);
    const float y0 = layerPosition(light)[1];
    NewtonWorld_Update(world, timestep);
    const float y1 = layerPosition(light)[1];
    NewtonWorld_Update(world, timestep);
    const float y2 = layerPosition(light)[1];
    EXPECT_NEAR(y2 - y1, (y1 - y0) * kept, 1e-6f);
    EXPECT_NEAR(y1 - y0, -speed * kept * timestep, 1e-5f);
}

TEST_F(PhysicsBody, MassZeroMakesABodyStatic)
{
    const float g[3] = {0, -10, 0};
    NewtonWorld_SetGravity(world, g);
    MorvoNewtonCollision* shape = NewtonWorld_CreateBox(world, 1, 1, 1, 0, nullptr);
    MorvoNewtonBody* body = NewtonWorld_CreateDynamicBody(world, shape, translation(0, 0, 0).data());
    NewtonWorld_Update(world, 0.5f);
    EXPECT_EQ(layerPosition(body)[1], 0.0f);  // created without mass

    NewtonBody_SetMassProperties(body, 1, shape);
    NewtonWorld_Update(world, 0.5f);
    const float fallen = layerPosition(body)[1];
    EXPECT_LT(fallen, -0.5f);

    NewtonBody_SetMassProperties(body, 0, shape);
    NewtonWorld_Update(world, 0.5f);
    EXPECT_EQ(layerPosition(body)[1], fallen);
    NewtonWorld_DestroyCollision(shape);
}

TEST_F(PhysicsBody, StoredSceneNodeNeverMoves)
{
    Ogre::LogManager logs;
    logs.createLog("physics-test.log", true, false, true);
    Ogre::Root root("", "", "");
    Ogre::SceneManager* scene = root.createSceneManager();
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode();
    node->setPosition(5, 6, 7);
    const Ogre::Quaternion turned(Ogre::Radian(0.5f), Ogre::Vector3::UNIT_Z);
    node->setOrientation(turned);

    const float g[3] = {0, -10, 0};
    NewtonWorld_SetGravity(world, g);
    MorvoNewtonBody* body = box({1, 1, 1}, translation(0, 0, 0), 1);
    NewtonBody_SetSceneNode(body, morvo::wrap(node));
    NewtonWorld_Update(world, 1.0f);

    EXPECT_LT(layerPosition(body)[1], -1.0f);
    EXPECT_EQ(NewtonBody_GetSceneNode(body), morvo::wrap(node));
    EXPECT_EQ(node->getPosition(), Ogre::Vector3(5, 6, 7));
    EXPECT_EQ(node->getOrientation(), turned);
    NewtonWorld_DestroyBody(body);
}

// ---------------------------------------------------------------------------
// Destruction

namespace {
struct DestroyLog {
    struct Notice {
        void* bodyInstance;
        MorvoSceneNode* node;
        void* worldInstance;  // read through the body's world: its record must be alive
    };
    static std::map<MorvoNewtonBody*, std::vector<Notice>> notices;
    static void onDestroyed(MorvoNewtonBody* body)
    {
        const morvo::physics::WorldData& w = morvo::physics::worldData(NewtonBodyGetWorld(morvo::unwrap(body)));
        notices[body].push_back(
            {NewtonBody_GetManagedInstance(body), NewtonBody_GetSceneNode(body), w.managedInstance});
    }
};
std::map<MorvoNewtonBody*, std::vector<DestroyLog::Notice>> DestroyLog::notices;

void* fakeHandle(uintptr_t n) { return reinterpret_cast<void*>(n); }
}  // namespace

TEST_F(PhysicsDestruction, DestroyedBodyReportsOnceWithItsHandlesReadable)
{
    DestroyLog::notices.clear();
    NewtonWorld_SetOnBodyDestroyedCallback(world, DestroyLog::onDestroyed);
    MorvoNewtonBody* body = box({1, 1, 1}, translation(0, 0, 0), 1);
    MorvoNewtonBody* other = box({1, 1, 1}, translation(3, 0, 0), 1);
    NewtonBody_SetManagedInstance(body, fakeHandle(0x1234));
    NewtonBody_SetSceneNode(body, static_cast<MorvoSceneNode*>(fakeHandle(0x5678)));

    NewtonWorld_DestroyBody(body);
    ASSERT_EQ(DestroyLog::notices.size(), 1u);
    ASSERT_EQ(DestroyLog::notices[body].size(), 1u);
    EXPECT_EQ(DestroyLog::notices[body][0].bodyInstance, fakeHandle(0x1234));
    EXPECT_EQ(DestroyLog::notices[body][0].node, fakeHandle(0x5678));

    // The world goes on without it.
    NewtonWorld_Update(world, 0.1f);
    EXPECT_EQ(DestroyLog::notices.count(other), 0u);
}

TEST_F(PhysicsDestruction, WithoutCallbackBodiesGoSilently)
{
    DestroyLog::notices.clear();
    NewtonWorld_SetOnBodyDestroyedCallback(world, DestroyLog::onDestroyed);
    NewtonWorld_SetOnBodyDestroyedCallback(world, nullptr);  // cleared again
    NewtonWorld_DestroyBody(box({1, 1, 1}, translation(0, 0, 0), 1));
    box({1, 1, 1}, translation(0, 5, 0), 1);  // goes with the world
    NewtonWorld_Destroy(world);
    world = NewtonWorld_Create();
    EXPECT_TRUE(DestroyLog::notices.empty());
}

TEST_F(PhysicsDestruction, DestroyingTheWorldReportsEveryBodyOnce)
{
    DestroyLog::notices.clear();
    NewtonWorld_SetManagedInstance(world, fakeHandle(0xABCD));
    NewtonWorld_SetOnBodyDestroyedCallback(world, DestroyLog::onDestroyed);
    std::map<MorvoNewtonBody*, void*> bodies;
    for (uintptr_t i = 1; i <= 5; ++i) {
        MorvoNewtonBody* b = box({1, 1, 1}, translation(2.0f * i, 0, 0), i % 2 ? 1.0f : 0.0f);
        NewtonBody_SetManagedInstance(b, fakeHandle(i));
        bodies[b] = fakeHandle(i);
    }
    NewtonWorld_DestroyBody(bodies.begin()->first);
    NewtonWorld_Update(world, 0.1f);
    // A collision the host never destroyed goes with the world as well.
    NewtonWorld_CreateSphere(world, 1, 0, nullptr);

    NewtonWorld_Destroy(world);
    world = NewtonWorld_Create();  // for TearDown

    ASSERT_EQ(DestroyLog::notices.size(), bodies.size());
    for (const auto& [body, instance] : bodies) {
        ASSERT_EQ(DestroyLog::notices[body].size(), 1u);
        EXPECT_EQ(DestroyLog::notices[body][0].bodyInstance, instance);
        EXPECT_EQ(DestroyLog::notices[body][0].worldInstance, fakeHandle(0xABCD));
    }
}

// ---------------------------------------------------------------------------
// Simulation

// A shape dropped onto a static ground box comes to rest where its sizes say.
TEST_F(PhysicsSimulation, ShapesComeToRestOnTheGround)
{
    const Matrix raised = translation(0, 1, 0);
    struct Case {
        const char* name;
        bool sphere;
        Vec3 size;  // box sizes, or the radius first
        const float* offset;
        float restingHeight;  // of the body's origin; the ground's top is at 0
    } cases[] = {
        {"Box", false, {1, 0.5f, 2}, nullptr, 0.25f},
        {"Sphere", true, {0.5f, 0, 0}, nullptr, 0.5f},
        {"BoxWithOffset", false, {1, 1, 1}, raised.data(), -0.5f},
    };
    const float g[3] = {0, -10, 0};
    NewtonWorld_SetGravity(world, g);
    box({20, 2, 20}, translation(0, -1, 0), 0);  // the ground
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorvoNewtonCollision* shape = c.sphere
                                          ? NewtonWorld_CreateSphere(world, c.size[0], 0, c.offset)
                                          : NewtonWorld_CreateBox(world, c.size[0], c.size[1], c.size[2], 0, c.offset);
        MorvoNewtonBody* body = NewtonWorld_CreateDynamicBody(world, shape, translation(0, 3, 0).data());
        NewtonBody_SetMassProperties(body, 1, shape);
        NewtonWorld_DestroyCollision(shape);  // the body keeps it

        for (int frame = 0; frame < 180; ++frame)
            NewtonWorld_Update(world, 1.0f / 60);
        Pose p = reported(body);
        EXPECT_NEAR(p.position[1], c.restingHeight, 0.01f);
        EXPECT_NEAR(p.position[0], 0, 0.01f);
        EXPECT_NEAR(p.position[2], 0, 0.01f);
        EXPECT_NEAR(std::fabs(p.rotation[3]), 1, 1e-3f);

        // Forgetting the contacts must not let it sink through the ground.
        NewtonWorld_InvalidateCache(world);
        for (int frame = 0; frame < 60; ++frame)
            NewtonWorld_Update(world, 1.0f / 60);
        EXPECT_NEAR(reported(body).position[1], c.restingHeight, 0.01f);
        NewtonWorld_DestroyBody(body);
    }
}

// A sphere rolls down a slope, turning steadily about one axis through many
// full turns. Half way between two steps the reported rotation lies between
// the poses after each: a blend the long way round (between q and a -q that
// the next step happened to hand out) would be far from both.
TEST_F(PhysicsSimulation, RollingBodyBlendsBetweenItsSteps)
{
    const float g[3] = {0, -10, 0};
    NewtonWorld_SetGravity(world, g);
    const float slope = radians(20), c = std::cos(slope), s = std::sin(slope);
    box({200, 2, 20}, turnedAboutZ(-slope, 0, 0, 0), 0);  // falling towards +x, its top 1 above its middle
    const float radius = 0.5f, along = -60, above = 1 + radius + 0.001f;
    MorvoNewtonCollision* ball = NewtonWorld_CreateSphere(world, radius, 0, nullptr);
    MorvoNewtonBody* body = NewtonWorld_CreateDynamicBody(
        world, ball, translation(along * c + above * s, -along * s + above * c, 0).data());
    NewtonBody_SetMassProperties(body, 1, ball);
    NewtonWorld_DestroyCollision(ball);

    const float timestep = NewtonWorld_GetTimestep(world);
    NewtonWorld_Update(world, timestep * 0.5f);  // from here on every frame blends half way
    Quat before = reported(body).rotation;
    float turned = 0;
    for (int frame = 0; frame < 240; ++frame) {
        NewtonWorld_Update(world, timestep);
        NewtonWorld_SetInterpolation(world, true);
        const Quat blended = reported(body).rotation;
        NewtonWorld_SetInterpolation(world, false);
        const Quat after = reported(body).rotation;
        const float step = angleBetween(before, after);
        ASSERT_LT(step, 1.0f) << frame;
        EXPECT_LE(angleBetween(before, blended), step + 1e-3f) << frame;
        EXPECT_LE(angleBetween(blended, after), step + 1e-3f) << frame;
        turned += step;
        before = after;
    }
    EXPECT_GT(turned, 3 * 2 * kPi);
}

// A shape placed off the body origin: the body's centre of mass is the
// shape's centroid and its inertia the shape's about it, so the shape lands
// and rests as it would at the origin, upright. The reported pose is still
// the body origin's.
TEST_F(PhysicsSimulation, OffsetShapesRestAboutTheirCentroid)
{
    struct Case {
        const char* name;
        bool sphere;
        Vec3 size;  // box sizes, or the radius first
        Matrix offset;
        Vec3 restingOrigin;  // the ground's top is at 0
    } cases[] = {
        {"SphereBesideTheOrigin", true, {0.5f, 0, 0}, translation(2, 0, 0), {0, 0.5f, 0}},
        {"SphereBelowTheOrigin", true, {0.5f, 0, 0}, translation(0, -1, 0), {0, 1.5f, 0}},
        // A tall box laid on its side by the offset, its middle 1.5 from the origin.
        {"BoxTurnedBesideTheOrigin", false, {1, 2, 1}, turnedAboutZ(kPi / 2, 1.5f, 0, 0), {0, 0.5f, 0}},
    };
    const float g[3] = {0, -10, 0};
    NewtonWorld_SetGravity(world, g);
    box({20, 2, 20}, translation(0, -1, 0), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorvoNewtonCollision* shape =
            c.sphere ? NewtonWorld_CreateSphere(world, c.size[0], 0, c.offset.data())
                     : NewtonWorld_CreateBox(world, c.size[0], c.size[1], c.size[2], 0, c.offset.data());
        MorvoNewtonBody* body = NewtonWorld_CreateDynamicBody(world, shape, translation(0, 3, 0).data());
        NewtonBody_SetMassProperties(body, 1, shape);
        NewtonWorld_DestroyCollision(shape);

        for (int frame = 0; frame < 180; ++frame)
            NewtonWorld_Update(world, 1.0f / 60);
        const Pose p = reported(body);
        EXPECT_VEC_NEAR(p.position, c.restingOrigin, 0.01f);
        EXPECT_NEAR(std::fabs(p.rotation[3]), 1, 1e-3f);
        NewtonWorld_DestroyBody(body);
    }
}

// Stepping is serial: the same scene gives the same poses, bit for bit.
TEST_F(PhysicsSimulation, SameSceneSameResult)
{
    auto run = [](MorvoNewtonWorld* w) {
        const float g[3] = {0, -10, 0};
        NewtonWorld_SetGravity(w, g);
        MorvoNewtonCollision* ground = NewtonWorld_CreateBox(w, 20, 2, 20, 0, nullptr);
        NewtonWorld_CreateDynamicBody(w, ground, translation(0, -1, 0).data());
        MorvoNewtonCollision* cube = NewtonWorld_CreateBox(w, 1, 1, 1, 0, nullptr);
        std::vector<MorvoNewtonBody*> stack;
        const Matrix tilted = {0.8f, 0.6f, 0, 0, -0.6f, 0.8f, 0, 0, 0, 0, 1, 0, 0.1f, 2, 0, 1};
        for (int i = 0; i < 4; ++i) {
            Matrix m = tilted;
            m[13] += 1.1f * i;
            MorvoNewtonBody* b = NewtonWorld_CreateDynamicBody(w, cube, m.data());
            NewtonBody_SetMassProperties(b, 1, cube);
            stack.push_back(b);
        }
        NewtonWorld_Update(w, 1.5f);
        std::vector<float> poses;
        for (MorvoNewtonBody* b : stack) {
            Pose p = reported(b);
            poses.insert(poses.end(), p.position.begin(), p.position.end());
            poses.insert(poses.end(), p.rotation.begin(), p.rotation.end());
        }
        return poses;
    };
    MorvoNewtonWorld* other = NewtonWorld_Create();
    const std::vector<float> a = run(world), b = run(other);
    NewtonWorld_Destroy(other);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(bitsOf(a[i]), bitsOf(b[i])) << i;
}

// ---------------------------------------------------------------------------
// Newton's default material and damping

// Static friction 0.9 while a contact slides slower than 0.3 m/s, kinetic
// friction 0.5 above. A box on a slope of 30 degrees (tan 0.58) stays put; on
// one of 50 degrees (tan 1.19) it slides, speeding up as kinetic friction and
// the damping let it.
TEST_F(PhysicsDefaults, FrictionOnSlopes)
{
    struct Case {
        const char* name;
        float degrees;
        bool slides;
    } cases[] = {
        {"HoldsAtThirtyDegrees", 30, false},
        {"SlidesAtFiftyDegrees", 50, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NewtonWorld_Destroy(world);
        SetUp();
        const float g[3] = {0, -10, 0};
        NewtonWorld_SetGravity(world, g);
        const float slope = radians(k.degrees), c = std::cos(slope), s = std::sin(slope);
        box({200, 2, 20}, turnedAboutZ(-slope, 0, 0, 0), 0);
        const float along = -50, above = 1.501f;
        MorvoNewtonBody* cube =
            box({1, 1, 1}, turnedAboutZ(-slope, along * c + above * s, -along * s + above * c, 0), 1);
        // How far down the slope the cube is.
        auto down = [&] {
            const Vec3 p = layerPosition(cube);
            return p[0] * c - p[1] * s;
        };
        const float timestep = NewtonWorld_GetTimestep(world);
        std::vector<float> path;
        for (int frame = 0; frame <= 180; ++frame) {
            path.push_back(down());
            NewtonWorld_Update(world, timestep);
        }
        auto speed = [&](int frame) { return (path[frame + 1] - path[frame - 1]) / (2 * timestep); };
        if (!k.slides) {
            EXPECT_NEAR(path[180], path[60], 0.01f);
            continue;
        }
        // Between 1 s and 2 s: dv/dt = a - rate v, with rate the damping's.
        const double rate = -std::log(dampingKept(1)), kept = std::exp(-rate);
        const double v1 = speed(60), v2 = speed(120);
        ASSERT_GT(v1, 0.3);
        const double acceleration = rate * (v2 - v1 * kept) / (1 - kept);
        EXPECT_NEAR(acceleration, 10 * (s - 0.5 * c), 0.03 * 10 * (s - 0.5 * c));
    }
}

// Elasticity 0.4: a sphere dropped onto the ground leaves it at 0.4 of the
// speed it hit it with.
TEST_F(PhysicsDefaults, BounceKeepsNewtonsElasticity)
{
    const float g[3] = {0, -10, 0};
    NewtonWorld_SetGravity(world, g);
    box({20, 2, 20}, translation(0, -1, 0), 0);
    MorvoNewtonCollision* ball = NewtonWorld_CreateSphere(world, 0.5f, 0, nullptr);
    MorvoNewtonBody* body = NewtonWorld_CreateDynamicBody(world, ball, translation(0, 5.5f, 0).data());
    NewtonBody_SetMassProperties(body, 1, ball);
    NewtonWorld_DestroyCollision(ball);
    const float timestep = NewtonWorld_GetTimestep(world);
    float previous = layerPosition(body)[1], impact = 0, rebound = 0;
    for (int frame = 0; frame < 90 && rebound <= 0; ++frame) {
        NewtonWorld_Update(world, timestep);
        const float y = layerPosition(body)[1], speed = (y - previous) / timestep;
        if (speed < 0)
            impact = speed;  // the last speed on the way down
        else
            rebound = speed;  // the first on the way up
        previous = y;
    }
    ASSERT_LT(impact, -9.0f);
    EXPECT_NEAR(rebound / -impact, 0.4f, 0.03f);
}

// Softness 0.1: a penetration is pushed out at 50 x 0.1 = 5 times its depth
// per second. A box that starts 2 cm deep in the ground, with no gravity,
// leaves it at 0.1 m/s.
TEST_F(PhysicsDefaults, PenetrationIsPushedOutAtNewtonsSoftness)
{
    box({20, 2, 20}, translation(0, -1, 0), 0);
    MorvoNewtonBody* cube = box({1, 1, 1}, translation(0, 0.5f - 0.02f, 0), 1);
    const float timestep = NewtonWorld_GetTimestep(world);
    float previous = layerPosition(cube)[1], speed = 0;
    for (int frame = 0; frame < 30; ++frame) {
        NewtonWorld_Update(world, timestep);
        speed = (layerPosition(cube)[1] - previous) / timestep;
        previous = layerPosition(cube)[1];
    }
    EXPECT_NEAR(speed, 5 * 0.02f, 0.01f);
}

// ---------------------------------------------------------------------------
// The built library: the timestep pair exists only under its decorated names.

TEST(NewtonDecoratedExports, TimestepPairResolvesOnlyByDecoratedName)
{
    void* library = dlopen(MORVO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto set = reinterpret_cast<MorvoNewtonWorldSetTimestepFn>(
        dlsym(library, "?NewtonWorld_SetTimestep@@YAXPEBVNewtonWorld@@M@Z"));
    auto get = reinterpret_cast<MorvoNewtonWorldGetTimestepFn>(
        dlsym(library, "?NewtonWorld_GetTimestep@@YAMPEBVNewtonWorld@@@Z"));
    ASSERT_NE(set, nullptr);
    ASSERT_NE(get, nullptr);
    for (const char* plain : {"NewtonWorld_SetTimestep", "NewtonWorld_GetTimestep", MORVO_PLACEHOLDER_SET_TIMESTEP,
                              MORVO_PLACEHOLDER_GET_TIMESTEP})
        EXPECT_EQ(dlsym(library, plain), nullptr) << plain;

    // Each name leads to its own function.
    auto create = reinterpret_cast<decltype(&NewtonWorld_Create)>(dlsym(library, "NewtonWorld_Create"));
    auto destroy = reinterpret_cast<decltype(&NewtonWorld_Destroy)>(dlsym(library, "NewtonWorld_Destroy"));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);
    MorvoNewtonWorld* w = create();
    EXPECT_EQ(bitsOf(get(w)), 0x3C888889u);
    set(w, 0.01f);
    EXPECT_EQ(get(w), 0.01f);
    set(w, 0.0f);
    EXPECT_EQ(get(w), 0.01f);
    destroy(w);
    dlclose(library);
}
