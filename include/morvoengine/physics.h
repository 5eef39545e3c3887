/* MorvoEngineNative: physics worlds and rigid bodies.
 *
 * A world advances in fixed steps out of the elapsed time the host passes to
 * NewtonWorld_Update (scaled by the time scale); what is left over becomes an
 * interpolation factor, and NewtonBody_GetPositionAndRotation blends each
 * body's pose between the last two steps by it. Every body falls under the
 * world's gravity, applied as a force (not scaled by mass). The library never
 * moves the scene node stored with a body: the host does.
 *
 * Matrices are 16 floats, four rows of four: rows 0-2 the orientation's axes,
 * floats 12-14 the position. Vectors are float[3], rotations float[4] in the
 * order x, y, z, w. Handles and pointers are not validated: they must be
 * valid. After NewtonWorld_Destroy every body and collision handle of that
 * world is invalid.
 *
 * Bodies and contacts take the defaults of Newton Dynamics 3.14: linear and
 * angular damping 0.1 in Newton's measure (each 1/60 s a body loses 0.02 x
 * 0.1 of its speed, whatever the timestep); friction 0.9 (static) while a
 * contact slides slower than 0.3 m/s, 0.5 (kinetic) above; elasticity 0.4;
 * softness 0.1 (a penetration is pushed out at 5 times its depth per
 * second). Bodies fall asleep by Bullet's rule (slower than 0.8 m/s and
 * 1 rad/s for 2 s, with every body they touch): Newton publishes no sleep
 * thresholds. */
#ifndef MORVOENGINE_PHYSICS_H
#define MORVOENGINE_PHYSICS_H

#include "common.h"

/* Called when a body of the world is destroyed (by NewtonWorld_DestroyBody or
 * by NewtonWorld_Destroy, once for each body still in the world). During the
 * call the body's managed instance and scene node can still be read, and the
 * host may destroy bodies and the world: NewtonWorld_DestroyBody on the body
 * being reported does nothing (it is already going); on another body it
 * destroys that body (reported in turn). NewtonWorld_Destroy waits until the
 * notices running have returned: then, before the outermost call returns,
 * the world destroys the bodies it still has (each reported once) and goes.
 * Called while the world is being destroyed, it does nothing. */
typedef void (*OnBodyDestroyedCallback)(MorvoNewtonBody* body);

/* A new world: timestep 1/60 s (the float 0x3C888889), time scale 1,
 * interpolation on, gravity (0, 0, 0), no managed instance, no callback. */
MORVO_API MorvoNewtonWorld* NewtonWorld_Create(void);
/* Destroys the world with its bodies (reporting each) and collisions. */
MORVO_API void NewtonWorld_Destroy(MorvoNewtonWorld* world);
MORVO_API void NewtonWorld_SetManagedInstance(MorvoNewtonWorld* world, void* managedInstance);
MORVO_API void* NewtonWorld_GetManagedInstance(MorvoNewtonWorld* world);
MORVO_API void NewtonWorld_SetOnBodyDestroyedCallback(MorvoNewtonWorld* world, OnBodyDestroyedCallback callback);
MORVO_API void NewtonWorld_SetGravity(MorvoNewtonWorld* world, const float* gravity);
MORVO_API void NewtonWorld_GetGravity(MorvoNewtonWorld* world, float* gravity);
MORVO_API void NewtonWorld_SetTimeScale(MorvoNewtonWorld* world, float timeScale);
MORVO_API float NewtonWorld_GetTimeScale(MorvoNewtonWorld* world);
MORVO_API void NewtonWorld_SetInterpolation(MorvoNewtonWorld* world, bool interpolate);
MORVO_API bool NewtonWorld_GetInterpolation(MorvoNewtonWorld* world);
/* Adds elapsed * time scale to the world's accumulated time and runs one step
 * of one timestep for every whole timestep accumulated, at most 600 steps (ten
 * seconds at the default timestep). A backlog beyond them, or too large to
 * step through in single precision, is dropped: the accumulated time becomes
 * 0. An elapsed * time scale that is negative, infinite or NaN changes
 * nothing: no step, the same accumulated time and interpolation factor. */
