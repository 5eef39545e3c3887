/*
 * Puts scene graph, object and ray query operations behind flat functions that take raw renderer
 * pointers and keep no state of their own. Float arrays from the host pass through vector and
 * quaternion on the way in, and the write overloads fill the caller's buffers on the way out. Host
 * objects hang on nodes and movable objects as plain pointers in the renderer's user bindings. The
 * transform getters ending in Update, and SceneNode_UpdateTransform, refresh the node from its
 * ancestors before reading it. Creating an item or a camera turns a renderer exception into null
 * and hands the exception to the engine.
 */
#include "scene_exports.h"

#include "morvoengine.h"
#include "node_registry.h"
#include "ogre1_scene.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreMatrix4.h>
#include <OGRE/OgreRay.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreSubEntity.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>

// The host reads these renderer records directly.
static_assert(sizeof(Ogre::Real) == 4, "the interface passes 32-bit floats");
// RaySceneQueryResult_GetEntry copies entries to the host byte for byte, so these offsets are part
// of the interface. Four bytes of padding after the distance align the 8-byte pointer; a build
// with 4-byte pointers stops here.
static_assert(sizeof(Ogre::RaySceneQueryResultEntry) == 24 &&
                  offsetof(Ogre::RaySceneQueryResultEntry, distance) == 0 &&
                  offsetof(Ogre::RaySceneQueryResultEntry, movable) == 8 &&
                  offsetof(Ogre::RaySceneQueryResultEntry, worldFragment) == 16,
              "ray query entries are 24 bytes: distance, padding, object, fragment");
// Query creation and Camera_GetViewportRay use the host's memory as a Ray with no conversion
// between them.
static_assert(sizeof(Ogre::Ray) == 6 * sizeof(float), "a ray is origin then direction");
// The host reads the matrix in place through the pointer SceneNode_UpdateTransform returns.
static_assert(sizeof(Ogre::Affine3) == 16 * sizeof(float), "a node transform is 16 floats");

namespace {

Ogre::Vector3 vector(const float* v)
{
    return Ogre::Vector3(v[0], v[1], v[2]);
}

void write(const Ogre::Vector3& v, float* out)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// The host orders quaternions x, y, z, w; the renderer w, x, y, z.
Ogre::Quaternion quaternion(const float* q)
{
    // The host's identity {0, 0, 0, 1} becomes Quaternion(1, 0, 0, 0). Passing the four floats
    // straight through would give a half turn about z instead.
    return Ogre::Quaternion(q[3], q[0], q[1], q[2]);
}

void write(const Ogre::Quaternion& q, float* out)
{
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}

// The number is cast as it is, so the host's values must match the renderer's enum: 0 local, 1
// parent, 2 world.
Ogre::Node::TransformSpace space(int32_t relativeTo)
{
    return static_cast<Ogre::Node::TransformSpace>(relativeTo);
}

void setManagedInstance(Ogre::UserObjectBindings& bindings, void* instance)
{
    // Stored as a void*, which is the type to ask for when reading it back. A second call replaces
    // the first pointer, and a null instance still leaves the Any filled.
    bindings.setUserAny(Ogre::Any(instance));
}

void* managedInstance(const Ogre::UserObjectBindings& bindings)
{
    const Ogre::Any& any = bindings.getUserAny();
    // An object that was never given an instance has an empty Any, so it is answered with null
    // before any pointer is extracted.
    if (!any.has_value())
        return nullptr;
    return morvo::anyAsPointer(any);
}

}  // namespace

// ---------------------------------------------------------------------------
// Managed instances

MORVO_API void SceneNode_SetManagedInstance(Ogre::SceneNode* node, void* instance)
{
    setManagedInstance(node->getUserObjectBindings(), instance);
}

MORVO_API void* SceneNode_GetManagedInstance(Ogre::SceneNode* node)
{
    // Read through the base: a destruction notice hands the host a node that
    // is already down to its Ogre::Node part.
    Ogre::Node* base = node;
    return managedInstance(base->getUserObjectBindings());
}

