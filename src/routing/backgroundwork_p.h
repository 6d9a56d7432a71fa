#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

namespace NimborIndoorRouting {

/** One piece of work in the global thread pool. Destroying this abandons the work, without waiting for it. */
class BackgroundWork : public QObject
{
public:
    /** Runs on the thread that started the work. */
    using Delivery = std::function<void()>;
    /** Runs in the pool, so it must own all that it uses. It may give up once its argument is set. */
    using Work = std::function<Delivery(const std::atomic<bool> &isAbandoned)>;

    explicit BackgroundWork(Work work);
    ~BackgroundWork() override;

private:
    void customEvent(QEvent *event) override;

    struct State;
    std::shared_ptr<State> m_state;
};

/** Calls @p function with 0 to @p count - 1, here and on the idle threads of the global pool, and waits for all. */
void forEachInParallel(std::size_t count, const std::function<void(std::size_t)> &function);

}
