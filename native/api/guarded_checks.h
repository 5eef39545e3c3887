// What the guarded entries do besides their call: checks before some calls,
// so that what would end the process without an exception becomes a reported
// error (a thrown CheckFailure or a standard exception, recorded like any
// other); scopes held around others; and checks after the calls of exports
// that catch a failure themselves, so that the guarded entry reports it.
// These declarations are the list: scripts/exports.py reads them and the
// generated entries (api/guarded_entries.cpp) call each one declared here,
// with the export's own arguments (it refuses a declaration that fits no
// export or not its arguments). Each is named for_<Export> (the family's
// for_<Prefix>), never the export's own name, so that a search for the
// export finds the export.
#pragma once

#include "MorvoEngineNative.h"

#include <string>

namespace morvo::engine {
class Engine;
}

namespace morvo::api {

// One per family of exports (their name's prefix before "_"), with the
// entry's name.
namespace family {

// Every guarded GUI entry: the engine's GUI frame is open on this thread.
void for_ImGui(const char* entry);

}  // namespace family

// One per pre-checked export, with its arguments.
namespace check {

void for_ImGui_Begin(const char* name, bool* open, int32_t windowFlags);
void for_ImGui_BeginPopupModal(const char* name, int32_t windowFlags);
void for_ImGui_End();
void for_ImGui_EndCombo();
void for_ImGui_EndPopup();
void for_ImGui_TreePop();
void for_ImGui_PopStyleVar(int32_t count);
void for_ImGui_PushStyleVarFloat(int32_t styleVar, float value);
void for_ImGui_PushStyleVarVec2(int32_t styleVar, const float* value);
void for_ImGui_Text(const char* format, const char* text);
void for_ImGui_TextWrapped(const char* format, const char* text);

void for_ImGui_InputText(const char* label, char* buffer, size_t capacity, int32_t inputTextFlags);
void for_ImGui_InputTextMultiline(const char* label, char* buffer, size_t capacity, const float* size,
                                  int32_t inputTextFlags);
void for_ImGui_InputFloat(const char* label, float* value, float step, float stepFast, int32_t decimals);
void for_ImGui_InputDouble(const char* label, double* value, double step, double stepFast);
void for_ImGui_InputInt(const char* label, int32_t* value, int32_t step, int32_t stepFast);
void for_ImGui_SliderFloat(const char* label, float* value, float minimum, float maximum);
void for_ImGui_SliderFloat2(const char* label, float* values, float minimum, float maximum);
void for_ImGui_SliderFloat3(const char* label, float* values, float minimum, float maximum);
void for_ImGui_CheckBox(const char* label, bool* value);
void for_ImGui_TreeNode(const char* label);
void for_ImGui_TreeNodeEx(const char* label, int32_t treeNodeFlags);
void for_ImGui_BeginCombo(const char* label, const char* preview, int32_t comboFlags);
void for_ImGui_Selectable(const char* label, bool selected, int32_t selectableFlags, const float* size);
void for_ImGui_CollapsingHeader(const char* label, bool* open, int32_t treeNodeFlags);
void for_ImGui_Button(const char* label, const float* size);
void for_ImGui_IsItemClicked(int32_t mouseButton);

void for_RaySceneQueryResult_GetEntry(MorvoRaySceneQueryResult* result, uint64_t index,
                                      MorvoRaySceneQueryResultEntry* out);

}  // namespace check

// One per post-checked export, with its result and arguments.
namespace after {

// A null result: the renderer exception the export caught (and kept for
// Engine_GetException) leaves again, to be recorded as the entry's failure.
void for_SceneMgr_CreateItem(MorvoItem* result, MorvoEngine* engine, MorvoSceneManager* sceneManager,
                             const char* meshName);
void for_SceneMgr_CreateCamera(MorvoCamera* result, MorvoEngine* engine, MorvoSceneManager* sceneManager,
                               const char* name);

}  // namespace after

// One per export whose guarded entry holds a scope around the call:
// constructed with the export's arguments before it, finish() called once it
// has returned (not when it throws).
namespace scope {

// The loop survives what the GUI library would end the process on. A GUI
// callback that returns with windows, tree nodes or style variables open has
// the GUI closed back to balance, the loop ends after that frame (onDestroy
// runs) and the entry fails with MORVO_ERROR_GUI_UNBALANCED; an exception
// leaving the loop mid-frame ends the GUI frame first, so that the next run
// can begin one. The engine's hook after the GUI callback is this scope's
// while it lives.
class for_Engine_Run {
public:
    explicit for_Engine_Run(MorvoEngine* engine);
    for_Engine_Run(const for_Engine_Run&) = delete;
    for_Engine_Run& operator=(const for_Engine_Run&) = delete;
    ~for_Engine_Run();
    void finish();

private:
    static bool afterGui(void* self);

    engine::Engine& engine_;
    bool (*previousHook_)(void*);
    void* previousContext_;
    std::string leftOpen_;
    bool finished_ = false;
};

}  // namespace scope
}  // namespace morvo::api
