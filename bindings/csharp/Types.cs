// MorvoEngineNative for C#: the records, callback types and helpers shared by
// every family of exports (EngineExports.cs, SceneExports.cs,
// GeometryExports.cs, PhysicsExports.cs, GuiExports.cs; the headers' named
// values are in Enums.cs). Mono and .NET on 64-bit Linux. Each file follows
// its C header (include/morvoengine/<family>.h), which documents every export.
//
// Handles are IntPtr: the library's own objects, held as they are. An item,
// camera or manual object handle is also its movable-object handle.
// Vectors are float[3] (x, y, z), quaternions float[4] (x, y, z, w), colours
// float[4] (r, g, b, a), rays float[6] (origin, direction). Every bool of the
// interface is one byte (UnmanagedType.I1), never the four-byte default.
// Strings go in as zero-terminated 8-bit text; strings coming back are
// pointers into the library, read with Native.ReadString.
//
// The library reports failures as C++ exceptions. A C++ exception cannot
// cross into a managed runtime on Linux: the process aborts. Avoid the
// failing paths (see docs/csharp.md on exceptions and the raw class).
using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace MorvoEngineNative
{
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OnUpdateCallback(float timeSinceLast);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OnDestroyCallback();
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OnUpdateGUICallback();
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OnNodeDestroyedCallback(IntPtr node);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OnMovableObjectDestroyedCallback(IntPtr movableObject);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OnKeyPressedCallback(int scancode);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OnKeyReleasedCallback(int scancode);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OnMouseMovedCallback(int xrel, int yrel);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OnMouseButtonDownCallback(byte button);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OnMouseButtonUpCallback(byte button);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void OnBodyDestroyedCallback(IntPtr body);

    /// <summary>One hit of a ray query, 24 bytes.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct RaySceneQueryResultEntry
    {
        public float distance;       // along the ray, from its origin
        public IntPtr movable;       // the object hit
        public IntPtr worldFragment; // not used
    }

    /// <summary>
    /// The picking record MeshUtil_Create returns, 80 bytes, read in place:
    /// Marshal.PtrToStructure&lt;MeshUtil&gt;(handle) after each raycast.
    /// </summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct MeshUtil
    {
        public IntPtr mesh0, mesh1;  // the renderer's reference to the mesh; not for the host
        public IntPtr node;
        public ulong vertexCount;
        public ulong indexCount;
        public IntPtr vertices;      // vertexCount times x, y, z
        public IntPtr indices;       // indexCount uint entries
        public IntPtr texCoords;     // vertexCount times u, v
        public ulong hitIndex;       // first index of the last triangle hit
        public float hitDistance;    // of the last raycast's hit, -1 after a miss
    }

    public static partial class Native
    {
        public const string Lib = "MorvoEngineNative";

        /// <summary>MORVO_SELECTION_VISIBILITY_FLAG: the visibility flag the editor
        /// workspace outlines (MovableObject_AddVisibilityFlags selects,
        /// MovableObject_RemoveVisibilityFlags deselects).</summary>
        public const uint SelectionVisibilityFlag = 0x20000000u;
        // The spaces as ints, from before TransformSpace; kept for hosts that
        // pass them to the int imports.
        public const int LocalSpace = (int)TransformSpace.Local, ParentSpace = (int)TransformSpace.Parent,
                         WorldSpace = (int)TransformSpace.World;

        /// <summary>Text the library returned (null stays null).</summary>
        public static string ReadString(IntPtr text)
        {
            return text == IntPtr.Zero ? null : Marshal.PtrToStringAnsi(text);
        }

        // The library stores bare function pointers. A delegate the garbage
        // collector reclaims leaves it calling a freed thunk, so every
        // delegate handed over is held here, per owner (engine or physics
        // world) and slot, until the owner is destroyed: Engine_Destroy and
        // NewtonWorld_Destroy still call the destruction callbacks.
        static readonly Dictionary<IntPtr, Dictionary<string, Delegate>> held =
            new Dictionary<IntPtr, Dictionary<string, Delegate>>();

        static void Hold(IntPtr owner, string slot, Delegate callback)
        {
            Dictionary<string, Delegate> slots;
            if (!held.TryGetValue(owner, out slots))
                held[owner] = slots = new Dictionary<string, Delegate>();
            if (callback == null)
                slots.Remove(slot);
            else
                slots[slot] = callback;
        }

        static void Release(IntPtr owner)
        {
            held.Remove(owner);
        }

        /// <summary>How many delegates are held for owner (for tests).</summary>
        public static int HeldCallbacks(IntPtr owner)
        {
            Dictionary<string, Delegate> slots;
            return held.TryGetValue(owner, out slots) ? slots.Count : 0;
        }
    }
}
