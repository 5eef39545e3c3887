// The start-up's parsing rules, checked without a window.
#include "engine/startup_rules.h"
#include "harness.h"
#include "platform/ogre1/renderer_startup.h"

#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

using morvo_test::RunDirectory;

TEST(VideoModeRule, ParsesTheWidthAndHeightAsWritten)
{
    struct Case {
        const char* value;
        uint32_t width, height;
    } cases[] = {
        {"1280 x 720", 1280, 720},
        {"1280 x  800", 1280, 800},         // the render system's own form
        {" 800 x 600 @ 32-bpp", 800, 600},  // leading space before the width
        {"1920 x 1080 @ 60", 1920, 1080},
        {"4800 x 600", 4800, 600},  // a 4 after the first digit is fine
        {"48 x 600", 48, 600},      // the width starts at 4, whatever the set
        {"4 x 600", 4, 0},          // the width "ends" in the height: no space after it
        {"garbage", 0, 0},          // no digit at all, height from character 2
        {"1280", 1280, 80},         // no space: height from the third character on
        {"1280x720", 1280, 80},
    };
    for (const Case& c : cases) {
        const morvo::engine::VideoMode mode = morvo::engine::parseVideoModeValue(c.value);
        EXPECT_EQ(mode.width, c.width) << '"' << c.value << '"';
        EXPECT_EQ(mode.height, c.height) << '"' << c.value << '"';
    }
}

// Sizes no window can have are brought to the nearest one it can, and say so
// (the start-up logs it): SDL makes no window past 16384 a side.
TEST(VideoModeRule, SizesNoWindowCanHaveAreClamped)
{
    struct Case {
        const char* value;
        uint32_t width, height;
        bool clamped;
    } cases[] = {
        {"16385 x 16", 16384, 16, true},       {"16 x 16385", 16, 16384, true},
        {"99999 x 99999", 16384, 16384, true}, {"-640 x 480", 0, 480, true},
        {"640 x -480", 640, 0, true},          {"16384 x 16384", 16384, 16384, false},  // the largest is taken as it is
        {"1280 x 720", 1280, 720, false},      {"garbage", 0, 0, false},                // no number: no size asked
    };
    for (const Case& c : cases) {
        const morvo::engine::VideoMode mode = morvo::engine::parseVideoModeValue(c.value);
        EXPECT_EQ(mode.width, c.width) << '"' << c.value << '"';
        EXPECT_EQ(mode.height, c.height) << '"' << c.value << '"';
        EXPECT_EQ(mode.clamped, c.clamped) << '"' << c.value << '"';
    }
}

TEST(VideoModeRule, ValueEndingBeforeTheHeightIsOutOfRange)
{
    for (const char* value : {"", "1", "800 ", "800 x", " 800 x"})
        EXPECT_THROW(morvo::engine::parseVideoModeValue(value), std::out_of_range) << '"' << value << '"';
    EXPECT_NO_THROW(morvo::engine::parseVideoModeValue("800 x "));  // exactly where the height begins
    EXPECT_NO_THROW(morvo::engine::parseVideoModeValue("12"));
}

TEST(VideoModeRule, AbsentOptionGives1280By720)
{
    Ogre::ConfigOptionMap options;
    const morvo::engine::VideoMode mode = morvo::engine::parseVideoMode(options);
    EXPECT_EQ(mode.width, 1280u);
    EXPECT_EQ(mode.height, 720u);

    options["Video Mode"].currentValue = "640 x 480";
    EXPECT_EQ(morvo::engine::parseVideoMode(options).width, 640u);
    EXPECT_EQ(morvo::engine::configOptionValue(options, "MSAA"), "");
    EXPECT_EQ(options.count("MSAA"), 0u);  // the lookup inserts nothing
}

TEST(MaterialDataFolderRule, AlwaysEndsInASlash)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "./"},
        {"media/data", "media/data/"},
        {"media/data/", "media/data/"},
        {"media\\data\\", "media\\data\\/"},  // a backslash is no separator
        {"/", "/"},
    };
    for (const auto& [configured, folder] : cases)
        EXPECT_EQ(morvo::engine::materialDataFolder(configured), folder) << configured;
}

