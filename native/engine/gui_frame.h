// Whether the host's GUI callback is running: the loop marks the GUI frame
// open around it, on its own thread, so that the guarded GUI entries can
// refuse a call made anywhere else (the GUI library would crash on it).
// And whether the loop runs for a guarded entry, which asks the loop to
// survive what the GUI library would end the process on.
#pragma once

#include <stdexcept>
#include <string>

struct ImGuiContext;

namespace morvo {

// The GUI context whose frame the host's GUI callback runs in on this
// thread; null outside the callback.
ImGuiContext* openGuiFrame();

// Marks the frame of `context` open for the scope's life.
class GuiFrameScope {
public:
    explicit GuiFrameScope(ImGuiContext* context);
    GuiFrameScope(const GuiFrameScope&) = delete;
    GuiFrameScope& operator=(const GuiFrameScope&) = delete;
    ~GuiFrameScope();

private:
    ImGuiContext* previous_;
};

// The loop runs for Guarded_Engine_Run on this thread: a GUI callback that
// leaves windows, tree nodes or style variables open ends the loop (after
// the GUI is closed back to balance) with GuiLeftOpen instead of the GUI
// library ending the process, and an exception leaving the loop mid-frame
// ends the GUI frame first, so that the next run can begin one.
bool guardedRun();

class GuardedRunScope {
public:
    GuardedRunScope();
    GuardedRunScope(const GuardedRunScope&) = delete;
    GuardedRunScope& operator=(const GuardedRunScope&) = delete;
    ~GuardedRunScope();

private:
    bool previous_;
};

// What a guarded run's loop raises after a GUI callback left something open.
class GuiLeftOpen : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace morvo
