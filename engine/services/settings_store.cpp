#include "engine/services/settings_store.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.hpp"
#include "engine/base/read_file.hpp"

namespace eng {

namespace {
namespace fs = std::filesystem;

constexpr const char* kHeader = "# singalong settings";
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;  // a settings file is a few lines

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

bool isValidValue(const std::string& value) {
    int ignored;
    return value == "true" || value == "false" || parseInt(value, ignored);
}

constexpr int kMaxBadLinesLogged = 10;  // a binary file must not flood the log

// Why a line is not a setting, or nullptr when it is one (key and value filled in).
const char* checkLine(const std::string& line, std::string& key, std::string& value) {
    if (line.find('\0') != std::string::npos) return "it holds a NUL byte (not text)";
    auto eq = line.find('=');
    if (eq == std::string::npos) return "it has no '='";
    key = line.substr(0, eq);
    value = line.substr(eq + 1);
    if (key.empty()) return "the key is empty";
    if (!SettingsStore::isValidKey(key)) return "the key holds a space or a control character";
    if (!isValidValue(value)) return "the value is not true, false or a whole number that fits an int";
    return nullptr;
}

// The first characters of a bad line with anything unprintable as '?', for the log.
std::string excerpt(const std::string& line) {
    constexpr std::size_t kMax = 40;
    std::string out;
    for (std::size_t i = 0; i < line.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        out += std::isprint(c) ? char(c) : '?';
    }
    if (line.size() > kMax) out += "...";
    return out;
}

// Fills out from the file's text, skipping (and, unless quiet, logging) each line that is not a
// setting; returns how many were skipped.
int parse(const std::string& file, const std::string& text, std::map<std::string, std::string>& out,
          bool quiet = false) {
    std::istringstream in(text);
    std::string line, key, value;
    int number = 0, bad = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || (line[0] == '#' && line.find('\0') == std::string::npos)) continue;
        if (const char* why = checkLine(line, key, value)) {
            if (++bad <= kMaxBadLinesLogged && !quiet)
                log("SettingsStore: %s line %d skipped: %s (\"%s\")", file.c_str(), number, why, excerpt(line).c_str());
            continue;
        }
        out[key] = value;
    }
    if (bad > kMaxBadLinesLogged && !quiet)
        log("SettingsStore: %s: %d more bad lines skipped", file.c_str(), bad - kMaxBadLinesLogged);
    return bad;
}

// Where a write must land: the file itself, or the file a symlink (or a chain of them) points to,
// so that the rename replaces the target and leaves the link a link.
fs::path resolveLinks(fs::path p) {
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p;
}

// Opens a file of its own beside `base`, named base + suffix + a number no file has yet
// (exclusive create: never one that exists, nor a link planted under that name).
int createExclusive(const std::string& base, const char* suffix, mode_t mode, std::string& name) {
    static unsigned counter = 0;
    for (int tries = 0; tries < 100; ++tries) {
        unsigned n = unsigned(::getpid()) * 7919u + ++counter * 104729u + unsigned(std::time(nullptr));
        name = base + suffix + std::to_string(n % 1000000u);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes all of `text` to fd and syncs it; false with errno set.
bool writeAndSync(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += std::size_t(n);
    }
    return ::fsync(fd) == 0;
}

// Holds an advisory lock on a folder for as long as it lives: the store's writers take it around
// each read-modify-write of a settings file in that folder.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) {
        fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0; }
    // The rename into the folder is on disk too.
    bool sync() const { return ::fsync(fd_) == 0; }

private:
    int fd_ = -1;
};

constexpr const char* kTempSuffix = ".tmp-";  // then up to six digits (createExclusive)

// Whether `name` is a temporary file that a write of `base` makes: base + ".tmp-" + 1 to 6 digits.
bool isTempOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTempSuffix;
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Every writer makes its temporary files under the folder lock and renames or removes them before
// it lets the lock go, so while the lock is held such a file belongs to a writer that died.
void removeLeftovers(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string base = target.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& leftover = it->path();
        if (!isTempOf(leftover.filename().string(), base)) continue;
        if (::unlink(leftover.c_str()) == 0)
            log("SettingsStore: removed %s, left by a write that did not finish", leftover.c_str());
        else if (errno != ENOENT)
            log("SettingsStore: cannot remove %s, left by a write that did not finish (%s)", leftover.c_str(),
                std::strerror(errno));
    }
}

// Gives the whole file `temp` the name `copy` if no file has it: a hard link, or where the file
// system has none, a rename that replaces nothing. False with errno set (EEXIST: the name is taken).
bool nameIfFree(const std::string& temp, const std::string& copy) {
    if (::link(temp.c_str(), copy.c_str()) == 0) return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
    return ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, copy.c_str(), RENAME_NOREPLACE) == 0;
}

// Keeps `text` (the file's lines before a rewrite drops the bad ones) under the first free
// copyPath name; an earlier copy is never replaced. The copy is written whole under a temporary
// name first and only then given its name, and the folder is synced before the rewrite goes on,
// so a crash leaves either no copy or a whole one, never a rewritten file whose copy lost its name.
bool keepCopy(const fs::path& target, const std::string& text, mode_t mode, const FolderLock& lock) {
    std::string temp, copy;
    int fd = createExclusive(target.string(), kTempSuffix, mode, temp);
    bool ok = fd >= 0 && writeAndSync(fd, text);
    int err = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) ok = false, err = errno;
    bool named = false;
    for (int n = 1; ok && n <= SettingsStore::kMaxCopies && !named; ++n) {
        copy = SettingsStore::copyPath(target.string(), n);
        named = nameIfFree(temp, copy);
        if (!named && errno != EEXIST) ok = false;
        err = errno;
    }
    if (fd >= 0) ::unlink(temp.c_str());  // only the temporary name goes: a linked copy keeps its own
    if (!named) {
        if (copy.empty()) copy = SettingsStore::copyPath(target.string());
        log("SettingsStore: cannot keep a copy of %s as %s (%s); the file is left as it is and settings are "
            "kept in memory",
            target.c_str(), copy.c_str(), std::strerror(err));
        return false;
    }
    if (!lock.sync())
        log("SettingsStore: kept a copy of %s as %s, but its folder could not be synced (%s)", target.c_str(),
            copy.c_str(), std::strerror(errno));
    else
        log("SettingsStore: kept a copy of %s as %s before rewriting it", target.c_str(), copy.c_str());
    return true;
}
}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore() : path_(defaultPath()) {}

