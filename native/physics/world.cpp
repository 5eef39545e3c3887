#include "physics/world.h"

#include "handles.h"
#include "values.h"

#include <OGRE/OgreMatrix3.h>
#include <OGRE/OgreMatrix4.h>

#include <algorithm>

namespace {

// Requested as the physics library expects a world to be set up; this
// layer steps on one thread and has no plug-ins (see newton_layer.h).
constexpr int kWorkerThreads = 4;
const char* const kPluginFolder = "NewtonPlugins";

WorldData& worldOf(const NewtonBody* body) { return morvo::worldData(NewtonBodyGetWorld(body)); }

}  // namespace

namespace morvo {

WorldData& worldData(const NewtonWorld* world) { return *static_cast<WorldData*>(NewtonWorldGetUserData(world)); }

BodyData& bodyData(const NewtonBody* body) { return *static_cast<BodyData*>(NewtonBodyGetUserData(body)); }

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

void destroyWorld(NewtonWorld* world)
{
    NewtonWaitForUpdateToFinish(world);
    WorldData* data = &worldData(world);
    NewtonUnloadPlugins(world);
    NewtonDestroy(world);  // the bodies' destructor callbacks still read `data`
    delete data;
}

// A timestep that is not greater than zero (NaN included) is ignored and the
// previous one kept: the update loop would never end with it.
void setTimestep(NewtonWorld* world, float seconds)
{
    if (seconds > 0.0f)
        worldData(world).timestep = seconds;
}

void updateWorld(NewtonWorld* world, float elapsed)
{
    WorldData& data = worldData(world);
    data.accumulator += elapsed * data.timeScale;
    while (data.accumulator >= data.timestep) {
        const float rest = data.accumulator - data.timestep;
        // Past a certain size (an infinite or enormous elapsed time, or a
        // timestep far below the accumulator's precision) subtracting a step
        // no longer changes the accumulator, and the loop would never end.
        // Such a backlog cannot be stepped through: drop it.
        if (rest == data.accumulator) {
            data.accumulator = 0.0f;
            break;
        }
        NewtonUpdate(world, data.timestep);
        data.accumulator = rest;
    }
    data.interpolationFactor = data.accumulator / data.timestep;
}

NewtonBody* createBody(NewtonWorld* world, NewtonCollision* collision, const float* matrix)
{
    NewtonBody* body = NewtonCreateDynamicBody(world, collision, matrix);
    auto* data = new BodyData();
    NewtonBodySetUserData(body, data);

    // The physics layout keeps the axes in rows and the position in the last
    // row; the renderer's matrices keep them in columns.
    const Ogre::Matrix4 pose = Ogre::Matrix4(matrix).transpose();
    const Ogre::Vector3 position = pose.getTrans();
    const Ogre::Quaternion rotation(pose.linear());
    write(position, data->previousPosition);
    write(position, data->currentPosition);
    write(rotation, data->previousRotation);
    write(rotation, data->currentRotation);

    NewtonBodySetTransformCallback(body, BodyTransformCallback);
    NewtonBodySetForceAndTorqueCallback(body, BodyForceCallback);
    NewtonBodySetDestructorCallback(body, BodyDestructorCallback);
    return body;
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
    for (int i = 0; i < 3; ++i)
        position[i] = (data.currentPosition[i] - data.previousPosition[i]) * f + data.previousPosition[i];
    // Not the shortest path: the blend follows the two stored rotations as they are.
    write(Ogre::Quaternion::Slerp(f, toQuaternion(data.previousRotation), toQuaternion(data.currentRotation), false),
          rotation);
}

}  // namespace morvo

// ---------------------------------------------------------------------------
// Body callbacks

void BodyTransformCallback(const NewtonBody* body, const dFloat* /*matrix*/, int /*threadIndex*/)
{
    BodyData& data = morvo::bodyData(body);
    std::copy(data.currentPosition, data.currentPosition + 3, data.previousPosition);
    std::copy(data.currentRotation, data.currentRotation + 4, data.previousRotation);
    NewtonBodyGetPosition(body, data.currentPosition);
    NewtonBodyGetRotation(body, data.currentRotation);
}

// Gravity is applied as a force, not scaled by mass: a body of mass m
// accelerates by gravity / m.
void BodyForceCallback(const NewtonBody* body, dFloat /*timestep*/, int /*threadIndex*/)
{
    NewtonBodyAddForce(body, worldOf(body).gravity);
}

void BodyDestructorCallback(const NewtonBody* body)
{
    const WorldData& world = worldOf(body);
    BodyData* data = &morvo::bodyData(body);
    // The record is still attached: the host may read the body's handles.
    if (world.onBodyDestroyed)
        world.onBodyDestroyed(morvo::wrap(const_cast<NewtonBody*>(body)));
    delete data;
}
