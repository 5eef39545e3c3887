// The GUI widget exports. Each wraps one call of the GUI library on its
// current context, and is valid only while the engine has a GUI frame open
// (inside the host's GUI-update callback).
#include "morvoengine/gui.h"

#include "api/gui_format.h"
#include "platform/imgui186/style_vars.h"
#include "platform/imgui186/wrapped_text.h"

#include <imgui.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Two-float GUI vectors come as pointers to two floats.
ImVec2 toImVec2(const float* v) { return ImVec2(v[0], v[1]); }

}  // namespace

namespace morvo::api {

void buildDecimalsFormat(char (&format)[kNumberFormatSize], int32_t decimals)
{
    if (decimals >= 0)
        std::snprintf(format, sizeof format, "%%.%df", static_cast<int>(decimals));
    else
        std::snprintf(format, sizeof format, "%%f");
}

void buildDecimalsFormat3(char (&format)[kNumberFormatSize], int32_t decimals)
{
    if (decimals == -1)
        std::snprintf(format, sizeof format, "%%.6g");
    else
        buildDecimalsFormat(format, decimals);
}

}  // namespace morvo::api

// ---------------------------------------------------------------------------
// Windows and text

MORVO_API void ImGui_ShowDemoWindow(bool* open) { ImGui::ShowDemoWindow(open); }

MORVO_API bool ImGui_Begin(const char* name, bool* open, int32_t flags) { return ImGui::Begin(name, open, flags); }

MORVO_API void ImGui_End() { ImGui::End(); }

MORVO_API void ImGui_Text(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ImGui::TextV(format, args);
    va_end(args);
}

MORVO_API void ImGui_TextWrapped(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // "%s" is the one format whose text the GUI library takes unformatted,
    // so the one that can be longer than it can draw.
    if (format && std::strcmp(format, "%s") == 0)
        morvo::imgui186::textWrapped(va_arg(args, const char*));
    else
        ImGui::TextWrappedV(format, args);
    va_end(args);
}

// ---------------------------------------------------------------------------
// Inputs. No text callback can cross the interface; numeric inputs take the
// GUI library's default flags for their type.

MORVO_API bool ImGui_InputText(const char* label, char* buffer, size_t capacity, int32_t flags)
{
    return ImGui::InputText(label, buffer, capacity, flags, nullptr, nullptr);
}

MORVO_API bool ImGui_InputTextMultiline(const char* label, char* buffer, size_t capacity, const float* size,
                                        int32_t flags)
{
    return ImGui::InputTextMultiline(label, buffer, capacity, toImVec2(size), flags, nullptr, nullptr);
}

MORVO_API bool ImGui_IsItemActive() { return ImGui::IsItemActive(); }

MORVO_API bool ImGui_InputFloat(const char* label, float* value, float step, float stepFast, int32_t decimals)
{
    char format[morvo::api::kNumberFormatSize];
    morvo::api::buildDecimalsFormat(format, decimals);
    return ImGui::InputFloat(label, value, step, stepFast, format, 0);
}

MORVO_API bool ImGui_InputFloat2(const char* label, float* values, int32_t decimals)
{
    char format[morvo::api::kNumberFormatSize];
    morvo::api::buildDecimalsFormat(format, decimals);
    return ImGui::InputFloat2(label, values, format, 0);
}

MORVO_API bool ImGui_InputFloat3(const char* label, float* values, int32_t decimals)
{
    char format[morvo::api::kNumberFormatSize];
    morvo::api::buildDecimalsFormat3(format, decimals);
    return ImGui::InputFloat3(label, values, format, 0);
}

MORVO_API bool ImGui_InputDouble(const char* label, double* value, double step, double stepFast)
{
    return ImGui::InputDouble(label, value, step, stepFast, "%.6f", 0);
}

MORVO_API bool ImGui_InputInt(const char* label, int32_t* value, int32_t step, int32_t stepFast)
{
    return ImGui::InputInt(label, value, step, stepFast, 0);
}

// Sliders: flags 0 is the linear slider (what a power of 1.0 gave).
MORVO_API bool ImGui_SliderFloat(const char* label, float* value, float minimum, float maximum)
{
    return ImGui::SliderFloat(label, value, minimum, maximum, "%.3f", 0);
}

MORVO_API bool ImGui_SliderFloat2(const char* label, float* values, float minimum, float maximum)
{
    return ImGui::SliderFloat2(label, values, minimum, maximum, "%.3f", 0);
}

