// The guarded entries' error record and Guarded_GetLastError. The entries
// themselves are generated (api/guarded_entries.cpp).
#include "morvoengine/guarded.h"

#include "api/guarded_record.h"
#include "platform/ogre1/exception_number.h"

#include <OGRE/OgreException.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace {

// The error handed to hosts holds bare character pointers, and the strings beside it own the text
// they point to. The initial values are empty literals, so a query before the first failure still
// yields readable strings.
struct Record {
    MorvoError error{MORVO_ERROR_NONE, 0, "", "", ""};
    std::string source, description, typeName;
};

// One record per thread: a failure is seen only by the thread it happened on, and its text
// pointers last until that thread records another or ends.
thread_local Record record;

std::string readableName(const std::type_info* type)
{
    if (!type)
        return "";
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                     &std::free);
    // A name that cannot be demangled is returned in its raw form. Normally "St12out_of_range"
    // becomes "std::out_of_range".
    return status == 0 && name ? name.get() : type->name();
}

const char* kindName(MorvoErrorKind kind)
{
    switch (kind) {
    case MORVO_ERROR_GUI_OUTSIDE_FRAME: return "MORVO_ERROR_GUI_OUTSIDE_FRAME";
    case MORVO_ERROR_GUI_EMPTY_ID: return "MORVO_ERROR_GUI_EMPTY_ID";
    case MORVO_ERROR_GUI_UNBALANCED: return "MORVO_ERROR_GUI_UNBALANCED";
    case MORVO_ERROR_OUT_OF_RANGE: return "std::out_of_range";
    default: return "";
    }
}

// Fills the record from the exception being handled.
void classify(Record& r)
{
    // Only the Ogre branch sets the number and the source, so both are reset first or an earlier
    // renderer failure would show through.
    r.error.number = 0;
    r.source.clear();
    try {
        // Rethrowing lets the handlers sort the exception by type, so this must run inside a catch
        // block. The specific types stand before std::exception, which would otherwise take them.
        // Each branch sets the kind before copying text, so the kind survives a failed copy.
        throw;
    } catch (const morvo::api::CheckFailure& e) {
        r.error.kind = e.kind();
        r.description = e.what();
        r.typeName = kindName(e.kind());
    } catch (const Ogre::Exception& e) {
        r.error.kind = MORVO_ERROR_RENDERER;
        r.error.number = morvo::ogre1::exceptionNumber(e);
        r.source = e.getSource();
        r.description = e.getDescription();
        r.typeName = readableName(&typeid(e));
    } catch (const std::out_of_range& e) {
        r.error.kind = MORVO_ERROR_OUT_OF_RANGE;
        r.description = e.what();
        r.typeName = readableName(&typeid(e));
    } catch (const std::bad_alloc& e) {
        r.error.kind = MORVO_ERROR_OUT_OF_MEMORY;
        r.description = e.what();
        r.typeName = readableName(&typeid(e));
    } catch (const std::exception& e) {
        r.error.kind = MORVO_ERROR_STD;
        r.description = e.what();
        r.typeName = readableName(&typeid(e));
    } catch (...) {
        r.error.kind = MORVO_ERROR_UNKNOWN;
        r.description = "an exception of no standard type";
        r.typeName = readableName(abi::__cxa_current_exception_type());
    }
}

}  // namespace

namespace morvo::api {

void recordCurrentException(int32_t* failed) noexcept
{
    Record& r = record;
    try {
        classify(r);
    } catch (...) {
        // Keeping the texts ran out of memory: the kind stays, the texts go.
        r.source.clear();
        r.description.clear();
        r.typeName.clear();
    }
    // Assigning to a string may move its buffer, so the pointers are taken again after every
    // change.
    r.error.source = r.source.c_str();
    r.error.description = r.description.c_str();
    r.error.typeName = r.typeName.c_str();
    if (failed)
        *failed = r.error.kind;
}

}  // namespace morvo::api

MORVO_API int32_t Guarded_GetLastError(MorvoError* out)
{
    const Record& r = record;
    // A null out is allowed for a host that wants only the kind. Reading does not clear the
    // record, and nothing resets it after a success.
    if (out)
        *out = r.error;
    return r.error.kind;
}
