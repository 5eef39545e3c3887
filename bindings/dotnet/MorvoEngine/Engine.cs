// The engine: lifecycle, the host's events, workspaces, the unattended start.
//
// Every callback of the library is an event here, entered through an
// [UnmanagedCallersOnly] function (no delegate for the collector to lose).
// A handler's exception is caught where the library calls in: the
// handler's iteration of the frame loop is finished without calling any
// more update, GUI or input handlers, SDL's quit event ends the loop (the
// library draws one more frame, with no host code, as it does after Quit),
// and Run rethrows the first exception with its original stack. Stopped and
// the destruction notices still reach their handlers. A notice raised
// outside Run (by SceneManager.DestroySceneNode, say) rethrows from the call
// that raised it.
//
// The engine belongs to the thread that made it: every member but Quit
// throws InvalidOperationException on any other. What the native side
// cannot take is refused the same way: Run inside a handler, Dispose inside
// a handler, members that need the renderer before Init.
using System.Runtime.CompilerServices;
using System.Runtime.ExceptionServices;
using System.Runtime.InteropServices;

namespace MorvoEngine;

/// <summary>SDL's mouse buttons, as the button events give them.</summary>
public enum MouseButton : byte
{
    Left = 1,
    Middle = 2,
    Right = 3,
    X1 = 4,
    X2 = 5
}

public sealed unsafe partial class Engine : IDisposable
{
    nint handle;
    SceneManager? sceneManager;
    ExceptionDispatchInfo? pending;
    bool initialized, running, stopping, inGui, inHandler, tearingDown;
    readonly Owner scene = new("engine");
    readonly HashSet<MeshPicker> pickers = new();

    static Engine? current;

    /// <summary>Once a frame before the GUI, with the seconds since the last frame.</summary>
    public event Action<float>? Update;
    /// <summary>Once a frame inside the GUI frame: the only place for Gui calls.</summary>
    public event Action? Gui;
    /// <summary>When Run's loop has ended (closed window, Quit, a handler's exception).</summary>
    public event Action? Stopped;
    /// <summary>A node made with SceneNode.CreateChild (or the root) is being destroyed;
    /// its Tag is still readable, and its GCHandle is freed right after.</summary>
    public event Action<SceneNode>? NodeDestroyed;
    /// <summary>A manual object made with SceneManager.CreateManualObject is being
    /// destroyed (items and cameras send no notice).</summary>
    public event Action<MovableObject>? MovableObjectDestroyed;
    public event Action<int>? KeyPressed;
    public event Action<int>? KeyReleased;
    public event Action<int, int>? MouseMoved;
    public event Action<MouseButton>? MouseButtonDown;
    public event Action<MouseButton>? MouseButtonUp;

    /// <summary>
    /// A new engine, owned by the calling thread (one at a time: the
    /// renderer's singletons are process-wide). showConfigDialog false starts
    /// without the renderer's configuration dialog (the saved ogre.cfg when
    /// valid, else the OpenGL 3+ defaults): see ShowConfigDialog.
    /// </summary>
    public Engine(bool showConfigDialog = true)
    {
        if (current != null)
            throw new InvalidOperationException("an engine is alive already (made on thread " + current.scene.ThreadId +
                                                "): dispose it first; the renderer runs one engine per process");
        ShowConfigDialog = showConfigDialog;
        int failed = 0;
        handle = Guarded.Guarded_Engine_Create(&failed);
        Failure.Check(failed, "Engine_Create");
        current = this;
        Guarded.Guarded_Engine_SetOnUpdateCallback(handle, &OnUpdateEntry, null);
        Guarded.Guarded_Engine_SetOnUpdateGUICallback(handle, &OnGuiEntry, null);
        Guarded.Guarded_Engine_SetOnDestroyCallback(handle, &OnStoppedEntry, null);
        Guarded.Guarded_Engine_SetOnNodeDestroyedCallback(handle, &OnNodeDestroyedEntry, null);
        Guarded.Guarded_Engine_SetOnMovableObjectDestroyedCallback(handle, &OnMovableDestroyedEntry, null);
        Guarded.Guarded_Engine_SetOnKeyPressedCallback(handle, &OnKeyPressedEntry, null);
        Guarded.Guarded_Engine_SetOnKeyReleasedCallback(handle, &OnKeyReleasedEntry, null);
        Guarded.Guarded_Engine_SetOnMouseMovedCallback(handle, &OnMouseMovedEntry, null);
        Guarded.Guarded_Engine_SetOnMouseButtonDownCallback(handle, &OnButtonDownEntry, null);
        Guarded.Guarded_Engine_SetOnMouseButtonUpCallback(handle, &OnButtonUpEntry, null);
    }

