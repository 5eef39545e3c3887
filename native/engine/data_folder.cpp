#include "engine/data_folder.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace morvo {

namespace {

const char* const kMarkerFile = "plugins.cfg";

bool holdsMarker(const std::string& folder)
{
    struct stat info;
    return stat((folder + kMarkerFile).c_str(), &info) == 0;
}

// The library's own folder, ending in "/"; "" when it cannot be told. dladdr
// reports the path the library was loaded by, which may be a link (the
// soname link, or a link into a host's folder): the data lies beside the
// file it leads to.
std::string libraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return {};
    const std::string path(resolved);
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::string dataFolder()
{
    if (holdsMarker(""))
        return {};
    const std::string beside = libraryFolder();
    if (!beside.empty() && holdsMarker(beside))
        return beside;
    return {};
}

std::string inDataFolder(const std::string& folder, const std::string& name)
{
    if (!name.empty() && name.front() == '/')
        return name;
    return folder + name;
}

}  // namespace morvo
