// The managed tests' child processes (see Host.csproj).
return args switch {
    ["typed"] => TypedTest.Run(),
    ["mistakes"] => Mistakes.List(),
    ["mistake", var name] => Mistakes.Run(name),
    _ => Usage(),
};

static int Usage()
{
    Console.Error.WriteLine("usage: Host typed | mistakes | mistake <name>");
    return 2;
}
