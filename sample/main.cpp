// The sample host: a small editor scene. It drives the engine exactly as a
// managed host does: the library is loaded by path at run time and every
// export is bound by name (the two decorated timestep exports by their
// decorated strings). It sees only the public C header.
//
//   morvo_sample [--frames N] [--click X Y] [--screenshot PATH] [--game-view] [--library PATH]
//
// --frames N  ends the run after N frames (the host posts SDL's quit event)
//             and prints a one-line summary; halfway through, the sample
//             picks once at the window's centre (or at --click X Y, window
//             pixels) and fails the run when nothing was picked.
// --screenshot PATH  writes the window as a PNG just before the end of a
//             --frames run; the run fails when it is blank or does not show
//             sky, ground, the picked body (lit and shaded faces) and the
//             inspector where the scene puts them.
// --game-view starts with the game workspace (no outline) instead of the
//             editor's.
// Without --frames the sample runs until the window is closed.
//
// The summary run also fails when a body sank into the ground or the slab
// (a box resized and turned as the inspector does it) does not lie flat.
//
// Controls: left click picks an object (outline, hit point in the panel);
// hold the right button for mouse look and WASD fly. The inspector edits the
// selected node's name, position, rotation (degrees: pitch about x, yaw about
// y, roll about z) and scale (one factor for spheres; the ground's is fixed).
#include "MorvoEngineNative.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

void* library = nullptr;

template <typename Fn>
Fn bind(const char* name)
{
    void* symbol = dlsym(library, name);
    if (!symbol) {
        std::fprintf(stderr, "export not found: %s\n", name);
        std::exit(2);
    }
    return reinterpret_cast<Fn>(symbol);
}

#define BIND(name) decltype(&::name) name = bind<decltype(&::name)>(#name)

struct Exports {
    BIND(Engine_Create);
    BIND(Engine_Destroy);
    BIND(Engine_Init);
    BIND(Engine_Run);
    BIND(Engine_GetWindowSize);
    BIND(Engine_GetMouseState);
    BIND(Engine_GetSceneManager);
    BIND(Engine_SetInputGameMode);
    BIND(Engine_SetOnUpdateCallback);
    BIND(Engine_SetOnDestroyCallback);
    BIND(Engine_SetOnUpdateGUICallback);
    BIND(Engine_SetOnKeyPressedCallback);
    BIND(Engine_SetOnKeyReleasedCallback);
    BIND(Engine_SetOnMouseMovedCallback);
    BIND(Engine_SetOnMouseButtonDownCallback);
    BIND(Engine_SetOnMouseButtonUpCallback);
    BIND(Engine_CreateGameWorkspace);
    BIND(Engine_CreateEditorWorkspace);
    BIND(Engine_SetWorkspaceEnabled);

    BIND(SceneMgr_GetRootNode);
    BIND(SceneMgr_CreateCamera);
    BIND(SceneMgr_CreateItem);
    BIND(SceneMgr_DestroyItem);
    BIND(SceneMgr_CreateManualObject);
    BIND(SceneMgr_DestroySceneNode);
    BIND(SceneMgr_CreateRayQuery);
    BIND(SceneMgr_DestroyRayQuery);
    BIND(RaySceneQuery_Execute);
    BIND(RaySceneQueryResult_GetNumEntries);
    BIND(RaySceneQueryResult_GetEntry);
    BIND(SceneNode_CreateChildSceneNode);
    BIND(SceneNode_SetManagedInstance);
    BIND(SceneNode_GetManagedInstance);
    BIND(SceneNode_GetNumChildren);
    BIND(SceneNode_GetChild);
    BIND(SceneNode_SetName);
    BIND(SceneNode_GetName);
    BIND(SceneNode_GetID);
    BIND(SceneNode_AttachObject);
    BIND(SceneNode_DetachObject);
    BIND(SceneNode_SetPosition);
    BIND(SceneNode_GetPosition);
    BIND(SceneNode_SetOrientation);
    BIND(SceneNode_GetOrientation);
    BIND(SceneNode_SetScale);
    BIND(SceneNode_GetScale);
    BIND(SceneNode_GetWorldScaleUpdate);
    BIND(SceneNode_LookAt);
    BIND(SceneNode_Translate);
    BIND(SceneNode_Yaw);
    BIND(SceneNode_Pitch);
    BIND(MovableObject_SetManagedInstance);
    BIND(MovableObject_GetManagedInstance);
    BIND(MovableObject_AddVisibilityFlags);
    BIND(MovableObject_RemoveVisibilityFlags);
    BIND(Item_SetMaterial);
    BIND(Camera_GetViewportRay);

    BIND(ManualObject_Begin);
    BIND(ManualObject_NewPosition);
    BIND(ManualObject_SetColor);
    BIND(ManualObject_AddLine);
    BIND(ManualObject_End);
    BIND(MeshManager_CreateManual);
    BIND(MeshUtil_Create);
    BIND(MeshUtil_Destroy);
    BIND(MeshUtil_Raycast);

    BIND(NewtonWorld_Create);
    BIND(NewtonWorld_Destroy);
    BIND(NewtonWorld_SetGravity);
    BIND(NewtonWorld_GetGravity);
    BIND(NewtonWorld_SetTimeScale);
    BIND(NewtonWorld_GetTimeScale);
    BIND(NewtonWorld_SetInterpolation);
    BIND(NewtonWorld_GetInterpolation);
    BIND(NewtonWorld_Update);
    BIND(NewtonWorld_CreateBox);
    BIND(NewtonWorld_CreateSphere);
    BIND(NewtonWorld_DestroyCollision);
    BIND(NewtonWorld_CreateDynamicBody);
    BIND(NewtonWorld_DestroyBody);
    BIND(NewtonBody_SetMassProperties);
    BIND(NewtonBody_SetSceneNode);
    BIND(NewtonBody_GetPositionAndRotation);
    MorvoNewtonWorldSetTimestepFn NewtonWorld_SetTimestep =
        bind<MorvoNewtonWorldSetTimestepFn>(MORVO_NEWTONWORLD_SETTIMESTEP_SYMBOL);
    MorvoNewtonWorldGetTimestepFn NewtonWorld_GetTimestep =
        bind<MorvoNewtonWorldGetTimestepFn>(MORVO_NEWTONWORLD_GETTIMESTEP_SYMBOL);

