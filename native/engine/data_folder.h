// Where the library's files are: what it reads ("plugins.cfg",
// "resources.cfg", media, font) and what it writes ("ogre.cfg", the log, the
// GUI layout).
#pragma once

#include <string>

namespace morvo::engine {

// The folder the library reads its data from, as a prefix for their names:
// "" (the working directory) when the working directory holds "plugins.cfg";
// else the folder the library was loaded from (symbolic links resolved,
// ending in "/") when that folder holds it; else the installed data folder
// (share/MorvoEngineNative/ beside the library's lib/ folder) when that
// holds it; else "" again, where start-up then fails as it always has. A
// host that sets its working directory to the data sees no change; one that
// runs elsewhere finds the data delivered beside the library or installed.
std::string dataFolder();

// The folder "ogre.cfg" (read and saved), "Ogre.log" and "imgui.ini" go
// into, as a prefix: "" when the data folder is the working directory (as
// it always was); the folder the library was loaded from when the data is
// there and a file can be made there; else (the data installed, or beside
// a library in a folder nobody may write) the user's own folder,
// $XDG_DATA_HOME/MorvoEngineNative/ (an absolute XDG_DATA_HOME) or
// ~/.local/share/MorvoEngineNative/, made when missing; else "".
std::string writeFolder(const std::string& dataFolder);

// `name` (a file or a location read from a configuration file) in the data
// folder: absolute names as they are, relative ones prefixed with `folder`.
std::string inDataFolder(const std::string& folder, const std::string& name);

}  // namespace morvo::engine
