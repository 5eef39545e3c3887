// Start-up failures that can be provoked here: each reaches the caller as the
// renderer exception it is, and destroying the engine afterwards releases
// whatever the start-up had created.
#include "harness.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRoot.h>

#include <SDL2/SDL.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>

using morvo_test::RunDirectory;

namespace {

struct Expected {
    const std::type_info& type;  // the exception code, as the renderer's exception type
    const char* description;
    const char* source;  // null: not checked (raised inside the renderer)
};

// Runs Engine_Init, expects it to throw an Ogre::Exception as described,
// then checks the teardown leaves nothing behind.
void expectInitFailure(const Expected& expected, const std::function<void(morvo::engine::Engine&)>& afterThrow = {})
{
    MorvoEngine* engine = Engine_Create();
    bool thrown = false;
    try {
        Engine_Init(engine);
    } catch (const Ogre::Exception& e) {
        thrown = true;
        EXPECT_EQ(typeid(e), expected.type) << e.getFullDescription();
        EXPECT_EQ(e.getDescription(), expected.description);
        if (expected.source) {
            EXPECT_EQ(e.getSource(), expected.source);
            EXPECT_EQ(std::string(e.getFile()), "morvoengine");
            EXPECT_GT(e.getLine(), 0);
        }
    }
    EXPECT_TRUE(thrown);
    if (afterThrow)
        afterThrow(*morvo::unwrap(engine));
    Engine_Destroy(engine);
    EXPECT_EQ(Ogre::Root::getSingletonPtr(), nullptr);
    EXPECT_EQ(Ogre::LogManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

}  // namespace

TEST(StartupFailure, SdlThatCannotStart)
{
    RunDirectory dir;
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    expectInitFailure({typeid(Ogre::InternalErrorException), "Cannot initialize SDL2!", "GraphicsSystem::initialize"},
                      [](morvo::engine::Engine& engine) { EXPECT_EQ(engine.root(), nullptr); });
    unsetenv("SDL_VIDEODRIVER");
}

TEST(StartupFailure, VideoDriverWithoutWindowManager)
{
    // SDL's off-screen driver has windows but no window-manager information.
    RunDirectory dir;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    expectInitFailure(
        {typeid(Ogre::InternalErrorException), "Couldn't get WM Info! (SDL2)", "GraphicsSystem::initialize"},
        [](morvo::engine::Engine& engine) {
            EXPECT_NE(engine.root(), nullptr);
            EXPECT_NE(engine.sdlWindow(), nullptr);
            EXPECT_EQ(engine.renderWindow(), nullptr);
        });
    unsetenv("SDL_VIDEODRIVER");
}

TEST(StartupFailure, PluginsWithoutARenderSystem)
{
    RunDirectory dir({{"plugins.cfg", "PluginFolder=/usr/lib/x86_64-linux-gnu/OGRE\nPlugin=Codec_STBI\n"}});
    expectInitFailure(
        {typeid(Ogre::InvalidStateException), "Cannot initialise - no render system has been selected.", nullptr},
        [](morvo::engine::Engine& engine) { EXPECT_EQ(engine.sdlWindow(), nullptr); });
}

TEST(StartupFailure, ResourcesCfgMissing)
{
    RunDirectory dir({{"resources.cfg", RunDirectory::kRemove}});
    expectInitFailure({typeid(Ogre::FileNotFoundException), "Cannot open file: resources.cfg", nullptr},
                      [](morvo::engine::Engine& engine) {
                          EXPECT_NE(engine.renderWindow(), nullptr);
                          EXPECT_EQ(engine.sceneManager(), nullptr);
                      });
}

TEST(StartupFailure, ResourceFolderMissingIsNoError)
{
    // The renderer accepts a folder that does not exist (it holds nothing).
    RunDirectory dir({{"resources.cfg", "[General]\nFileSystem = ./no/such/folder\n"}});
    MorvoEngine* engine = Engine_Create();
    EXPECT_TRUE(Engine_Init(engine));
    Engine_Destroy(engine);
    EXPECT_EQ(Ogre::Root::getSingletonPtr(), nullptr);
}

TEST(StartupFailure, UnknownLocationType)
{
    RunDirectory dir({{"resources.cfg", "[General]\nZipp = ./media\n"}});
    expectInitFailure({typeid(Ogre::ItemIdentityException),
                       "Cannot find an archive factory to deal with archive of type Zipp", nullptr});
}

TEST(StartupFailure, SavedConfigurationIsUsedWhenValid)
{
    // An "ogre.cfg" with a valid video mode decides the window size.
    RunDirectory dir({{"ogre.cfg", "Render System=OpenGL 3+ Rendering Subsystem\n"
                                   "[OpenGL 3+ Rendering Subsystem]\n"
                                   "Full Screen=No\n"
                                   "Video Mode= 800 x  600\n"}});
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    uint32_t width = 0, height = 0;
    Engine_GetWindowSize(engine, &width, &height);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 600u);
    Engine_Destroy(engine);
}

namespace {

// The child of the display test: start-up with DISPLAY naming `display`
// (unset when null) must fail with an exception the host can catch, plain
// and guarded, and an engine on the real display must then start. Exits 0
// when all of that holds, else prints what did not and exits 1.
[[noreturn]] void startWithoutDisplay(const char* display)
{
    const std::string real = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    if (display)
        setenv("DISPLAY", display, 1);
    else
        unsetenv("DISPLAY");
    std::string problems;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok)
            problems += what + "\n";
    };

