/* A window with a lit item on a ground and a GUI panel, for N frames (the
 * first argument; without it, until the window is closed). The engine's
 * sun lights the scene and throws the cube's shadow on the plane. */
#include <MorvoEngineNative.h>

#include <stdio.h>
#include <stdlib.h>

static MorvoEngine* engine;
static MorvoSceneNode* cube;
static long frames = -1, drawn;

static void update(float seconds)
{
    SceneNode_Yaw(cube, 0.5f * seconds, MORVO_TRANSFORM_SPACE_LOCAL); /* half a radian a second */
    /* The iteration after Engine_Quit still runs: it is not counted. */
    if (drawn != frames && ++drawn == frames)
        Engine_Quit(engine);
}

static void gui(void)
{
    ImGui_Begin("Example", NULL, 0);
    ImGui_Text("frame %ld", drawn);
    ImGui_Text("a lit cube on a plane");
    ImGui_End();
}

static MorvoSceneNode* place(MorvoSceneManager* scene, MorvoMovableObject* object, const float* position)
{
    MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(scene));
    SceneNode_AttachObject(node, object);
    SceneNode_SetPosition(node, position);
    return node;
}

int main(int argc, char** argv)
{
    if (argc > 1)
        frames = atol(argv[1]);
    engine = Engine_Create();
    Engine_SetOnUpdateCallback(engine, update);
    Engine_SetOnUpdateGUICallback(engine, gui);
    if (!Engine_Init(engine)) {
        Engine_Destroy(engine);
        return 1; /* the configuration dialog was cancelled */
    }
    MorvoSceneManager* scene = Engine_GetSceneManager(engine);
    MorvoCamera* camera = SceneMgr_CreateCamera(engine, scene, "Main");
    const float eyePosition[3] = {2.5f, 2.0f, 3.5f}, target[3] = {0, 0.3f, 0};
    MorvoSceneNode* eye = place(scene, (MorvoMovableObject*)camera, eyePosition);
    SceneNode_LookAt(eye, target, MORVO_TRANSFORM_SPACE_WORLD);

    const float cubePosition[3] = {0, 0.5f, 0}, groundPosition[3] = {0, 0, 0}, groundScale[3] = {10, 1, 10};
    cube = place(scene, (MorvoMovableObject*)SceneMgr_CreateItem(engine, scene, "Morvo/Cube"), cubePosition);
    MorvoSceneNode* ground =
        place(scene, (MorvoMovableObject*)SceneMgr_CreateItem(engine, scene, "Morvo/Plane"), groundPosition);
    SceneNode_SetScale(ground, groundScale);

    Engine_CreateGameWorkspace(engine, camera);
    const int32_t status = Engine_Run(engine);
    Engine_Destroy(engine);
    printf("window: %ld frames\n", drawn);
    return status;
}
