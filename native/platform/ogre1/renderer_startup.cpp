#include "platform/ogre1/renderer_startup.h"

#include "platform/ogre1/lighting.h"
#include "platform/ogre1/saved_config.h"

#include <OGRE/Bites/OgreBitesConfigDialog.h>
#include <OGRE/Bites/OgreSGTechniqueResolverListener.h>
#include <OGRE/OgreConfigFile.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreStringConverter.h>
#include <OGRE/RTShaderSystem/OgreRTShaderSystem.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace morvo::ogre1 {

namespace {
bool dialogSwitchedOff()
{
    const char* value = std::getenv("MORVO_CONFIG_DIALOG");
    return value && std::strcmp(value, "0") == 0;
}
}  // namespace

Ogre::LogManager* createFileOnlyLog(const char* fileName)
{
    auto* logManager = new Ogre::LogManager();
    logManager->createLog(fileName, true, false, false);
    return logManager;
}

void loadPlugins(Ogre::Root* root, const std::string& pluginsFile, const std::string& dataFolder)
{
    Ogre::ConfigFile cfg;
    try {
        cfg.load(pluginsFile);
    } catch (const Ogre::Exception& e) {
        Ogre::LogManager::getSingleton().logError(e.getDescription() + " - skipping automatic plugin loading");
        return;
    }
    std::string folder = cfg.getSetting("PluginFolder");
    Ogre::StringUtil::trim(folder);
    if (folder.empty() || folder.front() != '/')
        folder = dataFolder + folder;
    if (const char* fromEnvironment = std::getenv("OGRE_PLUGIN_DIR"))
        folder = fromEnvironment;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    for (const std::string& plugin : cfg.getMultiSetting("Plugin"))
        root->loadPlugin(folder + plugin);
}

bool displayAvailable()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

bool showConfigDialog(Ogre::Root* root, const std::string& configFile)
{
    // The saved choice is read here rather than by the root, so that an
    // "MSAA" line reaches this render system's "FSAA" option.
    const bool restored = restoreSavedConfig(root, configFile);
    if (!dialogSwitchedOff()) {
        // The dialog opens on the restored choice; accepting saves it.
        if (!OgreBites::getNativeConfigDialog()->display())
            return false;
        root->saveConfig();
        return true;
    }

    if (restored)
        return true;
    // No usable "ogre.cfg": the OpenGL 3+ render system with its defaults,
    // else whatever render system was loaded. With none, the render system
    // stays unset and the root's initialisation reports it.
    Ogre::RenderSystem* renderSystem = root->getRenderSystemByName("OpenGL 3+ Rendering Subsystem");
    if (!renderSystem && !root->getAvailableRenderers().empty())
        renderSystem = root->getAvailableRenderers().front();
    if (renderSystem)
        root->setRenderSystem(renderSystem);
    return true;
}

const char* nativeWindowParameter()
{
    // "externalWindowHandle" renders too, but breaks resizing and ends the
    // process with an X error at teardown; a child of the SDL window does not.
    return "parentWindowHandle";
}

std::vector<std::string> shaderLibraryPaths() { return {"RTShaderLib/GLSL", "ShadowVolume"}; }

ShaderGenerator::ShaderGenerator(const std::string& dataFolder)
{
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const std::string& path : shaderLibraryPaths())
        groups.addResourceLocation(dataFolder + path, "FileSystem", Ogre::RGN_INTERNAL, false, true);

    Ogre::RTShader::ShaderGenerator::initialize();
    auto* generator = Ogre::RTShader::ShaderGenerator::getSingletonPtr();
    lighting_ = std::make_unique<LightingStage>();

    techniqueResolver_ = std::make_unique<OgreBites::SGTechniqueResolverListener>(generator);
    Ogre::MaterialManager::getSingleton().addListener(techniqueResolver_.get());
}

void ShaderGenerator::attach(Ogre::SceneManager* sceneManager)
{
    if (auto* generator = Ogre::RTShader::ShaderGenerator::getSingletonPtr())
        generator->addSceneManager(sceneManager);
}

ShaderGenerator::~ShaderGenerator()
{
    if (techniqueResolver_) {
        if (auto* materials = Ogre::MaterialManager::getSingletonPtr())
            materials->removeListener(techniqueResolver_.get());
        techniqueResolver_.reset();
    }
    if (Ogre::RTShader::ShaderGenerator::getSingletonPtr())
        Ogre::RTShader::ShaderGenerator::destroy();
    lighting_.reset();
}

}  // namespace morvo::ogre1
