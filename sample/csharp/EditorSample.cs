// A small editor on the typed C# API: a ground built from the host's
// arrays, boxes falling on it under physics, axis lines, the editor view
// with the selected box outlined, click picking (a ray query, then the
// nearest triangle) and an inspector panel (scene list, name, position,
// simulate, spawn, delete).
//
//   dotnet EditorSample.dll [--frames N [--screenshot PATH]] [--no-dialog]
//
// --frames N runs N frames, picks at the window's centre halfway through,
// prints a summary and exits: non-zero when the pick hits nothing, a box
// sinks into the ground, or the screenshot does not show what the scene puts
// where. --frames implies --no-dialog (the renderer's configuration dialog
// is switched off through the typed API; the saved ogre.cfg or the OpenGL 3+
// defaults are used).
using System;
using System.Collections.Generic;
using System.IO;
using System.Numerics;
using System.Runtime.InteropServices;
using MorvoEngine;
using MorvoEngineNative;  // the enums (Enums.cs), shared with the raw layer

sealed class SceneObject
{
    public string Name;
    public SceneNode Node;
    public Item Item;
    public Body Body;
    public MeshPicker Picker;
    public bool Dynamic;
}

static class EditorSample
{
    static Engine engine;
    static SceneManager scene;
    static Camera camera;
    static PhysicsWorld world;
    static Collision boxShape, groundShape;
    static readonly List<SceneObject> objects = new List<SceneObject>();
    static SceneObject selected;
    static string pickInfo = "click an object to select it";
    static bool simulate = true;
    static int frames, frameLimit = -1, spawned;
    static string screenshotPath;
    static bool pickHit;
    static string pickedName = "";
    static int pickedTriangle;
    static Vector3 pickedPoint;
    static double frameSeconds;
    static Shot shot;

    const float GroundHalf = 10;

    static int Main(string[] args)
    {
        bool dialog = true;
        for (int i = 0; i < args.Length; ++i) {
            if (args[i] == "--frames" && i + 1 < args.Length) {
                frameLimit = int.Parse(args[++i]);
                dialog = false;
            } else if (args[i] == "--screenshot" && i + 1 < args.Length) {
                screenshotPath = args[++i];
            } else if (args[i] == "--no-dialog") {
                dialog = false;
            } else {
                Console.Error.WriteLine("usage: EditorSample.exe [--frames N [--screenshot PATH]] [--no-dialog]");
                return 2;
            }
        }
        PlacePanel();
        using (engine = new Engine(showConfigDialog: dialog)) {
            if (!engine.Init())
                return 0;  // the dialog was cancelled
            using (world = new PhysicsWorld()) {
                BuildScene();
                engine.Update += OnUpdate;
                engine.Gui += Inspector;
                engine.MouseButtonDown += OnButton;
                engine.Run();
                return frameLimit < 0 ? 0 : Summary();
            }
        }
    }

    // ------------------------------------------------------------ scene

