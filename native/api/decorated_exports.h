// The two exports with decorated names, declared under their placeholders.
#pragma once

#include "morvoengine/physics.h"

#include <type_traits>

// The timestep pair is exported only under decorated names, which the linker
// cannot produce ("@@" means a symbol version to GNU tools). The objects
// carry placeholder names of the same length, and a step after linking
// rewrites them in the shared library (cmake/DecoratedExports.cmake). The
// placeholder is the decorated name with every character that is not allowed
// in an identifier replaced by 'x'.
#define MORVO_PLACEHOLDER_SET_TIMESTEP "xNewtonWorld_SetTimestepxxYAXPEBVNewtonWorldxxMxZ"
#define MORVO_PLACEHOLDER_GET_TIMESTEP "xNewtonWorld_GetTimestepxxYAMPEBVNewtonWorldxxxZ"
static_assert(sizeof(MORVO_PLACEHOLDER_SET_TIMESTEP) == sizeof(MORVO_NEWTONWORLD_SETTIMESTEP_SYMBOL) &&
                  sizeof(MORVO_PLACEHOLDER_GET_TIMESTEP) == sizeof(MORVO_NEWTONWORLD_GETTIMESTEP_SYMBOL),
              "a placeholder is as long as its decorated name");

// Declared here, not in the public header: hosts reach them only by name.
MORVO_API void NewtonWorld_SetTimestep(const MorvoNewtonWorld* world,
                                       float seconds) __asm__(MORVO_PLACEHOLDER_SET_TIMESTEP);
MORVO_API float NewtonWorld_GetTimestep(const MorvoNewtonWorld* world) __asm__(MORVO_PLACEHOLDER_GET_TIMESTEP);
static_assert(std::is_same<decltype(&NewtonWorld_SetTimestep), MorvoNewtonWorldSetTimestepFn>::value &&
                  std::is_same<decltype(&NewtonWorld_GetTimestep), MorvoNewtonWorldGetTimestepFn>::value,
              "the decorated exports have the signatures hosts bind them with");
