#nullable disable
// The typed API, making a host's mistakes on purpose: each failure
// must reach a managed catch with the right exception type and text, and the
// same process must carry on correctly afterwards. Then an exception thrown
// in each kind of callback must come out of Run (or the call that raised
// the notice) with its original stack, and a run that collects garbage in
// every callback must get each destruction notice once and end with every
// GCHandle of the layer freed. Prints one line per check; exits 1 when any
// fails. Runs in the run directory, the configuration dialog switched off
// from C# (Engine(showConfigDialog: false)), not from the environment.
using System;
using System.Collections.Generic;
using System.IO;
using System.Numerics;
using System.Runtime.InteropServices;
using MorvoEngine;
using MorvoEngineNative;

static class TypedTest
{
    static int failures;

    static void Check(bool ok, string what)
    {
        Console.WriteLine((ok ? "ok   " : "FAIL ") + what);
        if (!ok)
            ++failures;
    }

    // The call must throw exactly T (or a type derived from it) whose
    // message contains text; returns the exception for further checks.
    static T Expect<T>(string what, Action call, string text) where T : Exception
    {
        try {
            call();
        } catch (Exception e) {
            bool ok = e is T && e.Message.Contains(text);
            Check(ok, what + ": " + e.GetType().Name + " \"" + OneLine(e.Message) + "\"" +
                      (ok ? "" : " (expected " + typeof(T).Name + " with \"" + text + "\")"));
            return e as T;
        }
        Check(false, what + ": nothing thrown (expected " + typeof(T).Name + ")");
        return null;
    }

    static string OneLine(string text)
    {
        text = text.Replace('\n', ' ');
        return text.Length > 110 ? text.Substring(0, 110) + "..." : text;
    }

    // SDL events pushed into the engine's own queue (SDL_Event: 56 bytes).
    [DllImport("libSDL2-2.0.so.0")]
    static extern int SDL_PushEvent(byte[] sdlEvent);

    static void PushEvent(uint type, Action<byte[]> fill)
    {
        var e = new byte[56];
        BitConverter.GetBytes(type).CopyTo(e, 0);
        fill(e);
        SDL_PushEvent(e);
    }

    // The GUI takes the mouse while the pointer is over one of its windows,
    // and the display's pointer is wherever an earlier program left it: the
    // mouse cases first put it in the window's bottom-right corner, where no
    // GUI window is.
    [DllImport("libSDL2-2.0.so.0")]
    static extern IntPtr SDL_GL_GetCurrentWindow();
    [DllImport("libSDL2-2.0.so.0")]
    static extern void SDL_GetWindowSize(IntPtr window, out int width, out int height);
    [DllImport("libSDL2-2.0.so.0")]
    static extern void SDL_WarpMouseInWindow(IntPtr window, int x, int y);

    static void PointerToFreeCorner()
    {
        IntPtr window = SDL_GL_GetCurrentWindow();
        SDL_GetWindowSize(window, out int width, out int height);
        SDL_WarpMouseInWindow(window, width - 2, height - 2);
    }

    const uint SdlKeyDown = 0x300, SdlKeyUp = 0x301, SdlMouseMotion = 0x400, SdlButtonDown = 0x401, SdlButtonUp = 0x402;

    static readonly float[] QuadVertices = {
        -1, -1, 0, 0, 0, 1,  1, -1, 0, 0, 0, 1,  1, 1, 0, 0, 0, 1,  -1, 1, 0, 0, 0, 1 };
    static readonly ushort[] QuadIndices = { 0, 1, 2, 0, 2, 3 };

    internal static int Run()
    {
        string runDirectory = Directory.GetCurrentDirectory();
        FailedStartThenGoodEngine(runDirectory);

        var engine = new Engine(showConfigDialog: false);
        Check(engine.Init(), "engine started from the run directory, no dialog, no environment variable");
        var scene = engine.SceneManager;
        var camera = scene.CreateCamera("TypedCamera");
        var cameraNode = scene.Root.CreateChild();
        cameraNode.Attach(camera);
        cameraNode.Position = new Vector3(0, 0, 10);
        cameraNode.LookAt(Vector3.Zero);
        engine.CreateGameWorkspace(camera);

        Values(scene);
        // Ray queries see the bounds of the last rendered frame.
        int first = 0;
        Action<float> two = seconds => { if (++first == 2) engine.Quit(); };
        engine.Update += two;
        engine.CreateMesh("TypedQuad", QuadVertices, 4, QuadIndices, normals: true);
        var quad = scene.CreateItem("TypedQuad");
        var quadNode = scene.Root.CreateChild();
        quadNode.Attach(quad);
        int ran = engine.Run();
        Check(ran == 0 && first == 2, "two frames drawn (Run " + ran + ", " + first + " updates)");
        engine.Update -= two;
        SceneFailures(engine, scene, camera, quad, quadNode);
        GuiFailures(engine);
        CallbackExceptions(engine, scene);
        CollectedEverywhere(engine, scene);

        Console.WriteLine(failures == 0 ? "all checks passed" : failures + " checks failed");
        return failures == 0 ? 0 : 1;
    }