    // No finaliser: the library's calls belong to the engine's thread, never
    // the collector's. An engine left undisposed lives (in `current`) until
    // the process ends, when the library releases it.

    /// <summary>The raw MorvoEngine* (for the Raw class); zero once disposed.</summary>
    public nint Handle => handle;
    public bool IsDisposed => handle == 0;
    /// <summary>The managed id of the thread that made the engine: the only one that may call it.</summary>
    public int OwnerThreadId => scene.ThreadId;

    /// <summary>
    /// False: Init starts without the renderer's configuration dialog.
    /// The library reads MORVO_CONFIG_DIALOG from the native environment
    /// at Init; .NET's Environment.SetEnvironmentVariable does not reach
    /// it, so Init sets it with the C library's setenv. True (the default)
    /// leaves the environment as it is: the dialog shows unless
    /// MORVO_CONFIG_DIALOG is "0".
    /// </summary>
    public bool ShowConfigDialog { get; set; }

    [LibraryImport("libc.so.6", EntryPoint = "setenv")]
    private static partial int SetEnv(byte* name, byte* value, int overwrite);
    [LibraryImport("libc.so.6", EntryPoint = "unsetenv")]
    private static partial int UnsetEnv(byte* name);

    /// <summary>Sets MORVO_CONFIG_DIALOG in the process's native environment:
    /// "0" when show is false; removed when true, so the dialog shows.</summary>
    public static void SetConfigDialogEnvironment(bool show)
    {
        fixed (byte* name = "MORVO_CONFIG_DIALOG\0"u8)
        fixed (byte* zero = "0\0"u8) {
            if (show)
                UnsetEnv(name);
            else
                SetEnv(name, zero, 1);
        }
    }

    internal static Engine Current
    {
        get
        {
            if (current == null)
                throw new InvalidOperationException("no engine is alive");
            current.CheckThread();
            return current;
        }
    }

    internal static Engine? Alive => current;
    internal Owner Scene => scene;

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void CheckThread() => scene.CheckThread();

    internal nint Self
    {
        get
        {
            if (handle == 0)
                throw new ObjectDisposedException(nameof(Engine));
            scene.CheckThread();
            return handle;
        }
    }

    // What needs the renderer: after a successful Init, before Dispose.
    internal void CheckScene()
    {
        _ = Self;
        if (!initialized)
            throw new InvalidOperationException("the engine has not been initialised: call Init first");
    }

    nint Started
    {
        get
        {
            CheckScene();
            return handle;
        }
    }

    /// <summary>During Dispose's teardown every object goes with the scene: a
    /// destroy call from a notice then only lets go of the handle.</summary>
    internal bool LetGoDuringTeardown(Live? live)
    {
        if (!tearingDown)
            return false;
        if (live is not null) {
            ManagedInstances.Free(live.Ptr);
            scene.Forget(live);
        }
        return true;
    }

    /// <summary>From any engine's Gui calls: the engine's thread.</summary>
    internal static void CheckGuiThread() => current?.scene.CheckThread();

    /// <summary>Starts the renderer and opens the window. False when the
    /// configuration dialog was cancelled; a start-up failure throws
    /// (RendererException), and the engine can then only be disposed.</summary>
    public bool Init()
    {
        nint self = Self;
        if (initialized)
            throw new InvalidOperationException("the engine is initialised already");
        if (!ShowConfigDialog)
            SetConfigDialogEnvironment(false);
        int failed = 0;
        byte ok = Guarded.Guarded_Engine_Init(self, &failed);
        Failure.Check(failed, "Engine_Init");
        initialized = ok != 0;
        return initialized;
    }

    /// <summary>Runs the frame loop until the window closes, Quit is called or a
    /// handler throws (rethrown here).</summary>
    public int Run()
    {
        nint self = Started;
        if (running)
            throw new InvalidOperationException("Run is running already: the frame loop cannot be entered from its own handlers");
        int failed = 0, result;
        pending = null;
        stopping = false;
        running = true;
        try {
            result = Guarded.Guarded_Engine_Run(self, &failed);
        } finally {
            running = false;
        }
        RethrowPending();
        Failure.Check(failed, "Engine_Run");
        return result;
    }

