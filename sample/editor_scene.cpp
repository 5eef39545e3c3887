/*
 * Creates the sample's scene and keeps its shared state: the objects, the selection and the
 * physics world. addObject makes the node, item and picking record, and spawn adds a shape,
 * material and body to them. Nodes and items carry a raw pointer back to their SceneObject, which
 * is how select gets from a node to the object. setUpScene needs the engine and api pointers to be
 * set; destroyObject undoes one object, and tearDown frees the picking records and the world.
 */
#include "editor_scene.h"

#include "exports.h"
#include "meshes.h"
#include "editor_physics.h"
#include "rotations.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace sample {

const char* const kMaterials[kMaterialCount] = {"BaseWhite",     "BaseWhiteNoLighting", "Sample/Terracotta",
                                                "Sample/Teal",   "Sample/Gold",         "Sample/Steel",
                                                "Sample/Rubber", "Sample/Glow"};

MorvoEngine* engine = nullptr;
MorvoSceneManager* sceneManager = nullptr;
MorvoCamera* camera = nullptr;
MorvoSceneNode* cameraNode = nullptr;
bool gameView = false;

MorvoNewtonWorld* world = nullptr;
// Held by unique_ptr so that an object's address stays the same when the vector grows or shrinks;
// nodes, items, selected and slab all keep raw pointers to it.
std::vector<std::unique_ptr<SceneObject>> objects;
int spawned = 0;

MorvoSceneNode* selectedNode = nullptr;
SceneObject* selected = nullptr;
SceneObject* slab = nullptr;
char nameBuffer[64] = "";