    static void BuildScene()
    {
        scene = engine.SceneManager;
        camera = scene.CreateCamera("Editor camera");
        var cameraNode = scene.Root.CreateChild();
        cameraNode.Attach(camera);
        // From the front left: the picked box shows a sunlit and a shaded face.
        cameraNode.Position = new Vector3(-5, 4.5f, 8);
        cameraNode.LookAt(new Vector3(0, 0.5f, 0));
        engine.CreateEditorWorkspace(camera);

        engine.CreateMesh("SampleGround", GroundVertices(), 4, new ushort[] { 0, 1, 2, 0, 2, 3 }, normals: true);
        engine.CreateMesh("SampleBox", BoxVertices(), 24, BoxIndices(), normals: true);

        world.Gravity = new Vector3(0, -9.81f, 0);
        boxShape = world.CreateBox(Vector3.One);
        groundShape = world.CreateBox(new Vector3(2 * GroundHalf, 1, 2 * GroundHalf));
        var ground = Add("Ground", "SampleGround", Matrix4x4.Identity, false);
        // The ground's body is a slab whose top face is the mesh.
        world.DestroyBody(ground.Body);
        ground.Body = world.CreateBody(groundShape, Matrix4x4.CreateTranslation(0, -0.5f, 0));

        var drops = new[] { new Vector3(0, 3, 0), new Vector3(-3, 4, 1), new Vector3(3, 5, -1),
                            new Vector3(-1.5f, 6, -3), new Vector3(2, 7, 2), new Vector3(0.5f, 8, -5) };
        foreach (var at in drops)
            Spawn(at);

        // Axis lines, x red, y green, z blue, in front of the boxes.
        var axes = scene.CreateManualObject();
        axes.Begin("BaseWhiteNoLighting", OperationType.LineList);
        var colours = new[] { new Vector4(1, 0, 0, 1), new Vector4(0, 1, 0, 1), new Vector4(0, 0, 1, 1) };
        var ends = new[] { Vector3.UnitX, Vector3.UnitY, Vector3.UnitZ };
        for (int i = 0; i < 3; ++i) {
            axes.Position(new Vector3(0, 0.01f, 0));
            axes.Colour(colours[i]);
            axes.Position(ends[i] * 1.5f + new Vector3(0, 0.01f, 0));
            axes.Colour(colours[i]);
            axes.Line((uint)(2 * i), (uint)(2 * i + 1));
        }
        axes.End();
        var axesNode = scene.Root.CreateChild();
        axesNode.Position = new Vector3(-2.5f, 0, 3);
        axesNode.Attach(axes);
    }

    // The GUI opens every window where the engine's "Frame Stats" already
    // is, and there is no call to move one; but it takes a window's first
    // place from its layout file (imgui.ini), and keeps the user's there
    // afterwards. So the panel's first place goes below "Frame Stats".
    static void PlacePanel()
    {
        string header = "[Window][" + PanelName + "]";
        if (File.Exists("imgui.ini") && Array.IndexOf(File.ReadAllLines("imgui.ini"), header) >= 0)
            return;
        File.AppendAllText("imgui.ini", "\n" + header + "\nPos=60,125\nCollapsed=0\n");
    }

    static SceneObject Spawn(Vector3 at)
    {
        return Add("Box " + (++spawned), "SampleBox", Matrix4x4.CreateTranslation(at), true);
    }

    static SceneObject Add(string name, string mesh, Matrix4x4 pose, bool dynamic)
    {
        var o = new SceneObject { Name = name, Dynamic = dynamic };
        o.Node = scene.Root.CreateChild();
        o.Node.Name = name;
        o.Node.Position = pose.Translation;
        o.Item = scene.CreateItem(mesh);
        o.Item.SetMaterial("BaseWhite");
        o.Node.Attach(o.Item);
        o.Item.Tag = o;
        o.Node.Tag = o;
        o.Picker = new MeshPicker(o.Node, o.Item);
        o.Body = world.CreateBody(dynamic ? boxShape : groundShape, pose);
        if (dynamic)
            o.Body.SetMassProperties(1, boxShape);
        o.Body.Tag = o;
        o.Body.SceneNode = o.Node;
        objects.Add(o);
        return o;
    }

    static void Delete(SceneObject o)
    {
        if (selected == o)
            selected = null;
        objects.Remove(o);
        o.Picker.Dispose();
        world.DestroyBody(o.Body);
        scene.DestroyItem(o.Item);
        scene.DestroySceneNode(o.Node);
    }

    // A body made again where the inspector put it, at rest.
    static void MoveTo(SceneObject o, Vector3 position)
    {
        var rotation = o.Node.Orientation;
        world.DestroyBody(o.Body);
        o.Body = world.CreateBody(boxShape, Matrix4x4.CreateFromQuaternion(rotation) * Matrix4x4.CreateTranslation(position));
        o.Body.SetMassProperties(1, boxShape);
        o.Body.Tag = o;
        o.Body.SceneNode = o.Node;
        o.Node.Position = position;
    }

    static float[] GroundVertices()
    {
        float h = GroundHalf;
        return new float[] { -h, 0, h, 0, 1, 0,  h, 0, h, 0, 1, 0,  h, 0, -h, 0, 1, 0,  -h, 0, -h, 0, 1, 0 };
    }

