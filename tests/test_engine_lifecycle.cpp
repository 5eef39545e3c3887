#include "engine/startup_rules.h"
#include "harness.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <SDL2/SDL.h>
#include <imgui.h>

using morvo_test::EngineTest;
using morvo_test::RunDirectory;

namespace {
int callbackCalls = 0;
void countUpdate(float) { ++callbackCalls; }
void countVoid() { ++callbackCalls; }
}  // namespace

TEST(EngineLifecycle, DestroyRightAfterCreateTouchesNoRenderer)
{
    MorvoEngine* engine = Engine_Create();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(morvo::unwrap(engine)->root(), nullptr);
    EXPECT_EQ(morvo::unwrap(engine)->sdlWindow(), nullptr);
    EXPECT_EQ(Engine_GetSceneManager(engine), nullptr);
    EXPECT_EQ(Engine_GetException(engine), nullptr);
    EXPECT_EQ(ImGui::GetCurrentContext() != nullptr, true);

    Engine_Destroy(engine);
    EXPECT_EQ(Ogre::Root::getSingletonPtr(), nullptr);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    EXPECT_EQ(SDL_WasInit(0), 0u);
    Engine_Destroy(nullptr);  // a no-op
}

TEST(EngineLifecycle, RunWithoutInitReturnsOneAndCallsNothing)
{
    MorvoEngine* engine = Engine_Create();
    callbackCalls = 0;
    Engine_SetOnUpdateCallback(engine, countUpdate);
    Engine_SetOnDestroyCallback(engine, countVoid);
    Engine_SetOnUpdateGUICallback(engine, countVoid);
    EXPECT_EQ(Engine_Run(engine), 1);
    EXPECT_EQ(callbackCalls, 0);
    Engine_Destroy(engine);
}

TEST(EngineLifecycle, CallbackSettersReplaceAndClear)
{
    MorvoEngine* engine = Engine_Create();
    const Engine::Callbacks& callbacks = morvo::unwrap(engine)->callbacks();
    Engine_SetOnUpdateCallback(engine, countUpdate);
    EXPECT_EQ(callbacks.onUpdate, &countUpdate);
    Engine_SetOnUpdateCallback(engine, nullptr);
    EXPECT_EQ(callbacks.onUpdate, nullptr);
    Engine_SetOnDestroyCallback(engine, countVoid);
    Engine_SetOnUpdateGUICallback(engine, countVoid);
    EXPECT_EQ(callbacks.onDestroy, &countVoid);
    EXPECT_EQ(callbacks.onUpdateGUI, &countVoid);
    Engine_Destroy(engine);
}

TEST(EngineLifecycle, ExceptionTextKeepsOnlyTheLatest)
{
    MorvoEngine* engine = Engine_Create();
    EXPECT_EQ(Engine_GetException(engine), nullptr);
    morvo::unwrap(engine)->captureException(Ogre::ItemIdentityException(5, "first", "src", "file", 1));
    morvo::unwrap(engine)->captureException(Ogre::FileNotFoundException(6, "second failure", "src", "file", 2));
    ASSERT_NE(Engine_GetException(engine), nullptr);
    EXPECT_STREQ(Engine_GetException(engine), "second failure");
    Engine_Destroy(engine);
}

TEST_F(EngineTest, InitBuildsTheWholeRendererAndWindow)
{
    EXPECT_NE(core().root(), nullptr);
    ASSERT_NE(core().sdlWindow(), nullptr);
    ASSERT_NE(core().renderWindow(), nullptr);
    // The GUI draws through its OpenGL 3 back end, on the renderer's context.
    EXPECT_STREQ(ImGui::GetIO().BackendRendererName, "imgui_impl_opengl3");
    EXPECT_STREQ(SDL_GetWindowTitle(core().sdlWindow()), "MorvoEngine v0.1");
    EXPECT_TRUE(SDL_GetWindowFlags(core().sdlWindow()) & SDL_WINDOW_RESIZABLE);
    EXPECT_EQ(core().root()->getRenderSystem()->getName(), "OpenGL 3+ Rendering Subsystem");

    Ogre::SceneManager* scene = morvo::unwrap(Engine_GetSceneManager(engine));
    ASSERT_EQ(scene, core().sceneManager());
    EXPECT_EQ(scene->getName(), "ExampleSMInstance");
    EXPECT_EQ(scene->getRootSceneNode()->getListener(), static_cast<Ogre::Node::Listener*>(&core()));
    EXPECT_FLOAT_EQ(scene->getShadowFarDistance(), 100.0f);

    // The window is as large as the render system's video mode says.
    uint32_t width = 0, height = 0;
    Engine_GetWindowSize(engine, &width, &height);
    const VideoMode mode = parseVideoMode(core().root()->getRenderSystem()->getConfigOptions());
    EXPECT_EQ(width, mode.width);
    EXPECT_EQ(height, mode.height);
    int sdlWidth = 0, sdlHeight = 0;
    SDL_GetWindowSize(core().sdlWindow(), &sdlWidth, &sdlHeight);
    EXPECT_EQ(uint32_t(sdlWidth), width);
    EXPECT_EQ(uint32_t(sdlHeight), height);

    // The log goes to the file only.
    EXPECT_EQ(Ogre::LogManager::getSingleton().getDefaultLog()->getName(), "Ogre.log");
    EXPECT_TRUE(Ogre::LogManager::getSingleton().getDefaultLog()->isDebugOutputEnabled() == false);
}