    /// <summary>True while Run's loop runs.</summary>
    public bool IsRunning => running;

    /// <summary>Ends Run after the current iteration: the library's Engine_Quit
    /// pushes SDL's quit event, read at the next iteration, which calls no
    /// update, GUI or input handler. The one member any thread may call (SDL's
    /// event queue is thread-safe, and the engine itself is not read).</summary>
    public void Quit()
    {
        if (running)
            stopping = true;
        int failed = 0;
        Guarded.Guarded_Engine_Quit(handle, &failed);
        Failure.Check(failed, "Engine_Quit");
    }

    /// <summary>True while the Gui event's handlers run.</summary>
    public bool InGuiFrame => inGui;

    void Fail(Exception e)
    {
        if (pending == null) {
            pending = ExceptionDispatchInfo.Capture(e);
            if (running && !stopping)
                Quit();
        }
    }

    internal void RethrowPending()
    {
        var p = pending;
        pending = null;
        p?.Throw();
    }

    // Outside Run a notice's exception is rethrown by the call that raised it.
    internal void RethrowPendingOutsideRun()
    {
        if (!running)
            RethrowPending();
    }

    // ------------------------------------------------------------ callbacks

    // Every handler runs through here: its exception stops the loop and is
    // rethrown by Run (or by the call that raised the notice), and while it
    // runs, Run and Dispose are refused. The state is passed by value to a
    // static lambda, so nothing is allocated on the way.
    void Call<TState>(TState state, Action<TState> call)
    {
        bool outer = inHandler;
        inHandler = true;
        try {
            call(state);
        } catch (Exception e) {
            Fail(e);
        } finally {
            inHandler = outer;
        }
    }

    // The update, GUI and input handlers: none once the loop is stopping.
    void Dispatch(Action? handlers)
    {
        if (!stopping && handlers != null)
            Call(handlers, static h => h());
    }

    void Dispatch<T>(Action<T>? handlers, T value)
    {
        if (!stopping && handlers != null)
            Call((handlers, value), static s => s.handlers(s.value));
    }

