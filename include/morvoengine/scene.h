/* MorvoEngineNative: the scene graph and what hangs in it.
 *
 * Scene nodes, items (instances of meshes), cameras, manual objects and ray
 * queries, all owned by the scene manager (Engine_GetSceneManager) until
 * destroyed through it or until Engine_Destroy. Handles are the renderer's
 * own objects; nothing is validated and no export catches anything except
 * SceneMgr_CreateItem and SceneMgr_CreateCamera (see below). Failures are
 * C++ exceptions of the renderer's Ogre::Exception family or the standard
 * library's.
 *
 * Values: vectors float[3] x, y, z; quaternions float[4] x, y, z, w (vector
 * part first); angles in radians; a ray float[6], origin then direction;
 * relativeTo is a MorvoTransformSpace. Strings are
 * read during the call only. */
#ifndef MORVOENGINE_SCENE_H
#define MORVOENGINE_SCENE_H

#include "common.h"

/* The space a transform argument is given in (relativeTo). */
typedef enum MorvoTransformSpace {
    MORVO_TRANSFORM_SPACE_LOCAL = 0,  /* the node's own axes */
    MORVO_TRANSFORM_SPACE_PARENT = 1, /* the parent's axes */
    MORVO_TRANSFORM_SPACE_WORLD = 2
} MorvoTransformSpace;

/* One hit of a ray query: 24 bytes, as the renderer keeps it. */
typedef struct MorvoRaySceneQueryResultEntry {
    float distance;              /* along the ray, from its origin */
    MorvoMovableObject* movable; /* the object hit */
    void* worldFragment;         /* not used */
} MorvoRaySceneQueryResultEntry;

/* Managed instances: a pointer-sized value of the host's own, stored on a
 * node or movable object and handed back, never interpreted. Null until the
 * first set. Still readable inside the destruction callbacks. */
MORVO_API void SceneNode_SetManagedInstance(MorvoSceneNode* node, void* instance);
MORVO_API void* SceneNode_GetManagedInstance(MorvoSceneNode* node);
/* The instance of the child at index (null when index lies outside the
 * children). */
MORVO_API void* SceneNode_GetChildManagedInstance(MorvoSceneNode* node, int32_t index);
MORVO_API void MovableObject_SetManagedInstance(MorvoMovableObject* object, void* instance);
MORVO_API void* MovableObject_GetManagedInstance(MorvoMovableObject* object);

/* Nodes. SceneMgr_CreateSceneNode gives a node outside the graph (not
 * rendered until it becomes a child of a node in the graph) whose
 * destruction reports nothing. SceneNode_CreateChildSceneNode gives a child
 * at the parent's origin, unrotated, whose destruction the engine reports
 * through OnNodeDestroyedCallback, as it does for the root. */
/* A destruction notice runs while its node is being destroyed. Inside the
 * notice of node N:
 *   - N's id and name read as they were (SceneNode_GetID gives 0 when N
 *     never had an id: none is handed out now), and SceneNode_SetName on N
 *     does nothing; nothing of N outlives the notice;
 *   - SceneMgr_FindSceneNodeByID and SceneMgr_FindSceneNodeByName no longer
 *     find N;
 *   - SceneMgr_DestroySceneNode(N) does nothing: N is going already;
 *   - another node destroyed with SceneMgr_DestroySceneNode goes right after
 *     N's destruction has finished, and reports then (once).
 * For the notices of Engine_Destroy see engine.h. */
MORVO_API MorvoSceneNode* SceneMgr_GetRootNode(MorvoSceneManager* sceneManager);
MORVO_API MorvoSceneNode* SceneMgr_CreateSceneNode(MorvoEngine* engine, MorvoSceneManager* sceneManager);
MORVO_API void SceneMgr_DestroySceneNode(MorvoSceneManager* sceneManager, MorvoSceneNode* node);
/* Null when no live node has that id (or name). Of several nodes sharing a
 * name, one is returned. A node in its destruction notice is no longer live. */
