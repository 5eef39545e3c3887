// Ray queries and picking: the objects along a ray, nearest first, as a host
// finds what lies under the cursor.
#include "harness.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreViewport.h>
#include <OGRE/RTShaderSystem/OgreShaderGenerator.h>

#include <cstring>
#include <stdexcept>

using morvo_test::EngineTest;

namespace {

// An item or camera handle as the movable-object handle of the same object.
template <typename Handle>
MorvoMovableObject* movable(Handle* handle)
{
    return morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(handle)));
}

// A camera at (0, 0, 50) looking down -Z through the whole window, and
// unlit white cubes 10 units wide on a black background. Bounds used by the
// queries are those of the last rendered frame.
class SceneRayQuery : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sm = Engine_GetSceneManager(engine);
        root = SceneMgr_GetRootNode(sm);
        camera = SceneMgr_CreateCamera(engine, sm, "RayCamera");
        cameraNode = SceneNode_CreateChildSceneNode(engine, root);
        const float eye[3] = {0, 0, 50};
        SceneNode_SetPosition(cameraNode, eye);
        SceneNode_AttachObject(cameraNode, movable(camera));
        viewport = core().renderWindow()->addViewport(morvo::unwrap(camera));
        viewport->setBackgroundColour(Ogre::ColourValue::Black);
        viewport->setMaterialScheme(Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME);
        viewport->setOverlaysEnabled(false);

        auto& materials = Ogre::MaterialManager::getSingleton();
        if (!materials.resourceExists("SceneTest/UnlitWhite"))
            materials.create("SceneTest/UnlitWhite", Ogre::RGN_DEFAULT)
                ->getTechnique(0)
                ->getPass(0)
                ->setLightingEnabled(false);
    }
    void TearDown() override
    {
        core().renderWindow()->removeAllViewports();
        EngineTest::TearDown();
    }
    MorvoMovableObject* cube(float x, float y, float z)
    {
        MorvoItem* item = SceneMgr_CreateItem(engine, sm, "Prefab_Cube");
        Item_SetMaterial(item, "SceneTest/UnlitWhite");
        MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, root);
        const float p[3] = {x, y, z}, s[3] = {0.1f, 0.1f, 0.1f};
        SceneNode_SetPosition(node, p);
        SceneNode_SetScale(node, s);
        SceneNode_AttachObject(node, movable(item));
        return movable(item);
    }
    // Every hit along the ray (float[6]), as the host reads them.
    std::vector<MorvoRaySceneQueryResultEntry> hits(const float* ray)
    {
        MorvoRaySceneQuery* query = SceneMgr_CreateRayQuery(sm, ray);
        MorvoRaySceneQueryResult* result = RaySceneQuery_Execute(query);
        std::vector<MorvoRaySceneQueryResultEntry> entries(RaySceneQueryResult_GetNumEntries(result));
        for (size_t i = 0; i < entries.size(); ++i)
            RaySceneQueryResult_GetEntry(result, i, &entries[i]);
        SceneMgr_DestroyRayQuery(sm, query);
        return entries;
    }
    MorvoSceneManager* sm = nullptr;
    MorvoSceneNode* root = nullptr;
    MorvoCamera* camera = nullptr;
    MorvoSceneNode* cameraNode = nullptr;
    Ogre::Viewport* viewport = nullptr;
};

}  // namespace

TEST_F(SceneRayQuery, HitsComeNearestFirstCopiedWhole)
{
    // Created far to near; a light sits on the ray and the camera at its
    // origin: neither is something to pick.
    MorvoMovableObject* far = cube(0, 0, -40);
    MorvoMovableObject* middle = cube(0, 0, -20);
    MorvoMovableObject* near = cube(0, 0, 0);
    // No export makes lights: the renderer's own, attached through the exports.
    Ogre::Light* light = morvo::unwrap(sm)->createLight();
    light->setType(Ogre::Light::LT_POINT);
    MorvoSceneNode* lightNode = SceneNode_CreateChildSceneNode(engine, root);
    const float lightAt[3] = {0, 0, 20};
    SceneNode_SetPosition(lightNode, lightAt);
    SceneNode_AttachObject(lightNode, morvo::wrap(static_cast<Ogre::MovableObject*>(light)));
    runFrames(1);

    const float ray[6] = {0, 0, 50, 0, 0, -1};
    MorvoRaySceneQuery* query = SceneMgr_CreateRayQuery(sm, ray);
    MorvoRaySceneQueryResult* result = RaySceneQuery_Execute(query);
    ASSERT_EQ(RaySceneQueryResult_GetNumEntries(result), 3u);
    MorvoMovableObject* expected[3] = {near, middle, far};
    for (uint64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        MorvoRaySceneQueryResultEntry entry;
        std::memset(&entry, 0xAB, sizeof entry);
        RaySceneQueryResult_GetEntry(result, i, &entry);
        // Copied whole from the renderer's own entry.
        EXPECT_EQ(std::memcmp(&entry, &(*morvo::unwrap(result))[i], 24), 0);
        EXPECT_EQ(entry.movable, expected[i]);
        EXPECT_NEAR(entry.distance, 45.0f + 20.0f * i, 1.0f);  // to each front face
    }
    // The list is the query's own, refilled by each execution.
    EXPECT_EQ(RaySceneQuery_Execute(query), result);
    EXPECT_EQ(RaySceneQueryResult_GetNumEntries(result), 3u);
    SceneMgr_DestroyRayQuery(sm, query);
}