MORVO_API void NewtonWorld_Update(MorvoNewtonWorld* world, float elapsed);
/* Forgets contacts and solver state, so that the next step starts afresh. */
MORVO_API void NewtonWorld_InvalidateCache(const MorvoNewtonWorld* world);
/* A box of full sizes dx, dy, dz; offsetMatrix (16 floats, may be null)
 * places it in the body: a body whose mass comes from it has its centre of
 * mass at the shape's centroid (the offset's position) and the shape's
 * inertia about it, while its pose stays that of the body origin. shapeId is
 * a number of the host's own, kept with
 * the shape (the interface gives it no meaning). Destroy with NewtonWorld_DestroyCollision once no
 * more bodies are to be made from it: bodies keep their shape. */
MORVO_API MorvoNewtonCollision* NewtonWorld_CreateBox(const MorvoNewtonWorld* world, float dx, float dy, float dz,
                                                      int32_t shapeId, const float* offsetMatrix);
MORVO_API MorvoNewtonCollision* NewtonWorld_CreateSphere(const MorvoNewtonWorld* world, float radius, int32_t shapeId,
                                                         const float* offsetMatrix);
MORVO_API void NewtonWorld_DestroyCollision(const MorvoNewtonCollision* collision);

/* The timestep pair is exported only under decorated names: bind them with
 * dlsym (or the host's equivalent) by these exact strings. Setting a timestep
 * that is not greater than zero (or NaN) is ignored: the previous one stays. */
typedef void (*MorvoNewtonWorldSetTimestepFn)(const MorvoNewtonWorld* world, float seconds);
typedef float (*MorvoNewtonWorldGetTimestepFn)(const MorvoNewtonWorld* world);
#define MORVO_NEWTONWORLD_SETTIMESTEP_SYMBOL "?NewtonWorld_SetTimestep@@YAXPEBVNewtonWorld@@M@Z"
#define MORVO_NEWTONWORLD_GETTIMESTEP_SYMBOL "?NewtonWorld_GetTimestep@@YAMPEBVNewtonWorld@@@Z"

/* A body at the pose of matrix (16 floats), without mass: it stays where it
 * is until NewtonBody_SetMassProperties gives it a positive mass. A matrix
 * with an infinite or NaN axis or position entry gives a body kept out of the
 * simulation for good: it touches nothing, never moves, and reports the pose
 * it was given. */
MORVO_API MorvoNewtonBody* NewtonWorld_CreateDynamicBody(MorvoNewtonWorld* world, MorvoNewtonCollision* collision,
                                                         const float* matrix);
MORVO_API void NewtonWorld_DestroyBody(const MorvoNewtonBody* body);
/* Mass 0 makes the body static, and so does a mass that is negative, infinite
 * or NaN. The centre of mass and the inertia come from collision. */
MORVO_API void NewtonBody_SetMassProperties(const MorvoNewtonBody* body, float mass,
                                            const MorvoNewtonCollision* collision);
MORVO_API void NewtonBody_SetManagedInstance(MorvoNewtonBody* body, void* managedInstance);
MORVO_API void* NewtonBody_GetManagedInstance(MorvoNewtonBody* body);
MORVO_API void NewtonBody_SetSceneNode(MorvoNewtonBody* body, MorvoSceneNode* node);
MORVO_API MorvoSceneNode* NewtonBody_GetSceneNode(MorvoNewtonBody* body);
/* position: float[3], rotation: float[4] (x, y, z, w). With interpolation on,
 * the pose between the last two steps at the world's interpolation factor;
 * otherwise the pose after the last step. */
MORVO_API void NewtonBody_GetPositionAndRotation(MorvoNewtonBody* body, float* position, float* rotation);

#endif