    // A unit cube: four vertices per face (position, normal), faces
    // counter-clockwise seen from outside.
    static float[] BoxVertices()
    {
        var v = new List<float>();
        var normals = new[] { Vector3.UnitX, -Vector3.UnitX, Vector3.UnitY, -Vector3.UnitY, Vector3.UnitZ, -Vector3.UnitZ };
        foreach (var n in normals) {
            var u = Math.Abs(n.Y) > 0.5f ? Vector3.UnitX : Vector3.UnitY;
            var w = Vector3.Cross(n, u);
            var corners = new[] { -u - w, u - w, u + w, -u + w };
            foreach (var c in corners) {
                var p = (n + c) * 0.5f;
                v.AddRange(new[] { p.X, p.Y, p.Z, n.X, n.Y, n.Z });
            }
        }
        return v.ToArray();
    }

    static ushort[] BoxIndices()
    {
        var i = new List<ushort>();
        for (ushort f = 0; f < 6; ++f) {
            ushort b = (ushort)(4 * f);
            // The corners run -u-w, u-w, u+w, -u+w: counter-clockwise seen
            // from outside, as u x w = n.
            i.AddRange(new ushort[] { b, (ushort)(b + 1), (ushort)(b + 2), b, (ushort)(b + 2), (ushort)(b + 3) });
        }
        return i.ToArray();
    }

    // ------------------------------------------------------- frame, input

    static readonly System.Diagnostics.Stopwatch clock = System.Diagnostics.Stopwatch.StartNew();

    static void OnUpdate(float seconds)
    {
        ++frames;
        if (simulate)
            world.Update(seconds);
        foreach (var o in objects) {
            if (!o.Dynamic)
                continue;
            Vector3 p;
            Quaternion q;
            o.Body.GetPositionAndRotation(out p, out q);
            o.Node.Position = p;
            o.Node.Orientation = q;
        }
        if (frameLimit < 0)
            return;
        if (frames == frameLimit / 2) {
            int w, h;
            engine.GetWindowSize(out w, out h);
            PickAt(w / 2, h / 2, w, h);
        }
        if (frames == frameLimit) {
            frameSeconds = clock.Elapsed.TotalSeconds;
            if (screenshotPath != null)
                shot = Shot.Grab();
            engine.Quit();
        }
    }

    static void OnButton(MouseButton button)
    {
        if (button != MouseButton.Left)
            return;
        int x, y, w, h;
        Engine.GetMouseState(out x, out y);
        engine.GetWindowSize(out w, out h);
        PickAt(x, y, w, h);
    }

    // The ray query finds what the ray meets by bounds, nearest first; the
    // picking records then find the nearest triangle among those.
    static void PickAt(int x, int y, int width, int height)
    {
        var ray = camera.GetViewportRay((x + 0.5f) / width, (y + 0.5f) / height);
        SceneObject best = null;
        float nearest = float.MaxValue;
        Vector3 point = Vector3.Zero;
        using (var query = scene.CreateRayQuery(ray)) {
            var hits = query.Execute();
            for (int i = 0; i < hits.Count; ++i) {
                var o = hits[i].Object.Tag as SceneObject;
                Vector3 p;
                if (o == null || !o.Dynamic || !o.Picker.Raycast(ray, out p) || o.Picker.HitDistance >= nearest)
                    continue;
                nearest = o.Picker.HitDistance;
                best = o;
                point = p;
            }
        }
        Select(best);
        pickHit = best != null;
        if (best != null) {
            pickedName = best.Name;
            pickedTriangle = best.Picker.HitTriangle;
            pickedPoint = point;
            pickInfo = string.Format("picked {0} triangle {1} at ({2:0.00}, {3:0.00}, {4:0.00})",
                                     best.Name, pickedTriangle, point.X, point.Y, point.Z);
        } else {
            pickInfo = "nothing under the cursor";
        }
    }

    static void Select(SceneObject o)
    {
        if (selected != null)
            selected.Item.Selected = false;
        selected = o;
        if (o != null)
            o.Item.Selected = true;
    }

    // ------------------------------------------------------------- GUI

    internal const string PanelName = "C# Inspector";

