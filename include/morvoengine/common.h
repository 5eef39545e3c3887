/* MorvoEngineNative: types shared by every family of exports. */
#ifndef MORVOENGINE_COMMON_H
#define MORVOENGINE_COMMON_H

#include <stdbool.h>
#include <stdint.h>

/* The one export macro. Every export is a plain C function with default
 * visibility; everything else in the library is hidden. */
#ifdef __cplusplus
#define MORVO_API extern "C" __attribute__((visibility("default")))
#else
#define MORVO_API extern __attribute__((visibility("default")))
#endif

/* Opaque handles. Each is the library's (or the renderer's) own object; the
 * host holds it as it is and releases what it created with the matching
 * destroy export. */
typedef struct MorvoEngine MorvoEngine;
typedef struct MorvoSceneManager MorvoSceneManager;
typedef struct MorvoNode MorvoNode; /* any scene-graph node */
typedef struct MorvoSceneNode MorvoSceneNode;
typedef struct MorvoMovableObject MorvoMovableObject; /* items, cameras, manual objects, lights */
typedef struct MorvoItem MorvoItem;
typedef struct MorvoCamera MorvoCamera;
typedef struct MorvoManualObject MorvoManualObject;
typedef struct MorvoManualObjectSection MorvoManualObjectSection;
typedef struct MorvoMesh MorvoMesh;
typedef struct MorvoRaySceneQuery MorvoRaySceneQuery;
typedef struct MorvoRaySceneQueryResult MorvoRaySceneQueryResult;
typedef struct MorvoWorkspace MorvoWorkspace;
typedef struct MorvoNewtonWorld MorvoNewtonWorld;
typedef struct MorvoNewtonBody MorvoNewtonBody;
typedef struct MorvoNewtonCollision MorvoNewtonCollision;

/* The visibility flag that marks an object as selected: the editor
 * workspace outlines every object carrying it (MovableObject_AddVisibilityFlags
 * to select, MovableObject_RemoveVisibilityFlags to deselect). Objects are
 * created without it. */
#define MORVO_SELECTION_VISIBILITY_FLAG 0x20000000u

/* Values: a vector is float[3] (x, y, z), a quaternion float[4] (x, y, z, w),
 * a colour float[4] (r, g, b, a), a ray float[6] (origin, direction),
 * angles in radians, bool one byte, strings zero-terminated 8-bit. */

#endif
