// Test support: a private copy of the run directory per test, and a fixture
// that starts a real engine (window, renderer, GUI) inside it.
#pragma once

#include "MorvoEngineNative.h"
#include "engine/engine_core.h"
#include "handles.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>
#include <string>

namespace morvo_test {

// A fresh working directory holding links to the built run directory's
// files; entries of `files` replace (or add) files with the given content,
// an empty content string with the marker kRemove deletes the entry.
// The previous working directory is restored on destruction.
class RunDirectory {
public:
    static const char* const kRemove;
    using Files = std::initializer_list<std::pair<std::string, std::string>>;
    explicit RunDirectory(Files files = {});
    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;
    ~RunDirectory();
    const std::string& path() const { return path_; }
    void write(const std::string& name, const std::string& content) const;

private:
    std::string path_;
    std::string previous_;
};

// An initialised engine in its own run directory; torn down after the test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the frame loop for `frames` iterations (the quit event is posted
    // from the update callback of the last one).
    void runFrames(int frames);

    // The engine behind the handle, for checks of what the host cannot see.
    morvo::engine::Engine& core() const { return *morvo::unwrap(engine); }

    RunDirectory* dir = nullptr;
    MorvoEngine* engine = nullptr;
};

// Pixels of the window's back buffer as last rendered (RGBA, top row first).
struct Pixels {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(uint32_t x, uint32_t y) const { return &rgba[(y * width + x) * 4]; }
};
Pixels readWindowPixels(MorvoEngine* engine);
// Whether a window pixel lies on the engine's "Frame Stats" window (with a
// pixel's margin), whose figures change from frame to frame: comparisons of
// two frames leave it out.
bool onFrameStats(uint32_t x, uint32_t y);
// Writes the pixels as a PNG (for looking at a failure).
void savePixels(const Pixels& pixels, const std::string& path);

}  // namespace morvo_test
