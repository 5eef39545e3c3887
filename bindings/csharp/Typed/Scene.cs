// The scene graph, typed: the scene manager, nodes, movable objects (items,
// cameras, manual objects) and ray queries. Handles are structs around the
// library's pointers (compared by pointer; default is the null handle), so a
// call costs what the P/Invoke costs. Vectors, quaternions (x, y, z, w) and
// matrices are System.Numerics values, passed to the library in place.
using System;
using System.Collections.Generic;
using System.Numerics;
using System.Runtime.InteropServices;
using MorvoEngineNative;

namespace MorvoEngine
{
    /// <summary>A ray: origin, then direction (24 bytes, the library's float[6]).</summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct Ray
    {
        public Vector3 Origin;
        public Vector3 Direction;
        public Ray(Vector3 origin, Vector3 direction) { Origin = origin; Direction = direction; }
        public Vector3 GetPoint(float t) { return Origin + Direction * t; }
    }

    /// <summary>The scene manager of an engine: creates and destroys what hangs in the scene.</summary>
    public sealed unsafe class SceneManager
    {
        readonly Engine engine;
        public readonly IntPtr Handle;

        internal SceneManager(Engine engine, IntPtr handle)
        {
            this.engine = engine;
            Handle = handle;
        }

        IntPtr E { get { return engine.Handle; } }

        public SceneNode Root
        {
            get
            {
                int failed = 0;
                IntPtr n = GuardedNative.Guarded_SceneMgr_GetRootNode(Handle, &failed);
                Failure.Check(failed, "SceneMgr_GetRootNode");
                return new SceneNode(n);
            }
        }

        /// <summary>A node outside the graph (add it to one with AddChild); its
        /// destruction sends no notice.</summary>
        public SceneNode CreateSceneNode()
        {
            int failed = 0;
            IntPtr n = GuardedNative.Guarded_SceneMgr_CreateSceneNode(E, Handle, &failed);
            Failure.Check(failed, "SceneMgr_CreateSceneNode");
            return new SceneNode(n);
        }

        /// <summary>Destroys the node (a notice first for a child-made node) and frees its Tag.</summary>
        public void DestroySceneNode(SceneNode node)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneMgr_DestroySceneNode(Handle, node.Handle, &failed);
            ManagedInstances.Free(node.Handle);
            engine.RethrowPendingOutsideRun();
            Failure.Check(failed, "SceneMgr_DestroySceneNode");
        }

        /// <summary>The live node with that id, or the null node.</summary>
        public SceneNode FindSceneNode(uint id)
        {
            int failed = 0;
            IntPtr n = GuardedNative.Guarded_SceneMgr_FindSceneNodeByID(Handle, id, &failed);
            Failure.Check(failed, "SceneMgr_FindSceneNodeByID");
            return new SceneNode(n);
        }

        /// <summary>A live node of that name, or the null node.</summary>
        public SceneNode FindSceneNode(string name)
        {
            int failed = 0;
            IntPtr n;
            fixed (byte* text = Utf8.Z(name ?? ""))
                n = GuardedNative.Guarded_SceneMgr_FindSceneNodeByName(Handle, text, &failed);
            Failure.Check(failed, "SceneMgr_FindSceneNodeByName");
            return new SceneNode(n);
        }

        /// <summary>An item of the mesh (any resource group). A renderer failure
        /// throws RendererException with Engine.LastCreationError's text.</summary>
        public Item CreateItem(string meshName)
        {
            int failed = 0;
            IntPtr item;
            fixed (byte* text = Utf8.Z(meshName ?? ""))
                item = GuardedNative.Guarded_SceneMgr_CreateItem(E, Handle, text, &failed);
            Failure.Check(failed, "SceneMgr_CreateItem");
            if (item == IntPtr.Zero)
                throw new RendererException(0, "SceneMgr_CreateItem", engine.LastCreationError ?? "no item made", "");
            return new Item(item);
        }

