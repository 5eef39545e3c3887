// Physics worlds under input a host should not give but may: host code that
// destroys bodies and worlds from inside a destruction notice, elapsed times
// that are negative, not finite or hours long, and bodies with a non-finite
// mass or pose. None of it may crash, hang, or reach healthy bodies.
#include "MorvoEngineNative.h"
#include "handles.h"
#include "physics/world.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <vector>

namespace {

using Matrix = std::array<float, 16>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Matrix translation(float x, float y, float z) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}; }

uint32_t bitsOf(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

struct Pose {
    std::array<float, 3> position;
    std::array<float, 4> rotation;
};

Pose reported(MorvoNewtonBody* body)
{
    Pose p;
    NewtonBody_GetPositionAndRotation(body, p.position.data(), p.rotation.data());
    return p;
}

bool finite(const Pose& p)
{
    for (float v : p.position)
        if (!std::isfinite(v))
            return false;
    for (float v : p.rotation)
        if (!std::isfinite(v))
            return false;
    return true;
}

MorvoNewtonBody* box(MorvoNewtonWorld* world, float size, const Matrix& pose, float mass)
{
    MorvoNewtonCollision* c = NewtonWorld_CreateBox(world, size, size, size, 0, nullptr);
    MorvoNewtonBody* b = NewtonWorld_CreateDynamicBody(world, c, pose.data());
    if (mass != 0)
        NewtonBody_SetMassProperties(b, mass, c);
    NewtonWorld_DestroyCollision(c);
    return b;
}

// Steps are counted in the force callback of a body that keeps falling, which
// forwards to the library's own.
struct StepCount {
    static int steps;
    static void force(const morvo::bullet::NewtonBody* body, morvo::bullet::dFloat timestep, int thread)
    {
        ++steps;
        morvo::physics::BodyForceCallback(body, timestep, thread);
    }
};
int StepCount::steps = 0;

class PhysicsFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = NewtonWorld_Create();
        StepCount::steps = 0;
    }
    void TearDown() override
    {
        if (world)
            NewtonWorld_Destroy(world);
    }

    morvo::physics::WorldData& data() { return morvo::physics::worldData(morvo::unwrap(world)); }

    MorvoNewtonBody* countingBody()
    {
        const float g[3] = {0, -10, 0};
        NewtonWorld_SetGravity(world, g);
        MorvoNewtonBody* b = box(world, 1, translation(0, 1000, 0), 1);
        NewtonBodySetForceAndTorqueCallback(morvo::unwrap(b), StepCount::force);
        return b;
    }

    MorvoNewtonWorld* world = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------
// Host code in a destruction notice

namespace {

// What the host does inside a body's notice; the notices each body got.
struct Notices {
    static std::map<MorvoNewtonBody*, int> count;
    static std::function<void(MorvoNewtonBody*)> action;
    static void onDestroyed(MorvoNewtonBody* body)
    {
        ++count[body];
        EXPECT_NE(NewtonBody_GetManagedInstance(body), nullptr);  // still readable
        if (action)
            action(body);
    }
};
std::map<MorvoNewtonBody*, int> Notices::count;
std::function<void(MorvoNewtonBody*)> Notices::action;

}  // namespace

