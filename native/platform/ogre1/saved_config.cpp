#include "platform/ogre1/saved_config.h"

#include <OGRE/OgreConfigFile.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRoot.h>

#include <cstdlib>

namespace morvo {

namespace {

const char* const kMsaa = "MSAA";

// The sample count a value starts with ("4", "8 [Quality]"); 0 without one.
unsigned long sampleCount(const std::string& value)
{
    const size_t start = value.find_first_not_of(' ');
    if (start == std::string::npos)
        return 0;
    return std::strtoul(value.c_str() + start, nullptr, 10);
}

}  // namespace

const char* antiAliasingOption()
{
    return "FSAA";
}

const char* antiAliasingParameter()
{
    return "FSAA";
}

std::string antiAliasingValueForMsaa(const std::string& msaa, const Ogre::StringVector& possible)
{
    // Renderers that say "MSAA" count one sample as no anti-aliasing.
    unsigned long wanted = sampleCount(msaa);
    if (wanted <= 1)
        wanted = 0;
    if (possible.empty())
        return std::to_string(wanted);
    const std::string* best = nullptr;
    unsigned long bestCount = 0;
    for (const std::string& value : possible) {
        const unsigned long count = sampleCount(value);
        if (count <= wanted && (!best || count > bestCount)) {
            best = &value;
            bestCount = count;
        }
    }
    return best ? *best : possible.front();
}

bool restoreSavedConfig(Ogre::Root* root, const std::string& fileName)
{
    Ogre::ConfigFile saved;
    try {
        saved.load(fileName, "\t:=", false);
    } catch (const Ogre::FileNotFoundException&) {
        return false;
    }
    const std::string aa = antiAliasingOption();
    for (const auto& [section, settings] : saved.getSettingsBySection()) {
        Ogre::RenderSystem* renderSystem = root->getRenderSystemByName(section);
        if (!renderSystem)
            continue;
        const Ogre::ConfigOptionMap& options = renderSystem->getConfigOptions();
        const bool msaaIsAlias = !options.count(kMsaa) && options.count(aa) && !settings.count(aa);
        for (const auto& [name, value] : settings) {
            if (name == kMsaa && msaaIsAlias) {
                const std::string samples = antiAliasingValueForMsaa(value, options.at(aa).possibleValues);
                renderSystem->setConfigOption(aa, samples);
                Ogre::LogManager::getSingleton().logMessage(fileName + ": " + kMsaa + "=" + value + " read as " +
                                                            aa + "=" + samples);
            } else if (options.count(name)) {
                renderSystem->setConfigOption(name, value);
            } else {
                Ogre::LogManager::getSingleton().logWarning(fileName + ": " + section + " has no option \"" +
                                                            name + "\"; left out");
            }
        }
    }
    Ogre::RenderSystem* chosen = root->getRenderSystemByName(saved.getSetting("Render System"));
    if (!chosen)
        return false;
    const std::string invalid = chosen->validateConfigOptions();
    if (!invalid.empty()) {
        Ogre::LogManager::getSingleton().logWarning(fileName + ": " + invalid);
        return false;
    }
    root->setRenderSystem(chosen);
    return true;
}

}  // namespace morvo
