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
 * version 1.69; the enumerations below name them (window, input-text,
 * tree-node, combo and selectable flags, combined with |, and the
 * style-variable indices).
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

/* Window flags (ImGui_Begin, ImGui_BeginPopupModal). */
typedef enum MorvoWindowFlags {
    MORVO_WINDOW_NONE = 0,
    MORVO_WINDOW_NO_TITLE_BAR = 1 << 0,
    MORVO_WINDOW_NO_RESIZE = 1 << 1,
    MORVO_WINDOW_NO_MOVE = 1 << 2,
    MORVO_WINDOW_NO_SCROLLBAR = 1 << 3,
    MORVO_WINDOW_NO_SCROLL_WITH_MOUSE = 1 << 4,
    MORVO_WINDOW_NO_COLLAPSE = 1 << 5,
    MORVO_WINDOW_ALWAYS_AUTO_RESIZE = 1 << 6,
    MORVO_WINDOW_NO_BACKGROUND = 1 << 7,
    MORVO_WINDOW_NO_SAVED_SETTINGS = 1 << 8,
    MORVO_WINDOW_NO_MOUSE_INPUTS = 1 << 9,
    MORVO_WINDOW_MENU_BAR = 1 << 10,
    MORVO_WINDOW_HORIZONTAL_SCROLLBAR = 1 << 11,
    MORVO_WINDOW_NO_FOCUS_ON_APPEARING = 1 << 12,
    MORVO_WINDOW_NO_BRING_TO_FRONT_ON_FOCUS = 1 << 13,
    MORVO_WINDOW_ALWAYS_VERTICAL_SCROLLBAR = 1 << 14,
    MORVO_WINDOW_ALWAYS_HORIZONTAL_SCROLLBAR = 1 << 15,
    MORVO_WINDOW_ALWAYS_USE_WINDOW_PADDING = 1 << 16,
    MORVO_WINDOW_NO_NAV_INPUTS = 1 << 18,
    MORVO_WINDOW_NO_NAV_FOCUS = 1 << 19,
    MORVO_WINDOW_UNSAVED_DOCUMENT = 1 << 20,
    MORVO_WINDOW_NO_NAV = (1 << 18) | (1 << 19),
    MORVO_WINDOW_NO_DECORATION = (1 << 0) | (1 << 1) | (1 << 3) | (1 << 5),
    MORVO_WINDOW_NO_INPUTS = (1 << 9) | (1 << 18) | (1 << 19)
} MorvoWindowFlags;

/* Input-text flags (ImGui_InputText, ImGui_InputTextMultiline). The
 * callback flags are not supported (no callback crosses the interface). */
typedef enum MorvoInputTextFlags {
    MORVO_INPUT_TEXT_NONE = 0,
    MORVO_INPUT_TEXT_CHARS_DECIMAL = 1 << 0,
    MORVO_INPUT_TEXT_CHARS_HEXADECIMAL = 1 << 1,
    MORVO_INPUT_TEXT_CHARS_UPPERCASE = 1 << 2,
    MORVO_INPUT_TEXT_CHARS_NO_BLANK = 1 << 3,
    MORVO_INPUT_TEXT_AUTO_SELECT_ALL = 1 << 4,
    MORVO_INPUT_TEXT_ENTER_RETURNS_TRUE = 1 << 5,
    MORVO_INPUT_TEXT_ALLOW_TAB_INPUT = 1 << 10,
    MORVO_INPUT_TEXT_CTRL_ENTER_FOR_NEW_LINE = 1 << 11,
    MORVO_INPUT_TEXT_NO_HORIZONTAL_SCROLL = 1 << 12,
    MORVO_INPUT_TEXT_ALWAYS_INSERT_MODE = 1 << 13,
    MORVO_INPUT_TEXT_READ_ONLY = 1 << 14,
    MORVO_INPUT_TEXT_PASSWORD = 1 << 15,
    MORVO_INPUT_TEXT_NO_UNDO_REDO = 1 << 16,
    MORVO_INPUT_TEXT_CHARS_SCIENTIFIC = 1 << 17
} MorvoInputTextFlags;

/* Tree-node flags (ImGui_TreeNodeEx, ImGui_CollapsingHeader). */
typedef enum MorvoTreeNodeFlags {
    MORVO_TREE_NODE_NONE = 0,
    MORVO_TREE_NODE_SELECTED = 1 << 0,
    MORVO_TREE_NODE_FRAMED = 1 << 1,
    MORVO_TREE_NODE_ALLOW_ITEM_OVERLAP = 1 << 2,
    MORVO_TREE_NODE_NO_TREE_PUSH_ON_OPEN = 1 << 3,
    MORVO_TREE_NODE_NO_AUTO_OPEN_ON_LOG = 1 << 4,
    MORVO_TREE_NODE_DEFAULT_OPEN = 1 << 5,
    MORVO_TREE_NODE_OPEN_ON_DOUBLE_CLICK = 1 << 6,
    MORVO_TREE_NODE_OPEN_ON_ARROW = 1 << 7,
    MORVO_TREE_NODE_LEAF = 1 << 8,
    MORVO_TREE_NODE_BULLET = 1 << 9,
    MORVO_TREE_NODE_FRAME_PADDING = 1 << 10,
    MORVO_TREE_NODE_NAV_LEFT_JUMPS_BACK_HERE = 1 << 13,
    MORVO_TREE_NODE_COLLAPSING_HEADER = (1 << 1) | (1 << 3) | (1 << 4)
} MorvoTreeNodeFlags;

