/* Picking: a click (here, scripted at the window's centre on frame 3) casts
 * the camera's ray; the ray query finds the items whose bounds it meets,
 * nearest first, and each item's picking record finds the triangle and the
 * point. The picked item is outlined by the editor workspace (it carries
 * the selection flag). Prints what was hit; exits 1 when nothing was. */
#include <MorvoEngineNative.h>

#include <stdio.h>
#include <stdlib.h>

static MorvoEngine* engine;
static MorvoSceneManager* scene;
static MorvoCamera* camera;
static long frames = -1, drawn;
static int scriptedHit;

/* Left click, or the scripted pick: the nearest item that the ray meets on a
 * triangle, not merely on its bounds. True when one was picked. */
static int pickAt(float x, float y)
{
    int picked = 0;
    float ray[6];
    Camera_GetViewportRay(camera, x, y, ray);
    MorvoRaySceneQuery* query = SceneMgr_CreateRayQuery(scene, ray);
    MorvoRaySceneQueryResult* result = RaySceneQuery_Execute(query);
    const uint64_t count = RaySceneQueryResult_GetNumEntries(result);
    for (uint64_t i = 0; i < count && !picked; ++i) {
        MorvoRaySceneQueryResultEntry entry;
        RaySceneQueryResult_GetEntry(result, i, &entry);
        MorvoSceneNode* node = MovableObject_GetParentSceneNode(entry.movable);
        MorvoMeshUtil* record = MeshUtil_Create(node, (MorvoItem*)entry.movable);
        float point[3];
        if (MeshUtil_Raycast(record, ray, point)) {
            MovableObject_AddVisibilityFlags(entry.movable, MORVO_SELECTION_VISIBILITY_FLAG);
            printf("picked '%s', triangle %llu, at (%.2f, %.2f, %.2f)\n", SceneNode_GetName(node),
                   (unsigned long long)(record->hitIndex / 3), point[0], point[1], point[2]);
            picked = 1;
        }
        MeshUtil_Destroy(record);
    }
    SceneMgr_DestroyRayQuery(scene, query);
    return picked;
}

static void update(float seconds)
{
    (void)seconds;
    if (drawn == frames)
        return; /* the iteration after Engine_Quit still runs */
    if (++drawn == 3)
        scriptedHit = pickAt(0.5f, 0.5f);
    if (drawn == frames)
        Engine_Quit(engine);
}

static void buttonDown(uint8_t button)
{
    int32_t x, y;
    uint32_t width, height;
    if (button != 1)
        return;
    Engine_GetMouseState(&x, &y);
    Engine_GetWindowSize(engine, &width, &height);
    pickAt((float)x / (float)width, (float)y / (float)height);
}

static void add(const char* mesh, const char* name, float x, float y, float z)
{
    MorvoItem* item = SceneMgr_CreateItem(engine, scene, mesh);
    MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(scene));
    const float position[3] = {x, y, z};
    SceneNode_SetName(node, name);
    SceneNode_AttachObject(node, (MorvoMovableObject*)item);
    SceneNode_SetPosition(node, position);
}

int main(int argc, char** argv)
{
    if (argc > 1)
        frames = atol(argv[1]);
    engine = Engine_Create();
    Engine_SetOnUpdateCallback(engine, update);
    Engine_SetOnMouseButtonDownCallback(engine, buttonDown);
    if (!Engine_Init(engine)) {
        Engine_Destroy(engine);
        return 1;
    }
    scene = Engine_GetSceneManager(engine);
    camera = SceneMgr_CreateCamera(engine, scene, "Main");
    MorvoSceneNode* eye = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(scene));
    const float eyePosition[3] = {0, 1, 4}, target[3] = {0, 0.5f, 0};
    SceneNode_AttachObject(eye, (MorvoMovableObject*)camera);
    SceneNode_SetPosition(eye, eyePosition);
    SceneNode_LookAt(eye, target, MORVO_TRANSFORM_SPACE_WORLD);
    /* The sphere at the window's centre, the cube to its left and behind. */
    add("Morvo/Sphere", "sphere", 0, 0.5f, 0);
    add("Morvo/Cube", "cube", -1.5f, 0.5f, -1);

    Engine_CreateEditorWorkspace(engine, camera);
    const int32_t status = Engine_Run(engine);
    Engine_Destroy(engine);
    return status != 0 || !scriptedHit;
}
