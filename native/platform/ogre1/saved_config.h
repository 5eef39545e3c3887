// The renderer's saved configuration ("ogre.cfg") read for the OpenGL 3+
// render system, whose anti-aliasing option is "FSAA": configurations
// written for render systems that call it "MSAA" keep their choice.
#pragma once

#include <OGRE/OgreStringVector.h>

#include <string>

namespace Ogre {
class Root;
}

namespace morvo::ogre1 {

// The render system's anti-aliasing option, and the render-window parameter
// that hands its value to the window: both "FSAA" here.
const char* antiAliasingOption();
const char* antiAliasingParameter();

// Restores the saved configuration into the root, as the root itself would,
// except that
// - only a regular file of at most 1 MiB is read (a pipe, directory or
//   device in its place is logged and the defaults kept);
// - it is applied whole or not at all: without a "Render System" line naming
//   a loaded render system, or with settings that render system refuses, no
//   option is changed, and the log says so (and says when the file is used);
// - an "MSAA" setting in the section of a render system that has no such
//   option sets its anti-aliasing option (unless the section sets that too),
//   to the largest sample count it offers that does not exceed the one asked;
// - any other setting the render system does not have is left out, with a
//   line in the log (the first 16 by name, then their count), instead of
//   failing the start-up.
// true: the file names a loaded render system whose options are valid; it is
// then the root's render system. false: no such file, or nothing usable in it.
bool restoreSavedConfig(Ogre::Root* root, const std::string& fileName);

// The anti-aliasing option's value for an "MSAA" setting: the possible value
// with the largest sample count not above the one asked ("0", "1" and a
// negative count mean none). `possible` empty: the sample count as written.
std::string antiAliasingValueForMsaa(const std::string& msaa, const Ogre::StringVector& possible);

}  // namespace morvo::ogre1
