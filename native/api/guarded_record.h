// The guarded entries' failure record: one per thread, filled from the
// exception a guarded entry caught (api/guarded_api.cpp).
#pragma once

#include "morvoengine/guarded.h"

#include <exception>
#include <string>

namespace morvo::api {

// What a check before the call throws: the kind and the host's message.
class CheckFailure : public std::exception {
public:
    CheckFailure(MorvoErrorKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}
    MorvoErrorKind kind() const { return kind_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    MorvoErrorKind kind_;
    std::string message_;
};

// Records the exception being handled (only inside a catch block) in the
// calling thread's record and writes its kind to *failed when failed is set.
void recordCurrentException(int32_t* failed) noexcept;

// A guarded entry's failure: recorded, and the result the entry returns.
template <typename Result>
Result fail(int32_t* failed) noexcept
{
    recordCurrentException(failed);
    return Result();
}

template <>
inline void fail<void>(int32_t* failed) noexcept
{
    recordCurrentException(failed);
}

}  // namespace morvo::api
