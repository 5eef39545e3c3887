// The editor scene the sample keeps: the engine's objects it made, what it
// has selected, and the calls that make and unmake things in it.
#pragma once

#include "MorvoEngineNative.h"

#include <memory>
#include <string>
#include <vector>

namespace sample {

// One thing in the scene the host keeps track of: its node, the item drawn
// there, the picking record of that item and, for falling things, the body.
// A scaled body has a collision of its own, made for its size.
enum class Shape { Fixed, Box, Sphere };

struct SceneObject {
    std::string kind;
    MorvoSceneNode* node = nullptr;
    MorvoItem* item = nullptr;
    MorvoMeshUtil* meshUtil = nullptr;
    MorvoNewtonBody* body = nullptr;
    MorvoNewtonCollision* collision = nullptr;
    bool ownsCollision = false;
    Shape shape = Shape::Fixed;
    float mass = 0.0f;
    int material = 0;
};

// The renderer's two default materials, then the sample's own
// (sample/media/sample.material.json).
constexpr int kMaterialCount = 8;
extern const char* const kMaterials[kMaterialCount];

extern MorvoEngine* engine;
extern MorvoSceneManager* sceneManager;
extern MorvoCamera* camera;
extern MorvoSceneNode* cameraNode;
extern bool gameView;

extern MorvoNewtonWorld* world;
extern std::vector<std::unique_ptr<SceneObject>> objects;
extern int spawned;  // objects made so far, deleted ones included

extern MorvoSceneNode* selectedNode;  // any node, from the tree or a pick
extern SceneObject* selected;         // the sample's object at that node, if any
extern SceneObject* slab;
extern char nameBuffer[64];  // the inspector's copy of the selected node's name

inline MorvoMovableObject* movable(MorvoItem* item) { return reinterpret_cast<MorvoMovableObject*>(item); }

// Camera, workspaces, meshes, grid and axes, the ground and the falling
// bodies, the slab; selects the first box.
void setUpScene();
// Picking records and the physics world are the host's to free, before the
// engine takes the scene down.
void tearDown();

void showGameView(bool game);
void setMaterial(SceneObject* object, int material);
// A box or sphere of mass 1 at (x, y, z), named "<Box|Sphere> <n>".
SceneObject* spawn(bool box, float x, float y, float z);
// Moves the outline (the selection visibility flag) to the node's object.
void select(MorvoSceneNode* node);
void destroyObject(SceneObject* object);

}  // namespace sample
