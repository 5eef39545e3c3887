/*
 * Draws the Inspector window anew each frame and applies edits at once. The panels keep almost no
 * state: they read values from the node or the physics world, offer them to the widgets and write
 * back only what changed. Objects of the sample are edited through setPose and setScale, so that
 * body and picking record follow; other nodes are changed directly. placeInspector is separate and
 * has to run before the GUI loads its layout file.
 */
#include "inspector.h"

#include "exports.h"
#include "editor_physics.h"
#include "picking.h"
#include "rotations.h"
#include "run.h"
#include "editor_scene.h"

#include <cstdio>
#include <cstring>

namespace sample {

namespace {

const float kAutoSize[2] = {0, 0};

void sceneTree(MorvoSceneNode* node)
{
    const uint64_t children = api->SceneNode_GetNumChildren(node);
    const char* name = api->SceneNode_GetName(node);
    char label[96];
    // The GUI hides what follows ## but uses it for the widget's identity, so nodes with equal
    // names stay distinct: "Box 1##7" shows as "Box 1".
    std::snprintf(label, sizeof label, "%s##%u", *name ? name : "(unnamed)", api->SceneNode_GetID(node));
    int32_t flags = MORVO_TREE_NODE_OPEN_ON_ARROW | (children ? MORVO_TREE_NODE_NONE : MORVO_TREE_NODE_LEAF);
    if (node == api->SceneMgr_GetRootNode(sceneManager))
        flags |= MORVO_TREE_NODE_DEFAULT_OPEN;
    if (node == selectedNode)
        flags |= MORVO_TREE_NODE_SELECTED;
    const bool open = api->ImGui_TreeNodeEx(label, flags);
    // Refers to the last widget drawn, so it must directly follow the tree node. It also comes
    // before the early return, so that a closed node or a leaf can be selected.
    if (api->ImGui_IsItemClicked(MORVO_GUI_MOUSE_LEFT))
        select(node);
    if (!open)
        return;
    for (uint64_t i = 0; i < children; ++i)
        sceneTree(reinterpret_cast<MorvoSceneNode*>(api->SceneNode_GetChild(node, int32_t(i))));
    // Only an open node pushed a level, so only that path pops one.
    api->ImGui_TreePop();
}

void materialCombo()
{
    if (!api->ImGui_BeginCombo("Material", kMaterials[selected->material], MORVO_COMBO_NONE))
        return;
    for (int i = 0; i < kMaterialCount; ++i) {
        const float size[2] = {0, 0};
        if (api->ImGui_Selectable(kMaterials[i], i == selected->material, MORVO_SELECTABLE_NONE, size))
            setMaterial(selected, i);
        if (i == selected->material)
            api->ImGui_SetItemDefaultFocus();
    }
    api->ImGui_EndCombo();
}

// Falling objects only: the ground stays.
void deleteButton()
{
    // The button merely opens the popup; the modal below is submitted every frame, as the GUI
    // needs for it to stay open.
    if (selected->mass > 0 && api->ImGui_Button("Delete...", kAutoSize))
        api->ImGui_OpenPopup("Delete object?");
    if (!api->ImGui_BeginPopupModal("Delete object?", MORVO_WINDOW_ALWAYS_AUTO_RESIZE))
        return;
    api->ImGui_Text("Delete %s?", api->SceneNode_GetName(selected->node));
    if (api->ImGui_Button("Delete", kAutoSize)) {
        // This clears selected through select(nullptr), so nothing after it in this function may
        // use selected.
        destroyObject(selected);
        api->ImGui_CloseCurrentPopup();
    }
    api->ImGui_SameLine(0, -1);
    if (api->ImGui_Button("Cancel", kAutoSize))
        api->ImGui_CloseCurrentPopup();
    api->ImGui_EndPopup();
}

void selectionPanel()
{
    // From here on selectedNode is set, but selected may still be null; the object-only controls
    // come after the check for that.
    if (!selectedNode) {
        api->ImGui_Text("Nothing selected: click an object");
        return;
    }
    if (api->ImGui_InputText("Name", nameBuffer, sizeof nameBuffer, MORVO_INPUT_TEXT_NONE))
        api->SceneNode_SetName(selectedNode, nameBuffer);
    // Bodies' nodes are the root's children: moving the root would move the
    // drawn scene away from the physics and picking.
    if (selectedNode == api->SceneMgr_GetRootNode(sceneManager)) {
        api->ImGui_Text("The root stays at the origin");
        return;
    }
    float position[3], rotation[4], degrees[3];
    api->SceneNode_GetPosition(selectedNode, position);
    api->SceneNode_GetOrientation(selectedNode, rotation);
    quaternionToEuler(rotation, degrees);
    const bool moved = api->ImGui_InputFloat3("Position", position, 2);
    const bool turned = api->ImGui_InputFloat3("Rotation", degrees, 1);
    // Converted only when the angles were edited, so a change of position keeps the node's exact
    // quaternion instead of one rounded through degrees.
    if (turned)
        eulerToQuaternion(degrees, rotation);
    // An object needs a new body at the new pose, or the next physics step would put a falling one
    // back where its old body is.
    if ((moved || turned) && selected) {
        setPose(selected, position, rotation);
    } else if (moved || turned) {
        api->SceneNode_SetPosition(selectedNode, position);
        api->SceneNode_SetOrientation(selectedNode, rotation);
    }
    float scale[3];
    api->SceneNode_GetScale(selectedNode, scale);
    if (!selected) {
        if (api->ImGui_InputFloat3("Scale", scale, 2))
            api->SceneNode_SetScale(selectedNode, scale);
        return;
    }
    // A sphere gets a single field that edits scale[0]; setScale copies it to the other two axes.
    if (!scalable(selected))
        api->ImGui_Text("Scale %.2f %.2f %.2f (fixed: the ground's slab)", scale[0], scale[1], scale[2]);
    else if (selected->shape == Shape::Sphere ? api->ImGui_InputFloat("Scale", scale, 0.1f, 0.5f, 2)
                                              : api->ImGui_InputFloat3("Scale", scale, 2))
        setScale(selected, scale);
    materialCombo();
    // Kept last, as it can destroy the selected object that the controls above read.
    deleteButton();
}

// The world holds the settings; each is read back every frame, so the widgets show what is in
// force.
void physicsPanel()
{
    float timeScale = api->NewtonWorld_GetTimeScale(world);
    if (api->ImGui_SliderFloat("Time scale", &timeScale, 0.0f, 2.0f))
        api->NewtonWorld_SetTimeScale(world, timeScale);
    bool interpolation = api->NewtonWorld_GetInterpolation(world);
    if (api->ImGui_CheckBox("Interpolation", &interpolation))
        api->NewtonWorld_SetInterpolation(world, interpolation);
    float gravity[3];
    api->NewtonWorld_GetGravity(world, gravity);
    if (api->ImGui_InputFloat3("Gravity", gravity, 2))
        api->NewtonWorld_SetGravity(world, gravity);
    float timestep = api->NewtonWorld_GetTimestep(world);
    if (api->ImGui_InputFloat("Timestep", &timestep, 0.001f, 0.01f, 4))
        api->NewtonWorld_SetTimestep(world, timestep);
    // The position comes from the count before this spawn, so that new bodies do not all fall on
    // one spot. With 9 objects made so far, x = 9 % 5 - 2 = 2 and z = 9 % 3 - 1 = -1.
    if (api->ImGui_Button("Spawn box", kAutoSize))
        select(spawn(true, float(spawned % 5) - 2.0f, 8.0f, float(spawned % 3) - 1.0f)->node);
    api->ImGui_SameLine(0, -1);
    if (api->ImGui_Button("Spawn sphere", kAutoSize))
        select(spawn(false, float(spawned % 4) - 1.5f, 8.0f, float(spawned % 3) - 1.0f)->node);
}

}  // namespace

void placeInspector()
{
    // The GUI opens every window at the same place, where the engine's
    // "Frame Stats" window already is; there is no export to move one, but
    // the GUI reads first places from its layout file, and keeps the user's
    // there afterwards.
    if (FILE* file = std::fopen("imgui.ini", "r")) {
        char line[256];
        bool known = false;
        // Compares just the 19 characters of the section header, so the line ending does not
        // matter.
        while (!known && std::fgets(line, sizeof line, file))
            known = !std::strncmp(line, "[Window][Inspector]", 19);
        std::fclose(file);
        if (known)
            return;
    }
    if (FILE* file = std::fopen("imgui.ini", "a")) {
        // The leading newline keeps the header on a line of its own even if the file did not end
        // with one.
        std::fprintf(file, "\n[Window][Inspector]\nPos=%d,%d\nCollapsed=0\n", kInspectorX, kInspectorY);
        std::fclose(file);
    }
}

void onUpdateGUI()
{
    if (api->ImGui_Begin("Inspector", nullptr, MORVO_WINDOW_ALWAYS_AUTO_RESIZE)) {
        // Average time per frame, not the last one: a total of 2 seconds over 120 frames shows
        // 16.7 ms. Before the first frame it shows 0 rather than dividing by zero.
        api->ImGui_Text("frame %ld   %.1f ms", framesRun, framesRun ? 1000.0 * totalTime / framesRun : 0.0);
        if (api->ImGui_CheckBox("Game view (no outline)", &gameView))
            showGameView(gameView);
        if (api->ImGui_CollapsingHeader("Scene", nullptr, MORVO_TREE_NODE_DEFAULT_OPEN))
            sceneTree(api->SceneMgr_GetRootNode(sceneManager));
        // Drawn after the tree, so a click there is shown in the same frame.
        if (api->ImGui_CollapsingHeader("Selection", nullptr, MORVO_TREE_NODE_DEFAULT_OPEN))
            selectionPanel();
        if (api->ImGui_CollapsingHeader("Picking", nullptr, MORVO_TREE_NODE_DEFAULT_OPEN)) {
            if (lastPick.hit)
                api->ImGui_Text("%s, triangle %llu\nat (%.2f, %.2f, %.2f)", lastPick.name.c_str(),
                                (unsigned long long)lastPick.triangle, lastPick.point[0], lastPick.point[1],
                                lastPick.point[2]);
            else
                api->ImGui_Text("no hit yet");
        }
        if (api->ImGui_CollapsingHeader("Physics", nullptr, MORVO_TREE_NODE_DEFAULT_OPEN))
            physicsPanel();
    }
    // The GUI requires End even when Begin returned false, as for a collapsed window.
    api->ImGui_End();
}

}  // namespace sample
