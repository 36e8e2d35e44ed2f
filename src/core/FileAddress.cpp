#include "core/FileAddress.h"

#include "core/Module1.h"
#include "platform/DHTMLEdit.h"

#include <QDir>
#include <QFileInfo>

namespace FileAddress {

namespace {

const QLatin1String FileScheme("file://");

bool isBlank(QChar c) {
    return c == QLatin1Char(' ');
}

QString escape(QChar c) {
    return QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Example: " a:b/c#d " becomes "%20a%3Ab/c%23d%20". The outer blanks, the colon before the first
// slash and the "#" are escaped.
QString Encoded(const QString& path) {
    qsizetype lead = 0;
    while (lead < path.size() && isBlank(path[lead]))
        ++lead;
    qsizetype trail = path.size();
    while (trail > lead && isBlank(path[trail - 1]))
        --trail;
    const qsizetype firstSlash = path.indexOf(QLatin1Char('/'));
    QString out;
    out.reserve(path.size() + 8);
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        const bool special = c == QLatin1Char('%') || c == QLatin1Char('#') ||
                             c == QLatin1Char('?') || c == QLatin1Char('\\') ||
                             c.unicode() < 0x20 || c.unicode() == 0x7F || i < lead || i >= trail ||
                             (c == QLatin1Char(':') && (firstSlash < 0 || i < firstSlash));
        if (special)
            out += escape(c);
        else
            out += c;
    }
    return out;
}

QString Reference(const QString& value, const QString& folder) {
    const bool address = value.startsWith(FileScheme, Qt::CaseInsensitive);
    const QString path = address ? value.mid(FileScheme.size()) : value;
    if (path.isEmpty() || path.startsWith(QLatin1String("//")))
        return value; // no path, or a network path
    QString full;
    if (QDir::isAbsolutePath(path))
        full = path;
    else if (!address && QDir::isAbsolutePath(folder))
        full = QDir(folder).filePath(path);
    else
        return value;
    if (!QFileInfo::exists(full))
        return value;
    return value.left(value.size() - path.size()) + Encoded(path);
}

QString ForPage(const QString& value) {
    QString folder;
    if (DHTMLEdit* editor = Module1::Editor(); editor && !editor->CurrentDocumentPath().isEmpty())
        folder = QFileInfo(editor->CurrentDocumentPath()).absolutePath();
    return Reference(value, folder);
}

} // namespace FileAddress
