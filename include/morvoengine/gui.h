/* MorvoEngineNative: the host's GUI panels (Dear ImGui widgets).
 *
 * Call these only from inside the OnUpdateGUI callback: the engine has a GUI
 * frame open there and nowhere else. Each export is one call of the GUI
 * library on its single context; nothing is validated.
 *
 * Strings are zero-terminated and read during the call only; text after "##"
 * in a label is part of its identity and not shown. A two-float vector
 * (x, y or width, height) is a pointer to two consecutive floats and must be
 * valid. Only the open flags of ImGui_ShowDemoWindow, ImGui_Begin and
 * ImGui_CollapsingHeader may be null.
 *
 * Flag and enumeration arguments are the GUI library's numeric values of its
 * version 1.69 (window, input-text, tree-node, combo and selectable flags,
 * style-variable indices). Style-variable indices in that numbering:
 *   0 Alpha (float)               12 FrameBorderSize (float)
 *   1 WindowPadding (vec2)        13 ItemSpacing (vec2)
 *   2 WindowRounding (float)      14 ItemInnerSpacing (vec2)
 *   3 WindowBorderSize (float)    15 IndentSpacing (float)
 *   4 WindowMinSize (vec2)        16 ScrollbarSize (float)
 *   5 WindowTitleAlign (vec2)     17 ScrollbarRounding (float)
 *   6 ChildRounding (float)       18 GrabMinSize (float)
 *   7 ChildBorderSize (float)     19 GrabRounding (float)
 *   8 PopupRounding (float)       20 TabRounding (float)
 *   9 PopupBorderSize (float)     21 ButtonTextAlign (vec2)
 *  10 FramePadding (vec2)         22 SelectableTextAlign (vec2)
 *  11 FrameRounding (float)
 *
 * Pushes and pops (style variables, item widths, trees, windows, combo boxes,
 * popups) must balance within the frame. */
#ifndef MORVOENGINE_GUI_H
#define MORVOENGINE_GUI_H

#include "common.h"

#include <stddef.h>

#if defined(__GNUC__)
#define MORVO_PRINTF_FORMAT __attribute__((format(printf, 1, 2)))
#else
#define MORVO_PRINTF_FORMAT
#endif

/* Windows */
MORVO_API void ImGui_ShowDemoWindow(bool* open);
MORVO_API bool ImGui_Begin(const char* name, bool* open, int32_t windowFlags);
MORVO_API void ImGui_End(void);

/* Text: a printf format followed by exactly the arguments it names; a
 * literal percent sign is written "%%". */
MORVO_API void ImGui_Text(const char* format, ...) MORVO_PRINTF_FORMAT;
MORVO_API void ImGui_TextWrapped(const char* format, ...) MORVO_PRINTF_FORMAT;

/* Text fields edit the host's buffer in place; capacity counts the
 * terminating zero. No text callback is installed, so flags that ask for one
 * (completion, history, always, character filter, resize, edit) are not
 * supported. */
MORVO_API bool ImGui_InputText(const char* label, char* buffer, size_t capacity, int32_t inputTextFlags);
MORVO_API bool ImGui_InputTextMultiline(const char* label, char* buffer, size_t capacity, const float* size,
                                        int32_t inputTextFlags);
MORVO_API bool ImGui_IsItemActive(void);

/* Numeric inputs. The float inputs display their values with decimals
 * digits after the point ("%.<decimals>f"); a negative count shows "%f",
 * except that ImGui_InputFloat3 shows -1 as "%.6g". Doubles show "%.6f",
 * integers "%d". values points to 2 or 3 floats. */
MORVO_API bool ImGui_InputFloat(const char* label, float* value, float step, float stepFast, int32_t decimals);
MORVO_API bool ImGui_InputFloat2(const char* label, float* values, int32_t decimals);
MORVO_API bool ImGui_InputFloat3(const char* label, float* values, int32_t decimals);
MORVO_API bool ImGui_InputDouble(const char* label, double* value, double step, double stepFast);
MORVO_API bool ImGui_InputInt(const char* label, int32_t* value, int32_t step, int32_t stepFast);

/* Linear sliders showing "%.3f". */
MORVO_API bool ImGui_SliderFloat(const char* label, float* value, float minimum, float maximum);
MORVO_API bool ImGui_SliderFloat2(const char* label, float* values, float minimum, float maximum);
MORVO_API bool ImGui_SliderFloat3(const char* label, float* values, float minimum, float maximum);

MORVO_API bool ImGui_CheckBox(const char* label, bool* value);

/* Trees: ImGui_TreePop after each TreeNode that returned true. */
MORVO_API bool ImGui_TreeNode(const char* label);
MORVO_API bool ImGui_TreeNodeEx(const char* label, int32_t treeNodeFlags);
MORVO_API void ImGui_TreePop(void);

/* Combo boxes: ImGui_EndCombo only after ImGui_BeginCombo returned true.
 * Ending a combo box ends its popup: ImGui_EndCombo and ImGui_EndPopup are
 * the same operation. */
MORVO_API bool ImGui_BeginCombo(const char* label, const char* preview, int32_t comboFlags);
MORVO_API void ImGui_EndCombo(void);
MORVO_API void ImGui_EndPopup(void);
/* size: two floats; (0, 0) takes the remaining width and the label height. */
MORVO_API bool ImGui_Selectable(const char* label, bool selected, int32_t selectableFlags, const float* size);
MORVO_API bool ImGui_CollapsingHeader(const char* label, bool* open, int32_t treeNodeFlags);
MORVO_API void ImGui_SetItemDefaultFocus(void);
/* mouseButton 0 left, 1 right, 2 middle. */
MORVO_API bool ImGui_IsItemClicked(int32_t mouseButton);

/* Key state from the window's key events (recorded only while input game
 * mode is off): the modifiers at the last key event, and whether the key of
 * an SDL scancode is down. A scancode below 0 or from 512 up is never down. */
MORVO_API bool ImGui_KeyShift(void);
MORVO_API bool ImGui_KeyCtrl(void);
MORVO_API bool ImGui_KeyAlt(void);
MORVO_API bool ImGui_KeySuper(void);
MORVO_API bool ImGui_IsKeyDown(int32_t scancode);

/* Layout. Indent and Unindent with 0 use the style's indent spacing; SameLine
 * with (0, -1) places the next item at the default spacing. */
MORVO_API float ImGui_GetTreeNodeToLabelSpacing(void);
MORVO_API void ImGui_Indent(float width);
MORVO_API void ImGui_Unindent(float width);
MORVO_API float ImGui_GetFontSize(void);
MORVO_API void ImGui_PushStyleVarFloat(int32_t styleVar, float value);
MORVO_API void ImGui_PushStyleVarVec2(int32_t styleVar, const float* value);
MORVO_API void ImGui_PopStyleVar(int32_t count);
MORVO_API void ImGui_SameLine(float offsetFromStart, float spacing);
MORVO_API void ImGui_AlignTextToFramePadding(void);
MORVO_API void ImGui_PushItemWidth(float width);

/* Popups. A modal is begun in the same window (ID scope) that opened it; it
 * has no close button: close it with ImGui_CloseCurrentPopup from inside,
 * then ImGui_EndPopup. */
MORVO_API bool ImGui_IsPopupOpen(const char* id);
MORVO_API void ImGui_OpenPopup(const char* id);
MORVO_API bool ImGui_BeginPopupModal(const char* name, int32_t windowFlags);
MORVO_API void ImGui_CloseCurrentPopup(void);

/* size: two floats; (0, 0) sizes the button to its label. */
MORVO_API bool ImGui_Button(const char* label, const float* size);

#endif
