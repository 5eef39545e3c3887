// The library's exports as the sample calls them: one function pointer per
// export, named as the header names it, all looked up with dlsym once the
// library is loaded. The members come from the generated list
// (morvoengine/exports_list.h), so a new export needs no line here.
#pragma once

#include "MorvoEngineNative.h"

namespace sample {

struct Exports {
#define MORVO_EXPORT(name) decltype(&::name) name = nullptr;
#define MORVO_DECORATED_EXPORT(name, symbol, FunctionPointer) FunctionPointer name = nullptr;
#include "morvoengine/exports_list.h"
#undef MORVO_EXPORT
#undef MORVO_DECORATED_EXPORT
};

// Every export, including those the sample does not call: the library and
// the header come from one build, and a host that binds the whole list
// learns of a missing export at start-up, by name, not at its first call.
// False (after naming each missing one on stderr) when any is missing.
bool bindExports(void* library, Exports& exports);

extern Exports* api;

}  // namespace sample
