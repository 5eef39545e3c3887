// The scene graph, typed: the scene manager, nodes, movable objects (items,
// cameras, manual objects) and ray queries. Handles are structs around the
// object's liveness record (Handles.cs): a call on a destroyed object throws
// ObjectDisposedException, on default(T) InvalidOperationException, from
// another thread InvalidOperationException. Vectors, quaternions (x, y, z,
// w) and matrices are System.Numerics values, passed to the library in
// place; the ones the renderer asserts on (not finite, a zero quaternion)
// throw ArgumentException instead.
using System.Runtime.InteropServices;

namespace MorvoEngine;

/// <summary>A ray: origin, then direction (24 bytes, the library's float[6]).</summary>
[StructLayout(LayoutKind.Sequential)]
public struct Ray
{
    public Vector3 Origin;
    public Vector3 Direction;
    public Ray(Vector3 origin, Vector3 direction) { Origin = origin; Direction = direction; }
    public readonly Vector3 GetPoint(float t) => Origin + Direction * t;
}

/// <summary>The scene manager of an engine: creates and destroys what hangs in the scene.</summary>
public sealed unsafe partial class SceneManager
{
    readonly Engine engine;
    readonly nint handle;

    internal SceneManager(Engine engine, nint handle)
    {
        this.engine = engine;
        this.handle = handle;
    }

    /// <summary>The raw MorvoSceneManager* (for the Raw class).</summary>
    public nint Handle => handle;

    // The scene manager lives as long as its engine's scene.
    nint Self
    {
        get
        {
            engine.CheckScene();
            return handle;
        }
    }

    Owner Scene => engine.Scene;

    // The four destroy calls: the handle checked, nothing but letting go
    // during the engine's teardown (everything goes with the scene), the
    // record and Tag released once the library has destroyed the object, a
    // notice's exception rethrown outside Run.
    void Destroy(Live? record, nint ptr, delegate*<nint, nint, int*, void> destroy, string export)
    {
        if (engine.LetGoDuringTeardown(record))
            return;
        int failed = 0;
        destroy(Self, ptr, &failed);
        if (failed == 0) {
            ManagedInstances.Free(ptr);
            Scene.Forget(record);
        }
        engine.RethrowPendingOutsideRun();
        Failure.Check(failed, export);
    }

    /// <summary>Destroys the node (a notice first for a child-made node) and frees its Tag;
    /// its children stay, without a parent.</summary>
    public void DestroySceneNode(SceneNode node)
    {
        nint ptr = node.Arg(nameof(node));
        Destroy(node.Record, ptr, &Guarded.Guarded_SceneMgr_DestroySceneNode, "SceneMgr_DestroySceneNode");
    }

    /// <summary>Destroys the item and frees its Tag's GCHandle (items send no notice).</summary>
    public void DestroyItem(Item item)
    {
        nint ptr = item.Arg(nameof(item));
        Destroy(item.Record, ptr, &Guarded.Guarded_SceneMgr_DestroyItem, "SceneMgr_DestroyItem");
    }

    /// <summary>Destroys the camera and frees its Tag's GCHandle (cameras send no notice).</summary>
    public void DestroyCamera(Camera camera)
    {
        nint ptr = camera.Arg(nameof(camera));
        Destroy(camera.Record, ptr, &Guarded.Guarded_SceneMgr_DestroyCamera, "SceneMgr_DestroyCamera");
    }

    public void DestroyManualObject(ManualObject manualObject)
    {
        nint ptr = manualObject.Arg(nameof(manualObject));
        Destroy(manualObject.Record, ptr, &Guarded.Guarded_SceneMgr_DestroyManualObject, "SceneMgr_DestroyManualObject");
    }

    /// <summary>A query along ray; dispose it (or the engine) to free it.</summary>
    public RayQuery CreateRayQuery(Ray ray)
    {
        Values.Finite(ray.Origin, nameof(ray));
        Values.Direction(ray.Direction, nameof(ray));
        int failed = 0;
        nint q = Guarded.Guarded_SceneMgr_CreateRayQuery(Self, (float*)&ray, &failed);
        Failure.Check(failed, "SceneMgr_CreateRayQuery");
        return new RayQuery(engine, Scene.Made(q));
    }
}

