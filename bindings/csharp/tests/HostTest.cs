// A managed host on Mono driving the library through the C# bindings only:
// the engine started headless, callbacks counting frames and ending the run,
// a small scene seen through two workspaces (window pixels read back), a
// manual mesh picked by ray query and triangle raycast, a
// body falling under gravity, GUI widgets, and the destruction notices of
// the teardown. Prints one line per check; exits 1 when any check fails.
//
// Every path here stays clear of the library's C++ exceptions: one that
// reached this process would abort it.
using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using MorvoEngineNative;
using N = MorvoEngineNative.Native;

static class HostTest
{
    // The library runs SDL's event loop; a managed host ends it the way a
    // closed window does, with a quit event (SDL_Event is a 56-byte union
    // whose first field is the type; SDL_QUIT = 0x100).
    [DllImport("libSDL2-2.0.so.0")]
    static extern int SDL_PushEvent(byte[] sdlEvent);

    // What the user sees: one pixel of the engine's window, read from the X
    // server the window is on (found through SDL's window-manager info).
    [DllImport("libSDL2-2.0.so.0")]
    static extern IntPtr SDL_GetWindowFromID(uint id);
    [DllImport("libSDL2-2.0.so.0")]
    static extern void SDL_GetVersion(byte[] version);
    [DllImport("libSDL2-2.0.so.0")]
    static extern int SDL_GetWindowWMInfo(IntPtr window, byte[] info);
    [DllImport("libX11.so.6")]
    static extern ulong XDefaultRootWindow(IntPtr display);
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

    // 0xRRGGBB of window pixel (x, y), or -1 when it cannot be read.
    static long WindowPixel(int x, int y)
    {
        IntPtr window = IntPtr.Zero;
        for (uint id = 1; id < 16 && window == IntPtr.Zero; ++id)
            window = SDL_GetWindowFromID(id);
        // SDL_SysWMinfo: version (3 bytes), subsystem (int at 4), then the
        // X11 display pointer at 8 and the window id at 16.
        var info = new byte[128];
        SDL_GetVersion(info);
        const int X11 = 2;
        if (window == IntPtr.Zero || SDL_GetWindowWMInfo(window, info) == 0 || BitConverter.ToInt32(info, 4) != X11)
            return -1;
        var display = (IntPtr)BitConverter.ToInt64(info, 8);
        ulong xWindow = BitConverter.ToUInt64(info, 16), root = XDefaultRootWindow(display), child;
        int rootX, rootY;
        XTranslateCoordinates(display, xWindow, root, x, y, out rootX, out rootY, out child);
        const int ZPixmap = 2;
        IntPtr image = XGetImage(display, root, rootX, rootY, 1, 1, ~0UL, ZPixmap);
        if (image == IntPtr.Zero)
            return -1;
        long pixel = (long)(XGetPixel(image, 0, 0) & 0xFFFFFF);
        XDestroyImage(image);
        return pixel;
    }

    const int Frames = 60;
    const float Step = 1.0f / 60;

    static int failures;
    static IntPtr engine, sceneManager, camera, quadItem, quadNode, boxNode, world, body;
    static IntPtr meshUtil;
    static int updates, guiFrames;
    static bool quitPosted;

    // Results gathered inside the callbacks, checked after the run.
    static float lowestBoxY = float.MaxValue;
    static bool guiBoolsRoundTrip = true, guiReturnedTrue, pickDone;
    static bool headerDefaultOpen = true, headerPlainClosed = true;
    static float labelSpacing, labelSpacingFont;
    static int guiCheckBoxReturnedTrue;
    static RaySceneQueryResultEntry firstHit;
    static ulong hitCount;
    static bool raycastHit, raycastMissed;
    static float[] pickPoint = new float[3];
    static float[] pickRay = new float[6];
    static MeshUtil afterHit, afterMiss;
    static object quadHost = new object(), parentHost = new object(), manualHost = new object(), bodyHost = new object();
    static GCHandle quadHandle, parentHandle, manualHandle, bodyHandle;

    static void Check(bool ok, string what)
    {
        Console.WriteLine((ok ? "ok   " : "FAIL ") + what);
        if (!ok)
            ++failures;
    }

    static bool Near(float a, float b, float tolerance = 1e-4f)
    {
        return Math.Abs(a - b) <= tolerance;
    }

