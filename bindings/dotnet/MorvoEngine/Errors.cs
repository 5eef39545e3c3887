// The typed API's failures. Every call goes through a guarded entry
// (Generated/Interop.g.cs); a nonzero failure kind becomes one of these, thrown on
// the calling thread, with the process alive and the library usable.
//
//   renderer exception (Ogre::Exception family)  RendererException
//   entry past the end, std::out_of_range         ArgumentOutOfRangeException
//   std::bad_alloc                                OutOfMemoryException
//   GUI call outside the GUI callback             InvalidOperationException
//   End/Pop without its Begin/Push                InvalidOperationException
//   empty label or window name                    ArgumentException
//   std::invalid_argument (a style variable of the
//   other kind, say)                              ArgumentException
//   any other std::exception, anything else       MorvoEngineException
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;

namespace MorvoEngine
{
    /// <summary>A failure the library reported, with the native type that raised it.</summary>
    public class MorvoEngineException : Exception
    {
        /// <summary>The C++ type that was raised ("std::runtime_error", ...); "" when unknown.</summary>
        public string NativeType { get; private set; }

        public MorvoEngineException(string message, string nativeType = "") : base(message)
        {
            NativeType = nativeType ?? "";
        }
    }

    /// <summary>An exception of the renderer's family: its number, source and description.</summary>
    public class RendererException : MorvoEngineException
    {
        /// <summary>The renderer's exception code (Ogre::Exception::getNumber).</summary>
        public int Number { get; private set; }
        string source;
        /// <summary>Where it was raised (the renderer's function), in place of the
        /// managed assembly name Exception.Source would give.</summary>
        public override string? Source { get { return source; } set { source = value ?? ""; } }
        /// <summary>What went wrong, without the source and number.</summary>
        public string Description { get; private set; }

        public RendererException(int number, string source, string description, string nativeType)
            : base(description, nativeType)
        {
            Number = number;
            this.source = source ?? "";
            Description = description ?? "";
        }
    }

    /// <summary>The failure kinds of include/morvoengine/guarded.h.</summary>
    public enum ErrorKind : int
    {
        None = 0,
        Renderer = 1,
        OutOfRange = 2,
        OutOfMemory = 3,
        Std = 4,
        Unknown = 5,
        GuiOutsideFrame = 6,
        GuiEmptyId = 7,
        GuiUnbalanced = 8
    }

    static unsafe class Failure
    {
        // Kept out of line so that the success path of every typed call is
        // one compare after the native call.
        [MethodImpl(MethodImplOptions.NoInlining)]
        internal static void Throw(int kind, string call)
        {
            MorvoError error;
            Guarded.Guarded_GetLastError(&error);
            throw Make(kind, error, call);
        }

        // The check after every guarded call: on success, one compare.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static void Check(int failed, string call)
        {
            if (failed != 0)
                Throw(failed, call);
        }

        internal static Exception Make(int kind, MorvoError error, string call)
        {
            string description = Utf8.Read(error.Description) ?? "";
            string type = Utf8.Read(error.TypeName) ?? "";
            // The guarded checks name their entry already.
            string message = description.StartsWith(call + ":") ? description : call + ": " + description;
            switch ((ErrorKind)kind) {
            case ErrorKind.Renderer:
                return new RendererException(error.Number, Utf8.Read(error.Source) ?? "", description, type);
            case ErrorKind.OutOfRange:
                return new ArgumentOutOfRangeException(null, message);
            case ErrorKind.OutOfMemory:
                return new OutOfMemoryException(message);
            case ErrorKind.GuiOutsideFrame:
            case ErrorKind.GuiUnbalanced:
                return new InvalidOperationException(message);
            case ErrorKind.GuiEmptyId:
                return new ArgumentException(message);
            case ErrorKind.Std:
                if (type == "std::invalid_argument")
                    return new ArgumentException(message);
                return new MorvoEngineException(message, type);
            default:
                return new MorvoEngineException(message, type);
            }
        }
    }

    /// <summary>Strings to the library: zero-terminated UTF-8.</summary>
    static class Utf8
    {
        // Unpaired surrogates have no UTF-8 form: refused rather than replaced.
        static readonly UTF8Encoding Strict = new UTF8Encoding(false, true);

