/* MorvoEngineNative: guarded entries, for hosts that cannot catch C++
 * exceptions (a managed runtime on Linux aborts when one reaches it).
 *
 * Every export R Name(args...) has a guarded entry
 *
 *     R Guarded_Name(args..., int32_t* failed);
 *
 * that calls Name inside try/catch. On success it returns Name's result and
 * leaves *failed untouched (the caller zeroes it once). On failure it records
 * the error in the calling thread's record, writes its MorvoErrorKind to
 * *failed (failed may be null) and returns 0, null or false.
 *
 * The variadic text exports take one string for their arguments:
 * Guarded_ImGui_Text(format, text, failed) is ImGui_Text(format, text); the
 * format may hold "%%" and at most one conversion, "%s".
 *
 * Before the call, the guarded path turns what would end the process
 * without an exception into errors: an ImGui_* call outside the GUI frame,
 * an empty window name or an empty label where the GUI needs an id, an
 * End/Pop without its Begin/Push, a style variable of the wrong kind, and a
 * ray query entry past the end. A refused call does nothing.
 * Guarded_Engine_Run also survives a GUI callback that returns with windows,
 * tree nodes or style variables open (closed back to balance; the loop ends
 * after that frame and reports MORVO_ERROR_GUI_UNBALANCED), and an exception
 * leaving the loop mid-frame (the GUI frame is ended, so the next run can
 * begin one). Handles and pointers are not validated.
 *
 * The declarations are generated: morvoengine/guarded_entries.h. */
#ifndef MORVOENGINE_GUARDED_H
#define MORVOENGINE_GUARDED_H

#include "common.h"

typedef enum MorvoErrorKind {
    MORVO_ERROR_NONE = 0,
    MORVO_ERROR_RENDERER = 1,          /* the renderer's exception: number, source, description */
    MORVO_ERROR_OUT_OF_RANGE = 2,      /* std::out_of_range, or an entry past the end */
    MORVO_ERROR_OUT_OF_MEMORY = 3,     /* std::bad_alloc */
    MORVO_ERROR_STD = 4,               /* any other std::exception: what() */
    MORVO_ERROR_UNKNOWN = 5,           /* anything else */
    MORVO_ERROR_GUI_OUTSIDE_FRAME = 6, /* a GUI call outside the GUI frame */
    MORVO_ERROR_GUI_EMPTY_ID = 7,      /* an empty label/window name where an id is needed */
    MORVO_ERROR_GUI_UNBALANCED = 8     /* End/Pop without its Begin/Push */
} MorvoErrorKind;

typedef struct MorvoError {
    int32_t kind;            /* MorvoErrorKind */
    int32_t number;          /* the renderer's exception number (below), else 0 */
    const char* source;      /* the renderer's source, else "" */
    const char* description; /* the renderer's description, what(), or the check's message */
    const char* typeName;    /* e.g. "Ogre::InvalidStateException", "std::out_of_range" */
} MorvoError;

/* MorvoError.number for MORVO_ERROR_RENDERER, in the renderer's
 * ExceptionCodes numbering the interface was designed for (OGRE 1.12 has no
 * separate item-not-found code; the number is read from the exception's
 * type, and for its ItemIdentityException from the description: "already"
 * or "duplicate" in it is a duplicate item, anything else an item not found):
 *     0 ERR_CANNOT_WRITE_TO_FILE   4 ERR_DUPLICATE_ITEM    8 ERR_RT_ASSERTION_FAILED
 *     1 ERR_INVALID_STATE          5 ERR_ITEM_NOT_FOUND    9 ERR_NOT_IMPLEMENTED
 *     2 ERR_INVALIDPARAMS          6 ERR_FILE_NOT_FOUND   10 ERR_INVALID_CALL
 *     3 ERR_RENDERINGAPI_ERROR     7 ERR_INTERNAL_ERROR
 * Guarded_SceneMgr_CreateItem and Guarded_SceneMgr_CreateCamera report the
 * renderer exception their export catches (and keeps for
 * Engine_GetException) as a failure. */

/* The calling thread's last failure of a guarded entry (kind NONE, empty
 * strings if none yet). The strings stay valid until the thread's next
 * failure. Returns the kind; out may be null. */
MORVO_API int32_t Guarded_GetLastError(MorvoError* out);

#include "guarded_entries.h"

#endif