/// <summary>Any scene-graph node (the children the library hands back are scene nodes).</summary>
public readonly struct Node : IEquatable<Node>
{
    readonly Live? live;
    internal Node(Live? live) { this.live = live; }
    public bool IsNull => live is null;
    public static explicit operator SceneNode(Node node) => new(node.live);
    public bool Equals(Node other) => live == other.live;
    public override bool Equals(object? other) => other is Node n && Equals(n);
    public override int GetHashCode() => live?.GetHashCode() ?? 0;
}

public readonly unsafe partial struct SceneNode
{
    public static implicit operator Node(SceneNode node) => new(node.live);

    /// <summary>The host's object for this node (its GCHandle is the layer's:
    /// freed at the node's destruction, when replaced, or at Engine.Dispose).</summary>
    public object? Tag
    {
        get
        {
            int failed = 0;
            nint instance = Guarded.Guarded_SceneNode_GetManagedInstance(Self, &failed);
            Failure.Check(failed, "SceneNode_GetManagedInstance");
            return ManagedInstances.Get(instance);
        }
        set
        {
            nint self = Self;
            int failed = 0;
            Guarded.Guarded_SceneNode_SetManagedInstance(self, ManagedInstances.Set(self, 0, value), &failed);
            Failure.Check(failed, "SceneNode_SetManagedInstance");
        }
    }

    /// <summary>The Tag of child index.</summary>
    public object? GetChildTag(int index)
    {
        CheckChild(index);
        int failed = 0;
        nint instance = Guarded.Guarded_SceneNode_GetChildManagedInstance(Self, index, &failed);
        Failure.Check(failed, "SceneNode_GetChildManagedInstance");
        return ManagedInstances.Get(instance);
    }

    /// <summary>A child at the origin, unrotated; its destruction is reported.</summary>
    public SceneNode CreateChild()
    {
        nint self = Self;
        int failed = 0;
        nint n = Guarded.Guarded_SceneNode_CreateChildSceneNode(Engine.Current.Self, self, &failed);
        Failure.Check(failed, "SceneNode_CreateChildSceneNode");
        var child = live!.Owner.Made(n);
        child.Parent = live;
        return new SceneNode(child);
    }

    /// <summary>Makes child a child of this node. A child that has a parent
    /// throws RendererException; this node itself or one of its ancestors
    /// throws ArgumentException (the graph would be a cycle).</summary>
    public void AddChild(SceneNode child)
    {
        nint self = Self;
        nint c = child.Arg(nameof(child));
        for (var a = live; a is not null; a = a.LiveParent)
            if (a == child.live)
                throw new ArgumentException(a == live ? "a node cannot be its own child"
                                                      : "child is an ancestor of this node: the graph would be a cycle",
                                            nameof(child));
        int failed = 0;
        Guarded.Guarded_SceneNode_AddChild(self, c, &failed);
        Failure.Check(failed, "SceneNode_AddChild");
        child.live!.Parent = live;
    }

    /// <summary>Takes child out of this node's children (nothing when it is not one).</summary>
    public void RemoveChild(SceneNode child)
    {
        nint self = Self;
        nint c = child.Arg(nameof(child));
        int failed = 0;
        Guarded.Guarded_SceneNode_RemoveChild(self, c, &failed);
        Failure.Check(failed, "SceneNode_RemoveChild");
        if (child.live!.Parent == live)
            child.live.Parent = null;
    }

    void CheckChild(int index)
    {
        int count = ChildCount;
        if ((uint)index >= (uint)count)
            throw new ArgumentOutOfRangeException(nameof(index), index, "the node has " + count + " children");
    }

    /// <summary>Child index; ArgumentOutOfRangeException outside the children.</summary>
    public SceneNode GetChild(int index)
    {
        CheckChild(index);
        int failed = 0;
        nint n = Guarded.Guarded_SceneNode_GetChild(Self, index, &failed);
        Failure.Check(failed, "SceneNode_GetChild");
        var child = live!.Owner.Track(n);
        if (child is not null)
            child.Parent = live;
        return new SceneNode(child);
    }

    public IEnumerable<SceneNode> Children
    {
        get
        {
            int count = ChildCount;
            var children = new SceneNode[count];
            for (int i = 0; i < count; ++i)
                children[i] = GetChild(i);
            return children;
        }
    }

    /// <summary>The children's local positions, in child order.</summary>
    public Vector3[] GetChildPositions()
    {
        var positions = new Vector3[ChildCount];
        if (positions.Length == 0)
            return positions;
        int failed = 0;
        fixed (Vector3* p = positions)
            Guarded.Guarded_SceneNode_GetAllChildPositions(Self, (float*)p, &failed);
        Failure.Check(failed, "SceneNode_GetAllChildPositions");
        return positions;
    }

    /// <summary>The world matrix, brought up to date, in System.Numerics' row-vector
    /// layout (translation in M41, M42, M43): the library's matrix transposed.</summary>
    public Matrix4x4 WorldMatrix
    {
        get
        {
            int failed = 0;
            float* m = Guarded.Guarded_SceneNode_UpdateTransform(Self, &failed);
            Failure.Check(failed, "SceneNode_UpdateTransform");
            return Matrix4x4.Transpose(*(Matrix4x4*)m);
        }
    }
}

