#include "platform/ogre1/exception_number.h"

#include <OGRE/OgreException.h>

namespace morvo {

int exceptionNumber(const Ogre::Exception& e)
{
    using E = Ogre::Exception;
    if (dynamic_cast<const Ogre::IOException*>(&e))
        return E::ERR_CANNOT_WRITE_TO_FILE;
    if (dynamic_cast<const Ogre::InvalidStateException*>(&e))
        return E::ERR_INVALID_STATE;
    if (dynamic_cast<const Ogre::InvalidParametersException*>(&e))
        return E::ERR_INVALIDPARAMS;
    if (dynamic_cast<const Ogre::RenderingAPIException*>(&e))
        return E::ERR_RENDERINGAPI_ERROR;
    if (dynamic_cast<const Ogre::ItemIdentityException*>(&e))
        return E::ERR_DUPLICATE_ITEM;
    if (dynamic_cast<const Ogre::FileNotFoundException*>(&e))
        return E::ERR_FILE_NOT_FOUND;
    if (dynamic_cast<const Ogre::RuntimeAssertionException*>(&e))
        return E::ERR_RT_ASSERTION_FAILED;
    if (dynamic_cast<const Ogre::UnimplementedException*>(&e))
        return E::ERR_NOT_IMPLEMENTED;
    if (dynamic_cast<const Ogre::InvalidCallException*>(&e))
        return E::ERR_INVALID_CALL;
    return E::ERR_INTERNAL_ERROR;
}

}  // namespace morvo
