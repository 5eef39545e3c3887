// Footing on OGRE 1.12: its exceptions do not keep their numeric code; each
// code has its own exception type, so the type gives the number back.
#pragma once

namespace Ogre {
class Exception;
}

namespace morvo {

// The renderer's code (Ogre::Exception::ExceptionCodes) of the exception's
// type; ERR_INTERNAL_ERROR for the family's base type.
int exceptionNumber(const Ogre::Exception& e);

}  // namespace morvo
