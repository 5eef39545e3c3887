// Every record layout and enumeration value that crosses the interface,
// checked against what the library hands on. Nothing here runs.
#include "MorvoEngineNative.h"

#include "picking/mesh_util.h"
#include "platform/imgui186/style_vars.h"
#include "platform/ogre1/scene_helpers.h"

#include <OGRE/OgreMatrix4.h>
#include <OGRE/OgreNode.h>
#include <OGRE/OgreRenderOperation.h>
#include <OGRE/OgreSceneQuery.h>

#include <imgui.h>

#include <cstddef>
#include <type_traits>

// Enumerators of two enumerations compared by their values (comparing the
// enumerations themselves mixes types, which compilers warn about).
template <typename A, typename B>
constexpr bool same(A a, B b)
{
    // Widening both sides to long long lets enumerators of unrelated types, signed or unsigned,
    // meet as plain numbers: any 32-bit value fits, so neither a negative nor a high-bit value can
    // wrap into a false match. The function has to stay constexpr, since a static_assert accepts
    // only constant expressions.
    return static_cast<long long>(a) == static_cast<long long>(b);
}

// Ray query entries are copied whole into the host's record.
static_assert(sizeof(MorvoRaySceneQueryResultEntry) == sizeof(Ogre::RaySceneQueryResultEntry) &&
                  sizeof(Ogre::RaySceneQueryResultEntry) == 24,
              "a ray query entry is 24 bytes");
// Equal sizes do not prove equal order: two pointers of 8 bytes could trade places and the total
// would still be 24. With a 4-byte distance at 0 and 4 bytes of padding, the pointers belong at 8
// and 16. Only places are compared here, so a field's type has to be kept in step by hand.
static_assert(offsetof(MorvoRaySceneQueryResultEntry, distance) == offsetof(Ogre::RaySceneQueryResultEntry, distance) &&
                  offsetof(MorvoRaySceneQueryResultEntry, movable) ==
                      offsetof(Ogre::RaySceneQueryResultEntry, movable) &&
                  offsetof(MorvoRaySceneQueryResultEntry, worldFragment) ==
                      offsetof(Ogre::RaySceneQueryResultEntry, worldFragment),
              "ray query entry fields");

// The host reads the picking record as MorvoMeshUtil.
static_assert(std::is_standard_layout<morvo::picking::MeshUtil>::value, "the host reads the record's fields");
// The two declarations are compared with each other and also with the literal 80. Without the
// literal, a field added to both would pass here while a host built against the old record still
// counted on 80 bytes.
static_assert(sizeof(morvo::picking::MeshUtil) == sizeof(MorvoMeshUtil) && sizeof(morvo::picking::MeshUtil) == 80,
              "picking record size");
// The interface declares its own stand-alone type for this field, so its size is compared with
// Ogre's shared pointer directly. sizeof does not evaluate its operand, which is why
// MorvoMeshUtil::mesh can be named without an object.
static_assert(sizeof(Ogre::MeshPtr) == sizeof(MorvoMeshUtil::mesh), "the mesh reference is two pointers");
// This is a macro because offsetof needs the member's name as written, which a function or
// template parameter cannot carry. The outer parentheses keep each comparison whole inside the &&
// chain below, and the #undef after it keeps the name local to this one check.
#define MORVO_SAME_FIELD(field) (offsetof(morvo::picking::MeshUtil, field) == offsetof(MorvoMeshUtil, field))
// Every field is matched by name, so two neighbours of equal size that trade places in one
// declaration fail here although the record would still be 80 bytes. A field added to the record
// needs its own term, because nothing lists the members automatically.
static_assert(MORVO_SAME_FIELD(mesh) && MORVO_SAME_FIELD(node) && MORVO_SAME_FIELD(vertexCount) &&
                  MORVO_SAME_FIELD(indexCount) && MORVO_SAME_FIELD(vertices) && MORVO_SAME_FIELD(indices) &&
                  MORVO_SAME_FIELD(texCoords) && MORVO_SAME_FIELD(hitIndex) && MORVO_SAME_FIELD(hitDistance),
              "picking record fields");
#undef MORVO_SAME_FIELD

// SceneNode_UpdateTransform hands out the node's transform as 16 floats.
static_assert(sizeof(Ogre::Affine3) == 16 * sizeof(float), "a node transform is 16 floats");

