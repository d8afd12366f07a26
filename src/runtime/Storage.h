#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace rt {

// A named local record of text fields, one file per record in the save folder.
// flush() writes a temporary file and renames it over the old one.
class LocalRecord {
public:
    // A record file larger than this is set aside, not read; a larger record is not written.
    static constexpr size_t MAX_BYTES = 4u << 20;

    std::map<std::string, std::string> data;
    bool flush();   // false (and a log line) when the write failed
    bool reload();  // reads the file again; a bad file is set aside
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

private:
    friend class Storage;
    bool setAsideUnreadable(const std::string& why);
    void keepOriginalOfRepaired();
    std::string name_, path_;
    bool unreadableReported_ = false;
    bool blocked_ = false;  // an unreadable file could not be moved aside: never write over it
};

class Storage {
public:
    explicit Storage(std::string saveDir);
    // The same object for the same name; an invalid name gives an in-memory record.
    LocalRecord& record(const std::string& name);
    const std::string& dir() const { return dir_; }
    static bool validName(const std::string& name);
    // The file reads as a record (a JSON object of texts, within the size limit).
    static bool holdsRecord(const std::string& path);

private:
    // Removes the temporary files of record writes that no running process holds.
    void removeStaleTemporaries();
    std::string dir_;
    std::map<std::string, std::unique_ptr<LocalRecord>> records_;
};

}  // namespace rt
