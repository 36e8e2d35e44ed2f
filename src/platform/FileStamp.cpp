/*
 * Reads a file's device, inode, size and nanosecond write time through stat, then compares a fresh
 * stamp of the same path to detect change.
 */
#include "platform/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

FileStamp FileStamp::Of(const QString& path) {
    FileStamp stamp;
    stamp.path_ = path;
    struct stat info;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists_ = true;
    stamp.device_ = info.st_dev;
    stamp.inode_ = info.st_ino;
    stamp.size_ = info.st_size;
    stamp.modifiedSeconds_ = info.st_mtim.tv_sec;
    stamp.modifiedNanoseconds_ = info.st_mtim.tv_nsec;
    return stamp;
}

bool FileStamp::ChangedSinceStamped() const {
    if (path_.isEmpty())
        return false;
    const FileStamp now = Of(path_);
    // A path whose stat fails gives a stamp with exists_ false, so a vanished file counts as
    // unchanged.
    return now.exists_ && now != *this;
}
