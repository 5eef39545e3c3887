// The GUI, typed: one method per ImGui_* export, callable only from the
// engine's Gui event (anything else throws InvalidOperationException), with
// the interface's enums (Enums.cs) and strings in and out as string.
//
// The layer tracks what the host opens (windows, trees, combo boxes, popups,
// style variables). When the Gui handlers return, or throw, with something
// still open, the layer closes it, innermost first, so that the GUI library
// never ends a frame unbalanced; a handler that returned normally gets an
// InvalidOperationException out of Engine.Run naming what it left open.

namespace MorvoEngine
{
    public static unsafe partial class Gui
    {
        enum Scope { Window, Tree, Combo, Popup, StyleVar }

        // What was opened, kept as it came (the text is the host's own
        // string): the description is made only when a frame ends with it
        // still open, so that opening allocates nothing.
        struct Open
        {
            public Scope Kind;
            public string Entry;
            public string? Text;
            public StyleVar Variable;

            public override string ToString() =>
                Kind == Scope.StyleVar ? Entry + "(" + Variable + ")" : Entry + "(\"" + Text + "\")";
        }

        static readonly List<Open> open = new List<Open>();
        static readonly byte[] PercentS = Utf8.Z("%s", "format");

        internal static void BeginFrame()
        {
            open.Clear();
        }

        // Closes what is open; null when nothing was, else what it closed.
        internal static string? EndFrame()
        {
            if (open.Count == 0)
                return null;
            var names = new List<string>();
            for (int i = open.Count - 1; i >= 0; --i) {
                int failed = 0;
                switch (open[i].Kind) {
                case Scope.Window: Guarded.Guarded_ImGui_End(&failed); break;
                case Scope.Tree: Guarded.Guarded_ImGui_TreePop(&failed); break;
                case Scope.Combo: Guarded.Guarded_ImGui_EndCombo(&failed); break;
                case Scope.Popup: Guarded.Guarded_ImGui_EndPopup(&failed); break;
                case Scope.StyleVar: Guarded.Guarded_ImGui_PopStyleVar(1, &failed); break;
                }
                names.Add(open[i].ToString());
            }
            open.Clear();
            return string.Join(", ", names);
        }

        static void Push(Scope kind, string entry, string? text)
        {
            open.Add(new Open { Kind = kind, Entry = entry, Text = text });
        }

        static void Push(StyleVar variable)
        {
            open.Add(new Open { Kind = Scope.StyleVar, Entry = "ImGui_PushStyleVar", Variable = variable });
        }

        static void Pop(Scope kind, Scope alsoKind)
        {
            for (int i = open.Count - 1; i >= 0; --i)
                if (open[i].Kind == kind || open[i].Kind == alsoKind) {
                    open.RemoveAt(i);
                    return;
                }
        }

        static byte B(bool value) { return (byte)(value ? 1 : 0); }

        // ---------------------------------------------------------- windows

        public static void ShowDemoWindow()
        {
            Engine.CheckGuiThread();
            int failed = 0;
            Guarded.Guarded_ImGui_ShowDemoWindow(null, &failed);
            Failure.Check(failed, "ImGui_ShowDemoWindow");
        }

        public static void ShowDemoWindow(ref bool isOpen)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte o = B(isOpen);
            Guarded.Guarded_ImGui_ShowDemoWindow(&o, &failed);
            Failure.Check(failed, "ImGui_ShowDemoWindow");
            isOpen = o != 0;
        }

