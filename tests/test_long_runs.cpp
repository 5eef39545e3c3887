// Long runs: thousands of frames of the real loop while the host creates and
// destroys nodes, items, manual objects, bodies, picking records and a
// workspace. Every count of live objects must come back to where it started
// (the sanitizer build adds the leak check of everything else).
#include "harness.h"
#include "platform/ogre1/node_registry.h"
#include "scene_kit.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <SDL2/SDL.h>

#include <OGRE/OgreRoot.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using morvo_test::RunDirectory;

namespace {

// Counts the node itself plus all its descendants by recursion, so a root without children gives
// 1. Nodes detached from the tree are not reached, which is why the registered node count is kept
// beside this one.
size_t nodesBelow(Ogre::Node* node)
{
    size_t count = 1;
    for (Ogre::Node* child : node->getChildren())
        count += nodesBelow(child);
    return count;
}

// Snapshot of live objects, compared before and after the churn. A new field also has to go into
// the comparison, the printer and counts(), whose brace list fills the fields in declaration
// order.
struct LiveCounts {
    size_t nodes, registeredNodes, items, manualObjects, meshes, viewports, workspaces;
    int bodies;
    bool operator==(const LiveCounts& o) const
    {
        return nodes == o.nodes && registeredNodes == o.registeredNodes && items == o.items &&
               manualObjects == o.manualObjects && meshes == o.meshes && viewports == o.viewports &&
               workspaces == o.workspaces && bodies == o.bodies;
    }
};

// Lets the test print both snapshots when they differ, so a failure names the kind of object that
// was left over.
std::ostream& operator<<(std::ostream& out, const LiveCounts& c)
{
    return out << "nodes " << c.nodes << ", named nodes " << c.registeredNodes << ", items " << c.items
               << ", manual objects " << c.manualObjects << ", meshes " << c.meshes << ", viewports " << c.viewports
               << ", workspaces " << c.workspaces << ", bodies " << c.bodies;
}

// Walks the mesh manager's resources and counts entries, so a mesh still registered under its name
// counts even if no item uses it.
size_t meshCount()
{
    size_t count = 0;
    for (auto it = Ogre::MeshManager::getSingleton().getResourceIterator(); it.hasMoreElements(); it.moveNext())
        ++count;
    return count;
}

// Raised by hand in Churn::create() and lowered in the world's destroy callback. It returns to
// zero only if the callback fires once for each body made.
int liveBodies = 0;
void bodyDestroyed(MorvoNewtonBody*) { --liveBodies; }

// Items and manual objects as the movable objects a node attaches.
MorvoMovableObject* movable(MorvoItem* item)
{
    // The upcast comes before the wrap because the handle must carry the address of the
    // MovableObject base, which need not equal that of the derived object.
    return morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(item)));
}
MorvoMovableObject* movable(MorvoManualObject* object)
{
    return morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(object)));
}

// One frame's worth of host objects, destroyed in the frame after.
struct Batch {
    // Parent first, then its three children. destroy() walks this backwards and the picking code
    // takes index 1 as the first child, so the order matters.
    std::vector<MorvoSceneNode*> nodes;
    std::vector<MorvoItem*> items;
    std::vector<MorvoManualObject*> manuals;
    std::vector<MorvoNewtonBody*> bodies;
    // Stays null except in the batches that open an extra workspace.
    MorvoWorkspace* workspace = nullptr;
};

// Gives each test an initialised engine in its own run directory. The directory is a member, so
// ogre.cfg exists before SetUp() starts the engine and outlives TearDown().
class LongRun : public ::testing::Test {
protected:
    // A small window keeps the software renderer's share of the run short.
    RunDirectory dir{{{"ogre.cfg", "Render System=OpenGL 3+ Rendering Subsystem\n"
                                   "[OpenGL 3+ Rendering Subsystem]\n"
                                   "Full Screen=No\n"
                                   "Video Mode=320 x 240\n"}}};
    MorvoEngine* engine = nullptr;