// Transform spaces and operation types are passed on as they are.
static_assert(same(MORVO_TRANSFORM_SPACE_LOCAL, Ogre::Node::TS_LOCAL) &&
                  same(MORVO_TRANSFORM_SPACE_PARENT, Ogre::Node::TS_PARENT) &&
                  same(MORVO_TRANSFORM_SPACE_WORLD, Ogre::Node::TS_WORLD),
              "transform spaces");
// Ogre counts its operation types from 1, not 0: point list 1, line list 2, line strip 3, triangle
// list 4, triangle strip 5, triangle fan 6. With no conversion on the way, an enumeration shifted
// by one would still give mostly valid types, so a triangle list would be drawn as a strip or as
// lines instead of being refused.
static_assert(same(MORVO_OPERATION_POINT_LIST, Ogre::RenderOperation::OT_POINT_LIST) &&
                  same(MORVO_OPERATION_LINE_LIST, Ogre::RenderOperation::OT_LINE_LIST) &&
                  same(MORVO_OPERATION_LINE_STRIP, Ogre::RenderOperation::OT_LINE_STRIP) &&
                  same(MORVO_OPERATION_TRIANGLE_LIST, Ogre::RenderOperation::OT_TRIANGLE_LIST) &&
                  same(MORVO_OPERATION_TRIANGLE_STRIP, Ogre::RenderOperation::OT_TRIANGLE_STRIP) &&
                  same(MORVO_OPERATION_TRIANGLE_FAN, Ogre::RenderOperation::OT_TRIANGLE_FAN),
              "operation types");

// The selection bit is one of the host's visibility bits.
static_assert((MORVO_SELECTION_VISIBILITY_FLAG & morvo::ogre1::RESERVED_VISIBILITY_FLAGS) ==
                  MORVO_SELECTION_VISIBILITY_FLAG,
              "the selection flag reads back");

// GUI flags are handed to the GUI library unchanged: its numbering here must
// be the interface's.
static_assert(same(MORVO_WINDOW_NO_TITLE_BAR, ImGuiWindowFlags_NoTitleBar) &&
                  same(MORVO_WINDOW_NO_RESIZE, ImGuiWindowFlags_NoResize) &&
                  same(MORVO_WINDOW_NO_MOVE, ImGuiWindowFlags_NoMove) &&
                  same(MORVO_WINDOW_NO_SCROLLBAR, ImGuiWindowFlags_NoScrollbar) &&
                  same(MORVO_WINDOW_NO_SCROLL_WITH_MOUSE, ImGuiWindowFlags_NoScrollWithMouse) &&
                  same(MORVO_WINDOW_NO_COLLAPSE, ImGuiWindowFlags_NoCollapse) &&
                  same(MORVO_WINDOW_ALWAYS_AUTO_RESIZE, ImGuiWindowFlags_AlwaysAutoResize) &&
                  same(MORVO_WINDOW_NO_BACKGROUND, ImGuiWindowFlags_NoBackground) &&
                  same(MORVO_WINDOW_NO_SAVED_SETTINGS, ImGuiWindowFlags_NoSavedSettings) &&
                  same(MORVO_WINDOW_NO_MOUSE_INPUTS, ImGuiWindowFlags_NoMouseInputs) &&
                  same(MORVO_WINDOW_MENU_BAR, ImGuiWindowFlags_MenuBar) &&
                  same(MORVO_WINDOW_HORIZONTAL_SCROLLBAR, ImGuiWindowFlags_HorizontalScrollbar) &&
                  same(MORVO_WINDOW_NO_FOCUS_ON_APPEARING, ImGuiWindowFlags_NoFocusOnAppearing) &&
                  same(MORVO_WINDOW_NO_BRING_TO_FRONT_ON_FOCUS, ImGuiWindowFlags_NoBringToFrontOnFocus) &&
                  same(MORVO_WINDOW_ALWAYS_VERTICAL_SCROLLBAR, ImGuiWindowFlags_AlwaysVerticalScrollbar) &&
                  same(MORVO_WINDOW_ALWAYS_HORIZONTAL_SCROLLBAR, ImGuiWindowFlags_AlwaysHorizontalScrollbar) &&
                  same(MORVO_WINDOW_ALWAYS_USE_WINDOW_PADDING, ImGuiWindowFlags_AlwaysUseWindowPadding) &&
                  same(MORVO_WINDOW_NO_NAV_INPUTS, ImGuiWindowFlags_NoNavInputs) &&
                  same(MORVO_WINDOW_NO_NAV_FOCUS, ImGuiWindowFlags_NoNavFocus) &&
                  same(MORVO_WINDOW_UNSAVED_DOCUMENT, ImGuiWindowFlags_UnsavedDocument) &&
                  same(MORVO_WINDOW_NO_NAV, ImGuiWindowFlags_NoNav) &&
                  same(MORVO_WINDOW_NO_DECORATION, ImGuiWindowFlags_NoDecoration) &&
                  same(MORVO_WINDOW_NO_INPUTS, ImGuiWindowFlags_NoInputs),
              "window flags");
