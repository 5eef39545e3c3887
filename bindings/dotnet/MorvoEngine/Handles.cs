// Liveness and thread checks for every typed handle.
//
// A handle struct holds a reference to its object's Live record, not the
// bare pointer: one record per native object while it lives, made when the
// typed API first sees the pointer and marked dead when the object goes
// (destroyed through the typed API, reported by a destruction notice, or
// with its engine, world or query). A new object at a freed address gets a
// new record, so an old handle stays dead even when the address is taken
// again: a registry of live pointers could not tell the two apart. The check
// on every call is a null test and one compare (the caller's stack against
// the owner thread's; a dead record matches none); the pointer registry is
// consulted only when the library hands a pointer back.
using System.Collections.Generic;
using System.Diagnostics.CodeAnalysis;
using System.Runtime.CompilerServices;

namespace MorvoEngine;

/// <summary>One native object as the typed API knows it.</summary>
internal sealed unsafe class Live
{
    internal readonly nint Ptr;
    internal readonly Owner Owner;
    // The owner thread's stack, [stackLow, stackLow + stackSize): a call whose
    // own stack lies there is on that thread, since no two live threads share
    // stack memory. Comparing an address is a few instructions where reading
    // the current thread costs a thread-local access on every call. Size 0
    // (unknown stack, or a dead record) sends every call to the full check.
    readonly nuint stackLow;
    nuint stackSize;
    internal bool Alive { get; private set; } = true;
    // Nodes: the parent as far as the typed API has seen it, for AddChild's
    // cycle check (the interface gives no node's parent; the library refuses
    // a cycle as invalid parameters, as it refuses a child that has a parent,
    // so only this tells the two apart). OGRE detaches the children of a
    // destroyed node.
    internal Live? Parent;
    // Manual objects: positions since Begin, for index checks (-1 outside a section).
    internal long Vertices = -1;
    // Bodies: the scene node stored with the body.
    internal Live? Node;

    internal Live(nint ptr, Owner owner)
    {
        Ptr = ptr;
        Owner = owner;
        stackLow = owner.StackLow;
        stackSize = owner.StackSize;
    }

