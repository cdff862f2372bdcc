/*
 * Runs work on one shared QThreadPool capped at workThreadCount() threads. startTask hands off a
 * task that nothing waits for. A PieceRun starts up to that many runners. They share a
 * reference-counted Shared block and draw piece indices from one atomic counter until the pieces
 * run out or stop is set. wait() and the destructor block on a condition variable until the
 * running count reaches zero. wait() polls whileWaiting between waits and rethrows the first
 * error. runPieces skips the pool for zero or one piece.
 */
#include "filelist/work_pool.h"

#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "app/error.h"

namespace brindle {

namespace {

// The poll interval: wait() checks the runners and calls whileWaiting about this often.
constexpr auto kWaitSlice = std::chrono::milliseconds(20);

QThreadPool& pool()
{
    // Function statics: the pool is created and capped once, on first use, before any task reaches
    // it.
    static QThreadPool threads;
    static const bool sized = [] {
        threads.setMaxThreadCount(workThreadCount());
        return true;
    }();
    (void)sized;
    return threads;
}

}  // namespace

int workThreadCount()
{
    // A processor count of 1 gives 2, 4 gives 4 and 16 gives 8.
    return std::clamp(QThread::idealThreadCount(), 2, 8);
}

void startTask(std::function<void()> task)
{
    pool().start(std::move(task));
}

// What the runners of one PieceRun share.
struct PieceRun::Shared {
    std::function<void(size_t)> piece;
    size_t count = 0;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
    std::exception_ptr error;

    // Takes pieces until none are left or a stop is asked for.
    void work()
    {
        try {
            // Each fetch-and-increment hands one index to exactly one runner. With count 5 and two
            // runners, each runner leaves when it draws 5 or 6.
            for (size_t i = next++; i < count && !stop; i = next++)
                piece(i);
        } catch (...) {
            // Stop is set first, so the other runners take no new pieces; only the first error is
            // kept.
            stop = true;
            const std::lock_guard<std::mutex> hold(lock);
            if (!error)
                error = passedOnError();
        }
        const std::lock_guard<std::mutex> hold(lock);
        // The decrement is made under the lock, so a waiter checking its predicate cannot miss the
        // last runner's wake-up.
        if (--running == 0)
            ended.notify_all();
    }
};

PieceRun::PieceRun(size_t count, std::function<void(size_t)> piece) : shared_(std::make_shared<Shared>())
{
    shared_->piece = std::move(piece);
    shared_->count = count;
    // Runners are min(count, threads): 3 pieces get 3 runners, 100 pieces with 8 threads get 8,
    // and 0 pieces start none.
    const int runners = int(std::min<size_t>(count, size_t(workThreadCount())));
    shared_->running = runners;
    for (int r = 0; r < runners; ++r)
        pool().start([shared = shared_] { shared->work(); });
}

PieceRun::~PieceRun()
{
    // A moved-from or already waited-for run has no block and nothing to wait for.
    if (!shared_)
        return;
    // Setting stop skips the pieces not yet started; the wait then lasts only as long as the
    // pieces already running.
    shared_->stop = true;
    std::unique_lock<std::mutex> hold(shared_->lock);
    shared_->ended.wait(hold, [this] { return shared_->running == 0; });
}

PieceRun::PieceRun(PieceRun&& other) noexcept : shared_(std::move(other.shared_)) {}

PieceRun& PieceRun::operator=(PieceRun&& other) noexcept
{
    if (this != &other) {
        // The old run moves into a temporary, whose destructor stops and waits for it before the
        // new run is adopted.
        PieceRun ended(std::move(*this));  // stops and waits for the pieces this run held
        shared_ = std::move(other.shared_);
    }
    return *this;
}

bool PieceRun::wait(const std::function<bool()>& whileWaiting)
{
    if (!shared_)
        return true;
    // Moving the block out makes a later wait() or the destructor return at once.
    const std::shared_ptr<Shared> shared = std::move(shared_);
    std::exception_ptr waitError;
    std::unique_lock<std::mutex> hold(shared->lock);
    // wait_for returns false when the slice ends with runners still active, and that is when the
    // loop body runs.
    while (!shared->ended.wait_for(hold, kWaitSlice, [&] { return shared->running == 0; })) {
        // The callback is not called once a stop or an error is in place; the loop then only
        // waits.
        if (!whileWaiting || shared->stop || waitError)
            continue;
        // The lock is released during the callback, so runners can finish and decrement meanwhile.
        hold.unlock();
        try {
            if (!whileWaiting())
                shared->stop = true;
        } catch (...) {
            // The runners use the caller's data: they end before the error passes on.
            waitError = passedOnError();
            shared->stop = true;
        }
        hold.lock();
    }
    hold.unlock();
    // An error of the callback is rethrown in preference to an error of a piece.
    if (waitError)
        std::rethrow_exception(waitError);
    if (shared->error)
        std::rethrow_exception(shared->error);
    // A piece error has been rethrown already, so false here means whileWaiting returned false.
    return !shared->stop;
}

bool runPieces(size_t count, const std::function<void(size_t)>& piece, const std::function<bool()>& whileWaiting)
{
    if (count == 0)
        return true;
    // A single piece runs inline: whileWaiting is never called, and its errors propagate directly.
    if (count == 1) {
        piece(0);
        return true;
    }
    return PieceRun(count, piece).wait(whileWaiting);
}

}  // namespace brindle