// Bits 6 to 9 are skipped between ENTER_RETURNS_TRUE (bit 5) and ALLOW_TAB_INPUT (bit 10): the
// library uses them for callback flags, which the interface does not name, so there is nothing to
// compare. The renamed mode kept bit 13, which is why a plain comparison is enough and no
// translation is needed.
static_assert(same(MORVO_INPUT_TEXT_CHARS_DECIMAL, ImGuiInputTextFlags_CharsDecimal) &&
                  same(MORVO_INPUT_TEXT_CHARS_HEXADECIMAL, ImGuiInputTextFlags_CharsHexadecimal) &&
                  same(MORVO_INPUT_TEXT_CHARS_UPPERCASE, ImGuiInputTextFlags_CharsUppercase) &&
                  same(MORVO_INPUT_TEXT_CHARS_NO_BLANK, ImGuiInputTextFlags_CharsNoBlank) &&
                  same(MORVO_INPUT_TEXT_AUTO_SELECT_ALL, ImGuiInputTextFlags_AutoSelectAll) &&
                  same(MORVO_INPUT_TEXT_ENTER_RETURNS_TRUE, ImGuiInputTextFlags_EnterReturnsTrue) &&
                  same(MORVO_INPUT_TEXT_ALLOW_TAB_INPUT, ImGuiInputTextFlags_AllowTabInput) &&
                  same(MORVO_INPUT_TEXT_CTRL_ENTER_FOR_NEW_LINE, ImGuiInputTextFlags_CtrlEnterForNewLine) &&
                  same(MORVO_INPUT_TEXT_NO_HORIZONTAL_SCROLL, ImGuiInputTextFlags_NoHorizontalScroll) &&
                  same(MORVO_INPUT_TEXT_ALWAYS_INSERT_MODE, ImGuiInputTextFlags_AlwaysOverwrite) &&
                  same(MORVO_INPUT_TEXT_READ_ONLY, ImGuiInputTextFlags_ReadOnly) &&
                  same(MORVO_INPUT_TEXT_PASSWORD, ImGuiInputTextFlags_Password) &&
                  same(MORVO_INPUT_TEXT_NO_UNDO_REDO, ImGuiInputTextFlags_NoUndoRedo) &&
                  same(MORVO_INPUT_TEXT_CHARS_SCIENTIFIC, ImGuiInputTextFlags_CharsScientific),
              "input-text flags (1.69's always-insert mode is 1.86's always-overwrite)");
// The last term compares a combination, not a single bit: framed, no tree push and no auto open on
// log give 2 + 8 + 16 = 26. It is checked separately because the library could change what the
// combination contains while every single flag kept its bit. Bits 11 and 12 have no name in the
// interface and are not covered.
static_assert(same(MORVO_TREE_NODE_SELECTED, ImGuiTreeNodeFlags_Selected) &&
                  same(MORVO_TREE_NODE_FRAMED, ImGuiTreeNodeFlags_Framed) &&
                  same(MORVO_TREE_NODE_ALLOW_ITEM_OVERLAP, ImGuiTreeNodeFlags_AllowItemOverlap) &&
                  same(MORVO_TREE_NODE_NO_TREE_PUSH_ON_OPEN, ImGuiTreeNodeFlags_NoTreePushOnOpen) &&
                  same(MORVO_TREE_NODE_NO_AUTO_OPEN_ON_LOG, ImGuiTreeNodeFlags_NoAutoOpenOnLog) &&
                  same(MORVO_TREE_NODE_DEFAULT_OPEN, ImGuiTreeNodeFlags_DefaultOpen) &&
                  same(MORVO_TREE_NODE_OPEN_ON_DOUBLE_CLICK, ImGuiTreeNodeFlags_OpenOnDoubleClick) &&
                  same(MORVO_TREE_NODE_OPEN_ON_ARROW, ImGuiTreeNodeFlags_OpenOnArrow) &&
                  same(MORVO_TREE_NODE_LEAF, ImGuiTreeNodeFlags_Leaf) &&
                  same(MORVO_TREE_NODE_BULLET, ImGuiTreeNodeFlags_Bullet) &&
                  same(MORVO_TREE_NODE_FRAME_PADDING, ImGuiTreeNodeFlags_FramePadding) &&
                  same(MORVO_TREE_NODE_NAV_LEFT_JUMPS_BACK_HERE, ImGuiTreeNodeFlags_NavLeftJumpsBackHere) &&
                  same(MORVO_TREE_NODE_COLLAPSING_HEADER, ImGuiTreeNodeFlags_CollapsingHeader),
              "tree-node flags");