    // A working directory without plugins.cfg, and none beside the library
    // (the managed tests load a copy of it from elsewhere): Init fails with the
    // renderer's exception, caught here; the engine is disposed and a new one
    // starts in the run directory.
    static void FailedStartThenGoodEngine(string runDirectory)
    {
        string empty = Path.Combine(Path.GetTempPath(), "morvo-typed-" + System.Diagnostics.Process.GetCurrentProcess().Id);
        Directory.CreateDirectory(empty);
        Directory.SetCurrentDirectory(empty);
        var engine = new Engine(showConfigDialog: false);
        var e = Expect<RendererException>("Init in a directory without plugins.cfg", () => engine.Init(), "");
        if (e != null)
            Check(e.Number != 0 && e.Source != "" && e.Description != "" && e.NativeType.StartsWith("Ogre::"),
                  "renderer exception carries number " + e.Number + ", source \"" + e.Source + "\", type " + e.NativeType);
        Expect<InvalidOperationException>("Run after the failed Init", () => engine.Run(), "Init");
        engine.Dispose();
        Directory.SetCurrentDirectory(runDirectory);
        Directory.Delete(empty, true);

        var again = new Engine(showConfigDialog: false);
        Check(again.Init(), "a new engine in the run directory starts after the failed one");
        again.Dispose();
        var first = new Engine();
        Expect<InvalidOperationException>("a second live engine", () => new Engine(), "alive already");
        first.Dispose();
    }

    static void Values(SceneManager scene)
    {
        var parent = scene.Root.CreateChild();
        parent.Name = "Typed parent \u00fc\u20ac";
        var child = parent.CreateChild();
        parent.Position = new Vector3(1, 2, 3);
        parent.Orientation = Quaternion.CreateFromAxisAngle(Vector3.UnitY, (float)Math.PI / 2);
        child.Position = new Vector3(1, 0, 0);
        Check(parent.Name == "Typed parent \u00fc\u20ac" && child.Name == "", "names in and out as string (UTF-8, unnamed \"\")");
        Check(Vector3.Distance(child.WorldPosition, new Vector3(1, 2, 2)) < 1e-4f,
              "Vector3 and Quaternion in place: child world position " + child.WorldPosition);
        var m = child.WorldMatrix;
        Check(Vector3.Distance(new Vector3(m.M41, m.M42, m.M43), new Vector3(1, 2, 2)) < 1e-4f &&
              Vector3.Distance(Vector3.Transform(Vector3.Zero, m), child.WorldPosition) < 1e-4f,
              "world matrix in System.Numerics layout (translation in M41..M43)");
        Check(scene.FindSceneNode(parent.Name) == parent && scene.FindSceneNode(child.Id) == child, "find by name and id");
        var positions = parent.GetChildPositions();
        Check(positions.Length == 1 && positions[0] == new Vector3(1, 0, 0), "child positions as Vector3[]");
        scene.DestroySceneNode(child);
        scene.DestroySceneNode(parent);
    }

