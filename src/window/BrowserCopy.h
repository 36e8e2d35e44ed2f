#pragma once

#include <QString>

// The changed page as the browser preview shows it: a copy written beside the page, so
// that its relative references work, or, where the page's folder cannot take it (read-only,
// full), in the program's cache folder with the page's folder as its base. The saved file
// never stands in for the changed page.
namespace BrowserCopy {

// The copy's name.
inline const QString Name = QStringLiteral("tesytemp.htm");

// Writes html (in charset) as the copy of the page at pagePath; the copy's path, or ""
// when it could be written nowhere.
QString Write(const QString& pagePath, const QString& html, const QString& charset);

// html with <base href="folderAddress"> first in its head, so that its relative references
// mean what they mean beside the page; a page with a base of its own keeps it alone.
QString WithBase(const QString& html, const QString& folderAddress);

} // namespace BrowserCopy