MORVO_API bool ImGui_SliderFloat3(const char* label, float* values, float minimum, float maximum)
{
    return ImGui::SliderFloat3(label, values, minimum, maximum, "%.3f", 0);
}

MORVO_API bool ImGui_CheckBox(const char* label, bool* value) { return ImGui::Checkbox(label, value); }

// ---------------------------------------------------------------------------
// Trees, combo boxes, selectables

MORVO_API bool ImGui_TreeNode(const char* label) { return ImGui::TreeNode(label); }

MORVO_API bool ImGui_TreeNodeEx(const char* label, int32_t flags) { return ImGui::TreeNodeEx(label, flags); }

MORVO_API void ImGui_TreePop() { ImGui::TreePop(); }

MORVO_API bool ImGui_BeginCombo(const char* label, const char* preview, int32_t flags)
{
    return ImGui::BeginCombo(label, preview, flags);
}

// A combo box is a popup: ending it is ending that popup.
MORVO_API void ImGui_EndCombo() { ImGui::EndPopup(); }

MORVO_API void ImGui_EndPopup() { ImGui::EndPopup(); }

MORVO_API bool ImGui_Selectable(const char* label, bool selected, int32_t flags, const float* size)
{
    return ImGui::Selectable(label, selected, flags, toImVec2(size));
}

MORVO_API bool ImGui_CollapsingHeader(const char* label, bool* open, int32_t flags)
{
    return ImGui::CollapsingHeader(label, open, flags);
}

MORVO_API void ImGui_SetItemDefaultFocus() { ImGui::SetItemDefaultFocus(); }

MORVO_API bool ImGui_IsItemClicked(int32_t mouseButton) { return ImGui::IsItemClicked(mouseButton); }

// ---------------------------------------------------------------------------
// Key state, as the frame loop records it from the window's key events.

MORVO_API bool ImGui_KeyShift() { return ImGui::GetIO().KeyShift; }

MORVO_API bool ImGui_KeyCtrl() { return ImGui::GetIO().KeyCtrl; }

MORVO_API bool ImGui_KeyAlt() { return ImGui::GetIO().KeyAlt; }

MORVO_API bool ImGui_KeySuper() { return ImGui::GetIO().KeySuper; }

// The index is an SDL scancode. Past the end of the key-down table no key is
// down (the GUI library would read outside the table, or stop the process).
MORVO_API bool ImGui_IsKeyDown(int32_t key)
{
    if (key >= IM_ARRAYSIZE(ImGui::GetIO().KeysDown))
        return false;
    return ImGui::IsKeyDown(key);
}

// ---------------------------------------------------------------------------
// Layout and style

MORVO_API float ImGui_GetTreeNodeToLabelSpacing() { return ImGui::GetTreeNodeToLabelSpacing(); }

MORVO_API void ImGui_Indent(float width) { ImGui::Indent(width); }

MORVO_API void ImGui_Unindent(float width) { ImGui::Unindent(width); }

MORVO_API float ImGui_GetFontSize() { return ImGui::GetFontSize(); }

MORVO_API void ImGui_PushStyleVarFloat(int32_t styleVar, float value)
{
    ImGui::PushStyleVar(morvo::imgui186::styleVarFrom169(styleVar), value);
}

MORVO_API void ImGui_PushStyleVarVec2(int32_t styleVar, const float* value)
{
    ImGui::PushStyleVar(morvo::imgui186::styleVarFrom169(styleVar), toImVec2(value));
}

MORVO_API void ImGui_PopStyleVar(int32_t count) { ImGui::PopStyleVar(count); }

MORVO_API void ImGui_SameLine(float offsetFromStart, float spacing) { ImGui::SameLine(offsetFromStart, spacing); }

MORVO_API void ImGui_AlignTextToFramePadding() { ImGui::AlignTextToFramePadding(); }

MORVO_API void ImGui_PushItemWidth(float width) { ImGui::PushItemWidth(width); }

// ---------------------------------------------------------------------------
// Popups and buttons

MORVO_API bool ImGui_IsPopupOpen(const char* id) { return ImGui::IsPopupOpen(id); }

MORVO_API void ImGui_OpenPopup(const char* id) { ImGui::OpenPopup(id); }

// No open flag: the modal has no close button; the host closes it.
MORVO_API bool ImGui_BeginPopupModal(const char* name, int32_t flags)
{
    return ImGui::BeginPopupModal(name, nullptr, flags);
}

MORVO_API void ImGui_CloseCurrentPopup() { ImGui::CloseCurrentPopup(); }

MORVO_API bool ImGui_Button(const char* label, const float* size) { return ImGui::Button(label, toImVec2(size)); }
