// The C# call benchmark on .NET: SceneNode SetPosition + GetPosition through
// the typed API (liveness and thread checks, guarded entries, exceptions on
// failure) against the same pair through bare blittable [LibraryImport]s of
// the raw exports, and against C calling the exports through dlsym pointers
// (bench/csharp_pair_baseline.c). The raw pair runs twice: with the GC
// transition every P/Invoke makes, and without it ([SuppressGCTransition],
// which the typed layer's per-frame transform imports carry), so the
// attribute's own effect shows; and the guarded entries alone, bare, show
// what the layer's managed checks add. The sides alternate run by run on one node;
// each figure is the median.
//
//   dotnet BenchDotnet.dll [runs] [pairs per run]      (from the run directory)
//
// Prints its figures, then "row" lines for bench/run_all.sh.
using System.Diagnostics;
using System.Numerics;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using MorvoEngine;

static unsafe partial class BenchDotnet
{
    [LibraryImport("MorvoEngineNative", EntryPoint = "SceneNode_SetPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    private static partial void RawSetPosition(nint node, float* position);
    [LibraryImport("MorvoEngineNative", EntryPoint = "SceneNode_GetPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    private static partial void RawGetPosition(nint node, float* position);

    [LibraryImport("morvo_bench_pair")]
    private static partial int PairBaseline_Bind();
    [LibraryImport("morvo_bench_pair")]
    private static partial double PairBaseline_Run(nint node, long pairs, double* checksum);

    static double Typed(SceneNode node, long pairs, out double checksum)
    {
        var watch = Stopwatch.StartNew();
        double sum = 0;
        for (long i = 0; i < pairs; ++i) {
            // A new value each time, as a host computes one (writing one
            // component of a vector in memory, then reading it whole, would
            // stall on store forwarding in this side only).
            node.Position = new Vector3(i & 1023, 0, 0);
            sum += node.Position.X;
        }
        checksum = sum;
        return watch.Elapsed.TotalSeconds;
    }

    static double Raw(nint node, long pairs, out double checksum)
    {
        var watch = Stopwatch.StartNew();
        double sum = 0;
        Vector3 read;
        for (long i = 0; i < pairs; ++i) {
            var position = new Vector3(i & 1023, 0, 0);
            RawSetPosition(node, (float*)&position);
            RawGetPosition(node, (float*)&read);
            sum += read.X;
        }
        checksum = sum;
        return watch.Elapsed.TotalSeconds;
    }

    static double RawNoGc(nint node, long pairs, out double checksum)
    {
        var watch = Stopwatch.StartNew();
        double sum = 0;
        Vector3 read;
        for (long i = 0; i < pairs; ++i) {
            var position = new Vector3(i & 1023, 0, 0);
            // The generated imports: the transform pair without the transition.
            MorvoEngine.Interop.Raw.SceneNode_SetPosition(node, (float*)&position);
            MorvoEngine.Interop.Raw.SceneNode_GetPosition(node, (float*)&read);
            sum += read.X;
        }
        checksum = sum;
        return watch.Elapsed.TotalSeconds;
    }

    static double GuardedBare(nint node, long pairs, out double checksum)
    {
        var watch = Stopwatch.StartNew();
        double sum = 0;
        Vector3 read;
        int failed = 0;
        for (long i = 0; i < pairs; ++i) {
            var position = new Vector3(i & 1023, 0, 0);
            MorvoEngine.Interop.Guarded.Guarded_SceneNode_SetPosition(node, (float*)&position, &failed);
            MorvoEngine.Interop.Guarded.Guarded_SceneNode_GetPosition(node, (float*)&read, &failed);
            sum += read.X;
        }
        checksum = sum + failed;
        return watch.Elapsed.TotalSeconds;
    }

    static double C(nint node, long pairs, out double checksum)
    {
        double sum;
        double seconds = PairBaseline_Run(node, pairs, &sum);
        checksum = sum;
        return seconds;
    }

    static double Median(List<double> values)
    {
        values.Sort();
        return values[values.Count / 2];
    }

    static void Row(string name, double ours, double baseline, string target, bool met)
    {
        Console.WriteLine("row\t{0}\t{1:0.00}\t{2:0.00}\t{3:0.000}\t{4}\t{5}", name, ours, baseline, ours / baseline,
                          target, met ? "yes" : "no");
    }

    static int Main(string[] args)
    {
        int runs = args.Length > 0 ? int.Parse(args[0]) : 9;
        long pairs = args.Length > 1 ? long.Parse(args[1]) : 4000000;
        using var engine = new Engine(showConfigDialog: false);
        if (!engine.Init())
            return 1;
        if (PairBaseline_Bind() == 0) {
            Console.Error.WriteLine("BenchDotnet: the C baseline found no exports");
            return 1;
        }
        var node = engine.SceneManager.Root.CreateChild();
        nint raw = node.Handle;
        var sides = new (string Name, Func<long, (double, double)> Run, List<double> Times)[] {
            ("typed API (guarded, checked)", p => (Typed(node, p, out var s), s), new()),
            ("bare LibraryImport", p => (Raw(raw, p, out var s), s), new()),
            ("bare LibraryImport, no GC transition", p => (RawNoGc(raw, p, out var s), s), new()),
            ("C through dlsym", p => (C(raw, p, out var s), s), new()),
            ("the guarded entries, bare LibraryImport", p => (GuardedBare(raw, p, out var s), s), new()),
        };
        // Warm-up: each side called often enough for the runtime to compile
        // it at its final tier (as a host's per-frame code is), rather than
        // timing on-stack-replacement code, then in the caches.
        for (int i = 0; i < 100; ++i)
            foreach (var side in sides)
                side.Run(1000);
        Thread.Sleep(500);
        for (int i = 0; i < 100; ++i)
            foreach (var side in sides)
                side.Run(1000);
        foreach (var side in sides)
            side.Run(pairs / 4);
        double? checksum = null;
        for (int run = 0; run < runs; ++run)
            for (int k = 0; k < sides.Length; ++k) {
                var side = sides[(k + run) % sides.Length];
                var (seconds, sum) = side.Run(pairs);
                if (checksum is { } seen && seen != sum) {
                    Console.Error.WriteLine("BenchDotnet: the sides read different positions");
                    return 1;
                }
                checksum = sum;
                side.Times.Add(seconds / pairs * 1e9);
            }
        Console.WriteLine(".NET {0}: SetPosition + GetPosition, {1} runs of {2} pairs, median ns per pair:",
                          Environment.Version, runs, pairs);
        foreach (var side in sides)
            Console.WriteLine("  {0,-38} {1,8:0.00}", side.Name, Median(side.Times));
        double typed = Median(sides[0].Times), bare = Median(sides[1].Times), noGc = Median(sides[2].Times),
               c = Median(sides[3].Times);
        Row(".NET typed pair vs bare LibraryImport (ns)", typed, bare, "<= 1.30", typed / bare <= 1.30);
        Row(".NET typed pair vs C via dlsym (ns)", typed, c, "<= 2.00", typed / c <= 2.0);
        Row(".NET bare LibraryImport: GC transition vs none (ns)", bare, noGc, "reported", true);
        return 0;
    }
}
