// The engine: lifecycle, the host's events, workspaces, the unattended start.
//
// Every callback of the library is an event here. A handler's exception is
// caught where the library calls in: the handler's iteration of the frame
// loop is finished without calling any more update, GUI or input handlers,
// SDL's quit event ends the loop (the library draws one more frame, with no
// host code, as it does after Quit), and Run rethrows the first exception with
// its original stack (ExceptionDispatchInfo). Destroyed and the destruction
// notices still reach their handlers. A notice raised outside Run (by
// SceneManager.DestroySceneNode, say) rethrows from the call that raised it.
using System;
using System.Numerics;
using System.Runtime.ExceptionServices;
using System.Runtime.InteropServices;
using MorvoEngineNative;

namespace MorvoEngine
{
    /// <summary>SDL's mouse buttons, as the button events give them.</summary>
    public enum MouseButton : byte
    {
        Left = 1,
        Middle = 2,
        Right = 3,
        X1 = 4,
        X2 = 5
    }

    public sealed unsafe class Engine : IDisposable
    {
        IntPtr handle;
        SceneManager sceneManager;
        ExceptionDispatchInfo pending;
        bool running, stopping, inGui;

        // The library keeps bare function pointers: these delegates live as
        // long as the engine object, which lives (in `current`) until Dispose.
        readonly OnUpdateCallback onUpdate;
        readonly OnUpdateGUICallback onGui;
        readonly OnDestroyCallback onDestroy;
        readonly OnNodeDestroyedCallback onNodeDestroyed;
        readonly OnMovableObjectDestroyedCallback onMovableDestroyed;
        readonly OnKeyPressedCallback onKeyPressed;
        readonly OnKeyReleasedCallback onKeyReleased;
        readonly OnMouseMovedCallback onMouseMoved;
        readonly OnMouseButtonDownCallback onButtonDown;
        readonly OnMouseButtonUpCallback onButtonUp;

        static Engine current;

        /// <summary>Once a frame before the GUI, with the seconds since the last frame.</summary>
        public event Action<float> Update;
        /// <summary>Once a frame inside the GUI frame: the only place for Gui calls.</summary>
        public event Action Gui;
        /// <summary>When Run's loop has ended (closed window, Quit, a handler's exception).</summary>
        public event Action Stopped;
        /// <summary>A node made with SceneNode.CreateChild (or the root) is being destroyed;
        /// its Tag is still readable, and its GCHandle is freed right after.</summary>
        public event Action<SceneNode> NodeDestroyed;
        /// <summary>A manual object made with SceneManager.CreateManualObject is being
        /// destroyed (items and cameras send no notice).</summary>
        public event Action<MovableObject> MovableObjectDestroyed;
        public event Action<int> KeyPressed;
        public event Action<int> KeyReleased;
        public event Action<int, int> MouseMoved;
        public event Action<MouseButton> MouseButtonDown;
        public event Action<MouseButton> MouseButtonUp;

        /// <summary>
        /// A new engine (one at a time: the renderer's singletons are
        /// process-wide). showConfigDialog false starts without the
        /// renderer's configuration dialog (the saved ogre.cfg when valid,
        /// else the OpenGL 3+ defaults): see ShowConfigDialog.
        /// </summary>
        public Engine(bool showConfigDialog = true)
        {
            if (current != null)
                throw new InvalidOperationException("an engine is alive already: dispose it first");
            ShowConfigDialog = showConfigDialog;
            int failed = 0;
            handle = GuardedNative.Guarded_Engine_Create(&failed);
            Failure.Check(failed, "Engine_Create");
            current = this;
            onUpdate = OnUpdate;
            onGui = OnGui;
            onDestroy = OnStopped;
            onNodeDestroyed = OnNodeDestroyed;
            onMovableDestroyed = OnMovableDestroyed;
            onKeyPressed = k => Input(KeyPressed, k);
            onKeyReleased = k => Input(KeyReleased, k);
            onMouseMoved = OnMouseMoved;
            onButtonDown = b => Input(MouseButtonDown, (MouseButton)b);
            onButtonUp = b => Input(MouseButtonUp, (MouseButton)b);
            GuardedNative.Guarded_Engine_SetOnUpdateCallback(handle, Marshal.GetFunctionPointerForDelegate(onUpdate), null);
            GuardedNative.Guarded_Engine_SetOnUpdateGUICallback(handle, Marshal.GetFunctionPointerForDelegate(onGui), null);
            GuardedNative.Guarded_Engine_SetOnDestroyCallback(handle, Marshal.GetFunctionPointerForDelegate(onDestroy), null);
            GuardedNative.Guarded_Engine_SetOnNodeDestroyedCallback(handle, Marshal.GetFunctionPointerForDelegate(onNodeDestroyed), null);
            GuardedNative.Guarded_Engine_SetOnMovableObjectDestroyedCallback(handle, Marshal.GetFunctionPointerForDelegate(onMovableDestroyed), null);
            GuardedNative.Guarded_Engine_SetOnKeyPressedCallback(handle, Marshal.GetFunctionPointerForDelegate(onKeyPressed), null);
            GuardedNative.Guarded_Engine_SetOnKeyReleasedCallback(handle, Marshal.GetFunctionPointerForDelegate(onKeyReleased), null);
            GuardedNative.Guarded_Engine_SetOnMouseMovedCallback(handle, Marshal.GetFunctionPointerForDelegate(onMouseMoved), null);
            GuardedNative.Guarded_Engine_SetOnMouseButtonDownCallback(handle, Marshal.GetFunctionPointerForDelegate(onButtonDown), null);
            GuardedNative.Guarded_Engine_SetOnMouseButtonUpCallback(handle, Marshal.GetFunctionPointerForDelegate(onButtonUp), null);
        }

