// Generated from bindings/exports.json by
//     python3 scripts/exports.py generate include bindings/exports.json
// (the ExportList test fails when it is out of date); do not edit.
//
// The guarded entries of libMorvoEngineNative.so, one per export:
// Guarded_<Name>(<the export's arguments>, int* failed) calls the export and
// catches what it raises. On success *failed is left as it was (zero it
// first); on failure it holds the error's kind and Guarded_GetLastError
// describes it. Every type is blittable: handles and callbacks IntPtr, bool
// one byte (0 or 1), strings zero-terminated UTF-8 bytes, vectors float*.
// A printf-style export takes its text as the argument of its format.
using System;
using System.Runtime.InteropServices;
using System.Security;

namespace MorvoEngineNative
{
    /// <summary>The calling thread's last failure of a guarded entry (include/morvoengine/guarded.h).</summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct MorvoError
    {
        public int kind;            // MorvoErrorKind
        public int number;          // the renderer's exception number, else 0
        public IntPtr source;       // the renderer's source, else ""
        public IntPtr description;  // the renderer's description, what(), or the check's message
        public IntPtr typeName;     // "Ogre::InvalidStateException", "std::out_of_range", ...
    }

    [SuppressUnmanagedCodeSecurity]
    public static unsafe class GuardedNative
    {
        const string Lib = "MorvoEngineNative";

