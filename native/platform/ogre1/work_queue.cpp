#include "platform/ogre1/work_queue.h"

#include <OGRE/OgreRoot.h>

namespace morvo::ogre1 {

WorkQueue::~WorkQueue()
{
    // The base destructor would call the base shutdown.
    shutdown();
}

void WorkQueue::shutdown()
{
    if (mIsRunning) {
        // Raised and announced under the lock the workers wait with, so that
        // each worker either sees the flag before it waits or is waiting
        // when the wake-up comes.
        OGRE_WQ_LOCK_MUTEX_NAMED(mRequestMutex, lock);
        mShuttingDown = true;
        OGRE_THREAD_NOTIFY_ALL(mRequestCondition);
    }
    DefaultWorkQueue::shutdown();
}

void WorkQueue::waitForNextRequest()
{
    OGRE_WQ_LOCK_MUTEX_NAMED(mRequestMutex, lock);
    while (mRequestQueue.empty() && !mShuttingDown)
        OGRE_THREAD_WAIT(mRequestCondition, mRequestMutex, lock);
}

void replaceWorkQueue(Ogre::Root* root)
{
    auto* current = dynamic_cast<Ogre::DefaultWorkQueueBase*>(root->getWorkQueue());
    auto* queue = new WorkQueue(current ? current->getName() : "Root");
    if (current) {
        queue->setWorkerThreadCount(current->getWorkerThreadCount());
        queue->setWorkersCanAccessRenderSystem(current->getWorkersCanAccessRenderSystem());
        queue->setResponseProcessingTimeLimit(current->getResponseProcessingTimeLimit());
    }
    root->setWorkQueue(queue);  // deletes the root's own
}

}  // namespace morvo::ogre1
