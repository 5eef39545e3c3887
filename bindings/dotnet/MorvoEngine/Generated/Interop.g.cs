// Generated from bindings/exports.json by
//     python3 scripts/exports.py generate include bindings/exports.json
// (the ExportList test fails when it is out of date); do not edit.
//
// Raw: the exports of libMorvoEngineNative.so as they are. Guarded: one
// entry per export, Guarded_<Name>(<the export's arguments>, int* failed),
// which calls the export and catches what it raises: on success *failed is
// left as it was (zero it first); on failure it holds the error's kind and
// Guarded_GetLastError describes it. Every type is blittable: handles nint,
// callbacks unmanaged function pointers, bool one byte (0 or 1), strings
// zero-terminated UTF-8 bytes, vectors float*. A printf-style export takes
// its text as the argument of its format.
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace MorvoEngine.Interop;

/// <summary>The calling thread's last failure of a guarded entry (include/morvoengine/guarded.h).</summary>
[StructLayout(LayoutKind.Sequential)]
public struct MorvoError
{
    public int Kind;            // MorvoErrorKind
    public int Number;          // the renderer's exception number, else 0
    public nint Source;         // the renderer's source, else ""
    public nint Description;    // the renderer's description, what(), or the check's message
    public nint TypeName;       // "Ogre::InvalidStateException", "std::out_of_range", ...
}

/// <summary>One hit of a ray query, 24 bytes.</summary>
[StructLayout(LayoutKind.Sequential)]
public struct RaySceneQueryResultEntry
{
    public float Distance;      // along the ray, from its origin
    public nint Movable;        // the object hit
    public nint WorldFragment;  // not used
}

/// <summary>The exports as they are: nothing caught (a C++ exception ends the process).</summary>
public static unsafe partial class Raw
{
    const string Lib = "MorvoEngineNative";