        /// <summary>The raw MorvoEngine* (for the Native class); zero once disposed.</summary>
        public IntPtr Handle { get { return handle; } }

        /// <summary>
        /// False: Init starts without the renderer's configuration dialog.
        /// The library reads MORVO_CONFIG_DIALOG from the native environment
        /// at Init; .NET's Environment.SetEnvironmentVariable does not reach
        /// it, so Init sets it with the C library's setenv (the same on Mono
        /// and .NET). True (the default) leaves the environment as it is:
        /// the dialog shows unless MORVO_CONFIG_DIALOG is "0".
        /// </summary>
        public bool ShowConfigDialog { get; set; }

        [DllImport("libc.so.6")]
        static extern int setenv(byte[] name, byte[] value, int overwrite);
        [DllImport("libc.so.6")]
        static extern int unsetenv(byte[] name);

        /// <summary>Sets MORVO_CONFIG_DIALOG in the process's native environment:
        /// "0" when show is false; removed when true, so the dialog shows.</summary>
        public static void SetConfigDialogEnvironment(bool show)
        {
            var name = Utf8.Z("MORVO_CONFIG_DIALOG");
            if (show)
                unsetenv(name);
            else
                setenv(name, Utf8.Z("0"), 1);
        }

        internal static Engine Current
        {
            get
            {
                if (current == null)
                    throw new InvalidOperationException("no engine is alive");
                return current;
            }
        }

        IntPtr Live
        {
            get
            {
                if (handle == IntPtr.Zero)
                    throw new ObjectDisposedException("Engine");
                return handle;
            }
        }

        /// <summary>Starts the renderer and opens the window. False when the
        /// configuration dialog was cancelled; a start-up failure throws
        /// (RendererException), and the engine can then only be disposed.</summary>
        public bool Init()
        {
            if (!ShowConfigDialog)
                SetConfigDialogEnvironment(false);
            int failed = 0;
            byte ok = GuardedNative.Guarded_Engine_Init(Live, &failed);
            Failure.Check(failed, "Engine_Init");
            return ok != 0;
        }

        /// <summary>Runs the frame loop until the window closes, Quit is called or a
        /// handler throws (rethrown here). 1 at once when Init did not complete.</summary>
        public int Run()
        {
            int failed = 0, result;
            pending = null;
            stopping = false;
            running = true;
            try {
                result = GuardedNative.Guarded_Engine_Run(Live, &failed);
            } finally {
                running = false;
            }
            RethrowPending();
            Failure.Check(failed, "Engine_Run");
            return result;
        }

        /// <summary>Ends Run after the current iteration: SDL's quit event, read at
        /// the next iteration, which calls no update, GUI or input handler.</summary>
        public void Quit()
        {
            if (running)
                stopping = true;
            var quit = new byte[56];  // SDL_Event; its type is SDL_QUIT (0x100)
            quit[1] = 1;
            SDL_PushEvent(quit);
        }

        [DllImport("libSDL2-2.0.so.0")]
        static extern int SDL_PushEvent(byte[] sdlEvent);

        /// <summary>True while the Gui event's handlers run.</summary>
        public bool InGuiFrame { get { return inGui; } }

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
            if (p != null)
                p.Throw();
        }

        // Outside Run a notice's exception is rethrown by the call that raised it.
        internal void RethrowPendingOutsideRun()
        {
            if (!running)
                RethrowPending();
        }