namespace {

MorvoWorkspace* editorWorkspace = nullptr;
MorvoWorkspace* gameWorkspace = nullptr;
// The two unit shapes are shared by every spawned body that has not been scaled. ownsCollision
// stays false for those, so destroying one object leaves the shape to the others.
MorvoNewtonCollision* boxShape = nullptr;
MorvoNewtonCollision* sphereShape = nullptr;
// Last number given out per kind. It is not lowered on deletion: after "Box 3" is deleted the next
// box is "Box 4".
std::map<std::string, int> namesUsed;

// Returns a pointer that objects owns. The object has no body yet and counts as Fixed until the
// caller sets more.
SceneObject* addObject(const char* kind, const char* mesh, const float* position)
{
    auto object = std::make_unique<SceneObject>();
    object->kind = kind;
    object->node = api->SceneNode_CreateChildSceneNode(engine, api->SceneMgr_GetRootNode(sceneManager));
    ++spawned;
    const std::string name = std::string(kind) + " " + std::to_string(++namesUsed[kind]);
    api->SceneNode_SetName(object->node, name.c_str());
    api->SceneNode_SetPosition(object->node, position);
    object->item = api->SceneMgr_CreateItem(engine, sceneManager, mesh);
    if (!object->item) {
        std::fprintf(stderr, "cannot place %s\n", mesh);
        std::exit(1);
    }
    api->Item_SetMaterial(object->item, kMaterials[0]);
    api->SceneNode_AttachObject(object->node, movable(object->item));
    object->meshUtil = api->MeshUtil_Create(object->node, object->item);
    // select casts this pointer straight back to SceneObject, so nothing of another type may be
    // stored on a node.
    api->SceneNode_SetManagedInstance(object->node, object.get());
    api->MovableObject_SetManagedInstance(movable(object->item), object.get());
    objects.push_back(std::move(object));
    return objects.back().get();
}

// points: x, y, z, then r, g, b, a, for each end of each line.
void addLines(const char* name, const std::vector<float>& points)
{
    MorvoManualObject* lines = api->SceneMgr_CreateManualObject(engine, sceneManager);
    // Lit without normals, lines come out dark: they stand out on the
    // sunlit ground (the default materials do not use vertex colours).
    api->ManualObject_Begin(lines, "BaseWhite", MORVO_OPERATION_LINE_LIST);
    // Seven floats make one vertex, position first and colour from the fourth on.
    for (size_t i = 0; i < points.size(); i += 7) {
        api->ManualObject_NewPosition(lines, &points[i]);
        api->ManualObject_SetColor(lines, &points[i + 3]);
    }
    for (uint32_t i = 0; i + 1 < points.size() / 7; i += 2)
        api->ManualObject_AddLine(lines, i, i + 1);
    api->ManualObject_End(lines);
    // Guides, not things: they cast no shadow across the bodies.
    api->MovableObject_SetCastShadows(reinterpret_cast<MorvoMovableObject*>(lines), false);
    MorvoSceneNode* node = api->SceneNode_CreateChildSceneNode(engine, api->SceneMgr_GetRootNode(sceneManager));
    api->SceneNode_SetName(node, name);
    api->SceneNode_AttachObject(node, reinterpret_cast<MorvoMovableObject*>(lines));
}

void createGridAndAxes()
{
    std::vector<float> grid;
    // Slightly above the ground's top at y = 0, so that the two surfaces do not flicker through
    // each other; the axes lie higher again, at 0.02.
    const float extent = 10, y = 0.01f;
    // 21 positions with a line in each direction make 42 lines, one unit apart.
    for (int i = -10; i <= 10; ++i) {
        const float f = float(i);
        grid.insert(grid.end(), {-extent, y, f, 0.5f, 0.5f, 0.5f, 1, extent, y, f, 0.5f, 0.5f, 0.5f, 1});
        grid.insert(grid.end(), {f, y, -extent, 0.5f, 0.5f, 0.5f, 1, f, y, extent, 0.5f, 0.5f, 0.5f, 1});
    }
    addLines("Grid", grid);
    const float o = 0.02f;
    addLines("Axes", {o, o, o, 1, 0, 0, 1, 3, o, o, 1, 0, 0, 1, o, o, o, 0, 1, 0, 1,
                      o, 3, o, 0, 1, 0, 1, o, o, o, 0, 0, 1, 1, o, o, 3, 0, 0, 1, 1});
}

void setUpCamera(MorvoSceneNode* root)
{
    camera = api->SceneMgr_CreateCamera(engine, sceneManager, "SampleCamera");
    if (!camera) {
        std::fprintf(stderr, "camera: %s\n", "creation failed");
        std::exit(1);
    }
    cameraNode = api->SceneNode_CreateChildSceneNode(engine, root);
    api->SceneNode_SetName(cameraNode, "Camera");
    api->SceneNode_AttachObject(cameraNode, reinterpret_cast<MorvoMovableObject*>(camera));
    // The sun shines along (-1, -1, -1): from this side the boxes show one
    // lit and one shaded face.
    const float eye[3] = {-9, 6, 11}, target[3] = {0, 0.5f, 0};
    api->SceneNode_SetPosition(cameraNode, eye);
    api->SceneNode_LookAt(cameraNode, target, MORVO_TRANSFORM_SPACE_WORLD);

    // Workspaces draw in creation order; only one is on at a time.
    gameWorkspace = api->Engine_CreateGameWorkspace(engine, camera);
    api->Engine_SetWorkspaceEnabled(gameWorkspace, false);
    editorWorkspace = api->Engine_CreateEditorWorkspace(engine, camera);
    // Both workspaces must exist by now, as this sets the state of each.
    showGameView(gameView);
}

// A flat, tilted slab, resized and turned as the inspector does it: it must
// come to rest on its broad side.
void addSlab()
{
    slab = spawn(true, 3.0f, 2.5f, 3.5f);
    const float slabScale[3] = {1.6f, 0.4f, 1.2f}, tilt[3] = {20, 30, 35}, slabAt[3] = {3.0f, 2.5f, 3.5f};
    // Scaling makes a new body at the node's present pose, and setPose then makes another at the
    // tilted one, with the collision that setScale left in the object.
    setScale(slab, slabScale);
    float slabRotation[4];
    eulerToQuaternion(tilt, slabRotation);
    setPose(slab, slabAt, slabRotation);
    // The inspector shows the angles it was given.
    float shown[3];
    api->SceneNode_GetOrientation(slab->node, slabRotation);
    quaternionToEuler(slabRotation, shown);
    // Angles go to a quaternion, through the node and back. A difference above 0.01 degrees on any
    // axis ends the program with an error.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(shown[i] - tilt[i]) > 0.01f) {
            std::fprintf(stderr, "rotation shown as %.3f %.3f %.3f, set as %.3f %.3f %.3f\n", shown[0], shown[1],
                         shown[2], tilt[0], tilt[1], tilt[2]);
            std::exit(1);
        }
}

}  // namespace

// The two flags are always opposite, so the scene is not drawn by both workspaces at once.
void showGameView(bool game)
{
    api->Engine_SetWorkspaceEnabled(editorWorkspace, !game);
    api->Engine_SetWorkspaceEnabled(gameWorkspace, game);
}

// The index must lie in 0 to kMaterialCount - 1; it is kept in the object because the inspector's
// combo reads it from there.
void setMaterial(SceneObject* object, int material)
{
    object->material = material;
    api->Item_SetMaterial(object->item, kMaterials[material]);
}

