// Every case in a child process: `dotnet Host.dll ...` in the run
// directory, the library found through the library path. One window at a
// time (xunit.runner.json turns parallel runs off).
using System.Diagnostics;
using Xunit;
using Xunit.Abstractions;

public class HostTests(ITestOutputHelper output)
{
    static readonly string RunDir = Environment.GetEnvironmentVariable("MORVO_RUN_DIR") is { Length: > 0 } dir
        ? dir : Path.GetFullPath(Path.Combine(AppContext.BaseDirectory, "../../../../../../../build/run"));
    static readonly string HostDll = Path.Combine(AppContext.BaseDirectory, "Host.dll");

    (int code, string text) Host(params string[] args) => HostWith(RunDir, args);

    // The library copied away from the run directory's data: it finds its
    // data beside itself, and a start-up in a folder without plugins.cfg must find none.
    static string LibraryAlone()
    {
        string dir = Path.Combine(Path.GetTempPath(), "morvo-library-alone-" + Environment.ProcessId);
        Directory.CreateDirectory(dir);
        var library = new FileInfo(Path.Combine(RunDir, "libMorvoEngineNative.so"));
        File.Copy(library.ResolveLinkTarget(true)?.FullName ?? library.FullName,
                  Path.Combine(dir, "libMorvoEngineNative.so"), true);
        return dir;
    }

    (int code, string text) HostWith(string libraryPath, params string[] args)
    {
        var start = new ProcessStartInfo("dotnet") {
            WorkingDirectory = RunDir, RedirectStandardOutput = true, RedirectStandardError = true };
        start.ArgumentList.Add(HostDll);
        foreach (var a in args)
            start.ArgumentList.Add(a);
        start.Environment["LD_LIBRARY_PATH"] = libraryPath;
        start.Environment.Remove("MORVO_CONFIG_DIALOG");
        using var p = Process.Start(start)!;
        var stderr = p.StandardError.ReadToEndAsync();
        string text = p.StandardOutput.ReadToEnd();
        if (!p.WaitForExit(240_000)) {
            p.Kill(true);
            return (-1, text + "\n(killed after 240 s)");
        }
        text += stderr.Result;
        output.WriteLine(text);
        return (p.ExitCode, text);
    }

    public static IEnumerable<object[]> MistakeNames => Mistakes.Names.Select(n => new object[] { n });

    [Theory]
    [MemberData(nameof(MistakeNames))]
    public void MistakeEndsInAManagedException(string name)
    {
        var (code, text) = Host("mistake", name);
        Assert.True(code == 0, "exit " + code + (code > 128 ? " (signal " + (code - 128) + ")" : "") + ":\n" + text);
    }

    [Fact]
    public void TypedApiFailuresCallbacksAndHandles()
    {
        var (code, text) = HostWith(LibraryAlone(), "typed");
        Assert.True(code == 0, text);
        Assert.Contains("all checks passed", text);
    }
}