    BIND(ImGui_Begin);
    BIND(ImGui_End);
    BIND(ImGui_Text);
    BIND(ImGui_InputText);
    BIND(ImGui_InputFloat);
    BIND(ImGui_InputFloat3);
    BIND(ImGui_SliderFloat);
    BIND(ImGui_CheckBox);
    BIND(ImGui_TreeNodeEx);
    BIND(ImGui_TreePop);
    BIND(ImGui_IsItemClicked);
    BIND(ImGui_CollapsingHeader);
    BIND(ImGui_BeginCombo);
    BIND(ImGui_EndCombo);
    BIND(ImGui_Selectable);
    BIND(ImGui_SetItemDefaultFocus);
    BIND(ImGui_SameLine);
    BIND(ImGui_Button);
    BIND(ImGui_OpenPopup);
    BIND(ImGui_BeginPopupModal);
    BIND(ImGui_CloseCurrentPopup);
    BIND(ImGui_EndPopup);
};

// GUI library flag values as the exports take them.
constexpr int32_t kWindowAlwaysAutoResize = 1 << 6;
constexpr int32_t kTreeSelected = 1 << 0;
constexpr int32_t kTreeDefaultOpen = 1 << 5;
constexpr int32_t kTreeOpenOnArrow = 1 << 7;
constexpr int32_t kTreeLeaf = 1 << 8;
constexpr uint32_t kLineList = 2;
constexpr int32_t kWorldSpace = 2;
constexpr int32_t kLocalSpace = 0;

const char* const kMaterials[] = {"BaseWhite", "BaseWhiteNoLighting"};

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

struct Pick {
    bool hit = false;
    std::string name;
    float point[3] = {0, 0, 0};
    uint64_t triangle = 0;
};

void setPose(SceneObject* object, const float* position, const float* rotation);
void setScale(SceneObject* object, const float* scale);

Exports* api = nullptr;
MorvoEngine* engine = nullptr;
MorvoSceneManager* sceneManager = nullptr;
MorvoCamera* camera = nullptr;
MorvoSceneNode* cameraNode = nullptr;
MorvoWorkspace* editorWorkspace = nullptr;
MorvoWorkspace* gameWorkspace = nullptr;
bool gameView = false;

MorvoNewtonWorld* world = nullptr;
MorvoNewtonCollision* boxShape = nullptr;
MorvoNewtonCollision* sphereShape = nullptr;
std::vector<std::unique_ptr<SceneObject>> objects;
int spawned = 0;
std::map<std::string, int> namesUsed;

MorvoSceneNode* selectedNode = nullptr;
SceneObject* selected = nullptr;
SceneObject* slab = nullptr;
char nameBuffer[64] = "";
Pick lastPick;

long framesLeft = -1;
const char* screenshotPath = nullptr;
bool screenshotOk = true;
long framesRun = 0;
long pickFrame = -1;
int clickX = -1, clickY = -1;
double totalTime = 0.0;
bool flying = false;
bool keysDown[512] = {};

void showGameView(bool game)
{
    api->Engine_SetWorkspaceEnabled(editorWorkspace, !game);
    api->Engine_SetWorkspaceEnabled(gameWorkspace, game);
}

MorvoMovableObject* movable(MorvoItem* item) { return reinterpret_cast<MorvoMovableObject*>(item); }

// ---------------------------------------------------------------- meshes

// Vertex records: position and normal, 6 floats.
struct MeshBuilder {
    std::vector<float> vertices;
    std::vector<uint16_t> indices;

    uint16_t vertex(float x, float y, float z, float nx, float ny, float nz)
    {
        vertices.insert(vertices.end(), {x, y, z, nx, ny, nz});
        return uint16_t(vertices.size() / 6 - 1);
    }
    // A square face of half size h around centre c, facing n = u x v, so
    // that its triangles wind counter-clockwise seen from the front.
    void face(const float* c, const float* u, const float* v, const float* n, float h)
    {
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        uint16_t first = 0;
        for (int k = 0; k < 4; ++k) {
            float p[3];
            for (int i = 0; i < 3; ++i)
                p[i] = c[i] + h * (corners[k][0] * u[i] + corners[k][1] * v[i]);
            const uint16_t index = vertex(p[0], p[1], p[2], n[0], n[1], n[2]);
            if (k == 0)
                first = index;
        }
        indices.insert(indices.end(), {first, uint16_t(first + 1), uint16_t(first + 2), first,
                                       uint16_t(first + 2), uint16_t(first + 3)});
    }
    void create(const char* name)
    {
        api->MeshManager_CreateManual(engine, name, uint32_t(vertices.size() / 6), vertices.data(),
                                      uint32_t(indices.size()), indices.data(), false, true, false, false, false);
    }
};

void createBoxMesh(const char* name, float size)
{
    const float X[3] = {1, 0, 0}, Y[3] = {0, 1, 0}, Z[3] = {0, 0, 1};
    const float nX[3] = {-1, 0, 0}, nY[3] = {0, -1, 0}, nZ[3] = {0, 0, -1};
    const float h = size / 2;
    struct Face { const float *n, *u, *v; } faces[] = {
        {X, Y, Z}, {nX, Z, Y}, {Y, Z, X}, {nY, X, Z}, {Z, X, Y}, {nZ, Y, X}};
    MeshBuilder mesh;
    for (const Face& f : faces) {
        const float c[3] = {f.n[0] * h, f.n[1] * h, f.n[2] * h};
        mesh.face(c, f.u, f.v, f.n, h);
    }
    mesh.create(name);
}