    static void SceneFailures(Engine engine, SceneManager scene, Camera camera, Item quad, SceneNode quadNode)
    {

        // Ray query: the quad is hit; the entry past the end is an argument
        // out of range, and the entries before it still read.
        using (var query = scene.CreateRayQuery(new Ray(new Vector3(0, 0, 5), -Vector3.UnitZ))) {
            var hits = query.Execute();
            Check(hits.Count == 1 && hits[0].Object == quad, "ray query hits the quad (" + hits.Count + " hits)");
            if (hits.Count == 0)
                return;
            Expect<ArgumentOutOfRangeException>("ray-query entry past the end", () => { var h = hits[hits.Count]; },
                                                "past the end");
            Check(hits[0].Object == quad && Math.Abs(hits[0].Distance - 5) < 0.01f, "entry 0 still reads after the failure");
        }

        var a = scene.Root.CreateChild();
        var b = scene.Root.CreateChild();
        Expect<RendererException>("AddChild of a node that has a parent", () => a.AddChild(b), "already");
        Check(a.ChildCount == 0 && scene.Root.Children is IEnumerable<SceneNode>, "the refused child was not added");
        Expect<ArgumentOutOfRangeException>("GetChild outside the children", () => a.GetChild(3), "children");

        Expect<RendererException>("Attach of an object attached elsewhere", () => a.Attach(quad), "already attached");
        Check(quad.ParentSceneNode == quadNode, "the object stays on its node");

        var lines = scene.CreateManualObject();
        Expect<RendererException>("ManualObject position before Begin", () => lines.Position(Vector3.Zero), "");
        lines.Begin("BaseWhite", OperationType.TriangleList);
        lines.Position(Vector3.Zero);
        lines.Position(Vector3.UnitX);
        Expect<RendererException>("ManualObject line in a triangle list", () => lines.Line(0, 1), "only valid on line lists");
        lines.Position(Vector3.UnitY);
        lines.Triangle(0, 1, 2);
        Check(!lines.End().Equals(default(ManualObjectSection)), "the manual object is finished after the failures");
        scene.DestroyManualObject(lines);

        engine.CreatePickingWorkspace(camera);
        Expect<RendererException>("a second picking workspace", () => engine.CreatePickingWorkspace(camera), "already exists");

        var missing = Expect<RendererException>("an item of a missing mesh", () => scene.CreateItem("NoSuchMesh.mesh"), "NoSuchMesh");
        if (missing != null)
            Check(missing.Number == 6 && missing.NativeType == "Ogre::FileNotFoundException" && missing.Source != "",
                  "the missing mesh carries the renderer's number " + missing.Number + ", type " + missing.NativeType +
                  ", source \"" + missing.Source + "\"");
        var taken = Expect<RendererException>("a camera of a name taken", () => scene.CreateCamera("TypedCamera"), "TypedCamera");
        if (taken != null)
            Check(taken.Number == 4 && taken.NativeType == "Ogre::ItemIdentityException",
                  "the taken name carries number " + taken.Number + ", type " + taken.NativeType);
        Expect<RendererException>("a mesh of a name taken",
                                  () => engine.CreateMesh("TypedQuad", QuadVertices, 4, QuadIndices, normals: true), "TypedQuad");
        Check(scene.CreateItem("TypedQuad").ParentSceneNode.IsNull, "the mesh of that name still makes items");
        Expect<ArgumentOutOfRangeException>("a mesh from too few vertices",
                                            () => engine.CreateMesh("Short", new float[5], 4, QuadIndices), "fewer");

        // The picking record: node first, then item (MeshPicker(quad, quadNode)
        // does not compile; run_dotnet_tests.sh checks that).
        using (var picker = new MeshPicker(quadNode, quad)) {
            Vector3 point;
            Check(picker.Raycast(new Ray(new Vector3(0.5f, -0.5f, 5), -Vector3.UnitZ), out point) &&
                  picker.HitTriangle == 0 && Vector3.Distance(point, new Vector3(0.5f, -0.5f, 0)) < 1e-4f,
                  "picking after the failures: triangle " + picker.HitTriangle + " at " + point);
        }
        scene.DestroySceneNode(a);
        scene.DestroySceneNode(b);
    }