        void OnUpdate(float seconds)
        {
            var handlers = Update;
            if (stopping || handlers == null)
                return;
            try {
                handlers(seconds);
            } catch (Exception e) {
                Fail(e);
            }
        }

        void OnGui()
        {
            inGui = true;
            MorvoEngine.Gui.BeginFrame();
            try {
                var handlers = Gui;
                if (!stopping && handlers != null)
                    handlers();
            } catch (Exception e) {
                Fail(e);
            } finally {
                // The GUI library aborts on a frame left with windows or
                // pushes open: whatever the host left open is closed here.
                string open = MorvoEngine.Gui.EndFrame();
                if (open != null)
                    Fail(new InvalidOperationException("the GUI callback left " + open +
                                                       " open; it was closed for it"));
                inGui = false;
            }
        }

        void OnStopped()
        {
            var handlers = Stopped;
            if (handlers == null)
                return;
            try {
                handlers();
            } catch (Exception e) {
                Fail(e);
            }
        }

        void OnNodeDestroyed(IntPtr node)
        {
            try {
                var handlers = NodeDestroyed;
                if (handlers != null)
                    handlers(new SceneNode(node));
            } catch (Exception e) {
                Fail(e);
            } finally {
                ManagedInstances.Free(node);
            }
        }

        void OnMovableDestroyed(IntPtr movable)
        {
            try {
                var handlers = MovableObjectDestroyed;
                if (handlers != null)
                    handlers(new MovableObject(movable));
            } catch (Exception e) {
                Fail(e);
            } finally {
                ManagedInstances.Free(movable);
            }
        }

        void OnMouseMoved(int x, int y)
        {
            var handlers = MouseMoved;
            if (stopping || handlers == null)
                return;
            try {
                handlers(x, y);
            } catch (Exception e) {
                Fail(e);
            }
        }

        void Input<T>(Action<T> handlers, T value)
        {
            if (stopping || handlers == null)
                return;
            try {
                handlers(value);
            } catch (Exception e) {
                Fail(e);
            }
        }

        /// <summary>
        /// Destroys the engine with its scene (the destruction notices run
        /// now), then frees every GCHandle the layer still holds for scene
        /// objects (items and cameras included). A handler's exception from
        /// those notices is rethrown once everything is released.
        /// </summary>
        public void Dispose()
        {
            if (handle == IntPtr.Zero)
                return;
            int failed = 0;
            try {
                GuardedNative.Guarded_Engine_Destroy(handle, &failed);
            } finally {
                handle = IntPtr.Zero;
                sceneManager = null;
                ManagedInstances.FreeOwnedBy(IntPtr.Zero);
                if (current == this)
                    current = null;
            }
            RethrowPending();
            Failure.Check(failed, "Engine_Destroy");
        }

        public SceneManager SceneManager
        {
            get
            {
                if (sceneManager == null) {
                    int failed = 0;
                    IntPtr sm = GuardedNative.Guarded_Engine_GetSceneManager(Live, &failed);
                    Failure.Check(failed, "Engine_GetSceneManager");
                    if (sm == IntPtr.Zero)
                        throw new InvalidOperationException("the engine has no scene manager before Init");
                    sceneManager = new SceneManager(this, sm);
                }
                return sceneManager;
            }
        }

        public void GetWindowSize(out int width, out int height)
        {
            uint w = 0, h = 0;
            int failed = 0;
            GuardedNative.Guarded_Engine_GetWindowSize(Live, &w, &h, &failed);
            Failure.Check(failed, "Engine_GetWindowSize");
            width = (int)w;
            height = (int)h;
        }

        /// <summary>The cursor in window pixels; the result is SDL's button mask
        /// (bit 0 left, 1 middle, 2 right).</summary>
        public static uint GetMouseState(out int x, out int y)
        {
            int mx = 0, my = 0, failed = 0;
            uint buttons = GuardedNative.Guarded_Engine_GetMouseState(&mx, &my, &failed);
            Failure.Check(failed, "Engine_GetMouseState");
            x = mx;
            y = my;
            return buttons;
        }

        /// <summary>Game input mode: relative mouse motion, nothing reaches the GUI.</summary>
        public bool InputGameMode
        {
            set
            {
                int failed = 0;
                GuardedNative.Guarded_Engine_SetInputGameMode(Live, (byte)(value ? 1 : 0), &failed);
                Failure.Check(failed, "Engine_SetInputGameMode");
            }
        }

        public bool SsaoEnabled
        {
            set
            {
                int failed = 0;
                GuardedNative.Guarded_Engine_SetSSAOEnabled(Live, (byte)(value ? 1 : 0), &failed);
                Failure.Check(failed, "Engine_SetSSAOEnabled");
            }
        }