/// <summary>Any item, camera or manual object.</summary>
public readonly unsafe partial struct MovableObject
{
    /// <summary>The visibility flag the editor workspace outlines.</summary>
    public const uint SelectionVisibilityFlag = 0x20000000u;

    /// <summary>Selected objects are outlined by the editor workspace.</summary>
    public bool Selected
    {
        get => (VisibilityFlags & SelectionVisibilityFlag) != 0;
        set
        {
            if (value)
                AddVisibilityFlags(SelectionVisibilityFlag);
            else
                RemoveVisibilityFlags(SelectionVisibilityFlag);
        }
    }

    /// <summary>The host's object for this movable (its GCHandle is the layer's:
    /// freed when replaced, at a manual object's notice, when destroyed through
    /// the SceneManager, or at Engine.Dispose).</summary>
    public object? Tag
    {
        get
        {
            int failed = 0;
            nint instance = Guarded.Guarded_MovableObject_GetManagedInstance(Self, &failed);
            Failure.Check(failed, "MovableObject_GetManagedInstance");
            return ManagedInstances.Get(instance);
        }
        set
        {
            nint self = Self;
            int failed = 0;
            Guarded.Guarded_MovableObject_SetManagedInstance(self, ManagedInstances.Set(self, 0, value), &failed);
            Failure.Check(failed, "MovableObject_SetManagedInstance");
        }
    }
}

/// <summary>An instance of a mesh.</summary>
public readonly unsafe partial struct Item
{
    public static implicit operator MovableObject(Item item) => new(item.live);
    public MovableObject AsMovable => new(live);
    public object? Tag { get => AsMovable.Tag; set { var m = AsMovable; m.Tag = value; } }
    public bool Selected { get => AsMovable.Selected; set { var m = AsMovable; m.Selected = value; } }
    public SceneNode ParentSceneNode => AsMovable.ParentSceneNode;

    public void SetCustomParameter(int index, in Vector4 value)
    {
        nint self = Self;
        if (index < 0)
            throw new ArgumentOutOfRangeException(nameof(index));
        Values.Finite(value, nameof(value));
        int failed = 0;
        fixed (Vector4* v = &value)
            Guarded.Guarded_Item_SetCustomParameter(self, (ulong)index, (float*)v, &failed);
        Failure.Check(failed, "Item_SetCustomParameter");
    }
}

public readonly unsafe partial struct Camera
{
    public static implicit operator MovableObject(Camera camera) => new(camera.live);
    public MovableObject AsMovable => new(live);
    public object? Tag { get => AsMovable.Tag; set { var m = AsMovable; m.Tag = value; } }
}

/// <summary>A section of a manual object (ManualObject.End).</summary>
public readonly struct ManualObjectSection
{
    public readonly nint Handle;
    internal ManualObjectSection(nint handle) { Handle = handle; }
}

