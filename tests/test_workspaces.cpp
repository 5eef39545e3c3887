// Workspaces, checked by what reaches the window (and the picking texture).
#include "platform/ogre1/workspace_records.h"
#include "scene_kit.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreGpuProgramParams.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreRenderTargetListener.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreViewport.h>

#include <SDL2/SDL.h>

#include <map>
#include <string>

using namespace morvo_test;

namespace {

// The viewport a workspace draws into.
Ogre::Viewport* viewportOf(MorvoWorkspace* workspace) { return morvo::unwrap(workspace)->viewport; }

// An item as the movable object the visibility-flag exports take.
MorvoMovableObject* movable(MorvoItem* item)
{
    // The upcast to the base class comes before wrap, so the handle is made from a MovableObject
    // pointer and not from the item's own type.
    return morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(item)));
}

// Records the order in which the window's viewports are drawn.
struct ViewportOrder : Ogre::RenderTargetListener {
    // Grows by one entry for each viewport update until a test clears it, so frames run earlier in
    // a test still count in later comparisons.
    std::vector<Ogre::Viewport*> drawn;
    void preViewportUpdate(const Ogre::RenderTargetViewportEvent& event) override { drawn.push_back(event.source); }
};

// Fixture with two coloured boxes, a camera on each, and a recorder on the window. The colour at
// the window's centre then tells which workspace drew last, and the recorder tells which viewports
// were updated and in what order.
class WorkspaceTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the lines below already use the engine and its render
        // window.
        EngineTest::SetUp();
        core().renderWindow()->addListener(&order);
        // Two boxes far apart; each camera sees only its own.
        red = makeBox(engine, {-50, 0, 0}, Ogre::ColourValue::Red);
        green = makeBox(engine, {50, 0, 0}, Ogre::ColourValue::Green);
        redCamera = makeCamera(engine, {-50, 0, 5}, {-50, 0, 0});
        greenCamera = makeCamera(engine, {50, 0, 5}, {50, 0, 0});
    }
    void TearDown() override
    {
        // The window holds a plain pointer to the recorder, so it is taken off while the window
        // still exists and before the fixture's members go away.
        core().renderWindow()->removeListener(&order);
        EngineTest::TearDown();
    }
    // The middle pixel lies on the box the camera looks at. Tests that pass a temporary use the
    // returned pointer within the same expression.
    const uint8_t* centre(const Pixels& pixels) { return pixels.at(pixels.width / 2, pixels.height / 2); }

    ViewportOrder order;
    MorvoItem* red = nullptr;
    MorvoItem* green = nullptr;
    MorvoCamera* redCamera = nullptr;
    MorvoCamera* greenCamera = nullptr;
};

}  // namespace

TEST_F(WorkspaceTest, TwoGameWorkspacesRenderEveryFrameInCreationOrder)
{
    MorvoWorkspace* first = Engine_CreateGameWorkspace(engine, redCamera);
    MorvoWorkspace* second = Engine_CreateGameWorkspace(engine, greenCamera);
    runFrames(3);
    // Three frames with two viewports each give six updates. This is an assertion because the loop
    // below indexes the list: frame 1, for instance, reads entries 2 and 3.
    ASSERT_EQ(order.drawn.size(), 6u);
    for (size_t frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(order.drawn[2 * frame], viewportOf(first));
        EXPECT_EQ(order.drawn[2 * frame + 1], viewportOf(second));
    }
    // The second view clears and draws over the first.
    Pixels pixels = readWindowPixels(engine);
    // Green belongs to the second camera's box; red here would mean that the first workspace was
    // drawn last.
    EXPECT_TRUE(near(centre(pixels), 0, 255, 0))
        << int(centre(pixels)[0]) << ',' << int(centre(pixels)[1]) << ',' << int(centre(pixels)[2]);
}

