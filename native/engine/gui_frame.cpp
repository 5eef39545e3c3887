#include "engine/gui_frame.h"

namespace morvo {

namespace {
thread_local ImGuiContext* frameContext = nullptr;
thread_local bool guarded = false;
}

ImGuiContext* openGuiFrame() { return frameContext; }

GuiFrameScope::GuiFrameScope(ImGuiContext* context) : previous_(frameContext) { frameContext = context; }

GuiFrameScope::~GuiFrameScope() { frameContext = previous_; }

bool guardedRun() { return guarded; }

GuardedRunScope::GuardedRunScope() : previous_(guarded) { guarded = true; }

GuardedRunScope::~GuardedRunScope() { guarded = previous_; }

}  // namespace morvo
