// Physics, typed: a world the host owns (IDisposable), its bodies and
// collision shapes, and the picking record. Matrices are System.Numerics
// Matrix4x4 values in the library's layout (rows 0-2 the axes, M41..M43 the
// position). Bodies and collisions are checked like scene handles
// (Handles.cs): their world is their owner, used on the thread that made it.
using System.Runtime.CompilerServices;
using System.Runtime.ExceptionServices;
using System.Runtime.InteropServices;

namespace MorvoEngine;

public sealed unsafe partial class PhysicsWorld : IDisposable
{
    readonly Owner owner = new("physics world");
    readonly Live self;
    ExceptionDispatchInfo? pending;
    GCHandle me;

    /// <summary>A body is being destroyed (DestroyBody or the world's Dispose); its
    /// Tag is still readable, and its GCHandle is freed right after.</summary>
    public event Action<Body>? BodyDestroyed;

    public PhysicsWorld()
    {
        int failed = 0;
        nint handle = Guarded.Guarded_NewtonWorld_Create(&failed);
        Failure.Check(failed, "NewtonWorld_Create");
        self = new Live(handle, owner);
        owner.Key = handle;
        // The notice finds this object through the world's slot below; the
        // GCHandle keeps it reachable until Dispose, so a world left to the
        // collector is never finalised with a native call (it has no finaliser).
        me = GCHandle.Alloc(this);
        worlds[handle] = this;
        Guarded.Guarded_NewtonWorld_SetOnBodyDestroyedCallback(handle, &OnBodyDestroyedEntry, null);
    }

    // Every live world by handle: the notice carries only the body, whose
    // world the layer looks up among them.
    static readonly Dictionary<nint, PhysicsWorld> worlds = new();

    public nint Handle => self.Alive ? self.Ptr : 0;
    internal Owner Owner => owner;

    nint Self
    {
        get
        {
            if (!self.Alive)
                throw new ObjectDisposedException(nameof(PhysicsWorld));
            owner.CheckThread();
            return self.Ptr;
        }
    }