TEST_F(WorkspaceTest, DisablingStopsTheViewAndEnablingResumesIt)
{
    MorvoWorkspace* first = Engine_CreateGameWorkspace(engine, redCamera);
    MorvoWorkspace* second = Engine_CreateGameWorkspace(engine, greenCamera);

    Engine_SetWorkspaceEnabled(second, false);
    runFrames(2);
    // Two frames with one viewport left give exactly two entries, both for the first workspace.
    EXPECT_EQ(order.drawn, (std::vector<Ogre::Viewport*>{viewportOf(first), viewportOf(first)}));
    EXPECT_TRUE(near(centre(readWindowPixels(engine)), 255, 0, 0));

    // Drops the two entries of the disabled phase so that the next comparison sees one frame
    // alone.
    order.drawn.clear();
    Engine_SetWorkspaceEnabled(second, true);
    runFrames(1);
    EXPECT_EQ(order.drawn, (std::vector<Ogre::Viewport*>{viewportOf(first), viewportOf(second)}));
    EXPECT_TRUE(near(centre(readWindowPixels(engine)), 0, 255, 0));
}

TEST_F(WorkspaceTest, DestroyedWorkspaceIsNoLongerDrawn)
{
    MorvoWorkspace* first = Engine_CreateGameWorkspace(engine, redCamera);
    MorvoWorkspace* second = Engine_CreateGameWorkspace(engine, greenCamera);
    Engine_DestroyWorkspace(engine, second);
    // Checked before any frame runs: the record and the window's viewport are both gone as soon as
    // the destroy call returns.
    EXPECT_EQ(core().workspaces().list(), std::vector<morvo::ogre1::WorkspaceRecord*>{morvo::unwrap(first)});
    EXPECT_EQ(core().renderWindow()->getNumViewports(), 1);
    runFrames(1);
    EXPECT_TRUE(near(centre(readWindowPixels(engine)), 255, 0, 0));
    // A workspace made after a destroyed one still comes last.
    MorvoWorkspace* third = Engine_CreateGameWorkspace(engine, greenCamera);
    order.drawn.clear();
    runFrames(1);
    // The third workspace takes its place after the first although an earlier one was removed in
    // between, so reusing a freed place in the drawing order must not put it in front.
    EXPECT_EQ(order.drawn, (std::vector<Ogre::Viewport*>{viewportOf(first), viewportOf(third)}));
}

TEST_F(WorkspaceTest, UnknownDefinitionAddsNothing)
{
    // Calls the function below the exported API directly, because the exports take no definition
    // name. After the exception the window must not keep a viewport made for the failed workspace.
    EXPECT_THROW(morvo::ogre1::addWorkspace(core().renderWindow(), morvo::unwrap(redCamera), "NoSuchWorkspace"),
                 Ogre::ItemIdentityException);
    EXPECT_TRUE(core().workspaces().list().empty());
    EXPECT_EQ(core().renderWindow()->getNumViewports(), 0);
}

namespace {
// Looks up the constant in the fragment program parameters of the outline material's first pass
// and returns a pointer into their float storage, or null if the program has no such constant. The
// pointer shows the current values, so calling it again after a frame reveals a later update. The
// material must already exist.
const float* projectionParams()
{
    Ogre::MaterialPtr outline = Ogre::MaterialManager::getSingleton().getByName("MorvoEngine/Outline");
    Ogre::GpuProgramParametersSharedPtr params = outline->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    const Ogre::GpuConstantDefinition* constant = params->_findNamedConstantDefinition("projectionParams");
    return constant ? params->getFloatPointer(constant->physicalIndex) : nullptr;
}

// Counts matching pixels over the full height in columns x0 up to but not including x1. Two ranges
// that meet at width / 2 therefore share no column, and each match adds one through the bool
// converted to int.
int countOutline(const Pixels& pixels, uint32_t x0, uint32_t x1)
{
    int count = 0;
    for (uint32_t y = 0; y < pixels.height; ++y)
        for (uint32_t x = x0; x < x1; ++x)
            count += near(pixels.at(x, y), 255, 140, 0, 40);  // the outline's orange, as authored
    return count;
}
}  // namespace

