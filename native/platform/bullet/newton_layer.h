// The physics footing: a small Newton Dynamics-style C API, implemented by the
// library itself over Bullet (see newton_layer.cpp).
//
// It holds exactly the Newton calls that the physics exports make, with
// Newton's names and signatures, so that physics.cpp reads as it would against
// the real physics library, and a build against that library could drop these
// two files. Everything here is internal (hidden); none of it is exported.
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
//   of the collision handle has destroyed it. Destroying the world frees every
//   collision of the world that is still alive.
// - Boxes take full sizes. An offset matrix places the shape in the body.
// - Matrices are 16 floats: rows 0-2 the axes, floats 12-14 the position.
//   Rotations are quaternions in the order x, y, z, w.
// - A body is created without mass (static); NewtonBodySetMassProperties with
//   a positive mass makes it dynamic, with mass 0 static again.
// - One thread: the thread count is accepted and kept, stepping is serial and
//   therefore reproducible; callbacks always get thread index 0.
// - Plug-ins: none exist for this layer. Loading finds none and the preferred
//   plug-in is null.
#pragma once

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
NewtonCollision* NewtonCreateBox(const NewtonWorld* world, dFloat dx, dFloat dy, dFloat dz,
                                 int shapeID, const dFloat* offsetMatrix);
NewtonCollision* NewtonCreateSphere(const NewtonWorld* world, dFloat radius, int shapeID,
                                    const dFloat* offsetMatrix);
void NewtonDestroyCollision(const NewtonCollision* collision);

// Bodies
NewtonBody* NewtonCreateDynamicBody(const NewtonWorld* world, const NewtonCollision* collision,
                                    const dFloat* matrix);
void NewtonDestroyBody(const NewtonBody* body);
void NewtonBodySetMassProperties(const NewtonBody* body, dFloat mass, const NewtonCollision* collision);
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
