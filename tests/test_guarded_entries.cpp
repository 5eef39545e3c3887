// The guarded entries: each export called inside try/catch, its failure
// handed to the caller through `failed` and Guarded_GetLastError while the
// process (and the engine) carry on.
#include "api/guarded_record.h"
#include "harness.h"
#include "platform/ogre1/exception_number.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreSceneNode.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

using morvo_test::EngineTest;
using morvo_test::RunDirectory;

namespace {

MorvoError lastError()
{
    MorvoError error;
    std::memset(&error, 0xAB, sizeof error);
    EXPECT_EQ(Guarded_GetLastError(&error), error.kind);
    return error;
}

class GuardedEntries : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sm = Engine_GetSceneManager(engine);
        root = SceneMgr_GetRootNode(sm);
    }
    MorvoSceneManager* sm = nullptr;
    MorvoSceneNode* root = nullptr;
};

}  // namespace

// Success returns the export's result and leaves `failed` as the caller set it.
TEST_F(GuardedEntries, SuccessReturnsTheResultAndLeavesFailedAlone)
{
    int32_t failed = 12345;
    MorvoSceneNode* node = Guarded_SceneNode_CreateChildSceneNode(engine, root, &failed);
    ASSERT_NE(node, nullptr);
    const float position[3] = {1, 2, 3};
    Guarded_SceneNode_SetPosition(node, position, &failed);
    float back[3] = {};
    Guarded_SceneNode_GetPosition(node, back, &failed);
    EXPECT_EQ(failed, 12345);
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[2], 3);
    EXPECT_EQ(Guarded_SceneMgr_GetRootNode(sm, &failed), root);
    EXPECT_STREQ(Guarded_SceneNode_GetName(node, nullptr), "");
    EXPECT_EQ(failed, 12345);
    // The decorated pair has plain guarded names.
    MorvoNewtonWorld* world = Guarded_NewtonWorld_Create(&failed);
    Guarded_NewtonWorld_SetTimestep(world, 0.01f, &failed);
    EXPECT_FLOAT_EQ(Guarded_NewtonWorld_GetTimestep(world, &failed), 0.01f);
    Guarded_NewtonWorld_Destroy(world, &failed);
    EXPECT_EQ(failed, 12345);
}

// A renderer exception: its number, source, description and type reach the
// caller; the call returns null, the engine is still usable.
TEST_F(GuardedEntries, RendererExceptionIsReportedAndTheEngineCarriesOn)
{
    MorvoSceneNode* parent = SceneNode_CreateChildSceneNode(engine, root);
    MorvoSceneNode* child = SceneNode_CreateChildSceneNode(engine, parent);
    // A node that already has a parent cannot be added again.
    int32_t failed = 0;
    Guarded_SceneNode_AddChild(root, child, &failed);
    EXPECT_EQ(failed, MORVO_ERROR_RENDERER);
    const MorvoError error = lastError();
    EXPECT_EQ(error.kind, MORVO_ERROR_RENDERER);
    EXPECT_EQ(error.number, 2);  // ERR_INVALIDPARAMS
    EXPECT_STREQ(error.typeName, "Ogre::InvalidParametersException");
    EXPECT_NE(std::string(error.source).find("addChild"), std::string::npos) << error.source;
    EXPECT_NE(std::string(error.description).find("already was a child"), std::string::npos) << error.description;
    // Null `failed`: still caught and recorded.
    Guarded_SceneNode_AddChild(root, child, nullptr);
    EXPECT_EQ(Guarded_GetLastError(nullptr), MORVO_ERROR_RENDERER);

    EXPECT_EQ(morvo::unwrap(child)->getParent(), morvo::unwrap(parent));
    runFrames(2);
}