    static bool Near(float[] a, float[] b, float tolerance = 1e-4f)
    {
        if (a.Length != b.Length)
            return false;
        for (int i = 0; i < a.Length; ++i)
            if (!Near(a[i], b[i], tolerance))
                return false;
        return true;
    }

    static string Show(float[] v)
    {
        return "(" + string.Join(", ", Array.ConvertAll(v, x => x.ToString("0.####"))) + ")";
    }

    static object Host(IntPtr instance)
    {
        return instance == IntPtr.Zero ? null : GCHandle.FromIntPtr(instance).Target;
    }

    static void Layouts()
    {
        Check(Marshal.SizeOf(typeof(MeshUtil)) == 80, "MeshUtil record is 80 bytes");
        Check((int)Marshal.OffsetOf(typeof(MeshUtil), "node") == 16 &&
              (int)Marshal.OffsetOf(typeof(MeshUtil), "vertices") == 40 &&
              (int)Marshal.OffsetOf(typeof(MeshUtil), "hitIndex") == 64 &&
              (int)Marshal.OffsetOf(typeof(MeshUtil), "hitDistance") == 72, "MeshUtil field offsets");
        Check(Marshal.SizeOf(typeof(RaySceneQueryResultEntry)) == 24 &&
              (int)Marshal.OffsetOf(typeof(RaySceneQueryResultEntry), "movable") == 8, "ray-query entry is 24 bytes, object at 8");
    }

    // A quad of side 2 in the XY plane facing +Z: triangle 0 below the
    // diagonal y = x, triangle 1 (indices 3..5) above it.
    static readonly float[] QuadPositions = { -1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0 };
    static readonly ushort[] QuadIndices = { 0, 1, 2, 0, 2, 3 };

