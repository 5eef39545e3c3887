/*
 * Exercises the engine's exported functions through a whole life: create, initialise, set
 * callbacks, run, destroy, and a process exit with no destroy. Tests on the EngineTest fixture use
 * the engine it holds and look inside through core(); the others create their own. Ogre's root,
 * the SDL subsystems and ImGui's current context are process-wide, so an engine left over from one
 * test would upset the next, and several tests check that all three are gone. The later tests add
 * a host with its own GUI context and the built library loaded by dlopen, whose functions are
 * fetched by name.
 */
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
#include <dlfcn.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using morvo_test::EngineTest;
using morvo_test::RunDirectory;

namespace {
// Shared by the callbacks below, as plain function pointers cannot carry state. A test sets it to
// zero first; if it is still zero afterwards, none of them ran.
int callbackCalls = 0;
void countUpdate(float) { ++callbackCalls; }
void countVoid() { ++callbackCalls; }
}  // namespace

// Engine_Create alone makes the GUI context and nothing else; the root, the window and the scene
// manager stay null until Engine_Init. Engine_Destroy has to cope with that half-built state.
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
    // With 0 as its argument SDL_WasInit returns the mask of all subsystems that are up, so 0u
    // means not one was left running.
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
    // Bound once and read again after each setter, so it has to refer to the engine's own record;
    // a copy would still show the null pointers it was taken with.
    const morvo::engine::Engine::Callbacks& callbacks = morvo::unwrap(engine)->callbacks();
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
    // Captured directly, so no renderer is needed to raise it. The two exceptions differ in type
    // and number, yet the whole text must equal the second description: number, source and file
    // are not part of it.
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
    // The cast moves the pointer to the Listener base within the core object, so that both sides
    // are compared as the same type.
    EXPECT_EQ(scene->getRootSceneNode()->getListener(), static_cast<Ogre::Node::Listener*>(&core()));
    EXPECT_FLOAT_EQ(scene->getShadowFarDistance(), 100.0f);

    // The window is as large as the render system's video mode says.
    uint32_t width = 0, height = 0;
    Engine_GetWindowSize(engine, &width, &height);
    // Parsed from the options the render system holds now, not from a fixed size, so the test
    // holds for whatever mode the configuration selected. SDL's own figure is compared as a third
    // source.
    const morvo::engine::VideoMode mode =
        morvo::engine::parseVideoMode(core().root()->getRenderSystem()->getConfigOptions());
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
    // ImGui appends the pixel size to the name of a font loaded from a file, so the file name is
    // searched for and not compared whole.
    EXPECT_NE(std::string(io.Fonts->ConfigData[0].Name).find("Roboto-Medium.ttf"), std::string::npos);
    EXPECT_FLOAT_EQ(io.Fonts->ConfigData[0].SizePixels, 14.0f);

    // Scancodes are written as numbers, so the expectation does not depend on the engine's own
    // table. KeyMap is indexed by ImGui key and gives the scancode: KeyMap[ImGuiKey_Tab] must be
    // 43.
    const std::pair<ImGuiKey_, int> keyMap[] = {
        {ImGuiKey_Tab, 43},       {ImGuiKey_LeftArrow, 80}, {ImGuiKey_RightArrow, 79}, {ImGuiKey_UpArrow, 82},
        {ImGuiKey_DownArrow, 81}, {ImGuiKey_PageUp, 75},    {ImGuiKey_PageDown, 78},   {ImGuiKey_Home, 74},
        {ImGuiKey_End, 77},       {ImGuiKey_Insert, 73},    {ImGuiKey_Delete, 76},     {ImGuiKey_Backspace, 42},
        {ImGuiKey_Space, 44},     {ImGuiKey_Enter, 40},     {ImGuiKey_Escape, 41},     {ImGuiKey_A, 4},
        {ImGuiKey_C, 6},          {ImGuiKey_V, 25},         {ImGuiKey_X, 27},          {ImGuiKey_Y, 28},
        {ImGuiKey_Z, 29}};
    for (const auto& [key, scancode] : keyMap)
        EXPECT_EQ(io.KeyMap[key], scancode) << "key " << key;
}