    void SetUp() override
    {
        engine = Engine_Create();
        ASSERT_TRUE(Engine_Init(engine));
    }
    void TearDown() override { Engine_Destroy(engine); }
};

// Reads the counts from the engine's scene manager, the node registry, the mesh manager and the
// body counter. Items are found under Ogre's type name "Entity".
LiveCounts counts(MorvoEngine* engine)
{
    morvo::engine::Engine& core = *morvo::unwrap(engine);
    Ogre::SceneManager* sm = core.sceneManager();
    return {nodesBelow(sm->getRootSceneNode()),
            morvo::ogre1::registeredNodeCount(),
            sm->getMovableObjects("Entity").size(),
            sm->getMovableObjects("ManualObject").size(),
            meshCount(),
            static_cast<size_t>(core.renderWindow()->getNumViewports()),
            core.workspaces().list().size(),
            liveBodies};
}

// State of the churn run. The test fills the first three fields by position, so they must stay in
// front and in this order.
struct Churn {
    MorvoEngine* engine;
    MorvoNewtonWorld* world;
    MorvoCamera* camera;
    int frame = 0;
    int frames = 0;
    Batch previous;
    // Taken in the first update callback rather than here, because the running loop adds objects
    // of its own before that.
    LiveCounts start{};
    int pickings = 0;
    int raycastHits = 0;
    int nanPoses = 0;

    MorvoSceneManager* sm() const { return Engine_GetSceneManager(engine); }

    // Builds one batch: a parent under the root, three children with an item each, one manual
    // object and two bodies. Whatever is not freed here goes into the batch, since destroy() knows
    // nothing else.
    Batch create()
    {
        Batch batch;
        MorvoSceneNode* root = SceneMgr_GetRootNode(sm());
        MorvoSceneNode* parent = SceneNode_CreateChildSceneNode(engine, root);
        SceneNode_SetName(parent, "churn");
        SceneNode_GetID(parent);
        batch.nodes.push_back(parent);
        for (int i = 0; i < 3; ++i) {
            MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, parent);
            // The children sit at x = -1, 0 and 1; the picking ray below starts at the x of the
            // first.
            const float position[3] = {float(i) - 1.0f, 0.0f, 0.0f};
            SceneNode_SetPosition(node, position);
            MorvoItem* item = SceneMgr_CreateItem(engine, sm(), "Prefab_Cube");
            SceneNode_AttachObject(node, movable(item));
            batch.nodes.push_back(node);
            batch.items.push_back(item);
        }

        MorvoManualObject* manual = SceneMgr_CreateManualObject(engine, sm());
        ManualObject_Begin(manual, "BaseWhite", MORVO_OPERATION_TRIANGLE_LIST);
        const float corners[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        for (const float* p : corners)
            ManualObject_NewPosition(manual, p);
        // The indices refer to the positions in the order they were added above, giving a single
        // triangle.
        ManualObject_AddTriangle(manual, 0, 1, 2);
        ManualObject_End(manual);
        SceneNode_AttachObject(parent, movable(manual));
        batch.manuals.push_back(manual);

        // The host frees its collision right after making a body of it.
        MorvoNewtonCollision* box = NewtonWorld_CreateBox(world, 1, 1, 1, 0, nullptr);
        for (int i = 0; i < 2; ++i) {
            // The last four numbers hold the translation: the bodies start at (0, 5, 0) and (2, 5,
            // 0), so the unit boxes do not overlap.
            const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, float(i * 2), 5, 0, 1};
            MorvoNewtonBody* body = NewtonWorld_CreateDynamicBody(world, box, matrix);
            // A new body has mass 0 and would stay static. The shape is passed again here, so this
            // must come before the collision is destroyed.
            NewtonBody_SetMassProperties(body, 1.0f, box);
            // Both bodies are tied to the same parent node, so destroy() has to remove them before
            // that node.
            NewtonBody_SetSceneNode(body, parent);
            batch.bodies.push_back(body);
            ++liveBodies;
        }
        NewtonWorld_DestroyCollision(box);