    static void BuildScene()
    {
        sceneManager = N.Engine_GetSceneManager(engine);
        IntPtr root = N.SceneMgr_GetRootNode(sceneManager);
        Check(root != IntPtr.Zero, "root node");

        camera = N.SceneMgr_CreateCamera(engine, sceneManager, "HostCamera");
        Check(camera != IntPtr.Zero, "camera created");
        IntPtr cameraNode = N.SceneNode_CreateChildSceneNode(engine, root);
        N.SceneNode_AttachObject(cameraNode, camera);
        N.SceneNode_SetPosition(cameraNode, new float[] { 0, 0, 10 });
        N.SceneNode_LookAt(cameraNode, new float[] { 0, 0, 0 }, TransformSpace.World);
        IntPtr workspace = N.Engine_CreateGameWorkspace(engine, camera);
        Check(workspace != IntPtr.Zero, "game workspace");
        // A camera at the same place looking away from the quad, its view
        // drawn after (over) the first: the update callback switches it off
        // and on again and reads the window's centre each time.
        IntPtr away = N.SceneMgr_CreateCamera(engine, sceneManager, "AwayCamera");
        IntPtr awayNode = N.SceneNode_CreateChildSceneNode(engine, root);
        N.SceneNode_AttachObject(awayNode, away);
        N.SceneNode_SetPosition(awayNode, new float[] { 0, 0, 10 });
        N.SceneNode_LookAt(awayNode, new float[] { 0, 0, 20 }, TransformSpace.World);
        awayWorkspace = N.Engine_CreateGameWorkspace(engine, away);
        Check(awayWorkspace != IntPtr.Zero, "second game workspace");

        // Node tree: a parent turned a quarter about +Y, two children.
        IntPtr parent = N.SceneNode_CreateChildSceneNode(engine, root);
        N.SceneNode_SetName(parent, "Parent node");
        string unicode = "Knoten \u00fc\u20ac";
        IntPtr first = N.SceneNode_CreateChildSceneNode(engine, parent);
        IntPtr second = N.SceneNode_CreateChildSceneNode(engine, parent);
        N.SceneNode_SetName(first, unicode);
        Check(N.ReadString(N.SceneNode_GetName(parent)) == "Parent node", "node name in and out");
        Check(N.ReadString(N.SceneNode_GetName(first)) == unicode, "UTF-8 node name in and out");
        Check(N.ReadString(N.SceneNode_GetName(second)) == "", "unnamed node reads \"\"");
        Check(N.SceneMgr_FindSceneNodeByName(sceneManager, "Parent node") == parent, "find by name");
        Check(N.SceneMgr_FindSceneNodeByName(sceneManager, "nobody") == IntPtr.Zero, "find by unknown name: null");
        Check(N.SceneMgr_FindSceneNodeByID(sceneManager, N.SceneNode_GetID(first)) == first, "find by id");

        float s = (float)Math.Sqrt(0.5);
        float[] quarterYaw = { 0, s, 0, s };  // x, y, z, w
        N.SceneNode_SetPosition(parent, new float[] { 1, 2, 3 });
        N.SceneNode_SetOrientation(parent, quarterYaw);
        N.SceneNode_SetPosition(first, new float[] { 1, 0, 0 });
        N.SceneNode_SetPosition(second, new float[] { 0, 0, 4 });
        var orientation = new float[4];
        N.SceneNode_GetOrientation(parent, orientation);
        Check(Near(orientation, quarterYaw), "orientation reads back x, y, z, w " + Show(orientation));
        var world = new float[3];
        N.SceneNode_GetWorldPositionUpdate(first, world);
        // A quarter turn about +Y takes +X to -Z.
        Check(Near(world, new float[] { 1, 2, 2 }), "child world position through the parent's turn " + Show(world));
        N.SceneNode_GetWorldOrientationUpdate(second, orientation);
        Check(Near(orientation, quarterYaw), "child inherits the parent's orientation");
        Check(N.SceneNode_GetNumChildren(parent) == 2, "two children");
        var childPositions = new float[6];
        N.SceneNode_GetAllChildPositions(parent, childPositions);
        Check(Near(childPositions, new float[] { 1, 0, 0, 0, 0, 4 }), "all child positions in order " + Show(childPositions));
        Check(N.SceneNode_GetChild(parent, 1) == second && N.SceneNode_GetChild(parent, 2) == IntPtr.Zero,
              "child by index, null past the end");
        var matrix = new float[16];
        Marshal.Copy(N.SceneNode_UpdateTransform(first), matrix, 0, 16);
        Check(Near(new[] { matrix[3], matrix[7], matrix[11] }, new float[] { 1, 2, 2 }), "world matrix translation in floats 3, 7, 11");

        // One offset, three spaces: a node rolled a quarter about its
        // parent's +Z, under the parent's quarter turn about +Y, moves along
        // its own +Y (local), the parent's +X (parent), or the parent's +Z,
        // which the turn takes to world +X (world).
        IntPtr mover = N.SceneNode_CreateChildSceneNode(engine, first);
        N.SceneNode_SetOrientation(mover, new float[] { 0, 0, s, s });
        var moved = new float[9];
        var spaces = new[] { TransformSpace.Local, TransformSpace.Parent, TransformSpace.World };
        for (int i = 0; i < 3; ++i) {
            var position = new float[3];
            N.SceneNode_SetPosition(mover, new float[] { 0, 0, 0 });
            N.SceneNode_Translate(mover, new float[] { 1, 0, 0 }, spaces[i]);
            N.SceneNode_GetPosition(mover, position);
            Array.Copy(position, 0, moved, 3 * i, 3);
        }
        Check(Near(moved, new float[] { 0, 1, 0, 1, 0, 0, 0, 0, 1 }), "translate in local, parent and world space " + Show(moved));

        parentHandle = GCHandle.Alloc(parentHost);
        N.SceneNode_SetManagedInstance(parent, GCHandle.ToIntPtr(parentHandle));
        Check(Host(N.SceneNode_GetManagedInstance(parent)) == parentHost, "node managed instance round trip");
        Check(N.SceneNode_GetManagedInstance(first) == IntPtr.Zero, "managed instance null until set");
        N.SceneNode_SetManagedInstance(second, GCHandle.ToIntPtr(parentHandle));
        Check(Host(N.SceneNode_GetChildManagedInstance(parent, 1)) == parentHost &&
              N.SceneNode_GetChildManagedInstance(parent, 5) == IntPtr.Zero, "child managed instance by index");

        // The manual mesh, placed so that the camera's centre ray meets
        // local (-0.3, 0.2): inside triangle 1.
        var vertices = new float[4 * 6];
        for (int i = 0; i < 4; ++i) {
            Array.Copy(QuadPositions, 3 * i, vertices, 6 * i, 3);
            vertices[6 * i + 5] = 1;  // normal +Z
        }
        N.MeshManager_CreateManual(engine, "HostQuad", 4, vertices, 6, QuadIndices, false, true, false, false, false);
        quadItem = N.SceneMgr_CreateItem(engine, sceneManager, "HostQuad");
        Check(quadItem != IntPtr.Zero, "item of the manual mesh");
        N.Item_SetMaterial(quadItem, "BaseWhite");
        quadNode = N.SceneNode_CreateChildSceneNode(engine, root);
        N.SceneNode_SetPosition(quadNode, new float[] { 0.3f, -0.2f, 0 });
        N.SceneNode_AttachObject(quadNode, quadItem);
        Check(N.MovableObject_GetParentSceneNode(quadItem) == quadNode, "item's parent node");
        quadHandle = GCHandle.Alloc(quadHost);
        N.MovableObject_SetManagedInstance(quadItem, GCHandle.ToIntPtr(quadHandle));
        N.MovableObject_AddVisibilityFlags(quadItem, N.SelectionVisibilityFlag);
        Check((N.MovableObject_GetVisibilityFlags(quadItem) & N.SelectionVisibilityFlag) != 0, "selection flag set");

        Check(N.SceneMgr_CreateItem(engine, sceneManager, "NoSuchMesh.mesh") == IntPtr.Zero, "item of a missing mesh: null");
        string exception = N.ReadString(N.Engine_GetException(engine));
        Check(!string.IsNullOrEmpty(exception), "the caught failure's text: " + exception);

        meshUtil = N.MeshUtil_Create(quadNode, quadItem);
        var record = Marshal.PtrToStructure<MeshUtil>(meshUtil);
        Check(record.node == quadNode && record.vertexCount == 4 && record.indexCount == 6 &&
              record.hitIndex == 0, "picking record fields after creation");
        var copiedPositions = new float[12];
        Marshal.Copy(record.vertices, copiedPositions, 0, 12);
        var copiedIndices = new int[6];
        Marshal.Copy(record.indices, copiedIndices, 0, 6);
        Check(Near(copiedPositions, QuadPositions) &&
              string.Join(",", copiedIndices) == string.Join(",", QuadIndices), "picking record arrays hold the mesh");

        // A line list manual object, reported when the teardown destroys it.
        IntPtr lines = N.SceneMgr_CreateManualObject(engine, sceneManager);
        N.ManualObject_Begin(lines, "BaseWhite", OperationType.LineList);
        N.ManualObject_NewPosition(lines, new float[] { -2, -2, 0 });
        N.ManualObject_SetColor(lines, new float[] { 1, 0, 0, 1 });
        N.ManualObject_NewPosition(lines, new float[] { 2, -2, 0 });
        N.ManualObject_SetColor(lines, new float[] { 1, 0, 0, 1 });
        N.ManualObject_AddLine(lines, 0, 1);
        Check(N.ManualObject_End(lines) != IntPtr.Zero, "manual object section");
        manualHandle = GCHandle.Alloc(manualHost);
        N.MovableObject_SetManagedInstance(lines, GCHandle.ToIntPtr(manualHandle));
        N.SceneNode_AttachObject(N.SceneNode_CreateChildSceneNode(engine, root), lines);
        manualObject = lines;

        boxNode = N.SceneNode_CreateChildSceneNode(engine, root);
        N.SceneNode_SetName(boxNode, "Falling box");
    }

