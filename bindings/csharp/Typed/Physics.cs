// Physics, typed: a world the host owns (IDisposable), its bodies and
// collision shapes. Matrices are System.Numerics Matrix4x4 values in the
// library's layout (rows 0-2 the axes, M41..M43 the position).
using System;
using System.Numerics;
using System.Runtime.InteropServices;
using MorvoEngineNative;

namespace MorvoEngine
{
    public sealed unsafe class PhysicsWorld : IDisposable
    {
        IntPtr handle;
        ExceptionHolder pending;
        readonly OnBodyDestroyedCallback onBodyDestroyed;

        /// <summary>A body is being destroyed (DestroyBody or the world's Dispose); its
        /// Tag is still readable, and its GCHandle is freed right after.</summary>
        public event Action<Body> BodyDestroyed;

        public PhysicsWorld()
        {
            int failed = 0;
            handle = GuardedNative.Guarded_NewtonWorld_Create(&failed);
            Failure.Check(failed, "NewtonWorld_Create");
            onBodyDestroyed = OnBodyDestroyed;
            GuardedNative.Guarded_NewtonWorld_SetOnBodyDestroyedCallback(handle,
                Marshal.GetFunctionPointerForDelegate(onBodyDestroyed), null);
            // The world's delegate must outlive every call that can raise its
            // notice: the world object is kept here until Dispose.
            lock (alive)
                alive.Add(this);
        }

        static readonly System.Collections.Generic.List<PhysicsWorld> alive =
            new System.Collections.Generic.List<PhysicsWorld>();

        sealed class ExceptionHolder
        {
            public System.Runtime.ExceptionServices.ExceptionDispatchInfo Info;
        }

        public IntPtr Handle { get { return handle; } }

        IntPtr Live
        {
            get
            {
                if (handle == IntPtr.Zero)
                    throw new ObjectDisposedException("PhysicsWorld");
                return handle;
            }
        }

        void OnBodyDestroyed(IntPtr body)
        {
            try {
                var handlers = BodyDestroyed;
                if (handlers != null)
                    handlers(new Body(body));
            } catch (Exception e) {
                if (pending == null)
                    pending = new ExceptionHolder { Info = System.Runtime.ExceptionServices.ExceptionDispatchInfo.Capture(e) };
            } finally {
                ManagedInstances.Free(body);
            }
        }

        void RethrowPending()
        {
            var p = pending;
            pending = null;
            if (p != null)
                p.Info.Throw();
        }

        /// <summary>Destroys the world with its bodies (each reported) and shapes, then
        /// frees the GCHandles left for its bodies and its own Tag.</summary>
        public void Dispose()
        {
            if (handle == IntPtr.Zero)
                return;
            int failed = 0;
            IntPtr h = handle;
            try {
                GuardedNative.Guarded_NewtonWorld_Destroy(h, &failed);
            } finally {
                handle = IntPtr.Zero;
                ManagedInstances.FreeOwnedBy(h);
                ManagedInstances.Free(h);
                lock (alive)
                    alive.Remove(this);
            }
            RethrowPending();
            Failure.Check(failed, "NewtonWorld_Destroy");
        }

        public object Tag
        {
            get
            {
                int failed = 0;
                IntPtr instance = GuardedNative.Guarded_NewtonWorld_GetManagedInstance(Live, &failed);
                Failure.Check(failed, "NewtonWorld_GetManagedInstance");
                return ManagedInstances.Get(instance);
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_NewtonWorld_SetManagedInstance(Live, ManagedInstances.Set(handle, handle, value), &failed);
                Failure.Check(failed, "NewtonWorld_SetManagedInstance");
            }
        }

        public Vector3 Gravity
        {
            get
            {
                Vector3 g;
                int failed = 0;
                GuardedNative.Guarded_NewtonWorld_GetGravity(Live, (float*)&g, &failed);
                Failure.Check(failed, "NewtonWorld_GetGravity");
                return g;
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_NewtonWorld_SetGravity(Live, (float*)&value, &failed);
                Failure.Check(failed, "NewtonWorld_SetGravity");
            }
        }

        public float TimeScale
        {
            get
            {
                int failed = 0;
                float s = GuardedNative.Guarded_NewtonWorld_GetTimeScale(Live, &failed);
                Failure.Check(failed, "NewtonWorld_GetTimeScale");
                return s;
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_NewtonWorld_SetTimeScale(Live, value, &failed);
                Failure.Check(failed, "NewtonWorld_SetTimeScale");
            }
        }

        /// <summary>Whether body poses blend between the last two steps.</summary>
        public bool Interpolation
        {
            get
            {
                int failed = 0;
                byte on = GuardedNative.Guarded_NewtonWorld_GetInterpolation(Live, &failed);
                Failure.Check(failed, "NewtonWorld_GetInterpolation");
                return on != 0;
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_NewtonWorld_SetInterpolation(Live, (byte)(value ? 1 : 0), &failed);
                Failure.Check(failed, "NewtonWorld_SetInterpolation");
            }
        }

