// Generated from bindings/exports.json and bindings/dotnet/typed.json by
//     python3 scripts/exports.py generate include bindings/exports.json
// (the ExportList test fails when it is out of date); do not edit.
//
// One member per export: its handles checked (alive, of this thread, not
// default), its values checked where the renderer would assert, the guarded
// entry called, a failure thrown as its managed exception.
#nullable enable
namespace MorvoEngine;

public readonly unsafe partial struct Body : IEquatable<Body>
{
    readonly Live? live;
    internal Body(Live? live) { this.live = live; }
    internal Live? Record => live;
    internal nint Self => Live.Self(live, nameof(Body));
    internal nint Arg(string parameter) => Live.Arg(live, nameof(Body), parameter);

    /// <summary>The raw pointer (for the Raw class); 0 for the null handle or once the object is gone.</summary>
    public nint Handle => live is { Alive: true } ? live.Ptr : 0;
    /// <summary>True for default(Body), which names no object.</summary>
    public bool IsNull => live is null;
    /// <summary>False once the object has been destroyed (or for the null handle).</summary>
    public bool IsAlive => live is { Alive: true };
    public bool Equals(Body other) => live == other.live;
    public override bool Equals(object? other) => other is Body o && Equals(o);
    public override int GetHashCode() => live?.GetHashCode() ?? 0;
    public static bool operator ==(Body a, Body b) => a.live == b.live;
    public static bool operator !=(Body a, Body b) => a.live != b.live;

    /// <summary>The pose, interpolated when the world interpolates.</summary>
    public void GetPositionAndRotation(out Vector3 position, out Quaternion rotation)
    {
        nint self = Self;
        Vector3 position_;
        Quaternion rotation_;
        int failed = 0;
        Guarded.Guarded_NewtonBody_GetPositionAndRotation(self, (float*)&position_, (float*)&rotation_, &failed);
        Failure.Check(failed, "NewtonBody_GetPositionAndRotation");
        position = position_;
        rotation = rotation_;
    }

    /// <summary>Mass 0 (or negative, infinite, NaN) makes the body static.</summary>
    public void SetMassProperties(float mass, Collision collision)
    {
        nint self = Self;
        nint collision_ = collision.Arg(nameof(collision));
        int failed = 0;
        Guarded.Guarded_NewtonBody_SetMassProperties(self, mass, collision_, &failed);
        Failure.Check(failed, "NewtonBody_SetMassProperties");
    }
}

public readonly unsafe partial struct Camera : IEquatable<Camera>
{
    readonly Live? live;
    internal Camera(Live? live) { this.live = live; }
    internal Live? Record => live;
    internal nint Self => Live.Self(live, nameof(Camera));
    internal nint Arg(string parameter) => Live.Arg(live, nameof(Camera), parameter);

    /// <summary>The raw pointer (for the Raw class); 0 for the null handle or once the object is gone.</summary>
    public nint Handle => live is { Alive: true } ? live.Ptr : 0;
    /// <summary>True for default(Camera), which names no object.</summary>
    public bool IsNull => live is null;
    /// <summary>False once the object has been destroyed (or for the null handle).</summary>
    public bool IsAlive => live is { Alive: true };
    public bool Equals(Camera other) => live == other.live;
    public override bool Equals(object? other) => other is Camera o && Equals(o);
    public override int GetHashCode() => live?.GetHashCode() ?? 0;
    public static bool operator ==(Camera a, Camera b) => a.live == b.live;
    public static bool operator !=(Camera a, Camera b) => a.live != b.live;

    /// <summary>The world ray through the normalised viewport point (0, 0 top left, 1, 1 bottom right).</summary>
    public Ray GetViewportRay(float x, float y)
    {
        nint self = Self;
        Values.Finite(x, nameof(x));
        Values.Finite(y, nameof(y));
        Ray outRay_;
        int failed = 0;
        Guarded.Guarded_Camera_GetViewportRay(self, x, y, (float*)&outRay_, &failed);
        Failure.Check(failed, "Camera_GetViewportRay");
        return outRay_;
    }
}

/// <summary>A collision shape of a physics world; the bodies made with it keep it.</summary>
public readonly unsafe partial struct Collision : IEquatable<Collision>
{
    readonly Live? live;
    internal Collision(Live? live) { this.live = live; }
    internal Live? Record => live;
    internal nint Self => Live.Self(live, nameof(Collision));
    internal nint Arg(string parameter) => Live.Arg(live, nameof(Collision), parameter);

    /// <summary>The raw pointer (for the Raw class); 0 for the null handle or once the object is gone.</summary>
    public nint Handle => live is { Alive: true } ? live.Ptr : 0;
    /// <summary>True for default(Collision), which names no object.</summary>
    public bool IsNull => live is null;
    /// <summary>False once the object has been destroyed (or for the null handle).</summary>
    public bool IsAlive => live is { Alive: true };
    public bool Equals(Collision other) => live == other.live;
    public override bool Equals(object? other) => other is Collision o && Equals(o);
    public override int GetHashCode() => live?.GetHashCode() ?? 0;
    public static bool operator ==(Collision a, Collision b) => a.live == b.live;
    public static bool operator !=(Collision a, Collision b) => a.live != b.live;
}