    static void Inspector()
    {
        Gui.Begin(PanelName, WindowFlags.AlwaysAutoResize);
        Gui.Text("Left click picks the box under the cursor.");
        Gui.Text(string.Format("{0} objects, frame {1}", objects.Count, frames));
        Gui.Checkbox("Simulate", ref simulate);
        if (Gui.CollapsingHeader("Scene", TreeNodeFlags.DefaultOpen)) {
            foreach (var o in objects.ToArray())
                if (Gui.Selectable(o.Name + "##" + o.Node.Id, o == selected) && o.Dynamic)
                    Select(o);
        }
        if (Gui.CollapsingHeader("Selection", TreeNodeFlags.DefaultOpen)) {
            if (selected == null) {
                Gui.Text("nothing selected");
            } else {
                string name = selected.Name;
                if (Gui.InputText("Name", ref name, 64) && name != "") {
                    selected.Name = name;
                    selected.Node.Name = name;
                }
                var position = selected.Node.Position;
                if (Gui.InputFloat3("Position", ref position, 2))
                    MoveTo(selected, position);
                if (Gui.Button("Delete"))
                    Delete(selected);
            }
            Gui.TextWrapped(pickInfo);
        }
        if (Gui.Button("Spawn box"))
            Spawn(new Vector3(0, 6, 0));
        Gui.End();
    }

    // ---------------------------------------------------------- summary

    static int Summary()
    {
        float lowest = float.MaxValue;
        foreach (var o in objects)
            if (o.Dynamic)
                lowest = Math.Min(lowest, o.Node.Position.Y);
        bool ok = true;
        if (screenshotPath != null) {
            if (shot == null) {
                Console.Error.WriteLine("screenshot: the window could not be read");
                ok = false;
            } else {
                shot.WritePng(screenshotPath);
                Console.WriteLine("screenshot {0}: {1}x{2}", screenshotPath, shot.Width, shot.Height);
                ok &= ScreenshotCheck.Run(shot, camera, objects, selected);
            }
        }
        Console.WriteLine("frames {0}, mean frame {1:0.00} ms, bodies {2}, lowest body centre y {3:0.00}, {4}",
                          frames, 1000 * frameSeconds / Math.Max(frames, 1), objects.Count - 1, lowest,
                          pickHit ? string.Format("picked {0} triangle {1} at ({2:0.00}, {3:0.00}, {4:0.00})",
                                                  pickedName, pickedTriangle, pickedPoint.X, pickedPoint.Y, pickedPoint.Z)
                                  : "the pick hit nothing");
        if (!pickHit)
            ok = false;
        if (lowest < 0.4f) {
            Console.Error.WriteLine("a body sank into the ground");
            ok = false;
        }
        return ok ? 0 : 1;
    }
}

// The window as the X server shows it (found through SDL's window-manager
// information), and a PNG writer.
sealed class Shot
{
    public int Width, Height;
    public byte[] Rgb;  // Width * Height * 3

    [DllImport("libSDL2-2.0.so.0")]
    static extern IntPtr SDL_GetWindowFromID(uint id);
    [DllImport("libSDL2-2.0.so.0")]
    static extern void SDL_GetVersion(byte[] version);
    [DllImport("libSDL2-2.0.so.0")]
    static extern int SDL_GetWindowWMInfo(IntPtr window, byte[] info);
    [DllImport("libX11.so.6")]
    static extern ulong XDefaultRootWindow(IntPtr display);
    [DllImport("libX11.so.6")]
    static extern int XGetWindowAttributes(IntPtr display, ulong window, byte[] attributes);
    [DllImport("libX11.so.6")]
    static extern int XTranslateCoordinates(IntPtr display, ulong source, ulong destination, int x, int y,
                                            out int outX, out int outY, out ulong child);
    [DllImport("libX11.so.6")]
    static extern IntPtr XGetImage(IntPtr display, ulong drawable, int x, int y, uint width, uint height,
                                   ulong planeMask, int format);
    [DllImport("libX11.so.6")]
    static extern ulong XGetPixel(IntPtr image, int x, int y);
    [DllImport("libX11.so.6")]
    static extern int XDestroyImage(IntPtr image);