// Every case ends with each body notified exactly once, nothing freed twice
// and nothing left behind (the sanitizer run checks the last two).
TEST_F(PhysicsFaults, NoticesMayDestroyTheirBodyOrTheWorld)
{
    struct Case {
        const char* name;
        bool startWithWorld;  // the host destroys the world, else body 0
        // Inside the notice of `body`, given the bodies and the world.
        std::function<void(MorvoNewtonBody* body, const std::vector<MorvoNewtonBody*>&, MorvoNewtonWorld*)> action;
        bool worldOutlivesTheCall;
    } cases[] = {
        {"OwnBodyDuringDestroyBody", false,
         [](MorvoNewtonBody* body, auto&, MorvoNewtonWorld*) { NewtonWorld_DestroyBody(body); }, true},
        {"OwnBodyDuringWorldDestroy", true,
         [](MorvoNewtonBody* body, auto&, MorvoNewtonWorld*) { NewtonWorld_DestroyBody(body); }, false},
        {"WorldDuringDestroyBody", false, [](MorvoNewtonBody*, auto&, MorvoNewtonWorld* w) { NewtonWorld_Destroy(w); },
         false},
        {"WorldDuringWorldDestroy", true, [](MorvoNewtonBody*, auto&, MorvoNewtonWorld* w) { NewtonWorld_Destroy(w); },
         false},
        // Body 0's notice destroys body 1, whose notice destroys the world.
        {"WorldFromANestedNotice", false,
         [](MorvoNewtonBody* body, auto& bodies, MorvoNewtonWorld* w) {
             if (body == bodies[0])
                 NewtonWorld_DestroyBody(bodies[1]);
             if (body == bodies[1])
                 NewtonWorld_Destroy(w);
         },
         false},
        {"AnotherBodyDuringWorldDestroy", true,
         [](MorvoNewtonBody* body, auto& bodies, MorvoNewtonWorld*) {
             if (body != bodies[0] && Notices::count[bodies[0]] == 0)
                 NewtonWorld_DestroyBody(bodies[0]);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!world)
            SetUp();
        Notices::count.clear();
        std::vector<MorvoNewtonBody*> bodies;
        for (int i = 0; i < 4; ++i) {
            bodies.push_back(box(world, 1, translation(2.0f * i, 0, 0), i % 2 ? 1.0f : 0.0f));
            NewtonBody_SetManagedInstance(bodies.back(), &bodies);
        }
        MorvoNewtonWorld* w = world;
        Notices::action = [&](MorvoNewtonBody* body) { c.action(body, bodies, w); };
        NewtonWorld_SetOnBodyDestroyedCallback(world, Notices::onDestroyed);

        if (c.startWithWorld) {
            NewtonWorld_Destroy(world);
            world = nullptr;
        } else {
            NewtonWorld_DestroyBody(bodies[0]);
            if (c.worldOutlivesTheCall) {
                EXPECT_EQ(Notices::count.size(), 1u);
                NewtonWorld_Update(world, 0.1f);  // the world goes on without it
                NewtonWorld_Destroy(world);
            }
            world = nullptr;
        }
        Notices::action = nullptr;
        ASSERT_EQ(Notices::count.size(), bodies.size());
        for (MorvoNewtonBody* body : bodies)
            EXPECT_EQ(Notices::count[body], 1);
    }
}

// ---------------------------------------------------------------------------
// Elapsed time

// Time that runs backwards or is not a number changes nothing: no step, the
// same accumulated time and factor, the same pose; once the host passes
// sound values again the world goes on.
TEST_F(PhysicsFaults, NegativeOrNonFiniteScaledTimeChangesNothing)
{
    struct Case {
        const char* name;
        float timeScale, elapsed;
    } cases[] = {
        {"NaNElapsed", 1, kNaN},
        {"InfiniteElapsed", 1, kInfinity},
        {"MinusInfiniteElapsed", 1, -kInfinity},
        {"NegativeElapsed", 1, -2},
        {"NaNTimeScale", kNaN, 0.1f},
        {"NegativeTimeScale", -1, 0.1f},
        {"InfiniteTimeScale", kInfinity, 0.1f},
        {"InfiniteTimeScaleTimesZero", kInfinity, 0},
        {"ProductOverflows", 1e30f, 1e30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewtonWorld_Destroy(world);
        SetUp();
        MorvoNewtonBody* body = countingBody();
        const float timestep = data().timestep;
        NewtonWorld_Update(world, timestep * 2.5f);
        ASSERT_EQ(StepCount::steps, 2);
        const float accumulator = data().accumulator, factor = data().interpolationFactor;
        const Pose before = reported(body);

        NewtonWorld_SetTimeScale(world, c.timeScale);
        NewtonWorld_Update(world, c.elapsed);
        EXPECT_EQ(StepCount::steps, 2);
        EXPECT_EQ(bitsOf(data().accumulator), bitsOf(accumulator));
        EXPECT_EQ(bitsOf(data().interpolationFactor), bitsOf(factor));
        const Pose after = reported(body);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(bitsOf(after.position[i]), bitsOf(before.position[i])) << i;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(bitsOf(after.rotation[i]), bitsOf(before.rotation[i])) << i;

        NewtonWorld_SetTimeScale(world, 1);
        NewtonWorld_Update(world, timestep);
        EXPECT_EQ(StepCount::steps, 3);
        EXPECT_TRUE(finite(reported(body)));
        EXPECT_LT(reported(body).position[1], before.position[1]);
    }
}

// One update runs at most morvo::physics::kMaxStepsPerUpdate steps; whole steps beyond them
// are dropped with the rest of the backlog, as a backlog too large to step
// through always was. Below the bound nothing changes.
TEST_F(PhysicsFaults, LongBacklogRunsAtMostTheBound)
{
    struct Case {
        const char* name;
        double timesteps;  // elapsed, in timesteps
        int steps;
        float factorMin, factorMax;
    } cases[] = {
        {"EightHours", 8 * 3600 * 60, morvo::physics::kMaxStepsPerUpdate, 0, 0},
        {"JustPastTheBound", morvo::physics::kMaxStepsPerUpdate + 1.5, morvo::physics::kMaxStepsPerUpdate, 0, 0},
        {"JustBelowTheBound", morvo::physics::kMaxStepsPerUpdate - 0.5, morvo::physics::kMaxStepsPerUpdate - 1, 0.4f,
         0.6f},
    };
    static_assert(morvo::physics::kMaxStepsPerUpdate >= 600, "one update covers ten seconds at the default timestep");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewtonWorld_Destroy(world);
        SetUp();
        countingBody();
        const float timestep = data().timestep;
        NewtonWorld_Update(world, float(c.timesteps * timestep));
        EXPECT_EQ(StepCount::steps, c.steps);
        EXPECT_GE(data().interpolationFactor, c.factorMin);
        EXPECT_LE(data().interpolationFactor, c.factorMax);
        NewtonWorld_Update(world, timestep);
        EXPECT_EQ(StepCount::steps, c.steps + 1);
    }
}

// ---------------------------------------------------------------------------
// Bodies with a non-finite mass or pose

// A row of healthy boxes falls onto the ground beside a body made badly. A
// non-finite or negative mass makes that body static, where it was made; a
// non-finite pose keeps it out of the simulation, reporting the pose it was
// given. Either way every healthy box lands, finite, on the ground.
TEST_F(PhysicsFaults, BadMassOrPoseNeverReachesOtherBodies)
{
    struct Case {
        const char* name;
        float mass;
        Matrix pose;
    } cases[] = {
        {"NaNMass", kNaN, translation(0, 3.45f, 0)},
        {"InfiniteMass", kInfinity, translation(0, 3.45f, 0)},
        {"MinusInfiniteMass", -kInfinity, translation(0, 3.45f, 0)},
        {"NegativeMass", -1, translation(0, 3.45f, 0)},
        {"NaNPosition", 1, translation(kNaN, 3.45f, 0)},
        {"InfinitePosition", 1, translation(0, kInfinity, 0)},
        {"NaNAxis", 1, {1, 0, 0, 0, 0, kNaN, 0, 0, 0, 0, 1, 0, 0, 3.45f, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewtonWorld_Destroy(world);
        SetUp();
        const float g[3] = {0, -10, 0};
        NewtonWorld_SetGravity(world, g);
        box(world, 40, translation(0, -20, 0), 0);  // the ground, its top at 0
        std::vector<MorvoNewtonBody*> healthy;
        for (int i = 0; i < 10; ++i)
            healthy.push_back(box(world, 1, translation(1.1f * (i - 4.5f), 2, 0), 1));
        // Just touching the two middle boxes of the row.
        MorvoNewtonBody* bad = box(world, 2, c.pose, c.mass);

        for (int frame = 0; frame < 180; ++frame)
            NewtonWorld_Update(world, 1.0f / 60);
        for (size_t i = 0; i < healthy.size(); ++i) {
            const Pose p = reported(healthy[i]);
            EXPECT_TRUE(finite(p)) << i;
            EXPECT_NEAR(p.position[1], 0.5f, 0.02f) << i;
        }
        const Pose p = reported(bad);
        for (size_t i = 0; i < 3; ++i) {
            const float given = c.pose[12 + i];
            if (std::isnan(given))
                EXPECT_TRUE(std::isnan(p.position[i])) << i;
            else
                EXPECT_EQ(p.position[i], given) << i;
        }
    }
}

// ---------------------------------------------------------------------------
// A collision shared between worlds

// A collision made in one world and used by a body of another: destroying its
// world ends its handle there, and the other world's body keeps the shape,
// steps on it, rests on its ground and goes cleanly later.
TEST_F(PhysicsFaults, CollisionOfADestroyedWorldStaysWithAnotherWorldsBody)
{
    struct Case {
        const char* what;
        bool offset;              // the shape placed in the body (a compound)
        bool handleDestroyed;     // the host destroyed the handle before its world
        bool bodyDestroyedAlone;  // the body goes before its world does
    };
    const Case cases[] = {
        {"handle alive, world goes with the body", false, false, false},
        {"handle alive, body destroyed alone", false, false, true},
        {"handle destroyed first", false, true, false},
        {"offset shape", true, false, true},
        {"offset shape, handle destroyed first", true, true, false},
    };
    const float g[3] = {0, -10, 0};
    const Matrix offset = translation(0, 0.5f, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MorvoNewtonWorld* maker = NewtonWorld_Create();
        MorvoNewtonWorld* user = NewtonWorld_Create();
        NewtonWorld_SetGravity(user, g);
        MorvoNewtonBody* ground = box(user, 10, translation(0, -5, 0), 0);  // its top at 0
        MorvoNewtonCollision* ball = NewtonWorld_CreateSphere(maker, 0.5f, 0, c.offset ? offset.data() : nullptr);
        MorvoNewtonBody* body = NewtonWorld_CreateDynamicBody(user, ball, translation(0, 3, 0).data());
        NewtonBody_SetMassProperties(body, 1, ball);
        Notices::count.clear();
        Notices::action = nullptr;
        NewtonWorld_SetOnBodyDestroyedCallback(user, Notices::onDestroyed);
        NewtonBody_SetManagedInstance(body, &Notices::count);
        NewtonBody_SetManagedInstance(ground, &Notices::count);
        if (c.handleDestroyed)
            NewtonWorld_DestroyCollision(ball);
        NewtonWorld_Destroy(maker);

        for (int i = 0; i < 600; ++i)
            NewtonWorld_Update(user, 1.0f / 60);
        const Pose rest = reported(body);
        ASSERT_TRUE(finite(rest));
        // The sphere's centre rests one radius above the ground.
        const float centre = rest.position[1] + (c.offset ? 0.5f : 0.0f);
        EXPECT_NEAR(centre, 0.5f, 0.05f);
        if (c.bodyDestroyedAlone)
            NewtonWorld_DestroyBody(body);
        NewtonWorld_Destroy(user);
        EXPECT_EQ(Notices::count[body], 1);
    }
}