public sealed unsafe partial class Engine
{
    /// <summary>Game input mode: relative mouse motion, nothing reaches the GUI.</summary>
    public bool InputGameMode
    {
        set
        {
            nint self = Started;
            int failed = 0;
            Guarded.Guarded_Engine_SetInputGameMode(self, (byte)(value ? 1 : 0), &failed);
            Failure.Check(failed, "Engine_SetInputGameMode");
        }
    }

    /// <summary>Accepted and ignored: the renderer here has no ambient-occlusion pass.</summary>
    public bool SsaoEnabled
    {
        set
        {
            nint self = Self;
            int failed = 0;
            Guarded.Guarded_Engine_SetSSAOEnabled(self, (byte)(value ? 1 : 0), &failed);
            Failure.Check(failed, "Engine_SetSSAOEnabled");
        }
    }
}

public static unsafe partial class Gui
{
    public static void AlignTextToFramePadding()
    {
        Engine.CheckGuiThread();
        int failed = 0;
        Guarded.Guarded_ImGui_AlignTextToFramePadding(&failed);
        Failure.Check(failed, "ImGui_AlignTextToFramePadding");
    }

    public static void CloseCurrentPopup()
    {
        Engine.CheckGuiThread();
        int failed = 0;
        Guarded.Guarded_ImGui_CloseCurrentPopup(&failed);
        Failure.Check(failed, "ImGui_CloseCurrentPopup");
    }

    public static void SetItemDefaultFocus()
    {
        Engine.CheckGuiThread();
        int failed = 0;
        Guarded.Guarded_ImGui_SetItemDefaultFocus(&failed);
        Failure.Check(failed, "ImGui_SetItemDefaultFocus");
    }

