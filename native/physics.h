// Physics worlds and rigid bodies: the NewtonWorld_* and NewtonBody_* exports,
// the records kept beside each world and body, and the body callbacks.
#pragma once

#include "morvoengine/common.h"
#include "newton_layer.h"

namespace Ogre {
class SceneNode;
}

typedef void (*OnBodyDestroyedCallback)(NewtonBody* body);

// The user data of every world. Written only by exports, never during a step;
// the body callbacks read gravity and onBodyDestroyed.
struct WorldData {
    void* managedInstance;
    float gravity[3];
    OnBodyDestroyedCallback onBodyDestroyed;
    float timestep;             // seconds, always > 0
    float accumulator;          // scaled time received and not yet stepped
    float interpolationFactor;  // accumulator / timestep after the last update
    float timeScale;
    bool interpolate;
};

// The user data of every body: the host's handles and the pose after each of
// the last two steps. Rotations are x, y, z, w.
struct BodyData {
    void* managedInstance;
    Ogre::SceneNode* sceneNode;  // kept for the host, never touched here
    float previousPosition[3];
    float previousRotation[4];
    float currentPosition[3];
    float currentRotation[4];
};

// The fixed step of a new world: 1/60 s, rounded up (bits 0x3C888889).
constexpr float kDefaultTimestep = 1.0f / 60.0f;

// The timestep pair is exported under decorated names, which the linker cannot
// produce ("@@" means a symbol version to GNU tools). The objects carry
// placeholder names of the same length, and a step after linking rewrites them
// in the shared library (cmake/DecoratedExports.cmake). The placeholder is the
// decorated name with every character that is not allowed in an identifier
// replaced by 'x'.
#define MORVO_PLACEHOLDER_SET_TIMESTEP "xNewtonWorld_SetTimestepxxYAXPEBVNewtonWorldxxMxZ"
#define MORVO_PLACEHOLDER_GET_TIMESTEP "xNewtonWorld_GetTimestepxxYAMPEBVNewtonWorldxxxZ"

// World
MORVO_API NewtonWorld* NewtonWorld_Create();
MORVO_API void NewtonWorld_Destroy(NewtonWorld* world);
MORVO_API void NewtonWorld_SetManagedInstance(NewtonWorld* world, void* managedInstance);
MORVO_API void* NewtonWorld_GetManagedInstance(NewtonWorld* world);
MORVO_API void NewtonWorld_SetOnBodyDestroyedCallback(NewtonWorld* world, OnBodyDestroyedCallback callback);
MORVO_API void NewtonWorld_SetTimestep(const NewtonWorld* world, float seconds)
    __asm__(MORVO_PLACEHOLDER_SET_TIMESTEP);
MORVO_API float NewtonWorld_GetTimestep(const NewtonWorld* world)
    __asm__(MORVO_PLACEHOLDER_GET_TIMESTEP);
MORVO_API void NewtonWorld_SetGravity(NewtonWorld* world, const float* gravity);
MORVO_API void NewtonWorld_GetGravity(NewtonWorld* world, float* gravity);
MORVO_API void NewtonWorld_SetTimeScale(NewtonWorld* world, float timeScale);
MORVO_API float NewtonWorld_GetTimeScale(NewtonWorld* world);
MORVO_API void NewtonWorld_SetInterpolation(NewtonWorld* world, bool interpolate);
MORVO_API bool NewtonWorld_GetInterpolation(NewtonWorld* world);
MORVO_API void NewtonWorld_Update(NewtonWorld* world, float elapsed);
MORVO_API void NewtonWorld_InvalidateCache(const NewtonWorld* world);
MORVO_API NewtonCollision* NewtonWorld_CreateBox(const NewtonWorld* world, float dx, float dy, float dz,
                                                 int shapeID, const float* offsetMatrix);
MORVO_API NewtonCollision* NewtonWorld_CreateSphere(const NewtonWorld* world, float radius, int shapeID,
                                                    const float* offsetMatrix);
MORVO_API void NewtonWorld_DestroyCollision(const NewtonCollision* collision);

// Bodies
MORVO_API NewtonBody* NewtonWorld_CreateDynamicBody(NewtonWorld* world, NewtonCollision* collision,
                                                    const float* matrix);
MORVO_API void NewtonWorld_DestroyBody(const NewtonBody* body);
MORVO_API void NewtonBody_SetMassProperties(const NewtonBody* body, float mass, const NewtonCollision* collision);
MORVO_API void NewtonBody_SetManagedInstance(NewtonBody* body, void* managedInstance);
MORVO_API void* NewtonBody_GetManagedInstance(NewtonBody* body);
MORVO_API void NewtonBody_SetSceneNode(NewtonBody* body, Ogre::SceneNode* node);
MORVO_API Ogre::SceneNode* NewtonBody_GetSceneNode(NewtonBody* body);
MORVO_API void NewtonBody_GetPositionAndRotation(NewtonBody* body, float* position, float* rotation);

// The body callbacks, installed on every body.
void BodyTransformCallback(const NewtonBody* body, const dFloat* matrix, int threadIndex);
void BodyForceCallback(const NewtonBody* body, dFloat timestep, int threadIndex);
void BodyDestructorCallback(const NewtonBody* body);