TEST_F(WorkspaceTest, EditorViewOutlinesOnlyTheSelection)
{
    // One camera seeing both boxes; only the red one is selected.
    MorvoCamera* camera = makeCamera(engine, {0, 0, 60}, {0, 0, 0});
    // Seen from the positive z axis, x = -15 falls in the left half of the window and x = 15 in
    // the right half, so counting each half separately tells which box is outlined.
    MorvoItem* selected = makeBox(engine, {-15, 0, 0}, Ogre::ColourValue::Red, 0.1f);
    MorvoItem* other = makeBox(engine, {15, 0, 0}, Ogre::ColourValue::Green, 0.1f);
    MovableObject_AddVisibilityFlags(movable(selected), MORVO_SELECTION_VISIBILITY_FLAG);
    // The selection is one bit in the flags; an item that carried it by default would make the
    // test meaningless.
    EXPECT_FALSE(MovableObject_GetVisibilityFlags(movable(other)) & MORVO_SELECTION_VISIBILITY_FLAG);
    ASSERT_NE(Engine_CreateEditorWorkspace(engine, camera), nullptr);
    runFrames(2);

    Pixels pixels = readWindowPixels(engine);
    const int left = countOutline(pixels, 0, pixels.width / 2);
    const int right = countOutline(pixels, pixels.width / 2, pixels.width);
    EXPECT_GT(left, 20);
    EXPECT_EQ(right, 0);

    // Deselecting removes the outline.
    MovableObject_RemoveVisibilityFlags(movable(selected), MORVO_SELECTION_VISIBILITY_FLAG);
    runFrames(1);
    EXPECT_EQ(countOutline(readWindowPixels(engine), 0, pixels.width), 0);
}

// The sun's shadow maps are fitted to what the camera's last pass found:
// the selection mask's pass must not narrow that to the selection. Two
// white boxes over a white ground, one selected: both throw their shadows
// (the sun travels along (-1, -1, -1); a unit box 1.5 above the ground
// shadows the spot 1.5 from below its centre towards -x and -z).
TEST_F(WorkspaceTest, EditorViewShowsTheShadowsOfUnselectedObjects)
{
    Ogre::SceneManager* scene = core().sceneManager();
    // Adds a prefab with a lit material, unlike a flat-coloured one, so that shadows can darken
    // it. OGRE's prefab cube is 100 units wide and its plane 200, so a scale of 0.01 gives the
    // unit box and 0.5 a ground 100 units wide.
    const auto lit = [&](Ogre::SceneManager::PrefabType type, const Ogre::Vector3& at, float scale) {
        Ogre::Entity* entity = scene->createEntity(type);
        entity->setMaterialName("BaseWhite");
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(at);
        node->setScale(Ogre::Vector3(scale));
        // The prefab plane faces +z; turning it by -90 degrees about x makes it face up.
        if (type == Ogre::SceneManager::PT_PLANE)
            node->pitch(Ogre::Degree(-90));
        node->attachObject(entity);
        return morvo::wrap(entity);
    };
    lit(Ogre::SceneManager::PT_PLANE, Ogre::Vector3::ZERO, 0.5f);
    MorvoItem* selected = lit(Ogre::SceneManager::PT_CUBE, {-4, 1.5f, 0}, 0.01f);
    lit(Ogre::SceneManager::PT_CUBE, {4, 1.5f, 0}, 0.01f);
    MovableObject_AddVisibilityFlags(movable(selected), MORVO_SELECTION_VISIBILITY_FLAG);
    MorvoCamera* camera = makeCamera(engine, {0, 14, 9}, {0, 0, 0});
    Engine_CreateEditorWorkspace(engine, camera);
    runFrames(2);

    const Pixels pixels = readWindowPixels(engine);
    Ogre::Camera* view = morvo::unwrap(camera);
    // Brightness of the pixel showing a world point, as the sum of its three channels (0 to 765).
    // Projection and division by w give coordinates from -1 to 1, which are scaled to pixels; y is
    // flipped because rows count from the top. The origin of that range lands at half the width
    // and half the height. The point must be in view, as nothing here limits the result to the
    // image.
    const auto at = [&](const Ogre::Vector3& world) {
        const Ogre::Vector4 clip =
            view->getProjectionMatrix() * (view->getViewMatrix() * Ogre::Vector4(world.x, world.y, world.z, 1.0f));
        const uint8_t* p = pixels.at(uint32_t((clip.x / clip.w * 0.5f + 0.5f) * pixels.width),
                                     uint32_t((0.5f - clip.y / clip.w * 0.5f) * pixels.height));
        return p[0] + p[1] + p[2];
    };
    // A spot of ground in front of both boxes, which the shadows falling towards -z do not reach.
    // It serves as the reference: with an open brightness of 600, a shadowed spot has to stay
    // below 200.
    const int open = at({0, 0, 3});
    EXPECT_LT(at({-5.5f, 0, -1.5f}) * 3, open) << "the selected box's shadow";
    EXPECT_LT(at({2.5f, 0, -1.5f}) * 3, open) << "the other box's shadow";
}