    [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
    static void OnBodyDestroyedEntry(nint body)
    {
        foreach (var world in worlds.Values) {
            var live = world.owner.Find(body);
            if (live is not null) {
                world.OnBodyDestroyed(live);
                return;
            }
        }
        ManagedInstances.Free(body);
    }

    void OnBodyDestroyed(Live body)
    {
        try {
            BodyDestroyed?.Invoke(new Body(body));
        } catch (Exception e) {
            pending ??= ExceptionDispatchInfo.Capture(e);
        } finally {
            ManagedInstances.Free(body.Ptr);
            owner.Forget(body);
        }
    }

    void RethrowPending()
    {
        var p = pending;
        pending = null;
        p?.Throw();
    }

    /// <summary>Destroys the world with its bodies (each reported) and shapes, then
    /// frees the GCHandles left for its bodies and its own Tag. Nothing the second time.</summary>
    public void Dispose()
    {
        if (!self.Alive)
            return;
        owner.CheckThread();
        int failed = 0;
        nint h = self.Ptr;
        try {
            Guarded.Guarded_NewtonWorld_Destroy(h, &failed);
        } finally {
            self.Die();
            owner.ForgetAll();
            ManagedInstances.FreeOwnedBy(h);
            ManagedInstances.Free(h);
            worlds.Remove(h);
            if (me.IsAllocated)
                me.Free();
        }
        RethrowPending();
        Failure.Check(failed, "NewtonWorld_Destroy");
    }

    public object? Tag
    {
        get
        {
            int failed = 0;
            nint instance = Guarded.Guarded_NewtonWorld_GetManagedInstance(Self, &failed);
            Failure.Check(failed, "NewtonWorld_GetManagedInstance");
            return ManagedInstances.Get(instance);
        }
        set
        {
            nint h = Self;
            int failed = 0;
            Guarded.Guarded_NewtonWorld_SetManagedInstance(h, ManagedInstances.Set(h, h, value), &failed);
            Failure.Check(failed, "NewtonWorld_SetManagedInstance");
        }
    }

    /// <summary>A box of full sizes (dx, dy, dz), optionally offset.</summary>
    public Collision CreateBox(Vector3 size, int shapeId = 0, Matrix4x4? offset = null)
    {
        nint h = Self;
        Values.Finite(size, nameof(size));
        Matrix4x4 m = offset.GetValueOrDefault();
        if (offset.HasValue)
            Values.Finite(m, nameof(offset));
        int failed = 0;
        nint c = Guarded.Guarded_NewtonWorld_CreateBox(h, size.X, size.Y, size.Z, shapeId,
                                                       offset.HasValue ? (float*)&m : null, &failed);
        Failure.Check(failed, "NewtonWorld_CreateBox");
        return new Collision(owner.Made(c));
    }

    public Collision CreateSphere(float radius, int shapeId = 0, Matrix4x4? offset = null)
    {
        nint h = Self;
        Values.Finite(radius, nameof(radius));
        Matrix4x4 m = offset.GetValueOrDefault();
        if (offset.HasValue)
            Values.Finite(m, nameof(offset));
        int failed = 0;
        nint c = Guarded.Guarded_NewtonWorld_CreateSphere(h, radius, shapeId,
                                                          offset.HasValue ? (float*)&m : null, &failed);
        Failure.Check(failed, "NewtonWorld_CreateSphere");
        return new Collision(owner.Made(c));
    }

    /// <summary>Gives up the host's reference: bodies made with the shape keep it.</summary>
    public void DestroyCollision(Collision collision)
    {
        _ = Self;
        nint c = collision.Arg(nameof(collision));
        int failed = 0;
        Guarded.Guarded_NewtonWorld_DestroyCollision(c, &failed);
        if (failed == 0)
            collision.Record!.Owner.Forget(collision.Record);
        Failure.Check(failed, "NewtonWorld_DestroyCollision");
    }

    /// <summary>A body of the shape at pose, without mass (static) until SetMassProperties.
    /// The shape may be another live world's.</summary>
    public Body CreateBody(Collision collision, Matrix4x4 pose)
    {
        nint h = Self;
        nint c = collision.Arg(nameof(collision));
        Values.Finite(pose, nameof(pose));
        int failed = 0;
        nint b = Guarded.Guarded_NewtonWorld_CreateDynamicBody(h, c, (float*)&pose, &failed);
        Failure.Check(failed, "NewtonWorld_CreateDynamicBody");
        return new Body(owner.Made(b));
    }

    /// <summary>Destroys the body (reported through BodyDestroyed) and frees its Tag.</summary>
    public void DestroyBody(Body body)
    {
        _ = Self;
        nint b = body.Arg(nameof(body));
        if (body.Record!.Owner != owner)
            throw new ArgumentException("body belongs to another physics world", nameof(body));
        int failed = 0;
        Guarded.Guarded_NewtonWorld_DestroyBody(b, &failed);
        ManagedInstances.Free(b);
        owner.Forget(body.Record);
        RethrowPending();
        Failure.Check(failed, "NewtonWorld_DestroyBody");
    }
}

public readonly unsafe partial struct Body
{
    /// <summary>The host's object for this body (its GCHandle is the layer's: freed
    /// when replaced, at the body's destruction notice, or with its world).</summary>
    public object? Tag
    {
        get
        {
            int failed = 0;
            nint instance = Guarded.Guarded_NewtonBody_GetManagedInstance(Self, &failed);
            Failure.Check(failed, "NewtonBody_GetManagedInstance");
            return ManagedInstances.Get(instance);
        }
        set
        {
            nint self = Self;
            int failed = 0;
            nint instance = ManagedInstances.Set(self, live!.Owner.Key, value);
            Guarded.Guarded_NewtonBody_SetManagedInstance(self, instance, &failed);
            Failure.Check(failed, "NewtonBody_SetManagedInstance");
        }
    }

    /// <summary>The node stored with the body (the null node when none, or once
    /// its engine is gone); the library never moves it.</summary>
    public SceneNode SceneNode
    {
        get
        {
            int failed = 0;
            nint n = Guarded.Guarded_NewtonBody_GetSceneNode(Self, &failed);
            Failure.Check(failed, "NewtonBody_GetSceneNode");
            var stored = live!.Node;
            if (stored is not null && stored.Ptr == n)
                return new SceneNode(stored);
            return new SceneNode(Engine.Alive?.Scene.Track(n));
        }
        set
        {
            nint self = Self;
            nint n = value.IsNull ? 0 : value.Arg(nameof(value));
            int failed = 0;
            Guarded.Guarded_NewtonBody_SetSceneNode(self, n, &failed);
            Failure.Check(failed, "NewtonBody_SetSceneNode");
            live!.Node = value.Record;
        }
    }
}

/// <summary>The picking record MeshUtil_Create returns, 80 bytes, read in place.</summary>
[StructLayout(LayoutKind.Sequential)]
internal struct MeshUtilRecord
{
    public nint Mesh0, Mesh1;   // the renderer's reference to the mesh; not for the host
    public nint Node;
    public ulong VertexCount;
    public ulong IndexCount;
    public nint Vertices;       // VertexCount times x, y, z
    public nint Indices;        // IndexCount uint entries
    public nint TexCoords;      // VertexCount times u, v
    public ulong HitIndex;      // first index of the last triangle hit
    public float HitDistance;   // of the last raycast's hit, -1 after a miss
}

/// <summary>
/// The picking record of one item's mesh: its triangles as they were at
/// creation, placed by the node at every raycast. The host owns it: Dispose
/// frees it, and so does the engine's Dispose. Node first, then item: the
/// order the library takes, which the types keep from being swapped.
/// </summary>
public sealed unsafe class MeshPicker : IDisposable
{
    MeshUtilRecord* record;
    readonly Engine engine;
    readonly SceneNode node;
    readonly Item item;