    static IntPtr manualObject, awayWorkspace;
    static int windowWidth, windowHeight;
    static long[] centre = new long[3], corner = new long[3];

    // Centre (where the quad is) and bottom-right corner (background only)
    // of the frame rendered last.
    static void Sample(int i)
    {
        centre[i] = WindowPixel(windowWidth / 2, windowHeight / 2);
        corner[i] = WindowPixel(windowWidth - 4, windowHeight - 4);
    }
    static readonly List<IntPtr> bodiesDestroyed = new List<IntPtr>();
    static IntPtr nodeOfDestroyedBody;
    static object hostOfDestroyedBody;

    static void BuildPhysics()
    {
        world = N.NewtonWorld_Create();
        Check(BitConverter.ToInt32(BitConverter.GetBytes(N.NewtonWorld_GetTimestep(world)), 0) == 0x3C888889,
              "decorated timestep getter: 1/60 s at creation");
        N.NewtonWorld_SetTimestep(world, 1.0f / 120);
        Check(N.NewtonWorld_GetTimestep(world) == 1.0f / 120, "decorated timestep setter");
        N.NewtonWorld_SetTimestep(world, -1);
        Check(N.NewtonWorld_GetTimestep(world) == 1.0f / 120, "non-positive timestep ignored");
        N.NewtonWorld_SetTimestep(world, Step);

        N.NewtonWorld_SetInterpolation(world, false);
        Check(!N.NewtonWorld_GetInterpolation(world), "one-byte bool false round trip");
        N.NewtonWorld_SetInterpolation(world, true);
        Check(N.NewtonWorld_GetInterpolation(world), "one-byte bool true round trip");
        N.NewtonWorld_SetGravity(world, new float[] { 0, -9.81f, 0 });
        var gravity = new float[3];
        N.NewtonWorld_GetGravity(world, gravity);
        Check(Near(gravity, new float[] { 0, -9.81f, 0 }), "gravity round trip");
        N.NewtonWorld_SetOnBodyDestroyedCallback(world, destroyed => {
            bodiesDestroyed.Add(destroyed);
            nodeOfDestroyedBody = N.NewtonBody_GetSceneNode(destroyed);
            hostOfDestroyedBody = Host(N.NewtonBody_GetManagedInstance(destroyed));
        });

        IntPtr shape = N.NewtonWorld_CreateBox(world, 1, 1, 1, 0, null);
        float[] start = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 5, -2, 1 };
        body = N.NewtonWorld_CreateDynamicBody(world, shape, start);
        N.NewtonBody_SetMassProperties(body, 1, shape);
        N.NewtonWorld_DestroyCollision(shape);
        N.NewtonBody_SetSceneNode(body, boxNode);
        bodyHandle = GCHandle.Alloc(bodyHost);
        N.NewtonBody_SetManagedInstance(body, GCHandle.ToIntPtr(bodyHandle));
        Check(N.NewtonBody_GetSceneNode(body) == boxNode, "body's scene node");
    }

    static void OnUpdate(float elapsed)
    {
        ++updates;
        // Callbacks must not throw into the library: record, never raise.
        try {
            N.NewtonWorld_Update(world, Step);
            var position = new float[3];
            var rotation = new float[4];
            N.NewtonBody_GetPositionAndRotation(body, position, rotation);
            N.SceneNode_SetPosition(boxNode, position);
            N.SceneNode_SetOrientation(boxNode, rotation);
            lowestBoxY = Math.Min(lowestBoxY, position[1]);
            if (updates == 10)
                Pick();
            if (updates == 15) {
                Sample(0);
                N.Engine_SetWorkspaceEnabled(awayWorkspace, false);
            } else if (updates == 30) {
                Sample(1);
                N.Engine_SetWorkspaceEnabled(awayWorkspace, true);
            } else if (updates == 45) {
                Sample(2);
            }
            // The delegates live only in the bindings' store: collect hard.
            GC.Collect();
            GC.WaitForPendingFinalizers();
            if (updates >= Frames && !quitPosted) {
                var quit = new byte[56];
                BitConverter.GetBytes(0x100).CopyTo(quit, 0);
                quitPosted = SDL_PushEvent(quit) == 1;
            }
        } catch (Exception e) {
            Console.WriteLine("FAIL onUpdate: " + e);
            ++failures;
        }
    }

    static void Pick()
    {
        N.Camera_GetViewportRay(camera, 0.5f, 0.5f, pickRay);
        IntPtr query = N.SceneMgr_CreateRayQuery(sceneManager, pickRay);
        IntPtr result = N.RaySceneQuery_Execute(query);
        hitCount = N.RaySceneQueryResult_GetNumEntries(result);
        if (hitCount > 0)
            N.RaySceneQueryResult_GetEntry(result, 0, out firstHit);
        N.SceneMgr_DestroyRayQuery(sceneManager, query);
        raycastHit = N.MeshUtil_Raycast(meshUtil, pickRay, pickPoint);
        afterHit = Marshal.PtrToStructure<MeshUtil>(meshUtil);
        // From behind, the quad's back faces: a miss.
        float[] behind = { 0, 0, -10, 0, 0, 1 };
        var unchanged = (float[])pickPoint.Clone();
        raycastMissed = !N.MeshUtil_Raycast(meshUtil, behind, unchanged) && Near(unchanged, pickPoint);
        afterMiss = Marshal.PtrToStructure<MeshUtil>(meshUtil);
        pickDone = true;
    }

    static bool panelOpen = true, flagOn = true, flagOff = false;
    static float[] inputValues = { 1.5f, -2.25f, 3 };
    static byte[] textBuffer = new byte[32];

    static void OnUpdateGUI()
    {
        ++guiFrames;
        try {
            bool visible = N.ImGui_Begin("Managed host", ref panelOpen, WindowFlags.None);
            guiReturnedTrue |= visible;
            // Text that would be a dangerous format: shown as it is.
            N.ImGui_Text("frame " + guiFrames + ": 100% %s %d %n");
            N.ImGui_TextWrapped("wrapped %s%s%s%n");
            // Nothing clicks: each widget returns false and leaves its value.
            if (N.ImGui_CheckBox("on", ref flagOn))
                ++guiCheckBoxReturnedTrue;
            if (N.ImGui_CheckBox("off", ref flagOff))
                ++guiCheckBoxReturnedTrue;
            N.ImGui_InputFloat3("values", inputValues, 2);
            N.ImGui_InputText("name", textBuffer, (UIntPtr)textBuffer.Length, InputTextFlags.None);
            // Untouched headers stay as they start: open only with DefaultOpen.
            bool openHeader = N.ImGui_CollapsingHeader("open header", IntPtr.Zero, TreeNodeFlags.DefaultOpen);
            bool plainHeader = N.ImGui_CollapsingHeader("plain header", IntPtr.Zero, TreeNodeFlags.None);
            if (visible) {
                headerDefaultOpen &= openHeader;
                headerPlainClosed &= !plainHeader;
            }
            // The tree-node label spacing is the font size plus twice the
            // frame padding's x: it shows which variable the push reached.
            N.ImGui_PushStyleVarVec2(StyleVar.FramePadding, new float[] { 7, 3 });
            labelSpacing = N.ImGui_GetTreeNodeToLabelSpacing();
            labelSpacingFont = N.ImGui_GetFontSize();
            N.ImGui_PopStyleVar(1);
            bool keyDown = N.ImGui_IsKeyDown(600);
            bool pressed = N.ImGui_Button("Press", new float[] { 0, 0 });
            N.ImGui_End();
            guiBoolsRoundTrip &= panelOpen && flagOn && !flagOff && !keyDown && !pressed;
        } catch (Exception e) {
            Console.WriteLine("FAIL onUpdateGUI: " + e);
            ++failures;
        }
    }

    static readonly HashSet<IntPtr> nodesDestroyed = new HashSet<IntPtr>();
    static readonly HashSet<IntPtr> objectsDestroyed = new HashSet<IntPtr>();
    static object hostOfDestroyedParent, hostOfDestroyedManual;
    static IntPtr parentNode;
    static int destroyCalls;

    static int Main()
    {
        Layouts();
        engine = N.Engine_Create();
        Check(engine != IntPtr.Zero, "engine created");
        Check(N.Engine_GetException(engine) == IntPtr.Zero, "no exception text on a fresh engine");

        // Delegates made here and handed over at once: nothing else keeps them.
        N.Engine_SetOnUpdateCallback(engine, OnUpdate);
        N.Engine_SetOnUpdateGUICallback(engine, OnUpdateGUI);
        N.Engine_SetOnDestroyCallback(engine, () => ++destroyCalls);
        N.Engine_SetOnNodeDestroyedCallback(engine, node => {
            nodesDestroyed.Add(node);
            if (node == parentNode)
                hostOfDestroyedParent = Host(N.SceneNode_GetManagedInstance(node));
        });
        N.Engine_SetOnMovableObjectDestroyedCallback(engine, movable => {
            objectsDestroyed.Add(movable);
            if (movable == manualObject)
                hostOfDestroyedManual = Host(N.MovableObject_GetManagedInstance(movable));
        });
        Check(N.HeldCallbacks(engine) == 5, "five delegates held for the engine");

        Check(N.Engine_Init(engine), "engine initialised");
        uint width, height;
        N.Engine_GetWindowSize(engine, out width, out height);
        Check(width > 0 && height > 0, "window " + width + " x " + height);
        windowWidth = (int)width;
        windowHeight = (int)height;

        BuildScene();
        parentNode = N.SceneMgr_FindSceneNodeByName(N.Engine_GetSceneManager(engine), "Parent node");
        BuildPhysics();
        GC.Collect();
        GC.WaitForPendingFinalizers();

        int status = N.Engine_Run(engine);
        Check(status == 0, "Engine_Run returned 0");
        Check(quitPosted && updates >= Frames && updates <= Frames + 1, "quit posted, the loop ran " + updates + " updates");
        Check(guiFrames == updates, "one GUI frame per update (" + guiFrames + ")");
        Check(destroyCalls == 1, "onDestroy once at the end of the run");
        Check(guiReturnedTrue && guiBoolsRoundTrip && guiCheckBoxReturnedTrue == 0, "GUI bools: panel shown, check boxes and flags kept");
        Check(Near(inputValues, new float[] { 1.5f, -2.25f, 3 }) && textBuffer[0] == 0, "GUI inputs left as they were");
        Check(guiReturnedTrue && headerDefaultOpen && headerPlainClosed, "collapsing headers: open with DefaultOpen, closed without");
        Check(labelSpacingFont > 0 && Near(labelSpacing, labelSpacingFont + 14),
              "FramePadding pushed: label spacing " + labelSpacing + " = font " + labelSpacingFont + " + 2 x 7");

        Func<long, string> hex = p => p.ToString("X6");
        Check(corner[0] >= 0 && corner[0] == corner[1] && corner[1] == corner[2], "window corner shows the background: " +
              hex(corner[0]) + " " + hex(corner[1]) + " " + hex(corner[2]));
        Check(centre[0] == corner[0] && centre[2] == corner[2], "away view on: the centre shows the background");
        Check(centre[1] != corner[1] && centre[1] >= 0, "away view off: the centre shows the quad (" + hex(centre[1]) + ")");

        var boxPosition = new float[3];
        N.SceneNode_GetPosition(boxNode, boxPosition);
        // One second at 9.81 m/s^2 from y = 5: about 4.9 down, x and z kept.
        Check(boxPosition[1] < 1.0f && boxPosition[1] > -1.0f && Near(boxPosition[0], 3, 1e-3f) &&
              Near(boxPosition[2], -2, 1e-3f), "body fell under gravity, node follows: " + Show(boxPosition));
        Check(Near(lowestBoxY, boxPosition[1]), "the box only went down");

        Check(pickDone && hitCount >= 1 && firstHit.movable == quadItem, "ray query: first hit is the quad (" + hitCount + " hits)");
        Check(Host(N.MovableObject_GetManagedInstance(firstHit.movable)) == quadHost, "hit object's managed instance");
        Check(firstHit.distance > 0 && firstHit.distance < 10.01f, "hit distance along the ray " + firstHit.distance);
        Check(raycastHit && Near(pickPoint, new float[] { 0, 0, 0 }, 1e-3f), "raycast hits the quad at the origin " + Show(pickPoint));
        Check(afterHit.hitIndex == 3, "raycast hit triangle 1 (index 3), record says " + afterHit.hitIndex);
        var reached = new float[3];
        for (int i = 0; i < 3; ++i)
            reached[i] = pickRay[i] + afterHit.hitDistance * pickRay[3 + i];
        Check(afterHit.hitDistance > 0 && Near(reached, pickPoint, 1e-3f), "hit distance leads to the hit point");
        Check(raycastMissed && afterMiss.hitDistance == -1 && afterMiss.hitIndex == 3, "miss from behind: -1, index kept");

        N.MeshUtil_Destroy(meshUtil);
        N.NewtonWorld_Destroy(world);
        Check(bodiesDestroyed.Count == 1 && bodiesDestroyed[0] == body, "body destroyed with its world, reported once");
        Check(nodeOfDestroyedBody == boxNode && hostOfDestroyedBody == bodyHost, "body's node and instance readable in its notice");
        Check(N.HeldCallbacks(world) == 0, "world's delegate released");

        IntPtr root = N.SceneMgr_GetRootNode(N.Engine_GetSceneManager(engine));
        N.Engine_Destroy(engine);
        Check(nodesDestroyed.Contains(root) && nodesDestroyed.Contains(parentNode) && nodesDestroyed.Contains(quadNode) &&
              nodesDestroyed.Contains(boxNode), "teardown reported the nodes (" + nodesDestroyed.Count + ")");
        Check(hostOfDestroyedParent == parentHost, "node's managed instance readable in its notice");
        Check(objectsDestroyed.Contains(manualObject) && hostOfDestroyedManual == manualHost,
              "teardown reported the manual object with its instance");
        Check(N.HeldCallbacks(engine) == 0, "engine's delegates released");
        quadHandle.Free();
        parentHandle.Free();
        manualHandle.Free();
        bodyHandle.Free();

        Console.WriteLine(failures == 0 ? "managed host: all checks passed" : "managed host: " + failures + " checks failed");
        return failures == 0 ? 0 : 1;
    }
}
