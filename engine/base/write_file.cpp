#include "engine/base/write_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

// Lets `fill` write into `file`, closes it, and says why it failed, if it did.
bool fillAndClose(std::FILE* file, const std::function<bool(std::FILE*, std::string&)>& fill, std::string& why) {
    errno = 0;
    bool ok = fill(file, why);
    int err = ok ? 0 : errno;
    if (std::fclose(file) != 0 && ok) ok = false, err = errno, why.clear();  // the last buffer did not go
    if (!ok && why.empty()) why = err ? std::strerror(err) : "write failed";
    return ok;
}

}  // namespace

bool writeFileWhole(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& fill,
                    std::string& why) {
    why.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) {
            why = std::strerror(EISDIR);
            return false;
        }
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) {
            why = std::strerror(errno);
            return false;
        }
        return fillAndClose(out, fill, why);
    }
    std::string temp = path + ".partial-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // mkstemp makes the file for its owner alone; the finished one gets what a plain create would.
    mode_t mask = ::umask(0);
    ::umask(mask);
    (void)::fchmod(fd, 0666 & ~mask);
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        why = std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    bool ok = fillAndClose(out, fill, why);
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false, why = std::strerror(errno);
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace eng
