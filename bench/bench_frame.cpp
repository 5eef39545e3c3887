// The frame loop with the GUI overlay against a program written by hand with
// the same libraries (SDL2 window, OGRE 1.12 GL3+ with the shader generator,
// the GUI library's OpenGL 3 back end), drawing the same scene at the same
// window size: 100 lit spheres in a 10 x 10 grid, one directional light, the
// same clear colour, and the same "Frame Stats" GUI window over it.
//
// Each side runs in its own process (one OGRE root per process), the two
// alternating; each measures the mean frame time over its frames after a
// warm-up. The ratio of the medians is printed (target: at most 1.05).
//
//   bench_frame [frames per run] [runs]          (from the run directory)
//   bench_frame ours FRAMES | raw FRAMES WIDTH HEIGHT    (one side)
#include "MorvoEngineNative.h"
#include "engine/engine.h"
#include "handles.h"

#include <OGRE/Bites/OgreSGTechniqueResolverListener.h>
#include <OGRE/Bites/OgreWindowEventUtilities.h>
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreConfigFile.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreStringConverter.h>
#include <OGRE/OgreViewport.h>
#include <OGRE/RTShaderSystem/OgreRTShaderSystem.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWarmUp = 30;
constexpr int kSide = 10;  // 10 x 10 items

Ogre::Vector3 itemPosition(int i)
{
    return {2.5f * (i % kSide) - 11.25f, 0, 2.5f * (i / kSide) - 11.25f};
}
const Ogre::Vector3 kCameraAt(0, 18, 26);

// With MORVO_BENCH_SHOT=<prefix> set, each side saves its last frame as
// <prefix>-<side>.png, to check that both draw the same picture.
void saveShot(Ogre::RenderWindow* window, const char* side)
{
    if (const char* prefix = std::getenv("MORVO_BENCH_SHOT"))
        window->writeContentsToFile(std::string(prefix) + "-" + side + ".png");
}

// ---------------------------------------------------------------------------
// Ours: a host of the library, through its exports.

struct OursRun {
    int frames = 0;
    int wanted = 0;
    Clock::time_point start, end;
} ours;

void countFrame(float)
{
    ++ours.frames;
    if (ours.frames == kWarmUp)
        ours.start = Clock::now();
    if (ours.frames == kWarmUp + ours.wanted) {
        ours.end = Clock::now();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

int runOurs(int frames)
{
    MorvoEngine* engine = Engine_Create();
    if (!Engine_Init(engine)) {
        std::fprintf(stderr, "engine did not start\n");
        return 1;
    }
    MorvoSceneManager* scene = Engine_GetSceneManager(engine);
    MorvoSceneNode* root = SceneMgr_GetRootNode(scene);
    for (int i = 0; i < kSide * kSide; ++i) {
        MorvoItem* item = SceneMgr_CreateItem(engine, scene, "Prefab_Sphere");
        MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, root);
        // An item handle is also the movable-object handle of the same object.
        SceneNode_AttachObject(node, morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(item))));
        const Ogre::Vector3 p = itemPosition(i);
        const float position[3] = {p.x, p.y, p.z}, scale[3] = {0.01f, 0.01f, 0.01f};
        SceneNode_SetPosition(node, position);
        SceneNode_SetScale(node, scale);
    }
    MorvoCamera* camera = SceneMgr_CreateCamera(engine, scene, "BenchCamera");
    MorvoSceneNode* cameraNode = SceneNode_CreateChildSceneNode(engine, root);
    SceneNode_AttachObject(cameraNode, morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(camera))));
    const float at[3] = {kCameraAt.x, kCameraAt.y, kCameraAt.z}, target[3] = {0, 0, 0};
    SceneNode_SetPosition(cameraNode, at);
    SceneNode_LookAt(cameraNode, target, MORVO_TRANSFORM_SPACE_WORLD);
    Engine_CreateGameWorkspace(engine, camera);

    uint32_t width, height;
    Engine_GetWindowSize(engine, &width, &height);
    ours.wanted = frames;
    Engine_SetOnUpdateCallback(engine, countFrame);
    Engine_Run(engine);
    const double seconds = std::chrono::duration<double>(ours.end - ours.start).count();
    std::printf("window %u %u\nframe_ms %.6f\n", width, height, seconds / frames * 1e3);
    saveShot(morvo::unwrap(engine)->renderWindow(), "ours");
    Engine_Destroy(engine);
    return 0;
}