    public static Shot Grab()
    {
        IntPtr window = IntPtr.Zero;
        for (uint id = 1; id < 16 && window == IntPtr.Zero; ++id)
            window = SDL_GetWindowFromID(id);
        // SDL_SysWMinfo: version (3 bytes), subsystem (int at 4), then the
        // X11 display pointer at 8 and the window at 16.
        var info = new byte[128];
        SDL_GetVersion(info);
        const int X11 = 2;
        if (window == IntPtr.Zero || SDL_GetWindowWMInfo(window, info) == 0 || BitConverter.ToInt32(info, 4) != X11)
            return null;
        var display = (IntPtr)BitConverter.ToInt64(info, 8);
        ulong xWindow = BitConverter.ToUInt64(info, 16), root = XDefaultRootWindow(display), child;
        // XWindowAttributes starts with x, y, width, height (ints).
        var attributes = new byte[256];
        XGetWindowAttributes(display, xWindow, attributes);
        int width = BitConverter.ToInt32(attributes, 8), height = BitConverter.ToInt32(attributes, 12);
        int rootX, rootY;
        XTranslateCoordinates(display, xWindow, root, 0, 0, out rootX, out rootY, out child);
        const int ZPixmap = 2;
        IntPtr image = XGetImage(display, root, rootX, rootY, (uint)width, (uint)height, ~0UL, ZPixmap);
        if (image == IntPtr.Zero)
            return null;
        var s = new Shot { Width = width, Height = height, Rgb = new byte[width * height * 3] };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                ulong p = XGetPixel(image, x, y);
                int i = 3 * (y * width + x);
                s.Rgb[i] = (byte)(p >> 16);
                s.Rgb[i + 1] = (byte)(p >> 8);
                s.Rgb[i + 2] = (byte)p;
            }
        XDestroyImage(image);
        return s;
    }

    public void At(int x, int y, out int r, out int g, out int b)
    {
        int i = 3 * (y * Width + x);
        r = Rgb[i];
        g = Rgb[i + 1];
        b = Rgb[i + 2];
    }

    public void WritePng(string path)
    {
        using (var file = new FileStream(path, FileMode.Create)) {
            file.Write(new byte[] { 137, 80, 78, 71, 13, 10, 26, 10 }, 0, 8);
            var header = new MemoryStream();
            BigEndian(header, (uint)Width);
            BigEndian(header, (uint)Height);
            header.Write(new byte[] { 8, 2, 0, 0, 0 }, 0, 5);  // 8-bit RGB
            Chunk(file, "IHDR", header.ToArray());
            // The rows, each after filter type 0, in the runtime's zlib stream
            // (header, deflate, Adler-32). The chunks' CRC-32 stays here: the
            // runtime has no PNG encoder and no CRC-32 of its own.
            var rows = new byte[Height * (Width * 3 + 1)];
            for (int y = 0; y < Height; ++y)
                Buffer.BlockCopy(Rgb, y * Width * 3, rows, y * (Width * 3 + 1) + 1, Width * 3);
            var z = new MemoryStream();
            using (var zlib = new System.IO.Compression.ZLibStream(z, System.IO.Compression.CompressionLevel.Optimal, true))
                zlib.Write(rows, 0, rows.Length);
            Chunk(file, "IDAT", z.ToArray());
            Chunk(file, "IEND", new byte[0]);
        }
    }

    static void BigEndian(Stream s, uint v)
    {
        s.WriteByte((byte)(v >> 24));
        s.WriteByte((byte)(v >> 16));
        s.WriteByte((byte)(v >> 8));
        s.WriteByte((byte)v);
    }

    static uint[] crcTable;

    static uint Crc(byte[] type, byte[] data)
    {
        if (crcTable == null) {
            crcTable = new uint[256];
            for (uint n = 0; n < 256; ++n) {
                uint c = n;
                for (int k = 0; k < 8; ++k)
                    c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                crcTable[n] = c;
            }
        }
        uint crc = 0xFFFFFFFFu;
        foreach (var part in new[] { type, data })
            foreach (byte v in part)
                crc = crcTable[(crc ^ v) & 0xFF] ^ (crc >> 8);
        return crc ^ 0xFFFFFFFFu;
    }

    static void Chunk(Stream s, string type, byte[] data)
    {
        var t = System.Text.Encoding.ASCII.GetBytes(type);
        BigEndian(s, (uint)data.Length);
        s.Write(t, 0, 4);
        s.Write(data, 0, data.Length);
        BigEndian(s, Crc(t, data));
    }
}

