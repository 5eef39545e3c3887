// The scene exports: scene nodes, movable objects (items, cameras, manual
// objects), ray queries, and the managed instances that tie host objects to
// them. Every export is one renderer call (or a few) with fixed settings.
// Items are the renderer's entities on this platform.
#pragma once

#include "morvoengine/common.h"

#include <OGRE/OgreSceneQuery.h>  // Ray, RaySceneQuery, RaySceneQueryResult and its entries

#include <cstdint>

// Forward declarations are enough, since the functions below only pass pointers to these types.
class Engine;
namespace Ogre {
class Affine3;
class Camera;
class Entity;
class ManualObject;
class MovableObject;
class Node;
class SceneManager;
class SceneNode;
}

// Managed instances
MORVO_API void SceneNode_SetManagedInstance(Ogre::SceneNode* node, void* instance);
// Null when no instance was ever set on the node.
MORVO_API void* SceneNode_GetManagedInstance(Ogre::SceneNode* node);
MORVO_API void* SceneNode_GetChildManagedInstance(Ogre::SceneNode* node, int32_t index);
MORVO_API void MovableObject_SetManagedInstance(Ogre::MovableObject* object, void* instance);
// Null when no instance was ever set on the object.
MORVO_API void* MovableObject_GetManagedInstance(Ogre::MovableObject* object);

// Scene manager: nodes
MORVO_API Ogre::SceneNode* SceneMgr_GetRootNode(Ogre::SceneManager* sceneManager);
// The new node has no parent and is not drawn until SceneNode_AddChild puts it under the graph.
// The engine gets no notice of its destruction, unlike that of a node from
// SceneNode_CreateChildSceneNode.
MORVO_API Ogre::SceneNode* SceneMgr_CreateSceneNode(Engine* engine, Ogre::SceneManager* sceneManager);
// Child nodes and attached objects are let go, not destroyed with the node; the host destroys
// those itself.
MORVO_API void SceneMgr_DestroySceneNode(Ogre::SceneManager* sceneManager, Ogre::SceneNode* node);
MORVO_API Ogre::SceneNode* SceneMgr_FindSceneNodeByID(Ogre::SceneManager* sceneManager, uint32_t id);
MORVO_API Ogre::SceneNode* SceneMgr_FindSceneNodeByName(Ogre::SceneManager* sceneManager, const char* name);

// Scene nodes: graph
MORVO_API uint32_t SceneNode_GetID(Ogre::SceneNode* node);
// The child must have no parent yet, or the renderer throws. To move a node, call
// SceneNode_RemoveChild on the old parent first.
MORVO_API void SceneNode_AddChild(Ogre::SceneNode* node, Ogre::SceneNode* child);
// Only unlinks: the child lives on and can be added elsewhere or destroyed.
MORVO_API void SceneNode_RemoveChild(Ogre::SceneNode* node, Ogre::SceneNode* child);
MORVO_API uint64_t SceneNode_GetNumChildren(Ogre::SceneNode* node);
// Null for an index outside the list. An index is good only until children are added or removed,
// so do not keep one across such a change.
MORVO_API Ogre::Node* SceneNode_GetChild(Ogre::SceneNode* node, int32_t index);
// The child is already attached to the parent on return. A null engine stays null as the listener,
// so the child's destruction then goes unreported.
MORVO_API Ogre::SceneNode* SceneNode_CreateChildSceneNode(Engine* engine, Ogre::SceneNode* parent);
MORVO_API void SceneNode_SetName(Ogre::SceneNode* node, const char* name);
MORVO_API const char* SceneNode_GetName(Ogre::SceneNode* node);
// An object hangs on one node at a time; attaching one that already has a parent throws, so detach
// it first.
MORVO_API void SceneNode_AttachObject(Ogre::SceneNode* node, Ogre::MovableObject* object);
MORVO_API void SceneNode_DetachObject(Ogre::SceneNode* node, Ogre::MovableObject* object);

