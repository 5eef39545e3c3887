// Physics worlds and rigid bodies: the records kept beside each world and
// body, the fixed-step update with its interpolation, and the body callbacks
// the physics library calls during a step.
#pragma once

#include "morvoengine/physics.h"
#include "platform/bullet/newton_layer.h"

namespace morvo::physics {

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
    int noticesRunning;     // body destruction notices under way
    bool destroyRequested;  // NewtonWorld_Destroy came from inside a notice
    bool destroying;        // the world is being destroyed
};

// The user data of every body: the host's handles and the pose after each of
// the last two steps. Rotations are x, y, z, w.
struct BodyData {
    void* managedInstance;
    MorvoSceneNode* sceneNode;  // kept for the host, never touched here
    float previousPosition[3];
    float previousRotation[4];
    float currentPosition[3];
    float currentRotation[4];
    bool dying;  // its destruction notice is running
};

// The fixed step of a new world: 1/60 s, rounded up (bits 0x3C888889).
constexpr float kDefaultTimestep = 1.0f / 60.0f;

// The most steps one update runs (ten seconds at the default timestep); a
// backlog beyond them is dropped, so that an update always returns soon.
constexpr int kMaxStepsPerUpdate = 600;

WorldData& worldData(const bullet::NewtonWorld* world);
BodyData& bodyData(const bullet::NewtonBody* body);

// A world with its record: timestep 1/60 s, time scale 1, interpolation on.
bullet::NewtonWorld* createWorld();
// Destroys the bodies (each notified), the collisions, then the record.
// Called from inside a notice, it waits until the notices running have
// returned; while the world is being destroyed it does nothing.
void destroyWorld(bullet::NewtonWorld* world);
// Runs one step for every whole timestep of accumulated scaled time, at most
// kMaxStepsPerUpdate; what is left becomes the interpolation factor. Scaled
// time that is negative or not finite changes nothing.
void updateWorld(bullet::NewtonWorld* world, float elapsed);
void setTimestep(bullet::NewtonWorld* world, float seconds);

// A body at `matrix` (16 floats) with its record and the three callbacks. A
// matrix with a non-finite entry gives a body kept out of the simulation.
bullet::NewtonBody* createBody(bullet::NewtonWorld* world, bullet::NewtonCollision* collision, const float* matrix);
// Destroys the body (notified); nothing when its own notice is running.
void destroyBody(const bullet::NewtonBody* body);
// A mass that is not a finite number above zero makes the body static.
void setMassProperties(const bullet::NewtonBody* body, float mass, const bullet::NewtonCollision* collision);
// Interpolated between the last two steps when the world interpolates.
void bodyPose(const bullet::NewtonBody* body, float* position, float* rotation);

// The body callbacks, installed on every body. The force and transform
// callbacks run inside a step; each touches only its own body's record and
// reads the world's gravity.
void BodyTransformCallback(const bullet::NewtonBody* body, const bullet::dFloat* matrix, int threadIndex);
void BodyForceCallback(const bullet::NewtonBody* body, bullet::dFloat timestep, int threadIndex);
void BodyDestructorCallback(const bullet::NewtonBody* body);

}  // namespace morvo::physics