        /// <summary>The fixed step, in seconds (1/60 for a new world).</summary>
        public float Timestep
        {
            get
            {
                int failed = 0;
                float s = GuardedNative.Guarded_NewtonWorld_GetTimestep(Live, &failed);
                Failure.Check(failed, "NewtonWorld_GetTimestep");
                return s;
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_NewtonWorld_SetTimestep(Live, value, &failed);
                Failure.Check(failed, "NewtonWorld_SetTimestep");
            }
        }

        /// <summary>Advances by elapsed seconds (times the time scale) in fixed steps.</summary>
        public void Update(float elapsed)
        {
            int failed = 0;
            GuardedNative.Guarded_NewtonWorld_Update(Live, elapsed, &failed);
            Failure.Check(failed, "NewtonWorld_Update");
        }

        public void InvalidateCache()
        {
            int failed = 0;
            GuardedNative.Guarded_NewtonWorld_InvalidateCache(Live, &failed);
            Failure.Check(failed, "NewtonWorld_InvalidateCache");
        }

        /// <summary>A box of full sizes (dx, dy, dz), optionally offset.</summary>
        public Collision CreateBox(Vector3 size, int shapeId = 0, Matrix4x4? offset = null)
        {
            int failed = 0;
            Matrix4x4 m = offset.GetValueOrDefault();
            IntPtr c = GuardedNative.Guarded_NewtonWorld_CreateBox(Live, size.X, size.Y, size.Z, shapeId,
                                                                   offset.HasValue ? (float*)&m : null, &failed);
            Failure.Check(failed, "NewtonWorld_CreateBox");
            return new Collision(c);
        }

        public Collision CreateSphere(float radius, int shapeId = 0, Matrix4x4? offset = null)
        {
            int failed = 0;
            Matrix4x4 m = offset.GetValueOrDefault();
            IntPtr c = GuardedNative.Guarded_NewtonWorld_CreateSphere(Live, radius, shapeId,
                                                                      offset.HasValue ? (float*)&m : null, &failed);
            Failure.Check(failed, "NewtonWorld_CreateSphere");
            return new Collision(c);
        }

        public void DestroyCollision(Collision collision)
        {
            int failed = 0;
            GuardedNative.Guarded_NewtonWorld_DestroyCollision(collision.Handle, &failed);
            Failure.Check(failed, "NewtonWorld_DestroyCollision");
        }

        /// <summary>A body of the shape at pose, without mass (static) until SetMassProperties.</summary>
        public Body CreateBody(Collision collision, Matrix4x4 pose)
        {
            int failed = 0;
            IntPtr b = GuardedNative.Guarded_NewtonWorld_CreateDynamicBody(Live, collision.Handle, (float*)&pose, &failed);
            Failure.Check(failed, "NewtonWorld_CreateDynamicBody");
            lock (bodyWorlds)
                bodyWorlds[b] = handle;
            return new Body(b);
        }

        /// <summary>Destroys the body (reported through BodyDestroyed) and frees its Tag.</summary>
        public void DestroyBody(Body body)
        {
            int failed = 0;
            GuardedNative.Guarded_NewtonWorld_DestroyBody(body.Handle, &failed);
            ManagedInstances.Free(body.Handle);
            lock (bodyWorlds)
                bodyWorlds.Remove(body.Handle);
            RethrowPending();
            Failure.Check(failed, "NewtonWorld_DestroyBody");
        }

        // Which world a body belongs to: its Tag's GCHandle goes with the world.
        static readonly System.Collections.Generic.Dictionary<IntPtr, IntPtr> bodyWorlds =
            new System.Collections.Generic.Dictionary<IntPtr, IntPtr>();

        internal static IntPtr WorldOf(IntPtr body)
        {
            IntPtr world;
            lock (bodyWorlds)
                return bodyWorlds.TryGetValue(body, out world) ? world : IntPtr.Zero;
        }
    }

    public struct Collision : IEquatable<Collision>
    {
        public readonly IntPtr Handle;
        public Collision(IntPtr handle) { Handle = handle; }
        public bool IsNull { get { return Handle == IntPtr.Zero; } }
        public bool Equals(Collision other) { return Handle == other.Handle; }
        public override bool Equals(object other) { return other is Collision && Equals((Collision)other); }
        public override int GetHashCode() { return Handle.GetHashCode(); }
    }

    public unsafe struct Body : IEquatable<Body>
    {
        public readonly IntPtr Handle;
        public Body(IntPtr handle) { Handle = handle; }
        public bool IsNull { get { return Handle == IntPtr.Zero; } }

        /// <summary>Mass 0 (or negative, infinite, NaN) makes the body static.</summary>
        public void SetMassProperties(float mass, Collision collision)
        {
            int failed = 0;
            GuardedNative.Guarded_NewtonBody_SetMassProperties(Handle, mass, collision.Handle, &failed);
            Failure.Check(failed, "NewtonBody_SetMassProperties");
        }