TEST_F(WorkspaceTest, EditorViewSendsProjectionParamsOnceAtCreation)
{
    // The expected numbers below rest on this far distance, so a changed default stops the test
    // here.
    ASSERT_EQ(morvo::unwrap(redCamera)->getFarClipDistance(), 1000.0f);
    Engine_CreateEditorWorkspace(engine, redCamera);
    const float* value = projectionParams();
    ASSERT_NE(value, nullptr);
    // With far 1000 and near 1, a is far / (far - near) and b is -far * near / (far - near). The
    // second value is stored divided by far, which gives about -0.001001.
    const float a = 1000.0f / 999.0f, b = -1000.0f / 999.0f;
    EXPECT_FLOAT_EQ(value[0], a);
    EXPECT_FLOAT_EQ(value[1], b / 1000.0f);

    // With far 50 and near 2 the same formulas would give about 1.0417 and -0.0417. The old values
    // after another frame therefore show that the parameters are not refreshed from the camera.
    morvo::unwrap(redCamera)->setFarClipDistance(50.0f);
    morvo::unwrap(redCamera)->setNearClipDistance(2.0f);
    runFrames(1);
    EXPECT_FLOAT_EQ(projectionParams()[0], a);
    EXPECT_FLOAT_EQ(projectionParams()[1], b / 1000.0f);
}

TEST(WorkspaceData, MissingOutlineMaterialLeavesTheEditorWorkspaceRegistered)
{
    // Lists the compositor folder alone under General, so the engine starts and the workspace
    // definition is found while the outline material is not. The file has to be in place before
    // Engine_Init, hence no engine fixture here.
    RunDirectory dir({{"resources.cfg", "[Hlms]\nDoNotUseAsResource = /usr/share/OGRE/Media\n"
                                        "[General]\nFileSystem = ./media/compositors\n"}});
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    MorvoCamera* camera = makeCamera(engine, {0, 0, 5}, {0, 0, 0});
    EXPECT_THROW(Engine_CreateEditorWorkspace(engine, camera), Ogre::Exception);
    // The exception comes after registration, and the caller gets no handle, so the record stays
    // in the list until the engine is destroyed.
    EXPECT_EQ(morvo::unwrap(engine)->workspaces().list().size(), 1u);
    EXPECT_EQ(morvo::unwrap(engine)->exceptionText(), nullptr);
    Engine_Destroy(engine);  // removes it
    EXPECT_EQ(Ogre::Root::getSingletonPtr(), nullptr);
}