MORVO_API void* SceneNode_GetChildManagedInstance(Ogre::SceneNode* node, int32_t index)
{
    // An index outside the list gives null, and so does a child with no instance; the caller
    // cannot tell the two apart from this result.
    Ogre::Node* child = SceneNode_GetChild(node, index);
    return child ? managedInstance(child->getUserObjectBindings()) : nullptr;
}

MORVO_API void MovableObject_SetManagedInstance(Ogre::MovableObject* object, void* instance)
{
    setManagedInstance(object->getUserObjectBindings(), instance);
}

MORVO_API void* MovableObject_GetManagedInstance(Ogre::MovableObject* object)
{
    return managedInstance(object->getUserObjectBindings());
}

// ---------------------------------------------------------------------------
// Scene manager: nodes

MORVO_API Ogre::SceneNode* SceneMgr_GetRootNode(Ogre::SceneManager* sceneManager)
{
    return sceneManager->getRootSceneNode();
}

MORVO_API Ogre::SceneNode* SceneMgr_CreateSceneNode(Engine*, Ogre::SceneManager* sceneManager)
{
    // Outside the graph and without a listener: destroyed silently.
    return sceneManager->createSceneNode();
}

MORVO_API void SceneMgr_DestroySceneNode(Ogre::SceneManager* sceneManager, Ogre::SceneNode* node)
{
    sceneManager->destroySceneNode(node);
}

MORVO_API Ogre::SceneNode* SceneMgr_FindSceneNodeByID(Ogre::SceneManager* sceneManager, uint32_t id)
{
    return morvo::findNodeById(sceneManager, id);
}

MORVO_API Ogre::SceneNode* SceneMgr_FindSceneNodeByName(Ogre::SceneManager* sceneManager, const char* name)
{
    return morvo::findNodeByName(sceneManager, Ogre::String(name));
}

// ---------------------------------------------------------------------------
// Scene nodes: graph

MORVO_API uint32_t SceneNode_GetID(Ogre::SceneNode* node)
{
    return morvo::nodeId(node);
}

MORVO_API void SceneNode_AddChild(Ogre::SceneNode* node, Ogre::SceneNode* child)
{
    node->addChild(child);
}

MORVO_API void SceneNode_RemoveChild(Ogre::SceneNode* node, Ogre::SceneNode* child)
{
    node->removeChild(child);
}

MORVO_API uint64_t SceneNode_GetNumChildren(Ogre::SceneNode* node)
{
    return node->getChildren().size();
}

MORVO_API Ogre::Node* SceneNode_GetChild(Ogre::SceneNode* node, int32_t index)
{
    // Widened with its sign: a negative index lies past the end. Past the
    // end there is no child.
    const Ogre::Node::ChildNodeMap& children = node->getChildren();
    // On a 64-bit build -1 becomes 18446744073709551615, beyond any list size, so the single
    // comparison below covers both ends. With three children, 0 to 2 give a node and 3 or -1 give
    // null.
    const size_t i = static_cast<size_t>(static_cast<std::ptrdiff_t>(index));
    return i < children.size() ? children[i] : nullptr;
}