// Scene nodes: transform. Vectors float[3]; quaternions float[4] x, y, z, w;
// angles in radians; relativeTo is Ogre::Node::TransformSpace.
MORVO_API void SceneNode_SetPosition(Ogre::SceneNode* node, const float* position);
MORVO_API void SceneNode_SetWorldPosition(Ogre::SceneNode* node, const float* position);
MORVO_API void SceneNode_GetPosition(Ogre::SceneNode* node, float* out);
// May predate a recent change to an ancestor; the Update variant below refreshes first. The
// orientation and scale getters pair up the same way.
MORVO_API void SceneNode_GetWorldPosition(Ogre::SceneNode* node, float* out);
MORVO_API void SceneNode_GetWorldPositionUpdate(Ogre::SceneNode* node, float* out);
MORVO_API void SceneNode_SetOrientation(Ogre::SceneNode* node, const float* orientation);
MORVO_API void SceneNode_SetWorldOrientation(Ogre::SceneNode* node, const float* orientation);
MORVO_API void SceneNode_GetOrientation(Ogre::SceneNode* node, float* out);
MORVO_API void SceneNode_GetWorldOrientation(Ogre::SceneNode* node, float* out);
MORVO_API void SceneNode_GetWorldOrientationUpdate(Ogre::SceneNode* node, float* out);
MORVO_API void SceneNode_SetScale(Ogre::SceneNode* node, const float* scale);
MORVO_API void SceneNode_GetScale(Ogre::SceneNode* node, float* out);
MORVO_API void SceneNode_GetWorldScale(Ogre::SceneNode* node, float* out);
MORVO_API void SceneNode_GetWorldScaleUpdate(Ogre::SceneNode* node, float* out);
// The caller sizes out from SceneNode_GetNumChildren, three floats per child, with no change to
// the children in between.
MORVO_API void SceneNode_GetAllChildPositions(Ogre::SceneNode* node, float* out);
// The node's own 4x4 world transform (16 floats, row-major), brought up to date.
MORVO_API const Ogre::Affine3* SceneNode_UpdateTransform(Ogre::SceneNode* node);
// The target is a point in the space relativeTo names, not a direction.
MORVO_API void SceneNode_LookAt(Ogre::SceneNode* node, const float* target, int32_t relativeTo);
MORVO_API void SceneNode_Translate(Ogre::SceneNode* node, const float* offset, int32_t relativeTo);
MORVO_API void SceneNode_Yaw(Ogre::SceneNode* node, float radians, int32_t relativeTo);
MORVO_API void SceneNode_Pitch(Ogre::SceneNode* node, float radians, int32_t relativeTo);
MORVO_API void SceneNode_Roll(Ogre::SceneNode* node, float radians, int32_t relativeTo);

// Scene manager: items, cameras, manual objects, ray queries
MORVO_API Ogre::Entity* SceneMgr_CreateItem(Engine* engine, Ogre::SceneManager* sceneManager, const char* meshName);
MORVO_API void SceneMgr_DestroyItem(Ogre::SceneManager* sceneManager, Ogre::Entity* item);
// The name must be unique among the scene manager's cameras. Null on failure, as for items.
MORVO_API Ogre::Camera* SceneMgr_CreateCamera(Engine* engine, Ogre::SceneManager* sceneManager, const char* name);
MORVO_API void SceneMgr_DestroyCamera(Ogre::SceneManager* sceneManager, Ogre::Camera* camera);
// The engine may be null, in which case destroying the object notifies nobody.
MORVO_API Ogre::ManualObject* SceneMgr_CreateManualObject(Engine* engine, Ogre::SceneManager* sceneManager);
MORVO_API void SceneMgr_DestroyManualObject(Ogre::SceneManager* sceneManager, Ogre::ManualObject* object);
// The caller owns the query and ends it with SceneMgr_DestroyRayQuery on the same scene manager.
// Creating it runs nothing; RaySceneQuery_Execute does.
MORVO_API Ogre::RaySceneQuery* SceneMgr_CreateRayQuery(Ogre::SceneManager* sceneManager, const Ogre::Ray* ray);
MORVO_API void SceneMgr_DestroyRayQuery(Ogre::SceneManager* sceneManager, Ogre::RaySceneQuery* query);

// Ray queries
MORVO_API Ogre::RaySceneQueryResult* RaySceneQuery_Execute(Ogre::RaySceneQuery* query);
// 0 when the ray hit nothing. Read it again after each execution, since the list is reused.
MORVO_API uint64_t RaySceneQueryResult_GetNumEntries(Ogre::RaySceneQueryResult* result);
// The index must be below the number of entries, and out must have room for one 24-byte entry.
// Entry 0 is the nearest hit.
MORVO_API void RaySceneQueryResult_GetEntry(Ogre::RaySceneQueryResult* result, uint64_t index,
                                            Ogre::RaySceneQueryResultEntry* out);

// Movable objects
MORVO_API Ogre::SceneNode* MovableObject_GetParentSceneNode(Ogre::MovableObject* object);
MORVO_API void MovableObject_SetCastShadows(Ogre::MovableObject* object, bool castShadows);
MORVO_API void MovableObject_AddVisibilityFlags(Ogre::MovableObject* object, uint32_t flags);
MORVO_API void MovableObject_RemoveVisibilityFlags(Ogre::MovableObject* object, uint32_t flags);
// Not the full flag word: only the reserved bits come back.
MORVO_API uint32_t MovableObject_GetVisibilityFlags(Ogre::MovableObject* object);

// Items and cameras
MORVO_API void Item_SetMaterial(Ogre::Entity* item, const char* name);
// value is four floats, and the index is the one the material's program uses to ask for a custom
// parameter.
MORVO_API void Item_SetCustomParameter(Ogre::Entity* item, uint64_t index, const float* value);
// The ray can be passed on to SceneMgr_CreateRayQuery as it is, which is how a point on the
// viewport becomes a list of hits.
MORVO_API void Camera_GetViewportRay(Ogre::Camera* camera, float x, float y, Ogre::Ray* out);
