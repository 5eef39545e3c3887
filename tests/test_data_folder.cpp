// Where the built library finds its data: the working directory when that
// holds plugins.cfg, else the folder the library was loaded from, else the
// installed share folder beside its lib folder, else the working directory
// again (and start-up fails); and where it writes ogre.cfg, Ogre.log and
// imgui.ini: with the data, unless that is installed or cannot be written,
// when they go into the user's folder. Each case runs the built
// library, loaded from a folder of its own, in a child process whose working
// directory is a fresh folder: a process-wide renderer and a library loaded
// from a copy are gone with it.
#include "MorvoEngineNative.h"

#include <OGRE/OgreException.h>

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kDataEntries[] = {"plugins.cfg", "resources.cfg", "media", "Roboto-Medium.ttf"};

// Which of the two folders holds the data.
enum class Data { InWorkingDirectory, BesideLibrary, InBoth, Nowhere };

// A saved configuration whose window size tells which folder it was read from.
void writeSavedConfig(const fs::path& folder, const char* videoMode)
{
    std::ofstream(folder / "ogre.cfg") << "Render System=OpenGL 3+ Rendering Subsystem\n"
                                          "[OpenGL 3+ Rendering Subsystem]\n"
                                          "Full Screen=No\n"
                                       << "Video Mode=" << videoMode << "\n";
}

// The run directory's data in `folder`. The two configuration files are
// copies, so that their relative locations ("./media") can only mean this
// folder's; media and font are links.
void placeData(const fs::path& folder)
{
    for (const char* name : kDataEntries) {
        const fs::path from = fs::path(MORVO_RUN_DIR) / name;
        if (fs::is_directory(from) || std::string(name) == "Roboto-Medium.ttf")
            fs::create_symlink(from, folder / name);
        else
            fs::copy_file(from, folder / name);
    }
}

std::set<std::string> entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

int framesLeft = 0;
void quitAfterFrames(float)
{
    // The loop ends after the iteration whose update posted the quit.
    if (--framesLeft == 0) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

// In the child: loads `library`, starts an engine in the working directory
// `workingDirectory`, renders a few frames and destroys it. What happened, as
// one line: "ran WIDTHxHEIGHT", "failed TYPE: DESCRIPTION" or what went wrong.
std::string runEngine(const fs::path& library, const fs::path& workingDirectory)
{
    if (chdir(workingDirectory.c_str()) != 0)
        return "chdir failed";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return std::string("dlopen: ") + dlerror();
    auto create = reinterpret_cast<decltype(&Engine_Create)>(dlsym(handle, "Engine_Create"));
    auto init = reinterpret_cast<decltype(&Engine_Init)>(dlsym(handle, "Engine_Init"));
    auto onUpdate =
        reinterpret_cast<decltype(&Engine_SetOnUpdateCallback)>(dlsym(handle, "Engine_SetOnUpdateCallback"));
    auto run = reinterpret_cast<decltype(&Engine_Run)>(dlsym(handle, "Engine_Run"));
    auto windowSize = reinterpret_cast<decltype(&Engine_GetWindowSize)>(dlsym(handle, "Engine_GetWindowSize"));
    auto destroy = reinterpret_cast<decltype(&Engine_Destroy)>(dlsym(handle, "Engine_Destroy"));
    if (!create || !init || !onUpdate || !run || !windowSize || !destroy)
        return "an export is missing";

    MorvoEngine* engine = create();
    std::string outcome;
    try {
        if (!init(engine)) {
            outcome = "cancelled";
        } else {
            uint32_t width = 0, height = 0;
            windowSize(engine, &width, &height);
            framesLeft = 3;
            onUpdate(engine, quitAfterFrames);
            const int32_t status = run(engine);
            outcome = status == 0 ? "ran " + std::to_string(width) + "x" + std::to_string(height)
                                  : "run returned " + std::to_string(status);
        }
    } catch (const Ogre::Exception& e) {
        outcome = std::string("failed ") +
                  (typeid(e) == typeid(Ogre::InvalidStateException) ? "InvalidState" : "other") + ": " +
                  e.getDescription();
    }
    destroy(engine);
    return outcome;
}

// Runs runEngine in a child process; its outcome comes back through a pipe.
std::string runEngineInChild(const fs::path& library, const fs::path& workingDirectory)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "pipe failed";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const std::string outcome = runEngine(library, workingDirectory);
        ssize_t written = write(channel[1], outcome.data(), outcome.size());
        _exit(written == ssize_t(outcome.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string outcome;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, size_t(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        outcome += " (child ended with status " + std::to_string(status) + ")";
    return outcome;
}

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "morvo-data-XXXXXX").string();
        top = mkdtemp(pattern.data());
        cwd = top / "cwd";
        libraryFolder = top / "library";
        fs::create_directory(cwd);
        fs::create_directory(libraryFolder);
        setenv("MORVO_CONFIG_DIALOG", "0", 1);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(top, ignored);
    }
    // A copy of the built library (the file its links lead to) in `folder`.
    fs::path copyLibrary(const fs::path& folder) const
    {
        const fs::path copy = folder / "libMorvoEngineNative.so";
        fs::copy_file(fs::canonical(MORVO_LIBRARY_PATH), copy);
        return copy;
    }

    fs::path top, cwd, libraryFolder;
};

}  // namespace

