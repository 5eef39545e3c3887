// The binary interface as a host sees it: the built library loaded with
// dlopen, every export of the public headers resolved by name, and nothing
// else exported.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

const std::filesystem::path kIncludeDir = std::filesystem::path(MORVO_SOURCE_DIR) / "include";

// Export names declared by the public headers: `MORVO_API <result> Name(`,
// plus the decorated symbol strings of `#define MORVO_..._SYMBOL "..."`.
std::set<std::string> declaredExports()
{
    std::set<std::string> names;
    const std::regex declaration(R"(MORVO_API\s+[^;(]*?\b([A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+)\s*\()");
    const std::regex decorated(R"(#define\s+MORVO_\w+_SYMBOL\s+\"([^\"]+)\")");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kIncludeDir)) {
        if (entry.path().extension() != ".h")
            continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
            names.insert((*it)[1]);
        for (std::sregex_iterator it(text.begin(), text.end(), decorated), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

// Defined dynamic symbols of the library, without the linker's own.
std::set<std::string> exportedSymbols()
{
    std::set<std::string> names;
    const std::string command = "nm -D --defined-only '" + std::string(MORVO_LIBRARY_PATH) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    char line[4096];
    while (pipe && std::fgets(line, sizeof line, pipe)) {
        char address[64], kind[8], name[4000];
        if (std::sscanf(line, "%63s %7s %3999s", address, kind, name) == 3)
            names.insert(name);
    }
    if (pipe)
        pclose(pipe);
    for (const char* linker : {"__bss_start", "_edata", "_end", "_init", "_fini"})
        names.erase(linker);
    return names;
}

}  // namespace

TEST(Abi, EveryDeclaredExportResolvesByName)
{
    void* library = dlopen(MORVO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const std::set<std::string> declared = declaredExports();
    EXPECT_GE(declared.size(), 20u);
    for (const std::string& name : declared)
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << "missing export " << name;
    dlclose(library);
}

TEST(Abi, NothingButTheDeclaredExportsIsVisible)
{
    const std::set<std::string> declared = declaredExports();
    for (const std::string& name : exportedSymbols())
        EXPECT_TRUE(declared.count(name)) << "exported but not declared: " << name;
}
