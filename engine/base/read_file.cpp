#include "engine/base/read_file.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

FileRead failure(int err) {
    FileRead r;
    r.missing = err == ENOENT || err == ENOTDIR;  // ENOTDIR: a file where a folder should be
    r.error = std::strerror(err);
    return r;
}

// Reads the open `fd` to its end (see readWholeFile); closes it when `owned`.
FileRead readOpen(int fd, bool owned, std::size_t maxBytes, bool streams) {
    FileRead r;
    auto close = [fd, owned] {
        if (owned) ::close(fd);
    };
    auto fail = [&r, &close](int err) {
        close();
        r = failure(err);
        return r;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(errno);
    if (S_ISDIR(st.st_mode) || (!S_ISREG(st.st_mode) && !streams)) {
        fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        if (!S_ISDIR(st.st_mode)) r.error = "not a regular file";
        return r;
    }
    // The size fstat reports is only a hint (0 for /proc files): read until the end either way,
    // one byte past the limit to tell a full file from an oversized one. A stream stays
    // non-blocking and is waited for with poll: a named pipe whose writer has not opened it yet
    // reads as its end at once, where poll waits for that writer (and for its data).
    const bool stream = !S_ISREG(st.st_mode);
    char buffer[8192];
    for (;;) {
        if (stream) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, -1) < 0) {
                if (errno == EINTR) continue;
                return fail(errno);
            }
        }
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || (stream && (errno == EAGAIN || errno == EWOULDBLOCK)))) continue;
        if (got < 0) return fail(errno);
        if (got == 0) break;
        if (r.text.size() + std::size_t(got) > maxBytes) {
            fail(EFBIG);
            r.error = "larger than " + std::to_string(maxBytes) + " bytes";
            return r;
        }
        r.text.append(buffer, std::size_t(got));
    }
    close();
    r.ok = true;
    return r;
}

}  // namespace

FileRead readWholeFile(const std::string& path, std::size_t maxBytes, bool streams) {
    // Non-blocking, as opening a named pipe that no one ever writes would wait forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failure(errno);
    return readOpen(fd, true, maxBytes, streams);
}

FileRead readWholeDescriptor(int fd, std::size_t maxBytes) {
    // Closed, or open for writing only: reading it would fail, or wait on what is not an input.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) return failure(errno);
    if ((flags & O_ACCMODE) == O_WRONLY) return failure(EBADF);
    return readOpen(fd, false, maxBytes, true);
}

}  // namespace eng
