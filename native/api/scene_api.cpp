// The scene exports: scene nodes, movable objects (items, cameras, manual
// objects), ray queries, and the managed instances that tie host objects to
// them. Items are the renderer's entities here.
#include "morvoengine/scene.h"

#include "engine/engine_core.h"
#include "handles.h"
#include "platform/ogre1/node_registry.h"
#include "platform/ogre1/scene_helpers.h"
#include "values.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreMatrix4.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreSubEntity.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>

using morvo::unwrap;
using morvo::wrap;
using morvo::write;

namespace {

// The host's number is taken as Ogre's enumerator without a range check, so the two numberings
// must agree: 0 is local, 1 is parent and 2 is world space.
Ogre::Node::TransformSpace space(int32_t relativeTo) { return static_cast<Ogre::Node::TransformSpace>(relativeTo); }

void setManagedInstance(Ogre::UserObjectBindings& bindings, void* instance)
{
    // The Any holds the bare pointer, so the bindings never own the host's object. Setting null
    // stores a filled Any that contains a null pointer, which is not the same as an empty one.
    bindings.setUserAny(Ogre::Any(instance));
}

void* managedInstance(const Ogre::UserObjectBindings& bindings)
{
    const Ogre::Any& any = bindings.getUserAny();
    // An object that was never given an instance has an empty Any, which holds no pointer to
    // extract; it reads as null.
    if (!any.has_value())
        return nullptr;
    return morvo::ogre1::anyAsPointer(any);
}

}  // namespace

// ---------------------------------------------------------------------------
// Managed instances

MORVO_API void SceneNode_SetManagedInstance(MorvoSceneNode* node, void* instance)
{
    setManagedInstance(unwrap(node)->getUserObjectBindings(), instance);
}

MORVO_API void* SceneNode_GetManagedInstance(MorvoSceneNode* node)
{
    // Read through the base: a destruction notice hands the host a node that
    // is already down to its Ogre::Node part.
    Ogre::Node* base = unwrap(node);
    return managedInstance(base->getUserObjectBindings());
}

MORVO_API void* SceneNode_GetChildManagedInstance(MorvoSceneNode* node, int32_t index)
{
    // Going through SceneNode_GetChild reuses its range check, so an index outside the list
    // arrives here as a null child. The host sees null both for a missing child and for a child
    // without an instance, and needs SceneNode_GetNumChildren to tell them apart.
    Ogre::Node* child = unwrap(SceneNode_GetChild(node, index));
    return child ? managedInstance(child->getUserObjectBindings()) : nullptr;
}

MORVO_API void MovableObject_SetManagedInstance(MorvoMovableObject* object, void* instance)
{
    setManagedInstance(unwrap(object)->getUserObjectBindings(), instance);
}

MORVO_API void* MovableObject_GetManagedInstance(MorvoMovableObject* object)
{
    return managedInstance(unwrap(object)->getUserObjectBindings());
}

// ---------------------------------------------------------------------------
// Scene manager: nodes

MORVO_API MorvoSceneNode* SceneMgr_GetRootNode(MorvoSceneManager* sceneManager)
{
    return wrap(unwrap(sceneManager)->getRootSceneNode());
}

MORVO_API MorvoSceneNode* SceneMgr_CreateSceneNode(MorvoEngine*, MorvoSceneManager* sceneManager)
{
    // Outside the graph and without a listener: destroyed silently, so the
    // engine is not needed.
    return wrap(unwrap(sceneManager)->createSceneNode());
}

MORVO_API void SceneMgr_DestroySceneNode(MorvoSceneManager* sceneManager, MorvoSceneNode* node)
{
    morvo::ogre1::destroyNode(unwrap(sceneManager), unwrap(node));
}

MORVO_API MorvoSceneNode* SceneMgr_FindSceneNodeByID(MorvoSceneManager* sceneManager, uint32_t id)
{
    return wrap(morvo::ogre1::findNodeById(unwrap(sceneManager), id));
}

MORVO_API MorvoSceneNode* SceneMgr_FindSceneNodeByName(MorvoSceneManager* sceneManager, const char* name)
{
    // The name is turned into a string first, so it must not be null.
    return wrap(morvo::ogre1::findNodeByName(unwrap(sceneManager), Ogre::String(name)));
}

