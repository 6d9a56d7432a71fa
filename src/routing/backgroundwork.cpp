#include "backgroundwork_p.h"

#include "logging_p.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

#ifdef __SANITIZE_THREAD__
#include <sanitizer/tsan_interface.h>
#endif

namespace NimborIndoorRouting {
namespace {

/** Tells ThreadSanitizer of the hand-over to the pool, which it cannot see in an uninstrumented Qt. */
class Task : public QRunnable
{
public:
    explicit Task(std::function<void()> function)
        : m_function(std::move(function))
    {
#ifdef __SANITIZE_THREAD__
        __tsan_release(this);
#endif
    }

    void run() override
    {
#ifdef __SANITIZE_THREAD__
        __tsan_acquire(this);
#endif
        m_function();
    }

private:
    std::function<void()> m_function;
};

}

struct BackgroundWork::State {
    std::mutex mutex; ///< Held while the result is posted, so that its receiver cannot go meanwhile.
    std::atomic<bool> isAbandoned = false;
    Delivery delivery;
};

BackgroundWork::BackgroundWork(Work work)
    : m_state(std::make_shared<State>())
{
    qCDebug(Log) << QThread::currentThread();
    QThreadPool::globalInstance()->start(new Task([this, state = m_state, work = std::move(work)] {
        qCDebug(Log) << QThread::currentThread();
        Delivery delivery = work(state->isAbandoned);
        if (const std::lock_guard lock(state->mutex); !state->isAbandoned) {
            state->delivery = std::move(delivery);
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
    }));
}

void BackgroundWork::customEvent(QEvent *)
{
    std::unique_lock lock(m_state->mutex);
    const Delivery deliver = std::move(m_state->delivery);
    lock.unlock();
    deliver(); // May destroy this.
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
    for (; workers < count; ++workers) {
        auto task = std::make_unique<Task>(work);
        if (!QThreadPool::globalInstance()->tryStart(task.get())) {
            break;
        }
        std::ignore = task.release();
    }
    lock.unlock();
    work();
    lock.lock();
    workerDone.wait(lock, [&] { return workers == 0; });
}

}