    // One GUI mistake a frame, each caught inside the GUI handler; the
    // update handler calls the GUI outside its frame. The run must go on.
    static void GuiFailures(Engine engine)
    {
        var cases = new List<KeyValuePair<string, Action>> {
            Case("End without Begin", () => Expect<InvalidOperationException>("ImGui_End without ImGui_Begin", Gui.End, "")),
            Case("PopStyleVar", () => Expect<InvalidOperationException>("ImGui_PopStyleVar without a push", () => Gui.PopStyleVar(), "")),
            Case("TreePop", () => Expect<InvalidOperationException>("ImGui_TreePop without ImGui_TreeNode", Gui.TreePop, "")),
            Case("EndCombo", () => Expect<InvalidOperationException>("ImGui_EndCombo without ImGui_BeginCombo", Gui.EndCombo, "")),
            Case("EndPopup", () => Expect<InvalidOperationException>("ImGui_EndPopup without a popup", Gui.EndPopup, "")),
            Case("empty window", () => Expect<ArgumentException>("ImGui_Begin with an empty name", () => Gui.Begin(""), "")),
            Case("style variable kind", () => {
                Expect<ArgumentException>("a two-float style variable pushed as a float",
                                          () => Gui.PushStyleVar(StyleVar.WindowPadding, 1f), "");
                Expect<ArgumentOutOfRangeException>("a style variable past the last",
                                                    () => Gui.PushStyleVar((StyleVar)99, 1f), "");
            }),
            Case("empty label", () => {
                Gui.Begin("Typed cases");
                try {
                    Expect<ArgumentException>("ImGui_Button with an empty label", () => Gui.Button(""), "");
                    Expect<ArgumentException>("ImGui_TreeNode of an unnamed node (\"\")", () => Gui.TreeNode(""), "");
                } finally {
                    Gui.End();
                }
            }),
            Case("push then pop", () => {
                Gui.PushStyleVar(StyleVar.FrameRounding, 2f);
                Gui.PushStyleVar(StyleVar.ItemSpacing, new Vector2(4, 4));
                Gui.Begin("Typed widgets");
                string text = "h\u00e9llo", before = text;
                bool changed = Gui.InputText("Text", ref text, 64);
                Check(!changed && text == before, "InputText takes and gives a string (unchanged: \"" + text + "\")");
                string cut = "abc\u00e9\u00e9";
                Gui.InputText("Cut", ref cut, 5, InputTextFlags.ReadOnly);
                Check(cut == "abc\u00e9\u00e9", "InputText leaves a string longer than its capacity as it was");
                // Labels reach the library from stack room, and what is opened
                // is described only if left open: a frame's widget calls
                // allocate nothing once their code is compiled.
                float slider = 0.5f;
                bool box = false;
                Action widgets = () => {
                    Gui.Button("Typed button \u00e9");
                    Gui.Selectable("Typed selectable");
                    Gui.SliderFloat("Typed slider", ref slider, 0, 1);
                    Gui.Checkbox("Typed box \u20ac", ref box);
                    Gui.Text("Typed text");
                    Gui.PushStyleVar(StyleVar.FrameRounding, 3f);
                    if (Gui.TreeNode("Typed tree"))
                        Gui.TreePop();
                    Gui.PopStyleVar();
                    Gui.Begin("Typed inner window");
                    Gui.End();
                };
                widgets();
                long allocatedBefore = GC.GetAllocatedBytesForCurrentThread();
                widgets();
                long allocated = GC.GetAllocatedBytesForCurrentThread() - allocatedBefore;
                Check(allocated == 0, "labelled widget calls allocate nothing (" + allocated + " bytes)");
                Gui.End();
                Gui.PopStyleVar(2);
            }),
        };
        int frame = 0, done = 0;
        bool outsideChecked = false;
        Action<float> update = seconds => {
            if (!outsideChecked) {
                outsideChecked = true;
                Expect<InvalidOperationException>("a GUI call from the update handler", () => Gui.Text("x"), "");
                Check(!engine.InGuiFrame, "update runs outside the GUI frame");
            }
        };
        Action gui = () => {
            if (frame < cases.Count) {
                cases[frame].Value();
                ++done;
            }
            if (++frame == cases.Count + 3)
                engine.Quit();
        };
        engine.Update += update;
        engine.Gui += gui;
        try {
            engine.Run();
            Check(done == cases.Count, "every GUI case ran and the frames went on (" + frame + " frames)");
        } catch (Exception e) {
            Check(false, "the GUI run ended with " + e);
        }
        engine.Update -= update;
        engine.Gui -= gui;
    }

    static KeyValuePair<string, Action> Case(string name, Action body)
    {
        return new KeyValuePair<string, Action>(name, body);
    }

    sealed class HostFault : Exception
    {
        public HostFault(string message) : base(message) { }
    }