SceneObject* spawn(bool box, float x, float y, float z)
{
    const float position[3] = {x, y, z};
    // addObject has already raised spawned, and the ground counts as 1. The first box therefore
    // sees 2 and keeps material 0, the next sees 3 and gets 2 + 0 % 5 = 2, and the one that sees 8
    // starts again at 2. The indices used are 2 to 6.
    SceneObject* object = addObject(box ? "Box" : "Sphere", box ? "SampleBox" : "SampleSphere", position);
    // The first box stays white (the screenshot check reads its faces' light);
    // the others take the sample's materials in turn.
    if (spawned > 2)
        setMaterial(object, 2 + (spawned - 3) % (kMaterialCount - 3));
    object->shape = box ? Shape::Box : Shape::Sphere;
    addBody(object, box ? boxShape : sphereShape, 1.0f, position);
    return object;
}

// Null clears the selection. selectedNode and selected can differ: a node such as the camera's can
// be selected without an object of the sample behind it.
void select(MorvoSceneNode* node)
{
    if (selected)
        api->MovableObject_RemoveVisibilityFlags(movable(selected->item), MORVO_SELECTION_VISIBILITY_FLAG);
    selectedNode = node;
    selected = node ? static_cast<SceneObject*>(api->SceneNode_GetManagedInstance(node)) : nullptr;
    if (selected)
        api->MovableObject_AddVisibilityFlags(movable(selected->item), MORVO_SELECTION_VISIBILITY_FLAG);
    // Names longer than 63 characters are cut to fit, with the terminator kept.
    std::snprintf(nameBuffer, sizeof nameBuffer, "%s", node ? api->SceneNode_GetName(node) : "");
}

// The object must be one held in objects, and the pointer is dead on return. Deselecting comes
// first because it still touches the item; the body goes before the collision it uses, and the
// picking record before the node and item it was made from.
void destroyObject(SceneObject* object)
{
    if (selected == object)
        select(nullptr);
    if (slab == object)
        slab = nullptr;
    if (object->body)
        api->NewtonWorld_DestroyBody(object->body);
    if (object->ownsCollision)
        api->NewtonWorld_DestroyCollision(object->collision);
    api->MeshUtil_Destroy(object->meshUtil);
    api->SceneNode_DetachObject(object->node, movable(object->item));
    api->SceneMgr_DestroyItem(sceneManager, object->item);
    api->SceneMgr_DestroySceneNode(sceneManager, object->node);
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->get() == object) {
            // Frees the object and invalidates the iterator, hence the break.
            objects.erase(it);
            break;
        }
}

// The order matters: meshes must exist before addObject creates items from them, and the world and
// unit shapes before spawn makes bodies.
void setUpScene()
{
    sceneManager = api->Engine_GetSceneManager(engine);
    MorvoSceneNode* root = api->SceneMgr_GetRootNode(sceneManager);
    api->SceneNode_SetName(root, "Root");
    setUpCamera(root);

    createBoxMesh("SampleBox", 1.0f);
    createSphereMesh("SampleSphere", 0.5f, 16, 24);
    createGroundMesh("SampleGround", 20.0f);
    createGridAndAxes();

    world = api->NewtonWorld_Create();
    const float gravity[3] = {0, -9.81f, 0};
    api->NewtonWorld_SetGravity(world, gravity);
    boxShape = api->NewtonWorld_CreateBox(world, 1, 1, 1, 0, nullptr);
    sphereShape = api->NewtonWorld_CreateSphere(world, 0.5f, 0, nullptr);

    const float groundAt[3] = {0, 0, 0};
    SceneObject* ground = addObject("Ground", "SampleGround", groundAt);
    // The ground's body is a thick slab whose top face is the mesh.
    const float below[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -0.5f, 0, 1};
    // The box is 1 thick and shifted down by 0.5, so it spans y = -1 to 0. Mass 0 also keeps it
    // out of the pose updates in stepPhysics and hides the Delete button.
    addBody(ground, api->NewtonWorld_CreateBox(world, 20, 1, 20, 0, below), 0.0f, groundAt);

    // The first box drops straight onto the point the camera looks at.
    spawn(true, 0, 3, 0);
    spawn(true, 0.2f, 5, 0.1f);
    spawn(true, -2.5f, 4, 1.5f);
    spawn(true, 2.5f, 6, -1.0f);
    spawn(false, -1.5f, 7, -2.0f);
    spawn(false, 1.8f, 8, 2.2f);
    spawn(false, 0.1f, 10, 0.0f);
    addSlab();
    // Index 0 is the ground, so 1 is the first box.
    select(objects[1]->node);
}

// The picking records are freed while the objects still hold their pointers. The world may be null
// if set-up never got that far.
void tearDown()
{
    for (auto& object : objects)
        api->MeshUtil_Destroy(object->meshUtil);
    objects.clear();
    if (world)
        api->NewtonWorld_Destroy(world);
    world = nullptr;
}

}  // namespace sample