        // create() runs with frame 1 to 2999, so this happens at 10, 20 and so on up to 2990: 299
        // picking records in a full run.
        if (frame % 10 == 0) {
            // Picking record of a drawn item: read back, raycast, freed.
            MorvoMeshUtil* picking = MeshUtil_Create(batch.nodes[1], batch.items[0]);
            const float ray[6] = {-1, 0, 200, 0, 0, -1};
            float point[3];
            ++pickings;
            raycastHits += MeshUtil_Raycast(picking, ray, point) ? 1 : 0;
            MeshUtil_Destroy(picking);
        }
        if (frame % 50 == 0)
            batch.workspace = Engine_CreateGameWorkspace(engine, camera);
        return batch;
    }

    // Tears a batch down in dependency order: bodies, then attached objects, then the nodes that
    // carried them, and last the workspace.
    void destroy(Batch& batch)
    {
        for (MorvoNewtonBody* body : batch.bodies) {
            float position[3], rotation[4];
            // The pose must be read while the body still exists. Each coordinate that is NaN or
            // infinite adds one to nanPoses.
            NewtonBody_GetPositionAndRotation(body, position, rotation);
            for (float v : position)
                nanPoses += std::isfinite(v) ? 0 : 1;
            NewtonWorld_DestroyBody(body);
        }
        for (MorvoManualObject* manual : batch.manuals)
            SceneMgr_DestroyManualObject(sm(), manual);
        for (MorvoItem* item : batch.items)
            SceneMgr_DestroyItem(sm(), item);
        // Children first: destroying a node leaves its children orphaned.
        for (auto it = batch.nodes.rbegin(); it != batch.nodes.rend(); ++it)
            SceneMgr_DestroySceneNode(sm(), *it);
        if (batch.workspace)
            Engine_DestroyWorkspace(engine, batch.workspace);
        // Emptying the batch drops the dead handles, so calling destroy() on it again does
        // nothing.
        batch = Batch();
    }
};

// The update callback receives only the frame time, so it finds its state through this pointer.
Churn* churn = nullptr;