// The four heights are neighbouring bits, 2, 4, 8 and 16, so a shift by one place would turn small
// into regular and regular into large. Nothing would fail at run time, and the popup would merely
// open at another height; the mismatch has to be caught here.
static_assert(same(MORVO_COMBO_POPUP_ALIGN_LEFT, ImGuiComboFlags_PopupAlignLeft) &&
                  same(MORVO_COMBO_HEIGHT_SMALL, ImGuiComboFlags_HeightSmall) &&
                  same(MORVO_COMBO_HEIGHT_REGULAR, ImGuiComboFlags_HeightRegular) &&
                  same(MORVO_COMBO_HEIGHT_LARGE, ImGuiComboFlags_HeightLarge) &&
                  same(MORVO_COMBO_HEIGHT_LARGEST, ImGuiComboFlags_HeightLargest) &&
                  same(MORVO_COMBO_NO_ARROW_BUTTON, ImGuiComboFlags_NoArrowButton) &&
                  same(MORVO_COMBO_NO_PREVIEW, ImGuiComboFlags_NoPreview),
              "combo flags");
// As in the other flag checks, the NONE enumerator is left out: it is 0, sets no bit and so means
// the same under any numbering. The four named flags take bits 0 to 3, with disabled as 8.
static_assert(same(MORVO_SELECTABLE_DONT_CLOSE_POPUPS, ImGuiSelectableFlags_DontClosePopups) &&
                  same(MORVO_SELECTABLE_SPAN_ALL_COLUMNS, ImGuiSelectableFlags_SpanAllColumns) &&
                  same(MORVO_SELECTABLE_ALLOW_DOUBLE_CLICK, ImGuiSelectableFlags_AllowDoubleClick) &&
                  same(MORVO_SELECTABLE_DISABLED, ImGuiSelectableFlags_Disabled),
              "selectable flags");
// These are button indices, not bits, so they cannot be combined with | as the flags above can: 1
// | 2 gives 3, which is a different button number and not right and middle together.
static_assert(same(MORVO_GUI_MOUSE_LEFT, ImGuiMouseButton_Left) &&
                  same(MORVO_GUI_MOUSE_RIGHT, ImGuiMouseButton_Right) &&
                  same(MORVO_GUI_MOUSE_MIDDLE, ImGuiMouseButton_Middle),
              "mouse buttons");

using morvo::imgui186::kStyleVars169;

