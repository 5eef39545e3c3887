#include "run.h"

#include "exports.h"
#include "editor_input.h"
#include "editor_physics.h"
#include "picking.h"
#include "editor_scene.h"
#include "screenshot.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>

namespace sample {

long framesLeft = -1;
long pickFrame = -1;
int clickX = -1, clickY = -1;
const char* screenshotPath = nullptr;

long framesRun = 0;
double totalTime = 0.0;
bool screenshotOk = true;

void scriptedClick(int& x, int& y)
{
    uint32_t width = 0, height = 0;
    api->Engine_GetWindowSize(engine, &width, &height);
    x = clickX >= 0 ? clickX : int(width / 2);
    y = clickY >= 0 ? clickY : int(height / 2);
}

void onUpdate(float elapsed)
{
    ++framesRun;
    totalTime += elapsed;
    // A scripted run simulates 1/60 s a frame, so that where its bodies end
    // does not depend on how fast the machine draws.
    stepPhysics(framesLeft >= 0 ? 1.0f / 60.0f : elapsed);
    fly(elapsed);
    if (framesRun == pickFrame) {
        int x, y;
        scriptedClick(x, y);
        pickAt(x, y);
    }
    // The window shows the previous frame: capture it one frame before the end.
    if (screenshotPath && framesLeft == 2)
        screenshotOk = saveScreenshot(screenshotPath);
    if (framesLeft > 0 && --framesLeft == 0) {
        api->Engine_Quit(engine);
    }
}

// A body sank when its centre is below the height of resting on its
// smallest side; the slab lies flat when it rests on its broad side, which
// it does only when its collision was made at its size.
bool printSummary()
{
    int bodies = 0;
    bool sank = false;
    float lowest = INFINITY, slabHeight = NAN;
    for (auto& object : objects) {
        if (object->mass <= 0)
            continue;
        ++bodies;
        float position[3];
        api->SceneNode_GetPosition(object->node, position);
        lowest = std::fmin(lowest, position[1]);
        sank = sank || position[1] < 0.9f * restingHeight(object.get());
        if (object.get() == slab)
            slabHeight = position[1];
    }
    std::printf("frames %ld, mean frame %.2f ms, bodies %d, lowest body centre y %.2f, slab centre y %.2f, "
                "picked %s",
                framesRun, framesRun ? 1000.0 * totalTime / framesRun : 0.0, bodies, lowest, slabHeight,
                lastPick.hit ? lastPick.name.c_str() : "nothing");
    if (lastPick.hit)
        std::printf(" triangle %llu at (%.2f, %.2f, %.2f)", (unsigned long long)lastPick.triangle, lastPick.point[0],
                    lastPick.point[1], lastPick.point[2]);
    std::printf("\n");
    // A slab the user deleted has nothing to lie on.
    const bool slabFlat = !slab || std::fabs(slabHeight - restingHeight(slab)) < 0.06f;
    if (sank)
        std::fprintf(stderr, "a body sank into the ground\n");
    if (!slabFlat)
        std::fprintf(stderr, "the slab does not lie flat on the ground\n");
    return lastPick.hit && !sank && slabFlat;
}

}  // namespace sample