        /// <summary>Call End after every Begin, whatever it returned.</summary>
        public static bool Begin(string name, WindowFlags flags = WindowFlags.None)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte shown;
            fixed (byte* n = Utf8.Z(name ?? "", nameof(name), stackalloc byte[Utf8.Room]))
                shown = Guarded.Guarded_ImGui_Begin(n, null, (int)flags, &failed);
            Failure.Check(failed, "ImGui_Begin");
            Push(Scope.Window, "ImGui_Begin", name);
            return shown != 0;
        }

        /// <summary>With a close button: isOpen becomes false when it is clicked.</summary>
        public static bool Begin(string name, ref bool isOpen, WindowFlags flags = WindowFlags.None)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte shown, o = B(isOpen);
            fixed (byte* n = Utf8.Z(name ?? "", nameof(name), stackalloc byte[Utf8.Room]))
                shown = Guarded.Guarded_ImGui_Begin(n, &o, (int)flags, &failed);
            Failure.Check(failed, "ImGui_Begin");
            Push(Scope.Window, "ImGui_Begin", name);
            isOpen = o != 0;
            return shown != 0;
        }

        public static void End()
        {
            Engine.CheckGuiThread();
            int failed = 0;
            Guarded.Guarded_ImGui_End(&failed);
            Failure.Check(failed, "ImGui_End");
            Pop(Scope.Window, Scope.Window);
        }

        // ------------------------------------------------------------- text

        /// <summary>Shown as written (never read as a format).</summary>
        public static void Text(string text)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            fixed (byte* f = PercentS)
            fixed (byte* t = Utf8.Z(text ?? "", nameof(text), stackalloc byte[Utf8.Room]))
                Guarded.Guarded_ImGui_Text(f, t, &failed);
            Failure.Check(failed, "ImGui_Text");
        }

        public static void TextWrapped(string text)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            fixed (byte* f = PercentS)
            fixed (byte* t = Utf8.Z(text ?? "", nameof(text), stackalloc byte[Utf8.Room]))
                Guarded.Guarded_ImGui_TextWrapped(f, t, &failed);
            Failure.Check(failed, "ImGui_TextWrapped");
        }

        // Text fields edit a buffer of capacity bytes (the terminating zero
        // included): the string is copied in, cut at a character boundary
        // when longer, and read back.
        static byte[] Buffer(string? text, int capacity)
        {
            if (capacity < 1)
                throw new ArgumentOutOfRangeException(nameof(capacity), capacity, "at least 1 (the terminating zero)");
            var bytes = Utf8.Z(text ?? "", nameof(text));
            var buffer = new byte[capacity];
            int length = bytes.Length - 1;
            if (length > capacity - 1) {
                // Cut at a character boundary: back over UTF-8 continuation bytes.
                length = capacity - 1;
                while (length > 0 && (bytes[length] & 0xC0) == 0x80)
                    --length;
            }
            System.Array.Copy(bytes, buffer, length);
            return buffer;
        }

        static string Read(byte[] buffer)
        {
            int length = Array.IndexOf(buffer, (byte)0);
            return System.Text.Encoding.UTF8.GetString(buffer, 0, length < 0 ? buffer.Length : length);
        }

        /// <summary>Edits text in place; true when it changed (or, with
        /// EnterReturnsTrue, when Enter was pressed). capacity is in UTF-8
        /// bytes with the terminating zero.</summary>
        public static bool InputText(string label, ref string text, int capacity = 256,
                                     InputTextFlags flags = InputTextFlags.None)
        {
            Engine.CheckGuiThread();
            var buffer = Buffer(text, capacity);
            int failed = 0;
            byte changed;
            fixed (byte* l = Utf8.Z(label ?? "", nameof(label), stackalloc byte[Utf8.Room]))
            fixed (byte* b = buffer)
                changed = Guarded.Guarded_ImGui_InputText(l, b, (nuint)capacity, (int)flags, &failed);
            Failure.Check(failed, "ImGui_InputText");
            if (changed != 0)
                text = Read(buffer);
            return changed != 0;
        }

        public static bool InputTextMultiline(string label, ref string text, int capacity, Vector2 size,
                                              InputTextFlags flags = InputTextFlags.None)
        {
            Engine.CheckGuiThread();
            var buffer = Buffer(text, capacity);
            int failed = 0;
            byte changed;
            fixed (byte* l = Utf8.Z(label ?? "", nameof(label), stackalloc byte[Utf8.Room]))
            fixed (byte* b = buffer)
                changed = Guarded.Guarded_ImGui_InputTextMultiline(l, b, (nuint)capacity, (float*)&size,
                                                                          (int)flags, &failed);
            Failure.Check(failed, "ImGui_InputTextMultiline");
            if (changed != 0)
                text = Read(buffer);
            return changed != 0;
        }

        // ------------------------------------------------------ numbers

        // -------------------------------------------------- trees, combos

        /// <summary>TreePop after each true.</summary>
        public static bool TreeNode(string label)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte r;
            fixed (byte* l = Utf8.Z(label ?? "", nameof(label), stackalloc byte[Utf8.Room]))
                r = Guarded.Guarded_ImGui_TreeNode(l, &failed);
            Failure.Check(failed, "ImGui_TreeNode");
            if (r != 0)
                Push(Scope.Tree, "ImGui_TreeNode", label);
            return r != 0;
        }

        public static bool TreeNode(string label, TreeNodeFlags flags)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte r;
            fixed (byte* l = Utf8.Z(label ?? "", nameof(label), stackalloc byte[Utf8.Room]))
                r = Guarded.Guarded_ImGui_TreeNodeEx(l, (int)flags, &failed);
            Failure.Check(failed, "ImGui_TreeNodeEx");
            if (r != 0 && (flags & TreeNodeFlags.NoTreePushOnOpen) == 0)
                Push(Scope.Tree, "ImGui_TreeNodeEx", label);
            return r != 0;
        }

        public static void TreePop()
        {
            Engine.CheckGuiThread();
            int failed = 0;
            Guarded.Guarded_ImGui_TreePop(&failed);
            Failure.Check(failed, "ImGui_TreePop");
            Pop(Scope.Tree, Scope.Tree);
        }

        /// <summary>EndCombo after each true.</summary>
        public static bool BeginCombo(string label, string preview, ComboFlags flags = ComboFlags.None)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte r;
            fixed (byte* l = Utf8.Z(label ?? "", nameof(label), stackalloc byte[Utf8.Room]))
            fixed (byte* p = Utf8.Z(preview ?? "", nameof(preview), stackalloc byte[Utf8.Room]))
                r = Guarded.Guarded_ImGui_BeginCombo(l, p, (int)flags, &failed);
            Failure.Check(failed, "ImGui_BeginCombo");
            if (r != 0)
                Push(Scope.Combo, "ImGui_BeginCombo", label);
            return r != 0;
        }

        public static void EndCombo()
        {
            Engine.CheckGuiThread();
            int failed = 0;
            Guarded.Guarded_ImGui_EndCombo(&failed);
            Failure.Check(failed, "ImGui_EndCombo");
            Pop(Scope.Combo, Scope.Popup);
        }

        public static void EndPopup()
        {
            Engine.CheckGuiThread();
            int failed = 0;
            Guarded.Guarded_ImGui_EndPopup(&failed);
            Failure.Check(failed, "ImGui_EndPopup");
            Pop(Scope.Popup, Scope.Combo);
        }

        public static bool CollapsingHeader(string label, TreeNodeFlags flags = TreeNodeFlags.None)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte r;
            fixed (byte* l = Utf8.Z(label ?? "", nameof(label), stackalloc byte[Utf8.Room]))
                r = Guarded.Guarded_ImGui_CollapsingHeader(l, null, (int)flags, &failed);
            Failure.Check(failed, "ImGui_CollapsingHeader");
            return r != 0;
        }

        /// <summary>With a close button: isOpen becomes false when it is clicked.</summary>
        public static bool CollapsingHeader(string label, ref bool isOpen, TreeNodeFlags flags = TreeNodeFlags.None)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte r, o = B(isOpen);
            fixed (byte* l = Utf8.Z(label ?? "", nameof(label), stackalloc byte[Utf8.Room]))
                r = Guarded.Guarded_ImGui_CollapsingHeader(l, &o, (int)flags, &failed);
            Failure.Check(failed, "ImGui_CollapsingHeader");
            isOpen = o != 0;
            return r != 0;
        }

        // ------------------------------------------------------------ keys


        // ---------------------------------------------------------- layout

        /// <summary>A float style variable; PopStyleVar after.</summary>
        public static void PushStyleVar(StyleVar variable, float value)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            Guarded.Guarded_ImGui_PushStyleVarFloat((int)variable, value, &failed);
            Failure.Check(failed, "ImGui_PushStyleVarFloat");
            Push(variable);
        }

        /// <summary>A two-float style variable; PopStyleVar after.</summary>
        public static void PushStyleVar(StyleVar variable, Vector2 value)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            Guarded.Guarded_ImGui_PushStyleVarVec2((int)variable, (float*)&value, &failed);
            Failure.Check(failed, "ImGui_PushStyleVarVec2");
            Push(variable);
        }

        public static void PopStyleVar(int count = 1)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            Guarded.Guarded_ImGui_PopStyleVar(count, &failed);
            Failure.Check(failed, "ImGui_PopStyleVar");
            for (int i = 0; i < count; ++i)
                Pop(Scope.StyleVar, Scope.StyleVar);
        }

        // ---------------------------------------------------------- popups

        /// <summary>EndPopup after each true; close it with CloseCurrentPopup from inside.</summary>
        public static bool BeginPopupModal(string name, WindowFlags flags = WindowFlags.None)
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte r;
            fixed (byte* n = Utf8.Z(name ?? "", nameof(name), stackalloc byte[Utf8.Room]))
                r = Guarded.Guarded_ImGui_BeginPopupModal(n, (int)flags, &failed);
            Failure.Check(failed, "ImGui_BeginPopupModal");
            if (r != 0)
                Push(Scope.Popup, "ImGui_BeginPopupModal", name);
            return r != 0;
        }

    }
}
