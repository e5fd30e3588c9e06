#include "engine/base/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

FileRead readWholeFile(const std::string& path, std::size_t maxBytes, bool streams) {
    FileRead r;
    auto fail = [&r](int err) {
        r.missing = err == ENOENT || err == ENOTDIR;  // ENOTDIR: a file where a folder should be
        r.error = std::strerror(err);
        r.text.clear();
        return r;
    };
    // Non-blocking until it is known to be a file: opening a pipe with no writer would wait forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return fail(err);
    }
    if (S_ISDIR(st.st_mode) || (!S_ISREG(st.st_mode) && !streams)) {
        ::close(fd);
        fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        if (!S_ISDIR(st.st_mode)) r.error = "not a regular file";
        return r;
    }
    if (!S_ISREG(st.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The size fstat reports is only a hint (0 for /proc files): read until the end either way,
    // one byte past the limit to tell a full file from an oversized one.
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int err = errno;
            ::close(fd);
            return fail(err);
        }
        if (got == 0) break;
        if (r.text.size() + std::size_t(got) > maxBytes) {
            ::close(fd);
            fail(EFBIG);
            r.tooLarge = true;
            r.error = "larger than " + std::to_string(maxBytes) + " bytes";
            return r;
        }
        r.text.append(buffer, std::size_t(got));
    }
    ::close(fd);
    r.ok = true;
    return r;
}

}  // namespace eng
