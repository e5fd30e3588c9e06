#include "engine/services/settings_store.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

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

// Fills out from the file's text, skipping (and logging) each line that is not a setting;
// returns how many were skipped.
int parse(const std::string& file, const std::string& text, std::map<std::string, std::string>& out) {
    std::istringstream in(text);
    std::string line, key, value;
    int number = 0, bad = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || (line[0] == '#' && line.find('\0') == std::string::npos)) continue;
        if (const char* why = checkLine(line, key, value)) {
            if (++bad <= kMaxBadLinesLogged)
                log("SettingsStore: %s line %d skipped: %s (\"%s\")", file.c_str(), number, why, excerpt(line).c_str());
            continue;
        }
        out[key] = value;
    }
    if (bad > kMaxBadLinesLogged)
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
    loaded_ = false;
    dirty_ = false;
}

void SettingsStore::load() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    keepCopy_ = false;
    if (path_.empty()) {
        log("SettingsStore: no data folder known (neither XDG_DATA_HOME nor HOME); settings are not kept");
        return;
    }
    FileRead file = readWholeFile(path_, kMaxFileBytes);
    if (file.missing) return;
    if (!file.ok) {
        // Not overwritten without a copy either: what could not be read here may still be there.
        log("SettingsStore: cannot read %s (%s); using defaults", path_.c_str(), file.error.c_str());
        keepCopy_ = true;
        return;
    }
    keepCopy_ = parse(path_, file.text, values_) > 0;
}

std::string SettingsStore::copyPath(const std::string& file) { return file + ".damaged"; }

bool SettingsStore::write() {
    if (path_.empty()) return false;
    std::string text = std::string(kHeader) + "\n";
    for (auto& [key, value] : values_) text += key + "=" + value + "\n";

    fs::path target = resolveLinks(path_);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::file_status old = fs::status(target, ec);
    bool replacing = fs::exists(old);
    if (keepCopy_ && replacing) {
        // The file had lines that were skipped (or could not be read at all): keep it whole
        // before the rewrite drops them, or do not rewrite.
        std::string copy = copyPath(target.string());
        fs::copy_file(target, copy, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            log("SettingsStore: cannot keep a copy of %s as %s (%s); the file is left as it is and settings are "
                "kept in memory", target.c_str(), copy.c_str(), ec.message().c_str());
            return false;
        }
        log("SettingsStore: kept a copy of %s as %s before rewriting it", target.c_str(), copy.c_str());
    }
    keepCopy_ = false;
    std::string temp = target.string() + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        log("SettingsStore: cannot write %s (%s); settings kept in memory", temp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = true;
    // The new file keeps the old one's permission bits (a file made private stays private).
    if (replacing && old.type() == fs::file_type::regular)
        ok = ::fchmod(::fileno(f), static_cast<mode_t>(old.permissions() & fs::perms::mask)) == 0;
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && ok;
    ok = std::fflush(f) == 0 && ok;
    // On disk before the rename, or a power cut could leave the new name on an empty file.
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        log("SettingsStore: cannot replace %s; settings kept in memory", target.c_str());
    }
    return ok;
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
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value && !dirty_) return;
    values_[key] = std::move(value);
    dirty_ = !write();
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
    if (dirty_) dirty_ = !write();
}

}  // namespace eng
