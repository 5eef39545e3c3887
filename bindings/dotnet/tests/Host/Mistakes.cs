// Plausible mistakes of an editor written on the typed API, one a process
// (the managed tests start `Host mistake <name>` for each, so a crash is a
// failed case, not the end of the run). Each must end in the managed
// exception named beside it, and the engine must go on working: every case
// draws two more frames (or starts a new engine) before it passes.
using System.Diagnostics;
using System.Numerics;
using MorvoEngine;
using MorvoEngineNative;

public static class Mistakes
{
    sealed record Case(string Name, Type? Expected, Action<Fixture> Run);

    // A started engine with a camera, a view and a box on a node.
    public sealed class Fixture : IDisposable
    {
        public readonly Engine Engine = new(showConfigDialog: false);
        public SceneManager Scene => Engine.SceneManager;
        public Camera Camera;
        public SceneNode BoxNode;
        public Item Box;
        public bool Started;

        public void Start()
        {
            if (Started)
                return;
            Started = true;
            if (!Engine.Init())
                throw new Exception("Init returned false");
            Camera = Scene.CreateCamera("Eye");
            var eye = Scene.Root.CreateChild();
            eye.Attach(Camera);
            eye.Position = new Vector3(0, 1, 6);
            eye.LookAt(Vector3.Zero);
            Engine.CreateGameWorkspace(Camera);
            Engine.CreateMesh("Box", BoxVertices, 8, BoxIndices);
            Box = Scene.CreateItem("Box");
            BoxNode = Scene.Root.CreateChild();
            BoxNode.Attach(Box);
        }

        /// <summary>n frames, with the handlers given (the engine must take them).</summary>
        public void Frames(int n, Action? update = null, Action? gui = null)
        {
            int frame = 0;
            Action<float> u = _ => { update?.Invoke(); if (++frame >= n) Engine.Quit(); };
            Action g = () => gui?.Invoke();
            Engine.Update += u;
            Engine.Gui += g;
            try {
                Engine.Run();
            } finally {
                Engine.Update -= u;
                Engine.Gui -= g;
            }
        }

        public void Dispose() => Engine.Dispose();
    }

    static readonly float[] BoxVertices = {
        -1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1 };
    static readonly ushort[] BoxIndices = {
        0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5 };

    static void OnWorker(Action call)
    {
        Exception? seen = null;
        var t = new Thread(() => { try { call(); } catch (Exception e) { seen = e; } });
        t.Start();
        t.Join();
        if (seen != null)
            throw seen;
    }

    static readonly Type Disposed = typeof(ObjectDisposedException), Invalid = typeof(InvalidOperationException),
                         Null = typeof(ArgumentNullException), Argument = typeof(ArgumentException),
                         Range = typeof(ArgumentOutOfRangeException);