void createSphereMesh(const char* name, float radius, int rings, int segments)
{
    MeshBuilder mesh;
    const float pi = 3.14159265f;
    for (int i = 0; i <= rings; ++i) {
        const float theta = pi * i / rings;
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * pi * j / segments;
            const float n[3] = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            mesh.vertex(radius * n[0], radius * n[1], radius * n[2], n[0], n[1], n[2]);
        }
    }
    // Along the ring first, then down: counter-clockwise seen from outside.
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const uint16_t a = uint16_t(i * (segments + 1) + j), b = uint16_t(a + 1);
            const uint16_t d = uint16_t(a + segments + 1), c = uint16_t(d + 1);
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    mesh.create(name);
}

void createGroundMesh(const char* name, float size)
{
    const float centre[3] = {0, 0, 0}, up[3] = {0, 1, 0}, X[3] = {1, 0, 0}, Z[3] = {0, 0, 1};
    MeshBuilder mesh;
    mesh.face(centre, Z, X, up, size / 2);
    mesh.create(name);
}

// ---------------------------------------------------------------- scene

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
    api->SceneNode_SetManagedInstance(object->node, object.get());
    api->MovableObject_SetManagedInstance(movable(object->item), object.get());
    objects.push_back(std::move(object));
    return objects.back().get();
}

// ---------------------------------------------------------------- rotations

// Quaternions are x, y, z, w as the exports take them.
void multiply(const float* a, const float* b, float* out)
{
    const float r[4] = {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
                        a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
                        a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
                        a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
    std::memcpy(out, r, sizeof r);
}

// Columns of the rotation matrix of q: the rotated x, y and z axes.
void axes(const float* q, float out[3][3])
{
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    const float m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                           {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                           {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}};
    std::memcpy(out, m, sizeof m);
}

void rotate(const float* q, const float* v, float* out)
{
    float a[3][3];
    axes(q, a);
    for (int i = 0; i < 3; ++i)
        out[i] = a[0][i] * v[0] + a[1][i] * v[1] + a[2][i] * v[2];
}

constexpr float kDegrees = 57.2957795f;

// Euler angles in degrees (pitch about x, yaw about y, roll about z), applied
// roll first, then pitch, then yaw: q = yaw * pitch * roll.
void eulerToQuaternion(const float* degrees, float* q)
{
    const float p = degrees[0] / kDegrees / 2, y = degrees[1] / kDegrees / 2, r = degrees[2] / kDegrees / 2;
    const float qx[4] = {std::sin(p), 0, 0, std::cos(p)}, qy[4] = {0, std::sin(y), 0, std::cos(y)},
                qz[4] = {0, 0, std::sin(r), std::cos(r)};
    float yawPitch[4];
    multiply(qy, qx, yawPitch);
    multiply(yawPitch, qz, q);
}

void quaternionToEuler(const float* q, float* degrees)
{
    float a[3][3];  // a[column][row]
    axes(q, a);
    const float sinPitch = std::fmax(-1.0f, std::fmin(1.0f, -a[2][1]));
    degrees[0] = std::asin(sinPitch) * kDegrees;
    degrees[1] = std::atan2(a[2][0], a[2][2]) * kDegrees;
    degrees[2] = std::atan2(a[0][1], a[1][1]) * kDegrees;
}

// ---------------------------------------------------------------- bodies

const float kIdentity[4] = {0, 0, 0, 1};

// A body at the given pose; mass 0 keeps it where it is.
void addBody(SceneObject* object, MorvoNewtonCollision* shape, float mass, const float* position,
             const float* rotation = kIdentity)
{
    // Rows 0-2 are the rotated axes, row 3 the position.
    float a[3][3];
    axes(rotation, a);
    const float matrix[16] = {a[0][0], a[0][1], a[0][2], 0, a[1][0], a[1][1], a[1][2], 0,
                              a[2][0], a[2][1], a[2][2], 0, position[0], position[1], position[2], 1};
    object->collision = shape;
    object->mass = mass;
    object->body = api->NewtonWorld_CreateDynamicBody(world, shape, matrix);
    api->NewtonBody_SetMassProperties(object->body, mass, shape);
    api->NewtonBody_SetSceneNode(object->body, object->node);
}

SceneObject* spawn(bool box, float x, float y, float z)
{
    const float position[3] = {x, y, z};
    SceneObject* object = addObject(box ? "Box" : "Sphere", box ? "SampleBox" : "SampleSphere", position);
    object->shape = box ? Shape::Box : Shape::Sphere;
    addBody(object, box ? boxShape : sphereShape, 1.0f, position);
    return object;
}

void select(MorvoSceneNode* node)
{
    if (selected)
        api->MovableObject_RemoveVisibilityFlags(movable(selected->item), MORVO_SELECTION_VISIBILITY_FLAG);
    selectedNode = node;
    selected = node ? static_cast<SceneObject*>(api->SceneNode_GetManagedInstance(node)) : nullptr;
    if (selected)
        api->MovableObject_AddVisibilityFlags(movable(selected->item), MORVO_SELECTION_VISIBILITY_FLAG);
    std::snprintf(nameBuffer, sizeof nameBuffer, "%s", node ? api->SceneNode_GetName(node) : "");
}

void destroyObject(SceneObject* object)
{
    if (selected == object)
        select(nullptr);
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
            objects.erase(it);
            break;
        }
}

void addLines(const char* name, const std::vector<float>& points)
{
    MorvoManualObject* lines = api->SceneMgr_CreateManualObject(engine, sceneManager);
    // Lit without normals, lines come out dark: they stand out on the
    // sunlit ground (the default materials do not use vertex colours).
    api->ManualObject_Begin(lines, "BaseWhite", kLineList);
    for (size_t i = 0; i < points.size(); i += 7) {
        api->ManualObject_NewPosition(lines, &points[i]);
        api->ManualObject_SetColor(lines, &points[i + 3]);
    }
    for (uint32_t i = 0; i + 1 < points.size() / 7; i += 2)
        api->ManualObject_AddLine(lines, i, i + 1);
    api->ManualObject_End(lines);
    MorvoSceneNode* node = api->SceneNode_CreateChildSceneNode(engine, api->SceneMgr_GetRootNode(sceneManager));
    api->SceneNode_SetName(node, name);
    api->SceneNode_AttachObject(node, reinterpret_cast<MorvoMovableObject*>(lines));
}