// Whether the screenshot shows what the scene puts where: sample points over
// the 3D view must show the blue sky where camera rays go up, the sunlit
// white of the ground where they meet it, the picked box's lit and shaded
// faces and its orange outline around it, and the inspector's place the
// panel's greys.
static class ScreenshotCheck
{
    static bool IsSky(int r, int g, int b) { return b > 150 && b > r + 40 && g > r + 20; }
    static bool IsLit(int r, int g, int b) { return r > 190 && g > 190 && b > 190; }
    static bool IsShaded(int r, int g, int b) { return r < 90 && g < 100 && b < 110; }
    static bool IsOutline(int r, int g, int b) { return r > 180 && g > 60 && g < 200 && b < 90 && r > g + 40; }
    static bool IsPanel(int r, int g, int b)
    {
        int low = Math.Min(r, Math.Min(g, b)), high = Math.Max(r, Math.Max(g, b));
        return high - low < 30 && high > 15 && high < 130;
    }

    enum Seen { Unknown, Sky, Ground, Body }

    // What the camera sees through pixel (x, y), from the host's own scene.
    static Seen Sight(Camera camera, List<SceneObject> objects, int x, int y, int width, int height,
                      out SceneObject body, out float sunlight)
    {
        var ray = camera.GetViewportRay((x + 0.5f) / width, (y + 0.5f) / height);
        body = null;
        sunlight = 0;
        float nearest = float.MaxValue;
        foreach (var o in objects) {
            Vector3 point;
            if (!o.Dynamic || !o.Picker.Raycast(ray, out point) || o.Picker.HitDistance >= nearest)
                continue;
            nearest = o.Picker.HitDistance;
            body = o;
            uint i0, i1, i2;
            o.Picker.GetTriangle(o.Picker.HitTriangle, out i0, out i1, out i2);
            Vector3 a = o.Picker.GetVertex((int)i0), b = o.Picker.GetVertex((int)i1), c = o.Picker.GetVertex((int)i2);
            var normal = Vector3.Normalize(Vector3.Transform(Vector3.Cross(b - a, c - a), o.Node.Orientation));
            // The sun shines along (-1, -1, -1).
            sunlight = Vector3.Dot(normal, Vector3.Normalize(Vector3.One));
        }
        if (body != null)
            return Seen.Body;
        if (ray.Direction.Y >= 0)
            return Seen.Sky;
        float t = -ray.Origin.Y / ray.Direction.Y;
        var ground = ray.GetPoint(t);
        float px = Math.Abs(ground.X), pz = Math.Abs(ground.Z);
        if (px > GroundEdge + 0.5f || pz > GroundEdge + 0.5f)
            return Seen.Sky;
        if (px < GroundEdge - 0.5f && pz < GroundEdge - 0.5f && (px > 0.2f || pz > 0.2f) && ground.Length() > 2f)
            return Seen.Ground;
        return Seen.Unknown;
    }

    const float GroundEdge = 10;

    static void PanelPlace(out int x, out int y)
    {
        x = y = 60;
        if (!File.Exists("imgui.ini"))
            return;
        bool ours = false;
        foreach (var line in File.ReadAllLines("imgui.ini")) {
            if (line.StartsWith("["))
                ours = line == "[Window][" + EditorSample.PanelName + "]";
            else if (ours && line.StartsWith("Pos=")) {
                var parts = line.Substring(4).Split(',');
                x = int.Parse(parts[0]);
                y = int.Parse(parts[1]);
                return;
            }
        }
    }

    sealed class Tally
    {
        public string What;
        public int Expected, Shown;
        public int Least;
        public float Share;
        public bool Enough { get { return Expected >= Least && Shown >= Share * Expected; } }
        public override string ToString() { return What + " " + Shown + "/" + Expected; }
    }