    public MeshPicker(SceneNode node, Item item)
    {
        nint n = node.Arg(nameof(node));
        nint i = item.Arg(nameof(item));
        engine = Engine.Current;
        int failed = 0;
        record = (MeshUtilRecord*)Guarded.Guarded_MeshUtil_Create(n, i, &failed);
        Failure.Check(failed, "MeshUtil_Create");
        this.node = node;
        this.item = item;
        engine.Adopt(this);
    }

    MeshUtilRecord* Self
    {
        get
        {
            if (record == null)
                throw new ObjectDisposedException(nameof(MeshPicker), "this picker has been disposed" +
                                                  (engine.IsDisposed ? " (with its engine)" : ""));
            engine.CheckThread();
            return record;
        }
    }

    public nint Handle => (nint)record;
    public SceneNode Node { get { _ = Self; return node; } }
    public int VertexCount => (int)Self->VertexCount;
    public int IndexCount => (int)Self->IndexCount;
    /// <summary>Of the last hit; -1 after a miss.</summary>
    public float HitDistance => Self->HitDistance;
    /// <summary>The triangle of the last hit (its first index / 3).</summary>
    public int HitTriangle => (int)(Self->HitIndex / 3);

    public Vector3 GetVertex(int index)
    {
        var r = Self;
        if ((uint)index >= r->VertexCount)
            throw new ArgumentOutOfRangeException(nameof(index));
        return ((Vector3*)r->Vertices)[index];
    }

    /// <summary>The three vertex indices of triangle t.</summary>
    public void GetTriangle(int t, out uint i0, out uint i1, out uint i2)
    {
        var r = Self;
        if (t < 0 || (ulong)t * 3 + 2 >= r->IndexCount)
            throw new ArgumentOutOfRangeException(nameof(t));
        uint* indices = (uint*)r->Indices;
        i0 = indices[3 * t];
        i1 = indices[3 * t + 1];
        i2 = indices[3 * t + 2];
    }

    /// <summary>True when the ray meets a triangle's front: the nearest sets
    /// HitTriangle and HitDistance and gives the world point. The node the
    /// picker was made with places it: once the node is gone, ObjectDisposedException.</summary>
    public bool Raycast(Ray ray, out Vector3 point)
    {
        var r = Self;
        if (!node.IsAlive)
            throw new ObjectDisposedException(nameof(SceneNode), "the picker's node has been destroyed");
        Values.Finite(ray.Origin, nameof(ray));
        Values.Direction(ray.Direction, nameof(ray));
        Vector3 p = Vector3.Zero;
        int failed = 0;
        byte hit = Guarded.Guarded_MeshUtil_Raycast((nint)r, (float*)&ray, (float*)&p, &failed);
        Failure.Check(failed, "MeshUtil_Raycast");
        point = p;
        return hit != 0;
    }

    /// <summary>Frees the record; nothing the second time, or after the engine's Dispose.</summary>
    public void Dispose()
    {
        if (record == null)
            return;
        engine.CheckThread();
        Release();
    }

    internal void Release()
    {
        if (record == null)
            return;
        int failed = 0;
        Guarded.Guarded_MeshUtil_Destroy((nint)record, &failed);
        record = null;
        engine.Disown(this);
        Failure.Check(failed, "MeshUtil_Destroy");
    }
}
