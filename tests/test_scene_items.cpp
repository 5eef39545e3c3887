// Items, cameras and the flat movable-object settings.
#include "harness.h"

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

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using morvo_test::EngineTest;

namespace {

// Resources kept outside the default group: creation finds them anyway.
const char* const kGroup = "SceneTestGroup";

// An item or camera handle as the movable-object handle of the same object.
template <typename Handle>
MorvoMovableObject* movable(Handle* handle)
{
    // The upcast runs on the real Ogre type, so the compiler checks that it derives from
    // MovableObject and applies any pointer offset; reinterpreting the handle itself would do
    // neither.
    return morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(handle)));
}

// Fixture for the item and camera tests. Calls through the host interface take sm, while scene()
// unwraps the same manager so that a test can check the result in Ogre directly.
class SceneItems : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below already use engine and Ogre's
        // resource group singleton.
        EngineTest::SetUp();
        sm = Engine_GetSceneManager(engine);
        // Ogre throws when a group of this name exists already, so each test needs a resource
        // manager that holds no such group from an earlier test.
        Ogre::ResourceGroupManager::getSingleton().createResourceGroup(kGroup);
    }
    // A mesh of three parts (one triangle each) in the test's own group.
    void makeThreePartMesh(const char* name)
    {
        // The manual object serves only as a builder: convertToMesh makes a separate mesh from its
        // sections, so the builder can be destroyed straight afterwards.
        Ogre::ManualObject* builder = scene()->createManualObject();
        // Each begin/end pair makes one section, which becomes one submesh. Part 2, for example,
        // has its corners at (2,0,0), (3,0,0) and (2,1,0); with no indices given, the three
        // positions in turn form the triangle.
        for (int part = 0; part < 3; ++part) {
            builder->begin("BaseWhiteNoLighting", Ogre::RenderOperation::OT_TRIANGLE_LIST);
            builder->position(float(part), 0, 0);
            builder->position(float(part) + 1, 0, 0);
            builder->position(float(part), 1, 0);
            builder->end();
        }
        builder->convertToMesh(name, kGroup);
        scene()->destroyManualObject(builder);
    }
    Ogre::SceneManager* scene() const { return morvo::unwrap(sm); }
    MorvoSceneManager* sm = nullptr;
};

}  // namespace

TEST_F(SceneItems, CreationFindsMeshesInAnyGroup)
{
    makeThreePartMesh("ThreeParts");
    // The call passes no group name, so the mesh in kGroup can only be found by a search across
    // groups.
    MorvoItem* item = SceneMgr_CreateItem(engine, sm, "ThreeParts");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(morvo::unwrap(item)->getMesh()->getGroup(), kGroup);
    EXPECT_EQ(morvo::unwrap(item)->getNumSubEntities(), 3u);
    EXPECT_EQ(MovableObject_GetParentSceneNode(movable(item)), nullptr);

    MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(sm));
    SceneNode_AttachObject(node, movable(item));
    EXPECT_EQ(MovableObject_GetParentSceneNode(movable(item)), node);
    SceneNode_DetachObject(node, movable(item));
    EXPECT_EQ(MovableObject_GetParentSceneNode(movable(item)), nullptr);
    // The name is copied into a string while the item still exists, because the check after the
    // destruction can no longer ask the item for it.
    const std::string name = morvo::unwrap(item)->getName();
    SceneMgr_DestroyItem(sm, item);
    EXPECT_FALSE(scene()->hasEntity(name));
}

TEST_F(SceneItems, FailedCreationGivesNullAndKeepsTheLatestDescription)
{
    EXPECT_EQ(SceneMgr_CreateItem(engine, sm, "missing.mesh"), nullptr);
    ASSERT_NE(Engine_GetException(engine), nullptr);
    EXPECT_STREQ(Engine_GetException(engine), "Cannot locate resource missing.mesh in resource group OgreAutodetect.");

    // A camera name taken already: the camera's failure replaces the text.
    ASSERT_NE(SceneMgr_CreateCamera(engine, sm, "taken"), nullptr);
    EXPECT_EQ(SceneMgr_CreateCamera(engine, sm, "taken"), nullptr);
    EXPECT_STREQ(Engine_GetException(engine), "A camera with the name taken already exists");

    // Successes leave the text alone.
    const char* text = Engine_GetException(engine);
    // Prefab_Cube is a mesh Ogre builds itself, so this creation needs no mesh file.
    EXPECT_NE(SceneMgr_CreateItem(engine, sm, "Prefab_Cube"), nullptr);
    EXPECT_NE(SceneMgr_CreateCamera(engine, sm, "free"), nullptr);
    // This compares the two pointers, not the characters: a success must not even move the text to
    // another address.
    EXPECT_EQ(Engine_GetException(engine), text);
}

