// The physics footing: a small Newton Dynamics-style C API, implemented by the
// library itself over Bullet (see newton_layer.cpp).
//
// It holds exactly the Newton calls that the physics exports make, with
// Newton's names and signatures, so that physics/world.cpp and
// api/physics_api.cpp read as they would against the real physics library,
// and a build against that library could drop these two files. Everything here is internal (hidden); none of it is exported.
//
// Behaviour that the exports rely on:
// - NewtonUpdate runs exactly one step of the given length.
// - The world has no gravity of its own: bodies move only under the forces
//   that their force-and-torque callback adds.
// - Per step: the force-and-torque callback once for every simulated (awake,
//   non-static) body, before integration; forces are cleared after the step.
//   Then the transform callback once for every body that the step moved.
// - The destructor callback runs when a body is destroyed, and for every body
//   still in the world when the world is destroyed.
// - Collisions are reference-counted: a body keeps its shape after the owner
//   of the collision handle has destroyed it. Destroying a world ends every
//   collision handle made in it (the handle's reference is released) and the
//   references of its own bodies; a collision that a body of another world
//   still uses lives on until that body goes.
// - Boxes take full sizes. An offset matrix places the shape in the body.
// - NewtonBodySetMassProperties takes the centre of mass and the inertia from
//   the collision it is given, as Newton does: the centre of mass is the
//   shape's centroid (its offset's position), the inertia the shape's about
//   it. Poses (NewtonBodyGetPosition, NewtonBodyGetRotation, the transform
//   callback's matrix) are always of the body origin. A body is created with
//   its centre of mass at its own shape's centroid.
// - Newton's defaults (Newton Dynamics 3.14), for every body and contact:
//   linear and angular damping 0.1, in Newton's measure (each 1/60 s a body
//   loses 0.02 x 0.1 of its speed, whatever the step); friction 0.9 (static)
//   while a contact slides slower than 0.3 m/s and 0.5 (kinetic) above;
//   elasticity 0.4; softness 0.1 (a penetration is pushed out at 50 x 0.1 =
//   5 times its depth per second). Newton publishes no sleep thresholds:
//   bodies sleep by Bullet's rule (slower than 0.8 m/s and 1 rad/s for 2 s,
//   with every body they touch).
// - Matrices are 16 floats: rows 0-2 the axes, floats 12-14 the position.
//   Rotations are quaternions in the order x, y, z, w.
// - A body is created without mass (static); NewtonBodySetMassProperties with
//   a positive mass makes it dynamic, with mass 0 static again.
// - NewtonBodySetSimulationState(body, 0) takes a body out of the simulation:
//   it collides with nothing, is never stepped and gets no callbacks until it
//   is put back with state 1.
// - One thread: the thread count is accepted and kept, stepping is serial and
//   therefore reproducible; callbacks always get thread index 0.
// - Plug-ins: none exist for this layer. Loading finds none and the preferred
//   plug-in is null.
#pragma once

namespace morvo::bullet {

typedef float dFloat;

typedef struct NewtonWorld NewtonWorld;
typedef struct NewtonBody NewtonBody;
typedef struct NewtonCollision NewtonCollision;

extern "C" {

typedef void (*NewtonApplyForceAndTorque)(const NewtonBody* body, dFloat timestep, int threadIndex);
typedef void (*NewtonSetTransform)(const NewtonBody* body, const dFloat* matrix, int threadIndex);
typedef void (*NewtonBodyDestructor)(const NewtonBody* body);

// World
NewtonWorld* NewtonCreate();
void NewtonDestroy(const NewtonWorld* world);
void NewtonUpdate(const NewtonWorld* world, dFloat timestep);
void NewtonWaitForUpdateToFinish(const NewtonWorld* world);
void NewtonInvalidateCache(const NewtonWorld* world);
void NewtonWorldSetUserData(const NewtonWorld* world, void* userData);
void* NewtonWorldGetUserData(const NewtonWorld* world);
void NewtonSetThreadsCount(const NewtonWorld* world, int threads);

// Plug-ins
void NewtonLoadPlugins(const NewtonWorld* world, const char* plugInPath);
void NewtonUnloadPlugins(const NewtonWorld* world);
void* NewtonGetPreferedPlugin(const NewtonWorld* world);
void NewtonSelectPlugin(const NewtonWorld* world, void* plugin);

// Collisions
NewtonCollision* NewtonCreateBox(const NewtonWorld* world, dFloat dx, dFloat dy, dFloat dz, int shapeID,
                                 const dFloat* offsetMatrix);
NewtonCollision* NewtonCreateSphere(const NewtonWorld* world, dFloat radius, int shapeID, const dFloat* offsetMatrix);
void NewtonDestroyCollision(const NewtonCollision* collision);

// Bodies
NewtonBody* NewtonCreateDynamicBody(const NewtonWorld* world, const NewtonCollision* collision, const dFloat* matrix);
void NewtonDestroyBody(const NewtonBody* body);
void NewtonBodySetMassProperties(const NewtonBody* body, dFloat mass, const NewtonCollision* collision);
void NewtonBodySetSimulationState(const NewtonBody* body, int state);
void NewtonBodySetUserData(const NewtonBody* body, void* userData);
void* NewtonBodyGetUserData(const NewtonBody* body);
NewtonWorld* NewtonBodyGetWorld(const NewtonBody* body);
void NewtonBodySetTransformCallback(const NewtonBody* body, NewtonSetTransform callback);
void NewtonBodySetForceAndTorqueCallback(const NewtonBody* body, NewtonApplyForceAndTorque callback);
void NewtonBodySetDestructorCallback(const NewtonBody* body, NewtonBodyDestructor callback);
void NewtonBodyAddForce(const NewtonBody* body, const dFloat* force);
void NewtonBodyGetPosition(const NewtonBody* body, dFloat* position);
void NewtonBodyGetRotation(const NewtonBody* body, dFloat* rotation);

}  // extern "C"

}  // namespace morvo::bullet