// ---------------------------------------------------------------------------
// Scene nodes: graph

MORVO_API uint32_t SceneNode_GetID(MorvoSceneNode* node) { return morvo::ogre1::nodeId(unwrap(node)); }

MORVO_API void SceneNode_AddChild(MorvoSceneNode* node, MorvoSceneNode* child)
{
    morvo::ogre1::addChild(unwrap(node), unwrap(child));
}

MORVO_API void SceneNode_RemoveChild(MorvoSceneNode* node, MorvoSceneNode* child)
{
    // This only unlinks the child. It stays alive with its own children and can be added elsewhere
    // or destroyed with SceneMgr_DestroySceneNode.
    unwrap(node)->removeChild(unwrap(child));
}

MORVO_API uint64_t SceneNode_GetNumChildren(MorvoSceneNode* node) { return unwrap(node)->getChildren().size(); }

MORVO_API MorvoNode* SceneNode_GetChild(MorvoSceneNode* node, int32_t index)
{
    // Widened with its sign: a negative index lies past the end. Past the
    // end there is no child.
    const Ogre::Node::ChildNodeMap& children = unwrap(node)->getChildren();
    // With a 64-bit size_t, index -1 becomes 18446744073709551615, so the single comparison below
    // rejects negative and too large indices alike. An index is good only until the list of
    // children changes.
    const size_t i = static_cast<size_t>(static_cast<std::ptrdiff_t>(index));
    return i < children.size() ? wrap(children[i]) : nullptr;
}