/// <summary>Geometry given vertex by vertex: Begin, then per vertex Position and
/// its attributes, then the primitives' indices (each below the positions
/// given since Begin), then End.</summary>
public readonly unsafe partial struct ManualObject
{
    public static implicit operator MovableObject(ManualObject o) => new(o.live);
    public MovableObject AsMovable => new(live);
    public object? Tag { get => AsMovable.Tag; set { var m = AsMovable; m.Tag = value; } }

    // Indices reach the driver as they are: one past the positions given
    // reads outside the section's vertices.
    void CheckIndex(uint index, string parameter)
    {
        long count = live!.Vertices;
        if (count >= 0 && index >= count)
            throw new ArgumentOutOfRangeException(parameter, index, "the section has " + count + " positions");
    }

    public void Line(uint i0, uint i1)
    {
        nint self = Self;
        CheckIndex(i0, nameof(i0));
        CheckIndex(i1, nameof(i1));
        int failed = 0;
        Guarded.Guarded_ManualObject_AddLine(self, i0, i1, &failed);
        Failure.Check(failed, "ManualObject_AddLine");
    }

    public void Triangle(uint i0, uint i1, uint i2)
    {
        nint self = Self;
        CheckIndex(i0, nameof(i0));
        CheckIndex(i1, nameof(i1));
        CheckIndex(i2, nameof(i2));
        int failed = 0;
        Guarded.Guarded_ManualObject_AddTriangle(self, i0, i1, i2, &failed);
        Failure.Check(failed, "ManualObject_AddTriangle");
    }

    public void Quad(uint i0, uint i1, uint i2, uint i3)
    {
        nint self = Self;
        CheckIndex(i0, nameof(i0));
        CheckIndex(i1, nameof(i1));
        CheckIndex(i2, nameof(i2));
        CheckIndex(i3, nameof(i3));
        int failed = 0;
        Guarded.Guarded_ManualObject_AddQuad(self, i0, i1, i2, i3, &failed);
        Failure.Check(failed, "ManualObject_AddQuad");
    }

    public ManualObjectSection End()
    {
        int failed = 0;
        nint section = Guarded.Guarded_ManualObject_End(Self, &failed);
        Failure.Check(failed, "ManualObject_End");
        live!.Vertices = -1;
        return new ManualObjectSection(section);
    }
}

/// <summary>One hit of a ray query.</summary>
public struct RayHit
{
    public float Distance;
    public MovableObject Object;
}

/// <summary>A ray query; the host owns it (Dispose destroys it; the engine's end does too).</summary>
public sealed unsafe class RayQuery : IDisposable
{
    readonly Engine engine;
    readonly Live live;
    Live? result;

    internal RayQuery(Engine engine, Live live)
    {
        this.engine = engine;
        this.live = live;
    }

    public nint Handle => live.Alive ? live.Ptr : 0;

    nint Self
    {
        get
        {
            if (!live.Alive)
                throw new ObjectDisposedException(nameof(RayQuery), "this ray query has been disposed" +
                                                  live.Owner.GoneWith());
            live.Owner.CheckThread();
            return live.Ptr;
        }
    }

    /// <summary>The hits, nearest first (by bounds, as of the last rendered frame);
    /// the result is refilled by the next Execute and goes with the query.</summary>
    public RayQueryResult Execute()
    {
        int failed = 0;
        nint r = Guarded.Guarded_RaySceneQuery_Execute(Self, &failed);
        Failure.Check(failed, "RaySceneQuery_Execute");
        result = live.Owner.Track(r);
        return new RayQueryResult(result);
    }

    /// <summary>Destroys the query; its results go with it. Nothing the second time.</summary>
    public void Dispose()
    {
        if (!live.Alive)
            return;
        live.Owner.CheckThread();
        int failed = 0;
        Guarded.Guarded_SceneMgr_DestroyRayQuery(engine.SceneManager.Handle, live.Ptr, &failed);
        live.Owner.Forget(result);
        live.Owner.Forget(live);
        Failure.Check(failed, "SceneMgr_DestroyRayQuery");
    }
}

public readonly unsafe struct RayQueryResult
{
    readonly Live? live;
    internal RayQueryResult(Live? live) { this.live = live; }
    nint Self => Live.Self(live, nameof(RayQueryResult));
    public nint Handle => live is { Alive: true } ? live.Ptr : 0;

    public int Count
    {
        get
        {
            int failed = 0;
            ulong n = Guarded.Guarded_RaySceneQueryResult_GetNumEntries(Self, &failed);
            Failure.Check(failed, "RaySceneQueryResult_GetNumEntries");
            return (int)n;
        }
    }

    /// <summary>Hit index; past the end throws ArgumentOutOfRangeException.</summary>
    public RayHit this[int index]
    {
        get
        {
            RaySceneQueryResultEntry entry;
            int failed = 0;
            Guarded.Guarded_RaySceneQueryResult_GetEntry(Self, unchecked((ulong)(long)index), &entry, &failed);
            Failure.Check(failed, "RaySceneQueryResult_GetEntry");
            return new RayHit { Distance = entry.Distance, Object = new MovableObject(live!.Owner.Track(entry.Movable)) };
        }
    }
}