    public static bool Run(Shot shot, Camera camera, List<SceneObject> objects, SceneObject picked)
    {
        int panelLeft, panelTop;
        PanelPlace(out panelLeft, out panelTop);
        // The panel is at least this large.
        int panelRight = panelLeft + 260, panelBottom = panelTop + 300;
        // The panel (it may grow past its least size) and the engine's frame
        // statistics cover the scene there.
        Func<int, int, bool> covered = (x, y) =>
            (x > panelLeft - 20 && x < panelRight + 200 && y > panelTop - 20 && y < panelBottom + 200) ||
            (x < 300 && y < 130);
        var sky = new Tally { What = "sky", Least = 50, Share = 0.95f };
        var ground = new Tally { What = "ground", Least = 50, Share = 0.9f };
        var lit = new Tally { What = "lit body", Least = 10, Share = 0.8f };
        var shaded = new Tally { What = "shaded body", Least = 10, Share = 0.8f };
        var outline = new Tally { What = "outline", Least = 1, Share = 1 };
        var panel = new Tally { What = "panel", Least = 100, Share = 0.5f };
        const int step = 16;
        for (int y = step / 2; y < shot.Height; y += step)
            for (int x = step / 2; x < shot.Width; x += step) {
                if (covered(x, y))
                    continue;
                SceneObject body;
                float sun;
                var seen = Sight(camera, objects, x, y, shot.Width, shot.Height, out body, out sun);
                int r, g, b;
                shot.At(x, y, out r, out g, out b);
                if (seen == Seen.Sky) {
                    ++sky.Expected;
                    sky.Shown += IsSky(r, g, b) ? 1 : 0;
                } else if (seen == Seen.Ground) {
                    ++ground.Expected;
                    ground.Shown += IsLit(r, g, b) ? 1 : 0;
                }
            }
        // Around the picked box, closer together: its faces inside, and the
        // editor view's outline along its edge (orange pixels next to it).
        if (picked != null) {
            int cx = shot.Width / 2, cy = shot.Height / 2;
            for (int y = cy - 80; y <= cy + 80; y += 2)
                for (int x = cx - 80; x <= cx + 80; x += 2) {
                    if (x < 0 || y < 0 || x >= shot.Width || y >= shot.Height || covered(x, y))
                        continue;
                    int r, g, b;
                    shot.At(x, y, out r, out g, out b);
                    SceneObject body;
                    float sun;
                    var seen = Sight(camera, objects, x, y, shot.Width, shot.Height, out body, out sun);
                    if (seen != Seen.Body || body != picked) {
                        outline.Shown += IsOutline(r, g, b) ? 1 : 0;
                        continue;
                    }
                    if ((x - cx) % 4 != 0 || (y - cy) % 4 != 0)
                        continue;
                    if (sun > 0.3f) {
                        ++lit.Expected;
                        lit.Shown += IsLit(r, g, b) ? 1 : 0;
                    } else if (sun < -0.3f) {
                        ++shaded.Expected;
                        shaded.Shown += IsShaded(r, g, b) ? 1 : 0;
                    }
                }
            // At least a few dozen outline pixels around the box.
            outline.Expected = 30;
            outline.Share = 1;
        }
        for (int y = panelTop + 80; y < panelBottom; y += 10)
            for (int x = panelLeft + 10; x < panelRight - 10; x += 10) {
                ++panel.Expected;
                int r, g, b;
                shot.At(x, y, out r, out g, out b);
                panel.Shown += IsPanel(r, g, b) && !IsSky(r, g, b) && !IsLit(r, g, b) ? 1 : 0;
            }
        var tallies = new[] { sky, ground, lit, shaded, outline, panel };
        Console.WriteLine("screenshot regions shown/expected: " + string.Join(", ", Array.ConvertAll(tallies, t => t.ToString())));
        bool ok = true;
        foreach (var t in tallies)
            if (!t.Enough) {
                Console.Error.WriteLine("screenshot: the " + t.What + " is not where it should be");
                ok = false;
            }
        return ok;
    }
}
