// Fuzz target: the JSON material reader on one file's bytes. Whatever the
// file holds, nothing escapes the reader, and the file adds every datablock
// whose name was free or none of them. The renderer's root is made once,
// without plug-ins or a window.
#include "platform/ogre1/json_materials.h"

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreTextureManager.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

const char* const kGroup = "Fuzz";

void setUp()
{
    static const bool done = [] {
        // A log of its own that writes nowhere: the reader logs every refusal.
        auto* logs = new Ogre::LogManager;
        logs->createLog("fuzz.log", true, false, true);
        new Ogre::Root("", "", "");
        // The default material every new one copies its first technique from.
        Ogre::MaterialManager::getSingleton().initialise();
        // Texture units look their texture up; the render system's manager is
        // not there without a window.
        new Ogre::DefaultTextureManager;
        Ogre::ResourceGroupManager::getSingleton().createResourceGroup(kGroup);
        return true;
    }();
    (void)done;
}

// The datablocks the file names that no material has taken yet: all of them
// load when the file is well formed.
size_t freeDatablocks(const std::string& text)
{
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object())
        return 0;
    std::set<std::string> names;
    for (const char* section : {"pbs", "unlit"})
        if (document.contains(section) && document[section].is_object())
            for (const auto& entry : document[section].items())
                if (!Ogre::MaterialManager::getSingleton().resourceExists(entry.key(), Ogre::RGN_AUTODETECT))
                    names.insert(entry.key());
    return names.size();
}

size_t materialsOfGroup()
{
    size_t count = 0;
    auto resources = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements())
        if (resources.getNext()->getGroup() == kGroup)
            ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t expected = freeDatablocks(text);
    try {
        morvo::ogre1::loadJsonMaterialFile(kGroup, "fuzz.material.json", text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the reader let an exception out: %s\n", e.what());
        std::abort();
    }
    const size_t made = materialsOfGroup();
    if (made != 0 && made != expected) {
        std::fprintf(stderr, "the file added %zu of its %zu datablocks\n", made, expected);
        std::abort();
    }
    Ogre::ResourceGroupManager::getSingleton().clearResourceGroup(kGroup);
    return 0;
}