TEST_F(WorkspaceTest, PickingViewFillsTheTextureAndOutlivesTheWorkspace)
{
    MorvoWorkspace* picking = Engine_CreatePickingWorkspace(engine, redCamera);
    Ogre::Texture* texture = core().workspaces().pickingTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), "pickingTexture");
    EXPECT_EQ(texture->getWidth(), 512u);
    EXPECT_EQ(texture->getHeight(), 512u);
    EXPECT_EQ(texture->getTextureType(), Ogre::TEX_TYPE_2D);
    EXPECT_EQ(Ogre::PixelUtil::getNumElemBytes(texture->getFormat()), 4u);
    EXPECT_TRUE(texture->getUsage() & Ogre::TU_RENDERTARGET);
    runFrames(2);

    std::vector<uint8_t> rgba(512 * 512 * 4);
    // The box describes the vector's memory without owning it, and its format makes the copy
    // arrive as bytes in red, green, blue, alpha order whatever the texture's own layout.
    Ogre::PixelBox box(512, 512, 1, Ogre::PF_BYTE_RGBA, rgba.data());
    texture->getBuffer()->blitToMemory(box);
    // Row 256, column 256, four bytes a pixel: offset 525312 of 1048576.
    const uint8_t* middle = &rgba[(256 * 512 + 256) * 4];
    const uint8_t* corner = &rgba[0];
    EXPECT_GT(middle[0] + middle[1] + middle[2], 150);  // the box in its flat colour
    EXPECT_TRUE(near(corner, 0, 0, 0, 2));              // nothing there
    // The window shows nothing of it: without another view it stays unrendered.

    Engine_DestroyWorkspace(engine, picking);
    // Destroying the workspace leaves the texture registered and the getter returning the same
    // pointer, so the last picking image can still be read.
    EXPECT_EQ(core().workspaces().pickingTexture(), texture);
    EXPECT_TRUE(Ogre::TextureManager::getSingleton().resourceExists("pickingTexture", Ogre::RGN_INTERNAL));
}

TEST_F(WorkspaceTest, SecondPickingWorkspaceFailsOnTheTextureName)
{
    Engine_CreatePickingWorkspace(engine, redCamera);
    Ogre::Texture* texture = core().workspaces().pickingTexture();
    // Texture names are unique within the resource group, so the second creation fails on the name
    // already taken. The first workspace and its texture must come through unchanged, with no
    // half-made record in the list.
    EXPECT_THROW(Engine_CreatePickingWorkspace(engine, greenCamera), Ogre::Exception);
    EXPECT_EQ(core().workspaces().pickingTexture(), texture);
    EXPECT_EQ(core().workspaces().list().size(), 1u);
}

TEST_F(WorkspaceTest, PickingTextureSizeIgnoresTheWindow)
{
    // A size different from 512 in both directions, set before the workspace is made, so a texture
    // sized after the window would show.
    SDL_SetWindowSize(core().sdlWindow(), 300, 200);
    runFrames(2);
    Engine_CreatePickingWorkspace(engine, redCamera);
    EXPECT_EQ(core().workspaces().pickingTexture()->getWidth(), 512u);
    EXPECT_EQ(core().workspaces().pickingTexture()->getHeight(), 512u);
}

namespace {

// Every scene render, by the material scheme of the viewport it draws into:
// a workspace's own view, or the selection mask of an editor workspace.
struct SceneRenders : Ogre::SceneManager::Listener {
    // Looking up a scheme that was not rendered inserts a zero, so a missing render shows up as a
    // failed comparison.
    std::map<std::string, int> byScheme;
    void preFindVisibleObjects(Ogre::SceneManager*, Ogre::SceneManager::IlluminationRenderStage irs,
                               Ogre::Viewport* viewport) override
    {
        // Shadow map renders report another stage and are left out; otherwise the count per scheme
        // would not match the number of frames.
        if (irs == Ogre::SceneManager::IRS_NONE)
            ++byScheme[viewport->getMaterialScheme()];
    }
    // Sums over all schemes, so a render under an unexpected scheme also breaks the check for
    // zero.
    int total() const
    {
        int sum = 0;
        for (const auto& [scheme, count] : byScheme)
            sum += count;
        return sum;
    }
};

}  // namespace

