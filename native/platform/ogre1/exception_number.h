// Footing on OGRE 1.12: its exceptions do not keep their numeric code; each
// code has its own exception type, so the type gives the number back. The
// numbers hosts see are the interface's, which differ from OGRE 1.12's from
// 5 on: 1.12 merged item-not-found into duplicate-item.
#pragma once

namespace Ogre {
class Exception;
}

namespace morvo::ogre1 {

// The interface's exception numbers.
enum ExceptionNumber : int {
    ERR_CANNOT_WRITE_TO_FILE = 0,
    ERR_INVALID_STATE = 1,
    ERR_INVALIDPARAMS = 2,
    ERR_RENDERINGAPI_ERROR = 3,
    ERR_DUPLICATE_ITEM = 4,
    ERR_ITEM_NOT_FOUND = 5,
    ERR_FILE_NOT_FOUND = 6,
    ERR_INTERNAL_ERROR = 7,
    ERR_RT_ASSERTION_FAILED = 8,
    ERR_NOT_IMPLEMENTED = 9,
    ERR_INVALID_CALL = 10,
};

// The interface's number for the exception's type; ERR_INTERNAL_ERROR for
// the family's base type. OGRE 1.12 raises one type, ItemIdentityException,
// for both a duplicate and a missing item: it is ERR_DUPLICATE_ITEM when its
// description says the item "already" exists (or is attached, or is a
// child), which is how every such message of the renderer reads, and
// ERR_ITEM_NOT_FOUND otherwise.
int exceptionNumber(const Ogre::Exception& e);

}  // namespace morvo::ogre1
