// Footing on OGRE 1.12: the physically based ("pbs") and unlit datablocks
// that hosts keep in JSON material files ("*.material.json" in their
// resource folders) become OGRE materials of the same names, shaded by the
// engine's lighting (lighting.h), so that items and manual objects find them
// by name like the materials of OGRE's own scripts.
#pragma once

#include <string>

namespace morvo::ogre1 {

// Reads every "*.material.json" of every resource group, after the groups
// are initialised. A file that is not valid JSON, whose values have the
// wrong types (checked, never defaulted or clamped), that gives a datablock
// an empty name or one under "Ogre/" (the renderer's own), or that is not a
// regular file of at most 16 MiB, is reported in the log ("Ogre.log") and
// adds none of its materials; the other files still load. Keys the engine
// does not use are ignored. A datablock whose name is already a material's
// is reported and left out.
void loadJsonMaterials();

// One file's text, read into materials of `group` by the rules above (the
// file itself is `file` in the log).
void loadJsonMaterialFile(const std::string& group, const std::string& file, const std::string& contents);

}  // namespace morvo::ogre1
