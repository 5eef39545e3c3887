// Footing on OGRE 1.12: what the engine's start-up and teardown need that the
// renderer does differently here (file-only log, the configuration dialog
// switch for unattended runs, the shader generator standing in for the two
// material systems, the X11 window handed to the renderer).
#pragma once

#include <OGRE/OgreCommon.h>

#include <memory>
#include <string>
#include <vector>

namespace OgreBites {
class SGTechniqueResolverListener;
}
namespace Ogre {
class LogManager;
class Root;
class SceneManager;
}  // namespace Ogre

namespace morvo::ogre1 {

// A log manager whose default log is "Ogre.log", written to the file only
// (the root would otherwise also echo it to stdout). Owned by the caller,
// deleted after the root.
Ogre::LogManager* createFileOnlyLog(const char* fileName);

// Loads the plug-ins `pluginsFile` names, as the root does with the file it
// is made with, but with a relative "PluginFolder" (or none) taken from
// `dataFolder` rather than the working directory; an absolute one, and
// OGRE_PLUGIN_DIR, which the root honours too, as they are. A missing file
// loads nothing, with a line in the log, as with the root.
void loadPlugins(Ogre::Root* root, const std::string& pluginsFile, const std::string& dataFolder);

// Whether the X display the renderer's GL plug-in opens (DISPLAY) answers.
// Without one that plug-in raises inside the root's constructor and is then
// unloaded, taking the exception's clean-up code with it: whoever catches it
// dies at the end of the handler. So start-up asks first.
bool displayAvailable();

// Lets the user pick and configure the render system. The native dialog is
// shown at every start, opening on the saved configuration (configFile, read
// as saved_config.h says), unless MORVO_CONFIG_DIALOG=0, which uses the saved
// configuration when valid, else the OpenGL 3+ render system with its
// defaults. false: the user cancelled.
bool showConfigDialog(Ogre::Root* root, const std::string& configFile);

// The render-window parameter naming the native window on X11.
const char* nativeWindowParameter();

// The shader generator, standing in for the physically based and unlit
// material systems: the engine's lighting (lighting.h) for lit passes, the
// material's colour for unlit ones; its shader library comes from archives
// under the data folder. It must go before the root.
class LightingStage;
class ShaderGenerator {
public:
    explicit ShaderGenerator(const std::string& dataFolder);
    ~ShaderGenerator();
    ShaderGenerator(const ShaderGenerator&) = delete;
    ShaderGenerator& operator=(const ShaderGenerator&) = delete;
    void attach(Ogre::SceneManager* sceneManager);
    LightingStage& lighting() { return *lighting_; }

private:
    std::unique_ptr<OgreBites::SGTechniqueResolverListener> techniqueResolver_;
    std::unique_ptr<LightingStage> lighting_;
};
// Library folders of the shader generator, relative to the data folder, in
// the order they are registered. Its example materials (RTShaderLib/materials)
// are left out: the generator would build programs for every one of them at
// start-up, and neither the library nor its hosts use them.
std::vector<std::string> shaderLibraryPaths();

}  // namespace morvo::ogre1
