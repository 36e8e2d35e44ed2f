/*
 * Writes the page copy shown by the browser preview. The first choice is the page's own folder. If
 * that write fails, the copy goes into the program's cache folder, and WithBase adds a base
 * element pointing at the page's folder.
 */
#include "window/BrowserCopy.h"

#include "core/GeneratedHtml.h"
#include "core/PageFile.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace BrowserCopy {

namespace {

// Any error from WritePage turns into false, so Write can try the next place.
bool tryWrite(const QString& path, const QString& html, const QString& charset) {
    return skipErrorsOr(false, [&] {
        PageFile::WritePage(path, html, charset);
        return true;
    });
}

} // namespace

QString WithBase(const QString& html, const QString& folderAddress) {
    // This matches only a base element that has an href; a base carrying only a target gets a
    // second base inserted.
    static const QRegularExpression ownBase(R"(<base\b[^>]*\bhref\s*=)",
                                            QRegularExpression::CaseInsensitiveOption);
    if (html.contains(ownBase))
        return html;
    const QString base = "<base href=\"" + GeneratedHtml::InAttribute(folderAddress) + "\">";
    // Right after the head's start tag, else the html element's, else first of all.
    for (const char* tag : {R"(<head\b[^>]*>)", R"(<html\b[^>]*>)"}) {
        // The head is tried before html. "<header>" does not match, because \b finds no boundary
        // between "head" and "er".
        const QRegularExpression start(QLatin1String(tag),
                                       QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = start.match(html);
        if (m.hasMatch())
            return QString(html).insert(m.capturedEnd(), base);
    }
    return base + html;
}

QString Write(const QString& pagePath, const QString& html, const QString& charset) {
    const QFileInfo page(pagePath);
    const QString beside = page.absoluteDir().filePath(Name);
    if (tryWrite(beside, html, charset))
        return beside;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // The result is "" when there is no cache location or it cannot be created.
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return QString();
    const QString elsewhere = QDir(cache).filePath(Name);
    // The trailing slash makes the address name the folder, so relative references resolve inside
    // it.
    const QString folder =
        QUrl::fromLocalFile(page.absolutePath() + "/").toString(QUrl::FullyEncoded);
    return tryWrite(elsewhere, WithBase(html, folder), charset) ? elsewhere : QString();
}

} // namespace BrowserCopy
