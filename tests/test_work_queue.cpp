// The renderer's background work queue, as the engine gives it to the root:
// stopped right after it started (an engine destroyed soon after its first
// window) it lets its workers go every time, and it still does its work.
#include "harness.h"
#include "platform/ogre1/work_queue.h"

#include <OGRE/OgreRoot.h>

#include <OGRE/OgreLogManager.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Ends the process with a message when the guarded block has not finished
// in time: a lost wake-up waits for ever.
class Watchdog {
public:
    explicit Watchdog(const char* what)
        : thread_([this, what] {
              for (int i = 0; i < 600 && !done_; ++i)
                  std::this_thread::sleep_for(100ms);
              if (!done_) {
                  std::fprintf(stderr, "%s: still waiting after 60 s\n", what);
                  std::abort();
              }
          })
    {}
    ~Watchdog()
    {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// The queue logs its start and stop.
struct QuietLog {
    Ogre::LogManager logs;
    QuietLog() { logs.createLog("work-queue-test.log", true, false, true); }
};

struct Counter : Ogre::WorkQueue::RequestHandler {
    std::atomic<int> handled{0};
    Ogre::WorkQueue::Response* handleRequest(const Ogre::WorkQueue::Request* request, const Ogre::WorkQueue*) override
    {
        ++handled;
        return OGRE_NEW Ogre::WorkQueue::Response(request, true, Ogre::Any());
    }
};

}  // namespace

TEST(RendererWorkQueue, StopsRightAfterStartingEveryTime)
{
    QuietLog log;
    Watchdog watchdog("stopping the work queue");
    // OGRE's own queue hung within a few hundred of these cycles.
    for (int cycle = 0; cycle < 3000; ++cycle) {
        morvo::ogre1::WorkQueue queue("Test");
        queue.setWorkerThreadCount(2);
        queue.startup();
        queue.shutdown();
    }
}

TEST(RendererWorkQueue, WorkersStillTakeEveryRequest)
{
    QuietLog log;
    Watchdog watchdog("waiting for the workers");
    morvo::ogre1::WorkQueue queue("Test");
    queue.setWorkerThreadCount(2);
    Counter counter;
    const Ogre::uint16 channel = queue.getChannel("count");
    queue.addRequestHandler(channel, &counter);
    queue.startup();
    for (int i = 0; i < 200; ++i)
        EXPECT_NE(queue.addRequest(channel, 0, Ogre::Any()), 0u);
    while (counter.handled < 200)
        std::this_thread::sleep_for(1ms);
    queue.shutdown();
    queue.removeRequestHandler(channel, &counter);
    EXPECT_EQ(counter.handled, 200);
}

TEST(RendererWorkQueue, TheEnginesRootWorksWithIt)
{
    morvo_test::RunDirectory dir;
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    auto* queue = dynamic_cast<morvo::ogre1::WorkQueue*>(Ogre::Root::getSingleton().getWorkQueue());
    ASSERT_NE(queue, nullptr);
    // With the renderer's own settings: workers that leave the render
    // system alone.
    EXPECT_GT(queue->getWorkerThreadCount(), 0u);
    EXPECT_FALSE(queue->getWorkersCanAccessRenderSystem());
    Engine_Destroy(engine);
}
