#pragma once
// The key-value settings store: bools and ints by key, persisted as a small "key=value" text
// file. Every set rewrites the file through a temporary file in the same folder and a rename,
// so a crash mid-write keeps the old values; a symlinked file is written through to its target,
// and the file keeps its permission bits. A missing file reads as defaults. A line that is not
// a setting is skipped with a log line naming it and the rest is read; a file that cannot be read
// reads as defaults (one log line). Either is copied to copyPath() before the first rewrite
// replaces it, and is not replaced when no copy can be made.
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
    // Writes again when the last write failed; otherwise the file is already current.
    void flush();

    // The file to use (read on the next access); empty means defaultPath().
    void setPath(const std::string& file);
    const std::string& path() const { return path_; }
    // $XDG_DATA_HOME/singalong/settings.txt, else ~/.local/share/singalong/settings.txt;
    // empty when neither is known (the store then lives in memory only).
    static std::string defaultPath();
    static bool isValidKey(const std::string& key);
    // Where a file with skipped lines is kept before a rewrite: "settings.txt.damaged" beside it.
    static std::string copyPath(const std::string& file);

    SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    const std::string* find(const std::string& key);
    void set(const std::string& key, std::string value);
    void load();
    bool write();

    std::string path_;
    std::map<std::string, std::string> values_;
    bool loaded_ = false;
    bool dirty_ = false;     // in memory but not on disk (a write failed)
    bool keepCopy_ = false;  // the file on disk holds more than was read: copy it before a rewrite
};

}  // namespace eng
