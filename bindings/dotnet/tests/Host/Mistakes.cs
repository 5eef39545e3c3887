static class Mistakes
{
    internal static int List() => 0;
    internal static int Run(string name) => 0;
}
