/* Physics: boxes dropped on a static ground fall, bounce and come to rest.
 * The world advances in each frame's update by a fixed 1/60 s (so that a
 * slow machine sees the same fall), and each box's node is moved to its
 * body's pose: the library never moves a body's node itself. Prints the
 * boxes' final heights; exits 1 when one sank into the ground. */
#include <MorvoEngineNative.h>

#include <stdio.h>
#include <stdlib.h>

enum { BOXES = 3 };

static MorvoEngine* engine;
static MorvoNewtonWorld* world;
static MorvoNewtonBody* bodies[BOXES];
static long frames = -1, drawn;

static void update(float seconds)
{
    (void)seconds;
    NewtonWorld_Update(world, 1.0f / 60.0f);
    for (int i = 0; i < BOXES; ++i) {
        float position[3], rotation[4];
        NewtonBody_GetPositionAndRotation(bodies[i], position, rotation);
        MorvoSceneNode* node = NewtonBody_GetSceneNode(bodies[i]);
        SceneNode_SetPosition(node, position);
        SceneNode_SetOrientation(node, rotation);
    }
    /* The iteration after Engine_Quit still runs: it is not counted. */
    if (drawn != frames && ++drawn == frames)
        Engine_Quit(engine);
}

static MorvoSceneNode* place(MorvoSceneManager* scene, const char* mesh, const float* position)
{
    MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(scene));
    SceneNode_AttachObject(node, (MorvoMovableObject*)SceneMgr_CreateItem(engine, scene, mesh));
    SceneNode_SetPosition(node, position);
    return node;
}

/* A body at `position`, unrotated: rows 0-2 the axes, floats 12-14 the position. */
static MorvoNewtonBody* body(MorvoNewtonCollision* shape, const float* position, float mass)
{
    const float pose[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, position[0], position[1], position[2], 1};
    MorvoNewtonBody* made = NewtonWorld_CreateDynamicBody(world, shape, pose);
    NewtonBody_SetMassProperties(made, mass, shape);
    return made;
}

int main(int argc, char** argv)
{
    if (argc > 1)
        frames = atol(argv[1]);
    engine = Engine_Create();
    Engine_SetOnUpdateCallback(engine, update);
    if (!Engine_Init(engine)) {
        Engine_Destroy(engine);
        return 1;
    }
    MorvoSceneManager* scene = Engine_GetSceneManager(engine);
    MorvoCamera* camera = SceneMgr_CreateCamera(engine, scene, "Main");
    MorvoSceneNode* eye = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(scene));
    const float eyePosition[3] = {0, 3, 8}, target[3] = {0, 1, 0};
    SceneNode_AttachObject(eye, (MorvoMovableObject*)camera);
    SceneNode_SetPosition(eye, eyePosition);
    SceneNode_LookAt(eye, target, MORVO_TRANSFORM_SPACE_WORLD);

    world = NewtonWorld_Create();
    const float gravity[3] = {0, -9.8f, 0};
    NewtonWorld_SetGravity(world, gravity);
    /* The ground: a static slab whose top face is the plane y = 0. */
    const float groundPosition[3] = {0, 0, 0}, groundScale[3] = {20, 1, 20}, slabCentre[3] = {0, -0.5f, 0};
    SceneNode_SetScale(place(scene, "Morvo/Plane", groundPosition), groundScale);
    MorvoNewtonCollision* slab = NewtonWorld_CreateBox(world, 20, 1, 20, 0, NULL);
    body(slab, slabCentre, 0);
    NewtonWorld_DestroyCollision(slab);
    /* Unit boxes, each dropped from higher up and a little to the side. */
    MorvoNewtonCollision* box = NewtonWorld_CreateBox(world, 1, 1, 1, 1, NULL);
    for (int i = 0; i < BOXES; ++i) {
        const float start[3] = {0.3f * (float)i, 2.0f + 1.5f * (float)i, 0};
        bodies[i] = body(box, start, 1);
        NewtonBody_SetSceneNode(bodies[i], place(scene, "Morvo/Cube", start));
    }
    NewtonWorld_DestroyCollision(box);

    Engine_CreateGameWorkspace(engine, camera);
    const int32_t status = Engine_Run(engine);
    /* A unit box resting on the ground, or on another box, has its centre
     * at 0.5 or higher; the fall's impacts press in for a moment only. */
    float lowest = 1e9f;
    for (int i = 0; i < BOXES; ++i) {
        float position[3], rotation[4];
        NewtonBody_GetPositionAndRotation(bodies[i], position, rotation);
        printf("box %d at height %.2f\n", i, position[1]);
        if (position[1] < lowest)
            lowest = position[1];
    }
    const int sank = lowest < 0.45f;
    printf("lowest box centre %.2f after %ld frames%s\n", lowest, drawn, sank ? ": sank into the ground" : "");
    NewtonWorld_Destroy(world);
    Engine_Destroy(engine);
    return status != 0 || sank;
}