MORVO_API MorvoSceneNode* SceneMgr_FindSceneNodeByID(MorvoSceneManager* sceneManager, uint32_t id);
MORVO_API MorvoSceneNode* SceneMgr_FindSceneNodeByName(MorvoSceneManager* sceneManager, const char* name);

/* Unique among live nodes, fixed for the node's life, never 0 (except inside
 * the node's destruction notice, above). */
MORVO_API uint32_t SceneNode_GetID(MorvoSceneNode* node);
/* Raises Ogre::InvalidParametersException, changing nothing, when child
 * already has a parent, or is node itself or one of node's ancestors. */
MORVO_API void SceneNode_AddChild(MorvoSceneNode* node, MorvoSceneNode* child);
MORVO_API void SceneNode_RemoveChild(MorvoSceneNode* node, MorvoSceneNode* child);
MORVO_API uint64_t SceneNode_GetNumChildren(MorvoSceneNode* node);
/* Null when index lies outside the children. */
MORVO_API MorvoNode* SceneNode_GetChild(MorvoSceneNode* node, int32_t index);
MORVO_API MorvoSceneNode* SceneNode_CreateChildSceneNode(MorvoEngine* engine, MorvoSceneNode* parent);
MORVO_API void SceneNode_SetName(MorvoSceneNode* node, const char* name);
/* "" for a node never named; valid until the node is renamed or destroyed. */
MORVO_API const char* SceneNode_GetName(MorvoSceneNode* node);
MORVO_API void SceneNode_AttachObject(MorvoSceneNode* node, MorvoMovableObject* object);
MORVO_API void SceneNode_DetachObject(MorvoSceneNode* node, MorvoMovableObject* object);

/* Transforms. Positions are relative to the parent, world values derived.
 * The "...Update" getters and SceneNode_UpdateTransform first bring the
 * node's world transform up to date from its ancestors; use them between
 * changes and the next rendered frame. */
MORVO_API void SceneNode_SetPosition(MorvoSceneNode* node, const float* position);
MORVO_API void SceneNode_SetWorldPosition(MorvoSceneNode* node, const float* position);
MORVO_API void SceneNode_GetPosition(MorvoSceneNode* node, float* out);
MORVO_API void SceneNode_GetWorldPosition(MorvoSceneNode* node, float* out);
MORVO_API void SceneNode_GetWorldPositionUpdate(MorvoSceneNode* node, float* out);
MORVO_API void SceneNode_SetOrientation(MorvoSceneNode* node, const float* orientation);
MORVO_API void SceneNode_SetWorldOrientation(MorvoSceneNode* node, const float* orientation);
MORVO_API void SceneNode_GetOrientation(MorvoSceneNode* node, float* out);
MORVO_API void SceneNode_GetWorldOrientation(MorvoSceneNode* node, float* out);
MORVO_API void SceneNode_GetWorldOrientationUpdate(MorvoSceneNode* node, float* out);
MORVO_API void SceneNode_SetScale(MorvoSceneNode* node, const float* scale);
MORVO_API void SceneNode_GetScale(MorvoSceneNode* node, float* out);
MORVO_API void SceneNode_GetWorldScale(MorvoSceneNode* node, float* out);
MORVO_API void SceneNode_GetWorldScaleUpdate(MorvoSceneNode* node, float* out);
/* Three floats per child (SceneNode_GetNumChildren), the local positions in
 * child order; nothing else is written. */
MORVO_API void SceneNode_GetAllChildPositions(MorvoSceneNode* node, float* out);
/* The node's own world matrix, 16 floats, four rows of four (translation in
 * floats 3, 7 and 11); valid while the node lives. */
MORVO_API const float* SceneNode_UpdateTransform(MorvoSceneNode* node);
/* Turns the node's -Z axis towards target. */
MORVO_API void SceneNode_LookAt(MorvoSceneNode* node, const float* target, int32_t relativeTo);
MORVO_API void SceneNode_Translate(MorvoSceneNode* node, const float* offset, int32_t relativeTo);
MORVO_API void SceneNode_Yaw(MorvoSceneNode* node, float radians, int32_t relativeTo);
MORVO_API void SceneNode_Pitch(MorvoSceneNode* node, float radians, int32_t relativeTo);
MORVO_API void SceneNode_Roll(MorvoSceneNode* node, float radians, int32_t relativeTo);