        /// <summary>The host's object for this body (its GCHandle is the layer's: freed
        /// when replaced, at the body's destruction notice, or with its world).</summary>
        public object Tag
        {
            get
            {
                int failed = 0;
                IntPtr instance = GuardedNative.Guarded_NewtonBody_GetManagedInstance(Handle, &failed);
                Failure.Check(failed, "NewtonBody_GetManagedInstance");
                return ManagedInstances.Get(instance);
            }
            set
            {
                int failed = 0;
                IntPtr instance = ManagedInstances.Set(Handle, PhysicsWorld.WorldOf(Handle), value);
                GuardedNative.Guarded_NewtonBody_SetManagedInstance(Handle, instance, &failed);
                Failure.Check(failed, "NewtonBody_SetManagedInstance");
            }
        }

        /// <summary>The node stored with the body; the library never moves it.</summary>
        public SceneNode SceneNode
        {
            get
            {
                int failed = 0;
                IntPtr n = GuardedNative.Guarded_NewtonBody_GetSceneNode(Handle, &failed);
                Failure.Check(failed, "NewtonBody_GetSceneNode");
                return new SceneNode(n);
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_NewtonBody_SetSceneNode(Handle, value.Handle, &failed);
                Failure.Check(failed, "NewtonBody_SetSceneNode");
            }
        }

        /// <summary>The pose, interpolated when the world interpolates.</summary>
        public void GetPositionAndRotation(out Vector3 position, out Quaternion rotation)
        {
            Vector3 p;
            Quaternion q;
            int failed = 0;
            GuardedNative.Guarded_NewtonBody_GetPositionAndRotation(Handle, (float*)&p, (float*)&q, &failed);
            Failure.Check(failed, "NewtonBody_GetPositionAndRotation");
            position = p;
            rotation = q;
        }

        public bool Equals(Body other) { return Handle == other.Handle; }
        public override bool Equals(object other) { return other is Body && Equals((Body)other); }
        public override int GetHashCode() { return Handle.GetHashCode(); }
        public static bool operator ==(Body a, Body b) { return a.Handle == b.Handle; }
        public static bool operator !=(Body a, Body b) { return a.Handle != b.Handle; }
    }

    /// <summary>
    /// The picking record of one item's mesh (MeshUtil): its triangles as
    /// they were at creation, placed by the node at every raycast. The host
    /// owns it: Dispose frees it. Node first, then item: the order the
    /// library takes, which the types keep from being swapped.
    /// </summary>
    public sealed unsafe class MeshPicker : IDisposable
    {
        MeshUtil* record;

        public MeshPicker(SceneNode node, Item item)
        {
            if (node.IsNull || item.IsNull)
                throw new ArgumentNullException(node.IsNull ? "node" : "item");
            int failed = 0;
            record = (MeshUtil*)GuardedNative.Guarded_MeshUtil_Create(node.Handle, item.Handle, &failed);
            Failure.Check(failed, "MeshUtil_Create");
        }

        MeshUtil* Live
        {
            get
            {
                if (record == null)
                    throw new ObjectDisposedException("MeshPicker");
                return record;
            }
        }

        public IntPtr Handle { get { return (IntPtr)record; } }
        public SceneNode Node { get { return new SceneNode(Live->node); } }
        public int VertexCount { get { return (int)Live->vertexCount; } }
        public int IndexCount { get { return (int)Live->indexCount; } }
        /// <summary>Of the last hit; -1 after a miss.</summary>
        public float HitDistance { get { return Live->hitDistance; } }
        /// <summary>The triangle of the last hit (its first index / 3).</summary>
        public int HitTriangle { get { return (int)(Live->hitIndex / 3); } }

        public Vector3 GetVertex(int index)
        {
            if ((uint)index >= (ulong)Live->vertexCount)
                throw new ArgumentOutOfRangeException("index");
            return ((Vector3*)record->vertices)[index];
        }

        /// <summary>The three vertex indices of triangle t.</summary>
        public void GetTriangle(int t, out uint i0, out uint i1, out uint i2)
        {
            if (t < 0 || (ulong)t * 3 + 2 >= Live->indexCount)
                throw new ArgumentOutOfRangeException("t");
            uint* indices = (uint*)record->indices;
            i0 = indices[3 * t];
            i1 = indices[3 * t + 1];
            i2 = indices[3 * t + 2];
        }

        /// <summary>True when the ray meets a triangle's front: the nearest sets
        /// HitTriangle and HitDistance and gives the world point.</summary>
        public bool Raycast(Ray ray, out Vector3 point)
        {
            Vector3 p = Vector3.Zero;
            int failed = 0;
            byte hit = GuardedNative.Guarded_MeshUtil_Raycast((IntPtr)Live, (float*)&ray, (float*)&p, &failed);
            Failure.Check(failed, "MeshUtil_Raycast");
            point = p;
            return hit != 0;
        }

        public void Dispose()
        {
            if (record == null)
                return;
            int failed = 0;
            GuardedNative.Guarded_MeshUtil_Destroy((IntPtr)record, &failed);
            record = null;
            Failure.Check(failed, "MeshUtil_Destroy");
        }
    }
}
