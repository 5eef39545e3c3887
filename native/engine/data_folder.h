// Where the library's files are: its configuration ("plugins.cfg",
// "resources.cfg", "ogre.cfg"), media, font, log and GUI layout.
#pragma once

#include <string>

namespace morvo {

// The folder the library reads its data from and writes its files into, as
// a prefix for their names: "" (the working directory) when the working
// directory holds "plugins.cfg"; else the folder the library was loaded from
// (symbolic links resolved, ending in "/") when that folder holds it; else ""
// again, where start-up then fails as it always has. A host that sets its
// working directory to the data sees no change; one that runs elsewhere finds
// the data delivered beside the library.
std::string dataFolder();

// `name` (a file or a location read from a configuration file) in the data
// folder: absolute names as they are, relative ones prefixed with `folder`.
std::string inDataFolder(const std::string& folder, const std::string& name);

}  // namespace morvo