        /// <summary>The text as zero-terminated UTF-8; a null string is refused
        /// (ArgumentNullException), and so is a NUL inside it, which would cut
        /// it short, or an unpaired surrogate (ArgumentException).</summary>
        internal static byte[] Z(string? text, string parameter)
        {
            if (text == null)
                throw new ArgumentNullException(parameter);
            RefuseNul(text, parameter);
            try {
                var bytes = new byte[Strict.GetByteCount(text) + 1];
                Strict.GetBytes(text, 0, text.Length, bytes, 0);
                return bytes;
            } catch (EncoderFallbackException e) {
                throw Unpaired(parameter, e);
            }
        }

        /// <summary>Bytes of stack room a string argument is encoded into
        /// (`stackalloc byte[Utf8.Room]` at the call): labels and names fit,
        /// so that a GUI frame's calls allocate nothing; a longer text gets
        /// an array of its own.</summary>
        internal const int Room = 256;

        /// <summary>As Z, encoded into room when it fits (the result is then
        /// room's start, valid while room is), else into a new array.</summary>
        internal static Span<byte> Z(string? text, string parameter, Span<byte> room)
        {
            if (text == null)
                throw new ArgumentNullException(parameter);
            // At most three bytes per UTF-16 unit; only then is the count taken.
            if ((long)text.Length * 3 >= room.Length)
                return Z(text, parameter);
            RefuseNul(text, parameter);
            try {
                int length = Strict.GetBytes(text, room);
                room[length] = 0;
                return room.Slice(0, length + 1);
            } catch (EncoderFallbackException e) {
                throw Unpaired(parameter, e);
            }
        }

        // A NUL inside would cut the text short at the library.
        static void RefuseNul(string text, string parameter)
        {
            if (text.Contains('\0'))
                throw new ArgumentException(parameter + " holds a NUL character, which would end it early", parameter);
        }

        static ArgumentException Unpaired(string parameter, EncoderFallbackException e) =>
            new ArgumentException(parameter + " holds an unpaired surrogate (no UTF-8 form)", parameter, e);

                internal static unsafe string? Read(byte* text)
        {
            if (text == null)
                return null;
            return Marshal.PtrToStringUTF8((nint)text);
        }

        internal static unsafe string? Read(nint text) => Read((byte*)text);
    }

    /// <summary>
    /// The GCHandles behind the Tag properties (managed instances): one per
    /// object that has a Tag, stored in the library as the object's managed
    /// instance. A handle is freed when its object's Tag is replaced or
    /// cleared; when its node, manual object or body reports its
    /// destruction (after the host's handlers have seen the notice); when
    /// the host destroys the object through the typed API (items and cameras
    /// send no notice, so this or the end of the engine is when theirs go);
    /// and for whatever is left when the engine (scene objects) or the
    /// physics world (bodies, the world's own Tag) is disposed.
    /// </summary>
    public static class ManagedInstances
    {
        // native object -> (handle, owner); owner is IntPtr.Zero for the
        // scene (one engine at a time) or the physics world of a body.
        static readonly System.Collections.Generic.Dictionary<IntPtr, Entry> live =
            new System.Collections.Generic.Dictionary<IntPtr, Entry>();

        struct Entry
        {
            public GCHandle Handle;
            public IntPtr Owner;
        }

        /// <summary>How many GCHandles the layer holds now.</summary>
        public static int Count { get { return live.Count; } }

        internal static IntPtr Set(IntPtr native, IntPtr owner, object? value)
        {
            Free(native);
            if (value == null)
                return IntPtr.Zero;
            var handle = GCHandle.Alloc(value);
            live[native] = new Entry { Handle = handle, Owner = owner };
            return GCHandle.ToIntPtr(handle);
        }

        internal static object? Get(IntPtr instance)
        {
            return instance == IntPtr.Zero ? null : GCHandle.FromIntPtr(instance).Target;
        }

        internal static void Free(IntPtr native)
        {
            Entry entry;
            if (live.TryGetValue(native, out entry)) {
                live.Remove(native);
                entry.Handle.Free();
            }
        }

        internal static void FreeOwnedBy(IntPtr owner)
        {
            var gone = new System.Collections.Generic.List<IntPtr>();
            foreach (var pair in live)
                if (pair.Value.Owner == owner)
                    gone.Add(pair.Key);
            foreach (var native in gone)
                Free(native);
        }
    }
}
