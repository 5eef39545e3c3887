/*
 * Turns an OGRE exception into the interface's number by testing its type, and for the one type
 * that stands for two errors, by the wording of its description.
 */
#include "platform/ogre1/exception_number.h"

#include <OGRE/OgreException.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace morvo::ogre1 {

namespace {

// Only the text is put in lower case, so the word must be given in lower case to be found.
bool mentions(const std::string& text, const char* word)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

}  // namespace

int exceptionNumber(const Ogre::Exception& e)
{
    if (dynamic_cast<const Ogre::IOException*>(&e))
        return ERR_CANNOT_WRITE_TO_FILE;
    if (dynamic_cast<const Ogre::InvalidStateException*>(&e))
        return ERR_INVALID_STATE;
    if (dynamic_cast<const Ogre::InvalidParametersException*>(&e))
        return ERR_INVALIDPARAMS;
    if (dynamic_cast<const Ogre::RenderingAPIException*>(&e))
        return ERR_RENDERINGAPI_ERROR;
    if (dynamic_cast<const Ogre::ItemIdentityException*>(&e)) {
        const std::string& description = e.getDescription();
        // A description with "Already exists" gives 4, one with "cannot find" and neither of the
        // two words gives 5. A reworded message would change the number.
        return mentions(description, "already") || mentions(description, "duplicate") ? ERR_DUPLICATE_ITEM
                                                                                      : ERR_ITEM_NOT_FOUND;
    }
    if (dynamic_cast<const Ogre::FileNotFoundException*>(&e))
        return ERR_FILE_NOT_FOUND;
    if (dynamic_cast<const Ogre::RuntimeAssertionException*>(&e))
        return ERR_RT_ASSERTION_FAILED;
    if (dynamic_cast<const Ogre::UnimplementedException*>(&e))
        return ERR_NOT_IMPLEMENTED;
    if (dynamic_cast<const Ogre::InvalidCallException*>(&e))
        return ERR_INVALID_CALL;
    // Reached by the base type and by any type not tested above.
    return ERR_INTERNAL_ERROR;
}

}  // namespace morvo::ogre1
