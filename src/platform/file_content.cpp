/*
 * Copies content with copy_file_range in chunks of up to 1 GiB, and switches for good to a 64 KiB
 * read/write loop once the kernel refuses it; both paths retry after EINTR and stop at end of
 * file.
 */
#include "platform/file_content.h"

#include <cerrno>
#include <unistd.h>

namespace brindle::platform {

namespace {

// Loops because write may take only part of the buffer; an interrupted call is retried with the
// same remainder.
bool writeAll(int fd, const char* data, ssize_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, static_cast<size_t>(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= w;
    }
    return true;
}

}  // namespace

bool copyContent(int in, int out)
{
    bool useRange = true;
    for (;;) {
        if (useRange) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
            if (n > 0)
                continue;
            if (n == 0)
                return true;
            if (errno == EINTR)
                continue;
            // These errors mean the range call cannot serve this pair of descriptors or file
            // systems; any other error fails the copy.
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
                errno != EBADF && errno != EPERM)
                return false;
            useRange = false;  // the offsets stay where the last good call left them
        }
        char buf[1 << 16];
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!writeAll(out, buf, n))
            return false;
    }
}

}  // namespace brindle::platform
