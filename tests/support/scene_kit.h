// Small scenes for window tests: cameras and flat-coloured boxes made with the
// renderer directly.
#pragma once

#include "harness.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreColourValue.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreVector.h>

namespace morvo_test {

// A camera at `position` looking at `target`: near 1, far 1000, automatic aspect.
MorvoCamera* makeCamera(MorvoEngine* engine, const Ogre::Vector3& position, const Ogre::Vector3& target);
// A unit-ish cube (100 units, the renderer's prefab) at `position`, drawn in
// exactly `colour` (emissive only, whatever the lights).
MorvoItem* makeBox(MorvoEngine* engine, const Ogre::Vector3& position, const Ogre::ColourValue& colour,
                   float scale = 0.01f);

// True when the pixel is close to the colour (0-255 per channel).
bool near(const uint8_t* pixel, int r, int g, int b, int tolerance = 24);

}  // namespace morvo_test
