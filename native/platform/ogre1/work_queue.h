#pragma once

#include <OGRE/Threading/OgreDefaultWorkQueueStandard.h>

namespace Ogre {
class Root;
}

namespace morvo::ogre1 {

// The renderer's background work queue with a shutdown that cannot lose its
// wake-up. OGRE 1.12's queue raises its stop flag and wakes its workers
// without holding the queue's lock, and a worker waits without looking at
// the flag again: a worker that had just found the flag down when the stop
// came waits for ever, and so does the root's destructor, which joins it.
// The workers start with the first window, so an engine destroyed soon after
// (a start-up failing after its window was made) met this now and then.
class WorkQueue : public Ogre::DefaultWorkQueue {
public:
    using DefaultWorkQueue::DefaultWorkQueue;
    ~WorkQueue() override;
    void shutdown() override;

protected:
    void waitForNextRequest() override;
};

// Gives `root` a WorkQueue in place of its own, with the same settings.
// Before the first window, while the root's queue has not started.
void replaceWorkQueue(Ogre::Root* root);

}  // namespace morvo::ogre1
