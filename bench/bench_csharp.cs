// The C# call benchmark on Mono: SceneNode SetPosition + GetPosition through
// the raw class (MorvoEngineNative.Native, float[] vectors) against the same
// pair through a bare blittable P/Invoke of the raw exports, and against C
// calling the exports through dlsym pointers (csharp_pair_baseline.c). The
// typed API is .NET's (bench/dotnet); Mono cannot build it. The three sides
// alternate run by run on one node; each figure is the median.
//
//   mono bench_csharp.exe [runs] [pairs per run]       (from the run directory)
//
// Prints its figures, then "row" lines for bench/run_all.sh.
using System;
using System.Collections.Generic;
using System.Numerics;
using System.Runtime.InteropServices;
using System.Security;
using MorvoEngineNative;

static unsafe class BenchCSharp
{
    [DllImport("MorvoEngineNative", EntryPoint = "SceneNode_SetPosition"), SuppressUnmanagedCodeSecurity]
    static extern void RawSetPosition(IntPtr node, float* position);
    [DllImport("MorvoEngineNative", EntryPoint = "SceneNode_GetPosition"), SuppressUnmanagedCodeSecurity]
    static extern void RawGetPosition(IntPtr node, float* position);

    [DllImport("morvo_bench_pair")]
    static extern int PairBaseline_Bind();
    [DllImport("morvo_bench_pair")]
    static extern double PairBaseline_Run(IntPtr node, long pairs, out double checksum);

    static double Typed(IntPtr node, long pairs, out double checksum)
    {
        var watch = System.Diagnostics.Stopwatch.StartNew();
        double sum = 0;
        var position = new float[3];
        var read = new float[3];
        for (long i = 0; i < pairs; ++i) {
            position[0] = i & 1023;
            Native.SceneNode_SetPosition(node, position);
            Native.SceneNode_GetPosition(node, read);
            sum += read[0];
        }
        checksum = sum;
        return watch.Elapsed.TotalSeconds;
    }

    static double Raw(IntPtr node, long pairs, out double checksum)
    {
        var watch = System.Diagnostics.Stopwatch.StartNew();
        double sum = 0;
        var position = stackalloc float[3];
        var read = stackalloc float[3];
        position[1] = position[2] = 0;
        for (long i = 0; i < pairs; ++i) {
            position[0] = i & 1023;
            RawSetPosition(node, position);
            RawGetPosition(node, read);
            sum += read[0];
        }
        checksum = sum;
        return watch.Elapsed.TotalSeconds;
    }

    static double Median(List<double> values)
    {
        values.Sort();
        return values[values.Count / 2];
    }

    static void Row(string name, double ours, double baseline, double ratio, string target, bool met)
    {
        Console.WriteLine("row\t{0}\t{1:0.00}\t{2:0.00}\t{3:0.000}\t{4}\t{5}", name, ours, baseline, ratio, target,
                          met ? "yes" : "no");
    }

    static int Main(string[] args)
    {
        int runs = args.Length > 0 ? int.Parse(args[0]) : 9;
        long pairs = args.Length > 1 ? long.Parse(args[1]) : 2000000;
        var engine = Native.Engine_Create();
        try {
            if (!Native.Engine_Init(engine))
                return 1;
            if (PairBaseline_Bind() == 0) {
                Console.Error.WriteLine("bench_csharp: the C baseline found no exports");
                return 1;
            }
            var node = Native.SceneNode_CreateChildSceneNode(engine, Native.SceneMgr_GetRootNode(Native.Engine_GetSceneManager(engine)));
            double check;
            // Warm-up: every path compiled and in the caches.
            Typed(node, pairs / 10, out check);
            Raw(node, pairs / 10, out check);
            PairBaseline_Run(node, pairs / 10, out check);
            var typed = new List<double>();
            var raw = new List<double>();
            var c = new List<double>();
            double typedSum = 0, rawSum = 0, cSum = 0;
            for (int run = 0; run < runs; ++run) {
                typed.Add(Typed(node, pairs, out typedSum) / pairs * 1e9);
                raw.Add(Raw(node, pairs, out rawSum) / pairs * 1e9);
                c.Add(PairBaseline_Run(node, pairs, out cSum) / pairs * 1e9);
            }
            if (typedSum != rawSum || rawSum != cSum) {
                Console.Error.WriteLine("bench_csharp: the three sides read different positions");
                return 1;
            }
            double t = Median(typed), r = Median(raw), n = Median(c);
            Console.WriteLine("Mono SetPosition + GetPosition, {0} runs of {1} pairs, median ns per pair:", runs, pairs);
            Console.WriteLine("  raw class (float[])      {0,8:0.00}", t);
            Console.WriteLine("  bare blittable P/Invoke  {0,8:0.00}", r);
            Console.WriteLine("  C through dlsym          {0,8:0.00}", n);
            Row("Mono raw class pair vs bare P/Invoke (ns)", t, r, t / r, "reported", true);
            Row("Mono bare P/Invoke pair vs C via dlsym (ns)", r, n, r / n, "reported", true);
        } finally {
            Native.Engine_Destroy(engine);
        }
        return 0;
    }
}
