// Physics exports: worlds, collisions, rigid bodies.
using System;
using System.Runtime.InteropServices;

namespace MorvoEngineNative
{
    public static partial class Native
    {
        [DllImport(Lib)]
        public static extern IntPtr NewtonWorld_Create();
        /// <summary>Destroys the world with its bodies, each reported to the
        /// body callback during the call; its delegate is released after.</summary>
        public static void NewtonWorld_Destroy(IntPtr world)
        {
            DestroyWorld(world);
            Release(world);
        }
        [DllImport(Lib, EntryPoint = "NewtonWorld_Destroy")]
        static extern void DestroyWorld(IntPtr world);
        [DllImport(Lib)]
        public static extern void NewtonWorld_SetManagedInstance(IntPtr world, IntPtr managedInstance);
        [DllImport(Lib)]
        public static extern IntPtr NewtonWorld_GetManagedInstance(IntPtr world);
        public static void NewtonWorld_SetOnBodyDestroyedCallback(IntPtr world, OnBodyDestroyedCallback callback)
        {
            Hold(world, "OnBodyDestroyed", callback);
            SetOnBodyDestroyed(world, callback);
        }
        [DllImport(Lib, EntryPoint = "NewtonWorld_SetOnBodyDestroyedCallback")]
        static extern void SetOnBodyDestroyed(IntPtr world, OnBodyDestroyedCallback callback);
        [DllImport(Lib)]
        public static extern void NewtonWorld_SetGravity(IntPtr world, float[] gravity);
        [DllImport(Lib)]
        public static extern void NewtonWorld_GetGravity(IntPtr world, [Out] float[] gravity);
        [DllImport(Lib)]
        public static extern void NewtonWorld_SetTimeScale(IntPtr world, float timeScale);
        [DllImport(Lib)]
        public static extern float NewtonWorld_GetTimeScale(IntPtr world);
        [DllImport(Lib)]
        public static extern void NewtonWorld_SetInterpolation(IntPtr world, [MarshalAs(UnmanagedType.I1)] bool interpolate);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool NewtonWorld_GetInterpolation(IntPtr world);
        [DllImport(Lib)]
        public static extern void NewtonWorld_Update(IntPtr world, float elapsed);
        [DllImport(Lib)]
        public static extern void NewtonWorld_InvalidateCache(IntPtr world);
        [DllImport(Lib)]
        public static extern IntPtr NewtonWorld_CreateBox(IntPtr world, float dx, float dy, float dz, int shapeId, float[] offsetMatrix);
        [DllImport(Lib)]
        public static extern IntPtr NewtonWorld_CreateSphere(IntPtr world, float radius, int shapeId, float[] offsetMatrix);
        [DllImport(Lib)]
        public static extern void NewtonWorld_DestroyCollision(IntPtr collision);
        // The timestep pair is exported only under these decorated names.
        [DllImport(Lib, EntryPoint = "?NewtonWorld_SetTimestep@@YAXPEBVNewtonWorld@@M@Z")]
        public static extern void NewtonWorld_SetTimestep(IntPtr world, float seconds);
        [DllImport(Lib, EntryPoint = "?NewtonWorld_GetTimestep@@YAMPEBVNewtonWorld@@@Z")]
        public static extern float NewtonWorld_GetTimestep(IntPtr world);
        [DllImport(Lib)]
        public static extern IntPtr NewtonWorld_CreateDynamicBody(IntPtr world, IntPtr collision, float[] matrix);
        [DllImport(Lib)]
        public static extern void NewtonWorld_DestroyBody(IntPtr body);
        [DllImport(Lib)]
        public static extern void NewtonBody_SetMassProperties(IntPtr body, float mass, IntPtr collision);
        [DllImport(Lib)]
        public static extern void NewtonBody_SetManagedInstance(IntPtr body, IntPtr managedInstance);
        [DllImport(Lib)]
        public static extern IntPtr NewtonBody_GetManagedInstance(IntPtr body);
        [DllImport(Lib)]
        public static extern void NewtonBody_SetSceneNode(IntPtr body, IntPtr node);
        [DllImport(Lib)]
        public static extern IntPtr NewtonBody_GetSceneNode(IntPtr body);
        [DllImport(Lib)]
        public static extern void NewtonBody_GetPositionAndRotation(IntPtr body, [Out] float[] position, [Out] float[] rotation);
    }
}