void churnFrame(float dt)
{
    Churn& c = *churn;
    // The loop has made its sun before the first update: count from here.
    if (c.frame == 0)
        c.start = counts(c.engine);
    // Stepping before the teardown gives the previous batch's bodies one physics step, so their
    // poses are worth checking.
    NewtonWorld_Update(c.world, dt);
    c.destroy(c.previous);
    // With frames = 3000, the first 2999 calls each create a batch. Call 3000 only destroys the
    // last one and asks the loop to quit, leaving nothing of the churn alive. A further call
    // before the loop ends finds an empty batch and just asks again.
    if (++c.frame < c.frames) {
        c.previous = c.create();
    } else {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

}  // namespace

TEST_F(LongRun, ThousandsOfFramesOfChurnLeaveTheCountsWhereTheyStarted)
{
    MorvoCamera* camera = morvo_test::makeCamera(engine, {0, 0, 10}, {0, 0, 0});
    MorvoNewtonWorld* world = NewtonWorld_Create();
    // Registered before any body exists, otherwise liveBodies would miss destructions.
    NewtonWorld_SetOnBodyDestroyedCallback(world, bodyDestroyed);
    // This workspace lives through the whole run and is part of the starting counts, so it needs
    // no teardown before the comparison.
    Engine_CreateGameWorkspace(engine, camera);

    Churn state{engine, world, camera};
    state.frames = 3000;
    churn = &state;
    // The state is a local, so the pointer to it is cleared once the loop has returned.
    Engine_SetOnUpdateCallback(engine, churnFrame);
    ASSERT_EQ(Engine_Run(engine), 0);
    churn = nullptr;

    EXPECT_GE(state.frame, state.frames);
    EXPECT_EQ(counts(engine), state.start) << "started with " << state.start;
    EXPECT_EQ(state.nanPoses, 0);
    EXPECT_GT(state.pickings, 0);
    // Every ray is aimed at a cube, so a single miss means a picking record read back wrong
    // geometry or a wrong pose.
    EXPECT_EQ(state.raycastHits, state.pickings);
    NewtonWorld_Destroy(world);
    EXPECT_EQ(liveBodies, 0);
}

namespace {

// Resident set size of this process, in KiB.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // Looks for a line such as "VmRSS:   51200 kB". Cutting six characters drops the label; stol
    // then skips the blanks and stops at the unit, giving 51200.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    // Reached when the status file cannot be opened or has no such line.
    return -1;
}

// The counter is static and carries on across engine lifetimes, so the remainder, not the count
// itself, decides when to quit: at calls 3, 6, 9 and so on.
void quitAfterThreeFrames(float)
{
    static int frames = 0;
    if (++frames % 3 == 0) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

// The leak check of the sanitizer build replaces the resident-memory one
// there: its allocator holds freed memory back on purpose.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

TEST(LongRunCycles, EngineLifetimesInOneProcessKeepResidentMemoryFlat)
{
    RunDirectory dir{{{"ogre.cfg", "Render System=OpenGL 3+ Rendering Subsystem\n"
                                   "[OpenGL 3+ Rendering Subsystem]\n"
                                   "Full Screen=No\n"
                                   "Video Mode=320 x 240\n"}}};
    const int cycles = 200;
    // Caches of the system libraries (Mesa's shader cache, X11, fontconfig)
    // fill during the first cycles; growth is measured after them.
    const int warmUp = 10;
    long first = 0, afterWarmUp = 0, last = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        MorvoEngine* engine = Engine_Create();
        ASSERT_TRUE(Engine_Init(engine)) << "cycle " << cycle;
        Engine_SetOnUpdateCallback(engine, quitAfterThreeFrames);
        ASSERT_EQ(Engine_Run(engine), 0);
        Engine_Destroy(engine);
        // The Ogre root is a singleton; it must be gone before the next cycle can create its own.
        ASSERT_EQ(Ogre::Root::getSingletonPtr(), nullptr);
        // Measured after the engine is destroyed, so it shows what a lifetime leaves behind rather
        // than what it uses.
        last = residentKiB();
        if (cycle == 0)
            first = last;
        // Cycles count from 0, so this is the end of the tenth. The limit below then covers 190
        // cycles: 16384 KiB over 190 is about 86 KiB each.
        if (cycle == warmUp - 1)
            afterWarmUp = last;
    }
    std::printf("resident memory: %ld KiB after the first cycle, %ld after %d, %ld after %d\n", first, afterWarmUp,
                warmUp, last, cycles);
    RecordProperty("FirstCycleKiB", std::to_string(first));
    RecordProperty("LastCycleKiB", std::to_string(last));
    if (!kSanitized) {
        // A leak of one window, scene or GUI atlas per cycle would be
        // megabytes per cycle; allocator noise is far below this.
        EXPECT_LT(last - afterWarmUp, 16 * 1024) << "grew from " << afterWarmUp << " KiB to " << last;
    }
}

TEST(LongRunPhysics, TwoThousandBodiesStepTenThousandTimesWithoutNaN)
{
    MorvoNewtonWorld* world = NewtonWorld_Create();
    static int destroyed = 0;
    // The static lets the lambda reach the counter without a capture. Resetting it separately
    // keeps the count right when the test is repeated in one process.
    destroyed = 0;
    NewtonWorld_SetOnBodyDestroyedCallback(world, [](MorvoNewtonBody*) { ++destroyed; });
    const float g[3] = {0, -10, 0};
    NewtonWorld_SetGravity(world, g);

    MorvoNewtonCollision* groundShape = NewtonWorld_CreateBox(world, 200, 2, 200, 0, nullptr);
    // The ground is 2 high with its centre at y = -1, so its top face lies at y = 0, the height
    // the final check compares with.
    const float groundPose[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
    NewtonWorld_CreateDynamicBody(world, groundShape, groundPose);  // mass 0: static
    NewtonWorld_DestroyCollision(groundShape);

    // A 20 x 20 grid of boxes, five layers high: they fall, topple and come
    // to rest (spheres would roll off any ground in ten thousand steps).
    const int bodyCount = 2000;
    MorvoNewtonCollision* box = NewtonWorld_CreateBox(world, 1, 1, 1, 0, nullptr);
    std::vector<MorvoNewtonBody*> bodies;
    for (int i = 0; i < bodyCount; ++i) {
        // Column, row and layer come from the index by integer division. Body 437 gets column 17,
        // row 1 and layer 1, so x = 10.5, z = -13.5 and y = 2.5. The spacing of 1.5 leaves a gap
        // of 0.5 between unit boxes.
        const float x = float(i % 20) * 1.5f - 15, z = float((i / 20) % 20) * 1.5f - 15;
        const float y = 1 + float(i / 400) * 1.5f;
        const float pose[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
        MorvoNewtonBody* body = NewtonWorld_CreateDynamicBody(world, box, pose);
        NewtonBody_SetMassProperties(body, 1, box);
        bodies.push_back(body);
    }
    NewtonWorld_DestroyCollision(box);

    const int steps = 10000;
    // A fixed step keeps the run independent of real time; it covers about 167 simulated seconds.
    for (int step = 0; step < steps; ++step)
        NewtonWorld_Update(world, 1.0f / 60);

    int nonFinite = 0, belowGround = 0;
    for (MorvoNewtonBody* body : bodies) {
        float position[3], rotation[4];
        NewtonBody_GetPositionAndRotation(body, position, rotation);
        for (float v : position)
            nonFinite += std::isfinite(v) ? 0 : 1;
        for (float v : rotation)
            nonFinite += std::isfinite(v) ? 0 : 1;
        // The position is the box's centre, about 0.5 for a box lying on the ground. Below 0 it
        // has sunk in by more than half its size or fallen past the edge.
        belowGround += position[1] < 0 ? 1 : 0;
    }
    EXPECT_EQ(nonFinite, 0);
    EXPECT_EQ(belowGround, 0);
    NewtonWorld_Destroy(world);
    // No body is destroyed by hand, so destroying the world must report all 2000 boxes and the
    // ground: 2001.
    EXPECT_EQ(destroyed, bodyCount + 1);
}

TEST_F(LongRun, TenThousandPickingRecordsComeAndGo)
{
    MorvoSceneManager* sm = Engine_GetSceneManager(engine);
    MorvoItem* item = SceneMgr_CreateItem(engine, sm, "Prefab_Cube");
    MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(sm));
    SceneNode_AttachObject(node, movable(item));
    // Taken after the item exists, so the cube's own mesh is already in the baseline.
    const size_t meshes = meshCount();
    const float ray[6] = {0, 0, 200, 0, 0, -1};
    int hits = 0;
    const int cycles = 10000;
    for (int i = 0; i < cycles; ++i) {
        MorvoMeshUtil* picking = MeshUtil_Create(node, item);
        float point[3];
        // The ray starts at z = 200 and runs towards negative z, meeting the cube's front face at
        // z = 50. The point is read only after a hit, since it is not initialised.
        hits += MeshUtil_Raycast(picking, ray, point) && std::fabs(point[2] - 50) < 1e-3f ? 1 : 0;
        MeshUtil_Destroy(picking);
    }
    EXPECT_EQ(hits, cycles);
    EXPECT_EQ(meshCount(), meshes);
    EXPECT_EQ(morvo::unwrap(item)->getMesh().use_count(),
              Ogre::MeshManager::getSingleton().getByName("Prefab_Cube").use_count());
}
