// Sanitizer builds only. Leaks are reported at exit, after the renderer has
// closed its display and Mesa has unloaded its driver: frames inside the
// driver would then read "<unknown module>" and no suppression could name
// them. One reference of our own keeps the driver mapped to the end.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

namespace {
const bool driverResident = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE) != nullptr;
}  // namespace
#endif
