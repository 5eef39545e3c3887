// Items, cameras and the flat movable-object settings.
#include "harness.h"
#include "scene_exports.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreViewport.h>

using morvo_test::EngineTest;

namespace {

// Resources kept outside the default group: creation finds them anyway.
const char* const kGroup = "SceneTestGroup";

class SceneItems : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sm = Engine_GetSceneManager(engine);
        Ogre::ResourceGroupManager::getSingleton().createResourceGroup(kGroup);
    }
    // A mesh of three parts (one triangle each) in the test's own group.
    void makeThreePartMesh(const char* name)
    {
        Ogre::ManualObject* builder = sm->createManualObject();
        for (int part = 0; part < 3; ++part) {
            builder->begin("BaseWhiteNoLighting", Ogre::RenderOperation::OT_TRIANGLE_LIST);
            builder->position(float(part), 0, 0);
            builder->position(float(part) + 1, 0, 0);
            builder->position(float(part), 1, 0);
            builder->end();
        }
        builder->convertToMesh(name, kGroup);
        sm->destroyManualObject(builder);
    }
    Ogre::SceneManager* sm = nullptr;
};

}  // namespace

TEST_F(SceneItems, CreationFindsMeshesInAnyGroup)
{
    makeThreePartMesh("ThreeParts");
    Ogre::Entity* item = SceneMgr_CreateItem(engine, sm, "ThreeParts");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getMesh()->getGroup(), kGroup);
    EXPECT_EQ(item->getNumSubEntities(), 3u);
    EXPECT_EQ(MovableObject_GetParentSceneNode(item), nullptr);

    Ogre::SceneNode* node = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(sm));
    SceneNode_AttachObject(node, item);
    EXPECT_EQ(MovableObject_GetParentSceneNode(item), node);
    SceneNode_DetachObject(node, item);
    EXPECT_EQ(MovableObject_GetParentSceneNode(item), nullptr);
    const std::string name = item->getName();
    SceneMgr_DestroyItem(sm, item);
    EXPECT_FALSE(sm->hasEntity(name));
}

TEST_F(SceneItems, FailedCreationGivesNullAndKeepsTheLatestDescription)
{
    EXPECT_EQ(SceneMgr_CreateItem(engine, sm, "missing.mesh"), nullptr);
    ASSERT_NE(Engine_GetException(engine), nullptr);
    EXPECT_STREQ(Engine_GetException(engine),
                 "Cannot locate resource missing.mesh in resource group OgreAutodetect.");

    // A camera name taken already: the camera's failure replaces the text.
    ASSERT_NE(SceneMgr_CreateCamera(engine, sm, "taken"), nullptr);
    EXPECT_EQ(SceneMgr_CreateCamera(engine, sm, "taken"), nullptr);
    EXPECT_STREQ(Engine_GetException(engine), "A camera with the name taken already exists");

    // Successes leave the text alone.
    const char* text = Engine_GetException(engine);
    EXPECT_NE(SceneMgr_CreateItem(engine, sm, "Prefab_Cube"), nullptr);
    EXPECT_NE(SceneMgr_CreateCamera(engine, sm, "free"), nullptr);
    EXPECT_EQ(Engine_GetException(engine), text);
}

TEST_F(SceneItems, CameraStartsDetachedWithFixedClipsAndAutomaticAspect)
{
    Ogre::Camera* camera = SceneMgr_CreateCamera(engine, sm, "view");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(MovableObject_GetParentSceneNode(camera), nullptr);
    EXPECT_FLOAT_EQ(camera->getNearClipDistance(), 1.0f);
    EXPECT_FLOAT_EQ(camera->getFarClipDistance(), 1000.0f);
    EXPECT_TRUE(camera->getAutoAspectRatio());

    // The aspect follows the viewport it renders into.
    camera->setAspectRatio(0.25f);
    Ogre::Viewport* viewport = engine->renderWindow->addViewport(camera, 0, 0.0f, 0.0f, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(camera->getAspectRatio(),
                    float(viewport->getActualWidth()) / float(viewport->getActualHeight()));
    engine->renderWindow->removeAllViewports();
    SceneMgr_DestroyCamera(sm, camera);
    EXPECT_FALSE(sm->hasCamera("view"));
}

TEST_F(SceneItems, VisibilityFlagsShowOnlyTheHostsBits)
{
    Ogre::Entity* item = SceneMgr_CreateItem(engine, sm, "Prefab_Cube");
    const uint32_t all = MovableObject_GetVisibilityFlags(item);
    EXPECT_EQ(all, item->getVisibilityFlags() & 0x3FFFFFFFu);
    for (uint32_t bit : {0u, 7u, 29u}) {
        SCOPED_TRACE(bit);
        MovableObject_RemoveVisibilityFlags(item, 1u << bit);
        EXPECT_EQ(MovableObject_GetVisibilityFlags(item), all & ~(1u << bit));
        MovableObject_AddVisibilityFlags(item, 1u << bit);
        EXPECT_EQ(MovableObject_GetVisibilityFlags(item), all | (1u << bit));
    }
    // The two top bits are stored but never read back.
    MovableObject_RemoveVisibilityFlags(item, 0xFFFFFFFFu);
    MovableObject_AddVisibilityFlags(item, 0xC0000000u);
    EXPECT_EQ(MovableObject_GetVisibilityFlags(item), 0u);
    EXPECT_EQ(item->getVisibilityFlags(), 0xC0000000u);
}

TEST_F(SceneItems, CastShadowsAndMaterialReachTheItem)
{
    makeThreePartMesh("Painted");
    Ogre::MaterialManager::getSingleton().create("SceneTest/Paint", kGroup);
    Ogre::Entity* item = SceneMgr_CreateItem(engine, sm, "Painted");
    MovableObject_SetCastShadows(item, false);
    EXPECT_FALSE(item->getCastShadows());
    MovableObject_SetCastShadows(item, true);
    EXPECT_TRUE(item->getCastShadows());

    Item_SetMaterial(item, "SceneTest/Paint");
    for (size_t i = 0; i < item->getNumSubEntities(); ++i)
        EXPECT_EQ(item->getSubEntity(i)->getMaterialName(), "SceneTest/Paint") << i;
}

TEST_F(SceneItems, CustomParameterReachesEveryPart)
{
    makeThreePartMesh("Parameterised");
    Ogre::Entity* item = SceneMgr_CreateItem(engine, sm, "Parameterised");
    ASSERT_EQ(item->getNumSubEntities(), 3u);
    const float value[4] = {0.25f, -1.0f, 8.0f, 1.5f};
    Item_SetCustomParameter(item, 6, value);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(item->getSubEntity(i)->hasCustomParameter(6));
        EXPECT_EQ(item->getSubEntity(i)->getCustomParameter(6), Ogre::Vector4(0.25f, -1.0f, 8.0f, 1.5f));
        EXPECT_FALSE(item->getSubEntity(i)->hasCustomParameter(5));
    }
}