    static readonly Case[] Cases = {
        // A handle whose object is gone.
        new("node used after DestroySceneNode", Disposed, f => {
            var n = f.Scene.Root.CreateChild(); f.Scene.DestroySceneNode(n); n.Position = Vector3.One; }),
        new("node destroyed, a new one at its address, the old handle moves nothing", Disposed, f => {
            var old = f.Scene.Root.CreateChild(); f.Scene.DestroySceneNode(old);
            var fresh = new List<SceneNode>();
            for (int i = 0; i < 64; ++i) fresh.Add(f.Scene.Root.CreateChild());
            try { old.Position = new Vector3(5, 5, 5); }
            finally { foreach (var n in fresh) if (n.Position != Vector3.Zero) throw new Exception("a new node moved"); } }),
        new("unparented node used after DestroySceneNode", Disposed, f => {
            var n = f.Scene.CreateSceneNode(); f.Scene.DestroySceneNode(n); _ = n.Name; }),
        new("node destroyed twice", Disposed, f => {
            var n = f.Scene.Root.CreateChild(); f.Scene.DestroySceneNode(n); f.Scene.DestroySceneNode(n); }),
        new("item used after DestroyItem", Disposed, f => { f.Scene.DestroyItem(f.Box); f.Box.SetMaterial("BaseWhite"); }),
        new("item attached after DestroyItem", Disposed, f => { f.Scene.DestroyItem(f.Box); f.BoxNode.Attach(f.Box); }),
        new("camera used after DestroyCamera", Disposed, f => {
            var c = f.Scene.CreateCamera("Other"); f.Scene.DestroyCamera(c); c.GetViewportRay(0.5f, 0.5f); }),
        new("manual object used after DestroyManualObject", Disposed, f => {
            var m = f.Scene.CreateManualObject(); f.Scene.DestroyManualObject(m); m.Begin("BaseWhite", OperationType.TriangleList); }),
        new("workspace used after DestroyWorkspace", Disposed, f => {
            var w = f.Engine.CreateEditorWorkspace(f.Camera); f.Engine.DestroyWorkspace(w); w.Enabled = false; }),
        new("ray-query result used after the query's Dispose", Disposed, f => {
            var q = f.Scene.CreateRayQuery(new Ray(new Vector3(0, 0, 6), -Vector3.UnitZ)); var r = q.Execute(); q.Dispose(); _ = r.Count; }),
        new("ray query executed after Dispose", Disposed, f => {
            var q = f.Scene.CreateRayQuery(new Ray(Vector3.Zero, Vector3.UnitZ)); q.Dispose(); q.Execute(); }),
        new("picker used after its node was destroyed", Disposed, f => {
            var p = new MeshPicker(f.BoxNode, f.Box); f.Scene.DestroySceneNode(f.BoxNode);
            p.Raycast(new Ray(new Vector3(0, 0, 6), -Vector3.UnitZ), out _); }),
        new("picker used after Dispose", Disposed, f => { var p = new MeshPicker(f.BoxNode, f.Box); p.Dispose(); _ = p.VertexCount; }),
        new("node used after Engine.Dispose", Disposed, f => { var n = f.BoxNode; f.Engine.Dispose(); n.Position = Vector3.One; }),
        new("scene manager used after Engine.Dispose", Disposed, f => { var s = f.Scene; f.Engine.Dispose(); s.CreateSceneNode(); }),
        new("picker disposed after its Engine", null, f => {
            var p = new MeshPicker(f.BoxNode, f.Box); f.Engine.Dispose(); p.Dispose(); p.Dispose(); }),
        new("physics world disposed after the Engine", null, f => {
            var w = new PhysicsWorld(); var s = w.CreateBox(Vector3.One); var b = w.CreateBody(s, Matrix4x4.Identity);
            b.SceneNode = f.BoxNode; f.Engine.Dispose(); w.Update(1 / 60f); w.Dispose(); }),
        new("body used after DestroyBody", Disposed, f => {
            using var w = new PhysicsWorld(); var b = w.CreateBody(w.CreateBox(Vector3.One), Matrix4x4.Identity);
            w.DestroyBody(b); b.GetPositionAndRotation(out _, out _); }),
        new("body used after its world's Dispose", Disposed, f => {
            var w = new PhysicsWorld(); var b = w.CreateBody(w.CreateBox(Vector3.One), Matrix4x4.Identity);
            w.Dispose(); b.SetMassProperties(1, default); }),
        new("collision used after its world's Dispose", Disposed, f => {
            var a = new PhysicsWorld(); var s = a.CreateSphere(1); a.Dispose();
            using var b = new PhysicsWorld(); b.CreateBody(s, Matrix4x4.Identity); }),
        new("collision shared by two worlds, its world disposed first", null, f => {
            var a = new PhysicsWorld(); var s = a.CreateBox(Vector3.One);
            using var b = new PhysicsWorld(); var body = b.CreateBody(s, Matrix4x4.CreateTranslation(0, 5, 0));
            body.SetMassProperties(1, s); a.Dispose(); b.Update(0.5f); b.DestroyBody(body); }),
        new("physics world members after Dispose", Disposed, f => { var w = new PhysicsWorld(); w.Dispose(); w.Update(0.1f); }),

        // default(T) handles.
        new("default(SceneNode) called", Invalid, f => { default(SceneNode).Position = Vector3.One; }),
        new("default(Item) called", Invalid, f => { default(Item).SetMaterial("BaseWhite"); }),
        new("default(Camera) called", Invalid, f => { default(Camera).GetViewportRay(0, 0); }),
        new("default(MovableObject) called", Invalid, f => { _ = default(MovableObject).VisibilityFlags; }),
        new("default(ManualObject) called", Invalid, f => { default(ManualObject).End(); }),
        new("default(Body) called", Invalid, f => { default(Body).GetPositionAndRotation(out _, out _); }),
        new("default(Workspace) called", Invalid, f => { default(Workspace).Enabled = true; }),
        new("default(RayQueryResult) called", Invalid, f => { _ = default(RayQueryResult).Count; }),
        new("default(SceneNode) as a child", Null, f => f.Scene.Root.AddChild(default)),
        new("default(MovableObject) attached", Null, f => f.BoxNode.Attach(default)),
        new("default(Camera) for a workspace", Null, f => f.Engine.CreateGameWorkspace(default)),
        new("default(SceneNode) for a picker", Null, f => new MeshPicker(default, f.Box)),
        new("default(Item) destroyed", Null, f => f.Scene.DestroyItem(default)),
        new("default(Collision) for a body", Null, f => { using var w = new PhysicsWorld(); w.CreateBody(default, Matrix4x4.Identity); }),

        // Another thread.
        new("node moved from a worker thread", Invalid, f => OnWorker(() => f.BoxNode.Position = Vector3.One)),
        new("Task.Run inside Update", Invalid, f => f.Frames(2, () => Task.Run(() => f.BoxNode.Yaw(0.1f)).GetAwaiter().GetResult())),
        new("Parallel.For inside Update", Invalid, f => f.Frames(2, () => {
            try { Parallel.For(0, 4, i => f.BoxNode.Position = new Vector3(i, 0, 0)); }
            catch (AggregateException e) { throw e.InnerExceptions[0]; } })),
        new("scene built on a worker thread", Invalid, f => OnWorker(() => f.Scene.CreateItem("Box"))),
        new("GUI call from a worker during the GUI event", Invalid, f => f.Frames(2, gui: () => OnWorker(() => Gui.Text("x")))),
        new("body moved from a worker thread", Invalid, f => {
            using var w = new PhysicsWorld(); var b = w.CreateBody(w.CreateBox(Vector3.One), Matrix4x4.Identity);
            OnWorker(() => b.GetPositionAndRotation(out _, out _)); }),
        new("Engine.Dispose from a worker thread", Invalid, f => OnWorker(f.Engine.Dispose)),
        new("Quit from a worker thread ends Run", null, f => f.Frames(1000, () => OnWorker(f.Engine.Quit))),

        // Start-up.
        new("Init without an X display", typeof(RendererException), f => {
            string display = Environment.GetEnvironmentVariable("DISPLAY") ?? "";
            SetEnv("DISPLAY", ":987", 1);  // no server there
            try { f.Engine.Init(); }
            finally { SetEnv("DISPLAY", display, 1); f.Engine.Dispose(); } }),

        // Before Init.
        new("window size before Init", Invalid, f => f.Engine.GetWindowSize(out _, out _)),
        new("mesh before Init", Invalid, f => f.Engine.CreateMesh("Early", BoxVertices, 8, BoxIndices)),
        new("workspace before Init", Invalid, f => f.Engine.CreateGameWorkspace(default)),
        new("game input mode before Init", Invalid, f => f.Engine.InputGameMode = true),
        new("scene manager before Init", Invalid, f => _ = f.Engine.SceneManager),
        new("Run before Init", Invalid, f => f.Engine.Run()),

        // Re-entrancy.
        new("Run inside Update", Invalid, f => f.Frames(2, () => f.Engine.Run())),
        new("Run inside the GUI event", Invalid, f => f.Frames(2, gui: () => f.Engine.Run())),
        new("Dispose inside Update", Invalid, f => f.Frames(2, f.Engine.Dispose)),
        new("Dispose inside the GUI event", Invalid, f => f.Frames(2, gui: f.Engine.Dispose)),
        new("Dispose inside a destruction notice", Invalid, f => {
            Action<SceneNode> dispose = n => f.Engine.Dispose();
            f.Engine.NodeDestroyed += dispose;
            try { f.Scene.DestroySceneNode(f.Scene.Root.CreateChild()); } finally { f.Engine.NodeDestroyed -= dispose; } }),
        new("a second Engine while one runs", Invalid, f => f.Frames(2, () => new Engine())),
        new("Init twice", Invalid, f => f.Engine.Init()),
        new("Dispose twice", null, f => { f.Engine.Dispose(); f.Engine.Dispose(); }),

        // Values the renderer asserts on or cannot draw.
        new("NaN position", Argument, f => f.BoxNode.Position = new Vector3(float.NaN, 0, 0)),
        new("infinite world position", Argument, f => f.BoxNode.WorldPosition = new Vector3(0, float.PositiveInfinity, 0)),
        new("infinite scale", Argument, f => f.BoxNode.Scale = new Vector3(1, 1, float.NegativeInfinity)),
        new("default(Quaternion) orientation", Argument, f => f.BoxNode.Orientation = default),
        new("NaN quaternion", Argument, f => f.BoxNode.WorldOrientation = new Quaternion(float.NaN, 0, 0, 1)),
        new("NaN look-at target", Argument, f => f.BoxNode.LookAt(new Vector3(float.NaN, 0, 0))),
        new("NaN yaw", Argument, f => f.BoxNode.Yaw(float.NaN)),
        new("NaN translation", Argument, f => f.BoxNode.Translate(new Vector3(0, float.NaN, 0))),
        new("ray with no direction", Argument, f => f.Scene.CreateRayQuery(new Ray(Vector3.Zero, Vector3.Zero))),
        new("mesh index past the vertices", Range, f => f.Engine.CreateMesh("Bad", BoxVertices, 8, new ushort[] { 0, 1, 8 })),
        new("mesh with no indices", Argument, f => f.Engine.CreateMesh("Empty", BoxVertices, 8, Array.Empty<uint>())),
        new("mesh with a partial triangle", Argument, f => f.Engine.CreateMesh("Partial", BoxVertices, 8, new uint[] { 0, 1 })),
        new("mesh with a NaN vertex", Argument, f => {
            var v = (float[])BoxVertices.Clone(); v[4] = float.NaN; f.Engine.CreateMesh("NaN", v, 8, BoxIndices); }),
        new("manual-object index past its positions", Range, f => {
            var m = f.Scene.CreateManualObject(); m.Begin("BaseWhite", OperationType.TriangleList);
            m.Position(Vector3.Zero); m.Position(Vector3.UnitX); m.Position(Vector3.UnitY);
            try { m.Triangle(0, 1, 3); } finally { m.Triangle(0, 1, 2); m.End(); } }),
        new("NaN body pose", Argument, f => {
            using var w = new PhysicsWorld(); w.CreateBody(w.CreateBox(Vector3.One), new Matrix4x4 { M11 = float.NaN }); }),
        new("node added to itself", Argument, f => f.BoxNode.AddChild(f.BoxNode)),
        new("node added under its own child", Argument, f => {
            var child = f.BoxNode.CreateChild(); var grandchild = child.CreateChild();
            f.Scene.Root.RemoveChild(f.BoxNode); grandchild.AddChild(f.BoxNode); }),
        new("name with an embedded NUL", Argument, f => f.BoxNode.Name = "box\0hidden"),
        new("name with an unpaired surrogate", Argument, f => f.BoxNode.Name = "box\ud800"),
        new("null name", Null, f => f.BoxNode.Name = null!),
        new("mesh name with an embedded NUL", Argument, f => f.Scene.CreateItem("Box\0.mesh")),

        // Scene structure and the GUI.
        new("item destroyed from a notice during Engine.Dispose", null, f => {
            var n = f.Scene.Root.CreateChild(); var item = f.Box;
            f.Engine.NodeDestroyed += d => { if (d == n) f.Scene.DestroyItem(item); };
            f.Engine.Dispose(); }),
        new("camera and manual object destroyed from a notice during Engine.Dispose", null, f => {
            var m = f.Scene.CreateManualObject(); var camera = f.Camera;
            f.Engine.MovableObjectDestroyed += o => { f.Scene.DestroyCamera(camera); f.Scene.DestroySceneNode(f.BoxNode); };
            f.Engine.Dispose(); }),
        new("a modal popup opened in the first frame", null, f => {
            var open = true;
            f.Frames(3, gui: () => {
                if (open) { Gui.OpenPopup("Ask"); open = false; }
                if (Gui.BeginPopupModal("Ask")) { Gui.Text("shown"); Gui.EndPopup(); }
            }); }),
        new(LeftAtExit, null, f => {
            f.Frames(2);
            GC.Collect();
            GC.WaitForPendingFinalizers(); }),
        new("InputText with a 1 MB string", null, f => {
            string text = new string('x', 1 << 20);
            f.Frames(2, gui: () => { Gui.Begin("Long"); Gui.InputText("##long", ref text, 1 << 16); Gui.End(); }); }),
    };

