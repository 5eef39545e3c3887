global using System.Numerics;
global using MorvoEngine.Interop;
global using MorvoEngineNative;

// The layer's locals are written before they are read (out values from the
// library, the failure flag): no zeroing on every call.
[module: System.Runtime.CompilerServices.SkipLocalsInit]