    MorvoEngine* engine = Engine_Create();
    bool caught = false;
    try {
        Engine_Init(engine);
    } catch (const Ogre::Exception& e) {
        caught = true;
        expect(typeid(e) == typeid(Ogre::RenderingAPIException), "type " + std::string(typeid(e).name()));
        expect(e.getSource() == "GraphicsSystem::initialize", "source " + e.getSource());
        expect(e.getDescription() == "Couldn`t open X display", "description " + e.getDescription());
    }
    expect(caught, "Engine_Init raised nothing");
    expect(morvo::unwrap(engine)->root() == nullptr, "a root was made");
    Engine_Destroy(engine);

    engine = Engine_Create();
    int32_t failed = 0;
    expect(!Guarded_Engine_Init(engine, &failed), "the guarded start-up succeeded");
    expect(failed == MORVO_ERROR_RENDERER, "failed " + std::to_string(failed));
    MorvoError error{};
    Guarded_GetLastError(&error);
    expect(error.number == 3, "number " + std::to_string(error.number));  // ERR_RENDERINGAPI_ERROR
    expect(std::string(error.typeName) == "Ogre::RenderingAPIException", std::string("type ") + error.typeName);
    Engine_Destroy(engine);

    if (!real.empty()) {
        setenv("DISPLAY", real.c_str(), 1);
        engine = Engine_Create();
        try {
            expect(Engine_Init(engine), "start-up on the display was cancelled");
        } catch (const Ogre::Exception& e) {
            expect(false, "start-up on the display failed: " + e.getFullDescription());
        }
        Engine_Destroy(engine);
    }
    std::fputs(problems.c_str(), stderr);
    std::exit(problems.empty() ? 0 : 1);
}

}  // namespace

// Without an X display the renderer's GL plug-in would fail inside the root's
// constructor in a way no handler survives; start-up refuses first. In a
// child process, so that a crash shows as its exit status.
TEST(StartupFailure, NoDisplayIsACatchableRendererException)
{
    RunDirectory dir;
    struct Case {
        const char* what;
        const char* display;
    };
    for (const Case& c : {Case{"DISPLAY unset", nullptr}, Case{"DISPLAY naming no server", ":987"}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(startWithoutDisplay(c.display), ::testing::ExitedWithCode(0), "");
    }
}