/* Items, cameras, manual objects: attached to no node when created.
 *
 * SceneMgr_CreateItem finds the mesh in any resource group. SceneMgr_CreateItem
 * and SceneMgr_CreateCamera return null on a renderer failure and keep its
 * description for Engine_GetException (replacing the previous one; a later
 * success leaves it). A camera starts with near clip 1, far clip 1000 and
 * its aspect ratio following the viewport it renders into.
 *
 * A manual object created with an engine reports its destruction through
 * OnMovableObjectDestroyedCallback; with a null engine, and for items and
 * cameras, nothing is reported. */
MORVO_API MorvoItem* SceneMgr_CreateItem(MorvoEngine* engine, MorvoSceneManager* sceneManager, const char* meshName);
MORVO_API void SceneMgr_DestroyItem(MorvoSceneManager* sceneManager, MorvoItem* item);
MORVO_API MorvoCamera* SceneMgr_CreateCamera(MorvoEngine* engine, MorvoSceneManager* sceneManager, const char* name);
MORVO_API void SceneMgr_DestroyCamera(MorvoSceneManager* sceneManager, MorvoCamera* camera);
MORVO_API MorvoManualObject* SceneMgr_CreateManualObject(MorvoEngine* engine, MorvoSceneManager* sceneManager);
MORVO_API void SceneMgr_DestroyManualObject(MorvoSceneManager* sceneManager, MorvoManualObject* object);

/* Ray queries: one query per ray. Execute returns the query's own result
 * list, hits nearest first with no limit (by bounds, as of the last rendered
 * frame); it is refilled by the next Execute and freed with the query.
 * GetEntry throws std::out_of_range ("invalid vector<T> subscript") for an
 * index at or past the count, writing nothing. Lights and cameras are never
 * hit. */
MORVO_API MorvoRaySceneQuery* SceneMgr_CreateRayQuery(MorvoSceneManager* sceneManager, const float* ray);
MORVO_API void SceneMgr_DestroyRayQuery(MorvoSceneManager* sceneManager, MorvoRaySceneQuery* query);
MORVO_API MorvoRaySceneQueryResult* RaySceneQuery_Execute(MorvoRaySceneQuery* query);
MORVO_API uint64_t RaySceneQueryResult_GetNumEntries(MorvoRaySceneQueryResult* result);
MORVO_API void RaySceneQueryResult_GetEntry(MorvoRaySceneQueryResult* result, uint64_t index,
                                            MorvoRaySceneQueryResultEntry* out);

/* Movable objects: any item, camera or manual object. */
MORVO_API MorvoSceneNode* MovableObject_GetParentSceneNode(MorvoMovableObject* object);
MORVO_API void MovableObject_SetCastShadows(MorvoMovableObject* object, bool castShadows);
/* Visibility flags: bits 0-29 are the host's; bits 30 and 31 always read 0. */
MORVO_API void MovableObject_AddVisibilityFlags(MorvoMovableObject* object, uint32_t flags);
MORVO_API void MovableObject_RemoveVisibilityFlags(MorvoMovableObject* object, uint32_t flags);
MORVO_API uint32_t MovableObject_GetVisibilityFlags(MorvoMovableObject* object);

/* The material is found in any resource group. A name none holds is logged
 * to Ogre.log and the item draws with the renderer's default, "BaseWhite". */
MORVO_API void Item_SetMaterial(MorvoItem* item, const char* name);
/* Sets custom parameter index to value (float[4]) on every part of the item. */
MORVO_API void Item_SetCustomParameter(MorvoItem* item, uint64_t index, const float* value);
/* The ray from the camera through the normalised viewport point (0,0 top
 * left, 1,1 bottom right), written as float[6]. */
MORVO_API void Camera_GetViewportRay(MorvoCamera* camera, float x, float y, float* outRay);

#endif
