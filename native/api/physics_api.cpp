// The physics exports: worlds, collisions and bodies.
#include "morvoengine/physics.h"

#include "api/decorated_exports.h"
#include "handles.h"
#include "physics/world.h"

#include <algorithm>
#include <type_traits>

// The Newton-style layer keeps its Newton names; they read as its own here.
using namespace morvo::bullet;
using morvo::unwrap;
using morvo::wrap;

// ---------------------------------------------------------------------------
// World

MORVO_API MorvoNewtonWorld* NewtonWorld_Create(void) { return wrap(morvo::physics::createWorld()); }

MORVO_API void NewtonWorld_Destroy(MorvoNewtonWorld* world) { morvo::physics::destroyWorld(unwrap(world)); }

MORVO_API void NewtonWorld_SetManagedInstance(MorvoNewtonWorld* world, void* managedInstance)
{
    // The pointer is stored as given and handed back unchanged by the getter. Nothing here reads
    // through it or takes ownership, so the host must keep its object alive for as long as it may
    // still use what the getter returns.
    morvo::physics::worldData(unwrap(world)).managedInstance = managedInstance;
}

MORVO_API void* NewtonWorld_GetManagedInstance(MorvoNewtonWorld* world)
{
    return morvo::physics::worldData(unwrap(world)).managedInstance;
}

MORVO_API void NewtonWorld_SetOnBodyDestroyedCallback(MorvoNewtonWorld* world, OnBodyDestroyedCallback callback)
{
    // A world has a single slot for this callback: a second call replaces the first, and the two
    // are not chained.
    morvo::physics::worldData(unwrap(world)).onBodyDestroyed = callback;
}

MORVO_API void NewtonWorld_SetTimestep(const MorvoNewtonWorld* world, float seconds)
{
    // Unlike gravity or the time scale, the step is not written to its field here but goes through
    // setTimestep. That function takes a non-const world while this export receives a const
    // handle, hence the cast.
    morvo::physics::setTimestep(const_cast<NewtonWorld*>(unwrap(world)), seconds);
}

MORVO_API float NewtonWorld_GetTimestep(const MorvoNewtonWorld* world)
{
    return morvo::physics::worldData(unwrap(world)).timestep;
}

MORVO_API void NewtonWorld_SetGravity(MorvoNewtonWorld* world, const float* gravity)
{
    // Exactly three floats are copied into the world's data. The host's array must hold at least
    // three, and it can be changed or released after the call without affecting the world.
    std::copy(gravity, gravity + 3, morvo::physics::worldData(unwrap(world)).gravity);
}

MORVO_API void NewtonWorld_GetGravity(MorvoNewtonWorld* world, float* gravity)
{
    const float* g = morvo::physics::worldData(unwrap(world)).gravity;
    // The host gets a copy, so its array needs room for three floats and does not follow a later
    // NewtonWorld_SetGravity.
    std::copy(g, g + 3, gravity);
}

MORVO_API void NewtonWorld_SetTimeScale(MorvoNewtonWorld* world, float timeScale)
{
    morvo::physics::worldData(unwrap(world)).timeScale = timeScale;
}

MORVO_API float NewtonWorld_GetTimeScale(MorvoNewtonWorld* world)
{
    return morvo::physics::worldData(unwrap(world)).timeScale;
}

MORVO_API void NewtonWorld_SetInterpolation(MorvoNewtonWorld* world, bool interpolate)
{
    morvo::physics::worldData(unwrap(world)).interpolate = interpolate;
}

MORVO_API bool NewtonWorld_GetInterpolation(MorvoNewtonWorld* world)
{
    return morvo::physics::worldData(unwrap(world)).interpolate;
}

MORVO_API void NewtonWorld_Update(MorvoNewtonWorld* world, float elapsed)
{
    // The elapsed time is passed on as given; the time scale, the timestep and the interpolation
    // flag set above are not applied at this level.
    morvo::physics::updateWorld(unwrap(world), elapsed);
}

MORVO_API void NewtonWorld_InvalidateCache(const MorvoNewtonWorld* world) { NewtonInvalidateCache(unwrap(world)); }

// ---------------------------------------------------------------------------
// Collisions: forwarded unchanged.

MORVO_API MorvoNewtonCollision* NewtonWorld_CreateBox(const MorvoNewtonWorld* world, float dx, float dy, float dz,
                                                      int32_t shapeId, const float* offsetMatrix)
{
    return wrap(NewtonCreateBox(unwrap(world), dx, dy, dz, shapeId, offsetMatrix));
}

MORVO_API MorvoNewtonCollision* NewtonWorld_CreateSphere(const MorvoNewtonWorld* world, float radius, int32_t shapeId,
                                                         const float* offsetMatrix)
{
    return wrap(NewtonCreateSphere(unwrap(world), radius, shapeId, offsetMatrix));
}

MORVO_API void NewtonWorld_DestroyCollision(const MorvoNewtonCollision* collision)
{
    NewtonDestroyCollision(unwrap(collision));
}

// ---------------------------------------------------------------------------
// Bodies

MORVO_API MorvoNewtonBody* NewtonWorld_CreateDynamicBody(MorvoNewtonWorld* world, MorvoNewtonCollision* collision,
                                                         const float* matrix)
{
    return wrap(morvo::physics::createBody(unwrap(world), unwrap(collision), matrix));
}

MORVO_API void NewtonWorld_DestroyBody(const MorvoNewtonBody* body) { morvo::physics::destroyBody(unwrap(body)); }

MORVO_API void NewtonBody_SetMassProperties(const MorvoNewtonBody* body, float mass,
                                            const MorvoNewtonCollision* collision)
{
    // The collision is an argument of its own and is not compared here with the one the body was
    // created with.
    morvo::physics::setMassProperties(unwrap(body), mass, unwrap(collision));
}

MORVO_API void NewtonBody_SetManagedInstance(MorvoNewtonBody* body, void* managedInstance)
{
    morvo::physics::bodyData(unwrap(body)).managedInstance = managedInstance;
}

MORVO_API void* NewtonBody_GetManagedInstance(MorvoNewtonBody* body)
{
    return morvo::physics::bodyData(unwrap(body)).managedInstance;
}

MORVO_API void NewtonBody_SetSceneNode(MorvoNewtonBody* body, MorvoSceneNode* node)
{
    // The node is kept as the host's handle and is not unwrapped, which is why the getter returns
    // it without a wrap. Storing it neither attaches nor moves anything here, and the field is not
    // cleared by SceneMgr_DestroySceneNode in the scene exports, so a host that destroys the node
    // first should replace the handle.
    morvo::physics::bodyData(unwrap(body)).sceneNode = node;
}

MORVO_API MorvoSceneNode* NewtonBody_GetSceneNode(MorvoNewtonBody* body)
{
    return morvo::physics::bodyData(unwrap(body)).sceneNode;
}

MORVO_API void NewtonBody_GetPositionAndRotation(MorvoNewtonBody* body, float* position, float* rotation)
{
    // Position and rotation are both outputs and are filled by the same call, so both pointers
    // must be given.
    morvo::physics::bodyPose(unwrap(body), position, rotation);
}
