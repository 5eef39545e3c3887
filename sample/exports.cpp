/*
 * Fills the table of function pointers by expanding the generated export list into one dlsym
 * lookup per entry.
 */
#include "exports.h"

#include <dlfcn.h>

#include <cstdio>

namespace sample {

Exports* api = nullptr;

namespace {

template <typename Fn>
bool bindOne(void* library, const char* symbol, Fn& out)
{
    void* address = dlsym(library, symbol);
    if (!address)
        std::fprintf(stderr, "export not found: %s\n", symbol);
    out = reinterpret_cast<Fn>(address);
    return address != nullptr;
}

}  // namespace

bool bindExports(void* library, Exports& exports)
{
    // &= does not short-circuit, so the lookups go on after a failure and every missing name is
    // reported in one run.
    bool all = true;
    // The decorated pair is found only under its decorated strings.
#define MORVO_EXPORT(name) all &= bindOne(library, #name, exports.name);
#define MORVO_DECORATED_EXPORT(name, symbol, FunctionPointer) all &= bindOne(library, symbol, exports.name);
#include "morvoengine/exports_list.h"
#undef MORVO_EXPORT
#undef MORVO_DECORATED_EXPORT
    return all;
}

}  // namespace sample