// Style variables are renumbered (1.86 inserted two): the table must cover
// exactly the interface's indices, each to the variable of the same name.
static_assert(sizeof kStyleVars169 / sizeof kStyleVars169[0] == MORVO_STYLE_VAR_COUNT, "one entry per style variable");
// The interface's index selects the entry and the entry holds the library's index. DisabledAlpha
// now follows Alpha, and CellPadding follows IndentSpacing, so window padding goes from 1 to 2 and
// scrollbar size from 16 to 18; only alpha keeps its number. Passed on untranslated, 1 would name
// DisabledAlpha, a single float, where the host supplies two. The count check above rules out
// missing or extra entries, and this one rules out wrong ones. Both need the table to be a
// compile-time constant.
static_assert(kStyleVars169[MORVO_STYLE_VAR_ALPHA] == ImGuiStyleVar_Alpha &&
                  kStyleVars169[MORVO_STYLE_VAR_WINDOW_PADDING] == ImGuiStyleVar_WindowPadding &&
                  kStyleVars169[MORVO_STYLE_VAR_WINDOW_ROUNDING] == ImGuiStyleVar_WindowRounding &&
                  kStyleVars169[MORVO_STYLE_VAR_WINDOW_BORDER_SIZE] == ImGuiStyleVar_WindowBorderSize &&
                  kStyleVars169[MORVO_STYLE_VAR_WINDOW_MIN_SIZE] == ImGuiStyleVar_WindowMinSize &&
                  kStyleVars169[MORVO_STYLE_VAR_WINDOW_TITLE_ALIGN] == ImGuiStyleVar_WindowTitleAlign &&
                  kStyleVars169[MORVO_STYLE_VAR_CHILD_ROUNDING] == ImGuiStyleVar_ChildRounding &&
                  kStyleVars169[MORVO_STYLE_VAR_CHILD_BORDER_SIZE] == ImGuiStyleVar_ChildBorderSize &&
                  kStyleVars169[MORVO_STYLE_VAR_POPUP_ROUNDING] == ImGuiStyleVar_PopupRounding &&
                  kStyleVars169[MORVO_STYLE_VAR_POPUP_BORDER_SIZE] == ImGuiStyleVar_PopupBorderSize &&
                  kStyleVars169[MORVO_STYLE_VAR_FRAME_PADDING] == ImGuiStyleVar_FramePadding &&
                  kStyleVars169[MORVO_STYLE_VAR_FRAME_ROUNDING] == ImGuiStyleVar_FrameRounding &&
                  kStyleVars169[MORVO_STYLE_VAR_FRAME_BORDER_SIZE] == ImGuiStyleVar_FrameBorderSize &&
                  kStyleVars169[MORVO_STYLE_VAR_ITEM_SPACING] == ImGuiStyleVar_ItemSpacing &&
                  kStyleVars169[MORVO_STYLE_VAR_ITEM_INNER_SPACING] == ImGuiStyleVar_ItemInnerSpacing &&
                  kStyleVars169[MORVO_STYLE_VAR_INDENT_SPACING] == ImGuiStyleVar_IndentSpacing &&
                  kStyleVars169[MORVO_STYLE_VAR_SCROLLBAR_SIZE] == ImGuiStyleVar_ScrollbarSize &&
                  kStyleVars169[MORVO_STYLE_VAR_SCROLLBAR_ROUNDING] == ImGuiStyleVar_ScrollbarRounding &&
                  kStyleVars169[MORVO_STYLE_VAR_GRAB_MIN_SIZE] == ImGuiStyleVar_GrabMinSize &&
                  kStyleVars169[MORVO_STYLE_VAR_GRAB_ROUNDING] == ImGuiStyleVar_GrabRounding &&
                  kStyleVars169[MORVO_STYLE_VAR_TAB_ROUNDING] == ImGuiStyleVar_TabRounding &&
                  kStyleVars169[MORVO_STYLE_VAR_BUTTON_TEXT_ALIGN] == ImGuiStyleVar_ButtonTextAlign &&
                  kStyleVars169[MORVO_STYLE_VAR_SELECTABLE_TEXT_ALIGN] == ImGuiStyleVar_SelectableTextAlign,
              "style variables by name");

// The guarded entries' error record is read field by field by managed hosts.
static_assert(sizeof(MorvoError) == 32 && alignof(MorvoError) == 8, "an error record is 32 bytes");
// The offsets are literals because managed hosts repeat them in their own declarations. Two 4-byte
// slots fill the first 8 bytes, then three 8-byte slots start at 8, 16 and 24 and end at 32, the
// size checked above. Reordering fields breaks those hosts even if the size stays the same.
static_assert(offsetof(MorvoError, kind) == 0 && offsetof(MorvoError, number) == 4 &&
                  offsetof(MorvoError, source) == 8 && offsetof(MorvoError, description) == 16 &&
                  offsetof(MorvoError, typeName) == 24,
              "error record fields");
// The compiler chooses the size of an enumeration, and values 0 to 8 would fit in one byte. The
// offset check might not notice, since padding could still leave number at 4, but a host reading
// four bytes for kind would then take in padding.
static_assert(sizeof(MorvoErrorKind) == sizeof(int32_t), "an error kind is an int32_t");
// Hosts compare against these numbers, so they are fixed one by one. A kind inserted after the
// renderer's would push out-of-range to 3, which an existing host reads as out of memory; a new
// kind can only take an unused number, such as 9. Plain == is enough here because each side is
// compared with an integer, not with another enumeration.
static_assert(MORVO_ERROR_NONE == 0 && MORVO_ERROR_RENDERER == 1 && MORVO_ERROR_OUT_OF_RANGE == 2 &&
                  MORVO_ERROR_OUT_OF_MEMORY == 3 && MORVO_ERROR_STD == 4 && MORVO_ERROR_UNKNOWN == 5 &&
                  MORVO_ERROR_GUI_OUTSIDE_FRAME == 6 && MORVO_ERROR_GUI_EMPTY_ID == 7 &&
                  MORVO_ERROR_GUI_UNBALANCED == 8,
              "error kinds");
