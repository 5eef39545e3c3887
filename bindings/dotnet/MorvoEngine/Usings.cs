global using System.Numerics;
global using MorvoEngine.Interop;
global using MorvoEngineNative;
