#include "physics.h"

#include <OgreMatrix3.h>
#include <OgreMatrix4.h>
#include <OgreQuaternion.h>

#include <algorithm>

namespace {

WorldData& worldData(const NewtonWorld* world) {
    return *static_cast<WorldData*>(NewtonWorldGetUserData(world));
}

WorldData& worldOf(const NewtonBody* body) { return worldData(NewtonBodyGetWorld(body)); }

BodyData& bodyData(const NewtonBody* body) { return *static_cast<BodyData*>(NewtonBodyGetUserData(body)); }

// Ogre keeps w first; the records and the host keep it last.
Ogre::Quaternion toOgre(const float* q) { return Ogre::Quaternion(q[3], q[0], q[1], q[2]); }

void fromOgre(const Ogre::Quaternion& q, float* out) {
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}

}  // namespace

// ---------------------------------------------------------------------------
// World

MORVO_API NewtonWorld* NewtonWorld_Create() {
    NewtonWorld* world = NewtonCreate();
    auto* data = new WorldData();  // value-initialised: all zero
    NewtonWorldSetUserData(world, data);
    data->timestep = kDefaultTimestep;
    data->accumulator = 0.0f;
    data->interpolationFactor = 0.0f;
    data->timeScale = 1.0f;
    data->interpolate = true;
    NewtonSetThreadsCount(world, 4);
    NewtonLoadPlugins(world, "NewtonPlugins");
    NewtonSelectPlugin(world, NewtonGetPreferedPlugin(world));
    return world;
}

MORVO_API void NewtonWorld_Destroy(NewtonWorld* world) {
    NewtonWaitForUpdateToFinish(world);
    WorldData* data = &worldData(world);
    NewtonUnloadPlugins(world);
    NewtonDestroy(world);  // the bodies' destructor callbacks still read `data`
    delete data;
}

MORVO_API void NewtonWorld_SetManagedInstance(NewtonWorld* world, void* managedInstance) {
    worldData(world).managedInstance = managedInstance;
}

MORVO_API void* NewtonWorld_GetManagedInstance(NewtonWorld* world) { return worldData(world).managedInstance; }

MORVO_API void NewtonWorld_SetOnBodyDestroyedCallback(NewtonWorld* world, OnBodyDestroyedCallback callback) {
    worldData(world).onBodyDestroyed = callback;
}

// A timestep that is not greater than zero (NaN included) is ignored and the
// previous one kept: the update loop would never end with it.
MORVO_API void NewtonWorld_SetTimestep(const NewtonWorld* world, float seconds) {
    if (seconds > 0.0f) worldData(world).timestep = seconds;
}

MORVO_API float NewtonWorld_GetTimestep(const NewtonWorld* world) { return worldData(world).timestep; }

MORVO_API void NewtonWorld_SetGravity(NewtonWorld* world, const float* gravity) {
    std::copy(gravity, gravity + 3, worldData(world).gravity);
}

MORVO_API void NewtonWorld_GetGravity(NewtonWorld* world, float* gravity) {
    const float* g = worldData(world).gravity;
    std::copy(g, g + 3, gravity);
}

MORVO_API void NewtonWorld_SetTimeScale(NewtonWorld* world, float timeScale) {
    worldData(world).timeScale = timeScale;
}

MORVO_API float NewtonWorld_GetTimeScale(NewtonWorld* world) { return worldData(world).timeScale; }

MORVO_API void NewtonWorld_SetInterpolation(NewtonWorld* world, bool interpolate) {
    worldData(world).interpolate = interpolate;
}

MORVO_API bool NewtonWorld_GetInterpolation(NewtonWorld* world) { return worldData(world).interpolate; }

