// The renderer's saved configuration ("ogre.cfg") read for the OpenGL 3+
// render system, whose anti-aliasing option is "FSAA": configurations
// written for render systems that call it "MSAA" keep their choice.
#pragma once

#include <OGRE/OgreStringVector.h>

#include <string>

namespace Ogre {
class Root;
}

namespace morvo {

// The render system's anti-aliasing option, and the render-window parameter
// that hands its value to the window: both "FSAA" here.
const char* antiAliasingOption();
const char* antiAliasingParameter();

// Restores the saved configuration into the root, as the root itself would,
// except that
// - an "MSAA" setting in the section of a render system that has no such
//   option sets its anti-aliasing option (unless the section sets that too),
//   to the largest sample count it offers that does not exceed the one asked;
// - any other setting the render system does not have is left out, with a
//   line in the log, instead of failing the start-up.
// true: the file names a loaded render system whose options are valid; it is
// then the root's render system. false: no such file, or nothing usable in it.
bool restoreSavedConfig(Ogre::Root* root, const std::string& fileName);

// The anti-aliasing option's value for an "MSAA" setting: the possible value
// with the largest sample count not above the one asked ("0" and "1" both
// mean none). `possible` empty: the sample count as written.
std::string antiAliasingValueForMsaa(const std::string& msaa, const Ogre::StringVector& possible);

}  // namespace morvo
