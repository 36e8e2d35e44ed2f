#include "platform/RegularFile.h"

#include <QFile>
#include <QString>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

enum class Kind { Nothing, Regular, Folder, Special };

Kind kindOf(const QString& path) {
    struct stat info;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return Kind::Nothing;
    if (S_ISREG(info.st_mode))
        return Kind::Regular;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Special;
}

} // namespace

bool IsRegular(const QString& path) {
    return kindOf(path) == Kind::Regular;
}

bool IsSpecial(const QString& path) {
    return kindOf(path) == Kind::Special;
}

bool OpenForReading(QFile& file) {
    const QString path = file.fileName();
    if (!IsRegular(path))
        return false;
    // Whatever takes the name's place between the look and the opening is caught here:
    // opening without waiting never blocks on a pipe, and what was opened is looked at
    // again before a byte is read.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool EngineMayRead(const QUrl& url) {
    return !url.isLocalFile() || !IsSpecial(url.toLocalFile());
}

} // namespace RegularFile
