// Fuzz target: the saved-configuration reader on one file's bytes, with the
// OpenGL 3+ render system loaded (it needs an X display: run it under
// scripts/with-display.sh). Whatever the file holds, the reader returns, and
// it applies the file whole or not at all: refused, no option of any render
// system has changed; used, the render system it names is the root's and
// accepts its options.
#include "platform/ogre1/saved_config.h"

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRoot.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

using Options = std::map<std::string, std::map<std::string, std::string>>;

Ogre::Root* root = nullptr;
std::string path;

void setUp()
{
    if (root)
        return;
    auto* logs = new Ogre::LogManager;
    logs->createLog("fuzz.log", true, false, true);
    root = new Ogre::Root("", "", "");
    root->loadPlugin(MORVO_OGRE_PLUGIN_DIR "/RenderSystem_GL3Plus");
    if (root->getAvailableRenderers().empty()) {
        std::fprintf(stderr, "the OpenGL 3+ render system did not load\n");
        std::abort();
    }
    char folder[] = "/tmp/morvo-fuzz-XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    path = std::string(folder) + "/ogre.cfg";
}

Options options()
{
    Options all;
    for (Ogre::RenderSystem* system : root->getAvailableRenderers())
        for (const auto& [name, option] : system->getConfigOptions())
            all[system->getName()][name] = option.currentValue;
    return all;
}

void restore(const Options& saved)
{
    for (Ogre::RenderSystem* system : root->getAvailableRenderers())
        for (const auto& [name, value] : saved.at(system->getName()))
            system->setConfigOption(name, value);
    root->setRenderSystem(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUp();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    const Options before = options();
    bool used = false;
    try {
        used = morvo::ogre1::restoreSavedConfig(root, path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the reader let an exception out: %s\n", e.what());
        std::abort();
    }
    if (!used && options() != before) {
        std::fprintf(stderr, "a refused file changed the render systems' options\n");
        std::abort();
    }
    if (used && (!root->getRenderSystem() || !root->getRenderSystem()->validateConfigOptions().empty())) {
        std::fprintf(stderr, "a used file left no render system, or one that refuses its options\n");
        std::abort();
    }
    restore(before);
    unlink(path.c_str());
    return 0;
}
