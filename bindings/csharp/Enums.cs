// The named values of the C headers (include/morvoengine/gui.h, scene.h,
// geometry.h), one C# enum per C enum: the C type name without "Morvo",
// members without the prefix their constants share. Every enum is an int
// like its C type; the raw imports keep their int and uint parameters, and
// the overloads beside them (GuiExports.cs, SceneExports.cs,
// GeometryExports.cs) take these.
using System;

namespace MorvoEngineNative
{
    /// <summary>Window flags of ImGui_Begin and ImGui_BeginPopupModal, combined with |.</summary>
    [Flags]
    public enum WindowFlags : int
    {
        None = 0,
        NoTitleBar = 1 << 0,
        NoResize = 1 << 1,
        NoMove = 1 << 2,
        NoScrollbar = 1 << 3,
        NoScrollWithMouse = 1 << 4,
        NoCollapse = 1 << 5,
        AlwaysAutoResize = 1 << 6,
        NoBackground = 1 << 7,
        NoSavedSettings = 1 << 8,
        NoMouseInputs = 1 << 9,
        MenuBar = 1 << 10,
        HorizontalScrollbar = 1 << 11,
        NoFocusOnAppearing = 1 << 12,
        NoBringToFrontOnFocus = 1 << 13,
        AlwaysVerticalScrollbar = 1 << 14,
        AlwaysHorizontalScrollbar = 1 << 15,
        AlwaysUseWindowPadding = 1 << 16,
        NoNavInputs = 1 << 18,
        NoNavFocus = 1 << 19,
        UnsavedDocument = 1 << 20,
        NoNav = 786432,  // NoNavInputs | NoNavFocus
        NoDecoration = 43,  // NoTitleBar | NoResize | NoScrollbar | NoCollapse
        NoInputs = 786944  // NoMouseInputs | NoNavInputs | NoNavFocus
    }

    /// <summary>Input-text flags of ImGui_InputText and ImGui_InputTextMultiline. No text
    /// callback crosses the interface, so the callback flags are absent.</summary>
    [Flags]
    public enum InputTextFlags : int
    {
        None = 0,
        CharsDecimal = 1 << 0,
        CharsHexadecimal = 1 << 1,
        CharsUppercase = 1 << 2,
        CharsNoBlank = 1 << 3,
        AutoSelectAll = 1 << 4,
        EnterReturnsTrue = 1 << 5,
        AllowTabInput = 1 << 10,
        CtrlEnterForNewLine = 1 << 11,
        NoHorizontalScroll = 1 << 12,
        AlwaysInsertMode = 1 << 13,
        ReadOnly = 1 << 14,
        Password = 1 << 15,
        NoUndoRedo = 1 << 16,
        CharsScientific = 1 << 17
    }

    /// <summary>Tree-node flags of ImGui_TreeNodeEx and ImGui_CollapsingHeader.</summary>
    [Flags]
    public enum TreeNodeFlags : int
    {
        None = 0,
        Selected = 1 << 0,
        Framed = 1 << 1,
        AllowItemOverlap = 1 << 2,
        NoTreePushOnOpen = 1 << 3,
        NoAutoOpenOnLog = 1 << 4,
        DefaultOpen = 1 << 5,
        OpenOnDoubleClick = 1 << 6,
        OpenOnArrow = 1 << 7,
        Leaf = 1 << 8,
        Bullet = 1 << 9,
        FramePadding = 1 << 10,
        NavLeftJumpsBackHere = 1 << 13,
        CollapsingHeader = 26  // Framed | NoTreePushOnOpen | NoAutoOpenOnLog
    }

    /// <summary>Combo-box flags of ImGui_BeginCombo.</summary>
    [Flags]
    public enum ComboFlags : int
    {
        None = 0,
        PopupAlignLeft = 1 << 0,
        HeightSmall = 1 << 1,
        HeightRegular = 1 << 2,
        HeightLarge = 1 << 3,
        HeightLargest = 1 << 4,
        NoArrowButton = 1 << 5,
        NoPreview = 1 << 6
    }

    /// <summary>Selectable flags of ImGui_Selectable.</summary>
    [Flags]
    public enum SelectableFlags : int
    {
        None = 0,
        DontClosePopups = 1 << 0,
        SpanAllColumns = 1 << 1,
        AllowDoubleClick = 1 << 2,
        Disabled = 1 << 3
    }

    /// <summary>Style variables, numbered as in the GUI library's version 1.69: the
    /// float ones for ImGui_PushStyleVarFloat, the two-float ones for
    /// ImGui_PushStyleVarVec2.</summary>
    public enum StyleVar : int
    {
        Alpha = 0,  // float
        WindowPadding = 1,  // vec2
        WindowRounding = 2,  // float
        WindowBorderSize = 3,  // float
        WindowMinSize = 4,  // vec2
        WindowTitleAlign = 5,  // vec2
        ChildRounding = 6,  // float
        ChildBorderSize = 7,  // float
        PopupRounding = 8,  // float
        PopupBorderSize = 9,  // float
        FramePadding = 10,  // vec2
        FrameRounding = 11,  // float
        FrameBorderSize = 12,  // float
        ItemSpacing = 13,  // vec2
        ItemInnerSpacing = 14,  // vec2
        IndentSpacing = 15,  // float
        ScrollbarSize = 16,  // float
        ScrollbarRounding = 17,  // float
        GrabMinSize = 18,  // float
        GrabRounding = 19,  // float
        TabRounding = 20,  // float
        ButtonTextAlign = 21,  // vec2
        SelectableTextAlign = 22,  // vec2
        Count = 23
    }

    /// <summary>Mouse buttons of ImGui_IsItemClicked.</summary>
    public enum GuiMouseButton : int
    {
        Left = 0,
        Right = 1,
        Middle = 2
    }

    /// <summary>The space a transform argument is given in (relativeTo).</summary>
    public enum TransformSpace : int
    {
        Local = 0,
        Parent = 1,
        World = 2
    }

    /// <summary>What the vertices of a manual-object section make (ManualObject_Begin).</summary>
    public enum OperationType : int
    {
        PointList = 1,
        LineList = 2,
        LineStrip = 3,
        TriangleList = 4,
        TriangleStrip = 5,
        TriangleFan = 6
    }
}
