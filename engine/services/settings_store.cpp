#include "engine/services/settings_store.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "engine/base/log.hpp"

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

// Fills out from the file's text; false with the first bad line's number when it is not ours.
bool parse(const std::string& text, std::map<std::string, std::string>& out, int& badLine) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        std::string key = line.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        if (eq == std::string::npos || !SettingsStore::isValidKey(key) || !isValidValue(value)) {
            badLine = number;
            return false;
        }
        out[key] = value;
    }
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
    loaded_ = false;
    dirty_ = false;
}

void SettingsStore::load() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    if (path_.empty()) {
        log("SettingsStore: no data folder known (neither XDG_DATA_HOME nor HOME); settings are not kept");
        return;
    }
    std::error_code ec;
    fs::file_status status = fs::status(path_, ec);
    if (status.type() == fs::file_type::not_found) return;
    if (ec || status.type() != fs::file_type::regular) {
        log("SettingsStore: %s is not a readable file; using defaults", path_.c_str());
        return;
    }
    std::uintmax_t bytes = fs::file_size(path_, ec);
    if (ec || bytes > kMaxFileBytes) {
        log("SettingsStore: %s is unreadable or too large; using defaults", path_.c_str());
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        log("SettingsStore: cannot read %s; using defaults", path_.c_str());
        return;
    }
    int badLine = 0;
    std::map<std::string, std::string> parsed;
    bool ok = parse(text, parsed, badLine);
    if (auto nul = text.find('\0'); ok && nul != std::string::npos) {  // even in a comment: not a text file
        ok = false;
        badLine = 1 + int(std::count(text.begin(), text.begin() + long(nul), '\n'));
    }
    if (!ok) {
        log("SettingsStore: %s is corrupt (line %d); using defaults", path_.c_str(), badLine);
        return;
    }
    values_ = std::move(parsed);
}

bool SettingsStore::write() {
    if (path_.empty()) return false;
    std::string text = std::string(kHeader) + "\n";
    for (auto& [key, value] : values_) text += key + "=" + value + "\n";

    fs::path target(path_);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = path_ + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        log("SettingsStore: cannot write %s; settings kept in memory", temp.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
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
        log("SettingsStore: cannot replace %s; settings kept in memory", path_.c_str());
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
