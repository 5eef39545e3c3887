#include "platform/ogre1/saved_config.h"

#include "regular_file.h"

#include <OGRE/OgreConfigFile.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRoot.h>

#include <OGRE/OgreDataStream.h>

#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

namespace morvo::ogre1 {

namespace {

const char* const kMsaa = "MSAA";

// A configuration is a few hundred bytes; anything near this is no
// configuration, and reading and logging it would hold up the start-up.
constexpr unsigned long long kMaxSavedConfigSize = 1ull << 20;
// Left-out settings logged one by one; the rest are counted in one line.
constexpr int kLeftOutLogged = 16;

// The sample count a value starts with ("4", "8 [Quality]"); 0 without one,
// and for a negative count.
unsigned long sampleCount(const std::string& value)
{
    const size_t start = value.find_first_not_of(' ');
    if (start == std::string::npos)
        return 0;
    const long long count = std::strtoll(value.c_str() + start, nullptr, 10);
    return count > 0 ? static_cast<unsigned long>(count) : 0;
}

void logDefaults(const std::string& fileName, const std::string& why)
{
    Ogre::LogManager::getSingleton().logWarning(fileName + " " + why +
                                                "; none of it is applied, the defaults are used");
}

}  // namespace

const char* antiAliasingOption() { return "FSAA"; }

const char* antiAliasingParameter() { return "FSAA"; }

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
    // The renderer's own reader would block on a pipe for ever, and spin on
    // a directory or a device.
    morvo::FileRead file = morvo::readRegularFile(fileName, kMaxSavedConfigSize);
    switch (file.status) {
    case morvo::FileRead::Missing: return false;
    case morvo::FileRead::Unusable: logDefaults(fileName, file.why); return false;
    case morvo::FileRead::Read: break;
    }
    std::string& text = file.contents;
    Ogre::ConfigFile saved;
    Ogre::DataStreamPtr stream(OGRE_NEW Ogre::MemoryDataStream(&text[0], text.size(), false, true));
    saved.load(stream, "\t:=", false);

    // The file is taken whole or not at all: a render system it does not
    // name, or settings it refuses, leave every option as it was.
    const std::string chosenName = saved.getSetting("Render System");
    Ogre::RenderSystem* chosen = root->getRenderSystemByName(chosenName);
    if (!chosen) {
        logDefaults(fileName, chosenName.empty() ? "has no \"Render System\" line"
                                                 : "names render system \"" + chosenName + "\", which is not loaded");
        return false;
    }

    Ogre::LogManager& log = Ogre::LogManager::getSingleton();
    std::vector<std::tuple<Ogre::RenderSystem*, std::string, std::string>> previous;
    auto set = [&previous](Ogre::RenderSystem* renderSystem, const std::string& name, const std::string& value) {
        previous.emplace_back(renderSystem, name, renderSystem->getConfigOptions().at(name).currentValue);
        renderSystem->setConfigOption(name, value);
    };
    auto undo = [&previous]() {
        for (auto it = previous.rbegin(); it != previous.rend(); ++it)
            std::get<0>(*it)->setConfigOption(std::get<1>(*it), std::get<2>(*it));
    };
    const std::string aa = antiAliasingOption();
    int leftOut = 0;
    std::string invalid;
    try {
        for (const auto& [section, settings] : saved.getSettingsBySection()) {
            Ogre::RenderSystem* renderSystem = root->getRenderSystemByName(section);
            if (!renderSystem)
                continue;
            const Ogre::ConfigOptionMap& options = renderSystem->getConfigOptions();
            const bool msaaIsAlias = !options.count(kMsaa) && options.count(aa) && !settings.count(aa);
            for (const auto& [name, value] : settings) {
                if (name == kMsaa && msaaIsAlias) {
                    const std::string samples = antiAliasingValueForMsaa(value, options.at(aa).possibleValues);
                    set(renderSystem, aa, samples);
                    log.logMessage(fileName + ": " + kMsaa + "=" + value + " read as " + aa + "=" + samples);
                } else if (options.count(name)) {
                    set(renderSystem, name, value);
                } else if (++leftOut <= kLeftOutLogged) {
                    log.logWarning(fileName + ": " + section + " has no option \"" + name + "\"; left out");
                }
            }
        }
        invalid = chosen->validateConfigOptions();
    } catch (const Ogre::Exception& e) {
        invalid = e.getDescription();
    }
    if (leftOut > kLeftOutLogged)
        log.logWarning(fileName + ": " + std::to_string(leftOut - kLeftOutLogged) +
                       " more settings the render systems do not have; left out");
    if (!invalid.empty()) {
        undo();
        logDefaults(fileName, "is refused (" + invalid + ")");
        return false;
    }
    root->setRenderSystem(chosen);
    log.logMessage(fileName + ": the saved configuration of " + chosenName + " is used");
    return true;
}

}  // namespace morvo::ogre1