    /// <summary>The object is gone: no stack matches it any more, so the check
    /// on every call stays one compare.</summary>
    internal void Die()
    {
        Alive = false;
        stackSize = 0;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    bool OnOwnerStack()
    {
        byte here;
        return (nuint)(&here) - stackLow < stackSize;
    }

    internal Live? LiveParent
    {
        get
        {
            var p = Parent;
            return p is { Alive: true } ? p : null;
        }
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static nint Self(Live? live, string kind)
    {
        if (live is null || !live.OnOwnerStack())
            Refuse(live, kind, null);
        return live.Ptr;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static nint Arg(Live? live, string kind, string parameter)
    {
        if (live is null || !live.OnOwnerStack())
            Refuse(live, kind, parameter);
        return live.Ptr;
    }

    // Why a call was refused: no object, a dead one, or another thread.
    [MethodImpl(MethodImplOptions.NoInlining)]
    static void Refuse([NotNull] Live? live, string kind, string? parameter)
    {
        if (live is null || !live.Alive) {
            if (parameter is null)
                ThrowSelf(live, kind);
            ThrowArg(live, kind, parameter);
        }
        live.Owner.CheckThread();
        // The owner's thread, on a stack the check did not know: let it through.
    }

    [DoesNotReturn, MethodImpl(MethodImplOptions.NoInlining)]
    static void ThrowSelf(Live? live, string kind)
    {
        if (live is null)
            throw new InvalidOperationException("this " + kind + " is the null handle (default(" + kind +
                                                ")): it names no object");
        throw new ObjectDisposedException(kind, "this " + kind + " has been destroyed" + live.Owner.GoneWith());
    }

    [DoesNotReturn, MethodImpl(MethodImplOptions.NoInlining)]
    static void ThrowArg(Live? live, string kind, string parameter)
    {
        if (live is null)
            throw new ArgumentNullException(parameter, parameter + " is the null " + kind + " (default(" + kind + "))");
        throw new ObjectDisposedException(kind, parameter + ": this " + kind + " has been destroyed" +
                                                live.Owner.GoneWith());
    }
}

/// <summary>The calling thread's stack, from the C library (glibc's
/// pthread_getattr_np); nothing known (size 0) when it cannot tell.</summary>
internal static unsafe partial class ThreadStack
{
    [System.Runtime.InteropServices.LibraryImport("libc.so.6")]
    private static partial nuint pthread_self();
    [System.Runtime.InteropServices.LibraryImport("libc.so.6")]
    private static partial int pthread_getattr_np(nuint thread, byte* attributes);
    [System.Runtime.InteropServices.LibraryImport("libc.so.6")]
    private static partial int pthread_attr_getstack(byte* attributes, nuint* low, nuint* size);
    [System.Runtime.InteropServices.LibraryImport("libc.so.6")]
    private static partial int pthread_attr_destroy(byte* attributes);

    internal static void OfCurrent(out nuint low, out nuint size)
    {
        low = size = 0;
        try {
            byte* attributes = stackalloc byte[256];  // pthread_attr_t: 56 bytes on x86-64, 64 on arm64
            if (pthread_getattr_np(pthread_self(), attributes) != 0)
                return;
            nuint l, s;
            if (pthread_attr_getstack(attributes, &l, &s) == 0) {
                low = l;
                size = s;
            }
            pthread_attr_destroy(attributes);
        } catch (Exception e) when (e is DllNotFoundException or EntryPointNotFoundException) {
            // Not glibc: every call takes the full check.
        }
    }
}

/// <summary>What owns native objects: an engine's scene or a physics world.
/// Its objects are used on the thread that made it, as the library requires.</summary>
internal sealed class Owner
{
    readonly Dictionary<nint, Live> objects = new();
    readonly string what;
    internal readonly int ThreadId;
    internal readonly Thread Thread;
    internal readonly nuint StackLow, StackSize;
    readonly string threadName;
    internal bool Alive = true;
    // What the Tags' GCHandles are filed under: 0 for the scene, the world's handle.
    internal nint Key;

    internal Owner(string what)
    {
        this.what = what;
        ThreadId = Environment.CurrentManagedThreadId;
        Thread = Thread.CurrentThread;
        ThreadStack.OfCurrent(out StackLow, out StackSize);
        threadName = Thread.CurrentThread.Name ?? "";
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void CheckThread()
    {
        if (Thread.CurrentThread != Thread)
            ThrowThread();
    }

    [DoesNotReturn, MethodImpl(MethodImplOptions.NoInlining)]
    void ThrowThread()
    {
        throw new InvalidOperationException(
            "the " + what + " belongs to thread " + ThreadId + (threadName.Length > 0 ? " (\"" + threadName + "\")" : "") +
            ", which made it; this call came from thread " + Environment.CurrentManagedThreadId +
            ". Every call goes through the owning thread (the one that runs Engine.Run)");
    }

    internal string GoneWith() => Alive ? "" : " (its " + what + " was disposed)";

    /// <summary>The record of ptr: the one known, else a new one (0 gives null).</summary>
    internal Live? Track(nint ptr)
    {
        if (ptr == 0)
            return null;
        if (!objects.TryGetValue(ptr, out var live))
            objects[ptr] = live = new Live(ptr, this);
        return live;
    }

    internal Live? Find(nint ptr) => ptr != 0 && objects.TryGetValue(ptr, out var live) ? live : null;

    /// <summary>A fresh record for an object the library has just made.</summary>
    internal Live Made(nint ptr)
    {
        if (objects.TryGetValue(ptr, out var old))
            old.Die();
        var live = new Live(ptr, this);
        objects[ptr] = live;
        return live;
    }

    internal void Forget(Live? live)
    {
        if (live is null || !live.Alive)
            return;
        live.Die();
        if (objects.TryGetValue(live.Ptr, out var known) && known == live)
            objects.Remove(live.Ptr);
    }

    internal void Forget(nint ptr)
    {
        if (objects.TryGetValue(ptr, out var live))
            Forget(live);
    }

    internal void ForgetAll()
    {
        foreach (var live in objects.Values)
            live.Die();
        objects.Clear();
        Alive = false;
    }

    internal int Count => objects.Count;
}

/// <summary>Checks on values the renderer asserts on or cannot draw.</summary>
internal static class Values
{
    internal static void Finite(float value, string parameter)
    {
        if (!float.IsFinite(value))
            throw new ArgumentException(parameter + " is " + value + ": it must be finite", parameter);
    }

    internal static void Finite(Vector2 v, string parameter)
    {
        if (Vector2.Dot(v, Vector2.Zero) != 0f)
            throw new ArgumentException(parameter + " is " + v + ": every component must be finite", parameter);
    }

    // x * 0 is 0 for every finite x and NaN for NaN or an infinity, and a
    // sum of zeros is 0: one dot product with zero tells, without overflow.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static void Finite(Vector3 v, string parameter)
    {
        if (Vector3.Dot(v, Vector3.Zero) != 0f)
            NotFinite(v, parameter);
    }

    [DoesNotReturn, MethodImpl(MethodImplOptions.NoInlining)]
    static void NotFinite(Vector3 v, string parameter) =>
        throw new ArgumentException(parameter + " is " + v + ": every component must be finite", parameter);

    internal static void Finite(Vector4 v, string parameter)
    {
        if (Vector4.Dot(v, Vector4.Zero) != 0f)
            throw new ArgumentException(parameter + " is " + v + ": every component must be finite", parameter);
    }

    internal static void Finite(in Matrix4x4 m, string parameter)
    {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                if (!float.IsFinite(m[row, column]))
                    throw new ArgumentException(parameter + " has a component that is not finite", parameter);
    }

    /// <summary>A rotation: finite and not of zero length (default(Quaternion) is all zeros).</summary>
    internal static void Rotation(Quaternion q, string parameter)
    {
        if (!float.IsFinite(q.X) || !float.IsFinite(q.Y) || !float.IsFinite(q.Z) || !float.IsFinite(q.W))
            throw new ArgumentException(parameter + " is " + q + ": every component must be finite", parameter);
        if (q.LengthSquared() < 1e-12f)
            throw new ArgumentException(parameter + " is " + q + ", which is no rotation (use Quaternion.Identity)",
                                        parameter);
    }

    internal static void Direction(Vector3 v, string parameter)
    {
        Finite(v, parameter);
        if (v.LengthSquared() == 0)
            throw new ArgumentException(parameter + " is the zero vector: it must give a direction", parameter);
    }
}
