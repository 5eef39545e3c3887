// The two readers of files users edit, run over the inputs kept in
// tests/corpus/ (shapes that once broke start-up, and valid ones beside
// them): whatever a file holds, Engine_Init succeeds, and a material file
// adds all of its datablocks or none.
#include "harness.h"

#include <OGRE/OgreMaterialManager.h>

#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using morvo_test::RunDirectory;
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> corpus(const char* reader)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(MORVO_SOURCE_DIR) / "tests" / "corpus" / reader))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string builtResources()
{
    std::ifstream in(std::string(MORVO_RUN_DIR) + "/resources.cfg");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The datablocks a file names, when it is a JSON object whose sections are
// objects; 0 otherwise (such a file adds nothing).
size_t datablocks(const std::string& text)
{
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object())
        return 0;
    size_t count = 0;
    for (const char* section : {"pbs", "unlit"})
        if (document.contains(section) && document[section].is_object())
            count += document[section].size();
    return count;
}

size_t materialsOfGroup(const std::string& group)
{
    size_t count = 0;
    auto resources = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements())
        if (resources.getNext()->getGroup() == group)
            ++count;
    return count;
}

}  // namespace

TEST(ReaderCorpus, MaterialFilesAddAllTheirDatablocksOrNone)
{
    const std::vector<fs::path> files = corpus("json_materials");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = contents(file);
        RunDirectory dir({{"resources.cfg", builtResources() + "\n[Corpus]\nFileSystem=./corpus\n"}});
        fs::create_directory("corpus");
        dir.write("corpus/corpus.material.json", text);
        MorvoEngine* engine = Engine_Create();
        ASSERT_TRUE(Engine_Init(engine));
        // Files named good* are valid and load whole; the rest load whole or not at all.
        const size_t made = materialsOfGroup("Corpus");
        if (made != 0 || file.filename().string().rfind("good", 0) == 0)
            EXPECT_EQ(made, datablocks(text));
        Engine_Destroy(engine);
    }
}

TEST(ReaderCorpus, SavedConfigurationsNeverFailStartUpButForTheirVideoMode)
{
    const std::vector<fs::path> files = corpus("saved_config");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        RunDirectory dir({{"ogre.cfg", contents(file)}});
        MorvoEngine* engine = Engine_Create();
        try {
            ASSERT_TRUE(Engine_Init(engine));
            uint32_t width = 0, height = 0;
            Engine_GetWindowSize(engine, &width, &height);
            EXPECT_GE(width, 1u);
            EXPECT_LE(width, 16384u);
            EXPECT_GE(height, 1u);
            EXPECT_LE(height, 16384u);
            // A frame, as a host runs one: Mesa's software driver keeps the
            // buffers of a multisampled window that was never drawn into.
            Engine_SetOnUpdateCallback(engine, [](float) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            });
            EXPECT_EQ(Engine_Run(engine), 0);
        } catch (const std::out_of_range&) {
            // The one documented refusal: a "Video Mode" that ends before its height.
            EXPECT_NE(contents(file).find("Video Mode="), std::string::npos);
        }
        Engine_Destroy(engine);
    }
}