// The creation exports that catch the renderer's exception return null and
// keep its description (Engine_GetException); their guarded entries report
// the same exception as a failure.
TEST_F(GuardedEntries, CreationFailuresCaughtByTheExportAreReported)
{
    ASSERT_NE(SceneMgr_CreateCamera(engine, sm, "Taken"), nullptr);
    struct Case {
        const char* what;
        void* (*plain)(MorvoEngine*, MorvoSceneManager*);
        void* (*guarded)(MorvoEngine*, MorvoSceneManager*, int32_t*);
        int32_t number;
        const char* typeName;
        const char* inDescription;
    };
    const Case cases[] = {
        {"missing mesh",
         [](MorvoEngine* e, MorvoSceneManager* s) -> void* { return SceneMgr_CreateItem(e, s, "missing.mesh"); },
         [](MorvoEngine* e, MorvoSceneManager* s, int32_t* f) -> void* {
             return Guarded_SceneMgr_CreateItem(e, s, "missing.mesh", f);
         },
         6 /* ERR_FILE_NOT_FOUND */, "Ogre::FileNotFoundException", "missing.mesh"},
        {"camera name taken",
         [](MorvoEngine* e, MorvoSceneManager* s) -> void* { return SceneMgr_CreateCamera(e, s, "Taken"); },
         [](MorvoEngine* e, MorvoSceneManager* s, int32_t* f) -> void* {
             return Guarded_SceneMgr_CreateCamera(e, s, "Taken", f);
         },
         4 /* ERR_DUPLICATE_ITEM */, "Ogre::ItemIdentityException", "Taken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The plain export: null, the description kept, nothing raised.
        EXPECT_EQ(c.plain(engine, sm), nullptr);
        ASSERT_NE(Engine_GetException(engine), nullptr);
        const std::string kept = Engine_GetException(engine);
        EXPECT_NE(kept.find(c.inDescription), std::string::npos) << kept;

        int32_t failed = 0;
        EXPECT_EQ(c.guarded(engine, sm, &failed), nullptr);
        EXPECT_EQ(failed, MORVO_ERROR_RENDERER);
        const MorvoError error = lastError();
        EXPECT_EQ(error.kind, MORVO_ERROR_RENDERER);
        EXPECT_EQ(error.number, c.number);
        EXPECT_STREQ(error.typeName, c.typeName);
        EXPECT_STRNE(error.source, "");
        EXPECT_EQ(kept, error.description);
        EXPECT_STREQ(Engine_GetException(engine), error.description);
    }
    // Success after a failure leaves `failed` alone.
    int32_t failed = 0;
    EXPECT_NE(Guarded_SceneMgr_CreateCamera(engine, sm, "Free", &failed), nullptr);
    EXPECT_NE(Guarded_SceneMgr_CreateItem(engine, sm, "Prefab_Cube", &failed), nullptr);
    EXPECT_EQ(failed, 0);
    runFrames(1);
}

// An entry past the end of a ray query's result: std::out_of_range, nothing
// written, and the next guarded calls on the same result work.
TEST_F(GuardedEntries, EntryPastTheEndIsOutOfRange)
{
    const float ray[6] = {0, 0, 500, 0, 0, -1};  // an empty scene: no entries
    MorvoRaySceneQuery* query = SceneMgr_CreateRayQuery(sm, ray);
    int32_t failed = 0;
    MorvoRaySceneQueryResult* result = Guarded_RaySceneQuery_Execute(query, &failed);
    ASSERT_EQ(failed, 0);
    ASSERT_EQ(RaySceneQueryResult_GetNumEntries(result), 0u);

    for (const uint64_t index : {uint64_t{0}, uint64_t{1} << 40}) {
        SCOPED_TRACE(index);
        MorvoRaySceneQueryResultEntry entry;
        std::memset(&entry, 0xCD, sizeof entry);
        failed = 0;
        Guarded_RaySceneQueryResult_GetEntry(result, index, &entry, &failed);
        EXPECT_EQ(failed, MORVO_ERROR_OUT_OF_RANGE);
        const MorvoError error = lastError();
        EXPECT_EQ(error.kind, MORVO_ERROR_OUT_OF_RANGE);
        EXPECT_EQ(error.number, 0);
        EXPECT_STREQ(error.source, "");
        EXPECT_STREQ(error.typeName, "std::out_of_range");
        EXPECT_STRNE(error.description, "");
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&entry);
        EXPECT_EQ(bytes[0], 0xCD);
        EXPECT_EQ(bytes[sizeof entry - 1], 0xCD);
    }
    failed = 0;
    EXPECT_EQ(Guarded_RaySceneQueryResult_GetNumEntries(result, &failed), 0u);
    EXPECT_EQ(Guarded_RaySceneQuery_Execute(query, &failed), result);
    EXPECT_EQ(failed, 0);
    SceneMgr_DestroyRayQuery(sm, query);
    runFrames(1);
}

// Start-up in a working directory without plugins.cfg fails with the
// renderer's exception; an engine in the right directory then starts.
TEST(GuardedStartup, FailedInitInABadDirectoryThenAnEngineStarts)
{
    {
        RunDirectory bad({{"plugins.cfg", RunDirectory::kRemove}});
        MorvoEngine* engine = Engine_Create();
        int32_t failed = 0;
        EXPECT_FALSE(Guarded_Engine_Init(engine, &failed));
        EXPECT_EQ(failed, MORVO_ERROR_RENDERER);
        const MorvoError error = lastError();
        EXPECT_STRNE(error.typeName, "");
        EXPECT_STRNE(error.description, "");
        failed = 0;
        Guarded_Engine_Destroy(engine, &failed);
        EXPECT_EQ(failed, 0);
    }
    RunDirectory good;
    MorvoEngine* engine = Engine_Create();
    int32_t failed = 0;
    EXPECT_TRUE(Guarded_Engine_Init(engine, &failed));
    EXPECT_EQ(failed, 0);
    Engine_Destroy(engine);
}

