#include "physics/world.h"

#include "handles.h"
#include "physics/rotation.h"

#include <algorithm>
#include <cmath>

// The Newton-style layer keeps its Newton names; they read as its own here.
using namespace morvo::bullet;

namespace {

// Requested as the physics library expects a world to be set up; this
// layer steps on one thread and has no plug-ins (see newton_layer.h).
constexpr int kWorkerThreads = 4;
const char* const kPluginFolder = "NewtonPlugins";

morvo::physics::WorldData& worldOf(const NewtonBody* body)
{
    return morvo::physics::worldData(NewtonBodyGetWorld(body));
}

// The entries of a pose matrix that the physics library reads: the three
// axes and the position.
bool finitePose(const float* matrix)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            if (!std::isfinite(matrix[row * 4 + column]))
                return false;
    return true;
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

namespace morvo::physics {

WorldData& worldData(const NewtonWorld* world)
{
    return *static_cast<WorldData*>(bullet::NewtonWorldGetUserData(world));
}

BodyData& bodyData(const NewtonBody* body) { return *static_cast<BodyData*>(bullet::NewtonBodyGetUserData(body)); }

NewtonWorld* createWorld()
{
    NewtonWorld* world = NewtonCreate();
    auto* data = new WorldData();  // value-initialised: all zero
    NewtonWorldSetUserData(world, data);
    data->timestep = kDefaultTimestep;
    data->timeScale = 1.0f;
    data->interpolate = true;
    NewtonSetThreadsCount(world, kWorkerThreads);
    NewtonLoadPlugins(world, kPluginFolder);
    NewtonSelectPlugin(world, NewtonGetPreferedPlugin(world));
    return world;
}

// Host code runs inside a body's destruction notice, and may destroy the
// world from there, while the physics library is still in the middle of
// destroying that body. So a destruction asked for inside a notice waits
// until the notices running have returned (see destroyBody), and one asked
// for while the world is being destroyed is the same destruction.
void destroyWorld(bullet::NewtonWorld* world)
{
    WorldData* data = &worldData(world);
    if (data->destroying)
        return;
    if (data->noticesRunning > 0) {
        data->destroyRequested = true;
        return;
    }
    data->destroying = true;
    NewtonWaitForUpdateToFinish(world);
    NewtonUnloadPlugins(world);
    NewtonDestroy(world);  // the bodies' destructor callbacks still read `data`
    delete data;
}

// A timestep that is not greater than zero (NaN included) is ignored and the
// previous one kept: the update loop would never end with it.
void setTimestep(bullet::NewtonWorld* world, float seconds)
{
    if (seconds > 0.0f)
        worldData(world).timestep = seconds;
}

void updateWorld(bullet::NewtonWorld* world, float elapsed)
{
    WorldData& data = worldData(world);
    // Time does not run backwards, and a NaN or infinity would stay in the
    // accumulator (and every pose) for good: such an update is no update.
    const float scaled = elapsed * data.timeScale;
    if (!std::isfinite(scaled) || scaled < 0.0f)
        return;
    data.accumulator += scaled;
    int steps = 0;
    while (data.accumulator >= data.timestep) {
        const float rest = data.accumulator - data.timestep;
        // A backlog that cannot be stepped through is dropped: past the most
        // steps one update runs (a host that was paused for hours), or where
        // subtracting a step no longer changes the accumulator in single
        // precision (an enormous elapsed time, or a timestep far below the
        // accumulator's precision) and the loop would never end.
        if (steps == kMaxStepsPerUpdate || rest == data.accumulator) {
            data.accumulator = 0.0f;
            break;
        }
        NewtonUpdate(world, data.timestep);
        data.accumulator = rest;
        ++steps;
    }
    data.interpolationFactor = data.accumulator / data.timestep;
}

NewtonBody* createBody(NewtonWorld* world, NewtonCollision* collision, const float* matrix)
{
    // A non-finite pose would spread through the broadphase and the solver
    // to every body near it: such a body is kept out of the simulation, at
    // a harmless pose, and reports the pose it was given.
    const bool simulated = finitePose(matrix);
    NewtonBody* body = NewtonCreateDynamicBody(world, collision, simulated ? matrix : kIdentity);
    if (!simulated)
        NewtonBodySetSimulationState(body, 0);
    auto* data = new BodyData();
    NewtonBodySetUserData(body, data);

    // The physics layout keeps the axes in rows and the position in the last row.
    std::copy(matrix + 12, matrix + 15, data->currentPosition);
    std::copy(matrix + 12, matrix + 15, data->previousPosition);
    physics::rotationOfPose(matrix, data->currentRotation);
    std::copy(data->currentRotation, data->currentRotation + 4, data->previousRotation);

    NewtonBodySetTransformCallback(body, BodyTransformCallback);
    NewtonBodySetForceAndTorqueCallback(body, BodyForceCallback);
    NewtonBodySetDestructorCallback(body, BodyDestructorCallback);
    return body;
}

void destroyBody(const NewtonBody* body)
{
    // Destroying a body whose notice is running: it is already going.
    if (bodyData(body).dying)
        return;
    bullet::NewtonWorld* world = bullet::NewtonBodyGetWorld(body);
    bullet::NewtonDestroyBody(body);
    // A notice (of this body or one it destroyed) asked for the world to go.
    const WorldData& data = worldData(world);
    if (data.destroyRequested && data.noticesRunning == 0)
        destroyWorld(world);
}

void setMassProperties(const NewtonBody* body, float mass, const NewtonCollision* collision)
{
    // NaN or infinite masses and inertias would reach every body this one
    // touches; a negative mass is no mass either.
    if (!(std::isfinite(mass) && mass > 0.0f))
        mass = 0.0f;
    bullet::NewtonBodySetMassProperties(body, mass, collision);
}

void bodyPose(const NewtonBody* body, float* position, float* rotation)
{
    const WorldData& world = worldOf(body);
    const BodyData& data = bodyData(body);
    if (!world.interpolate) {
        std::copy(data.currentPosition, data.currentPosition + 3, position);
        std::copy(data.currentRotation, data.currentRotation + 4, rotation);
        return;
    }
    const float f = world.interpolationFactor;
    // A coordinate that did not move is reported as it is: the blend of an
    // infinite one (a body made at an infinite pose) would be NaN.
    for (int i = 0; i < 3; ++i) {
        const float previous = data.previousPosition[i], current = data.currentPosition[i];
        position[i] = previous == current ? current : (current - previous) * f + previous;
    }
    // Not the shortest path: the blend follows the two stored rotations as
    // they are (the steps store them in one hemisphere).
    physics::slerp(f, data.previousRotation, data.currentRotation, rotation);
}

// ---------------------------------------------------------------------------
// Body callbacks

void BodyTransformCallback(const NewtonBody* body, const dFloat* /*matrix*/, int /*threadIndex*/)
{
    BodyData& data = morvo::physics::bodyData(body);
    std::copy(data.currentPosition, data.currentPosition + 3, data.previousPosition);
    std::copy(data.currentRotation, data.currentRotation + 4, data.previousRotation);
    bullet::NewtonBodyGetPosition(body, data.currentPosition);
    bullet::NewtonBodyGetRotation(body, data.currentRotation);
    // q and -q are the same rotation, and the physics library may hand out
    // either from one step to the next: keep the one nearer the previous, or
    // the blend between them would swing the long way round.
    float dot = 0.0f;
    for (int i = 0; i < 4; ++i)
        dot += data.previousRotation[i] * data.currentRotation[i];
    if (dot < 0.0f)
        for (float& component : data.currentRotation)
            component = -component;
}

// Gravity is applied as a force, not scaled by mass: a body of mass m
// accelerates by gravity / m.
void BodyForceCallback(const NewtonBody* body, dFloat /*timestep*/, int /*threadIndex*/)
{
    bullet::NewtonBodyAddForce(body, worldOf(body).gravity);
}

void BodyDestructorCallback(const NewtonBody* body)
{
    WorldData& world = worldOf(body);
    BodyData* data = &morvo::physics::bodyData(body);
    // The record is still attached: the host may read the body's handles.
    data->dying = true;
    ++world.noticesRunning;
    if (world.onBodyDestroyed)
        world.onBodyDestroyed(morvo::wrap(const_cast<NewtonBody*>(body)));
    --world.noticesRunning;
    delete data;
}

}  // namespace morvo::physics