namespace {

// A renderer root without render system: enough for resource locations.
struct BareRoot {
    BareRoot() : root(std::make_unique<Ogre::Root>("", "", "bare.log")) {}
    std::unique_ptr<Ogre::Root> root;
};

std::vector<std::string> locations(const std::string& group)
{
    std::vector<std::string> names;
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists(group))
        return names;
    for (const auto& location : groups.getResourceLocationList(group))
        names.push_back(location.archive->getName());
    return names;
}

}  // namespace

TEST(ResourceLocations, SectionsBecomeGroupsExceptHlms)
{
    RunDirectory dir({{"resources.cfg", "[Hlms]\n"
                                        "DoNotUseAsResource = data\n"
                                        "[hlms]\n"
                                        "FileSystem = lower\n"
                                        "[Maps]\n"
                                        "FileSystem: a\n"
                                        "FileSystem\tb\n"
                                        "FileSystem = a2\n"}});
    for (const char* folder : {"data", "lower", "a", "b", "a2"})
        std::filesystem::create_directory(folder);
    BareRoot bare;
    morvo::engine::loadResourceLocations("");
    EXPECT_TRUE(locations("Hlms").empty());
    EXPECT_EQ(locations("hlms"), std::vector<std::string>{"lower"});
    EXPECT_EQ(locations("Maps"), (std::vector<std::string>{"a", "b", "a2"}));
}

// With the data beside the library rather than in the working directory,
// relative locations are taken from that folder and absolute ones as written;
// the working directory itself is "" and leaves every location as written.
TEST(ResourceLocations, RelativeLocationsAreTakenFromTheDataFolder)
{
    RunDirectory dir({{"resources.cfg", "[Hlms]\n[General]\nFileSystem = ./media\n"}});
    const std::string data = dir.path() + "/data/";
    const std::string absolute = dir.path() + "/absolute";
    for (const std::string& folder : {data, data + "media", data + "sub", absolute, std::string("media")})
        std::filesystem::create_directories(folder);
    const std::string cfg = "[Hlms]\nDoNotUseAsResource = hlms\n"
                            "[General]\nFileSystem = ./media\nFileSystem = sub\nFileSystem = " +
                            absolute + "\n";
    std::ofstream(data + "resources.cfg") << cfg;

    struct Case {
        std::string dataFolder;
        std::vector<std::string> general;
        std::string materialData;
    } cases[] = {
        {data, {data + "./media", data + "sub", absolute}, data + "hlms/"},
        {"", {"./media"}, "./"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("data folder \"" + c.dataFolder + "\"");
        BareRoot bare;
        morvo::engine::loadResourceLocations(c.dataFolder);
        EXPECT_EQ(locations("General"), c.general);
        EXPECT_EQ(morvo::engine::configuredMaterialDataFolder(c.dataFolder), c.materialData);
    }
}

TEST(ResourceLocations, UnknownLocationTypePassesTheRendererError)
{
    RunDirectory dir({{"resources.cfg", "[General]\nNoSuchArchive = .\n"}});
    BareRoot bare;
    EXPECT_THROW(morvo::engine::loadResourceLocations(""), Ogre::ItemIdentityException);
}

TEST(ResourceLocations, MissingOrEmptyFileAddsNothing)
{
    {
        RunDirectory dir({{"resources.cfg", ""}});
        BareRoot bare;
        EXPECT_NO_THROW(morvo::engine::loadResourceLocations(""));
    }
    {
        RunDirectory dir({{"resources.cfg", RunDirectory::kRemove}});
        BareRoot bare;
        EXPECT_THROW(morvo::engine::loadResourceLocations(""), Ogre::FileNotFoundException);
    }
}

TEST(MaterialSystems, ShaderLibraryComesFromTheDataFolder)
{
    // A data folder without a trailing slash gets one before the library
    // paths are joined to it; the section itself is no resource location.
    RunDirectory dir({{"resources.cfg", "[Hlms]\nDoNotUseAsResource = /usr/share/OGRE/Media\n"
                                        "[General]\nFileSystem = ./media\n"}});
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    std::vector<std::string> expected;
    for (const std::string& path : morvo::ogre1::shaderLibraryPaths())
        expected.push_back("/usr/share/OGRE/Media/" + path);
    EXPECT_EQ(locations(Ogre::RGN_INTERNAL), expected);
    EXPECT_TRUE(locations("Hlms").empty());
    Engine_Destroy(engine);
}