// Every kind of exception an export may let out, classified.
TEST(GuardedRecord, ClassifiesEachKindOfException)
{
    struct Case {
        const char* what;
        void (*raise)();
        MorvoErrorKind kind;
        const char* typeName;
        const char* description;
    };
    const Case cases[] = {
        {"renderer", [] { OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "bad state", "Thing::doIt"); },
         MORVO_ERROR_RENDERER, "Ogre::InvalidStateException", "bad state"},
        {"out of range", [] { throw std::out_of_range("past the end"); }, MORVO_ERROR_OUT_OF_RANGE, "std::out_of_range",
         "past the end"},
        {"out of memory", [] { throw std::bad_alloc(); }, MORVO_ERROR_OUT_OF_MEMORY, "std::bad_alloc",
         "std::bad_alloc"},
        {"other standard", [] { throw std::runtime_error("it broke"); }, MORVO_ERROR_STD, "std::runtime_error",
         "it broke"},
        {"anything else", [] { throw 42; }, MORVO_ERROR_UNKNOWN, "int", nullptr},
        {"a check", [] { throw morvo::api::CheckFailure(MORVO_ERROR_GUI_UNBALANCED, "no window to end"); },
         MORVO_ERROR_GUI_UNBALANCED, "MORVO_ERROR_GUI_UNBALANCED", "no window to end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t failed = 0;
        try {
            c.raise();
        } catch (...) {
            EXPECT_EQ(morvo::api::fail<MorvoSceneNode*>(&failed), nullptr);
        }
        EXPECT_EQ(failed, c.kind);
        const MorvoError error = lastError();
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_STREQ(error.typeName, c.typeName);
        if (c.description)
            EXPECT_STREQ(error.description, c.description);
        EXPECT_EQ(error.number, c.kind == MORVO_ERROR_RENDERER ? 1 /* ERR_INVALID_STATE */ : 0);
        EXPECT_STREQ(error.source, c.kind == MORVO_ERROR_RENDERER ? "Thing::doIt" : "");
    }
}

// The number is the interface's: OGRE 1.12's codes from its exception types,
// with item-not-found (which 1.12 folds into duplicate-item) told apart by
// the description.
TEST(GuardedRecord, NumbersAreTheInterfaces)
{
    using E = Ogre::Exception;
    struct Case {
        Ogre::Exception::ExceptionCodes code;  // OGRE 1.12's, which picks the exception type
        const char* description;
        int number;
    };
    const Case cases[] = {
        {E::ERR_CANNOT_WRITE_TO_FILE, "cannot write", 0},
        {E::ERR_INVALID_STATE, "bad state", 1},
        {E::ERR_INVALIDPARAMS, "bad parameter", 2},
        {E::ERR_RENDERINGAPI_ERROR, "driver failed", 3},
        {E::ERR_DUPLICATE_ITEM, "A camera with the name Main already exists", 4},
        {E::ERR_DUPLICATE_ITEM, "Object already attached to a sceneNode or a Bone", 4},
        {E::ERR_DUPLICATE_ITEM, "Duplicate object", 4},
        {E::ERR_ITEM_NOT_FOUND, "Cannot find Camera with name Main", 5},
        {E::ERR_ITEM_NOT_FOUND, "Workspace definition 'x' not found", 5},
        {E::ERR_FILE_NOT_FOUND, "Cannot locate resource x.mesh", 6},
        {E::ERR_INTERNAL_ERROR, "Cannot initialize SDL2!", 7},
        {E::ERR_RT_ASSERTION_FAILED, "assertion", 8},
        {E::ERR_NOT_IMPLEMENTED, "Unexpected WM! (SDL2)", 9},
        {E::ERR_INVALID_CALL, "wrong call", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        try {
            Ogre::ExceptionFactory::throwException(c.code, c.description, "Thing::doIt", __FILE__, __LINE__);
        } catch (const Ogre::Exception& e) {
            EXPECT_EQ(morvo::ogre1::exceptionNumber(e), c.number);
            int32_t failed = 0;
            morvo::api::fail<void>(&failed);
            EXPECT_EQ(failed, MORVO_ERROR_RENDERER);
            EXPECT_EQ(lastError().number, c.number);
        }
    }
    // The family's base type is an internal error.
    EXPECT_EQ(morvo::ogre1::exceptionNumber(Ogre::Exception(E::ERR_INVALIDPARAMS, "base", "Thing::doIt")), 7);
}

// The record is the calling thread's: another thread sees no failure.
TEST(GuardedRecord, EachThreadHasItsOwnRecord)
{
    try {
        throw std::runtime_error("here");
    } catch (...) {
        morvo::api::fail<void>(nullptr);
    }
    MorvoError other{};
    int32_t otherKind = -1;
    std::thread([&] { otherKind = Guarded_GetLastError(&other); }).join();
    EXPECT_EQ(otherKind, MORVO_ERROR_NONE);
    EXPECT_EQ(other.kind, MORVO_ERROR_NONE);
    EXPECT_STREQ(other.description, "");
    EXPECT_STREQ(other.typeName, "");
    EXPECT_EQ(Guarded_GetLastError(nullptr), MORVO_ERROR_STD);
}
