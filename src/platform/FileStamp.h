#pragma once

#include <QString>
#include <cstdint>

// What a file was when the program last read or wrote it: which file it was (a file
// written anew, as a save does, is another file), its size and the time it was last
// written to the nanosecond. Another program that writes the file, or replaces it,
// changes the stamp.
class FileStamp {
public:
    FileStamp() = default;
    // The file at path as it is now; an empty stamp when nothing is there.
    static FileStamp Of(const QString& path);

    const QString& path() const { return path_; }
    // Whether something other than what was stamped is at the stamped path now. A file
    // that is no longer there has not changed: there is nothing of another program's
    // left to lose.
    bool ChangedSinceStamped() const;

    bool operator==(const FileStamp&) const = default;

private:
    QString path_;
    bool exists_ = false;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    std::int64_t size_ = 0;
    std::int64_t modifiedSeconds_ = 0;
    std::int64_t modifiedNanoseconds_ = 0;
};