/* Combo-box flags (ImGui_BeginCombo). */
typedef enum MorvoComboFlags {
    MORVO_COMBO_NONE = 0,
    MORVO_COMBO_POPUP_ALIGN_LEFT = 1 << 0,
    MORVO_COMBO_HEIGHT_SMALL = 1 << 1,
    MORVO_COMBO_HEIGHT_REGULAR = 1 << 2,
    MORVO_COMBO_HEIGHT_LARGE = 1 << 3,
    MORVO_COMBO_HEIGHT_LARGEST = 1 << 4,
    MORVO_COMBO_NO_ARROW_BUTTON = 1 << 5,
    MORVO_COMBO_NO_PREVIEW = 1 << 6
} MorvoComboFlags;

/* Selectable flags (ImGui_Selectable). */
typedef enum MorvoSelectableFlags {
    MORVO_SELECTABLE_NONE = 0,
    MORVO_SELECTABLE_DONT_CLOSE_POPUPS = 1 << 0,
    MORVO_SELECTABLE_SPAN_ALL_COLUMNS = 1 << 1,
    MORVO_SELECTABLE_ALLOW_DOUBLE_CLICK = 1 << 2,
    MORVO_SELECTABLE_DISABLED = 1 << 3
} MorvoSelectableFlags;

/* Style variables (ImGui_PushStyleVarFloat with the float ones,
 * ImGui_PushStyleVarVec2 with the two-float ones). Any other index is
 * rejected by the GUI library. */
typedef enum MorvoStyleVar {
    MORVO_STYLE_VAR_ALPHA = 0,                  /* float */
    MORVO_STYLE_VAR_WINDOW_PADDING = 1,         /* vec2 */
    MORVO_STYLE_VAR_WINDOW_ROUNDING = 2,        /* float */
    MORVO_STYLE_VAR_WINDOW_BORDER_SIZE = 3,     /* float */
    MORVO_STYLE_VAR_WINDOW_MIN_SIZE = 4,        /* vec2 */
    MORVO_STYLE_VAR_WINDOW_TITLE_ALIGN = 5,     /* vec2 */
    MORVO_STYLE_VAR_CHILD_ROUNDING = 6,         /* float */
    MORVO_STYLE_VAR_CHILD_BORDER_SIZE = 7,      /* float */
    MORVO_STYLE_VAR_POPUP_ROUNDING = 8,         /* float */
    MORVO_STYLE_VAR_POPUP_BORDER_SIZE = 9,      /* float */
    MORVO_STYLE_VAR_FRAME_PADDING = 10,         /* vec2 */
    MORVO_STYLE_VAR_FRAME_ROUNDING = 11,        /* float */
    MORVO_STYLE_VAR_FRAME_BORDER_SIZE = 12,     /* float */
    MORVO_STYLE_VAR_ITEM_SPACING = 13,          /* vec2 */
    MORVO_STYLE_VAR_ITEM_INNER_SPACING = 14,    /* vec2 */
    MORVO_STYLE_VAR_INDENT_SPACING = 15,        /* float */
    MORVO_STYLE_VAR_SCROLLBAR_SIZE = 16,        /* float */
    MORVO_STYLE_VAR_SCROLLBAR_ROUNDING = 17,    /* float */
    MORVO_STYLE_VAR_GRAB_MIN_SIZE = 18,         /* float */
    MORVO_STYLE_VAR_GRAB_ROUNDING = 19,         /* float */
    MORVO_STYLE_VAR_TAB_ROUNDING = 20,          /* float */
    MORVO_STYLE_VAR_BUTTON_TEXT_ALIGN = 21,     /* vec2 */
    MORVO_STYLE_VAR_SELECTABLE_TEXT_ALIGN = 22, /* vec2 */
    MORVO_STYLE_VAR_COUNT = 23
} MorvoStyleVar;

/* Mouse buttons of ImGui_IsItemClicked. */
typedef enum MorvoGuiMouseButton {
    MORVO_GUI_MOUSE_LEFT = 0,
    MORVO_GUI_MOUSE_RIGHT = 1,
    MORVO_GUI_MOUSE_MIDDLE = 2
} MorvoGuiMouseButton;

/* Windows */
MORVO_API void ImGui_ShowDemoWindow(bool* open);
MORVO_API bool ImGui_Begin(const char* name, bool* open, int32_t windowFlags);
MORVO_API void ImGui_End(void);

/* Text: a printf format followed by exactly the arguments it names; a
 * literal percent sign is written "%%". The formatted text is cut after
 * 3072 bytes, except ImGui_TextWrapped("%s", text), which shows text whole
 * however long it is (only the lines the window shows are drawn). */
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
