#include "backgroundwork_p.h"

#include "logging_p.h"

#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

namespace NimborIndoorRouting {

struct BackgroundWork::State {
    std::mutex mutex; ///< Held while a result is posted, so that the receiver cannot go meanwhile.
    std::atomic<bool> isAbandoned = false;
};

BackgroundWork::BackgroundWork(QObject *receiver, Work work)
    : m_state(std::make_shared<State>())
{
    qCDebug(Log) << QThread::currentThread();
    QThreadPool::globalInstance()->start([state = m_state, receiver, work = std::move(work)] {
        qCDebug(Log) << QThread::currentThread();
        auto deliverIfWanted = [state, deliver = work(state->isAbandoned)] {
            if (std::unique_lock lock(state->mutex); !state->isAbandoned) {
                lock.unlock();
                deliver();
            }
        };
        if (const std::lock_guard lock(state->mutex); !state->isAbandoned) {
            QMetaObject::invokeMethod(receiver, std::move(deliverIfWanted), Qt::QueuedConnection);
        }
    });
}

BackgroundWork::~BackgroundWork()
{
    const std::lock_guard lock(m_state->mutex);
    m_state->isAbandoned = true;
}

void forEachInParallel(std::size_t count, const std::function<void(std::size_t)> &function)
{
    std::mutex mutex;
    std::condition_variable workerDone;
    std::size_t next = 0;
    std::size_t workers = 1;
    const auto work = [&] {
        std::unique_lock lock(mutex);
        while (next < count) {
            const std::size_t index = next++;
            lock.unlock();
            function(index);
            lock.lock();
        }
        --workers;
        workerDone.notify_one();
    };

    // Only threads that are free right now: waiting for a queued task could block a full pool for ever.
    std::unique_lock lock(mutex);
    while (workers < count && QThreadPool::globalInstance()->tryStart(work)) {
        ++workers;
    }
    lock.unlock();
    work();
    lock.lock();
    workerDone.wait(lock, [&] { return workers == 0; });
}

}