    [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
    static void OnUpdateEntry(float seconds) => current?.Dispatch(current.Update, seconds);

    [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
    static void OnGuiEntry() => current?.OnGui();

    [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
    static void OnStoppedEntry()
    {
        // Stopped runs even when a handler's exception stopped the loop.
        if (current?.Stopped is { } handlers)
            current.Call(handlers, static h => h());
    }

    [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
    static void OnNodeDestroyedEntry(nint node) => current?.OnNodeDestroyed(node);

    [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
    static void OnMovableDestroyedEntry(nint movable) => current?.OnMovableDestroyed(movable);

    [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
    static void OnKeyPressedEntry(int scancode) => current?.Dispatch(current.KeyPressed, scancode);

    [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
    static void OnKeyReleasedEntry(int scancode) => current?.Dispatch(current.KeyReleased, scancode);

    [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
    static void OnMouseMovedEntry(int x, int y) => current?.OnMouseMoved(x, y);

    [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
    static void OnButtonDownEntry(byte button) => current?.Dispatch(current.MouseButtonDown, (MouseButton)button);

    [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
    static void OnButtonUpEntry(byte button) => current?.Dispatch(current.MouseButtonUp, (MouseButton)button);

    void OnMouseMoved(int x, int y)
    {
        if (!stopping && MouseMoved is { } handlers)
            Call((handlers, x, y), static s => s.handlers(s.x, s.y));
    }

    void OnGui()
    {
        inGui = true;
        MorvoEngine.Gui.BeginFrame();
        try {
            Dispatch(Gui);
        } finally {
            // The GUI library aborts on a frame left with windows or
            // pushes open: whatever the host left open is closed here.
            string? open = MorvoEngine.Gui.EndFrame();
            if (open != null)
                Fail(new InvalidOperationException("the GUI callback left " + open + " open; it was closed for it"));
            inGui = false;
        }
    }

    // The destruction notices reach their handlers even while the loop
    // stops; the handle's record and Tag go right after.
    void OnNodeDestroyed(nint node)
    {
        try {
            if (NodeDestroyed is { } handlers)
                Call((handlers, new SceneNode(scene.Track(node))), static s => s.handlers(s.Item2));
        } finally {
            ManagedInstances.Free(node);
            scene.Forget(node);
        }
    }

    void OnMovableDestroyed(nint movable)
    {
        try {
            if (MovableObjectDestroyed is { } handlers)
                Call((handlers, new MovableObject(scene.Track(movable))), static s => s.handlers(s.Item2));
        } finally {
            ManagedInstances.Free(movable);
            scene.Forget(movable);
        }
    }

    // ------------------------------------------------------------- the end

    /// <summary>
    /// Destroys the engine with its scene (the destruction notices run now;
    /// a destroy call they make only lets go of the handle), its pickers and
    /// ray queries, then frees every GCHandle the layer still holds for scene
    /// objects. A handler's exception from those notices is rethrown once
    /// everything is released. Nothing the second time. Refused inside one
    /// of the engine's own handlers (Quit there, and Dispose after Run).
    /// </summary>
    public void Dispose()
    {
        if (handle == 0)
            return;
        scene.CheckThread();
        if (running || inHandler || tearingDown)
            throw new InvalidOperationException("Dispose inside the engine's own handlers: call Quit there, and Dispose after Run returns");
        foreach (var picker in pickers.ToArray())
            picker.Release();
        int failed = 0;
        tearingDown = true;
        try {
            Guarded.Guarded_Engine_Destroy(handle, &failed);
        } finally {
            tearingDown = false;
            handle = 0;
            sceneManager = null;
            scene.ForgetAll();
            ManagedInstances.FreeOwnedBy(0);
            if (current == this)
                current = null;
        }
        RethrowPending();
        Failure.Check(failed, "Engine_Destroy");
    }

    internal void Adopt(MeshPicker picker) => pickers.Add(picker);
    internal void Disown(MeshPicker picker) => pickers.Remove(picker);

    public SceneManager SceneManager
    {
        get
        {
            if (sceneManager == null) {
                int failed = 0;
                nint sm = Guarded.Guarded_Engine_GetSceneManager(Started, &failed);
                Failure.Check(failed, "Engine_GetSceneManager");
                if (sm == 0)
                    throw new InvalidOperationException("the engine has no scene manager before Init");
                sceneManager = new SceneManager(this, sm);
            }
            CheckScene();
            return sceneManager;
        }
    }

    public void GetWindowSize(out int width, out int height)
    {
        uint w = 0, h = 0;
        int failed = 0;
        Guarded.Guarded_Engine_GetWindowSize(Started, &w, &h, &failed);
        Failure.Check(failed, "Engine_GetWindowSize");
        width = (int)w;
        height = (int)h;
    }

    /// <summary>The cursor in window pixels; the result is SDL's button mask
    /// (bit 0 left, 1 middle, 2 right).</summary>
    public static uint GetMouseState(out int x, out int y)
    {
        CheckGuiThread();
        int mx = 0, my = 0, failed = 0;
        uint buttons = Guarded.Guarded_Engine_GetMouseState(&mx, &my, &failed);
        Failure.Check(failed, "Engine_GetMouseState");
        x = mx;
        y = my;
        return buttons;
    }

    /// <summary>The description of the last renderer failure an item or camera
    /// creation caught; null when none.</summary>
    public string? LastCreationError
    {
        get
        {
            int failed = 0;
            byte* text = Guarded.Guarded_Engine_GetException(Self, &failed);
            Failure.Check(failed, "Engine_GetException");
            return Utf8.Read(text);
        }
    }

    Workspace CreateWorkspace(Camera camera, delegate*<nint, nint, int*, nint> create, string export)
    {
        nint self = Started;
        nint c = camera.Arg(nameof(camera));
        int failed = 0;
        nint w = create(self, c, &failed);
        Failure.Check(failed, export);
        return new Workspace(scene.Made(w));
    }

    public Workspace CreateGameWorkspace(Camera camera)
    {
        return CreateWorkspace(camera, &Guarded.Guarded_Engine_CreateGameWorkspace, "Engine_CreateGameWorkspace");
    }

    /// <summary>The game view plus the orange outline of every selected object.</summary>
    public Workspace CreateEditorWorkspace(Camera camera)
    {
        return CreateWorkspace(camera, &Guarded.Guarded_Engine_CreateEditorWorkspace, "Engine_CreateEditorWorkspace");
    }

    /// <summary>Flat colours into the texture "pickingTexture"; one per engine.</summary>
    public Workspace CreatePickingWorkspace(Camera camera)
    {
        return CreateWorkspace(camera, &Guarded.Guarded_Engine_CreatePickingWorkspace, "Engine_CreatePickingWorkspace");
    }

    public void DestroyWorkspace(Workspace workspace)
    {
        nint self = Started;
        nint w = workspace.Arg(nameof(workspace));
        if (LetGoDuringTeardown(workspace.Record))
            return;
        int failed = 0;
        Guarded.Guarded_Engine_DestroyWorkspace(self, w, &failed);
        if (failed == 0)
            scene.Forget(workspace.Record);
        Failure.Check(failed, "Engine_DestroyWorkspace");
    }

    /// <summary>
    /// A mesh named name from the host's arrays: per vertex the position
    /// (3 floats), then the normal, colour (4), tangent (3) and texture
    /// coordinates (2) that the flags say it has; 16- or 32-bit indices,
    /// three a triangle, each below vertexCount.
    /// </summary>
    public void CreateMesh(string name, float[] vertices, int vertexCount, Array indices,
                           bool normals = false, bool colours = false, bool tangents = false, bool texCoords = false)
    {
        nint self = Started;
        ArgumentNullException.ThrowIfNull(vertices);
        ArgumentNullException.ThrowIfNull(indices);
        var text = Utf8.Z(name, nameof(name));
        if (name.Length == 0)
            throw new ArgumentException("a mesh needs a name", nameof(name));
        int stride = 3 + (normals ? 3 : 0) + (colours ? 4 : 0) + (tangents ? 3 : 0) + (texCoords ? 2 : 0);
        if (vertexCount <= 0 || (long)vertexCount * stride > vertices.Length)
            throw new ArgumentOutOfRangeException(nameof(vertexCount), vertexCount,
                                                  "vertices holds fewer than " + vertexCount + " vertices of " + stride + " floats");
        for (int i = 0; i < vertexCount * stride; ++i)
            if (!float.IsFinite(vertices[i]))
                throw new ArgumentException("vertex value " + i + " is " + vertices[i] + ": every value must be finite", nameof(vertices));
        bool wide;
        if (indices is uint[] wideIndices) {
            wide = true;
            foreach (uint index in wideIndices)
                if (index >= (uint)vertexCount)
                    throw new ArgumentOutOfRangeException(nameof(indices), index, "an index past the " + vertexCount + " vertices");
        } else if (indices is ushort[] narrowIndices) {
            wide = false;
            foreach (ushort index in narrowIndices)
                if (index >= vertexCount)
                    throw new ArgumentOutOfRangeException(nameof(indices), index, "an index past the " + vertexCount + " vertices");
        } else {
            throw new ArgumentException("indices must be ushort[] or uint[]", nameof(indices));
        }
        if (indices.Length == 0 || indices.Length % 3 != 0)
            throw new ArgumentException("indices holds " + indices.Length + " entries: three a triangle, at least one triangle",
                                        nameof(indices));
        var pin = GCHandle.Alloc(indices, GCHandleType.Pinned);
        int failed = 0;
        try {
            fixed (float* v = vertices)
            fixed (byte* n = text)
                Guarded.Guarded_MeshManager_CreateManual(self, n, (uint)vertexCount, v, (uint)indices.Length,
                    (void*)pin.AddrOfPinnedObject(), B(wide), B(normals), B(colours), B(tangents), B(texCoords), &failed);
        } finally {
            pin.Free();
        }
        Failure.Check(failed, "MeshManager_CreateManual");
    }

    static byte B(bool value) => (byte)(value ? 1 : 0);
}

/// <summary>Finds libMorvoEngineNative.so for the imports: the runtime's own
/// probing first (the package's runtimes/&lt;rid&gt;/native, the application's
/// folder), then the versioned name an installed library has.</summary>
internal static class NativeResolver
{
    // Set before the first import is bound: a library only ever needs it.
#pragma warning disable CA2255
    [ModuleInitializer]
#pragma warning restore CA2255
    internal static void Register()
    {
        try {
            NativeLibrary.SetDllImportResolver(typeof(NativeResolver).Assembly, Resolve);
        } catch (InvalidOperationException) {
            // A resolver was set by the host already: its choice stands.
        }
    }

    static nint Resolve(string name, System.Reflection.Assembly assembly, DllImportSearchPath? path)
    {
        if (name != "MorvoEngineNative")
            return 0;
        if (NativeLibrary.TryLoad(name, assembly, path, out var library))
            return library;
        foreach (var candidate in new[] { "libMorvoEngineNative.so.0", "libMorvoEngineNative.so" })
            if (NativeLibrary.TryLoad(candidate, out library))
                return library;
        return 0;
    }
}