void createGridAndAxes()
{
    std::vector<float> grid;
    const float extent = 10, y = 0.01f;
    for (int i = -10; i <= 10; ++i) {
        const float f = float(i);
        grid.insert(grid.end(), {-extent, y, f, 0.5f, 0.5f, 0.5f, 1, extent, y, f, 0.5f, 0.5f, 0.5f, 1});
        grid.insert(grid.end(), {f, y, -extent, 0.5f, 0.5f, 0.5f, 1, f, y, extent, 0.5f, 0.5f, 0.5f, 1});
    }
    addLines("Grid", grid);
    const float o = 0.02f;
    addLines("Axes", {o, o, o, 1, 0, 0, 1, 3, o, o, 1, 0, 0, 1,
                      o, o, o, 0, 1, 0, 1, o, 3, o, 0, 1, 0, 1,
                      o, o, o, 0, 0, 1, 1, o, o, 3, 0, 0, 1, 1});
}

void setUpScene()
{
    sceneManager = api->Engine_GetSceneManager(engine);
    MorvoSceneNode* root = api->SceneMgr_GetRootNode(sceneManager);
    api->SceneNode_SetName(root, "Root");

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
    api->SceneNode_LookAt(cameraNode, target, kWorldSpace);

    // Workspaces draw in creation order; only one is on at a time.
    gameWorkspace = api->Engine_CreateGameWorkspace(engine, camera);
    api->Engine_SetWorkspaceEnabled(gameWorkspace, false);
    editorWorkspace = api->Engine_CreateEditorWorkspace(engine, camera);
    showGameView(gameView);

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
    addBody(ground, api->NewtonWorld_CreateBox(world, 20, 1, 20, 0, below), 0.0f, groundAt);

    // The first box drops straight onto the point the camera looks at.
    spawn(true, 0, 3, 0);
    spawn(true, 0.2f, 5, 0.1f);
    spawn(true, -2.5f, 4, 1.5f);
    spawn(true, 2.5f, 6, -1.0f);
    spawn(false, -1.5f, 7, -2.0f);
    spawn(false, 1.8f, 8, 2.2f);
    spawn(false, 0.1f, 10, 0.0f);
    // A flat, tilted slab, resized and turned as the inspector does it: it
    // must come to rest on its broad side.
    slab = spawn(true, 3.0f, 2.5f, 3.5f);
    const float slabScale[3] = {1.6f, 0.4f, 1.2f}, tilt[3] = {20, 30, 35}, slabAt[3] = {3.0f, 2.5f, 3.5f};
    setScale(slab, slabScale);
    float slabRotation[4];
    eulerToQuaternion(tilt, slabRotation);
    setPose(slab, slabAt, slabRotation);
    // The inspector shows the angles it was given.
    float shown[3];
    api->SceneNode_GetOrientation(slab->node, slabRotation);
    quaternionToEuler(slabRotation, shown);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(shown[i] - tilt[i]) > 0.01f) {
            std::fprintf(stderr, "rotation shown as %.3f %.3f %.3f, set as %.3f %.3f %.3f\n", shown[0], shown[1],
                         shown[2], tilt[0], tilt[1], tilt[2]);
            std::exit(1);
        }
    select(objects[1]->node);
}

// ---------------------------------------------------------------- physics

