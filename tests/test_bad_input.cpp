// Input that users and hosts really get wrong, through the real start-up and
// exports: each has its own outcome, and none ends the process.
#include "harness.h"

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>

#include <SDL2/SDL.h>
#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

using morvo_test::RunDirectory;

namespace {

std::string savedVideoMode(const std::string& value)
{
    return "Render System=OpenGL 3+ Rendering Subsystem\n"
           "[OpenGL 3+ Rendering Subsystem]\n"
           "Full Screen=No\n"
           "Video Mode=" + value + "\n";
}

void expectReleased()
{
    EXPECT_EQ(Ogre::Root::getSingletonPtr(), nullptr);
    EXPECT_EQ(Ogre::LogManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

}  // namespace

// The render system takes whatever "ogre.cfg" holds for the video mode, so
// these values reach the start-up's own reading of it.
TEST(BadVideoMode, ValuesEndingBeforeTheHeightAreOutOfRange)
{
    for (const char* value : {"", "1", "800 x"}) {
        RunDirectory dir({{"ogre.cfg", savedVideoMode(value)}});
        MorvoEngine* engine = Engine_Create();
        EXPECT_THROW(Engine_Init(engine), std::out_of_range) << '"' << value << '"';
        // Thrown before the window was made.
        EXPECT_NE(morvo::unwrap(engine)->root(), nullptr);
        EXPECT_EQ(morvo::unwrap(engine)->sdlWindow(), nullptr);
        Engine_Destroy(engine);
        expectReleased();
    }
}

TEST(BadVideoMode, OddValuesStillOpenAWindow)
{
    struct Case {
        const char* value;
        uint32_t width, height;  // 0: whatever the window system makes of it
    } cases[] = {
        {"1280", 1280, 80},     // no space: the height is read from the third character
        {"1024x768", 1024, 0},  // "24x768" reads as 24
        {"garbage", 0, 0},      // no digits: nothing the window system can show as asked
        {"4 x 600", 4, 0},      // the width runs into the height
        {"-800 x -600", 0, 0},  // negative sizes: the smallest window, not an X error
        {"800 x -600", 800, 0},
    };
    for (const Case& c : cases) {
        RunDirectory dir({{"ogre.cfg", savedVideoMode(c.value)}});
        MorvoEngine* engine = Engine_Create();
        ASSERT_TRUE(Engine_Init(engine)) << c.value;
        uint32_t width = 0, height = 0;
        Engine_GetWindowSize(engine, &width, &height);
        EXPECT_GT(width, 0u) << c.value;
        EXPECT_GT(height, 0u) << c.value;
        if (c.width)
            EXPECT_EQ(width, c.width) << c.value;
        if (c.height)
            EXPECT_EQ(height, c.height) << c.value;
        Engine_Destroy(engine);
        expectReleased();
    }
}

// Mesh names hosts get wrong: each gives null with the renderer's reason, and
// the engine carries on.
TEST(BadMeshName, ItemCreationFailsWithTheReasonAndNothingElse)
{
    // A resource folder of its own holding a file that only looks like a mesh.
    std::ifstream shipped(std::string(MORVO_RUN_DIR) + "/resources.cfg");
    const std::string resources((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    RunDirectory dir({{"resources.cfg", resources + "\n[Bad]\nFileSystem=./bad\n"}});
    std::filesystem::create_directory("bad");
    dir.write("bad/not-a-mesh.mesh", "this is no mesh file\n");
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    MorvoSceneManager* sm = Engine_GetSceneManager(engine);
    const size_t items = morvo::unwrap(sm)->getMovableObjects("Entity").size();
    for (const char* name : {"", "Prefab_Cube ", "not-a-mesh.mesh", "../resources.cfg"}) {
        EXPECT_EQ(SceneMgr_CreateItem(engine, sm, name), nullptr) << '"' << name << '"';
        ASSERT_NE(Engine_GetException(engine), nullptr) << '"' << name << '"';
        EXPECT_NE(std::string(Engine_GetException(engine)), "") << '"' << name << '"';
    }
    EXPECT_EQ(morvo::unwrap(sm)->getMovableObjects("Entity").size(), items);
    EXPECT_NE(SceneMgr_CreateItem(engine, sm, "Prefab_Cube"), nullptr);
    Engine_Destroy(engine);
    expectReleased();
}

namespace {
void quitOnThirdUpdate(float)
{
    static int updates = 0;
    if (++updates % 3 == 0) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}
}  // namespace

// A font file that is there but no font (a broken download, an empty file)
// falls back to the built-in font as a missing one does, and the GUI draws.
TEST(BadFontFile, EmptyOrForeignFontFallsBackToTheBuiltInFont)
{
    for (const char* content : {"", "not a font, only text long enough to look at\n"}) {
        RunDirectory dir({{"Roboto-Medium.ttf", content}});
        MorvoEngine* engine = Engine_Create();
        ASSERT_TRUE(Engine_Init(engine));
        EXPECT_EQ(ImGui::GetIO().Fonts->ConfigData.Size, 0);
        Engine_SetOnUpdateCallback(engine, quitOnThirdUpdate);
        EXPECT_EQ(Engine_Run(engine), 0);
        EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt());
        Engine_Destroy(engine);
        expectReleased();
    }
}
