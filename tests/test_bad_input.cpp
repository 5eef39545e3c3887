// Input that users and hosts really get wrong, through the real start-up and
// exports: each has its own outcome, and none ends the process.
#include "harness.h"
#include "platform/imgui186/font_file.h"

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>

#include <SDL2/SDL.h>
#include <imgui.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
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
           "Video Mode=" +
           value + "\n";
}

std::string readLog()
{
    std::ifstream in("Ogre.log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
        const char* logged = nullptr;
    } cases[] = {
        {"1280", 1280, 80},                                 // no space: the height is read from the third character
        {"1024x768", 1024, 0},                              // "24x768" reads as 24
        {"garbage", 0, 0},                                  // no digits: nothing the window system can show as asked
        {"4 x 600", 4, 0},                                  // the width runs into the height
        {"-800 x -600", 0, 0, "the window is made 1 x 1"},  // negative sizes: the smallest window, not an X error
        {"800 x -600", 800, 0},
        // Past the largest window SDL makes none ("Couldn't get WM Info!"):
        // the largest, and the size asked and made in the log.
        {"16385 x 16", 16384, 16,
         "Video Mode \"16385 x 16\" is outside the window sizes possible (1 to 16384 "
         "pixels a side): the window is made 16384 x 16"},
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
        if (c.logged)
            EXPECT_NE(readLog().find(c.logged), std::string::npos) << c.value;
    }
}

namespace {

struct Started {
    uint32_t width = 0, height = 0;
    unsigned samples = 0;
};

void quitAtOnce(float)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Starts an engine on the run directory as it is; what its window became.
Started startOnce()
{
    Started started;
    MorvoEngine* engine = Engine_Create();
    EXPECT_TRUE(Engine_Init(engine));
    Engine_GetWindowSize(engine, &started.width, &started.height);
    if (morvo::unwrap(engine)->renderWindow())
        started.samples = morvo::unwrap(engine)->renderWindow()->getFSAA();
    // A frame, as a host runs one: Mesa's software driver keeps the buffers
    // of a multisampled window that was never drawn into.
    Engine_SetOnUpdateCallback(engine, quitAtOnce);
    EXPECT_EQ(Engine_Run(engine), 0);
    Engine_Destroy(engine);
    expectReleased();
    return started;
}

void expectDefaults(const Started& started, const Started& defaults, const std::string& what)
{
    EXPECT_EQ(started.width, defaults.width) << what;
    EXPECT_EQ(started.height, defaults.height) << what;
    EXPECT_EQ(started.samples, defaults.samples) << what;
}

// What the start-up makes without any "ogre.cfg".
Started defaultStart()
{
    RunDirectory dir;
    return startOnce();
}

}  // namespace

