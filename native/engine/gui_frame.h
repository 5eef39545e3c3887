// Whether the host's GUI callback is running: the loop marks the GUI frame
// open around it, on its own thread, so that the guarded GUI entries can
// refuse a call made anywhere else (the GUI library would crash on it).
#pragma once

struct ImGuiContext;

namespace morvo::engine {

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

}  // namespace morvo::engine
