// Engine_Init: the start-up steps in the order they run. Each failure leaves
// as an exception with what the earlier steps made still held by the engine,
// for Engine_Destroy to release.
#include "engine/engine_core.h"

#include "engine/data_folder.h"
#include "engine/startup_faults.h"
#include "engine/startup_rules.h"
#include "morvoengine/common.h"
#include "platform/ogre1/batching.h"
#include "platform/ogre1/json_materials.h"
#include "platform/ogre1/lighting.h"
#include "platform/ogre1/primitives.h"
#include "platform/ogre1/saved_config.h"
#include "platform/ogre1/renderer_startup.h"
#include "platform/ogre1/work_queue.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreHardwareBufferManager.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreStringConverter.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>

namespace morvo::engine {

namespace {

const char* const kWindowTitle = "MorvoEngine v0.1";
const char* const kConfigFile = "ogre.cfg";
const char* const kLogFile = "Ogre.log";
const char* const kPluginsFile = "plugins.cfg";
const char* const kInitSource = "GraphicsSystem::initialize";
const char* const kSourceFile = "morvoengine";
const uint32_t kDefaultVisibilityFlags = 0xFFFFFFFFu & ~uint32_t(MORVO_SELECTION_VISIBILITY_FLAG);

// Start-up failures carry the source of the start-up and this file's name.
[[noreturn]] void raise(Ogre::Exception::ExceptionCodes code, const char* description, long line)
{
    Ogre::ExceptionFactory::throwException(code, description, kInitSource, kSourceFile, line);
}

// An injected start-up fault raised inside the renderer: the renderer's
// exception for that kind of failure.
void rendererFault(morvo::engine::StartupStep step, Ogre::Exception::ExceptionCodes code)
{
    if (morvo::engine::startupFails(step))
        Ogre::ExceptionFactory::throwException(code, "injected start-up fault", "morvo::startupFault", kSourceFile,
                                               __LINE__);
}

}  // namespace

bool Engine::init()
{
    // Decided once: every file below is read in the data folder, and the
    // three the library writes are read and written in the write folder.
    dataFolder_ = morvo::engine::dataFolder();
    writeFolder_ = morvo::engine::writeFolder(dataFolder_);
    startSdl();
    if (!createRoot())
        return false;
    createWindow();
    registerResources();
    createSceneManager();
    useOwnGuiContext();
    overlay_.start(dataFolder_, writeFolder_);
    started_ = true;
    return true;
}

void Engine::startSdl()
{
    if (morvo::engine::startupFails(morvo::engine::StartupStep::SdlInit) ||
        SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        raise(Ogre::Exception::ERR_INTERNAL_ERROR, "Cannot initialize SDL2!", __LINE__);
}

// The root, the render system chosen in the configuration dialog, and the
// renderer's own initialisation (without a window). False: cancelled.
bool Engine::createRoot()
{
    const std::string logFile = writeFolder_ + kLogFile;
    const std::string configFile = writeFolder_ + kConfigFile;
    if (!logManager_ && !Ogre::LogManager::getSingletonPtr())
        logManager_ = morvo::ogre1::createFileOnlyLog(logFile.c_str());
    rendererFault(morvo::engine::StartupStep::Root, Ogre::Exception::ERR_INTERNAL_ERROR);
    // The renderer's own text, raised here where it can be caught.
    if (!morvo::ogre1::displayAvailable())
        raise(Ogre::Exception::ERR_RENDERINGAPI_ERROR, "Couldn`t open X display", __LINE__);
    if (dataFolder_.empty()) {
        root_ = new Ogre::Root(kPluginsFile, configFile, logFile);
    } else {
        // The root would look for a plug-in folder such as "plugins" in the
        // working directory: the engine loads them from the data folder.
        root_ = new Ogre::Root("", configFile, logFile);
        morvo::ogre1::loadPlugins(root_, dataFolder_ + kPluginsFile, dataFolder_);
    }
    morvo::ogre1::replaceWorkQueue(root_);

    if (morvo::engine::startupFails(morvo::engine::StartupStep::Dialog) ||
        !morvo::ogre1::showConfigDialog(root_, configFile)) {
        delete root_;
        root_ = nullptr;
        return false;
    }
    root_->initialise(false, "OGRE Render Window", "");
    root_->addFrameListener(this);
    return true;
}

// The SDL window at the configured size, and the renderer's window bound to it.
void Engine::createWindow()
{
    const Ogre::ConfigOptionMap& options = root_->getRenderSystem()->getConfigOptions();
    const VideoMode mode = parseVideoMode(options);
    if (mode.clamped)
        Ogre::LogManager::getSingleton().logWarning(
            "Video Mode \"" + configOptionValue(options, "Video Mode") +
            "\" is outside the window sizes possible (1 to " + std::to_string(kLargestWindowSide) +
            " pixels a side): the window is made " + std::to_string(std::max(mode.width, 1u)) + " x " +
            std::to_string(std::max(mode.height, 1u)));
    const bool fullScreen = Ogre::StringConverter::parseBool(configOptionValue(options, "Full Screen"), false);

    const int position = fullScreen ? SDL_WINDOWPOS_UNDEFINED_DISPLAY(0) : SDL_WINDOWPOS_CENTERED_DISPLAY(0);
    if (!morvo::engine::startupFails(morvo::engine::StartupStep::Window))
        sdlWindow_ = SDL_CreateWindow(
            kWindowTitle, position, position, static_cast<int>(mode.width), static_cast<int>(mode.height),
            SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN : 0));

    SDL_SysWMinfo wmInfo;
    SDL_VERSION(&wmInfo.version);
    if (morvo::engine::startupFails(morvo::engine::StartupStep::WmQuery) ||
        SDL_GetWindowWMInfo(sdlWindow_, &wmInfo) == SDL_FALSE)
        raise(Ogre::Exception::ERR_INTERNAL_ERROR, "Couldn't get WM Info! (SDL2)", __LINE__);
    if (wmInfo.subsystem != SDL_SYSWM_X11)
        raise(Ogre::Exception::ERR_NOT_IMPLEMENTED, "Unexpected WM! (SDL2)", __LINE__);

    Ogre::NameValuePairList params;
    params[morvo::ogre1::nativeWindowParameter()] =
        Ogre::StringConverter::toString(static_cast<unsigned long>(wmInfo.info.x11.window));
    params["title"] = kWindowTitle;
    params["gamma"] = "true";
    // The anti-aliasing chosen in the dialog or saved in "ogre.cfg", under
    // the names this render system gives the option and the parameter.
    params[morvo::ogre1::antiAliasingParameter()] = configOptionValue(options, morvo::ogre1::antiAliasingOption());
    params["vsync"] = configOptionValue(options, "VSync");
    params["reverse_depth"] = "Yes";
    rendererFault(morvo::engine::StartupStep::RenderWindow, Ogre::Exception::ERR_RENDERINGAPI_ERROR);
    // X11 has no windows without area: a zero width or height (what a
    // "Video Mode" without digits reads as) would end the process with an
    // X error. SDL makes its window at least one pixel wide and high too.
    renderWindow_ = root_->createRenderWindow(kWindowTitle, std::max(mode.width, 1u), std::max(mode.height, 1u),
                                              fullScreen, &params);
    releaseAtExit();
}

// The resource locations of "resources.cfg", the material systems, then
// every resource group and the JSON material files among them.
void Engine::registerResources()
{
    rendererFault(morvo::engine::StartupStep::Resources, Ogre::Exception::ERR_FILE_NOT_FOUND);
    loadResourceLocations(dataFolder_);
    rendererFault(morvo::engine::StartupStep::MaterialSystems, Ogre::Exception::ERR_ITEM_NOT_FOUND);
    shaderGenerator_ = std::make_unique<morvo::ogre1::ShaderGenerator>(configuredMaterialDataFolder(dataFolder_));
    rendererFault(morvo::engine::StartupStep::ResourceGroups, Ogre::Exception::ERR_FILE_NOT_FOUND);
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    // The hosts' physically based and unlit datablocks, beside the scripts.
    morvo::ogre1::loadJsonMaterials();
    // A first program's meshes: an item needs no mesh of the host's own.
    morvo::ogre1::createPrimitiveMeshes(Ogre::HardwareBufferManager::getSingleton());
}

void Engine::createSceneManager()
{
    rendererFault(morvo::engine::StartupStep::SceneManager, Ogre::Exception::ERR_ITEM_NOT_FOUND);
    sceneManager_ = root_->createSceneManager(Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME, "ExampleSMInstance");
    shaderGenerator_->attach(sceneManager_);
    sceneManager_->getRootSceneNode()->setListener(this);
    // Objects start without the selection bit, so that only what the host
    // selects is outlined in the editor view.
    Ogre::MovableObject::setDefaultVisibilityFlags(kDefaultVisibilityFlags);
    sceneManager_->setShadowDirectionalLightExtrusionDistance(500.0f);
    sceneManager_->setShadowFarDistance(100.0f);
    shaderGenerator_->lighting().enableSunShadows(sceneManager_);
    batching_ = std::make_unique<morvo::ogre1::Batching>(sceneManager_);
}

}  // namespace morvo::engine