        /// <summary>Destroys the item and frees its Tag's GCHandle (items send no notice).</summary>
        public void DestroyItem(Item item)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneMgr_DestroyItem(Handle, item.Handle, &failed);
            ManagedInstances.Free(item.Handle);
            Failure.Check(failed, "SceneMgr_DestroyItem");
        }

        public Camera CreateCamera(string name)
        {
            int failed = 0;
            IntPtr camera;
            fixed (byte* text = Utf8.Z(name ?? ""))
                camera = GuardedNative.Guarded_SceneMgr_CreateCamera(E, Handle, text, &failed);
            Failure.Check(failed, "SceneMgr_CreateCamera");
            if (camera == IntPtr.Zero)
                throw new RendererException(0, "SceneMgr_CreateCamera", engine.LastCreationError ?? "no camera made", "");
            return new Camera(camera);
        }

        /// <summary>Destroys the camera and frees its Tag's GCHandle (cameras send no notice).</summary>
        public void DestroyCamera(Camera camera)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneMgr_DestroyCamera(Handle, camera.Handle, &failed);
            ManagedInstances.Free(camera.Handle);
            Failure.Check(failed, "SceneMgr_DestroyCamera");
        }

        /// <summary>A manual object; its destruction is reported (MovableObjectDestroyed).</summary>
        public ManualObject CreateManualObject()
        {
            int failed = 0;
            IntPtr o = GuardedNative.Guarded_SceneMgr_CreateManualObject(E, Handle, &failed);
            Failure.Check(failed, "SceneMgr_CreateManualObject");
            return new ManualObject(o);
        }

        public void DestroyManualObject(ManualObject manualObject)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneMgr_DestroyManualObject(Handle, manualObject.Handle, &failed);
            ManagedInstances.Free(manualObject.Handle);
            engine.RethrowPendingOutsideRun();
            Failure.Check(failed, "SceneMgr_DestroyManualObject");
        }

        /// <summary>A query along ray; dispose it (or destroy the engine) to free it.</summary>
        public RayQuery CreateRayQuery(Ray ray)
        {
            int failed = 0;
            IntPtr q = GuardedNative.Guarded_SceneMgr_CreateRayQuery(Handle, (float*)&ray, &failed);
            Failure.Check(failed, "SceneMgr_CreateRayQuery");
            return new RayQuery(this, q);
        }
    }

    /// <summary>Any scene-graph node (the children the library hands back are scene nodes).</summary>
    public struct Node : IEquatable<Node>
    {
        public readonly IntPtr Handle;
        public Node(IntPtr handle) { Handle = handle; }
        public bool IsNull { get { return Handle == IntPtr.Zero; } }
        public static explicit operator SceneNode(Node node) { return new SceneNode(node.Handle); }
        public bool Equals(Node other) { return Handle == other.Handle; }
        public override bool Equals(object other) { return other is Node && Equals((Node)other); }
        public override int GetHashCode() { return Handle.GetHashCode(); }
    }

    public unsafe struct SceneNode : IEquatable<SceneNode>
    {
        public readonly IntPtr Handle;
        public SceneNode(IntPtr handle) { Handle = handle; }
        public bool IsNull { get { return Handle == IntPtr.Zero; } }
        public static implicit operator Node(SceneNode node) { return new Node(node.Handle); }

        /// <summary>Unique among live nodes, never 0.</summary>
        public uint Id
        {
            get
            {
                int failed = 0;
                uint id = GuardedNative.Guarded_SceneNode_GetID(Handle, &failed);
                Failure.Check(failed, "SceneNode_GetID");
                return id;
            }
        }

        /// <summary>"" for a node never named.</summary>
        public string Name
        {
            get
            {
                int failed = 0;
                IntPtr text = GuardedNative.Guarded_SceneNode_GetName(Handle, &failed);
                Failure.Check(failed, "SceneNode_GetName");
                return Utf8.Read(text);
            }
            set
            {
                int failed = 0;
                fixed (byte* text = Utf8.Z(value ?? ""))
                    GuardedNative.Guarded_SceneNode_SetName(Handle, text, &failed);
                Failure.Check(failed, "SceneNode_SetName");
            }
        }

        /// <summary>The host's object for this node (its GCHandle is the layer's:
        /// freed at the node's destruction notice, when replaced, or at Engine.Dispose).</summary>
        public object Tag
        {
            get
            {
                int failed = 0;
                IntPtr instance = GuardedNative.Guarded_SceneNode_GetManagedInstance(Handle, &failed);
                Failure.Check(failed, "SceneNode_GetManagedInstance");
                return ManagedInstances.Get(instance);
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_SceneNode_SetManagedInstance(Handle, ManagedInstances.Set(Handle, IntPtr.Zero, value), &failed);
                Failure.Check(failed, "SceneNode_SetManagedInstance");
            }
        }

        /// <summary>The Tag of child index (null outside the children).</summary>
        public object GetChildTag(int index)
        {
            int failed = 0;
            IntPtr instance = GuardedNative.Guarded_SceneNode_GetChildManagedInstance(Handle, index, &failed);
            Failure.Check(failed, "SceneNode_GetChildManagedInstance");
            return ManagedInstances.Get(instance);
        }

        /// <summary>A child at the origin, unrotated; its destruction is reported.</summary>
        public SceneNode CreateChild()
        {
            int failed = 0;
            IntPtr n = GuardedNative.Guarded_SceneNode_CreateChildSceneNode(Engine.Current.Handle, Handle, &failed);
            Failure.Check(failed, "SceneNode_CreateChildSceneNode");
            return new SceneNode(n);
        }

        public void AddChild(SceneNode child)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneNode_AddChild(Handle, child.Handle, &failed);
            Failure.Check(failed, "SceneNode_AddChild");
        }

        public void RemoveChild(SceneNode child)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneNode_RemoveChild(Handle, child.Handle, &failed);
            Failure.Check(failed, "SceneNode_RemoveChild");
        }

        public int ChildCount
        {
            get
            {
                int failed = 0;
                ulong n = GuardedNative.Guarded_SceneNode_GetNumChildren(Handle, &failed);
                Failure.Check(failed, "SceneNode_GetNumChildren");
                return (int)n;
            }
        }

        /// <summary>Child index; throws ArgumentOutOfRangeException outside the children.</summary>
        public SceneNode GetChild(int index)
        {
            int failed = 0;
            IntPtr n = GuardedNative.Guarded_SceneNode_GetChild(Handle, index, &failed);
            Failure.Check(failed, "SceneNode_GetChild");
            if (n == IntPtr.Zero)
                throw new ArgumentOutOfRangeException("index", index, "the node has " + ChildCount + " children");
            return new SceneNode(n);
        }

        public IEnumerable<SceneNode> Children
        {
            get
            {
                int count = ChildCount;
                for (int i = 0; i < count; ++i)
                    yield return GetChild(i);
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
                GuardedNative.Guarded_SceneNode_GetAllChildPositions(Handle, (float*)p, &failed);
            Failure.Check(failed, "SceneNode_GetAllChildPositions");
            return positions;
        }

        public void Attach(MovableObject movable)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneNode_AttachObject(Handle, movable.Handle, &failed);
            Failure.Check(failed, "SceneNode_AttachObject");
        }

        public void Detach(MovableObject movable)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneNode_DetachObject(Handle, movable.Handle, &failed);
            Failure.Check(failed, "SceneNode_DetachObject");
        }

        /// <summary>Relative to the parent.</summary>
        public Vector3 Position
        {
            get
            {
                Vector3 v;
                int failed = 0;
                GuardedNative.Guarded_SceneNode_GetPosition(Handle, (float*)&v, &failed);
                Failure.Check(failed, "SceneNode_GetPosition");
                return v;
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_SceneNode_SetPosition(Handle, (float*)&value, &failed);
                Failure.Check(failed, "SceneNode_SetPosition");
            }
        }

        /// <summary>Read: brought up to date from the ancestors first.</summary>
        public Vector3 WorldPosition
        {
            get
            {
                Vector3 v;
                int failed = 0;
                GuardedNative.Guarded_SceneNode_GetWorldPositionUpdate(Handle, (float*)&v, &failed);
                Failure.Check(failed, "SceneNode_GetWorldPositionUpdate");
                return v;
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_SceneNode_SetWorldPosition(Handle, (float*)&value, &failed);
                Failure.Check(failed, "SceneNode_SetWorldPosition");
            }
        }

        /// <summary>The world position as of the last update (no update made).</summary>
        public Vector3 CachedWorldPosition
        {
            get
            {
                Vector3 v;
                int failed = 0;
                GuardedNative.Guarded_SceneNode_GetWorldPosition(Handle, (float*)&v, &failed);
                Failure.Check(failed, "SceneNode_GetWorldPosition");
                return v;
            }
        }

        public Quaternion Orientation
        {
            get
            {
                Quaternion q;
                int failed = 0;
                GuardedNative.Guarded_SceneNode_GetOrientation(Handle, (float*)&q, &failed);
                Failure.Check(failed, "SceneNode_GetOrientation");
                return q;
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_SceneNode_SetOrientation(Handle, (float*)&value, &failed);
                Failure.Check(failed, "SceneNode_SetOrientation");
            }
        }

        /// <summary>Read: brought up to date from the ancestors first.</summary>
        public Quaternion WorldOrientation
        {
            get
            {
                Quaternion q;
                int failed = 0;
                GuardedNative.Guarded_SceneNode_GetWorldOrientationUpdate(Handle, (float*)&q, &failed);
                Failure.Check(failed, "SceneNode_GetWorldOrientationUpdate");
                return q;
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_SceneNode_SetWorldOrientation(Handle, (float*)&value, &failed);
                Failure.Check(failed, "SceneNode_SetWorldOrientation");
            }
        }

        public Vector3 Scale
        {
            get
            {
                Vector3 v;
                int failed = 0;
                GuardedNative.Guarded_SceneNode_GetScale(Handle, (float*)&v, &failed);
                Failure.Check(failed, "SceneNode_GetScale");
                return v;
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_SceneNode_SetScale(Handle, (float*)&value, &failed);
                Failure.Check(failed, "SceneNode_SetScale");
            }
        }

        /// <summary>Brought up to date from the ancestors first.</summary>
        public Vector3 WorldScale
        {
            get
            {
                Vector3 v;
                int failed = 0;
                GuardedNative.Guarded_SceneNode_GetWorldScaleUpdate(Handle, (float*)&v, &failed);
                Failure.Check(failed, "SceneNode_GetWorldScaleUpdate");
                return v;
            }
        }

        /// <summary>The world matrix, brought up to date, in System.Numerics' row-vector
        /// layout (translation in M41, M42, M43): the library's matrix transposed.</summary>
        public Matrix4x4 WorldMatrix
        {
            get
            {
                int failed = 0;
                float* m = GuardedNative.Guarded_SceneNode_UpdateTransform(Handle, &failed);
                Failure.Check(failed, "SceneNode_UpdateTransform");
                return Matrix4x4.Transpose(*(Matrix4x4*)m);
            }
        }

        /// <summary>Turns the node's -Z axis towards target.</summary>
        public void LookAt(Vector3 target, TransformSpace relativeTo = TransformSpace.World)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneNode_LookAt(Handle, (float*)&target, (int)relativeTo, &failed);
            Failure.Check(failed, "SceneNode_LookAt");
        }

        public void Translate(Vector3 offset, TransformSpace relativeTo = TransformSpace.Parent)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneNode_Translate(Handle, (float*)&offset, (int)relativeTo, &failed);
            Failure.Check(failed, "SceneNode_Translate");
        }

        public void Yaw(float radians, TransformSpace relativeTo = TransformSpace.Local)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneNode_Yaw(Handle, radians, (int)relativeTo, &failed);
            Failure.Check(failed, "SceneNode_Yaw");
        }

        public void Pitch(float radians, TransformSpace relativeTo = TransformSpace.Local)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneNode_Pitch(Handle, radians, (int)relativeTo, &failed);
            Failure.Check(failed, "SceneNode_Pitch");
        }

        public void Roll(float radians, TransformSpace relativeTo = TransformSpace.Local)
        {
            int failed = 0;
            GuardedNative.Guarded_SceneNode_Roll(Handle, radians, (int)relativeTo, &failed);
            Failure.Check(failed, "SceneNode_Roll");
        }

        public bool Equals(SceneNode other) { return Handle == other.Handle; }
        public override bool Equals(object other) { return other is SceneNode && Equals((SceneNode)other); }
        public override int GetHashCode() { return Handle.GetHashCode(); }
        public static bool operator ==(SceneNode a, SceneNode b) { return a.Handle == b.Handle; }
        public static bool operator !=(SceneNode a, SceneNode b) { return a.Handle != b.Handle; }
    }

    /// <summary>Any item, camera or manual object.</summary>
    public unsafe struct MovableObject : IEquatable<MovableObject>
    {
        public readonly IntPtr Handle;
        public MovableObject(IntPtr handle) { Handle = handle; }
        public bool IsNull { get { return Handle == IntPtr.Zero; } }

        /// <summary>The node it is attached to, or the null node.</summary>
        public SceneNode ParentSceneNode
        {
            get
            {
                int failed = 0;
                IntPtr n = GuardedNative.Guarded_MovableObject_GetParentSceneNode(Handle, &failed);
                Failure.Check(failed, "MovableObject_GetParentSceneNode");
                return new SceneNode(n);
            }
        }

        public bool CastShadows
        {
            set
            {
                int failed = 0;
                GuardedNative.Guarded_MovableObject_SetCastShadows(Handle, (byte)(value ? 1 : 0), &failed);
                Failure.Check(failed, "MovableObject_SetCastShadows");
            }
        }

        /// <summary>Bits 0-29 are the host's.</summary>
        public uint VisibilityFlags
        {
            get
            {
                int failed = 0;
                uint flags = GuardedNative.Guarded_MovableObject_GetVisibilityFlags(Handle, &failed);
                Failure.Check(failed, "MovableObject_GetVisibilityFlags");
                return flags;
            }
        }

        public void AddVisibilityFlags(uint flags)
        {
            int failed = 0;
            GuardedNative.Guarded_MovableObject_AddVisibilityFlags(Handle, flags, &failed);
            Failure.Check(failed, "MovableObject_AddVisibilityFlags");
        }

        public void RemoveVisibilityFlags(uint flags)
        {
            int failed = 0;
            GuardedNative.Guarded_MovableObject_RemoveVisibilityFlags(Handle, flags, &failed);
            Failure.Check(failed, "MovableObject_RemoveVisibilityFlags");
        }

        /// <summary>Selected objects are outlined by the editor workspace
        /// (the selection visibility flag).</summary>
        public bool Selected
        {
            get { return (VisibilityFlags & Native.SelectionVisibilityFlag) != 0; }
            set
            {
                if (value)
                    AddVisibilityFlags(Native.SelectionVisibilityFlag);
                else
                    RemoveVisibilityFlags(Native.SelectionVisibilityFlag);
            }
        }

        /// <summary>The host's object for this movable (its GCHandle is the layer's:
        /// freed when replaced, at a manual object's notice, when destroyed through
        /// the SceneManager, or at Engine.Dispose).</summary>
        public object Tag
        {
            get
            {
                int failed = 0;
                IntPtr instance = GuardedNative.Guarded_MovableObject_GetManagedInstance(Handle, &failed);
                Failure.Check(failed, "MovableObject_GetManagedInstance");
                return ManagedInstances.Get(instance);
            }
            set
            {
                int failed = 0;
                GuardedNative.Guarded_MovableObject_SetManagedInstance(Handle, ManagedInstances.Set(Handle, IntPtr.Zero, value), &failed);
                Failure.Check(failed, "MovableObject_SetManagedInstance");
            }
        }

        public bool Equals(MovableObject other) { return Handle == other.Handle; }
        public override bool Equals(object other) { return other is MovableObject && Equals((MovableObject)other); }
        public override int GetHashCode() { return Handle.GetHashCode(); }
        public static bool operator ==(MovableObject a, MovableObject b) { return a.Handle == b.Handle; }
        public static bool operator !=(MovableObject a, MovableObject b) { return a.Handle != b.Handle; }
    }

    /// <summary>An instance of a mesh.</summary>
    public unsafe struct Item : IEquatable<Item>
    {
        public readonly IntPtr Handle;
        public Item(IntPtr handle) { Handle = handle; }
        public bool IsNull { get { return Handle == IntPtr.Zero; } }
        public static implicit operator MovableObject(Item item) { return new MovableObject(item.Handle); }
        public MovableObject AsMovable { get { return new MovableObject(Handle); } }
        public object Tag { get { return AsMovable.Tag; } set { var m = AsMovable; m.Tag = value; } }
        public bool Selected { get { return AsMovable.Selected; } set { var m = AsMovable; m.Selected = value; } }
        public SceneNode ParentSceneNode { get { return AsMovable.ParentSceneNode; } }

        /// <summary>The material by name (any resource group).</summary>
        public void SetMaterial(string name)
        {
            int failed = 0;
            fixed (byte* text = Utf8.Z(name ?? ""))
                GuardedNative.Guarded_Item_SetMaterial(Handle, text, &failed);
            Failure.Check(failed, "Item_SetMaterial");
        }

        public void SetCustomParameter(int index, Vector4 value)
        {
            if (index < 0)
                throw new ArgumentOutOfRangeException("index");
            int failed = 0;
            GuardedNative.Guarded_Item_SetCustomParameter(Handle, (ulong)index, (float*)&value, &failed);
            Failure.Check(failed, "Item_SetCustomParameter");
        }

        public bool Equals(Item other) { return Handle == other.Handle; }
        public override bool Equals(object other) { return other is Item && Equals((Item)other); }
        public override int GetHashCode() { return Handle.GetHashCode(); }
        public static bool operator ==(Item a, Item b) { return a.Handle == b.Handle; }
        public static bool operator !=(Item a, Item b) { return a.Handle != b.Handle; }
    }

    public unsafe struct Camera : IEquatable<Camera>
    {
        public readonly IntPtr Handle;
        public Camera(IntPtr handle) { Handle = handle; }
        public bool IsNull { get { return Handle == IntPtr.Zero; } }
        public static implicit operator MovableObject(Camera camera) { return new MovableObject(camera.Handle); }
        public MovableObject AsMovable { get { return new MovableObject(Handle); } }
        public object Tag { get { return AsMovable.Tag; } set { var m = AsMovable; m.Tag = value; } }

        /// <summary>The world ray through the normalised viewport point (0, 0 top left, 1, 1 bottom right).</summary>
        public Ray GetViewportRay(float x, float y)
        {
            Ray ray;
            int failed = 0;
            GuardedNative.Guarded_Camera_GetViewportRay(Handle, x, y, (float*)&ray, &failed);
            Failure.Check(failed, "Camera_GetViewportRay");
            return ray;
        }

        public bool Equals(Camera other) { return Handle == other.Handle; }
        public override bool Equals(object other) { return other is Camera && Equals((Camera)other); }
        public override int GetHashCode() { return Handle.GetHashCode(); }
    }

    /// <summary>A section of a manual object (ManualObject.End).</summary>
    public struct ManualObjectSection
    {
        public readonly IntPtr Handle;
        public ManualObjectSection(IntPtr handle) { Handle = handle; }
    }

    /// <summary>Geometry given vertex by vertex: Begin, then per vertex Position and
    /// its attributes, then the primitives' indices, then End.</summary>
    public unsafe struct ManualObject : IEquatable<ManualObject>
    {
        public readonly IntPtr Handle;
        public ManualObject(IntPtr handle) { Handle = handle; }
        public bool IsNull { get { return Handle == IntPtr.Zero; } }
        public static implicit operator MovableObject(ManualObject o) { return new MovableObject(o.Handle); }
        public MovableObject AsMovable { get { return new MovableObject(Handle); } }
        public object Tag { get { return AsMovable.Tag; } set { var m = AsMovable; m.Tag = value; } }

        public void Begin(string materialName, OperationType operation)
        {
            int failed = 0;
            fixed (byte* text = Utf8.Z(materialName ?? ""))
                GuardedNative.Guarded_ManualObject_Begin(Handle, text, (uint)operation, &failed);
            Failure.Check(failed, "ManualObject_Begin");
        }

        public void Position(Vector3 position)
        {
            int failed = 0;
            GuardedNative.Guarded_ManualObject_NewPosition(Handle, (float*)&position, &failed);
            Failure.Check(failed, "ManualObject_NewPosition");
        }

        public void Normal(Vector3 normal)
        {
            int failed = 0;
            GuardedNative.Guarded_ManualObject_SetNormal(Handle, (float*)&normal, &failed);
            Failure.Check(failed, "ManualObject_SetNormal");
        }

        /// <summary>r, g, b, a.</summary>
        public void Colour(Vector4 colour)
        {
            int failed = 0;
            GuardedNative.Guarded_ManualObject_SetColor(Handle, (float*)&colour, &failed);
            Failure.Check(failed, "ManualObject_SetColor");
        }

        public void Tangent(Vector3 tangent)
        {
            int failed = 0;
            GuardedNative.Guarded_ManualObject_SetTangent(Handle, (float*)&tangent, &failed);
            Failure.Check(failed, "ManualObject_SetTangent");
        }

        public void TextureCoord(Vector2 uv)
        {
            int failed = 0;
            GuardedNative.Guarded_ManualObject_AddTextureCoord(Handle, (float*)&uv, &failed);
            Failure.Check(failed, "ManualObject_AddTextureCoord");
        }

        public void Line(uint i0, uint i1)
        {
            int failed = 0;
            GuardedNative.Guarded_ManualObject_AddLine(Handle, i0, i1, &failed);
            Failure.Check(failed, "ManualObject_AddLine");
        }

        public void Triangle(uint i0, uint i1, uint i2)
        {
            int failed = 0;
            GuardedNative.Guarded_ManualObject_AddTriangle(Handle, i0, i1, i2, &failed);
            Failure.Check(failed, "ManualObject_AddTriangle");
        }

        public void Quad(uint i0, uint i1, uint i2, uint i3)
        {
            int failed = 0;
            GuardedNative.Guarded_ManualObject_AddQuad(Handle, i0, i1, i2, i3, &failed);
            Failure.Check(failed, "ManualObject_AddQuad");
        }

        public ManualObjectSection End()
        {
            int failed = 0;
            IntPtr section = GuardedNative.Guarded_ManualObject_End(Handle, &failed);
            Failure.Check(failed, "ManualObject_End");
            return new ManualObjectSection(section);
        }

        public bool Equals(ManualObject other) { return Handle == other.Handle; }
        public override bool Equals(object other) { return other is ManualObject && Equals((ManualObject)other); }
        public override int GetHashCode() { return Handle.GetHashCode(); }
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
        readonly SceneManager sceneManager;
        IntPtr handle;

        internal RayQuery(SceneManager sceneManager, IntPtr handle)
        {
            this.sceneManager = sceneManager;
            this.handle = handle;
        }

        public IntPtr Handle { get { return handle; } }

        /// <summary>The hits, nearest first (by bounds, as of the last rendered frame);
        /// the result is refilled by the next Execute and goes with the query.</summary>
        public RayQueryResult Execute()
        {
            if (handle == IntPtr.Zero)
                throw new ObjectDisposedException("RayQuery");
            int failed = 0;
            IntPtr result = GuardedNative.Guarded_RaySceneQuery_Execute(handle, &failed);
            Failure.Check(failed, "RaySceneQuery_Execute");
            return new RayQueryResult(result);
        }

        public void Dispose()
        {
            if (handle == IntPtr.Zero)
                return;
            int failed = 0;
            GuardedNative.Guarded_SceneMgr_DestroyRayQuery(sceneManager.Handle, handle, &failed);
            handle = IntPtr.Zero;
            Failure.Check(failed, "SceneMgr_DestroyRayQuery");
        }
    }

    public unsafe struct RayQueryResult
    {
        public readonly IntPtr Handle;
        public RayQueryResult(IntPtr handle) { Handle = handle; }

        public int Count
        {
            get
            {
                int failed = 0;
                ulong n = GuardedNative.Guarded_RaySceneQueryResult_GetNumEntries(Handle, &failed);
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
                GuardedNative.Guarded_RaySceneQueryResult_GetEntry(Handle, unchecked((ulong)(long)index), &entry, &failed);
                Failure.Check(failed, "RaySceneQueryResult_GetEntry");
                return new RayHit { Distance = entry.distance, Object = new MovableObject(entry.movable) };
            }
        }
    }
}