        /// <summary>The description of the last renderer failure an item or camera
        /// creation caught (those return an empty handle instead of throwing); null when none.</summary>
        public string LastCreationError
        {
            get
            {
                int failed = 0;
                IntPtr text = GuardedNative.Guarded_Engine_GetException(Live, &failed);
                Failure.Check(failed, "Engine_GetException");
                return Utf8.Read(text);
            }
        }

        public Workspace CreateGameWorkspace(Camera camera)
        {
            int failed = 0;
            IntPtr w = GuardedNative.Guarded_Engine_CreateGameWorkspace(Live, camera.Handle, &failed);
            Failure.Check(failed, "Engine_CreateGameWorkspace");
            return new Workspace(w);
        }

        /// <summary>The game view plus the orange outline of every selected object.</summary>
        public Workspace CreateEditorWorkspace(Camera camera)
        {
            int failed = 0;
            IntPtr w = GuardedNative.Guarded_Engine_CreateEditorWorkspace(Live, camera.Handle, &failed);
            Failure.Check(failed, "Engine_CreateEditorWorkspace");
            return new Workspace(w);
        }

        /// <summary>Flat colours into the texture "pickingTexture"; one per engine.</summary>
        public Workspace CreatePickingWorkspace(Camera camera)
        {
            int failed = 0;
            IntPtr w = GuardedNative.Guarded_Engine_CreatePickingWorkspace(Live, camera.Handle, &failed);
            Failure.Check(failed, "Engine_CreatePickingWorkspace");
            return new Workspace(w);
        }

        public void DestroyWorkspace(Workspace workspace)
        {
            int failed = 0;
            GuardedNative.Guarded_Engine_DestroyWorkspace(Live, workspace.Handle, &failed);
            Failure.Check(failed, "Engine_DestroyWorkspace");
        }

        /// <summary>
        /// A mesh named name from the host's arrays: per vertex the position
        /// (3 floats), then the normal, colour (4), tangent (3) and texture
        /// coordinates (2) that the flags say it has; 16- or 32-bit indices.
        /// </summary>
        public void CreateMesh(string name, float[] vertices, int vertexCount, Array indices,
                               bool normals = false, bool colours = false, bool tangents = false, bool texCoords = false)
        {
            if (vertices == null || indices == null)
                throw new ArgumentNullException(vertices == null ? "vertices" : "indices");
            int stride = 3 + (normals ? 3 : 0) + (colours ? 4 : 0) + (tangents ? 3 : 0) + (texCoords ? 2 : 0);
            if (vertexCount < 0 || (long)vertexCount * stride > vertices.Length)
                throw new ArgumentOutOfRangeException("vertexCount", "vertices holds fewer than " + vertexCount + " vertices");
            bool wide;
            if (indices is uint[])
                wide = true;
            else if (indices is ushort[])
                wide = false;
            else
                throw new ArgumentException("indices must be ushort[] or uint[]", "indices");
            var pin = GCHandle.Alloc(indices, GCHandleType.Pinned);
            int failed = 0;
            try {
                fixed (float* v = vertices)
                fixed (byte* n = Utf8.Z(name))
                    GuardedNative.Guarded_MeshManager_CreateManual(Live, n, (uint)vertexCount, v, (uint)indices.Length,
                        (void*)pin.AddrOfPinnedObject(), B(wide), B(normals), B(colours), B(tangents), B(texCoords), &failed);
            } finally {
                pin.Free();
            }
            Failure.Check(failed, "MeshManager_CreateManual");
        }

        static byte B(bool value)
        {
            return (byte)(value ? 1 : 0);
        }
    }

    /// <summary>A view drawn every frame (Engine.Create*Workspace).</summary>
    public struct Workspace : IEquatable<Workspace>
    {
        public readonly IntPtr Handle;
        public Workspace(IntPtr handle) { Handle = handle; }
        public bool IsNull { get { return Handle == IntPtr.Zero; } }

        /// <summary>A disabled workspace draws nothing and keeps its handle.</summary>
        public unsafe bool Enabled
        {
            set
            {
                int failed = 0;
                GuardedNative.Guarded_Engine_SetWorkspaceEnabled(Handle, (byte)(value ? 1 : 0), &failed);
                Failure.Check(failed, "Engine_SetWorkspaceEnabled");
            }
        }

        public bool Equals(Workspace other) { return Handle == other.Handle; }
        public override bool Equals(object other) { return other is Workspace && Equals((Workspace)other); }
        public override int GetHashCode() { return Handle.GetHashCode(); }
    }
}
