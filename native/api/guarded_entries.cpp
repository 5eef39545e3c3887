// One guarded entry per export: the export called inside try/catch, the
// failure recorded for Guarded_GetLastError instead of unwinding into a host
// that cannot catch it. Generated from the public headers by
//     python3 scripts/exports.py generate include bindings/exports.json
// (the ExportList test fails when it is out of date); do not edit. The checks
// before and after some calls, and the scopes around others, are written by
// hand in api/guarded_checks.h.
#include "MorvoEngineNative.h"

#include "api/decorated_exports.h"
#include "api/guarded_checks.h"
#include "api/guarded_record.h"

#include <cxxabi.h>

MORVO_API MorvoEngine* Guarded_Engine_Create(int32_t* failed)
{
    try {
        return Engine_Create();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoEngine*>(failed);
    }
}

MORVO_API void Guarded_Engine_Destroy(MorvoEngine* engine, int32_t* failed)
{
    try {
        Engine_Destroy(engine);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API bool Guarded_Engine_Init(MorvoEngine* engine, int32_t* failed)
{
    try {
        return Engine_Init(engine);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API int32_t Guarded_Engine_Run(MorvoEngine* engine, int32_t* failed)
{
    try {
        morvo::api::scope::for_Engine_Run scope(engine);
        int32_t result = Engine_Run(engine);
        scope.finish();
        return result;
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<int32_t>(failed);
    }
}

MORVO_API void Guarded_Engine_SetOnUpdateCallback(MorvoEngine* engine, OnUpdateCallback callback, int32_t* failed)
{
    try {
        Engine_SetOnUpdateCallback(engine, callback);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Engine_SetOnDestroyCallback(MorvoEngine* engine, OnDestroyCallback callback, int32_t* failed)
{
    try {
        Engine_SetOnDestroyCallback(engine, callback);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Engine_SetOnUpdateGUICallback(MorvoEngine* engine, OnUpdateGUICallback callback, int32_t* failed)
{
    try {
        Engine_SetOnUpdateGUICallback(engine, callback);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Engine_SetOnNodeDestroyedCallback(MorvoEngine* engine, OnNodeDestroyedCallback callback, int32_t* failed)
{
    try {
        Engine_SetOnNodeDestroyedCallback(engine, callback);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Engine_SetOnMovableObjectDestroyedCallback(MorvoEngine* engine, OnMovableObjectDestroyedCallback callback, int32_t* failed)
{
    try {
        Engine_SetOnMovableObjectDestroyedCallback(engine, callback);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Engine_SetOnKeyPressedCallback(MorvoEngine* engine, OnKeyPressedCallback callback, int32_t* failed)
{
    try {
        Engine_SetOnKeyPressedCallback(engine, callback);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Engine_SetOnKeyReleasedCallback(MorvoEngine* engine, OnKeyReleasedCallback callback, int32_t* failed)
{
    try {
        Engine_SetOnKeyReleasedCallback(engine, callback);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Engine_SetOnMouseMovedCallback(MorvoEngine* engine, OnMouseMovedCallback callback, int32_t* failed)
{
    try {
        Engine_SetOnMouseMovedCallback(engine, callback);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Engine_SetOnMouseButtonDownCallback(MorvoEngine* engine, OnMouseButtonDownCallback callback, int32_t* failed)
{
    try {
        Engine_SetOnMouseButtonDownCallback(engine, callback);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Engine_SetOnMouseButtonUpCallback(MorvoEngine* engine, OnMouseButtonUpCallback callback, int32_t* failed)
{
    try {
        Engine_SetOnMouseButtonUpCallback(engine, callback);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoSceneManager* Guarded_Engine_GetSceneManager(MorvoEngine* engine, int32_t* failed)
{
    try {
        return Engine_GetSceneManager(engine);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoSceneManager*>(failed);
    }
}

MORVO_API void Guarded_Engine_GetWindowSize(MorvoEngine* engine, uint32_t* width, uint32_t* height, int32_t* failed)
{
    try {
        Engine_GetWindowSize(engine, width, height);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API uint32_t Guarded_Engine_GetMouseState(int32_t* x, int32_t* y, int32_t* failed)
{
    try {
        return Engine_GetMouseState(x, y);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<uint32_t>(failed);
    }
}

MORVO_API void Guarded_Engine_SetInputGameMode(MorvoEngine* engine, bool enabled, int32_t* failed)
{
    try {
        Engine_SetInputGameMode(engine, enabled);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API const char* Guarded_Engine_GetException(MorvoEngine* engine, int32_t* failed)
{
    try {
        return Engine_GetException(engine);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<const char*>(failed);
    }
}

MORVO_API void Guarded_Engine_SetSSAOEnabled(MorvoEngine* engine, bool enabled, int32_t* failed)
{
    try {
        Engine_SetSSAOEnabled(engine, enabled);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Engine_Quit(MorvoEngine* engine, int32_t* failed)
{
    try {
        Engine_Quit(engine);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoWorkspace* Guarded_Engine_CreateGameWorkspace(MorvoEngine* engine, MorvoCamera* camera, int32_t* failed)
{
    try {
        return Engine_CreateGameWorkspace(engine, camera);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoWorkspace*>(failed);
    }
}

MORVO_API MorvoWorkspace* Guarded_Engine_CreateEditorWorkspace(MorvoEngine* engine, MorvoCamera* camera, int32_t* failed)
{
    try {
        return Engine_CreateEditorWorkspace(engine, camera);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoWorkspace*>(failed);
    }
}

MORVO_API MorvoWorkspace* Guarded_Engine_CreatePickingWorkspace(MorvoEngine* engine, MorvoCamera* camera, int32_t* failed)
{
    try {
        return Engine_CreatePickingWorkspace(engine, camera);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoWorkspace*>(failed);
    }
}

MORVO_API void Guarded_Engine_DestroyWorkspace(MorvoEngine* engine, MorvoWorkspace* workspace, int32_t* failed)
{
    try {
        Engine_DestroyWorkspace(engine, workspace);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Engine_SetWorkspaceEnabled(MorvoWorkspace* workspace, bool enabled, int32_t* failed)
{
    try {
        Engine_SetWorkspaceEnabled(workspace, enabled);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ManualObject_Begin(MorvoManualObject* object, const char* materialName, uint32_t operationType, int32_t* failed)
{
    try {
        ManualObject_Begin(object, materialName, operationType);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ManualObject_NewPosition(MorvoManualObject* object, const float* position, int32_t* failed)
{
    try {
        ManualObject_NewPosition(object, position);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ManualObject_SetNormal(MorvoManualObject* object, const float* normal, int32_t* failed)
{
    try {
        ManualObject_SetNormal(object, normal);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ManualObject_SetColor(MorvoManualObject* object, const float* colour, int32_t* failed)
{
    try {
        ManualObject_SetColor(object, colour);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ManualObject_SetTangent(MorvoManualObject* object, const float* tangent, int32_t* failed)
{
    try {
        ManualObject_SetTangent(object, tangent);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ManualObject_AddTextureCoord(MorvoManualObject* object, const float* uv, int32_t* failed)
{
    try {
        ManualObject_AddTextureCoord(object, uv);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ManualObject_AddLine(MorvoManualObject* object, uint32_t i0, uint32_t i1, int32_t* failed)
{
    try {
        ManualObject_AddLine(object, i0, i1);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ManualObject_AddTriangle(MorvoManualObject* object, uint32_t i0, uint32_t i1, uint32_t i2, int32_t* failed)
{
    try {
        ManualObject_AddTriangle(object, i0, i1, i2);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ManualObject_AddQuad(MorvoManualObject* object, uint32_t i0, uint32_t i1, uint32_t i2, uint32_t i3, int32_t* failed)
{
    try {
        ManualObject_AddQuad(object, i0, i1, i2, i3);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoManualObjectSection* Guarded_ManualObject_End(MorvoManualObject* object, int32_t* failed)
{
    try {
        return ManualObject_End(object);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoManualObjectSection*>(failed);
    }
}

MORVO_API void Guarded_MeshManager_CreateManual(MorvoEngine* engine, const char* name, uint32_t vertexCount, const void* vertexData, uint32_t indexCount, const void* indexData, bool use32BitIndices, bool hasNormals, bool hasColours, bool hasTangents, bool hasTexCoords, int32_t* failed)
{
    try {
        MeshManager_CreateManual(engine, name, vertexCount, vertexData, indexCount, indexData, use32BitIndices, hasNormals, hasColours, hasTangents, hasTexCoords);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoMeshUtil* Guarded_MeshUtil_Create(MorvoSceneNode* node, MorvoItem* item, int32_t* failed)
{
    try {
        return MeshUtil_Create(node, item);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoMeshUtil*>(failed);
    }
}

MORVO_API void Guarded_MeshUtil_Destroy(MorvoMeshUtil* meshUtil, int32_t* failed)
{
    try {
        MeshUtil_Destroy(meshUtil);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API bool Guarded_MeshUtil_Raycast(MorvoMeshUtil* meshUtil, const float* ray, float* outPoint, int32_t* failed)
{
    try {
        return MeshUtil_Raycast(meshUtil, ray, outPoint);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API void Guarded_ImGui_ShowDemoWindow(bool* open, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_ShowDemoWindow");
        ImGui_ShowDemoWindow(open);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API bool Guarded_ImGui_Begin(const char* name, bool* open, int32_t windowFlags, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_Begin");
        morvo::api::check::for_ImGui_Begin(name, open, windowFlags);
        return ImGui_Begin(name, open, windowFlags);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API void Guarded_ImGui_End(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_End");
        morvo::api::check::for_ImGui_End();
        ImGui_End();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ImGui_Text(const char* format, const char* text, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_Text");
        morvo::api::check::for_ImGui_Text(format, text);
        ImGui_Text(format, text);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ImGui_TextWrapped(const char* format, const char* text, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_TextWrapped");
        morvo::api::check::for_ImGui_TextWrapped(format, text);
        ImGui_TextWrapped(format, text);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API bool Guarded_ImGui_InputText(const char* label, char* buffer, size_t capacity, int32_t inputTextFlags, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_InputText");
        morvo::api::check::for_ImGui_InputText(label, buffer, capacity, inputTextFlags);
        return ImGui_InputText(label, buffer, capacity, inputTextFlags);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_InputTextMultiline(const char* label, char* buffer, size_t capacity, const float* size, int32_t inputTextFlags, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_InputTextMultiline");
        morvo::api::check::for_ImGui_InputTextMultiline(label, buffer, capacity, size, inputTextFlags);
        return ImGui_InputTextMultiline(label, buffer, capacity, size, inputTextFlags);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_IsItemActive(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_IsItemActive");
        return ImGui_IsItemActive();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_InputFloat(const char* label, float* value, float step, float stepFast, int32_t decimals, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_InputFloat");
        morvo::api::check::for_ImGui_InputFloat(label, value, step, stepFast, decimals);
        return ImGui_InputFloat(label, value, step, stepFast, decimals);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_InputFloat2(const char* label, float* values, int32_t decimals, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_InputFloat2");
        return ImGui_InputFloat2(label, values, decimals);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_InputFloat3(const char* label, float* values, int32_t decimals, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_InputFloat3");
        return ImGui_InputFloat3(label, values, decimals);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_InputDouble(const char* label, double* value, double step, double stepFast, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_InputDouble");
        morvo::api::check::for_ImGui_InputDouble(label, value, step, stepFast);
        return ImGui_InputDouble(label, value, step, stepFast);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_InputInt(const char* label, int32_t* value, int32_t step, int32_t stepFast, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_InputInt");
        morvo::api::check::for_ImGui_InputInt(label, value, step, stepFast);
        return ImGui_InputInt(label, value, step, stepFast);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_SliderFloat(const char* label, float* value, float minimum, float maximum, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_SliderFloat");
        morvo::api::check::for_ImGui_SliderFloat(label, value, minimum, maximum);
        return ImGui_SliderFloat(label, value, minimum, maximum);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_SliderFloat2(const char* label, float* values, float minimum, float maximum, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_SliderFloat2");
        morvo::api::check::for_ImGui_SliderFloat2(label, values, minimum, maximum);
        return ImGui_SliderFloat2(label, values, minimum, maximum);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_SliderFloat3(const char* label, float* values, float minimum, float maximum, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_SliderFloat3");
        morvo::api::check::for_ImGui_SliderFloat3(label, values, minimum, maximum);
        return ImGui_SliderFloat3(label, values, minimum, maximum);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_CheckBox(const char* label, bool* value, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_CheckBox");
        morvo::api::check::for_ImGui_CheckBox(label, value);
        return ImGui_CheckBox(label, value);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_TreeNode(const char* label, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_TreeNode");
        morvo::api::check::for_ImGui_TreeNode(label);
        return ImGui_TreeNode(label);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_TreeNodeEx(const char* label, int32_t treeNodeFlags, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_TreeNodeEx");
        morvo::api::check::for_ImGui_TreeNodeEx(label, treeNodeFlags);
        return ImGui_TreeNodeEx(label, treeNodeFlags);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API void Guarded_ImGui_TreePop(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_TreePop");
        morvo::api::check::for_ImGui_TreePop();
        ImGui_TreePop();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API bool Guarded_ImGui_BeginCombo(const char* label, const char* preview, int32_t comboFlags, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_BeginCombo");
        morvo::api::check::for_ImGui_BeginCombo(label, preview, comboFlags);
        return ImGui_BeginCombo(label, preview, comboFlags);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API void Guarded_ImGui_EndCombo(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_EndCombo");
        morvo::api::check::for_ImGui_EndCombo();
        ImGui_EndCombo();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ImGui_EndPopup(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_EndPopup");
        morvo::api::check::for_ImGui_EndPopup();
        ImGui_EndPopup();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API bool Guarded_ImGui_Selectable(const char* label, bool selected, int32_t selectableFlags, const float* size, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_Selectable");
        morvo::api::check::for_ImGui_Selectable(label, selected, selectableFlags, size);
        return ImGui_Selectable(label, selected, selectableFlags, size);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_CollapsingHeader(const char* label, bool* open, int32_t treeNodeFlags, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_CollapsingHeader");
        morvo::api::check::for_ImGui_CollapsingHeader(label, open, treeNodeFlags);
        return ImGui_CollapsingHeader(label, open, treeNodeFlags);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API void Guarded_ImGui_SetItemDefaultFocus(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_SetItemDefaultFocus");
        ImGui_SetItemDefaultFocus();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API bool Guarded_ImGui_IsItemClicked(int32_t mouseButton, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_IsItemClicked");
        morvo::api::check::for_ImGui_IsItemClicked(mouseButton);
        return ImGui_IsItemClicked(mouseButton);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_KeyShift(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_KeyShift");
        return ImGui_KeyShift();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_KeyCtrl(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_KeyCtrl");
        return ImGui_KeyCtrl();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_KeyAlt(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_KeyAlt");
        return ImGui_KeyAlt();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_KeySuper(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_KeySuper");
        return ImGui_KeySuper();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API bool Guarded_ImGui_IsKeyDown(int32_t scancode, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_IsKeyDown");
        return ImGui_IsKeyDown(scancode);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API float Guarded_ImGui_GetTreeNodeToLabelSpacing(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_GetTreeNodeToLabelSpacing");
        return ImGui_GetTreeNodeToLabelSpacing();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<float>(failed);
    }
}

MORVO_API void Guarded_ImGui_Indent(float width, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_Indent");
        ImGui_Indent(width);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ImGui_Unindent(float width, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_Unindent");
        ImGui_Unindent(width);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API float Guarded_ImGui_GetFontSize(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_GetFontSize");
        return ImGui_GetFontSize();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<float>(failed);
    }
}

MORVO_API void Guarded_ImGui_PushStyleVarFloat(int32_t styleVar, float value, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_PushStyleVarFloat");
        morvo::api::check::for_ImGui_PushStyleVarFloat(styleVar, value);
        ImGui_PushStyleVarFloat(styleVar, value);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ImGui_PushStyleVarVec2(int32_t styleVar, const float* value, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_PushStyleVarVec2");
        morvo::api::check::for_ImGui_PushStyleVarVec2(styleVar, value);
        ImGui_PushStyleVarVec2(styleVar, value);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ImGui_PopStyleVar(int32_t count, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_PopStyleVar");
        morvo::api::check::for_ImGui_PopStyleVar(count);
        ImGui_PopStyleVar(count);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ImGui_SameLine(float offsetFromStart, float spacing, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_SameLine");
        ImGui_SameLine(offsetFromStart, spacing);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ImGui_AlignTextToFramePadding(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_AlignTextToFramePadding");
        ImGui_AlignTextToFramePadding();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_ImGui_PushItemWidth(float width, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_PushItemWidth");
        ImGui_PushItemWidth(width);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API bool Guarded_ImGui_IsPopupOpen(const char* id, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_IsPopupOpen");
        return ImGui_IsPopupOpen(id);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API void Guarded_ImGui_OpenPopup(const char* id, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_OpenPopup");
        ImGui_OpenPopup(id);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API bool Guarded_ImGui_BeginPopupModal(const char* name, int32_t windowFlags, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_BeginPopupModal");
        morvo::api::check::for_ImGui_BeginPopupModal(name, windowFlags);
        return ImGui_BeginPopupModal(name, windowFlags);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API void Guarded_ImGui_CloseCurrentPopup(int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_CloseCurrentPopup");
        ImGui_CloseCurrentPopup();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API bool Guarded_ImGui_Button(const char* label, const float* size, int32_t* failed)
{
    try {
        morvo::api::family::for_ImGui("ImGui_Button");
        morvo::api::check::for_ImGui_Button(label, size);
        return ImGui_Button(label, size);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API MorvoNewtonWorld* Guarded_NewtonWorld_Create(int32_t* failed)
{
    try {
        return NewtonWorld_Create();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoNewtonWorld*>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_Destroy(MorvoNewtonWorld* world, int32_t* failed)
{
    try {
        NewtonWorld_Destroy(world);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_SetManagedInstance(MorvoNewtonWorld* world, void* managedInstance, int32_t* failed)
{
    try {
        NewtonWorld_SetManagedInstance(world, managedInstance);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void* Guarded_NewtonWorld_GetManagedInstance(MorvoNewtonWorld* world, int32_t* failed)
{
    try {
        return NewtonWorld_GetManagedInstance(world);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void*>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_SetOnBodyDestroyedCallback(MorvoNewtonWorld* world, OnBodyDestroyedCallback callback, int32_t* failed)
{
    try {
        NewtonWorld_SetOnBodyDestroyedCallback(world, callback);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_SetGravity(MorvoNewtonWorld* world, const float* gravity, int32_t* failed)
{
    try {
        NewtonWorld_SetGravity(world, gravity);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_GetGravity(MorvoNewtonWorld* world, float* gravity, int32_t* failed)
{
    try {
        NewtonWorld_GetGravity(world, gravity);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_SetTimeScale(MorvoNewtonWorld* world, float timeScale, int32_t* failed)
{
    try {
        NewtonWorld_SetTimeScale(world, timeScale);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API float Guarded_NewtonWorld_GetTimeScale(MorvoNewtonWorld* world, int32_t* failed)
{
    try {
        return NewtonWorld_GetTimeScale(world);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<float>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_SetInterpolation(MorvoNewtonWorld* world, bool interpolate, int32_t* failed)
{
    try {
        NewtonWorld_SetInterpolation(world, interpolate);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API bool Guarded_NewtonWorld_GetInterpolation(MorvoNewtonWorld* world, int32_t* failed)
{
    try {
        return NewtonWorld_GetInterpolation(world);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<bool>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_Update(MorvoNewtonWorld* world, float elapsed, int32_t* failed)
{
    try {
        NewtonWorld_Update(world, elapsed);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_InvalidateCache(const MorvoNewtonWorld* world, int32_t* failed)
{
    try {
        NewtonWorld_InvalidateCache(world);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoNewtonCollision* Guarded_NewtonWorld_CreateBox(const MorvoNewtonWorld* world, float dx, float dy, float dz, int32_t shapeId, const float* offsetMatrix, int32_t* failed)
{
    try {
        return NewtonWorld_CreateBox(world, dx, dy, dz, shapeId, offsetMatrix);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoNewtonCollision*>(failed);
    }
}

MORVO_API MorvoNewtonCollision* Guarded_NewtonWorld_CreateSphere(const MorvoNewtonWorld* world, float radius, int32_t shapeId, const float* offsetMatrix, int32_t* failed)
{
    try {
        return NewtonWorld_CreateSphere(world, radius, shapeId, offsetMatrix);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoNewtonCollision*>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_DestroyCollision(const MorvoNewtonCollision* collision, int32_t* failed)
{
    try {
        NewtonWorld_DestroyCollision(collision);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_SetTimestep(const MorvoNewtonWorld* world, float seconds, int32_t* failed)
{
    try {
        NewtonWorld_SetTimestep(world, seconds);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API float Guarded_NewtonWorld_GetTimestep(const MorvoNewtonWorld* world, int32_t* failed)
{
    try {
        return NewtonWorld_GetTimestep(world);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<float>(failed);
    }
}

MORVO_API MorvoNewtonBody* Guarded_NewtonWorld_CreateDynamicBody(MorvoNewtonWorld* world, MorvoNewtonCollision* collision, const float* matrix, int32_t* failed)
{
    try {
        return NewtonWorld_CreateDynamicBody(world, collision, matrix);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoNewtonBody*>(failed);
    }
}

MORVO_API void Guarded_NewtonWorld_DestroyBody(const MorvoNewtonBody* body, int32_t* failed)
{
    try {
        NewtonWorld_DestroyBody(body);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_NewtonBody_SetMassProperties(const MorvoNewtonBody* body, float mass, const MorvoNewtonCollision* collision, int32_t* failed)
{
    try {
        NewtonBody_SetMassProperties(body, mass, collision);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_NewtonBody_SetManagedInstance(MorvoNewtonBody* body, void* managedInstance, int32_t* failed)
{
    try {
        NewtonBody_SetManagedInstance(body, managedInstance);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void* Guarded_NewtonBody_GetManagedInstance(MorvoNewtonBody* body, int32_t* failed)
{
    try {
        return NewtonBody_GetManagedInstance(body);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void*>(failed);
    }
}

MORVO_API void Guarded_NewtonBody_SetSceneNode(MorvoNewtonBody* body, MorvoSceneNode* node, int32_t* failed)
{
    try {
        NewtonBody_SetSceneNode(body, node);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoSceneNode* Guarded_NewtonBody_GetSceneNode(MorvoNewtonBody* body, int32_t* failed)
{
    try {
        return NewtonBody_GetSceneNode(body);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoSceneNode*>(failed);
    }
}

MORVO_API void Guarded_NewtonBody_GetPositionAndRotation(MorvoNewtonBody* body, float* position, float* rotation, int32_t* failed)
{
    try {
        NewtonBody_GetPositionAndRotation(body, position, rotation);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_SetManagedInstance(MorvoSceneNode* node, void* instance, int32_t* failed)
{
    try {
        SceneNode_SetManagedInstance(node, instance);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void* Guarded_SceneNode_GetManagedInstance(MorvoSceneNode* node, int32_t* failed)
{
    try {
        return SceneNode_GetManagedInstance(node);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void*>(failed);
    }
}

MORVO_API void* Guarded_SceneNode_GetChildManagedInstance(MorvoSceneNode* node, int32_t index, int32_t* failed)
{
    try {
        return SceneNode_GetChildManagedInstance(node, index);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void*>(failed);
    }
}

MORVO_API void Guarded_MovableObject_SetManagedInstance(MorvoMovableObject* object, void* instance, int32_t* failed)
{
    try {
        MovableObject_SetManagedInstance(object, instance);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void* Guarded_MovableObject_GetManagedInstance(MorvoMovableObject* object, int32_t* failed)
{
    try {
        return MovableObject_GetManagedInstance(object);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void*>(failed);
    }
}

MORVO_API MorvoSceneNode* Guarded_SceneMgr_GetRootNode(MorvoSceneManager* sceneManager, int32_t* failed)
{
    try {
        return SceneMgr_GetRootNode(sceneManager);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoSceneNode*>(failed);
    }
}

MORVO_API MorvoSceneNode* Guarded_SceneMgr_CreateSceneNode(MorvoEngine* engine, MorvoSceneManager* sceneManager, int32_t* failed)
{
    try {
        return SceneMgr_CreateSceneNode(engine, sceneManager);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoSceneNode*>(failed);
    }
}

MORVO_API void Guarded_SceneMgr_DestroySceneNode(MorvoSceneManager* sceneManager, MorvoSceneNode* node, int32_t* failed)
{
    try {
        SceneMgr_DestroySceneNode(sceneManager, node);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoSceneNode* Guarded_SceneMgr_FindSceneNodeByID(MorvoSceneManager* sceneManager, uint32_t id, int32_t* failed)
{
    try {
        return SceneMgr_FindSceneNodeByID(sceneManager, id);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoSceneNode*>(failed);
    }
}

MORVO_API MorvoSceneNode* Guarded_SceneMgr_FindSceneNodeByName(MorvoSceneManager* sceneManager, const char* name, int32_t* failed)
{
    try {
        return SceneMgr_FindSceneNodeByName(sceneManager, name);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoSceneNode*>(failed);
    }
}

MORVO_API uint32_t Guarded_SceneNode_GetID(MorvoSceneNode* node, int32_t* failed)
{
    try {
        return SceneNode_GetID(node);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<uint32_t>(failed);
    }
}

MORVO_API void Guarded_SceneNode_AddChild(MorvoSceneNode* node, MorvoSceneNode* child, int32_t* failed)
{
    try {
        SceneNode_AddChild(node, child);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_RemoveChild(MorvoSceneNode* node, MorvoSceneNode* child, int32_t* failed)
{
    try {
        SceneNode_RemoveChild(node, child);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API uint64_t Guarded_SceneNode_GetNumChildren(MorvoSceneNode* node, int32_t* failed)
{
    try {
        return SceneNode_GetNumChildren(node);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<uint64_t>(failed);
    }
}

MORVO_API MorvoNode* Guarded_SceneNode_GetChild(MorvoSceneNode* node, int32_t index, int32_t* failed)
{
    try {
        return SceneNode_GetChild(node, index);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoNode*>(failed);
    }
}

MORVO_API MorvoSceneNode* Guarded_SceneNode_CreateChildSceneNode(MorvoEngine* engine, MorvoSceneNode* parent, int32_t* failed)
{
    try {
        return SceneNode_CreateChildSceneNode(engine, parent);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoSceneNode*>(failed);
    }
}

MORVO_API void Guarded_SceneNode_SetName(MorvoSceneNode* node, const char* name, int32_t* failed)
{
    try {
        SceneNode_SetName(node, name);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API const char* Guarded_SceneNode_GetName(MorvoSceneNode* node, int32_t* failed)
{
    try {
        return SceneNode_GetName(node);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<const char*>(failed);
    }
}

MORVO_API void Guarded_SceneNode_AttachObject(MorvoSceneNode* node, MorvoMovableObject* object, int32_t* failed)
{
    try {
        SceneNode_AttachObject(node, object);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_DetachObject(MorvoSceneNode* node, MorvoMovableObject* object, int32_t* failed)
{
    try {
        SceneNode_DetachObject(node, object);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_SetPosition(MorvoSceneNode* node, const float* position, int32_t* failed)
{
    try {
        SceneNode_SetPosition(node, position);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_SetWorldPosition(MorvoSceneNode* node, const float* position, int32_t* failed)
{
    try {
        SceneNode_SetWorldPosition(node, position);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_GetPosition(MorvoSceneNode* node, float* out, int32_t* failed)
{
    try {
        SceneNode_GetPosition(node, out);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_GetWorldPosition(MorvoSceneNode* node, float* out, int32_t* failed)
{
    try {
        SceneNode_GetWorldPosition(node, out);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_GetWorldPositionUpdate(MorvoSceneNode* node, float* out, int32_t* failed)
{
    try {
        SceneNode_GetWorldPositionUpdate(node, out);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_SetOrientation(MorvoSceneNode* node, const float* orientation, int32_t* failed)
{
    try {
        SceneNode_SetOrientation(node, orientation);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_SetWorldOrientation(MorvoSceneNode* node, const float* orientation, int32_t* failed)
{
    try {
        SceneNode_SetWorldOrientation(node, orientation);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_GetOrientation(MorvoSceneNode* node, float* out, int32_t* failed)
{
    try {
        SceneNode_GetOrientation(node, out);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_GetWorldOrientation(MorvoSceneNode* node, float* out, int32_t* failed)
{
    try {
        SceneNode_GetWorldOrientation(node, out);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_GetWorldOrientationUpdate(MorvoSceneNode* node, float* out, int32_t* failed)
{
    try {
        SceneNode_GetWorldOrientationUpdate(node, out);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_SetScale(MorvoSceneNode* node, const float* scale, int32_t* failed)
{
    try {
        SceneNode_SetScale(node, scale);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_GetScale(MorvoSceneNode* node, float* out, int32_t* failed)
{
    try {
        SceneNode_GetScale(node, out);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_GetWorldScale(MorvoSceneNode* node, float* out, int32_t* failed)
{
    try {
        SceneNode_GetWorldScale(node, out);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_GetWorldScaleUpdate(MorvoSceneNode* node, float* out, int32_t* failed)
{
    try {
        SceneNode_GetWorldScaleUpdate(node, out);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_GetAllChildPositions(MorvoSceneNode* node, float* out, int32_t* failed)
{
    try {
        SceneNode_GetAllChildPositions(node, out);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API const float* Guarded_SceneNode_UpdateTransform(MorvoSceneNode* node, int32_t* failed)
{
    try {
        return SceneNode_UpdateTransform(node);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<const float*>(failed);
    }
}

MORVO_API void Guarded_SceneNode_LookAt(MorvoSceneNode* node, const float* target, int32_t relativeTo, int32_t* failed)
{
    try {
        SceneNode_LookAt(node, target, relativeTo);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_Translate(MorvoSceneNode* node, const float* offset, int32_t relativeTo, int32_t* failed)
{
    try {
        SceneNode_Translate(node, offset, relativeTo);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_Yaw(MorvoSceneNode* node, float radians, int32_t relativeTo, int32_t* failed)
{
    try {
        SceneNode_Yaw(node, radians, relativeTo);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_Pitch(MorvoSceneNode* node, float radians, int32_t relativeTo, int32_t* failed)
{
    try {
        SceneNode_Pitch(node, radians, relativeTo);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_SceneNode_Roll(MorvoSceneNode* node, float radians, int32_t relativeTo, int32_t* failed)
{
    try {
        SceneNode_Roll(node, radians, relativeTo);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoItem* Guarded_SceneMgr_CreateItem(MorvoEngine* engine, MorvoSceneManager* sceneManager, const char* meshName, int32_t* failed)
{
    try {
        MorvoItem* result = SceneMgr_CreateItem(engine, sceneManager, meshName);
        morvo::api::after::for_SceneMgr_CreateItem(result, engine, sceneManager, meshName);
        return result;
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoItem*>(failed);
    }
}

MORVO_API void Guarded_SceneMgr_DestroyItem(MorvoSceneManager* sceneManager, MorvoItem* item, int32_t* failed)
{
    try {
        SceneMgr_DestroyItem(sceneManager, item);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoCamera* Guarded_SceneMgr_CreateCamera(MorvoEngine* engine, MorvoSceneManager* sceneManager, const char* name, int32_t* failed)
{
    try {
        MorvoCamera* result = SceneMgr_CreateCamera(engine, sceneManager, name);
        morvo::api::after::for_SceneMgr_CreateCamera(result, engine, sceneManager, name);
        return result;
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoCamera*>(failed);
    }
}

MORVO_API void Guarded_SceneMgr_DestroyCamera(MorvoSceneManager* sceneManager, MorvoCamera* camera, int32_t* failed)
{
    try {
        SceneMgr_DestroyCamera(sceneManager, camera);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoManualObject* Guarded_SceneMgr_CreateManualObject(MorvoEngine* engine, MorvoSceneManager* sceneManager, int32_t* failed)
{
    try {
        return SceneMgr_CreateManualObject(engine, sceneManager);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoManualObject*>(failed);
    }
}

MORVO_API void Guarded_SceneMgr_DestroyManualObject(MorvoSceneManager* sceneManager, MorvoManualObject* object, int32_t* failed)
{
    try {
        SceneMgr_DestroyManualObject(sceneManager, object);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoRaySceneQuery* Guarded_SceneMgr_CreateRayQuery(MorvoSceneManager* sceneManager, const float* ray, int32_t* failed)
{
    try {
        return SceneMgr_CreateRayQuery(sceneManager, ray);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoRaySceneQuery*>(failed);
    }
}

MORVO_API void Guarded_SceneMgr_DestroyRayQuery(MorvoSceneManager* sceneManager, MorvoRaySceneQuery* query, int32_t* failed)
{
    try {
        SceneMgr_DestroyRayQuery(sceneManager, query);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoRaySceneQueryResult* Guarded_RaySceneQuery_Execute(MorvoRaySceneQuery* query, int32_t* failed)
{
    try {
        return RaySceneQuery_Execute(query);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoRaySceneQueryResult*>(failed);
    }
}

MORVO_API uint64_t Guarded_RaySceneQueryResult_GetNumEntries(MorvoRaySceneQueryResult* result, int32_t* failed)
{
    try {
        return RaySceneQueryResult_GetNumEntries(result);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<uint64_t>(failed);
    }
}

MORVO_API void Guarded_RaySceneQueryResult_GetEntry(MorvoRaySceneQueryResult* result, uint64_t index, MorvoRaySceneQueryResultEntry* out, int32_t* failed)
{
    try {
        morvo::api::check::for_RaySceneQueryResult_GetEntry(result, index, out);
        RaySceneQueryResult_GetEntry(result, index, out);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API MorvoSceneNode* Guarded_MovableObject_GetParentSceneNode(MorvoMovableObject* object, int32_t* failed)
{
    try {
        return MovableObject_GetParentSceneNode(object);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<MorvoSceneNode*>(failed);
    }
}

MORVO_API void Guarded_MovableObject_SetCastShadows(MorvoMovableObject* object, bool castShadows, int32_t* failed)
{
    try {
        MovableObject_SetCastShadows(object, castShadows);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_MovableObject_AddVisibilityFlags(MorvoMovableObject* object, uint32_t flags, int32_t* failed)
{
    try {
        MovableObject_AddVisibilityFlags(object, flags);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_MovableObject_RemoveVisibilityFlags(MorvoMovableObject* object, uint32_t flags, int32_t* failed)
{
    try {
        MovableObject_RemoveVisibilityFlags(object, flags);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API uint32_t Guarded_MovableObject_GetVisibilityFlags(MorvoMovableObject* object, int32_t* failed)
{
    try {
        return MovableObject_GetVisibilityFlags(object);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<uint32_t>(failed);
    }
}

MORVO_API void Guarded_Item_SetMaterial(MorvoItem* item, const char* name, int32_t* failed)
{
    try {
        Item_SetMaterial(item, name);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Item_SetCustomParameter(MorvoItem* item, uint64_t index, const float* value, int32_t* failed)
{
    try {
        Item_SetCustomParameter(item, index, value);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}

MORVO_API void Guarded_Camera_GetViewportRay(MorvoCamera* camera, float x, float y, float* outRay, int32_t* failed)
{
    try {
        Camera_GetViewportRay(camera, x, y, outRay);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return morvo::api::fail<void>(failed);
    }
}