    // Named methods, so that the original stack can be recognised.
    static void ThrowFromUpdate() { throw new HostFault("update fault"); }
    static void ThrowFromGui() { throw new HostFault("gui fault"); }
    static void ThrowFromKey() { throw new HostFault("key fault"); }
    static void ThrowFromKeyUp() { throw new HostFault("key up fault"); }
    static void ThrowFromMouseMove() { throw new HostFault("mouse move fault"); }
    static void ThrowFromButton() { throw new HostFault("button fault"); }
    static void ThrowFromButtonUp() { throw new HostFault("button up fault"); }
    static void ThrowFromStopped() { throw new HostFault("stopped fault"); }
    static void ThrowFromNodeNotice() { throw new HostFault("node notice fault"); }
    static void ThrowFromMovableNotice() { throw new HostFault("movable notice fault"); }
    static void ThrowFromBodyNotice() { throw new HostFault("body notice fault"); }

    static void CallbackExceptions(Engine engine, SceneManager scene)
    {
        // Each kind of callback: the handler throws once; Run must rethrow
        // it with the frame of the throwing method, call no update handler
        // after it, end, and the engine must run again afterwards.
        var runs = new[] {
            new { Name = "update", Method = "ThrowFromUpdate", Push = (Action)null },
            new { Name = "GUI", Method = "ThrowFromGui", Push = (Action)null },
            new { Name = "key pressed", Method = "ThrowFromKey",
                  Push = (Action)(() => PushEvent(SdlKeyDown, e => BitConverter.GetBytes(4).CopyTo(e, 16))) },
            new { Name = "key released", Method = "ThrowFromKeyUp",
                  Push = (Action)(() => PushEvent(SdlKeyUp, e => BitConverter.GetBytes(4).CopyTo(e, 16))) },
            new { Name = "mouse moved", Method = "ThrowFromMouseMove",
                  Push = (Action)(() => PushEvent(SdlMouseMotion, e => { BitConverter.GetBytes(3).CopyTo(e, 28); })) },
            new { Name = "mouse button down", Method = "ThrowFromButton",
                  Push = (Action)(() => PushEvent(SdlButtonDown, e => { e[16] = 3; e[17] = 1; })) },
            new { Name = "mouse button up", Method = "ThrowFromButtonUp",
                  Push = (Action)(() => PushEvent(SdlButtonUp, e => { e[16] = 3; })) },
            new { Name = "loop end (Stopped)", Method = "ThrowFromStopped", Push = (Action)null },
        };
        foreach (var run in runs) {
            int updates = 0, updatesAfter = 0, stopped = 0;
            bool thrown = false;
            Action fault = () => { thrown = true; typeof(TypedTest).GetMethod(run.Method,
                System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static).Invoke(null, null); };
            // Invoke wraps in TargetInvocationException; unwrap so the
            // handler throws the method's own exception with its stack.
            Action handler = () => {
                try { fault(); } catch (System.Reflection.TargetInvocationException e) {
                    System.Runtime.ExceptionServices.ExceptionDispatchInfo.Capture(e.InnerException).Throw();
                }
            };
            Action<float> update = s => {
                if (thrown)
                    ++updatesAfter;
                ++updates;
                if (run.Name == "update" && updates == 3)
                    handler();
                if (run.Name.StartsWith("mouse") && updates == 1)
                    PointerToFreeCorner();
                if (run.Push != null && updates == 3)
                    run.Push();
                if (updates == 3 && run.Name.StartsWith("loop end"))
                    engine.Quit();
                if (updates > 200)
                    engine.Quit();
            };
            Action gui = () => { if (run.Name == "GUI" && updates == 3) { Gui.Begin("Half-built"); handler(); } };
            Action<int> key = k => { if (run.Name == "key pressed") handler(); };
            Action<int> keyUp = k => { if (run.Name == "key released") handler(); };
            Action<int, int> moved = (x, y) => { if (run.Name == "mouse moved") handler(); };
            Action<MouseButton> down = b => { if (run.Name == "mouse button down" && b == MouseButton.Right) handler(); };
            Action<MouseButton> up = b => { if (run.Name == "mouse button up" && b == MouseButton.Right) handler(); };
            Action stop = () => { ++stopped; if (run.Name.StartsWith("loop end")) handler(); };
            engine.Update += update; engine.Gui += gui; engine.KeyPressed += key; engine.KeyReleased += keyUp;
            engine.MouseMoved += moved; engine.MouseButtonDown += down; engine.MouseButtonUp += up; engine.Stopped += stop;
            Exception caught = null;
            try {
                engine.Run();
            } catch (Exception e) {
                caught = e;
            }
            engine.Update -= update; engine.Gui -= gui; engine.KeyPressed -= key; engine.KeyReleased -= keyUp;
            engine.MouseMoved -= moved; engine.MouseButtonDown -= down; engine.MouseButtonUp -= up; engine.Stopped -= stop;
            Check(caught is HostFault && caught.StackTrace.Contains(run.Method) && updatesAfter == 0 && stopped == 1,
                  "exception in the " + run.Name + " handler: out of Run " +
                  (caught == null ? "nothing" : caught.GetType().Name + (caught.StackTrace.Contains(run.Method) ? " with its original stack" : " WITHOUT its stack")) +
                  ", update handlers after it " + updatesAfter + ", Stopped " + stopped);
        }

        // Notices raised by the host's own calls: the call rethrows.
        var node = scene.Root.CreateChild();
        Action<SceneNode> nodeNotice = n => { if (n == node) ThrowFromNodeNotice(); };
        engine.NodeDestroyed += nodeNotice;
        node.Tag = "node tag";
        var e1 = Expect<HostFault>("exception in the node notice", () => scene.DestroySceneNode(node), "node notice fault");
        Check(e1 != null && e1.StackTrace.Contains("ThrowFromNodeNotice"), "  ...out of DestroySceneNode with its original stack");
        engine.NodeDestroyed -= nodeNotice;

        var manual = scene.CreateManualObject();
        Action<MovableObject> movableNotice = m => { if (m == manual) ThrowFromMovableNotice(); };
        engine.MovableObjectDestroyed += movableNotice;
        var e2 = Expect<HostFault>("exception in the movable-object notice", () => scene.DestroyManualObject(manual), "movable notice fault");
        Check(e2 != null && e2.StackTrace.Contains("ThrowFromMovableNotice"), "  ...out of DestroyManualObject with its original stack");
        engine.MovableObjectDestroyed -= movableNotice;

        using (var world = new PhysicsWorld()) {
            var shape = world.CreateSphere(0.5f);
            var body = world.CreateBody(shape, Matrix4x4.Identity);
            body.Tag = "body tag";
            world.BodyDestroyed += b => { if (b == body) ThrowFromBodyNotice(); };
            var e3 = Expect<HostFault>("exception in the body notice", () => world.DestroyBody(body), "body notice fault");
            Check(e3 != null && e3.StackTrace.Contains("ThrowFromBodyNotice"), "  ...out of DestroyBody with its original stack");
        }

        // A GUI handler that returns with a window open: closed for it, and
        // Run says so.
        Action leftOpen = () => Gui.Begin("Left open");
        engine.Gui += leftOpen;
        Expect<InvalidOperationException>("a GUI handler returning with a window open", () => engine.Run(),
                                          "left ImGui_Begin(\"Left open\") open");
        engine.Gui -= leftOpen;
        Check(ManagedInstances.Count == 0, "the notices freed their GCHandles (" + ManagedInstances.Count + " held)");

        int frames = 0;
        Action<float> count = s => { if (++frames == 5) engine.Quit(); };
        engine.Update += count;
        Check(engine.Run() == 0 && frames == 5, "the engine runs normally after every fault");
        engine.Update -= count;
    }