    public static bool IsItemActive
    {
        get
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte result;
            result = Guarded.Guarded_ImGui_IsItemActive(&failed);
            Failure.Check(failed, "ImGui_IsItemActive");
            return result != 0;
        }
    }

    public static bool KeyAlt
    {
        get
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte result;
            result = Guarded.Guarded_ImGui_KeyAlt(&failed);
            Failure.Check(failed, "ImGui_KeyAlt");
            return result != 0;
        }
    }

    public static bool KeyCtrl
    {
        get
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte result;
            result = Guarded.Guarded_ImGui_KeyCtrl(&failed);
            Failure.Check(failed, "ImGui_KeyCtrl");
            return result != 0;
        }
    }

    public static bool KeyShift
    {
        get
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte result;
            result = Guarded.Guarded_ImGui_KeyShift(&failed);
            Failure.Check(failed, "ImGui_KeyShift");
            return result != 0;
        }
    }

    public static bool KeySuper
    {
        get
        {
            Engine.CheckGuiThread();
            int failed = 0;
            byte result;
            result = Guarded.Guarded_ImGui_KeySuper(&failed);
            Failure.Check(failed, "ImGui_KeySuper");
            return result != 0;
        }
    }

    public static float FontSize
    {
        get
        {
            Engine.CheckGuiThread();
            int failed = 0;
            float result;
            result = Guarded.Guarded_ImGui_GetFontSize(&failed);
            Failure.Check(failed, "ImGui_GetFontSize");
            return result;
        }
    }

    public static float TreeNodeToLabelSpacing
    {
        get
        {
            Engine.CheckGuiThread();
            int failed = 0;
            float result;
            result = Guarded.Guarded_ImGui_GetTreeNodeToLabelSpacing(&failed);
            Failure.Check(failed, "ImGui_GetTreeNodeToLabelSpacing");
            return result;
        }
    }

    public static bool IsItemClicked(GuiMouseButton button = GuiMouseButton.Left)
    {
        Engine.CheckGuiThread();
        int failed = 0;
        byte result;
        result = Guarded.Guarded_ImGui_IsItemClicked((int)button, &failed);
        Failure.Check(failed, "ImGui_IsItemClicked");
        return result != 0;
    }

    public static bool IsKeyDown(int scancode)
    {
        Engine.CheckGuiThread();
        int failed = 0;
        byte result;
        result = Guarded.Guarded_ImGui_IsKeyDown(scancode, &failed);
        Failure.Check(failed, "ImGui_IsKeyDown");
        return result != 0;
    }

    public static void Indent(float width = 0)
    {
        Engine.CheckGuiThread();
        int failed = 0;
        Guarded.Guarded_ImGui_Indent(width, &failed);
        Failure.Check(failed, "ImGui_Indent");
    }

    public static void Unindent(float width = 0)
    {
        Engine.CheckGuiThread();
        int failed = 0;
        Guarded.Guarded_ImGui_Unindent(width, &failed);
        Failure.Check(failed, "ImGui_Unindent");
    }

    public static void PushItemWidth(float width)
    {
        Engine.CheckGuiThread();
        int failed = 0;
        Guarded.Guarded_ImGui_PushItemWidth(width, &failed);
        Failure.Check(failed, "ImGui_PushItemWidth");
    }

    public static void SameLine(float offsetFromStart = 0, float spacing = -1)
    {
        Engine.CheckGuiThread();
        int failed = 0;
        Guarded.Guarded_ImGui_SameLine(offsetFromStart, spacing, &failed);
        Failure.Check(failed, "ImGui_SameLine");
    }

    public static bool IsPopupOpen(string id)
    {
        Engine.CheckGuiThread();
        int failed = 0;
        byte result;
        fixed (byte* id_ = Utf8.Z(id, nameof(id), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_ImGui_IsPopupOpen(id_, &failed);
        Failure.Check(failed, "ImGui_IsPopupOpen");
        return result != 0;
    }

    public static void OpenPopup(string id)
    {
        Engine.CheckGuiThread();
        int failed = 0;
        fixed (byte* id_ = Utf8.Z(id, nameof(id), stackalloc byte[Utf8.Room]))
            Guarded.Guarded_ImGui_OpenPopup(id_, &failed);
        Failure.Check(failed, "ImGui_OpenPopup");
    }

    public static bool Button(string label, in Vector2 size = default)
    {
        Engine.CheckGuiThread();
        int failed = 0;
        byte result;
        fixed (byte* label_ = Utf8.Z(label, nameof(label), stackalloc byte[Utf8.Room]))
        fixed (Vector2* size_ = &size)
            result = Guarded.Guarded_ImGui_Button(label_, (float*)size_, &failed);
        Failure.Check(failed, "ImGui_Button");
        return result != 0;
    }

    public static bool Selectable(string label, bool selected = false, SelectableFlags flags = SelectableFlags.None, in Vector2 size = default)
    {
        Engine.CheckGuiThread();
        int failed = 0;
        byte result;
        fixed (byte* label_ = Utf8.Z(label, nameof(label), stackalloc byte[Utf8.Room]))
        fixed (Vector2* size_ = &size)
            result = Guarded.Guarded_ImGui_Selectable(label_, (byte)(selected ? 1 : 0), (int)flags, (float*)size_, &failed);
        Failure.Check(failed, "ImGui_Selectable");
        return result != 0;
    }

    public static bool InputFloat(string label, ref float value, float step = 0, float stepFast = 0, int decimals = 3)
    {
        Engine.CheckGuiThread();
        float value_ = value;
        int failed = 0;
        byte result;
        fixed (byte* label_ = Utf8.Z(label, nameof(label), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_ImGui_InputFloat(label_, &value_, step, stepFast, decimals, &failed);
        Failure.Check(failed, "ImGui_InputFloat");
        value = value_;
        return result != 0;
    }

    public static bool InputFloat2(string label, ref Vector2 value, int decimals = 3)
    {
        Engine.CheckGuiThread();
        Vector2 value_ = value;
        int failed = 0;
        byte result;
        fixed (byte* label_ = Utf8.Z(label, nameof(label), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_ImGui_InputFloat2(label_, (float*)&value_, decimals, &failed);
        Failure.Check(failed, "ImGui_InputFloat2");
        value = value_;
        return result != 0;
    }

    public static bool InputFloat3(string label, ref Vector3 value, int decimals = 3)
    {
        Engine.CheckGuiThread();
        Vector3 value_ = value;
        int failed = 0;
        byte result;
        fixed (byte* label_ = Utf8.Z(label, nameof(label), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_ImGui_InputFloat3(label_, (float*)&value_, decimals, &failed);
        Failure.Check(failed, "ImGui_InputFloat3");
        value = value_;
        return result != 0;
    }

    public static bool InputDouble(string label, ref double value, double step = 0, double stepFast = 0)
    {
        Engine.CheckGuiThread();
        double value_ = value;
        int failed = 0;
        byte result;
        fixed (byte* label_ = Utf8.Z(label, nameof(label), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_ImGui_InputDouble(label_, &value_, step, stepFast, &failed);
        Failure.Check(failed, "ImGui_InputDouble");
        value = value_;
        return result != 0;
    }

    public static bool InputInt(string label, ref int value, int step = 1, int stepFast = 100)
    {
        Engine.CheckGuiThread();
        int value_ = value;
        int failed = 0;
        byte result;
        fixed (byte* label_ = Utf8.Z(label, nameof(label), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_ImGui_InputInt(label_, &value_, step, stepFast, &failed);
        Failure.Check(failed, "ImGui_InputInt");
        value = value_;
        return result != 0;
    }

    public static bool SliderFloat(string label, ref float value, float minimum, float maximum)
    {
        Engine.CheckGuiThread();
        float value_ = value;
        int failed = 0;
        byte result;
        fixed (byte* label_ = Utf8.Z(label, nameof(label), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_ImGui_SliderFloat(label_, &value_, minimum, maximum, &failed);
        Failure.Check(failed, "ImGui_SliderFloat");
        value = value_;
        return result != 0;
    }

    public static bool SliderFloat2(string label, ref Vector2 value, float minimum, float maximum)
    {
        Engine.CheckGuiThread();
        Vector2 value_ = value;
        int failed = 0;
        byte result;
        fixed (byte* label_ = Utf8.Z(label, nameof(label), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_ImGui_SliderFloat2(label_, (float*)&value_, minimum, maximum, &failed);
        Failure.Check(failed, "ImGui_SliderFloat2");
        value = value_;
        return result != 0;
    }

    public static bool SliderFloat3(string label, ref Vector3 value, float minimum, float maximum)
    {
        Engine.CheckGuiThread();
        Vector3 value_ = value;
        int failed = 0;
        byte result;
        fixed (byte* label_ = Utf8.Z(label, nameof(label), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_ImGui_SliderFloat3(label_, (float*)&value_, minimum, maximum, &failed);
        Failure.Check(failed, "ImGui_SliderFloat3");
        value = value_;
        return result != 0;
    }

    public static bool Checkbox(string label, ref bool value)
    {
        Engine.CheckGuiThread();
        byte value_ = (byte)(value ? 1 : 0);
        int failed = 0;
        byte result;
        fixed (byte* label_ = Utf8.Z(label, nameof(label), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_ImGui_CheckBox(label_, &value_, &failed);
        Failure.Check(failed, "ImGui_CheckBox");
        value = value_ != 0;
        return result != 0;
    }
}

public readonly unsafe partial struct Item : IEquatable<Item>
{
    readonly Live? live;
    internal Item(Live? live) { this.live = live; }
    internal Live? Record => live;
    internal nint Self => Live.Self(live, nameof(Item));
    internal nint Arg(string parameter) => Live.Arg(live, nameof(Item), parameter);

    /// <summary>The raw pointer (for the Raw class); 0 for the null handle or once the object is gone.</summary>
    public nint Handle => live is { Alive: true } ? live.Ptr : 0;
    /// <summary>True for default(Item), which names no object.</summary>
    public bool IsNull => live is null;
    /// <summary>False once the object has been destroyed (or for the null handle).</summary>
    public bool IsAlive => live is { Alive: true };
    public bool Equals(Item other) => live == other.live;
    public override bool Equals(object? other) => other is Item o && Equals(o);
    public override int GetHashCode() => live?.GetHashCode() ?? 0;
    public static bool operator ==(Item a, Item b) => a.live == b.live;
    public static bool operator !=(Item a, Item b) => a.live != b.live;

    /// <summary>The material by name (any resource group). An unknown name is the renderer's to handle: it logs it and draws the item with its default material.</summary>
    public void SetMaterial(string name)
    {
        nint self = Self;
        int failed = 0;
        fixed (byte* name_ = Utf8.Z(name, nameof(name), stackalloc byte[Utf8.Room]))
            Guarded.Guarded_Item_SetMaterial(self, name_, &failed);
        Failure.Check(failed, "Item_SetMaterial");
    }
}

public readonly unsafe partial struct ManualObject : IEquatable<ManualObject>
{
    readonly Live? live;
    internal ManualObject(Live? live) { this.live = live; }
    internal Live? Record => live;
    internal nint Self => Live.Self(live, nameof(ManualObject));
    internal nint Arg(string parameter) => Live.Arg(live, nameof(ManualObject), parameter);

    /// <summary>The raw pointer (for the Raw class); 0 for the null handle or once the object is gone.</summary>
    public nint Handle => live is { Alive: true } ? live.Ptr : 0;
    /// <summary>True for default(ManualObject), which names no object.</summary>
    public bool IsNull => live is null;
    /// <summary>False once the object has been destroyed (or for the null handle).</summary>
    public bool IsAlive => live is { Alive: true };
    public bool Equals(ManualObject other) => live == other.live;
    public override bool Equals(object? other) => other is ManualObject o && Equals(o);
    public override int GetHashCode() => live?.GetHashCode() ?? 0;
    public static bool operator ==(ManualObject a, ManualObject b) => a.live == b.live;
    public static bool operator !=(ManualObject a, ManualObject b) => a.live != b.live;

    public void Position(in Vector3 position)
    {
        nint self = Self;
        Values.Finite(position, nameof(position));
        int failed = 0;
        fixed (Vector3* position_ = &position)
            Guarded.Guarded_ManualObject_NewPosition(self, (float*)position_, &failed);
        Failure.Check(failed, "ManualObject_NewPosition");
        if (live!.Vertices >= 0)
            ++live.Vertices;
    }

    public void Normal(in Vector3 normal)
    {
        nint self = Self;
        Values.Finite(normal, nameof(normal));
        int failed = 0;
        fixed (Vector3* normal_ = &normal)
            Guarded.Guarded_ManualObject_SetNormal(self, (float*)normal_, &failed);
        Failure.Check(failed, "ManualObject_SetNormal");
    }

    public void Tangent(in Vector3 tangent)
    {
        nint self = Self;
        Values.Finite(tangent, nameof(tangent));
        int failed = 0;
        fixed (Vector3* tangent_ = &tangent)
            Guarded.Guarded_ManualObject_SetTangent(self, (float*)tangent_, &failed);
        Failure.Check(failed, "ManualObject_SetTangent");
    }

    /// <summary>r, g, b, a.</summary>
    public void Colour(in Vector4 colour)
    {
        nint self = Self;
        Values.Finite(colour, nameof(colour));
        int failed = 0;
        fixed (Vector4* colour_ = &colour)
            Guarded.Guarded_ManualObject_SetColor(self, (float*)colour_, &failed);
        Failure.Check(failed, "ManualObject_SetColor");
    }

    public void TextureCoord(in Vector2 uv)
    {
        nint self = Self;
        Values.Finite(uv, nameof(uv));
        int failed = 0;
        fixed (Vector2* uv_ = &uv)
            Guarded.Guarded_ManualObject_AddTextureCoord(self, (float*)uv_, &failed);
        Failure.Check(failed, "ManualObject_AddTextureCoord");
    }

    /// <summary>A section of the material; an unknown name is logged by the renderer, which uses its default material.</summary>
    public void Begin(string materialName, OperationType operation)
    {
        nint self = Self;
        int failed = 0;
        fixed (byte* materialName_ = Utf8.Z(materialName, nameof(materialName), stackalloc byte[Utf8.Room]))
            Guarded.Guarded_ManualObject_Begin(self, materialName_, (uint)operation, &failed);
        Failure.Check(failed, "ManualObject_Begin");
        live!.Vertices = 0;
    }
}

public readonly unsafe partial struct MovableObject : IEquatable<MovableObject>
{
    readonly Live? live;
    internal MovableObject(Live? live) { this.live = live; }
    internal Live? Record => live;
    internal nint Self => Live.Self(live, nameof(MovableObject));
    internal nint Arg(string parameter) => Live.Arg(live, nameof(MovableObject), parameter);

    /// <summary>The raw pointer (for the Raw class); 0 for the null handle or once the object is gone.</summary>
    public nint Handle => live is { Alive: true } ? live.Ptr : 0;
    /// <summary>True for default(MovableObject), which names no object.</summary>
    public bool IsNull => live is null;
    /// <summary>False once the object has been destroyed (or for the null handle).</summary>
    public bool IsAlive => live is { Alive: true };
    public bool Equals(MovableObject other) => live == other.live;
    public override bool Equals(object? other) => other is MovableObject o && Equals(o);
    public override int GetHashCode() => live?.GetHashCode() ?? 0;
    public static bool operator ==(MovableObject a, MovableObject b) => a.live == b.live;
    public static bool operator !=(MovableObject a, MovableObject b) => a.live != b.live;

    public bool CastShadows
    {
        set
        {
            nint self = Self;
            int failed = 0;
            Guarded.Guarded_MovableObject_SetCastShadows(self, (byte)(value ? 1 : 0), &failed);
            Failure.Check(failed, "MovableObject_SetCastShadows");
        }
    }

    /// <summary>Bits 0-29 are the host's.</summary>
    public uint VisibilityFlags
    {
        get
        {
            nint self = Self;
            int failed = 0;
            uint result;
            result = Guarded.Guarded_MovableObject_GetVisibilityFlags(self, &failed);
            Failure.Check(failed, "MovableObject_GetVisibilityFlags");
            return result;
        }
    }

    public void AddVisibilityFlags(uint flags)
    {
        nint self = Self;
        int failed = 0;
        Guarded.Guarded_MovableObject_AddVisibilityFlags(self, flags, &failed);
        Failure.Check(failed, "MovableObject_AddVisibilityFlags");
    }

    public void RemoveVisibilityFlags(uint flags)
    {
        nint self = Self;
        int failed = 0;
        Guarded.Guarded_MovableObject_RemoveVisibilityFlags(self, flags, &failed);
        Failure.Check(failed, "MovableObject_RemoveVisibilityFlags");
    }

    /// <summary>The node it is attached to, or the null node.</summary>
    public SceneNode ParentSceneNode
    {
        get
        {
            nint self = Self;
            int failed = 0;
            nint result;
            result = Guarded.Guarded_MovableObject_GetParentSceneNode(self, &failed);
            Failure.Check(failed, "MovableObject_GetParentSceneNode");
            return new SceneNode(live!.Owner.Track(result));
        }
    }
}

public sealed unsafe partial class PhysicsWorld
{
    public Vector3 Gravity
    {
        get
        {
            nint self = Self;
            Vector3 gravity_;
            int failed = 0;
            Guarded.Guarded_NewtonWorld_GetGravity(self, (float*)&gravity_, &failed);
            Failure.Check(failed, "NewtonWorld_GetGravity");
            return gravity_;
        }
        set
        {
            nint self = Self;
            Values.Finite(value, nameof(Gravity));
            int failed = 0;
            Guarded.Guarded_NewtonWorld_SetGravity(self, (float*)&value, &failed);
            Failure.Check(failed, "NewtonWorld_SetGravity");
        }
    }

    public float TimeScale
    {
        get
        {
            nint self = Self;
            int failed = 0;
            float result;
            result = Guarded.Guarded_NewtonWorld_GetTimeScale(self, &failed);
            Failure.Check(failed, "NewtonWorld_GetTimeScale");
            return result;
        }
        set
        {
            nint self = Self;
            Values.Finite(value, nameof(TimeScale));
            int failed = 0;
            Guarded.Guarded_NewtonWorld_SetTimeScale(self, value, &failed);
            Failure.Check(failed, "NewtonWorld_SetTimeScale");
        }
    }

    /// <summary>Whether body poses blend between the last two steps.</summary>
    public bool Interpolation
    {
        get
        {
            nint self = Self;
            int failed = 0;
            byte result;
            result = Guarded.Guarded_NewtonWorld_GetInterpolation(self, &failed);
            Failure.Check(failed, "NewtonWorld_GetInterpolation");
            return result != 0;
        }
        set
        {
            nint self = Self;
            int failed = 0;
            Guarded.Guarded_NewtonWorld_SetInterpolation(self, (byte)(value ? 1 : 0), &failed);
            Failure.Check(failed, "NewtonWorld_SetInterpolation");
        }
    }

    /// <summary>The fixed step, in seconds (1/60 for a new world).</summary>
    public float Timestep
    {
        get
        {
            nint self = Self;
            int failed = 0;
            float result;
            result = Guarded.Guarded_NewtonWorld_GetTimestep(self, &failed);
            Failure.Check(failed, "NewtonWorld_GetTimestep");
            return result;
        }
        set
        {
            nint self = Self;
            Values.Finite(value, nameof(Timestep));
            int failed = 0;
            Guarded.Guarded_NewtonWorld_SetTimestep(self, value, &failed);
            Failure.Check(failed, "NewtonWorld_SetTimestep");
        }
    }

    /// <summary>Advances by elapsed seconds (times the time scale) in fixed steps.</summary>
    public void Update(float elapsed)
    {
        nint self = Self;
        Values.Finite(elapsed, nameof(elapsed));
        int failed = 0;
        Guarded.Guarded_NewtonWorld_Update(self, elapsed, &failed);
        Failure.Check(failed, "NewtonWorld_Update");
    }

    public void InvalidateCache()
    {
        nint self = Self;
        int failed = 0;
        Guarded.Guarded_NewtonWorld_InvalidateCache(self, &failed);
        Failure.Check(failed, "NewtonWorld_InvalidateCache");
    }
}

public sealed unsafe partial class SceneManager
{
    public SceneNode Root
    {
        get
        {
            nint self = Self;
            int failed = 0;
            nint result;
            result = Guarded.Guarded_SceneMgr_GetRootNode(self, &failed);
            Failure.Check(failed, "SceneMgr_GetRootNode");
            return new SceneNode(Scene.Track(result));
        }
    }

    /// <summary>A node outside the graph (add it to one with AddChild); its destruction sends no notice.</summary>
    public SceneNode CreateSceneNode()
    {
        nint self = Self;
        int failed = 0;
        nint result;
        result = Guarded.Guarded_SceneMgr_CreateSceneNode(Engine.Current.Self, self, &failed);
        Failure.Check(failed, "SceneMgr_CreateSceneNode");
        return new SceneNode(Scene.Made(result));
    }

    /// <summary>The live node with that id, or the null node.</summary>
    public SceneNode FindSceneNode(uint id)
    {
        nint self = Self;
        int failed = 0;
        nint result;
        result = Guarded.Guarded_SceneMgr_FindSceneNodeByID(self, id, &failed);
        Failure.Check(failed, "SceneMgr_FindSceneNodeByID");
        return new SceneNode(Scene.Track(result));
    }

    /// <summary>A live node of that name, or the null node.</summary>
    public SceneNode FindSceneNode(string name)
    {
        nint self = Self;
        int failed = 0;
        nint result;
        fixed (byte* name_ = Utf8.Z(name, nameof(name), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_SceneMgr_FindSceneNodeByName(self, name_, &failed);
        Failure.Check(failed, "SceneMgr_FindSceneNodeByName");
        return new SceneNode(Scene.Track(result));
    }

    /// <summary>An item of the mesh (any resource group); a missing mesh throws RendererException (the renderer's number, source and type).</summary>
    public Item CreateItem(string meshName)
    {
        nint self = Self;
        int failed = 0;
        nint result;
        fixed (byte* meshName_ = Utf8.Z(meshName, nameof(meshName), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_SceneMgr_CreateItem(Engine.Current.Self, self, meshName_, &failed);
        Failure.Check(failed, "SceneMgr_CreateItem");
        return new Item(Scene.Made(result));
    }

    /// <summary>A camera; a name taken already throws RendererException.</summary>
    public Camera CreateCamera(string name)
    {
        nint self = Self;
        int failed = 0;
        nint result;
        fixed (byte* name_ = Utf8.Z(name, nameof(name), stackalloc byte[Utf8.Room]))
            result = Guarded.Guarded_SceneMgr_CreateCamera(Engine.Current.Self, self, name_, &failed);
        Failure.Check(failed, "SceneMgr_CreateCamera");
        return new Camera(Scene.Made(result));
    }

    /// <summary>A manual object; its destruction is reported (MovableObjectDestroyed).</summary>
    public ManualObject CreateManualObject()
    {
        nint self = Self;
        int failed = 0;
        nint result;
        result = Guarded.Guarded_SceneMgr_CreateManualObject(Engine.Current.Self, self, &failed);
        Failure.Check(failed, "SceneMgr_CreateManualObject");
        return new ManualObject(Scene.Made(result));
    }
}

public readonly unsafe partial struct SceneNode : IEquatable<SceneNode>
{
    readonly Live? live;
    internal SceneNode(Live? live) { this.live = live; }
    internal Live? Record => live;
    internal nint Self => Live.Self(live, nameof(SceneNode));
    internal nint Arg(string parameter) => Live.Arg(live, nameof(SceneNode), parameter);

    /// <summary>The raw pointer (for the Raw class); 0 for the null handle or once the object is gone.</summary>
    public nint Handle => live is { Alive: true } ? live.Ptr : 0;
    /// <summary>True for default(SceneNode), which names no object.</summary>
    public bool IsNull => live is null;
    /// <summary>False once the object has been destroyed (or for the null handle).</summary>
    public bool IsAlive => live is { Alive: true };
    public bool Equals(SceneNode other) => live == other.live;
    public override bool Equals(object? other) => other is SceneNode o && Equals(o);
    public override int GetHashCode() => live?.GetHashCode() ?? 0;
    public static bool operator ==(SceneNode a, SceneNode b) => a.live == b.live;
    public static bool operator !=(SceneNode a, SceneNode b) => a.live != b.live;

    /// <summary>Unique among live nodes, never 0.</summary>
    public uint Id
    {
        get
        {
            nint self = Self;
            int failed = 0;
            uint result;
            result = Guarded.Guarded_SceneNode_GetID(self, &failed);
            Failure.Check(failed, "SceneNode_GetID");
            return result;
        }
    }

    /// <summary>"" for a node never named.</summary>
    public string Name
    {
        get
        {
            nint self = Self;
            int failed = 0;
            byte* result;
            result = Guarded.Guarded_SceneNode_GetName(self, &failed);
            Failure.Check(failed, "SceneNode_GetName");
            return Utf8.Read(result) ?? "";
        }
        set
        {
            nint self = Self;
            int failed = 0;
            fixed (byte* name_ = Utf8.Z(value, nameof(value), stackalloc byte[Utf8.Room]))
                Guarded.Guarded_SceneNode_SetName(self, name_, &failed);
            Failure.Check(failed, "SceneNode_SetName");
        }
    }

    public int ChildCount
    {
        get
        {
            nint self = Self;
            int failed = 0;
            ulong result;
            result = Guarded.Guarded_SceneNode_GetNumChildren(self, &failed);
            Failure.Check(failed, "SceneNode_GetNumChildren");
            return (int)result;
        }
    }

    public void Attach(MovableObject movable)
    {
        nint self = Self;
        nint movable_ = movable.Arg(nameof(movable));
        int failed = 0;
        Guarded.Guarded_SceneNode_AttachObject(self, movable_, &failed);
        Failure.Check(failed, "SceneNode_AttachObject");
    }

    public void Detach(MovableObject movable)
    {
        nint self = Self;
        nint movable_ = movable.Arg(nameof(movable));
        int failed = 0;
        Guarded.Guarded_SceneNode_DetachObject(self, movable_, &failed);
        Failure.Check(failed, "SceneNode_DetachObject");
    }

    /// <summary>Relative to the parent.</summary>
    public Vector3 Position
    {
        get
        {
            nint self = Self;
            Vector3 out_;
            int failed = 0;
            Guarded.Guarded_SceneNode_GetPosition(self, (float*)&out_, &failed);
            Failure.Check(failed, "SceneNode_GetPosition");
            return out_;
        }
        set
        {
            nint self = Self;
            Values.Finite(value, nameof(Position));
            int failed = 0;
            Guarded.Guarded_SceneNode_SetPosition(self, (float*)&value, &failed);
            Failure.Check(failed, "SceneNode_SetPosition");
        }
    }

    /// <summary>Read: brought up to date from the ancestors first.</summary>
    public Vector3 WorldPosition
    {
        get
        {
            nint self = Self;
            Vector3 out_;
            int failed = 0;
            Guarded.Guarded_SceneNode_GetWorldPositionUpdate(self, (float*)&out_, &failed);
            Failure.Check(failed, "SceneNode_GetWorldPositionUpdate");
            return out_;
        }
        set
        {
            nint self = Self;
            Values.Finite(value, nameof(WorldPosition));
            int failed = 0;
            Guarded.Guarded_SceneNode_SetWorldPosition(self, (float*)&value, &failed);
            Failure.Check(failed, "SceneNode_SetWorldPosition");
        }
    }

    public Quaternion Orientation
    {
        get
        {
            nint self = Self;
            Quaternion out_;
            int failed = 0;
            Guarded.Guarded_SceneNode_GetOrientation(self, (float*)&out_, &failed);
            Failure.Check(failed, "SceneNode_GetOrientation");
            return out_;
        }
        set
        {
            nint self = Self;
            Values.Rotation(value, nameof(Orientation));
            int failed = 0;
            Guarded.Guarded_SceneNode_SetOrientation(self, (float*)&value, &failed);
            Failure.Check(failed, "SceneNode_SetOrientation");
        }
    }

    /// <summary>Read: brought up to date from the ancestors first.</summary>
    public Quaternion WorldOrientation
    {
        get
        {
            nint self = Self;
            Quaternion out_;
            int failed = 0;
            Guarded.Guarded_SceneNode_GetWorldOrientationUpdate(self, (float*)&out_, &failed);
            Failure.Check(failed, "SceneNode_GetWorldOrientationUpdate");
            return out_;
        }
        set
        {
            nint self = Self;
            Values.Rotation(value, nameof(WorldOrientation));
            int failed = 0;
            Guarded.Guarded_SceneNode_SetWorldOrientation(self, (float*)&value, &failed);
            Failure.Check(failed, "SceneNode_SetWorldOrientation");
        }
    }

    public Vector3 Scale
    {
        get
        {
            nint self = Self;
            Vector3 out_;
            int failed = 0;
            Guarded.Guarded_SceneNode_GetScale(self, (float*)&out_, &failed);
            Failure.Check(failed, "SceneNode_GetScale");
            return out_;
        }
        set
        {
            nint self = Self;
            Values.Finite(value, nameof(Scale));
            int failed = 0;
            Guarded.Guarded_SceneNode_SetScale(self, (float*)&value, &failed);
            Failure.Check(failed, "SceneNode_SetScale");
        }
    }

    /// <summary>The world position as of the last update (no update made).</summary>
    public Vector3 CachedWorldPosition
    {
        get
        {
            nint self = Self;
            Vector3 out_;
            int failed = 0;
            Guarded.Guarded_SceneNode_GetWorldPosition(self, (float*)&out_, &failed);
            Failure.Check(failed, "SceneNode_GetWorldPosition");
            return out_;
        }
    }

    /// <summary>The world orientation as of the last update (no update made).</summary>
    public Quaternion CachedWorldOrientation
    {
        get
        {
            nint self = Self;
            Quaternion out_;
            int failed = 0;
            Guarded.Guarded_SceneNode_GetWorldOrientation(self, (float*)&out_, &failed);
            Failure.Check(failed, "SceneNode_GetWorldOrientation");
            return out_;
        }
    }

    /// <summary>The world scale as of the last update (no update made).</summary>
    public Vector3 CachedWorldScale
    {
        get
        {
            nint self = Self;
            Vector3 out_;
            int failed = 0;
            Guarded.Guarded_SceneNode_GetWorldScale(self, (float*)&out_, &failed);
            Failure.Check(failed, "SceneNode_GetWorldScale");
            return out_;
        }
    }

    /// <summary>Brought up to date from the ancestors first.</summary>
    public Vector3 WorldScale
    {
        get
        {
            nint self = Self;
            Vector3 out_;
            int failed = 0;
            Guarded.Guarded_SceneNode_GetWorldScaleUpdate(self, (float*)&out_, &failed);
            Failure.Check(failed, "SceneNode_GetWorldScaleUpdate");
            return out_;
        }
    }

    /// <summary>Turns the node's -Z axis towards target.</summary>
    public void LookAt(in Vector3 target, TransformSpace relativeTo = TransformSpace.World)
    {
        nint self = Self;
        Values.Finite(target, nameof(target));
        int failed = 0;
        fixed (Vector3* target_ = &target)
            Guarded.Guarded_SceneNode_LookAt(self, (float*)target_, (int)relativeTo, &failed);
        Failure.Check(failed, "SceneNode_LookAt");
    }

    public void Translate(in Vector3 offset, TransformSpace relativeTo = TransformSpace.Parent)
    {
        nint self = Self;
        Values.Finite(offset, nameof(offset));
        int failed = 0;
        fixed (Vector3* offset_ = &offset)
            Guarded.Guarded_SceneNode_Translate(self, (float*)offset_, (int)relativeTo, &failed);
        Failure.Check(failed, "SceneNode_Translate");
    }

    public void Yaw(float radians, TransformSpace relativeTo = TransformSpace.Local)
    {
        nint self = Self;
        Values.Finite(radians, nameof(radians));
        int failed = 0;
        Guarded.Guarded_SceneNode_Yaw(self, radians, (int)relativeTo, &failed);
        Failure.Check(failed, "SceneNode_Yaw");
    }

    public void Pitch(float radians, TransformSpace relativeTo = TransformSpace.Local)
    {
        nint self = Self;
        Values.Finite(radians, nameof(radians));
        int failed = 0;
        Guarded.Guarded_SceneNode_Pitch(self, radians, (int)relativeTo, &failed);
        Failure.Check(failed, "SceneNode_Pitch");
    }

    public void Roll(float radians, TransformSpace relativeTo = TransformSpace.Local)
    {
        nint self = Self;
        Values.Finite(radians, nameof(radians));
        int failed = 0;
        Guarded.Guarded_SceneNode_Roll(self, radians, (int)relativeTo, &failed);
        Failure.Check(failed, "SceneNode_Roll");
    }
}

/// <summary>A view drawn every frame (Engine.Create*Workspace).</summary>
public readonly unsafe partial struct Workspace : IEquatable<Workspace>
{
    readonly Live? live;
    internal Workspace(Live? live) { this.live = live; }
    internal Live? Record => live;
    internal nint Self => Live.Self(live, nameof(Workspace));
    internal nint Arg(string parameter) => Live.Arg(live, nameof(Workspace), parameter);

    /// <summary>The raw pointer (for the Raw class); 0 for the null handle or once the object is gone.</summary>
    public nint Handle => live is { Alive: true } ? live.Ptr : 0;
    /// <summary>True for default(Workspace), which names no object.</summary>
    public bool IsNull => live is null;
    /// <summary>False once the object has been destroyed (or for the null handle).</summary>
    public bool IsAlive => live is { Alive: true };
    public bool Equals(Workspace other) => live == other.live;
    public override bool Equals(object? other) => other is Workspace o && Equals(o);
    public override int GetHashCode() => live?.GetHashCode() ?? 0;
    public static bool operator ==(Workspace a, Workspace b) => a.live == b.live;
    public static bool operator !=(Workspace a, Workspace b) => a.live != b.live;

    /// <summary>A disabled workspace draws nothing and keeps its handle.</summary>
    public bool Enabled
    {
        set
        {
            nint self = Self;
            int failed = 0;
            Guarded.Guarded_Engine_SetWorkspaceEnabled(self, (byte)(value ? 1 : 0), &failed);
            Failure.Check(failed, "Engine_SetWorkspaceEnabled");
        }
    }
}
