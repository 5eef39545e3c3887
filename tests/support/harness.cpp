/*
 * Gives each engine test a throwaway working directory and a way to run a fixed number of frames
 * and look at the result. The directory is built from symlinks to the shared run files and becomes
 * the process's current directory before the engine starts, so relative paths resolve inside it.
 * The frame loop is stopped through SDL's event queue, with a file-level counter shared between
 * the fixture and its update callback. Pixels are then copied from the back buffer, so they have
 * to be read while the engine still exists.
 */
#include "harness.h"

#include <OGRE/OgreImage.h>
#include <OGRE/OgrePixelFormat.h>
#include <OGRE/OgreRenderWindow.h>

#include <SDL2/SDL.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace morvo_test {

// The leading control byte keeps the marker apart from ordinary file content, which is compared
// with it by value.
const char* const RunDirectory::kRemove = "\x01remove";

RunDirectory::RunDirectory(Files files)
{
    previous_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "morvo-run-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    for (const char* name : {"plugins.cfg", "resources.cfg", "media", "Roboto-Medium.ttf"})
        fs::create_symlink(fs::path(MORVO_RUN_DIR) / name, fs::path(path_) / name);
    for (const auto& [name, content] : files) {
        // The link has to go first: writing through it would overwrite the shared file it points
        // to. Removing a name that does not exist is harmless.
        fs::remove(fs::path(path_) / name);
        if (content != kRemove)
            write(name, content);
    }
    fs::current_path(path_);
    // Nobody answers a dialog in a test.
    setenv("MORVO_CONFIG_DIALOG", "0", 1);
}

RunDirectory::~RunDirectory()
{
    // Step out before deleting, so the process is not left in a removed directory. Links are
    // deleted without touching their targets, and the error code keeps a failed removal from
    // throwing out of the destructor.
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void RunDirectory::write(const std::string& name, const std::string& content) const
{
    std::ofstream(fs::path(path_) / name) << content;
}

namespace {
int framesToRun = 0;
void quitAfterFrames(float)
{
    if (--framesToRun == 0) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}
}  // namespace

void EngineTest::SetUp()
{
    dir = new RunDirectory();
    engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
}

void EngineTest::TearDown()
{
    // The engine goes first, while its working directory still exists.
    Engine_Destroy(engine);
    engine = nullptr;
    delete dir;
    dir = nullptr;
}

void EngineTest::runFrames(int frames)
{
    // A quit event ends the loop after the iteration that drains it, so it
    // is posted during the update of the iteration before the last one.
    framesToRun = frames - 1;
    if (framesToRun == 0) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    OnUpdateCallback& onUpdate = core().callbacks().onUpdate;
    const OnUpdateCallback previous = onUpdate;
    // A callback the test installed stays in place, so with more than one frame that callback has
    // to post the quit event itself.
    if (!previous)
        onUpdate = quitAfterFrames;
    ASSERT_EQ(Engine_Run(engine), 0);
    onUpdate = previous;
}

bool onFrameStats(uint32_t x, uint32_t y)
{
    const ImGuiWindow* stats = ImGui::GetCurrentContext() ? ImGui::FindWindowByName("Frame Stats") : nullptr;
    if (!stats)
        return false;
    const float px = float(x), py = float(y);
    // With a window at x 10 and 100 wide, columns 9 to 110 count as on it.
    return px >= stats->Pos.x - 1 && px < stats->Pos.x + stats->Size.x + 1 && py >= stats->Pos.y - 1 &&
           py < stats->Pos.y + stats->Size.y + 1;
}

Pixels readWindowPixels(MorvoEngine* engine)
{
    Pixels pixels;
    Ogre::RenderWindow* window = morvo::unwrap(engine)->renderWindow();
    pixels.width = window->getWidth();
    pixels.height = window->getHeight();
    pixels.rgba.resize(size_t(pixels.width) * pixels.height * 4);
    // The box wraps the vector's memory, so the copy lands directly in the result.
    Ogre::PixelBox box(pixels.width, pixels.height, 1, Ogre::PF_BYTE_RGBA, pixels.rgba.data());
    window->copyContentsToMemory(box, box, Ogre::RenderTarget::FB_BACK);
    return pixels;
}

}  // namespace morvo_test

namespace morvo_test {
void savePixels(const Pixels& pixels, const std::string& path)
{
    Ogre::Image image;
    image.loadDynamicImage(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 1,
                           Ogre::PF_BYTE_RGBA);
    image.save(path);
}
}  // namespace morvo_test
