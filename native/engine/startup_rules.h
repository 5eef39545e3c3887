// Start-up rules, kept apart from the window so that they can be checked alone.
#pragma once

#include <OGRE/OgreConfigOptionMap.h>

#include <cstdint>
#include <string>

namespace morvo::engine {

struct VideoMode {
    uint32_t width;
    uint32_t height;
    bool clamped = false;  // the value asked for more, or less, than a window can have
};

// The largest side of a window: SDL makes none wider or higher (and the
// render system's largest viewport is as large).
inline constexpr uint32_t kLargestWindowSide = 16384;

// Window size from the render system's "Video Mode" option; 1280 x 720 when
// the option is absent; a negative width or height reads as 0, one past
// kLargestWindowSide as kLargestWindowSide. Throws std::out_of_range when the
// value ends before the height.
VideoMode parseVideoMode(const Ogre::ConfigOptionMap& options);
VideoMode parseVideoModeValue(const std::string& value);

// The renderer option's current value, "" when the render system lacks it.
std::string configOptionValue(const Ogre::ConfigOptionMap& options, const std::string& name);

// Every section of "resources.cfg" in `dataFolder` (data_folder.h) but "Hlms"
// is a resource group; its settings are locations, relative ones taken from
// `dataFolder`.
void loadResourceLocations(const std::string& dataFolder);
// The material-system data folder "resources.cfg" names (its "Hlms" section,
// "DoNotUseAsResource"), "./" when none, always ending in "/".
std::string materialDataFolder(const std::string& configured);
// The same for the "resources.cfg" in `dataFolder`, a relative folder taken
// from there.
std::string configuredMaterialDataFolder(const std::string& dataFolder);

}  // namespace morvo::engine
