#include "engine/data_folder.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

// The installed data folder relative to the installed library's folder
// (from the build's install directories), ending in "/".
#ifndef MORVO_INSTALLED_DATA_FROM_LIBRARY
#define MORVO_INSTALLED_DATA_FROM_LIBRARY "../share/MorvoEngineNative/"
#endif

namespace morvo::engine {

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

// True when a file can be made in `folder` ("" for the working directory):
// tried rather than asked (access() says yes to root on a folder nobody can
// write, such as /proc).
bool canWriteIn(const std::string& folder)
{
    std::string probe = (folder.empty() ? std::string("./") : folder) + ".morvo-write-XXXXXX";
    const int fd = mkstemp(probe.data());
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

// mkdir -p, for a folder ending in "/". True when it exists afterwards.
bool makeFolders(const std::string& folder)
{
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string userFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/MorvoEngineNative/";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        return {};
    return std::string(home) + "/.local/share/MorvoEngineNative/";
}

}  // namespace

std::string dataFolder()
{
    if (holdsMarker(""))
        return {};
    const std::string beside = libraryFolder();
    if (beside.empty())
        return {};
    if (holdsMarker(beside))
        return beside;
    char resolved[PATH_MAX];
    const std::string installed = beside + MORVO_INSTALLED_DATA_FROM_LIBRARY;
    if (holdsMarker(installed) && realpath(installed.c_str(), resolved))
        return std::string(resolved) + "/";
    return {};
}

std::string writeFolder(const std::string& dataFolder)
{
    if (dataFolder.empty())
        return {};
    // Data delivered beside the library (a host's output folder, the run
    // directory) takes the written files too when it can; installed data
    // never does.
    if (dataFolder == libraryFolder() && canWriteIn(dataFolder))
        return dataFolder;
    const std::string user = userFolder();
    if (!user.empty() && makeFolders(user) && canWriteIn(user))
        return user;
    return {};
}

std::string inDataFolder(const std::string& folder, const std::string& name)
{
    if (!name.empty() && name.front() == '/')
        return name;
    return folder + name;
}

}  // namespace morvo::engine
