// Geometry exports: manual objects, manual meshes, triangle picking records.
using System;
using System.Runtime.InteropServices;

namespace MorvoEngineNative
{
    public static partial class Native
    {
        [DllImport(Lib)]
        public static extern void ManualObject_Begin(IntPtr @object, [MarshalAs(UnmanagedType.LPStr)] string materialName, uint operationType);
        // The header takes the operation type as uint32_t; the enum's values are
        // all positive, so the cast keeps them.
        public static void ManualObject_Begin(IntPtr @object, string materialName, OperationType operationType)
        {
            ManualObject_Begin(@object, materialName, (uint)operationType);
        }
        [DllImport(Lib)]
        public static extern void ManualObject_NewPosition(IntPtr @object, float[] position);
        [DllImport(Lib)]
        public static extern void ManualObject_SetNormal(IntPtr @object, float[] normal);
        [DllImport(Lib)]
        public static extern void ManualObject_SetColor(IntPtr @object, float[] colour);
        [DllImport(Lib)]
        public static extern void ManualObject_SetTangent(IntPtr @object, float[] tangent);
        [DllImport(Lib)]
        public static extern void ManualObject_AddTextureCoord(IntPtr @object, float[] uv);
        [DllImport(Lib)]
        public static extern void ManualObject_AddLine(IntPtr @object, uint i0, uint i1);
        [DllImport(Lib)]
        public static extern void ManualObject_AddTriangle(IntPtr @object, uint i0, uint i1, uint i2);
        [DllImport(Lib)]
        public static extern void ManualObject_AddQuad(IntPtr @object, uint i0, uint i1, uint i2, uint i3);
        [DllImport(Lib)]
        public static extern IntPtr ManualObject_End(IntPtr @object);
        // Vertex records are interleaved floats; indices 16-bit (ushort[],
        // use32BitIndices false) or 32-bit (uint[], true).
        [DllImport(Lib)]
        public static extern void MeshManager_CreateManual(IntPtr engine, [MarshalAs(UnmanagedType.LPStr)] string name, uint vertexCount, float[] vertexData, uint indexCount, ushort[] indexData, [MarshalAs(UnmanagedType.I1)] bool use32BitIndices, [MarshalAs(UnmanagedType.I1)] bool hasNormals, [MarshalAs(UnmanagedType.I1)] bool hasColours, [MarshalAs(UnmanagedType.I1)] bool hasTangents, [MarshalAs(UnmanagedType.I1)] bool hasTexCoords);
        [DllImport(Lib)]
        public static extern void MeshManager_CreateManual(IntPtr engine, [MarshalAs(UnmanagedType.LPStr)] string name, uint vertexCount, float[] vertexData, uint indexCount, uint[] indexData, [MarshalAs(UnmanagedType.I1)] bool use32BitIndices, [MarshalAs(UnmanagedType.I1)] bool hasNormals, [MarshalAs(UnmanagedType.I1)] bool hasColours, [MarshalAs(UnmanagedType.I1)] bool hasTangents, [MarshalAs(UnmanagedType.I1)] bool hasTexCoords);
        /// <summary>The record: read it with Marshal.PtrToStructure&lt;MeshUtil&gt;.</summary>
        [DllImport(Lib)]
        public static extern IntPtr MeshUtil_Create(IntPtr node, IntPtr item);
        [DllImport(Lib)]
        public static extern void MeshUtil_Destroy(IntPtr meshUtil);
        [DllImport(Lib)]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool MeshUtil_Raycast(IntPtr meshUtil, float[] ray, [Out] float[] outPoint);
    }
}