TEST_F(EngineTest, GuiBackEndFontAndKeyMap)
{
    ImGuiIO& io = ImGui::GetIO();
    ASSERT_NE(io.BackendRendererName, nullptr);
    EXPECT_STREQ(io.BackendRendererName, "imgui_impl_opengl3");
    ASSERT_EQ(io.Fonts->ConfigData.Size, 1);
    EXPECT_NE(std::string(io.Fonts->ConfigData[0].Name).find("Roboto-Medium.ttf"), std::string::npos);
    EXPECT_FLOAT_EQ(io.Fonts->ConfigData[0].SizePixels, 14.0f);

    const std::pair<ImGuiKey_, int> keyMap[] = {
        {ImGuiKey_Tab, 43}, {ImGuiKey_LeftArrow, 80}, {ImGuiKey_RightArrow, 79},
        {ImGuiKey_UpArrow, 82}, {ImGuiKey_DownArrow, 81}, {ImGuiKey_PageUp, 75},
        {ImGuiKey_PageDown, 78}, {ImGuiKey_Home, 74}, {ImGuiKey_End, 77},
        {ImGuiKey_Insert, 73}, {ImGuiKey_Delete, 76}, {ImGuiKey_Backspace, 42},
        {ImGuiKey_Space, 44}, {ImGuiKey_Enter, 40}, {ImGuiKey_Escape, 41},
        {ImGuiKey_A, 4}, {ImGuiKey_C, 6}, {ImGuiKey_V, 25}, {ImGuiKey_X, 27},
        {ImGuiKey_Y, 28}, {ImGuiKey_Z, 29}};
    for (const auto& [key, scancode] : keyMap)
        EXPECT_EQ(io.KeyMap[key], scancode) << "key " << key;
}

TEST(EngineStartup, MissingFontFallsBackToTheBuiltInFont)
{
    RunDirectory dir({{"Roboto-Medium.ttf", RunDirectory::kRemove}});
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    EXPECT_EQ(ImGui::GetIO().Fonts->ConfigData.Size, 0);
    Engine_Destroy(engine);
}

TEST(EngineStartup, InitThenDestroyReleasesEverything)
{
    RunDirectory dir;
    for (int round = 0; round < 2; ++round) {
        MorvoEngine* engine = Engine_Create();
        ASSERT_TRUE(Engine_Init(engine));
        Engine_Destroy(engine);
        EXPECT_EQ(Ogre::Root::getSingletonPtr(), nullptr);
        EXPECT_EQ(Ogre::LogManager::getSingletonPtr(), nullptr);
        EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
        EXPECT_EQ(SDL_WasInit(0), 0u);
    }
}

// Game input mode: the cursor is saved on the first enable only and warped
// back on disable; disabling while off touches nothing.
TEST_F(EngineTest, GameInputModeSavesAndRestoresTheCursor)
{
    SDL_WarpMouseInWindow(core().sdlWindow(), 100, 120);
    SDL_PumpEvents();
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    ASSERT_EQ(x, 100);
    ASSERT_EQ(y, 120);

    Engine_SetInputGameMode(engine, true);
    EXPECT_TRUE(core().inputGameMode());
    EXPECT_EQ(core().savedMouseX(), 100);
    EXPECT_EQ(core().savedMouseY(), 120);
    EXPECT_TRUE(SDL_GetRelativeMouseMode());

    SDL_WarpMouseInWindow(core().sdlWindow(), 300, 310);
    SDL_PumpEvents();
    Engine_SetInputGameMode(engine, true);  // already on: nothing saved again
    EXPECT_EQ(core().savedMouseX(), 100);
    EXPECT_EQ(core().savedMouseY(), 120);

    Engine_SetInputGameMode(engine, false);
    EXPECT_FALSE(core().inputGameMode());
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    SDL_PumpEvents();
    uint32_t buttons = Engine_GetMouseState(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 120);
    EXPECT_EQ(buttons, 0u);

    SDL_WarpMouseInWindow(core().sdlWindow(), 50, 60);
    SDL_PumpEvents();
    Engine_SetInputGameMode(engine, false);  // already off: no warp
    Engine_GetMouseState(&x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
}