void stepPhysics(float elapsed)
{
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

// Bodies cannot be moved from outside: a body given a new pose is made anew
// there, at rest.
void setPose(SceneObject* object, const float* position, const float* rotation)
{
    api->SceneNode_SetPosition(object->node, position);
    api->SceneNode_SetOrientation(object->node, rotation);
    if (!object->body)
        return;
    api->NewtonWorld_DestroyBody(object->body);
    addBody(object, object->collision, object->mass, position, rotation);
}

// Only the falling shapes can be resized: their collision is made anew at
// the new size (a sphere stays round, so it takes one factor), the body
// anew with it, and the picking record anew from the scaled mesh.
bool scalable(const SceneObject* object) { return object->shape != Shape::Fixed; }

void setScale(SceneObject* object, const float* requested)
{
    float scale[3] = {requested[0], requested[1], requested[2]};
    for (float& s : scale)
        s = std::fmax(s, 0.05f);
    if (object->shape == Shape::Sphere)
        scale[1] = scale[2] = scale[0];
    api->SceneNode_SetScale(object->node, scale);
    MorvoNewtonCollision* collision =
        object->shape == Shape::Box ? api->NewtonWorld_CreateBox(world, scale[0], scale[1], scale[2], 0, nullptr)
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

// Height of the centre of a body resting on its smallest side.
float restingHeight(const SceneObject* object)
{
    float scale[3];
    api->SceneNode_GetScale(object->node, scale);
    return 0.5f * (object->shape == Shape::Sphere ? scale[0] : std::fmin(scale[0], std::fmin(scale[1], scale[2])));
}

// ---------------------------------------------------------------- picking

// Bounds first (the ray query), then triangles of the candidates in order
// of their bounds: a hit nearer than the next candidate's bounds is final.
void pickAt(int x, int y)
{
    uint32_t width = 0, height = 0;
    api->Engine_GetWindowSize(engine, &width, &height);
    if (!width || !height)
        return;
    float ray[6];
    api->Camera_GetViewportRay(camera, float(x) / width, float(y) / height, ray);
    MorvoRaySceneQuery* query = api->SceneMgr_CreateRayQuery(sceneManager, ray);
    MorvoRaySceneQueryResult* result = api->RaySceneQuery_Execute(query);
    const uint64_t count = api->RaySceneQueryResult_GetNumEntries(result);
    SceneObject* best = nullptr;
    float bestDistance = INFINITY;
    Pick pick;
    for (uint64_t i = 0; i < count; ++i) {
        MorvoRaySceneQueryResultEntry entry;
        api->RaySceneQueryResult_GetEntry(result, i, &entry);
        if (entry.distance > bestDistance)
            break;
        auto* object = static_cast<SceneObject*>(api->MovableObject_GetManagedInstance(entry.movable));
        float point[3];
        if (!object || !object->meshUtil || !api->MeshUtil_Raycast(object->meshUtil, ray, point))
            continue;
        if (object->meshUtil->hitDistance < bestDistance) {
            bestDistance = object->meshUtil->hitDistance;
            best = object;
            pick.hit = true;
            std::memcpy(pick.point, point, sizeof point);
            pick.triangle = object->meshUtil->hitIndex / 3;
        }
    }
    api->SceneMgr_DestroyRayQuery(sceneManager, query);
    if (best)
        pick.name = api->SceneNode_GetName(best->node);
    lastPick = pick;
    select(best ? best->node : nullptr);
}

// ---------------------------------------------------------------- GUI

void sceneTree(MorvoSceneNode* node)
{
    const uint64_t children = api->SceneNode_GetNumChildren(node);
    const char* name = api->SceneNode_GetName(node);
    char label[96];
    std::snprintf(label, sizeof label, "%s##%u", *name ? name : "(unnamed)", api->SceneNode_GetID(node));
    int32_t flags = kTreeOpenOnArrow | (children ? 0 : kTreeLeaf);
    if (node == api->SceneMgr_GetRootNode(sceneManager))
        flags |= kTreeDefaultOpen;
    if (node == selectedNode)
        flags |= kTreeSelected;
    const bool open = api->ImGui_TreeNodeEx(label, flags);
    if (api->ImGui_IsItemClicked(0))
        select(node);
    if (!open)
        return;
    for (uint64_t i = 0; i < children; ++i)
        sceneTree(reinterpret_cast<MorvoSceneNode*>(api->SceneNode_GetChild(node, int32_t(i))));
    api->ImGui_TreePop();
}

void selectionPanel()
{
    if (!selectedNode) {
        api->ImGui_Text("Nothing selected: click an object");
        return;
    }
    if (api->ImGui_InputText("Name", nameBuffer, sizeof nameBuffer, 0))
        api->SceneNode_SetName(selectedNode, nameBuffer);
    // Bodies' nodes are the root's children: moving the root would move the
    // drawn scene away from the physics and picking.
    if (selectedNode == api->SceneMgr_GetRootNode(sceneManager)) {
        api->ImGui_Text("The root stays at the origin");
        return;
    }
    float position[3], rotation[4], degrees[3];
    api->SceneNode_GetPosition(selectedNode, position);
    api->SceneNode_GetOrientation(selectedNode, rotation);
    quaternionToEuler(rotation, degrees);
    const bool moved = api->ImGui_InputFloat3("Position", position, 2);
    const bool turned = api->ImGui_InputFloat3("Rotation", degrees, 1);
    if (turned)
        eulerToQuaternion(degrees, rotation);
    if ((moved || turned) && selected) {
        setPose(selected, position, rotation);
    } else if (moved || turned) {
        api->SceneNode_SetPosition(selectedNode, position);
        api->SceneNode_SetOrientation(selectedNode, rotation);
    }
    float scale[3];
    api->SceneNode_GetScale(selectedNode, scale);
    if (!selected) {
        if (api->ImGui_InputFloat3("Scale", scale, 2))
            api->SceneNode_SetScale(selectedNode, scale);
        return;
    }
    if (!scalable(selected))
        api->ImGui_Text("Scale %.2f %.2f %.2f (fixed: the ground's slab)", scale[0], scale[1], scale[2]);
    else if (selected->shape == Shape::Sphere ? api->ImGui_InputFloat("Scale", scale, 0.1f, 0.5f, 2)
                                              : api->ImGui_InputFloat3("Scale", scale, 2))
        setScale(selected, scale);
    if (api->ImGui_BeginCombo("Material", kMaterials[selected->material], 0)) {
        for (int i = 0; i < 2; ++i) {
            const float size[2] = {0, 0};
            if (api->ImGui_Selectable(kMaterials[i], i == selected->material, 0, size)) {
                selected->material = i;
                api->Item_SetMaterial(selected->item, kMaterials[i]);
            }
            if (i == selected->material)
                api->ImGui_SetItemDefaultFocus();
        }
        api->ImGui_EndCombo();
    }
    const float autoSize[2] = {0, 0};
    if (selected->mass > 0 && api->ImGui_Button("Delete...", autoSize))
        api->ImGui_OpenPopup("Delete object?");
    if (api->ImGui_BeginPopupModal("Delete object?", kWindowAlwaysAutoResize)) {
        api->ImGui_Text("Delete %s?", api->SceneNode_GetName(selected->node));
        if (api->ImGui_Button("Delete", autoSize)) {
            destroyObject(selected);
            api->ImGui_CloseCurrentPopup();
        }
        api->ImGui_SameLine(0, -1);
        if (api->ImGui_Button("Cancel", autoSize))
            api->ImGui_CloseCurrentPopup();
        api->ImGui_EndPopup();
    }
}

void physicsPanel()
{
    float timeScale = api->NewtonWorld_GetTimeScale(world);
    if (api->ImGui_SliderFloat("Time scale", &timeScale, 0.0f, 2.0f))
        api->NewtonWorld_SetTimeScale(world, timeScale);
    bool interpolation = api->NewtonWorld_GetInterpolation(world);
    if (api->ImGui_CheckBox("Interpolation", &interpolation))
        api->NewtonWorld_SetInterpolation(world, interpolation);
    float gravity[3];
    api->NewtonWorld_GetGravity(world, gravity);
    if (api->ImGui_InputFloat3("Gravity", gravity, 2))
        api->NewtonWorld_SetGravity(world, gravity);
    float timestep = api->NewtonWorld_GetTimestep(world);
    if (api->ImGui_InputFloat("Timestep", &timestep, 0.001f, 0.01f, 4))
        api->NewtonWorld_SetTimestep(world, timestep);
    const float autoSize[2] = {0, 0};
    if (api->ImGui_Button("Spawn box", autoSize))
        select(spawn(true, float(spawned % 5) - 2.0f, 8.0f, float(spawned % 3) - 1.0f)->node);
    api->ImGui_SameLine(0, -1);
    if (api->ImGui_Button("Spawn sphere", autoSize))
        select(spawn(false, float(spawned % 4) - 1.5f, 8.0f, float(spawned % 3) - 1.0f)->node);
}

void onUpdateGUI()
{
    if (api->ImGui_Begin("Inspector", nullptr, kWindowAlwaysAutoResize)) {
        api->ImGui_Text("frame %ld   %.1f ms", framesRun, framesRun ? 1000.0 * totalTime / framesRun : 0.0);
        if (api->ImGui_CheckBox("Game view (no outline)", &gameView))
            showGameView(gameView);
        if (api->ImGui_CollapsingHeader("Scene", nullptr, kTreeDefaultOpen))
            sceneTree(api->SceneMgr_GetRootNode(sceneManager));
        if (api->ImGui_CollapsingHeader("Selection", nullptr, kTreeDefaultOpen))
            selectionPanel();
        if (api->ImGui_CollapsingHeader("Picking", nullptr, kTreeDefaultOpen)) {
            if (lastPick.hit)
                api->ImGui_Text("%s, triangle %llu\nat (%.2f, %.2f, %.2f)", lastPick.name.c_str(),
                                (unsigned long long)lastPick.triangle, lastPick.point[0], lastPick.point[1],
                                lastPick.point[2]);
            else
                api->ImGui_Text("no hit yet");
        }
        if (api->ImGui_CollapsingHeader("Physics", nullptr, kTreeDefaultOpen))
            physicsPanel();
    }
    api->ImGui_End();
}

// ---------------------------------------------------------------- input and loop

void onMouseButtonDown(uint8_t button)
{
    if (button == SDL_BUTTON_LEFT) {
        int32_t x = 0, y = 0;
        api->Engine_GetMouseState(&x, &y);
        pickAt(x, y);
    } else if (button == SDL_BUTTON_RIGHT) {
        flying = true;
        api->Engine_SetInputGameMode(engine, true);
    }
}

void onMouseButtonUp(uint8_t button)
{
    if (button == SDL_BUTTON_RIGHT && flying) {
        flying = false;
        api->Engine_SetInputGameMode(engine, false);
        std::memset(keysDown, 0, sizeof keysDown);
    }
}

void onMouseMoved(int32_t xrel, int32_t yrel)
{
    if (!flying)
        return;
    api->SceneNode_Yaw(cameraNode, -0.003f * xrel, kWorldSpace);
    api->SceneNode_Pitch(cameraNode, -0.003f * yrel, kLocalSpace);
}

void onKeyPressed(int32_t scancode) { if (scancode >= 0 && scancode < 512) keysDown[scancode] = true; }
void onKeyReleased(int32_t scancode) { if (scancode >= 0 && scancode < 512) keysDown[scancode] = false; }

void fly(float elapsed)
{
    if (!flying)
        return;
    const float speed = 8.0f * elapsed;
    const float offset[3] = {speed * (keysDown[SDL_SCANCODE_D] - keysDown[SDL_SCANCODE_A]), 0,
                             speed * (keysDown[SDL_SCANCODE_S] - keysDown[SDL_SCANCODE_W])};
    api->SceneNode_Translate(cameraNode, offset, kLocalSpace);
}

// ---------------------------------------------------------------- screenshot

struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

// The engine's window as the X server shows it.
bool grabWindow(Screenshot& shot)
{
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 16 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    int x = 0, y = 0;
    ::Window child;
    XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, attributes.width, attributes.height,
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.rgb.resize(size_t(shot.width) * shot.height * 3);
    for (int row = 0; row < shot.height; ++row)
        for (int column = 0; column < shot.width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            unsigned char* out = &shot.rgb[(size_t(row) * shot.width + column) * 3];
            out[0] = (pixel >> 16) & 0xFF;
            out[1] = (pixel >> 8) & 0xFF;
            out[2] = pixel & 0xFF;
        }
    XDestroyImage(image);
    return true;
}

// Colour classes of what the scene shows: the blue sky (the viewport's
// background), the sunlit white of the ground and the lit faces, the dark
// of faces turned from the sun, and the panel's greys.
bool isSky(const unsigned char* c) { return c[2] > 150 && c[2] > c[0] + 40 && c[1] > c[0] + 20; }
bool isLit(const unsigned char* c) { return c[0] > 190 && c[1] > 190 && c[2] > 190; }
bool isShaded(const unsigned char* c) { return c[0] < 90 && c[1] < 100 && c[2] < 110; }
bool isPanel(const unsigned char* c)
{
    const int low = std::min({c[0], c[1], c[2]}), high = std::max({c[0], c[1], c[2]});
    return high - low < 30 && high > 40 && high < 130;
}

// What the camera sees through window pixel (x, y), worked out from the
// host's own scene: the nearest body (by its picking record), else the
// ground plane inside the ground square and clear of grid lines, else the
// sky for rays going up. Anything else is left out of the check.
enum class Seen { Unknown, Sky, Ground, Body };

struct Sight {
    Seen what = Seen::Unknown;
    SceneObject* object = nullptr;
    float sunlight = 0;  // cosine between the face hit and the light, for bodies
};

Sight sight(int x, int y, int width, int height)
{
    float ray[6];
    api->Camera_GetViewportRay(camera, (x + 0.5f) / width, (y + 0.5f) / height, ray);
    Sight result;
    float nearest = INFINITY;
    for (auto& object : objects) {
        float point[3];
        if (object->mass <= 0 || !object->meshUtil || !api->MeshUtil_Raycast(object->meshUtil, ray, point))
            continue;
        if (object->meshUtil->hitDistance >= nearest)
            continue;
        nearest = object->meshUtil->hitDistance;
        result.what = Seen::Body;
        result.object = object.get();
        const MorvoMeshUtil* mesh = object->meshUtil;
        const float* a = &mesh->vertices[3 * mesh->indices[mesh->hitIndex]];
        const float* b = &mesh->vertices[3 * mesh->indices[mesh->hitIndex + 1]];
        const float* c = &mesh->vertices[3 * mesh->indices[mesh->hitIndex + 2]];
        const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float local[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        float rotation[4], normal[3];
        api->SceneNode_GetOrientation(object->node, rotation);
        rotate(rotation, local, normal);
        const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        // The sun shines along (-1, -1, -1).
        result.sunlight = length > 0 ? (normal[0] + normal[1] + normal[2]) / (length * std::sqrt(3.0f)) : 0;
    }
    if (result.what == Seen::Body)
        return result;
    if (ray[4] >= 0) {
        result.what = Seen::Sky;
        return result;
    }
    const float t = -ray[1] / ray[4];
    const float px = std::fabs(ray[0] + t * ray[3]), pz = std::fabs(ray[2] + t * ray[5]);
    const float fx = std::fabs(px - std::round(px)), fz = std::fabs(pz - std::round(pz));
    if (px > 10.5f || pz > 10.5f)
        result.what = Seen::Sky;
    else if (px < 9.5f && pz < 9.5f && fx > 0.1f && fz > 0.1f)
        result.what = Seen::Ground;
    return result;
}

struct Tally {
    const char* what;
    int expected = 0, shown = 0;
    bool enough(int least, float share) const { return expected >= least && shown >= share * expected; }
};

// Where the inspector opens: where the GUI's saved layout (imgui.ini in the
// working directory) has it, else at the GUI's default place.
void inspectorPlace(int& x, int& y)
{
    x = y = 60;
    FILE* file = std::fopen("imgui.ini", "r");
    if (!file)
        return;
    char line[256];
    bool inspector = false;
    while (std::fgets(line, sizeof line, file)) {
        if (line[0] == '[')
            inspector = !std::strncmp(line, "[Window][Inspector]", 19);
        else if (inspector && std::sscanf(line, "Pos=%d,%d", &x, &y) == 2)
            break;
    }
    std::fclose(file);
}

// The screenshot shows what the scene holds where it should: a grid of
// sample points over the 3D view (outside the panel) must show sky where
// rays go up, the ground's white where they meet it, and for the picked
// body its lit and shaded faces as the sun falls on them (the shaded side
// is what tells a body from the ground); the inspector's place must show the
// panel, neither sky nor ground.
bool checkScreenshot(const Screenshot& shot)
{
    // The inspector is at least this large.
    int panelLeft, panelTop;
    inspectorPlace(panelLeft, panelTop);
    const int panelRight = panelLeft + 280, panelBottom = panelTop + 580;
    if (panelLeft < 0 || panelTop < 0 || shot.width < panelRight + 300 || shot.height < panelBottom + 100) {
        std::fprintf(stderr, "screenshot %dx%d: no room to check beside the inspector at (%d, %d)\n", shot.width,
                     shot.height, panelLeft, panelTop);
        return false;
    }
    // The inspector (grown below its least size) and the engine's frame
    // statistics cover the scene there.
    const auto covered = [&](int x, int y) {
        return (x > panelLeft - 20 && x < panelRight + 40 && y > panelTop - 20 && y < panelBottom + 160) ||
               (x < 300 && y < 130);
    };
    Tally sky{"sky"}, ground{"ground"}, lit{"lit body"}, shaded{"shaded body"}, panel{"panel"};
    const int step = 16;
    for (int y = step / 2; y < shot.height; y += step)
        for (int x = step / 2; x < shot.width; x += step) {
            if (covered(x, y))
                continue;
            const Sight seen = sight(x, y, shot.width, shot.height);
            const unsigned char* c = shot.at(x, y);
            if (seen.what == Seen::Sky) {
                ++sky.expected;
                sky.shown += isSky(c);
            } else if (seen.what == Seen::Ground) {
                ++ground.expected;
                ground.shown += isLit(c);
            }
        }
    // Around the picked body, closer together.
    if (lastPick.hit) {
        uint32_t width = 0, height = 0;
        api->Engine_GetWindowSize(engine, &width, &height);
        const int cx = clickX >= 0 ? clickX : int(width / 2), cy = clickY >= 0 ? clickY : int(height / 2);
        for (int y = cy - 60; y <= cy + 60; y += 4)
            for (int x = cx - 60; x <= cx + 60; x += 4) {
                if (x < 0 || y < 0 || x >= shot.width || y >= shot.height || covered(x, y))
                    continue;
                const Sight seen = sight(x, y, shot.width, shot.height);
                if (seen.what != Seen::Body || !seen.object ||
                    std::string(api->SceneNode_GetName(seen.object->node)) != lastPick.name)
                    continue;
                const unsigned char* c = shot.at(x, y);
                if (seen.sunlight > 0.3f) {
                    ++lit.expected;
                    lit.shown += isLit(c);
                } else if (seen.sunlight < -0.3f) {
                    ++shaded.expected;
                    shaded.shown += isShaded(c);
                }
            }
    }
    for (int y = panelTop + 80; y < panelBottom; y += 10)
        for (int x = panelLeft + 10; x < panelRight - 10; x += 10) {
            ++panel.expected;
            const unsigned char* c = shot.at(x, y);
            panel.shown += isPanel(c) && !isSky(c) && !isLit(c);
        }
    std::printf("screenshot regions shown/expected: sky %d/%d, ground %d/%d, lit body %d/%d, shaded body %d/%d, "
                "panel %d/%d\n",
                sky.shown, sky.expected, ground.shown, ground.expected, lit.shown, lit.expected, shaded.shown,
                shaded.expected, panel.shown, panel.expected);
    bool ok = true;
    for (const auto& [tally, least, share] : {std::make_tuple(&sky, 50, 0.95f), std::make_tuple(&ground, 50, 0.9f),
                                              std::make_tuple(&lit, 10, 0.8f), std::make_tuple(&shaded, 10, 0.8f),
                                              std::make_tuple(&panel, 100, 0.5f)})
        if (!tally->enough(least, share)) {
            std::fprintf(stderr, "screenshot: the %s is not where it should be\n", tally->what);
            ok = false;
        }
    return ok;
}

// Written as a PNG; false when the window cannot be read, shows a single
// colour, or does not show the scene's parts where they are.
bool saveScreenshot(const char* path)
{
    Screenshot shot;
    if (!grabWindow(shot))
        return false;
    const bool written = stbi_write_png(path, shot.width, shot.height, 3, shot.rgb.data(), shot.width * 3) != 0;
    std::printf("screenshot %s: %dx%d\n", path, shot.width, shot.height);
    std::map<uint32_t, int> colours;
    for (size_t i = 0; i < shot.rgb.size() && colours.size() < 16; i += 3)
        ++colours[uint32_t(shot.rgb[i]) << 16 | uint32_t(shot.rgb[i + 1]) << 8 | shot.rgb[i + 2]];
    if (colours.size() < 16) {
        std::fprintf(stderr, "screenshot: blank\n");
        return false;
    }
    return checkScreenshot(shot) && written;
}

void onUpdate(float elapsed)
{
    ++framesRun;
    totalTime += elapsed;
    stepPhysics(elapsed);
    fly(elapsed);
    if (framesRun == pickFrame) {
        uint32_t width = 0, height = 0;
        api->Engine_GetWindowSize(engine, &width, &height);
        pickAt(clickX >= 0 ? clickX : int(width / 2), clickY >= 0 ? clickY : int(height / 2));
    }
    // The window shows the previous frame: capture it one frame before the end.
    if (screenshotPath && framesLeft == 2)
        screenshotOk = saveScreenshot(screenshotPath);
    if (framesLeft > 0 && --framesLeft == 0) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

// One line: frames, mean frame time, bodies and where they rest, the pick.
// False when the scripted click picked nothing, a body sank into the ground
// (below the centre height of resting on its smallest side) or the slab does
// not lie flat on the ground (its collision was not made at its size).
bool printSummary()
{
    int bodies = 0;
    bool sank = false;
    float lowest = INFINITY, slabHeight = NAN;
    for (auto& object : objects) {
        if (object->mass <= 0)
            continue;
        ++bodies;
        float position[3];
        api->SceneNode_GetPosition(object->node, position);
        lowest = std::fmin(lowest, position[1]);
        sank = sank || position[1] < 0.9f * restingHeight(object.get());
        if (object.get() == slab)
            slabHeight = position[1];
    }
    std::printf("frames %ld, mean frame %.2f ms, bodies %d, lowest body centre y %.2f, slab centre y %.2f, "
                "picked %s",
                framesRun, framesRun ? 1000.0 * totalTime / framesRun : 0.0, bodies, lowest, slabHeight,
                lastPick.hit ? lastPick.name.c_str() : "nothing");
    if (lastPick.hit)
        std::printf(" triangle %llu at (%.2f, %.2f, %.2f)", (unsigned long long)lastPick.triangle,
                    lastPick.point[0], lastPick.point[1], lastPick.point[2]);
    std::printf("\n");
    const bool slabFlat = std::fabs(slabHeight - restingHeight(slab)) < 0.06f;
    if (sank)
        std::fprintf(stderr, "a body sank into the ground\n");
    if (!slabFlat)
        std::fprintf(stderr, "the slab does not lie flat on the ground\n");
    return lastPick.hit && !sank && slabFlat;
}

std::string defaultLibraryPath(const char* argv0)
{
    std::string path = argv0;
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) +
           "/libMorvoEngineNative.so";
}

void setCallbacks()
{
    api->Engine_SetOnUpdateCallback(engine, onUpdate);
    api->Engine_SetOnUpdateGUICallback(engine, onUpdateGUI);
    api->Engine_SetOnMouseButtonDownCallback(engine, onMouseButtonDown);
    api->Engine_SetOnMouseButtonUpCallback(engine, onMouseButtonUp);
    api->Engine_SetOnMouseMovedCallback(engine, onMouseMoved);
    api->Engine_SetOnKeyPressedCallback(engine, onKeyPressed);
    api->Engine_SetOnKeyReleasedCallback(engine, onKeyReleased);
}

// Picking records and the physics world are the host's to free, before the
// engine takes the scene down.
void tearDown()
{
    for (auto& object : objects)
        api->MeshUtil_Destroy(object->meshUtil);
    objects.clear();
    if (world)
        api->NewtonWorld_Destroy(world);
    world = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string libraryPath = defaultLibraryPath(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            framesLeft = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--click") && i + 2 < argc) {
            clickX = std::atoi(argv[++i]);
            clickY = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
            screenshotPath = argv[++i];
        else if (!std::strcmp(argv[i], "--game-view"))
            gameView = true;
        else if (!std::strcmp(argv[i], "--library") && i + 1 < argc)
            libraryPath = argv[++i];
    }
    if (framesLeft > 0)
        pickFrame = framesLeft / 2 > 0 ? framesLeft / 2 : 1;

    library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load %s: %s\n", libraryPath.c_str(), dlerror());
        return 2;
    }
    Exports exports;
    api = &exports;

    engine = api->Engine_Create();
    setCallbacks();
    int status = 0;
    try {
        if (!api->Engine_Init(engine)) {
            std::printf("configuration cancelled\n");
        } else {
            setUpScene();
            status = api->Engine_Run(engine);
            if (framesLeft == 0 && !printSummary())
                status = 1;
            if (!screenshotOk) {
                std::fprintf(stderr, "screenshot failed: not written, blank or not showing the scene\n");
                status = 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine failed: %s\n", e.what());
        status = 1;
    }
    tearDown();
    api->Engine_Destroy(engine);
    dlclose(library);
    return status;
}