    [LibraryImport(Lib, EntryPoint = "Engine_Create")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Engine_Create();

    [LibraryImport(Lib, EntryPoint = "Engine_Destroy")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_Destroy(nint engine);

    [LibraryImport(Lib, EntryPoint = "Engine_Init")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Engine_Init(nint engine);

    [LibraryImport(Lib, EntryPoint = "Engine_Run")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial int Engine_Run(nint engine);

    [LibraryImport(Lib, EntryPoint = "Engine_SetOnUpdateCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetOnUpdateCallback(nint engine, delegate* unmanaged[Cdecl]<float, void> callback);

    [LibraryImport(Lib, EntryPoint = "Engine_SetOnDestroyCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetOnDestroyCallback(nint engine, delegate* unmanaged[Cdecl]<void> callback);

    [LibraryImport(Lib, EntryPoint = "Engine_SetOnUpdateGUICallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetOnUpdateGUICallback(nint engine, delegate* unmanaged[Cdecl]<void> callback);

    [LibraryImport(Lib, EntryPoint = "Engine_SetOnNodeDestroyedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetOnNodeDestroyedCallback(nint engine, delegate* unmanaged[Cdecl]<nint, void> callback);

    [LibraryImport(Lib, EntryPoint = "Engine_SetOnMovableObjectDestroyedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetOnMovableObjectDestroyedCallback(nint engine, delegate* unmanaged[Cdecl]<nint, void> callback);

    [LibraryImport(Lib, EntryPoint = "Engine_SetOnKeyPressedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetOnKeyPressedCallback(nint engine, delegate* unmanaged[Cdecl]<int, void> callback);

    [LibraryImport(Lib, EntryPoint = "Engine_SetOnKeyReleasedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetOnKeyReleasedCallback(nint engine, delegate* unmanaged[Cdecl]<int, void> callback);

    [LibraryImport(Lib, EntryPoint = "Engine_SetOnMouseMovedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetOnMouseMovedCallback(nint engine, delegate* unmanaged[Cdecl]<int, int, void> callback);

    [LibraryImport(Lib, EntryPoint = "Engine_SetOnMouseButtonDownCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetOnMouseButtonDownCallback(nint engine, delegate* unmanaged[Cdecl]<byte, void> callback);

    [LibraryImport(Lib, EntryPoint = "Engine_SetOnMouseButtonUpCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetOnMouseButtonUpCallback(nint engine, delegate* unmanaged[Cdecl]<byte, void> callback);

    [LibraryImport(Lib, EntryPoint = "Engine_GetSceneManager")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Engine_GetSceneManager(nint engine);

    [LibraryImport(Lib, EntryPoint = "Engine_GetWindowSize")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_GetWindowSize(nint engine, uint* width, uint* height);

    [LibraryImport(Lib, EntryPoint = "Engine_GetMouseState")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial uint Engine_GetMouseState(int* x, int* y);

    [LibraryImport(Lib, EntryPoint = "Engine_SetInputGameMode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetInputGameMode(nint engine, byte enabled);

    [LibraryImport(Lib, EntryPoint = "Engine_GetException")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte* Engine_GetException(nint engine);

    [LibraryImport(Lib, EntryPoint = "Engine_SetSSAOEnabled")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetSSAOEnabled(nint engine, byte enabled);

    [LibraryImport(Lib, EntryPoint = "Engine_Quit")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_Quit(nint engine);

    [LibraryImport(Lib, EntryPoint = "Engine_CreateGameWorkspace")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Engine_CreateGameWorkspace(nint engine, nint camera);

    [LibraryImport(Lib, EntryPoint = "Engine_CreateEditorWorkspace")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Engine_CreateEditorWorkspace(nint engine, nint camera);

    [LibraryImport(Lib, EntryPoint = "Engine_CreatePickingWorkspace")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Engine_CreatePickingWorkspace(nint engine, nint camera);

    [LibraryImport(Lib, EntryPoint = "Engine_DestroyWorkspace")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_DestroyWorkspace(nint engine, nint workspace);

    [LibraryImport(Lib, EntryPoint = "Engine_SetWorkspaceEnabled")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Engine_SetWorkspaceEnabled(nint workspace, byte enabled);

    [LibraryImport(Lib, EntryPoint = "ManualObject_Begin")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ManualObject_Begin(nint @object, byte* materialName, uint operationType);

    [LibraryImport(Lib, EntryPoint = "ManualObject_NewPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ManualObject_NewPosition(nint @object, float* position);

    [LibraryImport(Lib, EntryPoint = "ManualObject_SetNormal")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ManualObject_SetNormal(nint @object, float* normal);

    [LibraryImport(Lib, EntryPoint = "ManualObject_SetColor")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ManualObject_SetColor(nint @object, float* colour);

    [LibraryImport(Lib, EntryPoint = "ManualObject_SetTangent")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ManualObject_SetTangent(nint @object, float* tangent);

    [LibraryImport(Lib, EntryPoint = "ManualObject_AddTextureCoord")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ManualObject_AddTextureCoord(nint @object, float* uv);

    [LibraryImport(Lib, EntryPoint = "ManualObject_AddLine")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ManualObject_AddLine(nint @object, uint i0, uint i1);

    [LibraryImport(Lib, EntryPoint = "ManualObject_AddTriangle")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ManualObject_AddTriangle(nint @object, uint i0, uint i1, uint i2);

    [LibraryImport(Lib, EntryPoint = "ManualObject_AddQuad")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ManualObject_AddQuad(nint @object, uint i0, uint i1, uint i2, uint i3);

    [LibraryImport(Lib, EntryPoint = "ManualObject_End")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint ManualObject_End(nint @object);

    [LibraryImport(Lib, EntryPoint = "MeshManager_CreateManual")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void MeshManager_CreateManual(nint engine, byte* name, uint vertexCount, void* vertexData, uint indexCount, void* indexData, byte use32BitIndices, byte hasNormals, byte hasColours, byte hasTangents, byte hasTexCoords);

    [LibraryImport(Lib, EntryPoint = "MeshUtil_Create")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint MeshUtil_Create(nint node, nint item);

    [LibraryImport(Lib, EntryPoint = "MeshUtil_Destroy")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void MeshUtil_Destroy(nint meshUtil);

    [LibraryImport(Lib, EntryPoint = "MeshUtil_Raycast")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte MeshUtil_Raycast(nint meshUtil, float* ray, float* outPoint);

    [LibraryImport(Lib, EntryPoint = "ImGui_ShowDemoWindow")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_ShowDemoWindow(byte* open);

    [LibraryImport(Lib, EntryPoint = "ImGui_Begin")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_Begin(byte* name, byte* open, int windowFlags);

    [LibraryImport(Lib, EntryPoint = "ImGui_End")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_End();

    [LibraryImport(Lib, EntryPoint = "ImGui_InputText")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_InputText(byte* label, byte* buffer, nuint capacity, int inputTextFlags);

    [LibraryImport(Lib, EntryPoint = "ImGui_InputTextMultiline")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_InputTextMultiline(byte* label, byte* buffer, nuint capacity, float* size, int inputTextFlags);

    [LibraryImport(Lib, EntryPoint = "ImGui_IsItemActive")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_IsItemActive();

    [LibraryImport(Lib, EntryPoint = "ImGui_InputFloat")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_InputFloat(byte* label, float* value, float step, float stepFast, int decimals);

    [LibraryImport(Lib, EntryPoint = "ImGui_InputFloat2")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_InputFloat2(byte* label, float* values, int decimals);

    [LibraryImport(Lib, EntryPoint = "ImGui_InputFloat3")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_InputFloat3(byte* label, float* values, int decimals);

    [LibraryImport(Lib, EntryPoint = "ImGui_InputDouble")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_InputDouble(byte* label, double* value, double step, double stepFast);

    [LibraryImport(Lib, EntryPoint = "ImGui_InputInt")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_InputInt(byte* label, int* value, int step, int stepFast);

    [LibraryImport(Lib, EntryPoint = "ImGui_SliderFloat")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_SliderFloat(byte* label, float* value, float minimum, float maximum);

    [LibraryImport(Lib, EntryPoint = "ImGui_SliderFloat2")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_SliderFloat2(byte* label, float* values, float minimum, float maximum);

    [LibraryImport(Lib, EntryPoint = "ImGui_SliderFloat3")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_SliderFloat3(byte* label, float* values, float minimum, float maximum);

    [LibraryImport(Lib, EntryPoint = "ImGui_CheckBox")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_CheckBox(byte* label, byte* value);

    [LibraryImport(Lib, EntryPoint = "ImGui_TreeNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_TreeNode(byte* label);

    [LibraryImport(Lib, EntryPoint = "ImGui_TreeNodeEx")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_TreeNodeEx(byte* label, int treeNodeFlags);

    [LibraryImport(Lib, EntryPoint = "ImGui_TreePop")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_TreePop();

    [LibraryImport(Lib, EntryPoint = "ImGui_BeginCombo")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_BeginCombo(byte* label, byte* preview, int comboFlags);

    [LibraryImport(Lib, EntryPoint = "ImGui_EndCombo")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_EndCombo();

    [LibraryImport(Lib, EntryPoint = "ImGui_EndPopup")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_EndPopup();

    [LibraryImport(Lib, EntryPoint = "ImGui_Selectable")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_Selectable(byte* label, byte selected, int selectableFlags, float* size);

    [LibraryImport(Lib, EntryPoint = "ImGui_CollapsingHeader")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_CollapsingHeader(byte* label, byte* open, int treeNodeFlags);

    [LibraryImport(Lib, EntryPoint = "ImGui_SetItemDefaultFocus")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_SetItemDefaultFocus();

    [LibraryImport(Lib, EntryPoint = "ImGui_IsItemClicked")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_IsItemClicked(int mouseButton);

    [LibraryImport(Lib, EntryPoint = "ImGui_KeyShift")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_KeyShift();

    [LibraryImport(Lib, EntryPoint = "ImGui_KeyCtrl")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_KeyCtrl();

    [LibraryImport(Lib, EntryPoint = "ImGui_KeyAlt")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_KeyAlt();

    [LibraryImport(Lib, EntryPoint = "ImGui_KeySuper")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_KeySuper();

    [LibraryImport(Lib, EntryPoint = "ImGui_IsKeyDown")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_IsKeyDown(int scancode);

    [LibraryImport(Lib, EntryPoint = "ImGui_GetTreeNodeToLabelSpacing")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial float ImGui_GetTreeNodeToLabelSpacing();

    [LibraryImport(Lib, EntryPoint = "ImGui_Indent")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_Indent(float width);

    [LibraryImport(Lib, EntryPoint = "ImGui_Unindent")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_Unindent(float width);

    [LibraryImport(Lib, EntryPoint = "ImGui_GetFontSize")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial float ImGui_GetFontSize();

    [LibraryImport(Lib, EntryPoint = "ImGui_PushStyleVarFloat")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_PushStyleVarFloat(int styleVar, float value);

    [LibraryImport(Lib, EntryPoint = "ImGui_PushStyleVarVec2")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_PushStyleVarVec2(int styleVar, float* value);

    [LibraryImport(Lib, EntryPoint = "ImGui_PopStyleVar")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_PopStyleVar(int count);

    [LibraryImport(Lib, EntryPoint = "ImGui_SameLine")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_SameLine(float offsetFromStart, float spacing);

    [LibraryImport(Lib, EntryPoint = "ImGui_AlignTextToFramePadding")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_AlignTextToFramePadding();

    [LibraryImport(Lib, EntryPoint = "ImGui_PushItemWidth")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_PushItemWidth(float width);

    [LibraryImport(Lib, EntryPoint = "ImGui_IsPopupOpen")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_IsPopupOpen(byte* id);

    [LibraryImport(Lib, EntryPoint = "ImGui_OpenPopup")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_OpenPopup(byte* id);

    [LibraryImport(Lib, EntryPoint = "ImGui_BeginPopupModal")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_BeginPopupModal(byte* name, int windowFlags);

    [LibraryImport(Lib, EntryPoint = "ImGui_CloseCurrentPopup")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void ImGui_CloseCurrentPopup();

    [LibraryImport(Lib, EntryPoint = "ImGui_Button")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte ImGui_Button(byte* label, float* size);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_Create")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint NewtonWorld_Create();

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_Destroy")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_Destroy(nint world);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_SetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_SetManagedInstance(nint world, nint managedInstance);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_GetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint NewtonWorld_GetManagedInstance(nint world);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_SetOnBodyDestroyedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_SetOnBodyDestroyedCallback(nint world, delegate* unmanaged[Cdecl]<nint, void> callback);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_SetGravity")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_SetGravity(nint world, float* gravity);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_GetGravity")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_GetGravity(nint world, float* gravity);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_SetTimeScale")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_SetTimeScale(nint world, float timeScale);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_GetTimeScale")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial float NewtonWorld_GetTimeScale(nint world);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_SetInterpolation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_SetInterpolation(nint world, byte interpolate);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_GetInterpolation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte NewtonWorld_GetInterpolation(nint world);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_Update")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_Update(nint world, float elapsed);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_InvalidateCache")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_InvalidateCache(nint world);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_CreateBox")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint NewtonWorld_CreateBox(nint world, float dx, float dy, float dz, int shapeId, float* offsetMatrix);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_CreateSphere")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint NewtonWorld_CreateSphere(nint world, float radius, int shapeId, float* offsetMatrix);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_DestroyCollision")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_DestroyCollision(nint collision);

    [LibraryImport(Lib, EntryPoint = "?NewtonWorld_SetTimestep@@YAXPEBVNewtonWorld@@M@Z")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_SetTimestep(nint world, float seconds);

    [LibraryImport(Lib, EntryPoint = "?NewtonWorld_GetTimestep@@YAMPEBVNewtonWorld@@@Z")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial float NewtonWorld_GetTimestep(nint world);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_CreateDynamicBody")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint NewtonWorld_CreateDynamicBody(nint world, nint collision, float* matrix);

    [LibraryImport(Lib, EntryPoint = "NewtonWorld_DestroyBody")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonWorld_DestroyBody(nint body);

    [LibraryImport(Lib, EntryPoint = "NewtonBody_SetMassProperties")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonBody_SetMassProperties(nint body, float mass, nint collision);

    [LibraryImport(Lib, EntryPoint = "NewtonBody_SetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonBody_SetManagedInstance(nint body, nint managedInstance);

    [LibraryImport(Lib, EntryPoint = "NewtonBody_GetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint NewtonBody_GetManagedInstance(nint body);

    [LibraryImport(Lib, EntryPoint = "NewtonBody_SetSceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void NewtonBody_SetSceneNode(nint body, nint node);

    [LibraryImport(Lib, EntryPoint = "NewtonBody_GetSceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint NewtonBody_GetSceneNode(nint body);

    [LibraryImport(Lib, EntryPoint = "NewtonBody_GetPositionAndRotation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void NewtonBody_GetPositionAndRotation(nint body, float* position, float* rotation);

    [LibraryImport(Lib, EntryPoint = "SceneNode_SetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_SetManagedInstance(nint node, nint instance);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneNode_GetManagedInstance(nint node);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetChildManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneNode_GetChildManagedInstance(nint node, int index);

    [LibraryImport(Lib, EntryPoint = "MovableObject_SetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void MovableObject_SetManagedInstance(nint @object, nint instance);

    [LibraryImport(Lib, EntryPoint = "MovableObject_GetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint MovableObject_GetManagedInstance(nint @object);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_GetRootNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneMgr_GetRootNode(nint sceneManager);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_CreateSceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneMgr_CreateSceneNode(nint engine, nint sceneManager);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_DestroySceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneMgr_DestroySceneNode(nint sceneManager, nint node);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_FindSceneNodeByID")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneMgr_FindSceneNodeByID(nint sceneManager, uint id);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_FindSceneNodeByName")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneMgr_FindSceneNodeByName(nint sceneManager, byte* name);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetID")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial uint SceneNode_GetID(nint node);

    [LibraryImport(Lib, EntryPoint = "SceneNode_AddChild")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_AddChild(nint node, nint child);

    [LibraryImport(Lib, EntryPoint = "SceneNode_RemoveChild")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_RemoveChild(nint node, nint child);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetNumChildren")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial ulong SceneNode_GetNumChildren(nint node);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetChild")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneNode_GetChild(nint node, int index);

    [LibraryImport(Lib, EntryPoint = "SceneNode_CreateChildSceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneNode_CreateChildSceneNode(nint engine, nint parent);

    [LibraryImport(Lib, EntryPoint = "SceneNode_SetName")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_SetName(nint node, byte* name);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetName")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte* SceneNode_GetName(nint node);

    [LibraryImport(Lib, EntryPoint = "SceneNode_AttachObject")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_AttachObject(nint node, nint @object);

    [LibraryImport(Lib, EntryPoint = "SceneNode_DetachObject")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_DetachObject(nint node, nint @object);

    [LibraryImport(Lib, EntryPoint = "SceneNode_SetPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_SetPosition(nint node, float* position);

    [LibraryImport(Lib, EntryPoint = "SceneNode_SetWorldPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_SetWorldPosition(nint node, float* position);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_GetPosition(nint node, float* @out);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetWorldPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_GetWorldPosition(nint node, float* @out);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetWorldPositionUpdate")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_GetWorldPositionUpdate(nint node, float* @out);

    [LibraryImport(Lib, EntryPoint = "SceneNode_SetOrientation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_SetOrientation(nint node, float* orientation);

    [LibraryImport(Lib, EntryPoint = "SceneNode_SetWorldOrientation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_SetWorldOrientation(nint node, float* orientation);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetOrientation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_GetOrientation(nint node, float* @out);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetWorldOrientation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_GetWorldOrientation(nint node, float* @out);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetWorldOrientationUpdate")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_GetWorldOrientationUpdate(nint node, float* @out);

    [LibraryImport(Lib, EntryPoint = "SceneNode_SetScale")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_SetScale(nint node, float* scale);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetScale")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_GetScale(nint node, float* @out);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetWorldScale")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_GetWorldScale(nint node, float* @out);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetWorldScaleUpdate")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void SceneNode_GetWorldScaleUpdate(nint node, float* @out);

    [LibraryImport(Lib, EntryPoint = "SceneNode_GetAllChildPositions")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_GetAllChildPositions(nint node, float* @out);

    [LibraryImport(Lib, EntryPoint = "SceneNode_UpdateTransform")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial float* SceneNode_UpdateTransform(nint node);

    [LibraryImport(Lib, EntryPoint = "SceneNode_LookAt")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_LookAt(nint node, float* target, int relativeTo);

    [LibraryImport(Lib, EntryPoint = "SceneNode_Translate")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_Translate(nint node, float* offset, int relativeTo);

    [LibraryImport(Lib, EntryPoint = "SceneNode_Yaw")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_Yaw(nint node, float radians, int relativeTo);

    [LibraryImport(Lib, EntryPoint = "SceneNode_Pitch")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_Pitch(nint node, float radians, int relativeTo);

    [LibraryImport(Lib, EntryPoint = "SceneNode_Roll")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneNode_Roll(nint node, float radians, int relativeTo);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_CreateItem")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneMgr_CreateItem(nint engine, nint sceneManager, byte* meshName);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_DestroyItem")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneMgr_DestroyItem(nint sceneManager, nint item);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_CreateCamera")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneMgr_CreateCamera(nint engine, nint sceneManager, byte* name);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_DestroyCamera")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneMgr_DestroyCamera(nint sceneManager, nint camera);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_CreateManualObject")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneMgr_CreateManualObject(nint engine, nint sceneManager);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_DestroyManualObject")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneMgr_DestroyManualObject(nint sceneManager, nint @object);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_CreateRayQuery")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint SceneMgr_CreateRayQuery(nint sceneManager, float* ray);

    [LibraryImport(Lib, EntryPoint = "SceneMgr_DestroyRayQuery")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void SceneMgr_DestroyRayQuery(nint sceneManager, nint query);

    [LibraryImport(Lib, EntryPoint = "RaySceneQuery_Execute")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint RaySceneQuery_Execute(nint query);

    [LibraryImport(Lib, EntryPoint = "RaySceneQueryResult_GetNumEntries")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial ulong RaySceneQueryResult_GetNumEntries(nint result);

    [LibraryImport(Lib, EntryPoint = "RaySceneQueryResult_GetEntry")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void RaySceneQueryResult_GetEntry(nint result, ulong index, RaySceneQueryResultEntry* @out);

    [LibraryImport(Lib, EntryPoint = "MovableObject_GetParentSceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint MovableObject_GetParentSceneNode(nint @object);

    [LibraryImport(Lib, EntryPoint = "MovableObject_SetCastShadows")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void MovableObject_SetCastShadows(nint @object, byte castShadows);

    [LibraryImport(Lib, EntryPoint = "MovableObject_AddVisibilityFlags")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void MovableObject_AddVisibilityFlags(nint @object, uint flags);

    [LibraryImport(Lib, EntryPoint = "MovableObject_RemoveVisibilityFlags")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void MovableObject_RemoveVisibilityFlags(nint @object, uint flags);

    [LibraryImport(Lib, EntryPoint = "MovableObject_GetVisibilityFlags")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial uint MovableObject_GetVisibilityFlags(nint @object);

    [LibraryImport(Lib, EntryPoint = "Item_SetMaterial")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Item_SetMaterial(nint item, byte* name);

    [LibraryImport(Lib, EntryPoint = "Item_SetCustomParameter")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Item_SetCustomParameter(nint item, ulong index, float* value);

    [LibraryImport(Lib, EntryPoint = "Camera_GetViewportRay")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Camera_GetViewportRay(nint camera, float x, float y, float* outRay);
}

/// <summary>The guarded entries: every failure a record, never an unwinding.</summary>
public static unsafe partial class Guarded
{
    const string Lib = "MorvoEngineNative";

    [LibraryImport(Lib, EntryPoint = "Guarded_GetLastError")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial int Guarded_GetLastError(MorvoError* error);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_Create")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_Engine_Create(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_Destroy")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_Destroy(nint engine, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_Init")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_Engine_Init(nint engine, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_Run")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial int Guarded_Engine_Run(nint engine, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetOnUpdateCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetOnUpdateCallback(nint engine, delegate* unmanaged[Cdecl]<float, void> callback, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetOnDestroyCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetOnDestroyCallback(nint engine, delegate* unmanaged[Cdecl]<void> callback, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetOnUpdateGUICallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetOnUpdateGUICallback(nint engine, delegate* unmanaged[Cdecl]<void> callback, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetOnNodeDestroyedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetOnNodeDestroyedCallback(nint engine, delegate* unmanaged[Cdecl]<nint, void> callback, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetOnMovableObjectDestroyedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetOnMovableObjectDestroyedCallback(nint engine, delegate* unmanaged[Cdecl]<nint, void> callback, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetOnKeyPressedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetOnKeyPressedCallback(nint engine, delegate* unmanaged[Cdecl]<int, void> callback, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetOnKeyReleasedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetOnKeyReleasedCallback(nint engine, delegate* unmanaged[Cdecl]<int, void> callback, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetOnMouseMovedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetOnMouseMovedCallback(nint engine, delegate* unmanaged[Cdecl]<int, int, void> callback, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetOnMouseButtonDownCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetOnMouseButtonDownCallback(nint engine, delegate* unmanaged[Cdecl]<byte, void> callback, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetOnMouseButtonUpCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetOnMouseButtonUpCallback(nint engine, delegate* unmanaged[Cdecl]<byte, void> callback, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_GetSceneManager")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_Engine_GetSceneManager(nint engine, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_GetWindowSize")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_GetWindowSize(nint engine, uint* width, uint* height, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_GetMouseState")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial uint Guarded_Engine_GetMouseState(int* x, int* y, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetInputGameMode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetInputGameMode(nint engine, byte enabled, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_GetException")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte* Guarded_Engine_GetException(nint engine, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetSSAOEnabled")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetSSAOEnabled(nint engine, byte enabled, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_Quit")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_Quit(nint engine, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_CreateGameWorkspace")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_Engine_CreateGameWorkspace(nint engine, nint camera, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_CreateEditorWorkspace")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_Engine_CreateEditorWorkspace(nint engine, nint camera, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_CreatePickingWorkspace")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_Engine_CreatePickingWorkspace(nint engine, nint camera, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_DestroyWorkspace")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_DestroyWorkspace(nint engine, nint workspace, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Engine_SetWorkspaceEnabled")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Engine_SetWorkspaceEnabled(nint workspace, byte enabled, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ManualObject_Begin")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ManualObject_Begin(nint @object, byte* materialName, uint operationType, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ManualObject_NewPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ManualObject_NewPosition(nint @object, float* position, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ManualObject_SetNormal")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ManualObject_SetNormal(nint @object, float* normal, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ManualObject_SetColor")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ManualObject_SetColor(nint @object, float* colour, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ManualObject_SetTangent")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ManualObject_SetTangent(nint @object, float* tangent, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ManualObject_AddTextureCoord")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ManualObject_AddTextureCoord(nint @object, float* uv, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ManualObject_AddLine")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ManualObject_AddLine(nint @object, uint i0, uint i1, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ManualObject_AddTriangle")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ManualObject_AddTriangle(nint @object, uint i0, uint i1, uint i2, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ManualObject_AddQuad")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ManualObject_AddQuad(nint @object, uint i0, uint i1, uint i2, uint i3, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ManualObject_End")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_ManualObject_End(nint @object, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_MeshManager_CreateManual")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_MeshManager_CreateManual(nint engine, byte* name, uint vertexCount, void* vertexData, uint indexCount, void* indexData, byte use32BitIndices, byte hasNormals, byte hasColours, byte hasTangents, byte hasTexCoords, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_MeshUtil_Create")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_MeshUtil_Create(nint node, nint item, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_MeshUtil_Destroy")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_MeshUtil_Destroy(nint meshUtil, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_MeshUtil_Raycast")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_MeshUtil_Raycast(nint meshUtil, float* ray, float* outPoint, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_ShowDemoWindow")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_ShowDemoWindow(byte* open, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_Begin")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_Begin(byte* name, byte* open, int windowFlags, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_End")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_End(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_Text")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_Text(byte* format, byte* text, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_TextWrapped")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_TextWrapped(byte* format, byte* text, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_InputText")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_InputText(byte* label, byte* buffer, nuint capacity, int inputTextFlags, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_InputTextMultiline")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_InputTextMultiline(byte* label, byte* buffer, nuint capacity, float* size, int inputTextFlags, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_IsItemActive")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_IsItemActive(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_InputFloat")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_InputFloat(byte* label, float* value, float step, float stepFast, int decimals, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_InputFloat2")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_InputFloat2(byte* label, float* values, int decimals, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_InputFloat3")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_InputFloat3(byte* label, float* values, int decimals, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_InputDouble")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_InputDouble(byte* label, double* value, double step, double stepFast, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_InputInt")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_InputInt(byte* label, int* value, int step, int stepFast, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_SliderFloat")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_SliderFloat(byte* label, float* value, float minimum, float maximum, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_SliderFloat2")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_SliderFloat2(byte* label, float* values, float minimum, float maximum, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_SliderFloat3")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_SliderFloat3(byte* label, float* values, float minimum, float maximum, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_CheckBox")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_CheckBox(byte* label, byte* value, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_TreeNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_TreeNode(byte* label, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_TreeNodeEx")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_TreeNodeEx(byte* label, int treeNodeFlags, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_TreePop")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_TreePop(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_BeginCombo")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_BeginCombo(byte* label, byte* preview, int comboFlags, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_EndCombo")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_EndCombo(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_EndPopup")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_EndPopup(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_Selectable")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_Selectable(byte* label, byte selected, int selectableFlags, float* size, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_CollapsingHeader")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_CollapsingHeader(byte* label, byte* open, int treeNodeFlags, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_SetItemDefaultFocus")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_SetItemDefaultFocus(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_IsItemClicked")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_IsItemClicked(int mouseButton, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_KeyShift")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_KeyShift(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_KeyCtrl")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_KeyCtrl(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_KeyAlt")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_KeyAlt(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_KeySuper")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_KeySuper(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_IsKeyDown")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_IsKeyDown(int scancode, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_GetTreeNodeToLabelSpacing")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial float Guarded_ImGui_GetTreeNodeToLabelSpacing(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_Indent")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_Indent(float width, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_Unindent")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_Unindent(float width, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_GetFontSize")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial float Guarded_ImGui_GetFontSize(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_PushStyleVarFloat")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_PushStyleVarFloat(int styleVar, float value, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_PushStyleVarVec2")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_PushStyleVarVec2(int styleVar, float* value, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_PopStyleVar")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_PopStyleVar(int count, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_SameLine")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_SameLine(float offsetFromStart, float spacing, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_AlignTextToFramePadding")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_AlignTextToFramePadding(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_PushItemWidth")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_PushItemWidth(float width, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_IsPopupOpen")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_IsPopupOpen(byte* id, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_OpenPopup")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_OpenPopup(byte* id, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_BeginPopupModal")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_BeginPopupModal(byte* name, int windowFlags, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_CloseCurrentPopup")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_ImGui_CloseCurrentPopup(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_ImGui_Button")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_ImGui_Button(byte* label, float* size, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_Create")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_NewtonWorld_Create(int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_Destroy")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_Destroy(nint world, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_SetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_SetManagedInstance(nint world, nint managedInstance, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_GetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_NewtonWorld_GetManagedInstance(nint world, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_SetOnBodyDestroyedCallback")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_SetOnBodyDestroyedCallback(nint world, delegate* unmanaged[Cdecl]<nint, void> callback, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_SetGravity")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_SetGravity(nint world, float* gravity, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_GetGravity")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_GetGravity(nint world, float* gravity, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_SetTimeScale")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_SetTimeScale(nint world, float timeScale, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_GetTimeScale")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial float Guarded_NewtonWorld_GetTimeScale(nint world, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_SetInterpolation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_SetInterpolation(nint world, byte interpolate, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_GetInterpolation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte Guarded_NewtonWorld_GetInterpolation(nint world, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_Update")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_Update(nint world, float elapsed, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_InvalidateCache")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_InvalidateCache(nint world, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_CreateBox")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_NewtonWorld_CreateBox(nint world, float dx, float dy, float dz, int shapeId, float* offsetMatrix, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_CreateSphere")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_NewtonWorld_CreateSphere(nint world, float radius, int shapeId, float* offsetMatrix, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_DestroyCollision")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_DestroyCollision(nint collision, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_SetTimestep")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_SetTimestep(nint world, float seconds, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_GetTimestep")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial float Guarded_NewtonWorld_GetTimestep(nint world, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_CreateDynamicBody")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_NewtonWorld_CreateDynamicBody(nint world, nint collision, float* matrix, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonWorld_DestroyBody")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonWorld_DestroyBody(nint body, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonBody_SetMassProperties")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonBody_SetMassProperties(nint body, float mass, nint collision, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonBody_SetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonBody_SetManagedInstance(nint body, nint managedInstance, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonBody_GetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_NewtonBody_GetManagedInstance(nint body, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonBody_SetSceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_NewtonBody_SetSceneNode(nint body, nint node, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonBody_GetSceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_NewtonBody_GetSceneNode(nint body, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_NewtonBody_GetPositionAndRotation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_NewtonBody_GetPositionAndRotation(nint body, float* position, float* rotation, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_SetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_SetManagedInstance(nint node, nint instance, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneNode_GetManagedInstance(nint node, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetChildManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneNode_GetChildManagedInstance(nint node, int index, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_MovableObject_SetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_MovableObject_SetManagedInstance(nint @object, nint instance, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_MovableObject_GetManagedInstance")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_MovableObject_GetManagedInstance(nint @object, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_GetRootNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneMgr_GetRootNode(nint sceneManager, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_CreateSceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneMgr_CreateSceneNode(nint engine, nint sceneManager, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_DestroySceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneMgr_DestroySceneNode(nint sceneManager, nint node, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_FindSceneNodeByID")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneMgr_FindSceneNodeByID(nint sceneManager, uint id, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_FindSceneNodeByName")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneMgr_FindSceneNodeByName(nint sceneManager, byte* name, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetID")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial uint Guarded_SceneNode_GetID(nint node, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_AddChild")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_AddChild(nint node, nint child, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_RemoveChild")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_RemoveChild(nint node, nint child, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetNumChildren")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial ulong Guarded_SceneNode_GetNumChildren(nint node, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetChild")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneNode_GetChild(nint node, int index, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_CreateChildSceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneNode_CreateChildSceneNode(nint engine, nint parent, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_SetName")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_SetName(nint node, byte* name, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetName")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial byte* Guarded_SceneNode_GetName(nint node, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_AttachObject")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_AttachObject(nint node, nint @object, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_DetachObject")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_DetachObject(nint node, nint @object, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_SetPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_SetPosition(nint node, float* position, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_SetWorldPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_SetWorldPosition(nint node, float* position, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_GetPosition(nint node, float* @out, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetWorldPosition")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_GetWorldPosition(nint node, float* @out, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetWorldPositionUpdate")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_GetWorldPositionUpdate(nint node, float* @out, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_SetOrientation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_SetOrientation(nint node, float* orientation, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_SetWorldOrientation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_SetWorldOrientation(nint node, float* orientation, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetOrientation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_GetOrientation(nint node, float* @out, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetWorldOrientation")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_GetWorldOrientation(nint node, float* @out, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetWorldOrientationUpdate")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_GetWorldOrientationUpdate(nint node, float* @out, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_SetScale")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_SetScale(nint node, float* scale, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetScale")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_GetScale(nint node, float* @out, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetWorldScale")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_GetWorldScale(nint node, float* @out, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetWorldScaleUpdate")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_SceneNode_GetWorldScaleUpdate(nint node, float* @out, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_GetAllChildPositions")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_GetAllChildPositions(nint node, float* @out, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_UpdateTransform")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial float* Guarded_SceneNode_UpdateTransform(nint node, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_LookAt")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_LookAt(nint node, float* target, int relativeTo, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_Translate")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_Translate(nint node, float* offset, int relativeTo, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_Yaw")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_Yaw(nint node, float radians, int relativeTo, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_Pitch")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_Pitch(nint node, float radians, int relativeTo, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneNode_Roll")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneNode_Roll(nint node, float radians, int relativeTo, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_CreateItem")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneMgr_CreateItem(nint engine, nint sceneManager, byte* meshName, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_DestroyItem")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneMgr_DestroyItem(nint sceneManager, nint item, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_CreateCamera")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneMgr_CreateCamera(nint engine, nint sceneManager, byte* name, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_DestroyCamera")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneMgr_DestroyCamera(nint sceneManager, nint camera, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_CreateManualObject")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneMgr_CreateManualObject(nint engine, nint sceneManager, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_DestroyManualObject")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneMgr_DestroyManualObject(nint sceneManager, nint @object, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_CreateRayQuery")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_SceneMgr_CreateRayQuery(nint sceneManager, float* ray, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_SceneMgr_DestroyRayQuery")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_SceneMgr_DestroyRayQuery(nint sceneManager, nint query, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_RaySceneQuery_Execute")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_RaySceneQuery_Execute(nint query, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_RaySceneQueryResult_GetNumEntries")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial ulong Guarded_RaySceneQueryResult_GetNumEntries(nint result, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_RaySceneQueryResult_GetEntry")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_RaySceneQueryResult_GetEntry(nint result, ulong index, RaySceneQueryResultEntry* @out, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_MovableObject_GetParentSceneNode")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial nint Guarded_MovableObject_GetParentSceneNode(nint @object, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_MovableObject_SetCastShadows")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_MovableObject_SetCastShadows(nint @object, byte castShadows, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_MovableObject_AddVisibilityFlags")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_MovableObject_AddVisibilityFlags(nint @object, uint flags, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_MovableObject_RemoveVisibilityFlags")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial void Guarded_MovableObject_RemoveVisibilityFlags(nint @object, uint flags, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_MovableObject_GetVisibilityFlags")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    [SuppressGCTransition]
    public static partial uint Guarded_MovableObject_GetVisibilityFlags(nint @object, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Item_SetMaterial")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Item_SetMaterial(nint item, byte* name, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Item_SetCustomParameter")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Item_SetCustomParameter(nint item, ulong index, float* value, int* failed);

    [LibraryImport(Lib, EntryPoint = "Guarded_Camera_GetViewportRay")]
    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]
    public static partial void Guarded_Camera_GetViewportRay(nint camera, float x, float y, float* outRay, int* failed);
}