// Where each layout reads its data and writes its files. The expected data
// folder's ogre.cfg asks for 640 x 480, the other data folder's for
// 320 x 240: the window's size tells which one was read.
TEST_F(DataFolder, WorkingDirectoryFirstThenTheLibrarysFolder)
{
    struct Case {
        const char* name;
        Data data;
        bool throughLink;     // the library loaded through a link in a folder without data
        const char* written;  // "cwd" or "library": where Ogre.log and imgui.ini appear
    } cases[] = {
        {"data in the working directory", Data::InWorkingDirectory, false, "cwd"},
        {"data beside the library", Data::BesideLibrary, false, "library"},
        {"data beside the file a link to the library leads to", Data::BesideLibrary, true, "library"},
        {"data in both: the working directory wins", Data::InBoth, false, "cwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const bool cwdData = c.data == Data::InWorkingDirectory || c.data == Data::InBoth;
        const bool libraryData = c.data == Data::BesideLibrary || c.data == Data::InBoth;
        if (cwdData)
            placeData(cwd);
        if (libraryData)
            placeData(libraryFolder);
        const fs::path dataFolder = std::string(c.written) == "cwd" ? cwd : libraryFolder;
        const fs::path otherFolder = dataFolder == cwd ? libraryFolder : cwd;
        writeSavedConfig(dataFolder, "640 x 480");
        if (cwdData && libraryData)
            writeSavedConfig(otherFolder, "320 x 240");
        fs::path library = copyLibrary(libraryFolder);
        if (c.throughLink) {
            const fs::path linkFolder = top / "link";
            fs::create_directory(linkFolder);
            fs::create_symlink(library, linkFolder / "libMorvoEngineNative.so");
            library = linkFolder / "libMorvoEngineNative.so";
        }
        const std::set<std::string> otherBefore = entries(otherFolder);

        EXPECT_EQ(runEngineInChild(library, cwd), "ran 640x480");
        const std::set<std::string> written = entries(dataFolder);
        EXPECT_EQ(written.count("Ogre.log"), 1u);
        EXPECT_EQ(written.count("imgui.ini"), 1u);  // the GUI's layout, saved at the end
        EXPECT_EQ(entries(otherFolder), otherBefore) << "a file was written outside the data folder";
        if (c.throughLink)
            EXPECT_EQ(entries(top / "link"), std::set<std::string>{"libMorvoEngineNative.so"});
    }
}

// Installed data (<prefix>/LIBDIR/ for the library, <prefix>/DATADIR/ for
// the data), and data beside a library in a folder nobody may write: the
// written files go into the user's folder, $XDG_DATA_HOME/MorvoEngineNative
// (when absolute) or ~/.local/share/MorvoEngineNative, made when missing;
// nothing is written with the data or in the working directory. The saved
// configuration there asks for 640 x 480, the one in the data folder for
// 320 x 240.
TEST_F(DataFolder, InstalledOrUnwritableDataWritesInTheUserFolder)
{
    struct Case {
        const char* name;
        bool installed;           // else beside the library, its folder made read-only
        const char* xdgDataHome;  // nullptr: unset; "top": an absolute folder under the test's own
    } cases[] = {
        {"installed, XDG_DATA_HOME set", true, "top"},
        {"installed, XDG_DATA_HOME relative (ignored): ~/.local/share", true, "relative/is/ignored"},
        {"installed, XDG_DATA_HOME unset: ~/.local/share", true, nullptr},
        {"beside a library in a read-only folder", false, "top"},
    };
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Root writes in a read-only folder all the same.
        if (!c.installed && geteuid() == 0)
            continue;
        TearDown();
        SetUp();
        const fs::path prefix = top / "prefix", home = top / "home";
        const fs::path libraryHome = c.installed ? prefix / MORVO_INSTALL_LIBDIR : libraryFolder;
        const fs::path dataHome = c.installed ? prefix / MORVO_INSTALL_DATADIR : libraryFolder;
        fs::create_directories(libraryHome);
        fs::create_directories(dataHome);
        fs::create_directories(home);
        placeData(dataHome);
        writeSavedConfig(dataHome, "320 x 240");
        const bool xdg = c.xdgDataHome && std::string(c.xdgDataHome) == "top";
        const fs::path userFolder =
            xdg ? top / "xdg" / "MorvoEngineNative" : home / ".local" / "share" / "MorvoEngineNative";
        fs::create_directories(userFolder);
        writeSavedConfig(userFolder, "640 x 480");
        const fs::path library = copyLibrary(libraryHome);
        const std::set<std::string> dataBefore = entries(dataHome), cwdBefore = entries(cwd);
        if (!c.installed)
            fs::permissions(libraryFolder, fs::perms::owner_read | fs::perms::owner_exec);
        setenv("HOME", home.c_str(), 1);
        if (!c.xdgDataHome)
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", xdg ? (top / "xdg").c_str() : c.xdgDataHome, 1);

        EXPECT_EQ(runEngineInChild(library, cwd), "ran 640x480");
        setenv("HOME", savedHome.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        fs::permissions(libraryFolder, fs::perms::owner_all);
        const std::set<std::string> written = entries(userFolder);
        EXPECT_EQ(written.count("Ogre.log"), 1u);
        EXPECT_EQ(written.count("imgui.ini"), 1u);
        EXPECT_EQ(entries(dataHome), dataBefore) << "a file was written with the data";
        EXPECT_EQ(entries(cwd), cwdBefore) << "a file was written in the working directory";
    }
}

// The user's folder is made when missing (with its parents).
TEST_F(DataFolder, UserFolderIsMadeWhenMissing)
{
    const fs::path prefix = top / "prefix";
    fs::create_directories(prefix / MORVO_INSTALL_LIBDIR);
    fs::create_directories(prefix / MORVO_INSTALL_DATADIR);
    placeData(prefix / MORVO_INSTALL_DATADIR);
    const fs::path library = copyLibrary(prefix / MORVO_INSTALL_LIBDIR);
    setenv("XDG_DATA_HOME", (top / "not" / "yet").c_str(), 1);
    const std::string outcome = runEngineInChild(library, cwd);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(outcome.rfind("ran ", 0), 0u) << outcome;
    EXPECT_EQ(entries(top / "not" / "yet" / "MorvoEngineNative").count("Ogre.log"), 1u);
}

// Neither folder holds plugins.cfg: start-up looks in the working directory,
// as it always has, and fails with the usual exception; its log is there.
TEST_F(DataFolder, NoFolderWithPluginsCfgFailsAsBefore)
{
    for (const char* name : {"resources.cfg", "media", "Roboto-Medium.ttf"})
        fs::create_symlink(fs::path(MORVO_RUN_DIR) / name, libraryFolder / name);
    const fs::path library = copyLibrary(libraryFolder);

    EXPECT_EQ(runEngineInChild(library, cwd),
              "failed InvalidState: Cannot initialise - no render system has been selected.");
    EXPECT_EQ(entries(cwd), std::set<std::string>{"Ogre.log"});
    EXPECT_EQ(entries(libraryFolder).count("Ogre.log"), 0u);
}

// A relative plug-in folder (or none) in a plugins.cfg beside the library
// means one beside the library, whether or not it starts with ".". (The
// shipped file's absolute folder is taken as written: the cases above.)
TEST_F(DataFolder, RelativePluginFolderIsTakenFromTheDataFolder)
{
    std::ifstream shipped(fs::path(MORVO_RUN_DIR) / "plugins.cfg");
    std::string systemFolder;
    for (std::string line; std::getline(shipped, line);)
        if (line.rfind("PluginFolder=", 0) == 0)
            systemFolder = line.substr(std::string("PluginFolder=").size());
    ASSERT_FALSE(systemFolder.empty());

    const std::string pluginFolders[] = {"plugins", "./plugins", ""};
    for (const std::string& folder : pluginFolders) {
        SCOPED_TRACE("PluginFolder=" + folder);
        TearDown();
        SetUp();
        placeData(libraryFolder);
        // The plug-ins the shipped file names, linked into a folder of the data.
        const fs::path plugins = libraryFolder / (folder.empty() ? "." : folder);
        fs::create_directories(plugins);
        // (The renderer adds its version to the file name it opens.)
        for (const auto& entry : fs::directory_iterator(systemFolder)) {
            const std::string file = entry.path().filename().string();
            if (file.rfind("RenderSystem_GL3Plus.so", 0) == 0 || file.rfind("Codec_STBI.so", 0) == 0)
                fs::create_symlink(entry.path(), plugins / file);
        }
        fs::remove(libraryFolder / "plugins.cfg");
        std::ofstream(libraryFolder / "plugins.cfg")
            << "PluginFolder=" << folder << "\nPlugin=RenderSystem_GL3Plus\nPlugin=Codec_STBI\n";
        writeSavedConfig(libraryFolder, "640 x 480");

        EXPECT_EQ(runEngineInChild(copyLibrary(libraryFolder), cwd), "ran 640x480");
        EXPECT_TRUE(entries(cwd).empty());
    }
}
