/*
 * Turns a window pixel into a camera ray, finds the nearest triangle it hits and makes that object
 * the selection. The outcome is gathered in a local Pick and published to lastPick only at the
 * end, so a miss clears the previous pick and selection, while a window of zero size leaves both
 * alone.
 */
#include "picking.h"

#include "exports.h"
#include "editor_scene.h"

#include <cmath>
#include <cstring>

namespace sample {

Pick lastPick;

// Candidates come in order of their bounds: a hit nearer than the next
// candidate's bounds is final.
void pickAt(int x, int y)
{
    uint32_t width = 0, height = 0;
    api->Engine_GetWindowSize(engine, &width, &height);
    if (!width || !height)
        return;
    float ray[6];
    api->Camera_GetViewportRay(camera, float(x) / width, float(y) / height, ray);
    MorvoRaySceneQuery* query = api->SceneMgr_CreateRayQuery(sceneManager, ray);
    MorvoRaySceneQueryResult* result = api->RaySceneQuery_Execute(query);
    const uint64_t count = api->RaySceneQueryResult_GetNumEntries(result);
    SceneObject* best = nullptr;
    float bestDistance = INFINITY;
    Pick pick;
    for (uint64_t i = 0; i < count; ++i) {
        MorvoRaySceneQueryResultEntry entry;
        api->RaySceneQueryResult_GetEntry(result, i, &entry);
        // With a best hit at 4.0, bounds starting at 4.5 end the search, but bounds at 3.5 are
        // still tested, as their triangle may lie at 3.8.
        if (entry.distance > bestDistance)
            break;
        auto* object = static_cast<SceneObject*>(api->MovableObject_GetManagedInstance(entry.movable));
        float point[3];
        if (!object || !object->meshUtil || !api->MeshUtil_Raycast(object->meshUtil, ray, point))
            continue;
        if (object->meshUtil->hitDistance < bestDistance) {
            bestDistance = object->meshUtil->hitDistance;
            best = object;
            pick.hit = true;
            std::memcpy(pick.point, point, sizeof point);
            // hitIndex is the position of the triangle's first index, so 6 means triangle 2.
            pick.triangle = object->meshUtil->hitIndex / 3;
        }
    }
    api->SceneMgr_DestroyRayQuery(sceneManager, query);
    if (best)
        pick.name = api->SceneNode_GetName(best->node);
    lastPick = pick;
    select(best ? best->node : nullptr);
}

}  // namespace sample