// ---------------------------------------------------------------------------
// Raw: the same picture with the libraries alone.

struct GuiOverlay : Ogre::FrameListener {
    Ogre::RenderWindow* window = nullptr;
    bool frameRenderingQueued(const Ogre::FrameEvent&) override
    {
        ImGui::Render();
        Ogre::Root::getSingleton().getRenderSystem()->_setRenderTarget(window);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        return true;
    }
};

int runRaw(int frames, unsigned width, unsigned height)
{
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    auto* logs = new Ogre::LogManager;
    logs->createLog("Ogre.log", true, false, false);
    auto* root = new Ogre::Root("plugins.cfg", "ogre.cfg", "Ogre.log");
    if (!root->restoreConfig())
        root->setRenderSystem(root->getRenderSystemByName("OpenGL 3+ Rendering Subsystem"));
    root->initialise(false);
    const Ogre::ConfigOptionMap& options = root->getRenderSystem()->getConfigOptions();
    const auto option = [&](const char* name) {
        auto it = options.find(name);
        return it == options.end() ? std::string() : it->second.currentValue;
    };

    SDL_Window* sdlWindow = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(width),
                                             int(height), SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(sdlWindow, &info);
    Ogre::NameValuePairList params;
    params["parentWindowHandle"] = Ogre::StringConverter::toString((unsigned long)info.info.x11.window);
    params["gamma"] = "true";
    params["FSAA"] = option("FSAA");
    params["vsync"] = option("VSync");
    params["reverse_depth"] = "Yes";
    Ogre::RenderWindow* window = root->createRenderWindow("raw", width, height, false, &params);

    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    Ogre::ConfigFile resources;
    resources.load("resources.cfg", "\t:=", true);
    for (const auto& section : resources.getSettingsBySection())
        if (section.first != "Hlms")
            for (const auto& setting : section.second)
                groups.addResourceLocation(setting.second, setting.first, section.first);
    std::string media = resources.getSetting("DoNotUseAsResource", "Hlms", ".");
    for (const char* path : {"/RTShaderLib/GLSL", "/RTShaderLib/materials", "/ShadowVolume"})
        groups.addResourceLocation(media + path, "FileSystem", Ogre::RGN_INTERNAL);
    Ogre::RTShader::ShaderGenerator::initialize();
    auto* generator = Ogre::RTShader::ShaderGenerator::getSingletonPtr();
    generator->getRenderState(Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME)
        ->addTemplateSubRenderState(generator->createSubRenderState(Ogre::RTShader::PerPixelLighting::Type));
    OgreBites::SGTechniqueResolverListener resolver(generator);
    Ogre::MaterialManager::getSingleton().addListener(&resolver);
    groups.initialiseAllResourceGroups();

    Ogre::SceneManager* scene = root->createSceneManager();
    generator->addSceneManager(scene);
    for (int i = 0; i < kSide * kSide; ++i) {
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(itemPosition(i));
        node->setScale(0.01f, 0.01f, 0.01f);
        node->attachObject(scene->createEntity("Prefab_Sphere"));
    }
    Ogre::Camera* camera = scene->createCamera("BenchCamera");
    Ogre::SceneNode* cameraNode = scene->getRootSceneNode()->createChildSceneNode(kCameraAt);
    cameraNode->attachObject(camera);
    cameraNode->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD);
    camera->setNearClipDistance(1);
    camera->setFarClipDistance(1000);
    camera->setAutoAspectRatio(true);
    Ogre::Viewport* viewport = window->addViewport(camera);
    viewport->setBackgroundColour(Ogre::ColourValue(0.2f, 0.4f, 0.6f));
    viewport->setMaterialScheme(Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME);
    viewport->setOverlaysEnabled(false);

    Ogre::Light* light = scene->createLight();
    Ogre::SceneNode* lightNode = scene->getRootSceneNode()->createChildSceneNode();
    lightNode->attachObject(light);
    light->setType(Ogre::Light::LT_DIRECTIONAL);
    light->setPowerScale(3.14f);
    lightNode->setDirection(Ogre::Vector3(-1, -1, -1).normalisedCopy(), Ogre::Node::TS_WORLD);
    scene->setAmbientLight(Ogre::ColourValue(0.3f, 0.5f, 0.7f) * 0.075f);

    ImGui::CreateContext();
    ImGui_ImplOpenGL3_Init("#version 130");
    if (FILE* font = std::fopen("Roboto-Medium.ttf", "rb")) {
        std::fclose(font);
        ImGui::GetIO().Fonts->AddFontFromFileTTF("Roboto-Medium.ttf", 14.0f);
    }
    GuiOverlay overlay;
    overlay.window = window;
    root->addFrameListener(&overlay);

    Clock::time_point start, last = Clock::now();
    for (int frame = 0; frame < kWarmUp + frames; ++frame) {
        if (frame == kWarmUp)
            start = Clock::now();
        OgreBites::WindowEventUtilities::messagePump();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        const Clock::time_point now = Clock::now();
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = std::max(1e-6f, std::chrono::duration<float>(now - last).count());
        last = now;
        io.DisplaySize = ImVec2(float(window->getWidth()), float(window->getHeight()));
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        ImGui::Begin("Frame Stats", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
        ImGui::Text("Avg. framerate %.3f ms (%.1f FPS)", 1000.0f / io.Framerate, io.Framerate);
        ImGui::End();
        root->renderOneFrame();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("window %u %u\nframe_ms %.6f\n", window->getWidth(), window->getHeight(), seconds / frames * 1e3);

    saveShot(window, "raw");
    root->removeFrameListener(&overlay);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
    Ogre::MaterialManager::getSingleton().removeListener(&resolver);
    Ogre::RTShader::ShaderGenerator::destroy();
    delete root;
    SDL_DestroyWindow(sdlWindow);
    SDL_Quit();
    delete logs;
    return 0;
}

// ---------------------------------------------------------------------------
// Driver

struct Side {
    double frameMs = -1;
    unsigned width = 0, height = 0;
};

Side runChild(const std::string& command)
{
    Side side;
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return side;
    char line[256];
    while (std::fgets(line, sizeof line, child)) {
        std::sscanf(line, "window %u %u", &side.width, &side.height);
        std::sscanf(line, "frame_ms %lf", &side.frameMs);
    }
    pclose(child);
    return side;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("MORVO_CONFIG_DIALOG", "0", 0);
    if (chdir(MORVO_RUN_DIR) != 0) {
        std::perror(MORVO_RUN_DIR);
        return 1;
    }
    if (argc > 2 && std::strcmp(argv[1], "ours") == 0)
        return runOurs(std::atoi(argv[2]));
    if (argc > 4 && std::strcmp(argv[1], "raw") == 0)
        return runRaw(std::atoi(argv[2]), unsigned(std::atoi(argv[3])), unsigned(std::atoi(argv[4])));

    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 1;
    self[length] = 0;
    const std::string program = std::string("'") + self + "'";

    std::vector<double> oursMs, rawMs;
    Side lastOurs, lastRaw;
    for (int r = 0; r < runs; ++r) {
        lastOurs = runChild(program + " ours " + std::to_string(frames) + " 2>/dev/null");
        if (lastOurs.frameMs <= 0) {
            std::printf("frame: our side did not run\n");
            return 1;
        }
        lastRaw = runChild(program + " raw " + std::to_string(frames) + " " + std::to_string(lastOurs.width) + " " +
                           std::to_string(lastOurs.height) + " 2>/dev/null");
        if (lastRaw.frameMs <= 0) {
            std::printf("frame: the raw side did not run\n");
            return 1;
        }
        oursMs.push_back(lastOurs.frameMs);
        rawMs.push_back(lastRaw.frameMs);
    }
    const double ours = median(oursMs), raw = median(rawMs), ratio = ours / raw;
    std::printf("frame: 100 items and the GUI window, %u x %u (raw %u x %u), %d frames, %d runs each\n",
                lastOurs.width, lastOurs.height, lastRaw.width, lastRaw.height, frames, runs);
    std::printf("  ours  %8.3f ms  %7.1f FPS\n", ours, 1e3 / ours);
    std::printf("  raw   %8.3f ms  %7.1f FPS\n", raw, 1e3 / raw);
    char oursText[32], rawText[32];
    std::snprintf(oursText, sizeof oursText, "%.3f", ours);
    std::snprintf(rawText, sizeof rawText, "%.3f", raw);
    std::printf("row\tframe, 100 items + GUI (ms; FPS %.1f vs %.1f)\t%s\t%s\t%.3f\t<= 1.05\t%s\n", 1e3 / ours,
                1e3 / raw, oursText, rawText, ratio, ratio <= 1.05 ? "yes" : "no");
    return 0;
}