MORVO_API Ogre::SceneNode* SceneNode_CreateChildSceneNode(Engine* engine, Ogre::SceneNode* parent)
{
    // The child starts with no offset or rotation relative to its parent, so it sits exactly where
    // the parent does until it is moved.
    Ogre::SceneNode* child = parent->createChildSceneNode(Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    // The engine reports the child's destruction to the host.
    child->setListener(static_cast<Ogre::Node::Listener*>(engine));
    return child;
}

MORVO_API void SceneNode_SetName(Ogre::SceneNode* node, const char* name)
{
    morvo::setNodeName(node, Ogre::String(name));
}

MORVO_API const char* SceneNode_GetName(Ogre::SceneNode* node)
{
    return morvo::nodeName(node);
}

MORVO_API void SceneNode_AttachObject(Ogre::SceneNode* node, Ogre::MovableObject* object)
{
    node->attachObject(object);
}

MORVO_API void SceneNode_DetachObject(Ogre::SceneNode* node, Ogre::MovableObject* object)
{
    node->detachObject(object);
}

// ---------------------------------------------------------------------------
// Scene nodes: transform

MORVO_API void SceneNode_SetPosition(Ogre::SceneNode* node, const float* position)
{
    node->setPosition(vector(position));
}

MORVO_API void SceneNode_SetWorldPosition(Ogre::SceneNode* node, const float* position)
{
    // The world position is converted into the parent's space and stored as the local one. It is
    // not pinned: moving the parent later carries the node along.
    node->_setDerivedPosition(vector(position));
}

MORVO_API void SceneNode_GetPosition(Ogre::SceneNode* node, float* out)
{
    write(node->getPosition(), out);
}

MORVO_API void SceneNode_GetWorldPosition(Ogre::SceneNode* node, float* out)
{
    // Moving an ancestor does not mark this node as out of date, so until the next graph update
    // this can still be the old world position. SceneNode_GetWorldPositionUpdate avoids that at
    // the cost of refreshing the ancestors.
    write(node->_getDerivedPosition(), out);
}

MORVO_API void SceneNode_GetWorldPositionUpdate(Ogre::SceneNode* node, float* out)
{
    // Has to come before the read. If a parent has just moved from x = 0 to x = 10 and the child's
    // local x is 1, the refreshed result is 11, where the plain getter could still say 1.
    morvo::updateFromAncestors(node);
    write(node->_getDerivedPosition(), out);
}

MORVO_API void SceneNode_SetOrientation(Ogre::SceneNode* node, const float* orientation)
{
    node->setOrientation(quaternion(orientation));
}

MORVO_API void SceneNode_SetWorldOrientation(Ogre::SceneNode* node, const float* orientation)
{
    // Stored relative to the parent: under a parent yawed by 90 degrees, a world yaw of 90 degrees
    // leaves the node with an identity local orientation.
    node->_setDerivedOrientation(quaternion(orientation));
}

MORVO_API void SceneNode_GetOrientation(Ogre::SceneNode* node, float* out)
{
    write(node->getOrientation(), out);
}

MORVO_API void SceneNode_GetWorldOrientation(Ogre::SceneNode* node, float* out)
{
    write(node->_getDerivedOrientation(), out);
}

MORVO_API void SceneNode_GetWorldOrientationUpdate(Ogre::SceneNode* node, float* out)
{
    morvo::updateFromAncestors(node);
    write(node->_getDerivedOrientation(), out);
}

MORVO_API void SceneNode_SetScale(Ogre::SceneNode* node, const float* scale)
{
    node->setScale(vector(scale));
}

MORVO_API void SceneNode_GetScale(Ogre::SceneNode* node, float* out)
{
    write(node->getScale(), out);
}

MORVO_API void SceneNode_GetWorldScale(Ogre::SceneNode* node, float* out)
{
    // The derived scale includes the parent's when the node inherits scale: 2 under a parent of 3
    // gives 6. Like the other plain world getters, it can lag behind a changed ancestor.
    write(node->_getDerivedScale(), out);
}

MORVO_API void SceneNode_GetWorldScaleUpdate(Ogre::SceneNode* node, float* out)
{
    morvo::updateFromAncestors(node);
    write(node->_getDerivedScale(), out);
}

MORVO_API void SceneNode_GetAllChildPositions(Ogre::SceneNode* node, float* out)
{
    // Child i lands at out[3 * i], in the order SceneNode_GetChild uses, so the buffer must hold
    // three floats per child: two children fill out[0] to out[5]. The positions are local to this
    // node, and with no children nothing is written.
    for (const Ogre::Node* child : node->getChildren()) {
        write(child->getPosition(), out);
        out += 3;
    }
}

MORVO_API const Ogre::Affine3* SceneNode_UpdateTransform(Ogre::SceneNode* node)
{
    morvo::updateFromAncestors(node);
    // Points at the matrix cached inside the node, not at a copy. It must not be used after the
    // node is destroyed, and its contents change when the transform is next recomputed.
    return &node->_getFullTransform();
}

MORVO_API void SceneNode_LookAt(Ogre::SceneNode* node, const float* target, int32_t relativeTo)
{
    // The node's local -Z axis is turned towards the target, the same axis a camera looks along,
    // so an attached camera with no turn of its own faces it.
    node->lookAt(vector(target), space(relativeTo), Ogre::Vector3::NEGATIVE_UNIT_Z);
}

MORVO_API void SceneNode_Translate(Ogre::SceneNode* node, const float* offset, int32_t relativeTo)
{
    // In local space the offset is first turned by the node's own orientation: (0, 0, -1) on a
    // node yawed by 90 degrees moves it by (-1, 0, 0) in its parent's space.
    node->translate(vector(offset), space(relativeTo));
}

MORVO_API void SceneNode_Yaw(Ogre::SceneNode* node, float radians, int32_t relativeTo)
{
    // Yaw turns about the Y axis, pitch about X and roll about Z, each taken in the space given.
    node->yaw(Ogre::Radian(radians), space(relativeTo));
}

MORVO_API void SceneNode_Pitch(Ogre::SceneNode* node, float radians, int32_t relativeTo)
{
    node->pitch(Ogre::Radian(radians), space(relativeTo));
}

MORVO_API void SceneNode_Roll(Ogre::SceneNode* node, float radians, int32_t relativeTo)
{
    node->roll(Ogre::Radian(radians), space(relativeTo));
}

// ---------------------------------------------------------------------------
// Scene manager: items, cameras, manual objects, ray queries

MORVO_API Ogre::Entity* SceneMgr_CreateItem(Engine* engine, Ogre::SceneManager* sceneManager, const char* meshName)
{
    try {
        // The mesh is looked up in whichever resource group holds it.
        return sceneManager->createEntity(Ogre::String(meshName));
    } catch (const Ogre::Exception& e) {
        // A mesh that cannot be found or loaded arrives here. The exception goes to the engine and
        // the host sees null, so a C++ exception does not unwind into it.
        engine->captureException(e);
        return nullptr;
    }
}

MORVO_API void SceneMgr_DestroyItem(Ogre::SceneManager* sceneManager, Ogre::Entity* item)
{
    sceneManager->destroyEntity(item);
}

MORVO_API Ogre::Camera* SceneMgr_CreateCamera(Engine* engine, Ogre::SceneManager* sceneManager, const char* name)
{
    try {
        Ogre::Camera* camera = sceneManager->createCamera(Ogre::String(name));
        // The camera is handed over attached to no node; the host places it with
        // SceneNode_AttachObject.
        camera->detachFromParent();
        // Starting range: geometry nearer than 1 unit or farther than 1000 is clipped.
        camera->setNearClipDistance(1.0f);
        camera->setFarClipDistance(1000.0f);
        // The aspect ratio follows the viewport the camera renders into.
        camera->setAutoAspectRatio(true);
        return camera;
    } catch (const Ogre::Exception& e) {
        // A name already used by another camera of this scene manager is one way to get here.
        engine->captureException(e);
        return nullptr;
    }
}

MORVO_API void SceneMgr_DestroyCamera(Ogre::SceneManager* sceneManager, Ogre::Camera* camera)
{
    sceneManager->destroyCamera(camera);
}

MORVO_API Ogre::ManualObject* SceneMgr_CreateManualObject(Engine* engine, Ogre::SceneManager* sceneManager)
{
    Ogre::ManualObject* object = sceneManager->createManualObject();
    // With an engine, the object's destruction is reported to the host.
    object->setListener(static_cast<Ogre::MovableObject::Listener*>(engine));
    return object;
}

MORVO_API void SceneMgr_DestroyManualObject(Ogre::SceneManager* sceneManager, Ogre::ManualObject* object)
{
    sceneManager->destroyManualObject(object);
}

MORVO_API Ogre::RaySceneQuery* SceneMgr_CreateRayQuery(Ogre::SceneManager* sceneManager, const Ogre::Ray* ray)
{
    // The query keeps its own copy of the ray, so the host's memory is free for reuse after the
    // call. Objects are considered only when their query flags share a bit with the mask.
    return sceneManager->createRayQuery(*ray, morvo::QUERY_ENTITY_DEFAULT_MASK);
}

MORVO_API void SceneMgr_DestroyRayQuery(Ogre::SceneManager* sceneManager, Ogre::RaySceneQuery* query)
{
    sceneManager->destroyQuery(query);
}

// ---------------------------------------------------------------------------
// Ray queries

MORVO_API Ogre::RaySceneQueryResult* RaySceneQuery_Execute(Ogre::RaySceneQuery* query)
{
    // Nearest first, every hit.
    query->setSortByDistance(true, 0);
    // The list belongs to the query: the next execution overwrites it and destroying the query
    // frees it. Entries wanted for longer have to be copied out first.
    return &query->execute();
}

MORVO_API uint64_t RaySceneQueryResult_GetNumEntries(Ogre::RaySceneQueryResult* result)
{
    return result->size();
}

MORVO_API void RaySceneQueryResult_GetEntry(Ogre::RaySceneQueryResult* result, uint64_t index,
                                            Ogre::RaySceneQueryResultEntry* out)
{
    // A result of three entries accepts 0 to 2, and an empty one refuses every index. Unlike
    // SceneNode_GetChild, which answers null, this throws.
    if (index >= result->size())
        throw std::out_of_range("invalid vector<T> subscript");
    // Copies the whole 24-byte record, padding included. The object and fragment pointers in it
    // still refer to what the renderer owns.
    std::memcpy(static_cast<void*>(out), &(*result)[index], sizeof(Ogre::RaySceneQueryResultEntry));
}

// ---------------------------------------------------------------------------
// Movable objects

MORVO_API Ogre::SceneNode* MovableObject_GetParentSceneNode(Ogre::MovableObject* object)
{
    return object->getParentSceneNode();
}

MORVO_API void MovableObject_SetCastShadows(Ogre::MovableObject* object, bool castShadows)
{
    object->setCastShadows(castShadows);
}

MORVO_API void MovableObject_AddVisibilityFlags(Ogre::MovableObject* object, uint32_t flags)
{
    // Sets the given bits and leaves the rest: 0101 with 0010 added becomes 0111.
    object->addVisibilityFlags(flags);
}

MORVO_API void MovableObject_RemoveVisibilityFlags(Ogre::MovableObject* object, uint32_t flags)
{
    object->removeVisibilityFlags(flags);
}

MORVO_API uint32_t MovableObject_GetVisibilityFlags(Ogre::MovableObject* object)
{
    // Only bits within RESERVED_VISIBILITY_FLAGS are reported. A bit outside that mask reads as 0
    // here even when it is set on the object.
    return object->getVisibilityFlags() & morvo::RESERVED_VISIBILITY_FLAGS;
}

// ---------------------------------------------------------------------------
// Items and cameras

MORVO_API void Item_SetMaterial(Ogre::Entity* item, const char* name)
{
    // Replaces the material on every sub-entity, searching all resource groups for the name.
    item->setMaterialName(Ogre::String(name), Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
}

MORVO_API void Item_SetCustomParameter(Ogre::Entity* item, uint64_t index, const float* value)
{
    const Ogre::Vector4 parameter(value[0], value[1], value[2], value[3]);
    const int32_t count = static_cast<int32_t>(item->getNumSubEntities());
    // Custom parameters are held per renderable, so each sub-entity gets the same four floats; a
    // mesh with three parts is written three times. Setting an index again replaces its value.
    for (int32_t i = 0; i < count; ++i)
        item->getSubEntity(static_cast<size_t>(i))->setCustomParameter(static_cast<size_t>(index), parameter);
}

MORVO_API void Camera_GetViewportRay(Ogre::Camera* camera, float x, float y, Ogre::Ray* out)
{
    // x and y are fractions of the viewport from its top left corner, not pixels: (0.5, 0.5) is
    // the centre. The ray is in world space and is written straight into the host's memory.
    camera->getCameraToViewportRay(x, y, out);
}
