/*
 * Keeps one GUI context pointer per thread; a scope sets it and restores the previous one,
 * allowing nesting.
 */
#include "engine/gui_frame.h"

namespace morvo::engine {

namespace {
thread_local ImGuiContext* frameContext = nullptr;
}

ImGuiContext* openGuiFrame() { return frameContext; }

GuiFrameScope::GuiFrameScope(ImGuiContext* context) : previous_(frameContext) { frameContext = context; }

GuiFrameScope::~GuiFrameScope() { frameContext = previous_; }

}  // namespace morvo::engine
