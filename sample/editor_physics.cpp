#include "editor_physics.h"

#include "exports.h"
#include "editor_scene.h"

#include <cmath>

namespace sample {

void addBody(SceneObject* object, MorvoNewtonCollision* shape, float mass, const float* position, const float* rotation)
{
    // Rows 0-2 are the rotated axes, row 3 the position.
    float a[3][3];
    axes(rotation, a);
    const float matrix[16] = {a[0][0], a[0][1], a[0][2], 0, a[1][0],     a[1][1],     a[1][2],     0,
                              a[2][0], a[2][1], a[2][2], 0, position[0], position[1], position[2], 1};
    object->collision = shape;
    object->mass = mass;
    object->body = api->NewtonWorld_CreateDynamicBody(world, shape, matrix);
    api->NewtonBody_SetMassProperties(object->body, mass, shape);
    api->NewtonBody_SetSceneNode(object->body, object->node);
}

void stepPhysics(float elapsed)
{
    // The world steps in its own fixed timesteps (1/60 s) out of the time
    // passed, so the simulation is the same whatever the frame rate, and a
    // long frame (the first ones compile shaders) becomes several steps, not
    // one large one. The poses read back are blended between the last two
    // steps by what was left over, so that bodies move smoothly at any frame
    // rate.
    api->NewtonWorld_Update(world, elapsed);
    for (auto& object : objects) {
        if (!object->body || object->mass <= 0)
            continue;
        float position[3], rotation[4];
        api->NewtonBody_GetPositionAndRotation(object->body, position, rotation);
        api->SceneNode_SetPosition(object->node, position);
        api->SceneNode_SetOrientation(object->node, rotation);
    }
}

void setPose(SceneObject* object, const float* position, const float* rotation)
{
    api->SceneNode_SetPosition(object->node, position);
    api->SceneNode_SetOrientation(object->node, rotation);
    if (!object->body)
        return;
    api->NewtonWorld_DestroyBody(object->body);
    addBody(object, object->collision, object->mass, position, rotation);
}

bool scalable(const SceneObject* object) { return object->shape != Shape::Fixed; }

void setScale(SceneObject* object, const float* requested)
{
    float scale[3] = {requested[0], requested[1], requested[2]};
    for (float& s : scale)
        s = std::fmax(s, 0.05f);
    if (object->shape == Shape::Sphere)
        scale[1] = scale[2] = scale[0];
    api->SceneNode_SetScale(object->node, scale);
    MorvoNewtonCollision* collision = object->shape == Shape::Box
                                          ? api->NewtonWorld_CreateBox(world, scale[0], scale[1], scale[2], 0, nullptr)
                                          : api->NewtonWorld_CreateSphere(world, 0.5f * scale[0], 0, nullptr);
    if (object->ownsCollision)
        api->NewtonWorld_DestroyCollision(object->collision);
    object->collision = collision;
    object->ownsCollision = true;
    float position[3], rotation[4];
    api->SceneNode_GetPosition(object->node, position);
    api->SceneNode_GetOrientation(object->node, rotation);
    setPose(object, position, rotation);
    // The record takes the node's world scale as it is now.
    float worldScale[3];
    api->SceneNode_GetWorldScaleUpdate(object->node, worldScale);
    api->MeshUtil_Destroy(object->meshUtil);
    object->meshUtil = api->MeshUtil_Create(object->node, object->item);
}

float restingHeight(const SceneObject* object)
{
    float scale[3];
    api->SceneNode_GetScale(object->node, scale);
    return 0.5f * (object->shape == Shape::Sphere ? scale[0] : std::fmin(scale[0], std::fmin(scale[1], scale[2])));
}

}  // namespace sample
