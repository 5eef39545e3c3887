// Bodies and their nodes: the world steps, the host moves each falling
// object's node to its body's pose. Bodies cannot be moved or resized from
// outside, so an edited one is made anew.
#pragma once

#include "MorvoEngineNative.h"
#include "rotations.h"

namespace sample {

struct SceneObject;

// A body for the object at the given pose; mass 0 keeps it where it is.
void addBody(SceneObject* object, MorvoNewtonCollision* shape, float mass, const float* position,
             const float* rotation = kIdentity);
// Steps the world and puts every falling object's node at its body's pose.
void stepPhysics(float elapsed);
// The node and a new body, at rest, at this pose.
void setPose(SceneObject* object, const float* position, const float* rotation);
// Only the falling shapes can be resized; the ground's scale is fixed.
bool scalable(const SceneObject* object);
// A collision, body and picking record made anew at the new size (a sphere
// stays round: it takes the first factor).
void setScale(SceneObject* object, const float* scale);
// Height of the centre of a body resting on its smallest side.
float restingHeight(const SceneObject* object);

}  // namespace sample
