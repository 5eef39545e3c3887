// Items that share a mesh and a material are drawn in instance batches: the
// window must show what it shows with every item drawn on its own, through
// every per-item change a host makes between frames, and ray queries must
// still answer with each item's own object.
#include "scene_kit.h"

#include "engine/engine_core.h"
#include "handles.h"
#include "morvoengine/engine.h"
#include "morvoengine/scene.h"
#include "platform/ogre1/batching.h"

#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreTechnique.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace morvo_test;

namespace {

void litMaterial(const char* name, const Ogre::ColourValue& diffuse)
{
    auto& materials = Ogre::MaterialManager::getSingleton();
    if (materials.getByName(name, Ogre::RGN_DEFAULT))
        return;
    Ogre::MaterialPtr material = materials.create(name, Ogre::RGN_DEFAULT);
    material->getTechnique(0)->getPass(0)->setDiffuse(diffuse);
}

MorvoMovableObject* movable(MorvoItem* item)
{
    return morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(item)));
}

struct Difference {
    size_t pixels = 0;  // pixels with a channel off by more than rounding
    int largest = 0;
};

// Outside the "Frame Stats" window, whose figures change from frame to frame.
Difference compare(const Pixels& a, const Pixels& b)
{
    Difference d;
    for (uint32_t y = 0; y < a.height; ++y)
        for (uint32_t x = 0; x < a.width; ++x) {
            if (morvo_test::onFrameStats(x, y))
                continue;
            int worst = 0;
            for (size_t c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c])));
            d.largest = std::max(d.largest, worst);
            if (worst > 2)
                ++d.pixels;
        }
    return d;
}

class BatchingTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = Engine_GetSceneManager(engine);
        litMaterial("batching/white", Ogre::ColourValue(0.9f, 0.9f, 0.9f));
        litMaterial("batching/red", Ogre::ColourValue(0.9f, 0.1f, 0.1f));
        // The ground: one item of its own mesh, never batched.
        MorvoItem* ground = SceneMgr_CreateItem(engine, scene, "Prefab_Plane");
        Item_SetMaterial(ground, "batching/white");
        MorvoSceneNode* groundNode = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(scene));
        const float flat[4] = {-0.70710678f, 0.0f, 0.0f, 0.70710678f};
        SceneNode_SetOrientation(groundNode, flat);
        const float groundScale[3] = {0.2f, 0.2f, 0.2f};
        SceneNode_SetScale(groundNode, groundScale);
        SceneNode_AttachObject(groundNode, movable(ground));
        // A grid of 10 x 10 unit boxes, standing on the ground.
        for (int i = 0; i < 100; ++i) {
            MorvoItem* item = SceneMgr_CreateItem(engine, scene, "Prefab_Cube");
            Item_SetMaterial(item, "batching/white");
            MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(scene));
            const float position[3] = {float(i % 10) * 1.6f - 7.2f, 0.5f, float(i / 10) * 1.6f - 7.2f};
            SceneNode_SetPosition(node, position);
            const float scale[3] = {0.01f, 0.01f * (1.0f + float(i % 3) * 0.5f), 0.01f};
            SceneNode_SetScale(node, scale);
            // Turned about y, so that the normals need their own matrix.
            const float half = 0.05f * float(i);
            const float turn[4] = {0.0f, std::sin(half), 0.0f, std::cos(half)};
            SceneNode_SetOrientation(node, turn);
            SceneNode_AttachObject(node, movable(item));
            items.push_back(item);
            nodes.push_back(node);
        }
        camera = makeCamera(engine, {0.0f, 14.0f, 12.0f}, {0.0f, 0.0f, 0.0f});
    }

    morvo::ogre1::Batching& batching() { return *core().batching(); }

    // The frame with batching, then the same frame without; batching back on.
    void frames(Pixels& batched, Pixels& unbatched, morvo::ogre1::Batching::Counts& counts)
    {
        batching().setEnabled(true);
        runFrames(2);
        counts = batching().lastViewCounts();
        batched = readWindowPixels(engine);
        batching().setEnabled(false);
        runFrames(2);
        unbatched = readWindowPixels(engine);
        batching().setEnabled(true);
    }

public:
    // The steps below change the scene through these.
    using EngineTest::engine;
    MorvoSceneManager* scene = nullptr;
    MorvoCamera* camera = nullptr;
    std::vector<MorvoItem*> items;
    std::vector<MorvoSceneNode*> nodes;
};

struct Step {
    const char* name;
    std::function<void(BatchingTest&)> change;
};

