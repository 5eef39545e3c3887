// The GUI widget bridge: the ImGui_* exports. Each wraps one call of the GUI
// library on its current context, and is valid only while the engine has a
// GUI frame open (inside the host's GUI-update callback).
#pragma once

#include "morvoengine/common.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

// Number formats of the float inputs, built from a count of decimals into a
// buffer of 16 characters: decimals >= 0 gives "%.<decimals>f", a negative
// count "%f". The three-float input reads -1 as "%.6g" instead.
constexpr size_t kNumberFormatSize = 16;
void buildDecimalsFormat(char (&format)[kNumberFormatSize], int32_t decimals);
void buildDecimalsFormat3(char (&format)[kNumberFormatSize], int32_t decimals);

// Exports of the GUI room (their C declarations for hosts are in the public
// header; there a two-float vector is a pointer to two floats).
MORVO_API void ImGui_ShowDemoWindow(bool* open);
MORVO_API bool ImGui_Begin(const char* name, bool* open, int32_t flags);
MORVO_API void ImGui_End();
MORVO_API void ImGui_Text(const char* format, ...) IM_FMTARGS(1);
MORVO_API void ImGui_TextWrapped(const char* format, ...) IM_FMTARGS(1);
MORVO_API bool ImGui_InputText(const char* label, char* buffer, size_t capacity, int32_t flags);
MORVO_API bool ImGui_InputTextMultiline(const char* label, char* buffer, size_t capacity, const ImVec2* size,
                                        int32_t flags);
MORVO_API bool ImGui_IsItemActive();
MORVO_API bool ImGui_InputFloat(const char* label, float* value, float step, float stepFast, int32_t decimals);
MORVO_API bool ImGui_InputFloat2(const char* label, float* values, int32_t decimals);
MORVO_API bool ImGui_InputFloat3(const char* label, float* values, int32_t decimals);
MORVO_API bool ImGui_InputDouble(const char* label, double* value, double step, double stepFast);
MORVO_API bool ImGui_InputInt(const char* label, int32_t* value, int32_t step, int32_t stepFast);
MORVO_API bool ImGui_SliderFloat(const char* label, float* value, float minimum, float maximum);
MORVO_API bool ImGui_SliderFloat2(const char* label, float* values, float minimum, float maximum);
MORVO_API bool ImGui_SliderFloat3(const char* label, float* values, float minimum, float maximum);
MORVO_API bool ImGui_CheckBox(const char* label, bool* value);
MORVO_API bool ImGui_TreeNode(const char* label);
MORVO_API bool ImGui_TreeNodeEx(const char* label, int32_t flags);
MORVO_API void ImGui_TreePop();
MORVO_API bool ImGui_BeginCombo(const char* label, const char* preview, int32_t flags);
MORVO_API void ImGui_EndCombo();
MORVO_API void ImGui_EndPopup();
MORVO_API bool ImGui_Selectable(const char* label, bool selected, int32_t flags, const ImVec2* size);
MORVO_API bool ImGui_CollapsingHeader(const char* label, bool* open, int32_t flags);
MORVO_API void ImGui_SetItemDefaultFocus();
MORVO_API bool ImGui_IsItemClicked(int32_t mouseButton);
MORVO_API bool ImGui_KeyShift();
MORVO_API bool ImGui_KeyCtrl();
MORVO_API bool ImGui_KeyAlt();
MORVO_API bool ImGui_KeySuper();
MORVO_API bool ImGui_IsKeyDown(int32_t key);
MORVO_API float ImGui_GetTreeNodeToLabelSpacing();
MORVO_API void ImGui_Indent(float width);
MORVO_API void ImGui_Unindent(float width);
MORVO_API float ImGui_GetFontSize();
MORVO_API void ImGui_PushStyleVarFloat(int32_t styleVar, float value);
MORVO_API void ImGui_PushStyleVarVec2(int32_t styleVar, const ImVec2* value);
MORVO_API void ImGui_PopStyleVar(int32_t count);
MORVO_API void ImGui_SameLine(float offsetFromStart, float spacing);
MORVO_API void ImGui_AlignTextToFramePadding();
MORVO_API bool ImGui_IsPopupOpen(const char* id);
MORVO_API void ImGui_OpenPopup(const char* id);
MORVO_API bool ImGui_BeginPopupModal(const char* name, int32_t flags);
MORVO_API void ImGui_CloseCurrentPopup();
MORVO_API bool ImGui_Button(const char* label, const ImVec2* size);
MORVO_API void ImGui_PushItemWidth(float width);