    [System.Runtime.InteropServices.DllImport("libc.so.6", EntryPoint = "setenv")]
    static extern int SetEnv(string name, string value, int overwrite);

    static readonly HashSet<string> NeedsNoInit = new() {
        "Init without an X display",
        "window size before Init", "mesh before Init", "workspace before Init", "game input mode before Init",
        "scene manager before Init", "Run before Init", "default(SceneNode) called", "default(Item) called",
        "default(Camera) called", "default(MovableObject) called", "default(ManualObject) called", "default(Body) called",
        "default(Workspace) called", "default(RayQueryResult) called", "physics world members after Dispose",
    };

    // The process ends with this case's engine alive: exit must still be clean.
    const string LeftAtExit = "an engine never disposed, left to the collector at exit";

    public static IEnumerable<string> Names => Cases.Select(c => c.Name);

    internal static int List()
    {
        foreach (var c in Cases)
            Console.WriteLine(c.Name);
        return 0;
    }

    internal static int Run(string name)
    {
        var c = Cases.FirstOrDefault(x => x.Name == name);
        if (c == null) {
            Console.WriteLine("FAIL no case named \"" + name + "\"");
            return 2;
        }
        var f = new Fixture();
        if (!NeedsNoInit.Contains(name))
            f.Start();
        Exception? caught = null;
        try {
            c.Run(f);
        } catch (Exception e) {
            caught = e;
        }
        bool ok = c.Expected == null ? caught == null : caught != null && caught.GetType() == c.Expected;
        Console.WriteLine((ok ? "ok   " : "FAIL ") + name + ": " +
                          (caught == null ? "no exception" : caught.GetType().Name + " \"" + caught.Message.Replace('\n', ' ') + "\"") +
                          (ok ? "" : " (expected " + (c.Expected?.Name ?? "no exception") + ")"));
        if (caught != null && !ok)
            Console.WriteLine(caught);
        if (name == LeftAtExit)
            return ok ? 0 : 1;
        // The engine goes on: two frames on it, or on a new one when it is gone.
        Fixture after = f.Engine.IsDisposed ? new Fixture() : f;
        after.Start();
        after.Frames(2);
        var moved = after.Scene.Root.CreateChild();
        moved.Position = new Vector3(0, 0.5f, 0);
        after.Frames(1);
        Console.WriteLine("ok   the engine draws frames afterwards");
        after.Dispose();
        return ok ? 0 : 1;
    }
}
