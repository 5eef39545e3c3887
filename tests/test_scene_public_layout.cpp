// The ray-query entry as hosts see it (public header only, none of the
// renderer's) has the layout of the renderer's 24-byte record that
// RaySceneQueryResult_GetEntry copies.
#include "MorvoEngineNative.h"

#include <cstddef>

static_assert(sizeof(MorvoRaySceneQueryResultEntry) == 24, "entry size");
static_assert(offsetof(MorvoRaySceneQueryResultEntry, distance) == 0, "distance first");
static_assert(offsetof(MorvoRaySceneQueryResultEntry, movable) == 8, "object after padding");
static_assert(offsetof(MorvoRaySceneQueryResultEntry, worldFragment) == 16, "fragment last");