TEST(EngineStartup, MissingFontFallsBackToTheBuiltInFont)
{
    RunDirectory dir({{"Roboto-Medium.ttf", RunDirectory::kRemove}});
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    // ImGui adds its built-in font only when the atlas is built with no font configured. Init must
    // succeed and leave the list empty; once the atlas had been built the count would be 1.
    EXPECT_EQ(ImGui::GetIO().Fonts->ConfigData.Size, 0);
    Engine_Destroy(engine);
}

TEST(EngineStartup, InitThenDestroyReleasesEverything)
{
    RunDirectory dir;
    // The second round matters: Ogre's root and log manager are singletons, so a new engine can
    // start only if the first one really gave them up.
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
    // SDL_GetMouseState reports what the event queue has delivered, so a warp shows only after
    // pumping. The asserts below stop the test if the cursor did not reach 100, 120, as the later
    // comparisons rest on that position.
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

    // Asks for another position between the two enables, so that a second save could show up as
    // something other than 100, 120.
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

    // Differs from the saved 100, 120 on purpose: if the second disable warped again, the cursor
    // would leave 50, 60.
    SDL_WarpMouseInWindow(core().sdlWindow(), 50, 60);
    SDL_PumpEvents();
    Engine_SetInputGameMode(engine, false);  // already off: no warp
    Engine_GetMouseState(&x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
}

namespace {

// A GUI context of the host's own, told apart by its user data.
int hostMarker;
// CreateContext makes the new context current when none was, so the previous one, which may be
// null, is put back explicitly. The caller alone decides when the host's context becomes current,
// and must destroy it.
ImGuiContext* makeHostContext()
{
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGui::GetIO().UserData = &hostMarker;
    // Without a file name ImGui neither loads nor saves a layout for this context, so it leaves
    // the engine's imgui.ini alone.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::SetCurrentContext(previous);
    return context;
}

// Runs a frame of the host's own on its context: it is whole and untouched
// by the engine.
void useHostContext(ImGuiContext* context)
{
    // Stays current on return; the caller destroys the context and then clears the current one.
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    EXPECT_EQ(io.UserData, &hostMarker);
    EXPECT_EQ(io.BackendRendererName, nullptr);  // the engine's back end was never started on it
    EXPECT_EQ(ImGui::FindWindowByName("Frame Stats"), nullptr);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // No back end serves this context, so nothing else builds its font atlas, and NewFrame
    // requires a built one. It also needs the display size and a positive time step set below.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    io.DisplaySize = ImVec2(100, 100);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImGui::Begin("host");
    ImGui::End();
    ImGui::Render();
}

// The context the two callbacks below make current, or null to leave things alone. They never
// switch back, so the engine has to select its own again before its next GUI work.
ImGuiContext* contextInFrames = nullptr;
int framesLeft = 0;
void hostSwitchesContextInUpdate(float)
{
    if (contextInFrames)
        ImGui::SetCurrentContext(contextInFrames);
    // Counts down from the value set before Engine_Run: with 3, the third update brings it to 0
    // and posts the quit.
    if (--framesLeft == 0) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}
void hostSwitchesContextInGui()
{
    // Has to come before the switch, because the host's context has no frame open to take the
    // text.
    ImGui::Text("engine frame");  // on the engine's context
    if (contextInFrames)
        ImGui::SetCurrentContext(contextInFrames);
}

}  // namespace

// The engine's GUI context is its own: current from Engine_Create on and for
// all of the engine's GUI work, whatever the host makes current; teardown
// destroys that one and leaves the host's context current again.
TEST(EngineGuiContext, TeardownDestroysTheEnginesContextAndGivesTheHostsBack)
{
    enum class Host { None, CurrentAtCreate, CurrentInFrames, CurrentAtDestroy, DestroyedBeforeTeardown };
    const std::pair<Host, const char*> cases[] = {
        {Host::None, "no host context"},
        {Host::CurrentAtCreate, "current at Engine_Create"},
        {Host::CurrentInFrames, "made current in the host's callbacks"},
        {Host::CurrentAtDestroy, "made current before Engine_Destroy"},
        {Host::DestroyedBeforeTeardown, "destroyed by the host while the engine lives"},
    };
    RunDirectory dir;
    for (const auto& [host, name] : cases) {
        SCOPED_TRACE(name);
        ASSERT_EQ(ImGui::GetCurrentContext(), nullptr);
        ImGuiContext* hostContext = host == Host::None ? nullptr : makeHostContext();
        // The destroyed context is also current at creation, so the engine has seen it and must
        // notice at teardown that it can no longer be given back.
        if (host == Host::CurrentAtCreate || host == Host::DestroyedBeforeTeardown)
            ImGui::SetCurrentContext(hostContext);

        MorvoEngine* engine = Engine_Create();
        ImGuiContext* engineContext = ImGui::GetCurrentContext();
        ASSERT_NE(engineContext, nullptr);
        EXPECT_NE(engineContext, hostContext);
        EXPECT_EQ(ImGui::GetIO().UserData, nullptr);
        if (host == Host::DestroyedBeforeTeardown) {
            ImGui::DestroyContext(hostContext);
            // From here on null stands for "no host context", which is what must be current after
            // Engine_Destroy in this case.
            hostContext = nullptr;
        }
        ASSERT_TRUE(Engine_Init(engine));
        EXPECT_EQ(ImGui::GetCurrentContext(), engineContext);

        contextInFrames = host == Host::CurrentInFrames ? hostContext : nullptr;
        framesLeft = 3;
        Engine_SetOnUpdateCallback(engine, hostSwitchesContextInUpdate);
        Engine_SetOnUpdateGUICallback(engine, hostSwitchesContextInGui);
        ASSERT_EQ(Engine_Run(engine), 0);
        // The callbacks may have left the host's context current, and FindWindowByName searches
        // only the current one.
        ImGui::SetCurrentContext(engineContext);
        ImGuiWindow* stats = ImGui::FindWindowByName("Frame Stats");
        ASSERT_NE(stats, nullptr);  // the engine drew its frames on its own context
        // Holds the number of the last frame that drew the window. At least 2 shows that drawing
        // went on after the callbacks had switched contexts during the first round of the loop.
        EXPECT_GE(stats->LastFrameActive, 2);

        if (host == Host::CurrentAtDestroy)
            ImGui::SetCurrentContext(hostContext);
        Engine_Destroy(engine);

        // For CurrentInFrames and CurrentAtDestroy nothing was current at Engine_Create, so
        // putting back the context found there is not enough: the one the host selected later is
        // expected.
        EXPECT_EQ(ImGui::GetCurrentContext(), hostContext);
        if (hostContext) {
            // Fails if Engine_Destroy took the host's context instead of the engine's, or left
            // engine state in it.
            useHostContext(hostContext);
            ImGui::DestroyContext(hostContext);
        }
        ImGui::SetCurrentContext(nullptr);
    }
}

// The library loaded, used for node names and ids, and unloaded again, twice:
// its node registry goes with its last engine, so nothing of it is left
// behind once the library is gone (the sanitizer build's leak check sees it).
TEST(EngineLibrary, LoadUseUnloadLeavesNoNodeRegistryBehind)
{
    RunDirectory dir;
    for (int round = 0; round < 2; ++round) {
        // RTLD_LOCAL keeps the library's symbols out of global lookup. This program has the same
        // exports linked in, so the library's own are reached through dlsym on this handle.
        void* library = dlopen(MORVO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        const auto bind = [library](auto& function, const char* name) {
            // The parameter is a reference, so decltype gives a reference type; it is stripped to
            // get the function pointer type to cast to.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            ASSERT_NE(function, nullptr) << name;
        };
        decltype(&Engine_Create) create;
        decltype(&Engine_Init) init;
        decltype(&Engine_Destroy) destroy;
        decltype(&Engine_GetSceneManager) sceneManager;
        decltype(&SceneMgr_GetRootNode) rootNode;
        decltype(&SceneNode_CreateChildSceneNode) createChild;
        decltype(&SceneNode_SetName) setName;
        decltype(&SceneNode_GetID) getId;
        bind(create, "Engine_Create");
        bind(init, "Engine_Init");
        bind(destroy, "Engine_Destroy");
        bind(sceneManager, "Engine_GetSceneManager");
        bind(rootNode, "SceneMgr_GetRootNode");
        bind(createChild, "SceneNode_CreateChildSceneNode");
        bind(setName, "SceneNode_SetName");
        bind(getId, "SceneNode_GetID");

        MorvoEngine* engine = create();
        ASSERT_TRUE(init(engine));
        MorvoSceneNode* child = createChild(engine, rootNode(sceneManager(engine)));
        // Naming the node and asking for its id puts the registry to use; without that there would
        // be nothing for the library to leave behind.
        setName(child, "registered");
        EXPECT_NE(getId(child), 0u);
        destroy(engine);
        dlclose(library);
        // RTLD_NOLOAD loads nothing and returns a handle only if the library is still resident, so
        // null proves that dlclose unloaded it.
        EXPECT_EQ(dlopen(MORVO_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library stayed loaded";
    }
#if defined(__SANITIZE_ADDRESS__)
    // Checked after both unloads: a block that only the library's globals pointed to is
    // unreachable by then and counts as a leak. The call returns non-zero if it finds one.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

namespace {

// The child of the exit test: an engine created and initialised (and run for
// a few frames) that the process never destroys, through the exports linked
// into this program or through the built library loaded as a host loads it.
struct ExitCase {
    const char* what;
    bool loaded;  // through dlopen of the built library
    int frames;   // 0: initialised only
};

void quitAfterFrames(float)
{
    // Never reset, which is enough here because each exit case runs in a child process of its own.
    static int frames = 0;
    if (++frames >= 3) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

// Ends the process in every path. The codes 2 for a failed load and 3 for a failed start tell
// those apart from a failure during exit itself.
[[noreturn]] void exitWithLiveEngine(const ExitCase& c)
{
    decltype(&Engine_Create) create = Engine_Create;
    decltype(&Engine_Init) init = Engine_Init;
    decltype(&Engine_Run) run = Engine_Run;
    decltype(&Engine_SetOnUpdateCallback) onUpdate = Engine_SetOnUpdateCallback;
    if (c.loaded) {
        void* library = dlopen(MORVO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            std::fprintf(stderr, "%s\n", dlerror());
            std::exit(2);
        }
        // All four are replaced together, so an engine made by the loaded library is never passed
        // to the copy linked into this program.
        create = reinterpret_cast<decltype(create)>(dlsym(library, "Engine_Create"));
        init = reinterpret_cast<decltype(init)>(dlsym(library, "Engine_Init"));
        run = reinterpret_cast<decltype(run)>(dlsym(library, "Engine_Run"));
        onUpdate = reinterpret_cast<decltype(onUpdate)>(dlsym(library, "Engine_SetOnUpdateCallback"));
    }
    MorvoEngine* engine = create();
    if (!init(engine))
        std::exit(3);
    if (c.frames) {
        onUpdate(engine, quitAfterFrames);
        run(engine);
    }
    // std::exit runs the exit handlers and static destructors, which is where the live engine has
    // to be released; _exit would skip them and the test would prove nothing.
    std::exit(0);
}

}  // namespace

// A process that ends with an engine still alive exits cleanly: the library
// releases that engine at exit, before the renderer's own statics go.
TEST(EngineLifecycle, ExitWithALiveEngineIsClean)
{
    RunDirectory dir;
    const ExitCase cases[] = {
        {"linked, initialised", false, 0},
        {"linked, after frames", false, 3},
        {"loaded, initialised", true, 0},
        {"loaded, after frames", true, 3},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs the call in a child process, as it never returns. A crash while statics are torn
        // down ends the child by a signal, which does not count as exiting with code 0.
        EXPECT_EXIT(exitWithLiveEngine(c), ::testing::ExitedWithCode(0), "");
    }
}
