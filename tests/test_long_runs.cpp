// Long runs: thousands of frames of the real loop while the host creates and
// destroys nodes, items, manual objects, bodies, picking records and a
// workspace. Every count of live objects must come back to where it started
// (the sanitizer build adds the leak check of everything else).
#include "harness.h"
#include "scene_kit.h"
#include "geometry.h"
#include "mesh_util.h"
#include "node_registry.h"
#include "physics.h"
#include "scene_exports.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <vector>

using morvo_test::RunDirectory;

namespace {

size_t nodesBelow(Ogre::Node* node)
{
    size_t count = 1;
    for (Ogre::Node* child : node->getChildren())
        count += nodesBelow(child);
    return count;
}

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

std::ostream& operator<<(std::ostream& out, const LiveCounts& c)
{
    return out << "nodes " << c.nodes << ", named nodes " << c.registeredNodes << ", items " << c.items
               << ", manual objects " << c.manualObjects << ", meshes " << c.meshes << ", viewports "
               << c.viewports << ", workspaces " << c.workspaces << ", bodies " << c.bodies;
}

size_t meshCount()
{
    size_t count = 0;
    for (auto it = Ogre::MeshManager::getSingleton().getResourceIterator(); it.hasMoreElements(); it.moveNext())
        ++count;
    return count;
}

int liveBodies = 0;
void bodyDestroyed(NewtonBody*) { --liveBodies; }

// One frame's worth of host objects, destroyed in the frame after.
struct Batch {
    std::vector<Ogre::SceneNode*> nodes;
    std::vector<Ogre::Entity*> items;
    std::vector<Ogre::ManualObject*> manuals;
    std::vector<NewtonBody*> bodies;
    WorkspaceRecord* workspace = nullptr;
};

class LongRun : public ::testing::Test {
protected:
    // A small window keeps the software renderer's share of the run short.
    RunDirectory dir{{{"ogre.cfg",
                       "Render System=OpenGL 3+ Rendering Subsystem\n"
                       "[OpenGL 3+ Rendering Subsystem]\n"
                       "Full Screen=No\n"
                       "Video Mode=320 x 240\n"}}};
    Engine* engine = nullptr;

    void SetUp() override
    {
        engine = Engine_Create();
        ASSERT_TRUE(Engine_Init(engine));
    }
    void TearDown() override { Engine_Destroy(engine); }
};

LiveCounts counts(Engine* engine)
{
    Ogre::SceneManager* sm = engine->sceneManager;
    return {nodesBelow(sm->getRootSceneNode()),
            morvo::registeredNodeCount(),
            sm->getMovableObjects("Entity").size(),
            sm->getMovableObjects("ManualObject").size(),
            meshCount(),
            static_cast<size_t>(engine->renderWindow->getNumViewports()),
            engine->workspaces.size(),
            liveBodies};
}

struct Churn {
    Engine* engine;
    NewtonWorld* world;
    Ogre::Camera* camera;
    int frame = 0;
    int frames = 0;
    Batch previous;
    LiveCounts start{};
    int pickings = 0;
    int raycastHits = 0;
    int nanPoses = 0;

    Ogre::SceneManager* sm() const { return engine->sceneManager; }

