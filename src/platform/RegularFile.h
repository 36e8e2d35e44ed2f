#pragma once

class QFile;
class QString;
class QUrl;

// Files the user or a page names are read only when they are regular files. Opening a
// named pipe for reading waits until some other program writes into it, which may be
// never, and a device such as /dev/zero has no end: either would freeze the editor. So
// a pipe, socket or device is never opened for reading. Symbolic links are followed.
namespace RegularFile {

// Whether path names a regular file.
bool IsRegular(const QString& path);

// Whether path names a pipe, socket or device (not a file, a folder or nothing at all).
bool IsSpecial(const QString& path);

// Opens file, whose name is set, for reading when it is a regular file: a pipe, socket
// or device is refused without being opened.
bool OpenForReading(QFile& file);

// Whether the engine may read an address: anything but a pipe, socket or device.
bool EngineMayRead(const QUrl& url);

} // namespace RegularFile