MORVO_API void NewtonWorld_Update(NewtonWorld* world, float elapsed) {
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

MORVO_API void NewtonWorld_InvalidateCache(const NewtonWorld* world) { NewtonInvalidateCache(world); }

MORVO_API NewtonCollision* NewtonWorld_CreateBox(const NewtonWorld* world, float dx, float dy, float dz,
                                                 int shapeID, const float* offsetMatrix) {
    return NewtonCreateBox(world, dx, dy, dz, shapeID, offsetMatrix);
}

MORVO_API NewtonCollision* NewtonWorld_CreateSphere(const NewtonWorld* world, float radius, int shapeID,
                                                    const float* offsetMatrix) {
    return NewtonCreateSphere(world, radius, shapeID, offsetMatrix);
}

MORVO_API void NewtonWorld_DestroyCollision(const NewtonCollision* collision) {
    NewtonDestroyCollision(collision);
}

// ---------------------------------------------------------------------------
// Bodies

MORVO_API NewtonBody* NewtonWorld_CreateDynamicBody(NewtonWorld* world, NewtonCollision* collision,
                                                    const float* matrix) {
    NewtonBody* body = NewtonCreateDynamicBody(world, collision, matrix);
    auto* data = new BodyData();
    NewtonBodySetUserData(body, data);

    // The physics layout keeps the axes in rows and the position in the last
    // row; Ogre keeps them in columns.
    const Ogre::Matrix4 pose = Ogre::Matrix4(matrix).transpose();
    const Ogre::Vector3 position = pose.getTrans();
    const Ogre::Quaternion rotation(pose.linear());
    for (int i = 0; i < 3; ++i) data->previousPosition[i] = data->currentPosition[i] = position[i];
    fromOgre(rotation, data->previousRotation);
    fromOgre(rotation, data->currentRotation);

    NewtonBodySetTransformCallback(body, BodyTransformCallback);
    NewtonBodySetForceAndTorqueCallback(body, BodyForceCallback);
    NewtonBodySetDestructorCallback(body, BodyDestructorCallback);
    return body;
}

MORVO_API void NewtonWorld_DestroyBody(const NewtonBody* body) { NewtonDestroyBody(body); }

MORVO_API void NewtonBody_SetMassProperties(const NewtonBody* body, float mass, const NewtonCollision* collision) {
    NewtonBodySetMassProperties(body, mass, collision);
}

MORVO_API void NewtonBody_SetManagedInstance(NewtonBody* body, void* managedInstance) {
    bodyData(body).managedInstance = managedInstance;
}

MORVO_API void* NewtonBody_GetManagedInstance(NewtonBody* body) { return bodyData(body).managedInstance; }

MORVO_API void NewtonBody_SetSceneNode(NewtonBody* body, Ogre::SceneNode* node) { bodyData(body).sceneNode = node; }

MORVO_API Ogre::SceneNode* NewtonBody_GetSceneNode(NewtonBody* body) { return bodyData(body).sceneNode; }

MORVO_API void NewtonBody_GetPositionAndRotation(NewtonBody* body, float* position, float* rotation) {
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
    fromOgre(Ogre::Quaternion::Slerp(f, toOgre(data.previousRotation), toOgre(data.currentRotation), false),
             rotation);
}

// ---------------------------------------------------------------------------
// Body callbacks. The force and transform callbacks run inside a step; each
// touches only its own body's record and reads the world's gravity.

void BodyTransformCallback(const NewtonBody* body, const dFloat* /*matrix*/, int /*threadIndex*/) {
    BodyData& data = bodyData(body);
    std::copy(data.currentPosition, data.currentPosition + 3, data.previousPosition);
    std::copy(data.currentRotation, data.currentRotation + 4, data.previousRotation);
    NewtonBodyGetPosition(body, data.currentPosition);
    NewtonBodyGetRotation(body, data.currentRotation);
}

// Gravity is applied as a force, not scaled by mass: a body of mass m
// accelerates by gravity / m.
void BodyForceCallback(const NewtonBody* body, dFloat /*timestep*/, int /*threadIndex*/) {
    NewtonBodyAddForce(body, worldOf(body).gravity);
}

void BodyDestructorCallback(const NewtonBody* body) {
    const WorldData& world = worldOf(body);
    BodyData* data = &bodyData(body);
    // The record is still attached: the host may read the body's handles.
    if (world.onBodyDestroyed) world.onBodyDestroyed(const_cast<NewtonBody*>(body));
    delete data;
}
