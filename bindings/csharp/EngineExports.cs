// Engine exports: lifecycle, host callbacks, input mode, workspaces.
using System;
using System.Runtime.InteropServices;

namespace MorvoEngineNative
{
    public static partial class Native
    {
        [DllImport(Lib)]
        public static extern IntPtr Engine_Create();
        /// <summary>Tears the engine down; the destruction callbacks run
        /// during the call, so their delegates are released only after it.</summary>
        public static void Engine_Destroy(IntPtr engine)
        {
            Destroy(engine);
            Release(engine);
        }
        [DllImport(Lib, EntryPoint = "Engine_Destroy")]
        static extern void Destroy(IntPtr engine);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool Engine_Init(IntPtr engine);
        [DllImport(Lib)]
        public static extern int Engine_Run(IntPtr engine);
        public static void Engine_SetOnUpdateCallback(IntPtr engine, OnUpdateCallback callback)
        {
            Hold(engine, "OnUpdate", callback);
            SetOnUpdate(engine, callback);
        }
        [DllImport(Lib, EntryPoint = "Engine_SetOnUpdateCallback")]
        static extern void SetOnUpdate(IntPtr engine, OnUpdateCallback callback);
        public static void Engine_SetOnDestroyCallback(IntPtr engine, OnDestroyCallback callback)
        {
            Hold(engine, "OnDestroy", callback);
            SetOnDestroy(engine, callback);
        }
        [DllImport(Lib, EntryPoint = "Engine_SetOnDestroyCallback")]
        static extern void SetOnDestroy(IntPtr engine, OnDestroyCallback callback);
        public static void Engine_SetOnUpdateGUICallback(IntPtr engine, OnUpdateGUICallback callback)
        {
            Hold(engine, "OnUpdateGUI", callback);
            SetOnUpdateGUI(engine, callback);
        }
        [DllImport(Lib, EntryPoint = "Engine_SetOnUpdateGUICallback")]
        static extern void SetOnUpdateGUI(IntPtr engine, OnUpdateGUICallback callback);
        public static void Engine_SetOnNodeDestroyedCallback(IntPtr engine, OnNodeDestroyedCallback callback)
        {
            Hold(engine, "OnNodeDestroyed", callback);
            SetOnNodeDestroyed(engine, callback);
        }
        [DllImport(Lib, EntryPoint = "Engine_SetOnNodeDestroyedCallback")]
        static extern void SetOnNodeDestroyed(IntPtr engine, OnNodeDestroyedCallback callback);
        public static void Engine_SetOnMovableObjectDestroyedCallback(IntPtr engine, OnMovableObjectDestroyedCallback callback)
        {
            Hold(engine, "OnMovableObjectDestroyed", callback);
            SetOnMovableObjectDestroyed(engine, callback);
        }
        [DllImport(Lib, EntryPoint = "Engine_SetOnMovableObjectDestroyedCallback")]
        static extern void SetOnMovableObjectDestroyed(IntPtr engine, OnMovableObjectDestroyedCallback callback);
        public static void Engine_SetOnKeyPressedCallback(IntPtr engine, OnKeyPressedCallback callback)
        {
            Hold(engine, "OnKeyPressed", callback);
            SetOnKeyPressed(engine, callback);
        }
        [DllImport(Lib, EntryPoint = "Engine_SetOnKeyPressedCallback")]
        static extern void SetOnKeyPressed(IntPtr engine, OnKeyPressedCallback callback);
        public static void Engine_SetOnKeyReleasedCallback(IntPtr engine, OnKeyReleasedCallback callback)
        {
            Hold(engine, "OnKeyReleased", callback);
            SetOnKeyReleased(engine, callback);
        }
        [DllImport(Lib, EntryPoint = "Engine_SetOnKeyReleasedCallback")]
        static extern void SetOnKeyReleased(IntPtr engine, OnKeyReleasedCallback callback);
        public static void Engine_SetOnMouseMovedCallback(IntPtr engine, OnMouseMovedCallback callback)
        {
            Hold(engine, "OnMouseMoved", callback);
            SetOnMouseMoved(engine, callback);
        }
        [DllImport(Lib, EntryPoint = "Engine_SetOnMouseMovedCallback")]
        static extern void SetOnMouseMoved(IntPtr engine, OnMouseMovedCallback callback);
        public static void Engine_SetOnMouseButtonDownCallback(IntPtr engine, OnMouseButtonDownCallback callback)
        {
            Hold(engine, "OnMouseButtonDown", callback);
            SetOnMouseButtonDown(engine, callback);
        }
        [DllImport(Lib, EntryPoint = "Engine_SetOnMouseButtonDownCallback")]
        static extern void SetOnMouseButtonDown(IntPtr engine, OnMouseButtonDownCallback callback);
        public static void Engine_SetOnMouseButtonUpCallback(IntPtr engine, OnMouseButtonUpCallback callback)
        {
            Hold(engine, "OnMouseButtonUp", callback);
            SetOnMouseButtonUp(engine, callback);
        }
        [DllImport(Lib, EntryPoint = "Engine_SetOnMouseButtonUpCallback")]
        static extern void SetOnMouseButtonUp(IntPtr engine, OnMouseButtonUpCallback callback);
        [DllImport(Lib)]
        public static extern IntPtr Engine_GetSceneManager(IntPtr engine);
        [DllImport(Lib)]
        public static extern void Engine_GetWindowSize(IntPtr engine, out uint width, out uint height);
        [DllImport(Lib)]
        public static extern uint Engine_GetMouseState(out int x, out int y);
        [DllImport(Lib)]
        public static extern void Engine_SetInputGameMode(IntPtr engine, [MarshalAs(UnmanagedType.I1)] bool enabled);
        /// <summary>Read with ReadString; null when nothing was caught.</summary>
        [DllImport(Lib)]
        public static extern IntPtr Engine_GetException(IntPtr engine);
        [DllImport(Lib)]
        public static extern void Engine_SetSSAOEnabled(IntPtr engine, [MarshalAs(UnmanagedType.I1)] bool enabled);
        /// <summary>Ends Engine_Run as closing the window does; any thread.</summary>
        [DllImport(Lib)]
        public static extern void Engine_Quit(IntPtr engine);
        [DllImport(Lib)]
        public static extern IntPtr Engine_CreateGameWorkspace(IntPtr engine, IntPtr camera);
        [DllImport(Lib)]
        public static extern IntPtr Engine_CreateEditorWorkspace(IntPtr engine, IntPtr camera);
        [DllImport(Lib)]
        public static extern IntPtr Engine_CreatePickingWorkspace(IntPtr engine, IntPtr camera);
        [DllImport(Lib)]
        public static extern void Engine_DestroyWorkspace(IntPtr engine, IntPtr workspace);
        [DllImport(Lib)]
        public static extern void Engine_SetWorkspaceEnabled(IntPtr workspace, [MarshalAs(UnmanagedType.I1)] bool enabled);
    }
}