    Batch create()
    {
        Batch batch;
        Ogre::SceneNode* root = SceneMgr_GetRootNode(sm());
        Ogre::SceneNode* parent = SceneNode_CreateChildSceneNode(engine, root);
        SceneNode_SetName(parent, "churn");
        SceneNode_GetID(parent);
        batch.nodes.push_back(parent);
        for (int i = 0; i < 3; ++i) {
            Ogre::SceneNode* node = SceneNode_CreateChildSceneNode(engine, parent);
            const float position[3] = {float(i) - 1.0f, 0.0f, 0.0f};
            SceneNode_SetPosition(node, position);
            Ogre::Entity* item = SceneMgr_CreateItem(engine, sm(), "Prefab_Cube");
            SceneNode_AttachObject(node, item);
            batch.nodes.push_back(node);
            batch.items.push_back(item);
        }

        Ogre::ManualObject* manual = SceneMgr_CreateManualObject(engine, sm());
        ManualObject_Begin(manual, "BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
        for (const Ogre::Vector3& p : {Ogre::Vector3(0, 0, 0), Ogre::Vector3(1, 0, 0), Ogre::Vector3(0, 1, 0)})
            ManualObject_NewPosition(manual, &p);
        ManualObject_AddTriangle(manual, 0, 1, 2);
        ManualObject_End(manual);
        SceneNode_AttachObject(parent, manual);
        batch.manuals.push_back(manual);

        // The host frees its collision right after making a body of it.
        NewtonCollision* box = NewtonWorld_CreateBox(world, 1, 1, 1, 0, nullptr);
        for (int i = 0; i < 2; ++i) {
            const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, float(i * 2), 5, 0, 1};
            NewtonBody* body = NewtonWorld_CreateDynamicBody(world, box, matrix);
            NewtonBody_SetMassProperties(body, 1.0f, box);
            NewtonBody_SetSceneNode(body, parent);
            batch.bodies.push_back(body);
            ++liveBodies;
        }
        NewtonWorld_DestroyCollision(box);

        if (frame % 10 == 0) {
            // Picking record of a drawn item: read back, raycast, freed.
            MeshUtil* picking = MeshUtil_Create(batch.nodes[1], batch.items[0]);
            const Ogre::Ray ray(Ogre::Vector3(-1, 0, 200), Ogre::Vector3(0, 0, -1));
            Ogre::Vector3 point;
            ++pickings;
            raycastHits += MeshUtil_Raycast(picking, &ray, &point) ? 1 : 0;
            MeshUtil_Destroy(picking);
        }
        if (frame % 50 == 0)
            batch.workspace = Engine_CreateGameWorkspace(engine, camera);
        return batch;
    }

    void destroy(Batch& batch)
    {
        for (NewtonBody* body : batch.bodies) {
            float position[3], rotation[4];
            NewtonBody_GetPositionAndRotation(body, position, rotation);
            for (float v : position)
                nanPoses += std::isfinite(v) ? 0 : 1;
            NewtonWorld_DestroyBody(body);
        }
        for (Ogre::ManualObject* manual : batch.manuals)
            SceneMgr_DestroyManualObject(sm(), manual);
        for (Ogre::Entity* item : batch.items)
            SceneMgr_DestroyItem(sm(), item);
        // Children first: destroying a node leaves its children orphaned.
        for (auto it = batch.nodes.rbegin(); it != batch.nodes.rend(); ++it)
            SceneMgr_DestroySceneNode(sm(), *it);
        if (batch.workspace)
            Engine_DestroyWorkspace(engine, batch.workspace);
        batch = Batch();
    }
};

Churn* churn = nullptr;

void churnFrame(float dt)
{
    Churn& c = *churn;
    // The loop has made its sun before the first update: count from here.
    if (c.frame == 0)
        c.start = counts(c.engine);
    NewtonWorld_Update(c.world, dt);
    c.destroy(c.previous);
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
    Ogre::Camera* camera = morvo_test::makeCamera(engine, {0, 0, 10}, {0, 0, 0});
    NewtonWorld* world = NewtonWorld_Create();
    NewtonWorld_SetOnBodyDestroyedCallback(world, bodyDestroyed);
    Engine_CreateGameWorkspace(engine, camera);

    Churn state{engine, world, camera};
    state.frames = 3000;
    churn = &state;
    Engine_SetOnUpdateCallback(engine, churnFrame);
    ASSERT_EQ(Engine_Run(engine), 0);
    churn = nullptr;

    EXPECT_GE(state.frame, state.frames);
    EXPECT_EQ(counts(engine), state.start) << "started with " << state.start;
    EXPECT_EQ(state.nanPoses, 0);
    EXPECT_GT(state.pickings, 0);
    EXPECT_EQ(state.raycastHits, state.pickings);
    NewtonWorld_Destroy(world);
    EXPECT_EQ(liveBodies, 0);
}