    sealed class Host
    {
        public readonly string Name;
        public Host(string name) { Name = name; }
    }

    // Tags on everything; GC.Collect in every callback; some objects
    // destroyed during the run, the rest at the end. Each notice once, every
    // GCHandle freed, the tagged objects collectable afterwards.
    static void CollectedEverywhere(Engine engine, SceneManager scene)
    {
        var notices = new Dictionary<IntPtr, int>();
        var weak = new List<WeakReference>();
        var tagsSeen = new List<string>();
        var world = new PhysicsWorld();
        world.Tag = Track(weak, new Host("world"));
        var nodes = new List<SceneNode>();
        var manuals = new List<ManualObject>();
        var bodies = new List<Body>();
        var shape = world.CreateBox(new Vector3(1, 1, 1));
        for (int i = 0; i < 6; ++i) {
            var n = scene.Root.CreateChild();
            n.Tag = Track(weak, new Host("node " + i));
            nodes.Add(n);
            var item = scene.CreateItem("TypedQuad");
            item.Tag = Track(weak, new Host("item " + i));
            n.Attach(item);
            var m = scene.CreateManualObject();
            m.Tag = Track(weak, new Host("manual " + i));
            manuals.Add(m);
            var b = world.CreateBody(shape, Matrix4x4.CreateTranslation(0, 2 + i, 0));
            b.SetMassProperties(1, shape);
            b.Tag = Track(weak, new Host("body " + i));
            b.SceneNode = n;
            bodies.Add(b);
        }
        var camera = scene.CreateCamera("Tagged camera");
        camera.Tag = Track(weak, new Host("camera"));
        var loose = scene.CreateSceneNode();
        loose.Tag = Track(weak, new Host("loose node"));
        int held = ManagedInstances.Count;
        IntPtr destroyedNode = IntPtr.Zero, destroyedManual = IntPtr.Zero, destroyedBody = IntPtr.Zero;

        Action<SceneNode> nodeNotice = n => {
            GC.Collect();
            Count(notices, n.Handle);
            var host = n.Tag as Host;
            if (host != null)
                tagsSeen.Add(host.Name);
        };
        Action<MovableObject> movableNotice = m => { GC.Collect(); Count(notices, m.Handle); };
        world.BodyDestroyed += b => { GC.Collect(); Count(notices, b.Handle); };
        engine.NodeDestroyed += nodeNotice;
        engine.MovableObjectDestroyed += movableNotice;
        int frames = 0;
        engine.Update += s => {
            GC.Collect();
            world.Update(s);
            foreach (var b in bodies) {
                Vector3 p;
                Quaternion q;
                b.GetPositionAndRotation(out p, out q);
                var node = b.SceneNode;
                node.Position = p;
            }
            if (++frames == 10) {
                destroyedNode = nodes[0].Handle;
                destroyedManual = manuals[0].Handle;
                destroyedBody = bodies[0].Handle;
                scene.DestroySceneNode(nodes[0]);
                scene.DestroyManualObject(manuals[0]);
                world.DestroyBody(bodies[0]);
                bodies.RemoveAt(0);
            }
            if (frames == 30)
                engine.Quit();
        };
        engine.Gui += () => {
            GC.Collect();
            Gui.Begin("Collected");
            Gui.Text("frame " + frames);
            Gui.End();
        };
        engine.KeyPressed += k => GC.Collect();
        engine.MouseMoved += (x, y) => GC.Collect();
        engine.Stopped += () => GC.Collect();
        engine.Run();
        Check(frames == 30, "30 frames with a collection in every callback");
        Check(ManagedInstances.Count == held - 3, "the three objects destroyed in the run freed their handles (" +
                                                  ManagedInstances.Count + " of " + held + " held)");
        // A handle reads 0 once its object is gone: the pointers are taken first.
        var pointers = new List<IntPtr>();
        foreach (var n in nodes) pointers.Add(n.Handle);
        foreach (var m in manuals) pointers.Add(m.Handle);
        foreach (var b in bodies) pointers.Add(b.Handle);
        pointers[0] = destroyedNode;
        pointers[nodes.Count] = destroyedManual;
        world.Dispose();
        engine.Dispose();
        int once = 0, more = 0;
        foreach (var p in pointers) once += Seen(notices, p, ref more);
        once += Seen(notices, destroyedBody, ref more);
        Check(once == nodes.Count + manuals.Count + bodies.Count + 1 && more == 0,
              "each node, manual object and body notice arrived once (" + once + " once, " + more + " more than once)");
        Check(tagsSeen.Contains("node 0") && tagsSeen.Contains("node 5"), "node notices still read the host's Tag");
        Check(ManagedInstances.Count == 0, "every GCHandle the layer made is freed (" + ManagedInstances.Count + " held)");
        GC.Collect();
        GC.WaitForPendingFinalizers();
        GC.Collect();
        int alive = 0;
        foreach (var w in weak)
            if (w.IsAlive) {
                ++alive;
                Console.WriteLine("alive: " + ((Host)w.Target).Name);
            }
        Check(alive == 0, "the tagged host objects are collectable afterwards (" + alive + " of " + weak.Count + " alive)");
    }

    static object Track(List<WeakReference> weak, object value)
    {
        weak.Add(new WeakReference(value));
        return value;
    }

    static void Count(Dictionary<IntPtr, int> notices, IntPtr handle)
    {
        int n;
        notices.TryGetValue(handle, out n);
        notices[handle] = n + 1;
    }

    static int Seen(Dictionary<IntPtr, int> notices, IntPtr handle, ref int more)
    {
        int n;
        notices.TryGetValue(handle, out n);
        if (n > 1)
            ++more;
        return n == 1 ? 1 : 0;
    }
}
