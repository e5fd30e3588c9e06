#pragma once
// The key-value settings store: bools and ints by key, persisted as a small "key=value" text
// file. Every set rewrites the file through a temporary file in the same folder and a rename,
// so a crash mid-write keeps the old values. A missing file reads as defaults; a corrupt or
// unreadable one reads as defaults (one log line) and is left as it is until the next set.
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
    bool dirty_ = false;  // in memory but not on disk (a write failed)
};

}  // namespace eng
