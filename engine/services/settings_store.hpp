#pragma once
// The key-value settings store: bools and ints by key, persisted as a small "key=value" text
// file. Every set reads the file again and lays the values set here over it, under an advisory
// lock on its folder, so processes that share the file lose none of each other's keys. The new
// text goes to a temporary file of its own beside the target ("settings.txt.tmp-NNNNNN", created
// exclusively), synced, and renamed over it, so a crash mid-write keeps the old values; such a
// file that a killed writer left is removed by the next write, under the lock. A symlinked file is
// written through to its target, and the file keeps its permission bits where the file system
// allows. A missing file reads as defaults. A line that is not a setting is skipped with a log
// line naming it and the rest is read; the file is then kept whole under a name of its own
// (copyPath: written under a temporary name, then linked to it) before the first rewrite drops
// those lines, and is not rewritten when no copy can be made. A file that cannot be read reads as
// defaults (one log line) and is never replaced: a set keeps its value in memory (one log line)
// until the file reads again.
#include <map>
#include <string>

namespace eng {

class SettingsStore {
public:
    static SettingsStore& instance();

    // Keys are plain identifiers: empty keys and keys with whitespace or '=' are logged and ignored.
    bool getBool(const std::string& key, bool defaultValue = false);
    void setBool(const std::string& key, bool value);
    int getInt(const std::string& key, int defaultValue = 0);
    void setInt(const std::string& key, int value);
    // Writes again what a failed write kept in memory; otherwise the file is already current.
    void flush();

    // The file to use (read on the next access); empty means defaultPath().
    void setPath(const std::string& file);
    const std::string& path() const { return path_; }
    // $XDG_DATA_HOME/singalong/settings.txt, else ~/.local/share/singalong/settings.txt;
    // empty when neither is known (the store then lives in memory only).
    static std::string defaultPath();
    static bool isValidKey(const std::string& key);
    // Where a file with skipped lines is kept before a rewrite: "settings.txt.damaged" beside it,
    // or, for a later one, the first of "settings.txt.damaged.2" ... ".damaged.100" not taken.
    static std::string copyPath(const std::string& file, int n = 1);
    static constexpr int kMaxCopies = 100;

    SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    const std::string* find(const std::string& key);
    void set(const std::string& key, std::string value);
    void load();
    bool write();

    std::string path_;
    std::map<std::string, std::string> values_;   // as last read or written, with what was set
    std::map<std::string, std::string> pending_;  // set here but not on disk yet (a write failed)
    bool loaded_ = false;
};

}  // namespace eng