TEST_F(SceneItems, CameraStartsDetachedWithFixedClipsAndAutomaticAspect)
{
    MorvoCamera* handle = SceneMgr_CreateCamera(engine, sm, "view");
    ASSERT_NE(handle, nullptr);
    Ogre::Camera* camera = morvo::unwrap(handle);
    EXPECT_EQ(MovableObject_GetParentSceneNode(movable(handle)), nullptr);
    EXPECT_FLOAT_EQ(camera->getNearClipDistance(), 1.0f);
    EXPECT_FLOAT_EQ(camera->getFarClipDistance(), 1000.0f);
    EXPECT_TRUE(camera->getAutoAspectRatio());

    // The aspect follows the viewport it renders into.
    camera->setAspectRatio(0.25f);
    // The viewport takes half the window's width and its full height, so an 800 by 600 window
    // would give 400 / 600, about 0.67. The 0.25 set just before must be overwritten for the check
    // to pass.
    Ogre::Viewport* viewport = core().renderWindow()->addViewport(camera, 0, 0.0f, 0.0f, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(camera->getAspectRatio(), float(viewport->getActualWidth()) / float(viewport->getActualHeight()));
    // The viewport refers to the camera, so it is removed before the camera is destroyed.
    core().renderWindow()->removeAllViewports();
    SceneMgr_DestroyCamera(sm, handle);
    EXPECT_FALSE(scene()->hasCamera("view"));
}

TEST_F(SceneItems, VisibilityFlagsShowOnlyTheHostsBits)
{
    MorvoMovableObject* item = movable(SceneMgr_CreateItem(engine, sm, "Prefab_Cube"));
    const uint32_t all = MovableObject_GetVisibilityFlags(item);
    // The mask keeps bits 0 to 29, so the host's value must equal the renderer's with the two top
    // bits cut off.
    EXPECT_EQ(all, morvo::unwrap(item)->getVisibilityFlags() & 0x3FFFFFFFu);
    // Bits 0 and 29 are the ends of the host's range. If all is 0x3FFFFFFF, removing bit 7 gives
    // 0x3FFFFF7F and adding it again restores the start value, ready for the next bit.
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
    EXPECT_EQ(morvo::unwrap(item)->getVisibilityFlags(), 0xC0000000u);
}

TEST_F(SceneItems, CastShadowsAndMaterialReachTheItem)
{
    makeThreePartMesh("Painted");
    Ogre::MaterialManager::getSingleton().create("SceneTest/Paint", kGroup);
    MorvoItem* handle = SceneMgr_CreateItem(engine, sm, "Painted");
    Ogre::Entity* item = morvo::unwrap(handle);
    // Setting false and then true makes both calls count, whichever value a new item starts with.
    MovableObject_SetCastShadows(movable(handle), false);
    EXPECT_FALSE(item->getCastShadows());
    MovableObject_SetCastShadows(movable(handle), true);
    EXPECT_TRUE(item->getCastShadows());

    Item_SetMaterial(handle, "SceneTest/Paint");
    for (size_t i = 0; i < item->getNumSubEntities(); ++i)
        EXPECT_EQ(item->getSubEntity(i)->getMaterialName(), "SceneTest/Paint") << i;
}

TEST_F(SceneItems, CustomParameterReachesEveryPart)
{
    makeThreePartMesh("Parameterised");
    MorvoItem* handle = SceneMgr_CreateItem(engine, sm, "Parameterised");
    Ogre::Entity* item = morvo::unwrap(handle);
    ASSERT_EQ(item->getNumSubEntities(), 3u);
    const float value[4] = {0.25f, -1.0f, 8.0f, 1.5f};
    // The four values differ from one another, so a swapped component would show up in the
    // comparison with the Vector4 below.
    Item_SetCustomParameter(handle, 6, value);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Reading a custom parameter that was never set makes Ogre throw, so the test stops here
        // if it is absent.
        ASSERT_TRUE(item->getSubEntity(i)->hasCustomParameter(6));
        EXPECT_EQ(item->getSubEntity(i)->getCustomParameter(6), Ogre::Vector4(0.25f, -1.0f, 8.0f, 1.5f));
        // The neighbouring index stays unset, which catches an index shifted down by one.
        EXPECT_FALSE(item->getSubEntity(i)->hasCustomParameter(5));
    }
}

// A material name no resource group holds is not an error for the renderer:
// it logs the name it could not find and draws with its default material,
// "BaseWhite". Items and manual objects alike.
TEST_F(SceneItems, MissingMaterialLogsAndFallsBackToBaseWhite)
{
    makeThreePartMesh("Painted");
    struct Case {
        const char* what;
        std::function<std::vector<std::string>()> apply;  // the materials the object then draws with
    };
    // The lambdas capture by reference and run later in the loop, which is fine because engine, sm
    // and the array all outlive it within this test.
    const Case cases[] = {
        {"Item_SetMaterial",
         [&] {
             MorvoItem* item = SceneMgr_CreateItem(engine, sm, "Painted");
             // The mesh was built with BaseWhiteNoLighting, so finding BaseWhite afterwards shows
             // that this call changed the parts and was not merely ignored.
             Item_SetMaterial(item, "NoSuchMaterial/ForItems");
             std::vector<std::string> names;
             for (size_t i = 0; i < morvo::unwrap(item)->getNumSubEntities(); ++i)
                 names.push_back(morvo::unwrap(item)->getSubEntity(i)->getMaterialName());
             return names;
         }},
        {"ManualObject_Begin",
         [&] {
             MorvoManualObject* object = SceneMgr_CreateManualObject(engine, sm);
             ManualObject_Begin(object, "NoSuchMaterial/ForManualObjects", MORVO_OPERATION_TRIANGLE_LIST);
             const float corners[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
             for (const auto& corner : corners)
                 ManualObject_NewPosition(object, corner);
             // The indices count the positions added since ManualObject_Begin, so the corners have
             // to be in place first.
             ManualObject_AddTriangle(object, 0, 1, 2);
             ManualObject_End(object);
             return std::vector<std::string>{morvo::unwrap(object)->getSection(0)->getMaterialName()};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names;
        EXPECT_NO_THROW(names = c.apply());
        // If apply throws, names stays empty; without this check the loop below would then pass
        // without comparing anything.
        ASSERT_FALSE(names.empty());
        for (const std::string& name : names)
            EXPECT_EQ(name, "BaseWhite");
    }
    runFrames(1);
    // The path is relative, so the test must run in the directory where Ogre writes its log.
    std::ifstream file("Ogre.log");
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* name : {"NoSuchMaterial/ForItems", "NoSuchMaterial/ForManualObjects"})
        EXPECT_NE(log.find(name), std::string::npos) << name << " is not in Ogre.log";
}