TEST_F(SceneRayQuery, IndexPastTheEntriesRaisesAndWritesNothing)
{
    cube(0, 0, 0);
    runFrames(1);
    struct Case {
        float directionZ;
        uint64_t count;
    } cases[] = {{1, 0}, {-1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const float ray[6] = {0, 0, 50, 0, 0, c.directionZ};
        MorvoRaySceneQuery* query = SceneMgr_CreateRayQuery(sm, ray);
        MorvoRaySceneQueryResult* result = RaySceneQuery_Execute(query);
        ASSERT_EQ(RaySceneQueryResult_GetNumEntries(result), c.count);
        for (uint64_t index : {c.count, c.count + 1, uint64_t(-1)}) {
            unsigned char out[24];
            std::memset(out, 0xAB, sizeof out);
            try {
                RaySceneQueryResult_GetEntry(result, index, reinterpret_cast<MorvoRaySceneQueryResultEntry*>(out));
                ADD_FAILURE() << "no exception for index " << index;
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
            }
            for (unsigned char byte : out)
                ASSERT_EQ(byte, 0xAB);
        }
        SceneMgr_DestroyRayQuery(sm, query);
    }
}

TEST_F(SceneRayQuery, ViewportRayLeavesTheCameraThroughThePoint)
{
    runFrames(1);
    // The host reads the ray as six floats: origin, then direction.
    float ray[6];
    Camera_GetViewportRay(camera, 0.5f, 0.5f, ray);
    EXPECT_NEAR(ray[0], 0, 1e-4f);
    EXPECT_NEAR(ray[1], 0, 1e-4f);
    EXPECT_NEAR(ray[2], 50, 1.001f);  // at the camera, or on its near plane
    EXPECT_NEAR(ray[3], 0, 1e-5f);
    EXPECT_NEAR(ray[4], 0, 1e-5f);
    EXPECT_NEAR(ray[5], -1, 1e-5f);
    // Top left of the viewport lies up and to the left.
    Camera_GetViewportRay(camera, 0.0f, 0.0f, ray);
    EXPECT_LT(ray[3], 0);
    EXPECT_GT(ray[4], 0);
    EXPECT_LT(ray[5], 0);
}

TEST_F(SceneRayQuery, PickingFindsWhatTheWindowShowsAndItsHostObject)
{
    int leftHost, rightHost;
    MovableObject_SetManagedInstance(cube(-15, 0, 0), &leftHost);
    MovableObject_SetManagedInstance(cube(15, 0, 0), &rightHost);
    runFrames(2);
    const morvo_test::Pixels pixels = morvo_test::readWindowPixels(engine);

    // Along the middle row: the first lit pixel from each side, and the dark
    // centre between the cubes.
    const uint32_t y = pixels.height / 2;
    auto lit = [&](uint32_t x) { return pixels.at(x, y)[0] > 128; };
    uint32_t left = 0, right = pixels.width - 1;
    while (left < pixels.width / 2 && !lit(left))
        ++left;
    while (right > pixels.width / 2 && !lit(right))
        --right;
    ASSERT_LT(left, pixels.width / 2) << "left cube not drawn";
    ASSERT_GT(right, pixels.width / 2) << "right cube not drawn";
    ASSERT_FALSE(lit(pixels.width / 2));

    // The host's sequence: viewport ray, query, entries, managed instances.
    auto pick = [&](uint32_t x) -> void* {
        float ray[6];
        Camera_GetViewportRay(camera, (x + 0.5f) / pixels.width, (y + 0.5f) / pixels.height, ray);
        MorvoRaySceneQuery* query = SceneMgr_CreateRayQuery(sm, ray);
        MorvoRaySceneQueryResult* result = RaySceneQuery_Execute(query);
        void* instance = nullptr;
        if (RaySceneQueryResult_GetNumEntries(result) > 0) {
            MorvoRaySceneQueryResultEntry entry;
            RaySceneQueryResult_GetEntry(result, 0, &entry);
            instance = MovableObject_GetManagedInstance(entry.movable);
        }
        SceneMgr_DestroyRayQuery(sm, query);
        return instance;
    };
    EXPECT_EQ(pick(left + 2), &leftHost);
    EXPECT_EQ(pick(right - 2), &rightHost);
    EXPECT_EQ(pick(pixels.width / 2), nullptr);
}
