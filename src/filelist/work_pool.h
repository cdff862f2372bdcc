#pragma once
// A few threads for work that splits into independent pieces: the status calls
// of a large folder, sorting many names. The calling thread hands the pieces
// out and waits; event pumps, the grid and every callback of a long command
// stay on it.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace brindle {

// How many threads run the pieces: the processor count, at least 2, at most 8.
int workThreadCount();

// Starts `task` on the pool and returns at once. The task must own or share
// everything it touches: nothing waits for it.
void startTask(std::function<void()> task);

// Pieces handed to the pool and running while this thread goes on: piece(0)
// .. piece(count - 1), each run once. Whoever started them waits for them
// (wait(), or the destructor, which skips the pieces not yet started) before
// anything a piece touches goes away.
class PieceRun {
public:
    PieceRun() = default;
    PieceRun(size_t count, std::function<void(size_t)> piece);
    ~PieceRun();
    PieceRun(PieceRun&& other) noexcept;
    PieceRun& operator=(PieceRun&& other) noexcept;

    // Waits until every started piece has ended, calling `whileWaiting` about
    // every 20 ms meanwhile; when it returns false, pieces not yet started are
    // skipped and the result is false. An error of a piece or of
    // `whileWaiting` passes on after the running pieces have ended. True at
    // once for a run that was never started or has been waited for.
    bool wait(const std::function<bool()>& whileWaiting = {});

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// Runs piece(0) .. piece(count - 1) as a PieceRun and waits for it; a single
// piece runs here, on this thread.
bool runPieces(size_t count, const std::function<void(size_t)>& piece,
               const std::function<bool()>& whileWaiting = {});

// Sorts `items` by `less` in parts on the pool, then merges the parts. False
// (and the items in no particular order) when `whileWaiting` stopped it.
template <class T, class Less>
bool sortInPieces(std::vector<T>& items, Less less, const std::function<bool()>& whileWaiting = {})
{
    constexpr size_t kSmallestPart = 4096;
    const size_t n = items.size();
    size_t parts = std::min<size_t>(size_t(workThreadCount()), n / kSmallestPart);
    if (parts < 2) {
        std::sort(items.begin(), items.end(), less);
        return true;
    }
    const auto bound = [n, parts](size_t part) { return n * part / parts; };
    if (!runPieces(parts, [&](size_t p) { std::sort(items.begin() + bound(p), items.begin() + bound(p + 1), less); },
                   whileWaiting))
        return false;
    std::vector<T> merged(n);
    for (size_t width = 1; width < parts; width *= 2) {
        const size_t pairs = (parts + 2 * width - 1) / (2 * width);
        const bool done = runPieces(
            pairs,
            [&](size_t pair) {
                const size_t first = bound(pair * 2 * width);
                const size_t middle = bound(std::min(parts, pair * 2 * width + width));
                const size_t last = bound(std::min(parts, pair * 2 * width + 2 * width));
                std::merge(std::make_move_iterator(items.begin() + first),
                           std::make_move_iterator(items.begin() + middle),
                           std::make_move_iterator(items.begin() + middle),
                           std::make_move_iterator(items.begin() + last), merged.begin() + first, less);
            },
            whileWaiting);
        if (!done)
            return false;
        items.swap(merged);
    }
    return true;
}

}  // namespace brindle
