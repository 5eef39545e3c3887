// The scripted run's screenshot: the engine's window as the X server shows
// it, written as a PNG and checked against what the scene puts where.
#pragma once

#include <cstddef>
#include <vector>

namespace sample {

struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

// Written as a PNG; false when the window cannot be read, shows a single
// colour, or does not show the scene's parts where they are.
bool saveScreenshot(const char* path);

// Sky, ground, the picked body's lit and shaded faces and the inspector
// where the scene and the GUI's layout put them (screenshot_check.cpp).
// Prints the tallies; false, naming each, when one falls short.
bool checkScreenshot(const Screenshot& shot);

}  // namespace sample