// Unlike SceneMgr_CreateSceneNode, the new node is already linked to its parent and has a
// listener. The engine is a listener for both nodes and movable objects, so the cast names the
// base that is meant; SceneMgr_CreateManualObject picks the other one.
MORVO_API MorvoSceneNode* SceneNode_CreateChildSceneNode(MorvoEngine* engine, MorvoSceneNode* parent)
{
    // Zero offset and identity rotation place the child exactly on its parent until the host moves
    // it.
    Ogre::SceneNode* child = unwrap(parent)->createChildSceneNode(Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    // The engine reports the child's destruction to the host.
    child->setListener(static_cast<Ogre::Node::Listener*>(unwrap(engine)));
    return wrap(child);
}

MORVO_API void SceneNode_SetName(MorvoSceneNode* node, const char* name)
{
    morvo::ogre1::setNodeName(unwrap(node), Ogre::String(name));
}

MORVO_API const char* SceneNode_GetName(MorvoSceneNode* node) { return morvo::ogre1::nodeName(unwrap(node)); }

MORVO_API void SceneNode_AttachObject(MorvoSceneNode* node, MorvoMovableObject* object)
{
    // Ogre throws when the object is already attached somewhere. Nothing is caught here, unlike in
    // SceneMgr_CreateItem, so the exception reaches the caller.
    unwrap(node)->attachObject(unwrap(object));
}

MORVO_API void SceneNode_DetachObject(MorvoSceneNode* node, MorvoMovableObject* object)
{
    unwrap(node)->detachObject(unwrap(object));
}

// ---------------------------------------------------------------------------
// Scene nodes: transform. The "...Update" getters first bring the node's
// world transform up to date from its ancestors.

MORVO_API void SceneNode_SetPosition(MorvoSceneNode* node, const float* position)
{
    unwrap(node)->setPosition(morvo::toVector3(position));
}

MORVO_API void SceneNode_SetWorldPosition(MorvoSceneNode* node, const float* position)
{
    // Ogre stores only a local position, so the world position is converted through the parent.
    // With an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored
    // as (2, 0, 0), and the node still follows its parent afterwards.
    unwrap(node)->_setDerivedPosition(morvo::toVector3(position));
}

MORVO_API void SceneNode_GetPosition(MorvoSceneNode* node, float* out) { write(unwrap(node)->getPosition(), out); }

MORVO_API void SceneNode_GetWorldPosition(MorvoSceneNode* node, float* out)
{
    // Moving a node does not at once mark its descendants as outdated, so this can still give the
    // position from before an ancestor moved. The Update form costs a walk through the ancestors
    // but avoids that.
    write(unwrap(node)->_getDerivedPosition(), out);
}

MORVO_API void SceneNode_GetWorldPositionUpdate(MorvoSceneNode* node, float* out)
{
    // The update has to come before the read, or the value written would be the one cached before
    // the ancestors changed.
    morvo::ogre1::updateFromAncestors(unwrap(node));
    write(unwrap(node)->_getDerivedPosition(), out);
}

MORVO_API void SceneNode_SetOrientation(MorvoSceneNode* node, const float* orientation)
{
    unwrap(node)->setOrientation(morvo::toQuaternion(orientation));
}

MORVO_API void SceneNode_SetWorldOrientation(MorvoSceneNode* node, const float* orientation)
{
    // As with the world position, what the node keeps is the matching rotation relative to its
    // parent.
    unwrap(node)->_setDerivedOrientation(morvo::toQuaternion(orientation));
}

MORVO_API void SceneNode_GetOrientation(MorvoSceneNode* node, float* out)
{
    write(unwrap(node)->getOrientation(), out);
}

MORVO_API void SceneNode_GetWorldOrientation(MorvoSceneNode* node, float* out)
{
    write(unwrap(node)->_getDerivedOrientation(), out);
}

MORVO_API void SceneNode_GetWorldOrientationUpdate(MorvoSceneNode* node, float* out)
{
    morvo::ogre1::updateFromAncestors(unwrap(node));
    write(unwrap(node)->_getDerivedOrientation(), out);
}

MORVO_API void SceneNode_SetScale(MorvoSceneNode* node, const float* scale)
{
    unwrap(node)->setScale(morvo::toVector3(scale));
}

MORVO_API void SceneNode_GetScale(MorvoSceneNode* node, float* out) { write(unwrap(node)->getScale(), out); }

MORVO_API void SceneNode_GetWorldScale(MorvoSceneNode* node, float* out)
{
    write(unwrap(node)->_getDerivedScale(), out);
}

MORVO_API void SceneNode_GetWorldScaleUpdate(MorvoSceneNode* node, float* out)
{
    morvo::ogre1::updateFromAncestors(unwrap(node));
    write(unwrap(node)->_getDerivedScale(), out);
}

MORVO_API void SceneNode_GetAllChildPositions(MorvoSceneNode* node, float* out)
{
    // These are positions relative to this node, in the order SceneNode_GetChild uses: child i
    // starts at out[3 * i]. No size is passed, so the host must provide three floats per child, 12
    // for four children, and must not change the list between counting and calling.
    for (const Ogre::Node* child : unwrap(node)->getChildren()) {
        write(child->getPosition(), out);
        out += 3;
    }
}

MORVO_API const float* SceneNode_UpdateTransform(MorvoSceneNode* node)
{
    morvo::ogre1::updateFromAncestors(unwrap(node));
    // Row 0 of the node's cached matrix is also the start of its sixteen floats, stored row by
    // row, with the translation at elements 3, 7 and 11. The pointer leads into the node itself:
    // it ends with the node, and its contents change when the transform is next recomputed.
    return unwrap(node)->_getFullTransform()[0];
}

MORVO_API void SceneNode_LookAt(MorvoSceneNode* node, const float* target, int32_t relativeTo)
{
    // The node's local negative Z axis is the one turned towards the target, which is also the
    // direction an Ogre camera looks along.
    unwrap(node)->lookAt(morvo::toVector3(target), space(relativeTo), Ogre::Vector3::NEGATIVE_UNIT_Z);
}

MORVO_API void SceneNode_Translate(MorvoSceneNode* node, const float* offset, int32_t relativeTo)
{
    unwrap(node)->translate(morvo::toVector3(offset), space(relativeTo));
}

MORVO_API void SceneNode_Yaw(MorvoSceneNode* node, float radians, int32_t relativeTo)
{
    // Yaw turns about the Y axis, pitch about X and roll about Z; relativeTo selects whose axes
    // those are. The explicit Radian means the host's angle is used without conversion from
    // degrees.
    unwrap(node)->yaw(Ogre::Radian(radians), space(relativeTo));
}

MORVO_API void SceneNode_Pitch(MorvoSceneNode* node, float radians, int32_t relativeTo)
{
    unwrap(node)->pitch(Ogre::Radian(radians), space(relativeTo));
}

MORVO_API void SceneNode_Roll(MorvoSceneNode* node, float radians, int32_t relativeTo)
{
    unwrap(node)->roll(Ogre::Radian(radians), space(relativeTo));
}

// ---------------------------------------------------------------------------
// Scene manager: items, cameras, manual objects, ray queries

MORVO_API MorvoItem* SceneMgr_CreateItem(MorvoEngine* engine, MorvoSceneManager* sceneManager, const char* meshName)
{
    try {
        // The mesh is looked up in whichever resource group holds it.
        return wrap(unwrap(sceneManager)->createEntity(Ogre::String(meshName)));
    } catch (const Ogre::Exception& e) {
        // The host sees a failure as a null item, with the details kept by the engine, so the
        // engine handle is needed here even though creation itself does not use it. Only Ogre
        // exceptions are turned into null; others pass through.
        unwrap(engine)->captureException(e);
        return nullptr;
    }
}

// The destroy exports do nothing while the scene is being torn down (from a
// destruction notice of Engine_Destroy): the object goes with the scene.

MORVO_API void SceneMgr_DestroyItem(MorvoSceneManager* sceneManager, MorvoItem* item)
{
    if (morvo::ogre1::inTeardown(unwrap(sceneManager)))
        return;
    unwrap(sceneManager)->destroyEntity(unwrap(item));
}

MORVO_API MorvoCamera* SceneMgr_CreateCamera(MorvoEngine* engine, MorvoSceneManager* sceneManager, const char* name)
{
    // The block covers the setup as well as the creation. A name already used by another camera of
    // this scene manager makes createCamera throw, which ends as a captured exception and a null
    // result.
    try {
        Ogre::Camera* camera = unwrap(sceneManager)->createCamera(Ogre::String(name));
        // Whatever creation did, the camera is handed over without a parent node, so the host has
        // to place it with SceneNode_AttachObject.
        camera->detachFromParent();
        camera->setNearClipDistance(1.0f);
        // With these defaults, geometry closer than 1 unit or farther than 1000 units from the
        // camera is clipped.
        camera->setFarClipDistance(1000.0f);
        // The aspect ratio follows the viewport the camera renders into.
        camera->setAutoAspectRatio(true);
        return wrap(camera);
    } catch (const Ogre::Exception& e) {
        unwrap(engine)->captureException(e);
        return nullptr;
    }
}

MORVO_API void SceneMgr_DestroyCamera(MorvoSceneManager* sceneManager, MorvoCamera* camera)
{
    if (morvo::ogre1::inTeardown(unwrap(sceneManager)))
        return;
    unwrap(sceneManager)->destroyCamera(unwrap(camera));
}

MORVO_API MorvoManualObject* SceneMgr_CreateManualObject(MorvoEngine* engine, MorvoSceneManager* sceneManager)
{
    // No name is passed, so Ogre generates one and no clash is possible through this export. There
    // is no catch here: the engine serves only as the listener, not as the place where an
    // exception is captured.
    Ogre::ManualObject* object = unwrap(sceneManager)->createManualObject();
    // With an engine, the object's destruction is reported to the host.
    object->setListener(static_cast<Ogre::MovableObject::Listener*>(unwrap(engine)));
    return wrap(object);
}

MORVO_API void SceneMgr_DestroyManualObject(MorvoSceneManager* sceneManager, MorvoManualObject* object)
{
    if (morvo::ogre1::inTeardown(unwrap(sceneManager)))
        return;
    unwrap(sceneManager)->destroyManualObject(unwrap(object));
}

MORVO_API MorvoRaySceneQuery* SceneMgr_CreateRayQuery(MorvoSceneManager* sceneManager, const float* ray)
{
    // The query keeps its own copy of the ray, so later changes to the host's floats do not affect
    // it. The mask limits which objects can be hit, and the query lives until
    // SceneMgr_DestroyRayQuery.
    return wrap(unwrap(sceneManager)->createRayQuery(morvo::toRay(ray), morvo::ogre1::QUERY_ENTITY_DEFAULT_MASK));
}

MORVO_API void SceneMgr_DestroyRayQuery(MorvoSceneManager* sceneManager, MorvoRaySceneQuery* query)
{
    // The result list from RaySceneQuery_Execute is stored inside the query, so its handle becomes
    // invalid here too.
    unwrap(sceneManager)->destroyQuery(unwrap(query));
}

// ---------------------------------------------------------------------------
// Ray queries

MORVO_API MorvoRaySceneQueryResult* RaySceneQuery_Execute(MorvoRaySceneQuery* query)
{
    // Nearest first, every hit.
    unwrap(query)->setSortByDistance(true, 0);
    // The returned handle refers to the query's own list, not to a copy. Executing the same query
    // again refills that list, so entries still needed must be read out first.
    return wrap(&unwrap(query)->execute());
}

MORVO_API uint64_t RaySceneQueryResult_GetNumEntries(MorvoRaySceneQueryResult* result)
{
    return unwrap(result)->size();
}

MORVO_API void RaySceneQueryResult_GetEntry(MorvoRaySceneQueryResult* result, uint64_t index,
                                            MorvoRaySceneQueryResultEntry* out)
{
    const Ogre::RaySceneQueryResult& entries = *unwrap(result);
    // Valid indices run from 0 to size - 1, and an empty result rejects every index. Unlike
    // SceneNode_GetChild, which answers null, a bad index throws here, and out is left untouched.
    // A copied entry still points at live scene objects, which it does not own.
    if (index >= entries.size())
        throw std::out_of_range("invalid vector<T> subscript");
    // The layouts are the same (checked in api/checks.cpp).
    std::memcpy(static_cast<void*>(out), &entries[index], sizeof(Ogre::RaySceneQueryResultEntry));
}

// ---------------------------------------------------------------------------
// Movable objects

MORVO_API MorvoSceneNode* MovableObject_GetParentSceneNode(MorvoMovableObject* object)
{
    // An object that is not attached to a node has no parent, and the result is null.
    return wrap(unwrap(object)->getParentSceneNode());
}

MORVO_API void MovableObject_SetCastShadows(MorvoMovableObject* object, bool castShadows)
{
    unwrap(object)->setCastShadows(castShadows);
}

MORVO_API void MovableObject_AddVisibilityFlags(MorvoMovableObject* object, uint32_t flags)
{
    unwrap(object)->addVisibilityFlags(flags);
}

MORVO_API void MovableObject_RemoveVisibilityFlags(MorvoMovableObject* object, uint32_t flags)
{
    unwrap(object)->removeVisibilityFlags(flags);
}

MORVO_API uint32_t MovableObject_GetVisibilityFlags(MorvoMovableObject* object)
{
    // Only the bits inside RESERVED_VISIBILITY_FLAGS are reported, so the result can be narrower
    // than the object's full flag word and should not be taken as a complete copy of it.
    return unwrap(object)->getVisibilityFlags() & morvo::ogre1::RESERVED_VISIBILITY_FLAGS;
}

// ---------------------------------------------------------------------------
// Items and cameras

MORVO_API void Item_SetMaterial(MorvoItem* item, const char* name)
{
    // The material is looked up in whichever resource group holds it, and the call applies it to
    // all sub-entities of the item.
    unwrap(item)->setMaterialName(Ogre::String(name), Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
}

MORVO_API void Item_SetCustomParameter(MorvoItem* item, uint64_t index, const float* value)
{
    const Ogre::Vector4 parameter(value[0], value[1], value[2], value[3]);
    Ogre::Entity* entity = unwrap(item);
    // Custom parameters belong to sub-entities, not to the entity, so the same four floats are set
    // on each one under the same index. A material reads them through a custom parameter binding
    // with that index.
    const int32_t count = static_cast<int32_t>(entity->getNumSubEntities());
    for (int32_t i = 0; i < count; ++i)
        entity->getSubEntity(static_cast<size_t>(i))->setCustomParameter(static_cast<size_t>(index), parameter);
}

MORVO_API void Camera_GetViewportRay(MorvoCamera* camera, float x, float y, float* outRay)
{
    Ogre::Ray ray;
    // x and y are fractions of the viewport, not pixels: (0, 0) is the top left corner, (0.5, 0.5)
    // the centre and (1, 1) the bottom right. For pixel 480 of a viewport 1920 wide, x is 0.25.
    // The ray comes back in world space.
    unwrap(camera)->getCameraToViewportRay(x, y, &ray);
    write(ray, outRay);
}