// Each step's change stays for the steps after it, as in an editing session.
const Step kSteps[] = {
    {"as made", [](BatchingTest&) {}},
    {"moved",
     [](BatchingTest& t) {
         for (size_t i = 0; i < t.nodes.size(); i += 7) {
             const float position[3] = {float(i % 5) - 2.0f, 0.5f + float(i % 3), float(i % 4) * 1.3f};
             SceneNode_SetPosition(t.nodes[i], position);
         }
     }},
    {"hidden",
     [](BatchingTest& t) {
         for (size_t i = 3; i < t.items.size(); i += 9)
             MovableObject_RemoveVisibilityFlags(movable(t.items[i]), 0xFFFFFFFFu);
     }},
    {"casting no shadow",
     [](BatchingTest& t) {
         for (size_t i = 1; i < t.items.size(); i += 4)
             MovableObject_SetCastShadows(movable(t.items[i]), false);
     }},
    {"re-materialled",
     [](BatchingTest& t) {
         for (size_t i = 0; i < t.items.size(); i += 5)
             Item_SetMaterial(t.items[i], "batching/red");
     }},
    {"selected in the editor view",
     [](BatchingTest& t) {
         Engine_CreateEditorWorkspace(t.engine, t.camera);
         MovableObject_AddVisibilityFlags(movable(t.items[44]), MORVO_SELECTION_VISIBILITY_FLAG);
     }},
    {"destroyed",
     [](BatchingTest& t) {
         for (size_t i = t.items.size(); i-- > 0;)
             if (i % 6 == 2) {
                 SceneMgr_DestroyItem(t.scene, t.items[i]);
                 SceneMgr_DestroySceneNode(t.scene, t.nodes[i]);
                 t.items.erase(t.items.begin() + long(i));
                 t.nodes.erase(t.nodes.begin() + long(i));
             }
     }},
};

}  // namespace

TEST_F(BatchingTest, BatchedFrameIsTheUnbatchedFrameThroughEachChange)
{
    Engine_CreateGameWorkspace(engine, camera);
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.change(*this);
        Pixels batched, unbatched;
        morvo::ogre1::Batching::Counts counts;
        frames(batched, unbatched, counts);
        // The boxes of each material went into batches (the ground, alone
        // of its mesh, did not).
        EXPECT_GE(counts.batches, 1u);
        EXPECT_GE(counts.batchedItems, 40u);
        const Difference d = compare(batched, unbatched);
        // The instance's matrices are multiplied on the GPU, an item's own on
        // the CPU: the last bit of a product may move an edge across a pixel
        // centre, here or in a shadow map. A handful of isolated pixels, no
        // more (an item drawn wrong, or a shadow, is thousands).
        const size_t rounding = size_t(batched.width) * batched.height / 10000;
        EXPECT_LE(d.pixels, rounding) << "largest channel difference " << d.largest;
        if (d.pixels > rounding) {
            savePixels(batched, ::testing::TempDir() + "batching-" + step.name + "-batched.png");
            savePixels(unbatched, ::testing::TempDir() + "batching-" + step.name + "-unbatched.png");
            Pixels difference = batched;
            for (size_t i = 0; i < difference.rgba.size(); ++i)
                difference.rgba[i] =
                    i % 4 == 3 ? 255
                               : uint8_t(std::min(255, 8 * std::abs(int(batched.rgba[i]) - int(unbatched.rgba[i]))));
            savePixels(difference, ::testing::TempDir() + "batching-" + step.name + "-difference.png");
        }
    }
}

// A ray along a row of boxes: every box of the row, each its own object,
// nearest first, and the same answer with batching off; the batched frame
// drew them.
TEST_F(BatchingTest, RayQueryFindsEachBatchedItemNearestFirst)
{
    Engine_CreateGameWorkspace(engine, camera);
    runFrames(2);
    ASSERT_GE(batching().lastViewCounts().batchedItems, 100u);
    // Row z = -7.2 holds boxes 0..9 at x = -7.2 + 1.6 i; the ray runs along
    // it from beyond the last box, at half their height.
    const float ray[6] = {20.0f, 0.25f, -7.2f, -1.0f, 0.0f, 0.0f};
    for (bool batched : {true, false}) {
        SCOPED_TRACE(batched ? "batched" : "unbatched");
        batching().setEnabled(batched);
        runFrames(1);
        MorvoRaySceneQuery* query = SceneMgr_CreateRayQuery(scene, ray);
        MorvoRaySceneQueryResult* result = RaySceneQuery_Execute(query);
        std::vector<MorvoMovableObject*> found;
        float previous = -1.0f;
        for (uint64_t i = 0; i < RaySceneQueryResult_GetNumEntries(result); ++i) {
            MorvoRaySceneQueryResultEntry entry;
            RaySceneQueryResult_GetEntry(result, i, &entry);
            EXPECT_GE(entry.distance, previous);
            previous = entry.distance;
            found.push_back(entry.movable);
        }
        SceneMgr_DestroyRayQuery(scene, query);
        // The ground's bounds are flat at y = 0, below the ray.
        ASSERT_EQ(found.size(), 10u);
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(found[i], movable(items[9 - i])) << i;
    }
}

