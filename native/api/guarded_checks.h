// Checks made before some guarded entries' calls: what would end the process
// without an exception becomes a reported error (a thrown CheckFailure or a
// standard exception, recorded like any other); and checks after the calls of
// exports that catch a failure themselves, so that the guarded entry reports
// it. The generated entries (api/guarded_entries.cpp) call them;
// scripts/exports.py lists which.
#pragma once

#include "MorvoEngineNative.h"
#include "engine/gui_frame.h"

namespace morvo::guarded {

// Every guarded GUI entry: the engine's GUI frame is open on this thread.
void requireGuiFrame(const char* entry);

// One per pre-checked export, with its arguments.
namespace check {

void ImGui_Begin(const char* name, bool* open, int32_t windowFlags);
void ImGui_BeginPopupModal(const char* name, int32_t windowFlags);
void ImGui_End();
void ImGui_EndCombo();
void ImGui_EndPopup();
void ImGui_TreePop();
void ImGui_PopStyleVar(int32_t count);
void ImGui_PushStyleVarFloat(int32_t styleVar, float value);
void ImGui_PushStyleVarVec2(int32_t styleVar, const float* value);
void ImGui_Text(const char* format, const char* text);
void ImGui_TextWrapped(const char* format, const char* text);

void ImGui_InputText(const char* label, char* buffer, size_t capacity, int32_t inputTextFlags);
void ImGui_InputTextMultiline(const char* label, char* buffer, size_t capacity, const float* size,
                              int32_t inputTextFlags);
void ImGui_InputFloat(const char* label, float* value, float step, float stepFast, int32_t decimals);
void ImGui_InputDouble(const char* label, double* value, double step, double stepFast);
void ImGui_InputInt(const char* label, int32_t* value, int32_t step, int32_t stepFast);
void ImGui_SliderFloat(const char* label, float* value, float minimum, float maximum);
void ImGui_SliderFloat2(const char* label, float* values, float minimum, float maximum);
void ImGui_SliderFloat3(const char* label, float* values, float minimum, float maximum);
void ImGui_CheckBox(const char* label, bool* value);
void ImGui_TreeNode(const char* label);
void ImGui_TreeNodeEx(const char* label, int32_t treeNodeFlags);
void ImGui_BeginCombo(const char* label, const char* preview, int32_t comboFlags);
void ImGui_Selectable(const char* label, bool selected, int32_t selectableFlags, const float* size);
void ImGui_CollapsingHeader(const char* label, bool* open, int32_t treeNodeFlags);
void ImGui_Button(const char* label, const float* size);
void ImGui_IsItemClicked(int32_t mouseButton);

void RaySceneQueryResult_GetEntry(MorvoRaySceneQueryResult* result, uint64_t index,
                                  MorvoRaySceneQueryResultEntry* out);

}  // namespace check

// One per post-checked export, with its result and arguments.
namespace after {

// A null result: the renderer exception the export caught (and kept for
// Engine_GetException) leaves again, to be recorded as the entry's failure.
void SceneMgr_CreateItem(MorvoItem* result, MorvoEngine* engine, MorvoSceneManager* sceneManager,
                         const char* meshName);
void SceneMgr_CreateCamera(MorvoCamera* result, MorvoEngine* engine, MorvoSceneManager* sceneManager,
                           const char* name);

}  // namespace after

// One per export whose guarded entry holds a scope around the call.
namespace scope {

// The loop survives a GUI callback that leaves the GUI unbalanced, and an
// exception leaving it mid-frame (engine/gui_frame.h).
struct Engine_Run {
    explicit Engine_Run(MorvoEngine*) {}
    GuardedRunScope run;
};

}  // namespace scope
}  // namespace morvo::guarded
