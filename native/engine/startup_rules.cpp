#include "engine/startup_rules.h"

#include "engine/data_folder.h"

#include <OGRE/OgreConfigFile.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreStringConverter.h>

#include <algorithm>

namespace morvo::engine {

namespace {

Ogre::ConfigFile loadResourcesCfg(const std::string& dataFolder)
{
    Ogre::ConfigFile cfg;
    cfg.load(dataFolder + "resources.cfg", "\t:=", true);
    return cfg;
}

}  // namespace

std::string configOptionValue(const Ogre::ConfigOptionMap& options, const std::string& name)
{
    // Looked up without inserting: an option the render system lacks reads as
    // "" and the render system's own option map stays as it was.
    auto it = options.find(name);
    return it == options.end() ? std::string() : it->second.currentValue;
}

VideoMode parseVideoModeValue(const std::string& value)
{
    // The first digit other than 4 starts the width, the first space after it
    // ends it; the height begins three characters later (past " x ").
    const size_t start = value.find_first_of("012356789");
    const size_t widthEnd = start == std::string::npos ? std::string::npos : value.find(' ', start);
    const int32_t width = Ogre::StringConverter::parseInt(value.substr(0, widthEnd), 0);
    const size_t heightStart = widthEnd == std::string::npos ? 2 : widthEnd + 3;
    const int32_t height = Ogre::StringConverter::parseInt(value.substr(heightStart), 0);
    // A negative size reads as 0, which the window is then made at least as
    // large as (one pixel): X11 would end the process over either. Past the
    // largest side SDL makes no window at all.
    const int32_t largest = static_cast<int32_t>(kLargestWindowSide);
    VideoMode mode{static_cast<uint32_t>(std::clamp(width, 0, largest)),
                   static_cast<uint32_t>(std::clamp(height, 0, largest))};
    mode.clamped = width < 0 || height < 0 || width > largest || height > largest;
    return mode;
}

VideoMode parseVideoMode(const Ogre::ConfigOptionMap& options)
{
    auto it = options.find("Video Mode");
    if (it == options.end())
        return {1280, 720};
    return parseVideoModeValue(it->second.currentValue);
}

std::string materialDataFolder(const std::string& configured)
{
    if (configured.empty())
        return "./";
    if (configured.back() != '/')
        return configured + "/";
    return configured;
}

std::string configuredMaterialDataFolder(const std::string& dataFolder)
{
    const std::string configured = loadResourcesCfg(dataFolder).getSetting("DoNotUseAsResource", "Hlms", "");
    return materialDataFolder(morvo::engine::inDataFolder(dataFolder, configured));
}

void loadResourceLocations(const std::string& dataFolder)
{
    Ogre::ConfigFile cfg = loadResourcesCfg(dataFolder);
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const auto& section : cfg.getSettingsBySection()) {
        if (section.first == "Hlms")
            continue;
        for (const auto& setting : section.second)
            groups.addResourceLocation(morvo::engine::inDataFolder(dataFolder, setting.second), setting.first,
                                       section.first, false, true);
    }
}

}  // namespace morvo::engine