// When batching pays: a group of at least the minimum number of items that
// share a sub-mesh and material; fewer, or items the batch cannot stand for,
// draw one by one.
TEST_F(BatchingTest, GroupsBelowTheMinimumOrWithCustomParametersDrawAlone)
{
    Engine_CreateGameWorkspace(engine, camera);
    const size_t minimum = batching().minimumItems();
    const struct {
        const char* name;
        size_t white, red, custom;  // boxes of each kind left in the scene
        size_t batches, batchedItems;
    } cases[] = {
        {"one short of the minimum", minimum - 1, 0, 0, 0, 0},
        {"the minimum", minimum, 0, 0, 1, minimum},
        {"two materials, each short", minimum - 1, minimum - 1, 0, 0, 0},
        {"two materials, one enough", minimum, minimum - 1, 0, 1, minimum},
        {"custom parameters drawn alone", minimum, 0, 3, 1, minimum},
        {"all of them", 100, 0, 0, 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < items.size(); ++i) {
            const bool white = i < c.white, red = !white && i < c.white + c.red;
            const bool custom = !white && !red && i < c.white + c.red + c.custom;
            Item_SetMaterial(items[i], red ? "batching/red" : "batching/white");
            const float parameter[4] = {1.0f, 0.0f, 0.0f, 1.0f};
            Ogre::SubEntity* sub = morvo::unwrap(items[i])->getSubEntity(0);
            if (custom)
                Item_SetCustomParameter(items[i], 0, parameter);
            else if (sub->hasCustomParameter(0))
                sub->removeCustomParameter(0);
            const bool shown = white || red || custom;
            if (shown)
                MovableObject_AddVisibilityFlags(movable(items[i]), 0x3FFFFFFFu & ~MORVO_SELECTION_VISIBILITY_FLAG);
            else
                MovableObject_RemoveVisibilityFlags(movable(items[i]), 0xFFFFFFFFu);
        }
        runFrames(1);
        const morvo::ogre1::Batching::Counts counts = batching().lastViewCounts();
        EXPECT_EQ(counts.batches, c.batches);
        EXPECT_EQ(counts.batchedItems, c.batchedItems);
    }
}

// A mesh of two sub-meshes with materials of their own: each sub-mesh is a
// group of its own, and the picture is the unbatched one.
TEST_F(BatchingTest, ItemsOfSeveralSubMeshesBatchEachSubMesh)
{
    Ogre::SceneManager* renderer = morvo::unwrap(scene);
    Ogre::ManualObject* pieces = renderer->createManualObject();
    // A flat slab (white) with a red tent above it, both lit.
    const char* materials[] = {"batching/white", "batching/red"};
    for (int piece = 0; piece < 2; ++piece) {
        pieces->begin(materials[piece], Ogre::RenderOperation::OT_TRIANGLE_LIST);
        const float y = piece == 0 ? 0.0f : 0.6f;
        const float lift = piece == 0 ? 0.0f : 0.4f;
        pieces->position(-0.6f, y, -0.6f);
        pieces->normal(0.0f, 1.0f, 0.0f);
        pieces->position(0.6f, y + lift, -0.6f);
        pieces->normal(0.0f, 1.0f, 0.0f);
        pieces->position(0.6f, y + lift, 0.6f);
        pieces->normal(0.0f, 1.0f, 0.0f);
        pieces->position(-0.6f, y, 0.6f);
        pieces->normal(0.0f, 1.0f, 0.0f);
        pieces->quad(3, 2, 1, 0);
        pieces->end();
    }
    pieces->convertToMesh("batching/slabAndTent");
    renderer->destroyManualObject(pieces);
    for (int i = 0; i < 30; ++i) {
        MorvoItem* item = SceneMgr_CreateItem(engine, scene, "batching/slabAndTent");
        MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(scene));
        const float position[3] = {float(i % 6) * 2.0f - 5.0f, 2.5f, float(i / 6) * 2.0f - 4.0f};
        SceneNode_SetPosition(node, position);
        SceneNode_AttachObject(node, movable(item));
    }
    Engine_CreateGameWorkspace(engine, camera);
    Pixels batched, unbatched;
    morvo::ogre1::Batching::Counts counts;
    frames(batched, unbatched, counts);
    // The boxes, the slabs and the tents.
    EXPECT_EQ(counts.batches, 3u);
    EXPECT_EQ(counts.batchedItems, 100u + 2 * 30u);
    const Difference d = compare(batched, unbatched);
    EXPECT_LE(d.pixels, size_t(batched.width) * batched.height / 10000) << "largest channel difference " << d.largest;
}