// A disabled workspace draws nothing of its own, the editor's selection mask
// included; enabled again it draws all of it again.
TEST_F(WorkspaceTest, DisabledWorkspaceRendersNothingOfItsOwn)
{
    struct Case {
        const char* name;
        MorvoWorkspace* (*create)(MorvoEngine*, MorvoCamera*);
        std::vector<std::string> schemes;  // what it renders while enabled
    };
    // The three creation exports share one signature, which lets one loop run them all. The editor
    // entry lists two schemes because its selection mask is a scene render of its own.
    const Case cases[] = {
        {"game", Engine_CreateGameWorkspace, {"ShaderGeneratorDefaultScheme"}},
        {"editor", Engine_CreateEditorWorkspace, {"ShaderGeneratorDefaultScheme", "MorvoSelectionMask"}},
        {"picking", Engine_CreatePickingWorkspace, {"MorvoPicking"}},
    };
    MovableObject_AddVisibilityFlags(movable(red), MORVO_SELECTION_VISIBILITY_FLAG);
    Ogre::SceneManager* scene = core().sceneManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRenders renders;
        // Registered before the workspace is created, so the counts start at zero with its first
        // frame.
        scene->addListener(&renders);
        MorvoWorkspace* workspace = c.create(engine, redCamera);
        runFrames(2);
        for (const std::string& scheme : c.schemes)
            EXPECT_EQ(renders.byScheme[scheme], 2) << scheme;

        Engine_SetWorkspaceEnabled(workspace, false);
        // Cleared after disabling, so the three frames that follow are judged alone.
        renders.byScheme.clear();
        runFrames(3);
        EXPECT_EQ(renders.total(), 0);

        Engine_SetWorkspaceEnabled(workspace, true);
        renders.byScheme.clear();
        runFrames(2);
        for (const std::string& scheme : c.schemes)
            EXPECT_EQ(renders.byScheme[scheme], 2) << scheme;
        // The listener is local to this iteration and has to be removed before it goes out of
        // scope. Destroying the workspace as well keeps its renders out of the next case's counts.
        scene->removeListener(&renders);
        Engine_DestroyWorkspace(engine, workspace);
    }
}

// The outline comes back with the re-enabled editor workspace.
TEST_F(WorkspaceTest, ReEnabledEditorWorkspaceOutlinesTheSelectionAgain)
{
    MorvoCamera* camera = makeCamera(engine, {0, 0, 60}, {0, 0, 0});
    MorvoItem* selected = makeBox(engine, {-15, 0, 0}, Ogre::ColourValue::Red, 0.1f);
    MovableObject_AddVisibilityFlags(movable(selected), MORVO_SELECTION_VISIBILITY_FLAG);
    MorvoWorkspace* editor = Engine_CreateEditorWorkspace(engine, camera);
    runFrames(2);
    const Pixels before = readWindowPixels(engine);
    // Without this check the comparison at the end would also pass if no outline were drawn either
    // time.
    ASSERT_GT(countOutline(before, 0, before.width), 20);

    Engine_SetWorkspaceEnabled(editor, false);
    runFrames(2);
    Engine_SetWorkspaceEnabled(editor, true);
    runFrames(2);
    const Pixels after = readWindowPixels(engine);
    // Camera and scene are unchanged between the two readings, so the counts have to match exactly
    // and not just exceed a threshold.
    EXPECT_EQ(countOutline(after, 0, after.width), countOutline(before, 0, before.width));
}