        [DllImport(Lib)]
        public static extern int Guarded_GetLastError(MorvoError* error);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_Engine_Create(int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_Destroy(IntPtr engine, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_Engine_Init(IntPtr engine, int* failed);
        [DllImport(Lib)]
        public static extern int Guarded_Engine_Run(IntPtr engine, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetOnUpdateCallback(IntPtr engine, IntPtr callback, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetOnDestroyCallback(IntPtr engine, IntPtr callback, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetOnUpdateGUICallback(IntPtr engine, IntPtr callback, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetOnNodeDestroyedCallback(IntPtr engine, IntPtr callback, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetOnMovableObjectDestroyedCallback(IntPtr engine, IntPtr callback, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetOnKeyPressedCallback(IntPtr engine, IntPtr callback, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetOnKeyReleasedCallback(IntPtr engine, IntPtr callback, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetOnMouseMovedCallback(IntPtr engine, IntPtr callback, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetOnMouseButtonDownCallback(IntPtr engine, IntPtr callback, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetOnMouseButtonUpCallback(IntPtr engine, IntPtr callback, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_Engine_GetSceneManager(IntPtr engine, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_GetWindowSize(IntPtr engine, uint* width, uint* height, int* failed);
        [DllImport(Lib)]
        public static extern uint Guarded_Engine_GetMouseState(int* x, int* y, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetInputGameMode(IntPtr engine, byte enabled, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_Engine_GetException(IntPtr engine, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetSSAOEnabled(IntPtr engine, byte enabled, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_Engine_CreateGameWorkspace(IntPtr engine, IntPtr camera, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_Engine_CreateEditorWorkspace(IntPtr engine, IntPtr camera, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_Engine_CreatePickingWorkspace(IntPtr engine, IntPtr camera, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_DestroyWorkspace(IntPtr engine, IntPtr workspace, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Engine_SetWorkspaceEnabled(IntPtr workspace, byte enabled, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ManualObject_Begin(IntPtr @object, byte* materialName, uint operationType, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ManualObject_NewPosition(IntPtr @object, float* position, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ManualObject_SetNormal(IntPtr @object, float* normal, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ManualObject_SetColor(IntPtr @object, float* colour, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ManualObject_SetTangent(IntPtr @object, float* tangent, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ManualObject_AddTextureCoord(IntPtr @object, float* uv, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ManualObject_AddLine(IntPtr @object, uint i0, uint i1, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ManualObject_AddTriangle(IntPtr @object, uint i0, uint i1, uint i2, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ManualObject_AddQuad(IntPtr @object, uint i0, uint i1, uint i2, uint i3, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_ManualObject_End(IntPtr @object, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_MeshManager_CreateManual(IntPtr engine, byte* name, uint vertexCount, void* vertexData, uint indexCount, void* indexData, byte use32BitIndices, byte hasNormals, byte hasColours, byte hasTangents, byte hasTexCoords, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_MeshUtil_Create(IntPtr node, IntPtr item, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_MeshUtil_Destroy(IntPtr meshUtil, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_MeshUtil_Raycast(IntPtr meshUtil, float* ray, float* outPoint, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_ShowDemoWindow(byte* open, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_Begin(byte* name, byte* open, int windowFlags, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_End(int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_Text(byte* format, byte* text, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_TextWrapped(byte* format, byte* text, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_InputText(byte* label, byte* buffer, UIntPtr capacity, int inputTextFlags, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_InputTextMultiline(byte* label, byte* buffer, UIntPtr capacity, float* size, int inputTextFlags, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_IsItemActive(int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_InputFloat(byte* label, float* value, float step, float stepFast, int decimals, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_InputFloat2(byte* label, float* values, int decimals, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_InputFloat3(byte* label, float* values, int decimals, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_InputDouble(byte* label, double* value, double step, double stepFast, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_InputInt(byte* label, int* value, int step, int stepFast, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_SliderFloat(byte* label, float* value, float minimum, float maximum, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_SliderFloat2(byte* label, float* values, float minimum, float maximum, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_SliderFloat3(byte* label, float* values, float minimum, float maximum, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_CheckBox(byte* label, byte* value, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_TreeNode(byte* label, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_TreeNodeEx(byte* label, int treeNodeFlags, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_TreePop(int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_BeginCombo(byte* label, byte* preview, int comboFlags, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_EndCombo(int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_EndPopup(int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_Selectable(byte* label, byte selected, int selectableFlags, float* size, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_CollapsingHeader(byte* label, byte* open, int treeNodeFlags, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_SetItemDefaultFocus(int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_IsItemClicked(int mouseButton, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_KeyShift(int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_KeyCtrl(int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_KeyAlt(int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_KeySuper(int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_IsKeyDown(int scancode, int* failed);
        [DllImport(Lib)]
        public static extern float Guarded_ImGui_GetTreeNodeToLabelSpacing(int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_Indent(float width, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_Unindent(float width, int* failed);
        [DllImport(Lib)]
        public static extern float Guarded_ImGui_GetFontSize(int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_PushStyleVarFloat(int styleVar, float value, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_PushStyleVarVec2(int styleVar, float* value, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_PopStyleVar(int count, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_SameLine(float offsetFromStart, float spacing, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_AlignTextToFramePadding(int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_PushItemWidth(float width, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_IsPopupOpen(byte* id, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_OpenPopup(byte* id, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_BeginPopupModal(byte* name, int windowFlags, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_ImGui_CloseCurrentPopup(int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_ImGui_Button(byte* label, float* size, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_NewtonWorld_Create(int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_Destroy(IntPtr world, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_SetManagedInstance(IntPtr world, IntPtr managedInstance, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_NewtonWorld_GetManagedInstance(IntPtr world, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_SetOnBodyDestroyedCallback(IntPtr world, IntPtr callback, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_SetGravity(IntPtr world, float* gravity, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_GetGravity(IntPtr world, float* gravity, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_SetTimeScale(IntPtr world, float timeScale, int* failed);
        [DllImport(Lib)]
        public static extern float Guarded_NewtonWorld_GetTimeScale(IntPtr world, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_SetInterpolation(IntPtr world, byte interpolate, int* failed);
        [DllImport(Lib)]
        public static extern byte Guarded_NewtonWorld_GetInterpolation(IntPtr world, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_Update(IntPtr world, float elapsed, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_InvalidateCache(IntPtr world, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_NewtonWorld_CreateBox(IntPtr world, float dx, float dy, float dz, int shapeId, float* offsetMatrix, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_NewtonWorld_CreateSphere(IntPtr world, float radius, int shapeId, float* offsetMatrix, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_DestroyCollision(IntPtr collision, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_SetTimestep(IntPtr world, float seconds, int* failed);
        [DllImport(Lib)]
        public static extern float Guarded_NewtonWorld_GetTimestep(IntPtr world, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_NewtonWorld_CreateDynamicBody(IntPtr world, IntPtr collision, float* matrix, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonWorld_DestroyBody(IntPtr body, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonBody_SetMassProperties(IntPtr body, float mass, IntPtr collision, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonBody_SetManagedInstance(IntPtr body, IntPtr managedInstance, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_NewtonBody_GetManagedInstance(IntPtr body, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonBody_SetSceneNode(IntPtr body, IntPtr node, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_NewtonBody_GetSceneNode(IntPtr body, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_NewtonBody_GetPositionAndRotation(IntPtr body, float* position, float* rotation, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_SetManagedInstance(IntPtr node, IntPtr instance, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneNode_GetManagedInstance(IntPtr node, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneNode_GetChildManagedInstance(IntPtr node, int index, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_MovableObject_SetManagedInstance(IntPtr @object, IntPtr instance, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_MovableObject_GetManagedInstance(IntPtr @object, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneMgr_GetRootNode(IntPtr sceneManager, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneMgr_CreateSceneNode(IntPtr engine, IntPtr sceneManager, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneMgr_DestroySceneNode(IntPtr sceneManager, IntPtr node, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneMgr_FindSceneNodeByID(IntPtr sceneManager, uint id, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneMgr_FindSceneNodeByName(IntPtr sceneManager, byte* name, int* failed);
        [DllImport(Lib)]
        public static extern uint Guarded_SceneNode_GetID(IntPtr node, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_AddChild(IntPtr node, IntPtr child, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_RemoveChild(IntPtr node, IntPtr child, int* failed);
        [DllImport(Lib)]
        public static extern ulong Guarded_SceneNode_GetNumChildren(IntPtr node, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneNode_GetChild(IntPtr node, int index, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneNode_CreateChildSceneNode(IntPtr engine, IntPtr parent, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_SetName(IntPtr node, byte* name, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneNode_GetName(IntPtr node, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_AttachObject(IntPtr node, IntPtr @object, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_DetachObject(IntPtr node, IntPtr @object, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_SetPosition(IntPtr node, float* position, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_SetWorldPosition(IntPtr node, float* position, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_GetPosition(IntPtr node, float* @out, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_GetWorldPosition(IntPtr node, float* @out, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_GetWorldPositionUpdate(IntPtr node, float* @out, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_SetOrientation(IntPtr node, float* orientation, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_SetWorldOrientation(IntPtr node, float* orientation, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_GetOrientation(IntPtr node, float* @out, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_GetWorldOrientation(IntPtr node, float* @out, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_GetWorldOrientationUpdate(IntPtr node, float* @out, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_SetScale(IntPtr node, float* scale, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_GetScale(IntPtr node, float* @out, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_GetWorldScale(IntPtr node, float* @out, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_GetWorldScaleUpdate(IntPtr node, float* @out, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_GetAllChildPositions(IntPtr node, float* @out, int* failed);
        [DllImport(Lib)]
        public static extern float* Guarded_SceneNode_UpdateTransform(IntPtr node, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_LookAt(IntPtr node, float* target, int relativeTo, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_Translate(IntPtr node, float* offset, int relativeTo, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_Yaw(IntPtr node, float radians, int relativeTo, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_Pitch(IntPtr node, float radians, int relativeTo, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneNode_Roll(IntPtr node, float radians, int relativeTo, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneMgr_CreateItem(IntPtr engine, IntPtr sceneManager, byte* meshName, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneMgr_DestroyItem(IntPtr sceneManager, IntPtr item, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneMgr_CreateCamera(IntPtr engine, IntPtr sceneManager, byte* name, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneMgr_DestroyCamera(IntPtr sceneManager, IntPtr camera, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneMgr_CreateManualObject(IntPtr engine, IntPtr sceneManager, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneMgr_DestroyManualObject(IntPtr sceneManager, IntPtr @object, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_SceneMgr_CreateRayQuery(IntPtr sceneManager, float* ray, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_SceneMgr_DestroyRayQuery(IntPtr sceneManager, IntPtr query, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_RaySceneQuery_Execute(IntPtr query, int* failed);
        [DllImport(Lib)]
        public static extern ulong Guarded_RaySceneQueryResult_GetNumEntries(IntPtr result, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_RaySceneQueryResult_GetEntry(IntPtr result, ulong index, RaySceneQueryResultEntry* @out, int* failed);
        [DllImport(Lib)]
        public static extern IntPtr Guarded_MovableObject_GetParentSceneNode(IntPtr @object, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_MovableObject_SetCastShadows(IntPtr @object, byte castShadows, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_MovableObject_AddVisibilityFlags(IntPtr @object, uint flags, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_MovableObject_RemoveVisibilityFlags(IntPtr @object, uint flags, int* failed);
        [DllImport(Lib)]
        public static extern uint Guarded_MovableObject_GetVisibilityFlags(IntPtr @object, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Item_SetMaterial(IntPtr item, byte* name, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Item_SetCustomParameter(IntPtr item, ulong index, float* value, int* failed);
        [DllImport(Lib)]
        public static extern void Guarded_Camera_GetViewportRay(IntPtr camera, float x, float y, float* outRay, int* failed);
    }
}
