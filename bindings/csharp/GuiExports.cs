// GUI exports (Dear ImGui widgets): call them only from inside the OnUpdateGUI callback.
// Each export taking flags, a style variable or a mouse button has an
// overload taking its enum (Enums.cs); the imports keep the int the C
// header declares, and the overload passes the enum's value unchanged.
using System;
using System.Runtime.InteropServices;

namespace MorvoEngineNative
{
    public static partial class Native
    {
        [DllImport(Lib)]
        public static extern void ImGui_ShowDemoWindow([MarshalAs(UnmanagedType.I1)] ref bool open);
        // open may be null: pass IntPtr.Zero.
        [DllImport(Lib)]
        public static extern void ImGui_ShowDemoWindow(IntPtr open);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_Begin([MarshalAs(UnmanagedType.LPStr)] string name, [MarshalAs(UnmanagedType.I1)] ref bool open, int windowFlags);
        public static bool ImGui_Begin(string name, ref bool open, WindowFlags windowFlags)
        {
            return ImGui_Begin(name, ref open, (int)windowFlags);
        }
        // open may be null: pass IntPtr.Zero.
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_Begin([MarshalAs(UnmanagedType.LPStr)] string name, IntPtr open, int windowFlags);
        public static bool ImGui_Begin(string name, IntPtr open, WindowFlags windowFlags)
        {
            return ImGui_Begin(name, open, (int)windowFlags);
        }
        [DllImport(Lib)]
        public static extern void ImGui_End();
        // ImGui_Text and ImGui_TextWrapped are C varargs: a printf format and
        // its arguments. Host text is never passed as the format: it always
        // goes as the one argument of "%s", so a '%' in it is shown as it is
        // and can never make the library read arguments that were not passed.
        // A varargs call with two pointer arguments is passed like a fixed
        // one on x86-64 System V (no vector registers are used), which is why
        // the fixed two-string import below calls it correctly.
        public static void ImGui_Text(string text)
        {
            Text("%s", text);
        }
        [DllImport(Lib, EntryPoint = "ImGui_Text")]
        static extern void Text([MarshalAs(UnmanagedType.LPStr)] string format, [MarshalAs(UnmanagedType.LPStr)] string text);
        public static void ImGui_TextWrapped(string text)
        {
            TextWrapped("%s", text);
        }
        [DllImport(Lib, EntryPoint = "ImGui_TextWrapped")]
        static extern void TextWrapped([MarshalAs(UnmanagedType.LPStr)] string format, [MarshalAs(UnmanagedType.LPStr)] string text);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_InputText([MarshalAs(UnmanagedType.LPStr)] string label, byte[] buffer, UIntPtr capacity, int inputTextFlags);
        public static bool ImGui_InputText(string label, byte[] buffer, UIntPtr capacity, InputTextFlags inputTextFlags)
        {
            return ImGui_InputText(label, buffer, capacity, (int)inputTextFlags);
        }
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_InputTextMultiline([MarshalAs(UnmanagedType.LPStr)] string label, byte[] buffer, UIntPtr capacity, float[] size, int inputTextFlags);
        public static bool ImGui_InputTextMultiline(string label, byte[] buffer, UIntPtr capacity, float[] size, InputTextFlags inputTextFlags)
        {
            return ImGui_InputTextMultiline(label, buffer, capacity, size, (int)inputTextFlags);
        }
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_IsItemActive();
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_InputFloat([MarshalAs(UnmanagedType.LPStr)] string label, ref float value, float step, float stepFast, int decimals);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_InputFloat2([MarshalAs(UnmanagedType.LPStr)] string label, [In, Out] float[] values, int decimals);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_InputFloat3([MarshalAs(UnmanagedType.LPStr)] string label, [In, Out] float[] values, int decimals);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_InputDouble([MarshalAs(UnmanagedType.LPStr)] string label, ref double value, double step, double stepFast);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_InputInt([MarshalAs(UnmanagedType.LPStr)] string label, ref int value, int step, int stepFast);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_SliderFloat([MarshalAs(UnmanagedType.LPStr)] string label, ref float value, float minimum, float maximum);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_SliderFloat2([MarshalAs(UnmanagedType.LPStr)] string label, [In, Out] float[] values, float minimum, float maximum);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_SliderFloat3([MarshalAs(UnmanagedType.LPStr)] string label, [In, Out] float[] values, float minimum, float maximum);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_CheckBox([MarshalAs(UnmanagedType.LPStr)] string label, [MarshalAs(UnmanagedType.I1)] ref bool value);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_TreeNode([MarshalAs(UnmanagedType.LPStr)] string label);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_TreeNodeEx([MarshalAs(UnmanagedType.LPStr)] string label, int treeNodeFlags);
        public static bool ImGui_TreeNodeEx(string label, TreeNodeFlags treeNodeFlags)
        {
            return ImGui_TreeNodeEx(label, (int)treeNodeFlags);
        }
        [DllImport(Lib)]
        public static extern void ImGui_TreePop();
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_BeginCombo([MarshalAs(UnmanagedType.LPStr)] string label, [MarshalAs(UnmanagedType.LPStr)] string preview, int comboFlags);
        public static bool ImGui_BeginCombo(string label, string preview, ComboFlags comboFlags)
        {
            return ImGui_BeginCombo(label, preview, (int)comboFlags);
        }
        [DllImport(Lib)]
        public static extern void ImGui_EndCombo();
        [DllImport(Lib)]
        public static extern void ImGui_EndPopup();
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_Selectable([MarshalAs(UnmanagedType.LPStr)] string label, [MarshalAs(UnmanagedType.I1)] bool selected, int selectableFlags, float[] size);
        public static bool ImGui_Selectable(string label, bool selected, SelectableFlags selectableFlags, float[] size)
        {
            return ImGui_Selectable(label, selected, (int)selectableFlags, size);
        }
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_CollapsingHeader([MarshalAs(UnmanagedType.LPStr)] string label, [MarshalAs(UnmanagedType.I1)] ref bool open, int treeNodeFlags);
        public static bool ImGui_CollapsingHeader(string label, ref bool open, TreeNodeFlags treeNodeFlags)
        {
            return ImGui_CollapsingHeader(label, ref open, (int)treeNodeFlags);
        }
        // open may be null: pass IntPtr.Zero.
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_CollapsingHeader([MarshalAs(UnmanagedType.LPStr)] string label, IntPtr open, int treeNodeFlags);
        public static bool ImGui_CollapsingHeader(string label, IntPtr open, TreeNodeFlags treeNodeFlags)
        {
            return ImGui_CollapsingHeader(label, open, (int)treeNodeFlags);
        }
        [DllImport(Lib)]
        public static extern void ImGui_SetItemDefaultFocus();
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_IsItemClicked(int mouseButton);
        public static bool ImGui_IsItemClicked(GuiMouseButton mouseButton)
        {
            return ImGui_IsItemClicked((int)mouseButton);
        }
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_KeyShift();
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_KeyCtrl();
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_KeyAlt();
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_KeySuper();
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_IsKeyDown(int scancode);
        [DllImport(Lib)]
        public static extern float ImGui_GetTreeNodeToLabelSpacing();
        [DllImport(Lib)]
        public static extern void ImGui_Indent(float width);
        [DllImport(Lib)]
        public static extern void ImGui_Unindent(float width);
        [DllImport(Lib)]
        public static extern float ImGui_GetFontSize();
        [DllImport(Lib)]
        public static extern void ImGui_PushStyleVarFloat(int styleVar, float value);
        public static void ImGui_PushStyleVarFloat(StyleVar styleVar, float value)
        {
            ImGui_PushStyleVarFloat((int)styleVar, value);
        }
        [DllImport(Lib)]
        public static extern void ImGui_PushStyleVarVec2(int styleVar, float[] value);
        public static void ImGui_PushStyleVarVec2(StyleVar styleVar, float[] value)
        {
            ImGui_PushStyleVarVec2((int)styleVar, value);
        }
        [DllImport(Lib)]
        public static extern void ImGui_PopStyleVar(int count);
        [DllImport(Lib)]
        public static extern void ImGui_SameLine(float offsetFromStart, float spacing);
        [DllImport(Lib)]
        public static extern void ImGui_AlignTextToFramePadding();
        [DllImport(Lib)]
        public static extern void ImGui_PushItemWidth(float width);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_IsPopupOpen([MarshalAs(UnmanagedType.LPStr)] string id);
        [DllImport(Lib)]
        public static extern void ImGui_OpenPopup([MarshalAs(UnmanagedType.LPStr)] string id);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_BeginPopupModal([MarshalAs(UnmanagedType.LPStr)] string name, int windowFlags);
        public static bool ImGui_BeginPopupModal(string name, WindowFlags windowFlags)
        {
            return ImGui_BeginPopupModal(name, (int)windowFlags);
        }
        [DllImport(Lib)]
        public static extern void ImGui_CloseCurrentPopup();
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool ImGui_Button([MarshalAs(UnmanagedType.LPStr)] string label, float[] size);
    }
}