std::string SettingsStore::defaultPath() {
    // Relative XDG paths are to be ignored, as the base-directory convention says.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/singalong/settings.txt";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/singalong/settings.txt";
    return {};
}

bool SettingsStore::isValidKey(const std::string& key) {
    if (key.empty() || key[0] == '#') return false;
    for (unsigned char c : key)
        if (std::isspace(c) || c == '=' || !std::isprint(c)) return false;
    return true;
}

void SettingsStore::setPath(const std::string& file) {
    path_ = file.empty() ? defaultPath() : file;
    values_.clear();
    pending_.clear();
    loaded_ = false;
}

void SettingsStore::load() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    if (path_.empty()) {
        log("SettingsStore: no data folder known (neither XDG_DATA_HOME nor HOME); settings are not kept");
        return;
    }
    FileRead file = readWholeFile(path_, kMaxFileBytes);
    if (file.missing) return;
    if (!file.ok) {
        log("SettingsStore: cannot read %s (%s); using defaults", path_.c_str(), file.error.c_str());
        return;
    }
    parse(path_, file.text, values_);
}

std::string SettingsStore::copyPath(const std::string& file, int n) {
    return file + ".damaged" + (n > 1 ? "." + std::to_string(n) : "");
}

bool SettingsStore::write() {
    if (path_.empty()) return false;
    fs::path target = resolveLinks(path_);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Another process may share the file: the file is read again under the lock, and only the
    // values set here are laid over what it holds now.
    FolderLock lock(target.parent_path());
    if (!lock.held()) {
        log("SettingsStore: cannot write %s (%s); settings kept in memory", target.c_str(), std::strerror(errno));
        return false;
    }
    removeLeftovers(target);
    FileRead file = readWholeFile(target.string(), kMaxFileBytes);
    if (!file.ok && !file.missing) {
        // What could not be read may still be there: it is not replaced by defaults.
        log("SettingsStore: cannot read %s (%s); the value set is kept in memory and the file left as it is",
            target.c_str(), file.error.c_str());
        return false;
    }
    std::map<std::string, std::string> values;
    const bool damaged = file.ok && parse(target.string(), file.text, values, true) > 0;
    for (const auto& [key, value] : pending_) values[key] = value;
    std::string text = std::string(kHeader) + "\n";
    for (auto& [key, value] : values) text += key + "=" + value + "\n";
    if (file.ok && text == file.text) {
        values_ = std::move(values);
        return true;  // already so on disk
    }

    struct stat old {};
    const bool replacing = file.ok && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
    // The lines to be dropped are kept whole first, or the file is not rewritten.
    if (damaged && !keepCopy(target, file.text, mode, lock)) return false;

    std::string temp;
    int fd = createExclusive(target.string(), kTempSuffix, replacing ? (mode & 0777) : 0666, temp);
    if (fd < 0) {
        log("SettingsStore: cannot write %s (%s); settings kept in memory", target.c_str(), std::strerror(errno));
        return false;
    }
    // The new file keeps the old one's permission bits (a file made private stays private); a
    // file system without modes refuses, and the save goes on.
    if (replacing && ::fchmod(fd, mode) != 0)
        log("SettingsStore: cannot keep the mode of %s (%s); saving it anyway", target.c_str(), std::strerror(errno));
    // On disk before the rename, or a power cut could leave the new name on an empty file.
    bool ok = writeAndSync(fd, text);
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        log("SettingsStore: cannot replace %s (%s); settings kept in memory", target.c_str(), std::strerror(err));
        return false;
    }
    if (!lock.sync())
        log("SettingsStore: %s is written but its folder could not be synced (%s)", target.c_str(),
            std::strerror(errno));
    values_ = std::move(values);
    return true;
}

const std::string* SettingsStore::find(const std::string& key) {
    if (!isValidKey(key)) {
        log("SettingsStore: invalid key \"%s\" ignored", key.c_str());
        return nullptr;
    }
    load();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SettingsStore::set(const std::string& key, std::string value) {
    if (!isValidKey(key)) {
        log("SettingsStore: invalid key \"%s\" ignored", key.c_str());
        return;
    }
    load();
    values_[key] = value;
    pending_[key] = std::move(value);
    if (write()) pending_.clear();
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
    const std::string* v = find(key);
    if (!v) return defaultValue;
    if (*v == "true") return true;
    if (*v == "false") return false;
    int n;
    return parseInt(*v, n) ? n != 0 : defaultValue;
}

void SettingsStore::setBool(const std::string& key, bool value) { set(key, value ? "true" : "false"); }

int SettingsStore::getInt(const std::string& key, int defaultValue) {
    const std::string* v = find(key);
    int n;
    return v && parseInt(*v, n) ? n : defaultValue;
}

void SettingsStore::setInt(const std::string& key, int value) { set(key, std::to_string(value)); }

void SettingsStore::flush() {
    if (!pending_.empty() && write()) pending_.clear();
}

}  // namespace eng
