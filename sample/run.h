// The frame loop's host side and the scripted --frames run: each frame
// steps physics and flies the camera; a scripted run also picks once
// halfway, captures the window one frame before the end, quits after its
// last frame and judges the result in one summary line.
#pragma once

namespace sample {

// From the command line.
extern long framesLeft;             // frames still to run; -1 without --frames
extern long pickFrame;              // the frame of the scripted pick; -1 without --frames
extern int clickX, clickY;          // --click, window pixels; -1 for the window's centre
extern const char* screenshotPath;  // --screenshot

extern long framesRun;
extern double totalTime;   // seconds, the elapsed times of every frame
extern bool screenshotOk;  // false once a screenshot failed

// Where the scripted pick clicks.
void scriptedClick(int& x, int& y);
void onUpdate(float elapsed);
// Prints frames, mean frame time, bodies and where they rest, and the pick.
// False when the scripted click picked nothing, a body sank into the ground
// or the slab does not lie flat on it.
bool printSummary();

}  // namespace sample