// An "ogre.cfg" that is no regular file, or far too large to be one, is
// never read: the renderer's own reader blocks on a pipe and spins on a
// directory or a device for ever. The defaults are used, and the log says why.
TEST(BadSavedConfig, WhatIsNoConfigurationFileGivesTheDefaults)
{
    const Started defaults = defaultStart();
    struct Case {
        const char* name;
        std::function<void()> make;  // makes "ogre.cfg" in the run directory
        const char* logged;
    } cases[] = {
        {"a directory", [] { std::filesystem::create_directory("ogre.cfg"); }, "ogre.cfg is not a regular file"},
        {"a pipe", [] { ASSERT_EQ(mkfifo("ogre.cfg", 0600), 0); }, "ogre.cfg is not a regular file"},
        {"a link to /dev/zero", [] { std::filesystem::create_symlink("/dev/zero", "ogre.cfg"); },
         "ogre.cfg is not a regular file"},
        {"a file over 1 MiB",
         [] {
             std::ofstream out("ogre.cfg");
             out << savedVideoMode("320 x 240") << "FSAA=4\n" << std::string(size_t(1) << 20, '#') << "\n";
         },
         "ogre.cfg is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        RunDirectory dir;
        c.make();
        expectDefaults(startOnce(), defaults, c.name);
        const std::string log = readLog();
        EXPECT_NE(log.find(std::string(c.logged) + "; none of it is applied, the defaults are used"), std::string::npos)
            << c.name;
    }
}

// A file the reader refuses changes no option: it is applied whole or not at
// all, and the log says which.
TEST(BadSavedConfig, ARefusedFileChangesNothing)
{
    const Started defaults = defaultStart();
    const std::string section = "[OpenGL 3+ Rendering Subsystem]\nFull Screen=No\nVideo Mode=320 x 240\nFSAA=4\n";
    const struct Case {
        const char* name;
        std::string content;
        const char* logged;
    } cases[] = {
        {"no Render System line", section, "ogre.cfg has no \"Render System\" line; none of it is applied"},
        {"a render system not loaded", "Render System=Direct3D11 Rendering Subsystem\n" + section,
         "ogre.cfg names render system \"Direct3D11 Rendering Subsystem\", which is not loaded; none of it is "
         "applied"},
    };
    for (const Case& c : cases) {
        RunDirectory dir({{"ogre.cfg", c.content}});
        expectDefaults(startOnce(), defaults, c.name);
        EXPECT_NE(readLog().find(c.logged), std::string::npos) << c.name;
    }
    // The same section under its render system is taken whole.
    RunDirectory dir({{"ogre.cfg", "Render System=OpenGL 3+ Rendering Subsystem\n" + section}});
    const Started used = startOnce();
    EXPECT_EQ(used.width, 320u);
    EXPECT_EQ(used.samples, 4u);
    EXPECT_NE(readLog().find("ogre.cfg: the saved configuration of OpenGL 3+ Rendering Subsystem is used"),
              std::string::npos);
}

// Settings the render system lacks are logged by name up to a bound, then
// counted: a file of them cannot fill the log or hold up the start-up.
TEST(BadSavedConfig, LeftOutSettingsAreLoggedUpToABound)
{
    std::string lines;
    for (int i = 0; i < 1000; ++i)
        lines += "Unknown Option " + std::to_string(i) + "=Yes\n";
    RunDirectory dir({{"ogre.cfg", savedVideoMode("320 x 240") + lines}});
    EXPECT_EQ(startOnce().width, 320u);
    const std::string log = readLog();
    size_t named = 0;
    for (size_t at = log.find("has no option \""); at != std::string::npos; at = log.find("has no option \"", at + 1))
        ++named;
    EXPECT_EQ(named, 16u);
    EXPECT_NE(log.find("has no option \"Unknown Option 0\"; left out"), std::string::npos);
    EXPECT_NE(log.find("ogre.cfg: 984 more settings the render systems do not have; left out"), std::string::npos);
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

namespace {

std::string shippedFont()
{
    std::ifstream file(std::string(MORVO_RUN_DIR) + "/Roboto-Medium.ttf", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

uint32_t readBe32(const std::string& data, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<uint8_t>(data[at + i]);
    return value;
}

void writeBe32(std::string& data, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        data[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A table of the font file: where its directory record is, and what it holds.
struct Table {
    size_t record;
    uint32_t offset, length;
};

Table findTable(const std::string& font, const char* tag)
{
    const size_t tables = static_cast<uint8_t>(font[4]) << 8 | static_cast<uint8_t>(font[5]);
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * i;
        if (font.compare(record, 4, tag) == 0)
            return {record, readBe32(font, record + 8), readBe32(font, record + 12)};
    }
    ADD_FAILURE() << "the font has no " << tag << " table";
    return {0, 0, 0};
}

// The font with the table `tag` damaged by `damage`.
std::string damaged(const std::string& font, const char* tag, void (*damage)(std::string&, const Table&))
{
    std::string copy = font;
    damage(copy, findTable(copy, tag));
    return copy;
}

}  // namespace

// A font file that is no usable font falls back to the built-in font as a
// missing one does, and the GUI draws: nothing that is in the file ends the
// process or the start-up. The file is read as it is, never past its end.
TEST(BadFontFile, UnusableFontsFallBackToTheBuiltInFont)
{
    const std::string font = shippedFont();
    ASSERT_GT(font.size(), 100000u);
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"text", "not a font, only text long enough to look at\n"},
        {"the first half", font.substr(0, font.size() / 2)},
        {"the second half", font.substr(font.size() / 2)},
        {"the first 4 KiB", font.substr(0, 4096)},
        {"the header alone", font.substr(0, 12)},
        {"outlines overwritten", damaged(font, "glyf",
                                         [](std::string& f, const Table& t) {
                                             std::fill(f.begin() + t.offset, f.begin() + t.offset + t.length, '\xff');
                                         })},
        {"outline locations past the outlines", damaged(font, "loca",
                                                        [](std::string& f, const Table& t) {
                                                            for (uint32_t at = t.offset + 4;
                                                                 at + 4 <= t.offset + t.length; at += 4)
                                                                writeBe32(f, at, 0x7ffffff0u);
                                                        })},
        {"character map pointing past the file", damaged(font, "cmap",
                                                         [](std::string& f, const Table& t) {
                                                             const uint32_t subtables = readBe32(f, t.offset) & 0xffff;
                                                             for (uint32_t i = 0; i < subtables; ++i)
                                                                 writeBe32(f, t.offset + 4 + 8 * i + 4, 0x7ffffff0u);
                                                         })},
        {"outline table past the file", damaged(font, "glyf",
                                                [](std::string& f, const Table& t) {
                                                    writeBe32(f, t.record + 8, static_cast<uint32_t>(f.size()) - 100);
                                                })},
        {"metrics past the file", damaged(font, "hmtx",
                                          [](std::string& f, const Table& t) {
                                              writeBe32(f, t.record + 8, static_cast<uint32_t>(f.size()) + 16);
                                          })},
        {"header scrambled", damaged(font, "head",
                                     [](std::string& f, const Table& t) {
                                         std::reverse(f.begin() + t.offset, f.begin() + t.offset + t.length);
                                     })},
    };
    for (const Case& c : cases) {
        RunDirectory dir({{"Roboto-Medium.ttf", c.content}});
        MorvoEngine* engine = Engine_Create();
        ASSERT_TRUE(Engine_Init(engine)) << c.what;
        EXPECT_EQ(ImGui::GetIO().Fonts->ConfigData.Size, 0) << c.what;
        Engine_SetOnUpdateCallback(engine, quitOnThirdUpdate);
        EXPECT_EQ(Engine_Run(engine), 0) << c.what;
        EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt()) << c.what;
        Engine_Destroy(engine);
        expectReleased();
    }
}

TEST(BadFontFile, ADirectoryInPlaceOfTheFontFallsBackToTheBuiltInFont)
{
    RunDirectory dir({{"Roboto-Medium.ttf", RunDirectory::kRemove}});
    std::filesystem::create_directory("Roboto-Medium.ttf");
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    EXPECT_EQ(ImGui::GetIO().Fonts->ConfigData.Size, 0);
    Engine_SetOnUpdateCallback(engine, quitOnThirdUpdate);
    EXPECT_EQ(Engine_Run(engine), 0);
    Engine_Destroy(engine);
    expectReleased();
}

// The check takes a sound font: a copy of the shipped one is used.
TEST(BadFontFile, ACopyOfTheShippedFontIsUsed)
{
    RunDirectory dir({{"Roboto-Medium.ttf", shippedFont()}});
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    ASSERT_EQ(ImGui::GetIO().Fonts->ConfigData.Size, 1);
    EXPECT_EQ(ImGui::GetIO().Fonts->ConfigData[0].SizePixels, 14.0f);
    Engine_SetOnUpdateCallback(engine, quitOnThirdUpdate);
    EXPECT_EQ(Engine_Run(engine), 0);
    EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt());
    Engine_Destroy(engine);
    expectReleased();
}

// The check reads the font where it lies and nothing after it: each piece of
// the font is checked where it ends at an unreadable page.
TEST(FontCheck, ReadsNothingPastTheEndOfTheFont)
{
    const std::string font = shippedFont();
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    struct Case {
        const char* what;
        size_t size;
        bool usable;
    } cases[] = {
        {"the header", 12, false},
        {"the header and its directory", 12 + 16 * 18, false},
        {"4 KiB", 4096, false},
        {"the first half", font.size() / 2, false},
        {"the whole font", font.size(), true},
    };
    ImFontAtlas atlas;
    for (const Case& c : cases) {
        const size_t pages = (c.size + page - 1) / page;
        void* mapping = mmap(nullptr, (pages + 1) * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapping, MAP_FAILED);
        unsigned char* const end = static_cast<unsigned char*>(mapping) + pages * page;
        ASSERT_EQ(mprotect(end, page, PROT_NONE), 0);
        std::memcpy(end - c.size, font.data(), c.size);
        EXPECT_EQ(morvo::imgui186::fontUsable(end - c.size, c.size, 14.0f, atlas.GetGlyphRangesDefault()), c.usable)
            << c.what;
        munmap(mapping, (pages + 1) * page);
    }
}
