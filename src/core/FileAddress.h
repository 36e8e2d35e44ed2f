#pragma once

#include <QString>

// A file of this computer named in a reference (src, href, background). A path is not
// yet an address: in an address "#" starts a fragment, "?" a query and "%" an escape,
// "\" separates folders, and tabs, line breaks and blanks at either end are dropped, so a
// picture in a folder "pic#s" would never show. Every dialog and save that writes a
// file's path into a page goes through here.
namespace FileAddress {

// path written so that an address reads it back as that path: "%", "#", "?", "\",
// control characters, blanks at either end, and a ":" before the first "/" (which would
// make a relative name read as a scheme) are percent-encoded. Everything else stays
// readable (letters of any script, blanks inside, "&", "=", "+", quotes): a browser reads
// those in an address as they are.
QString Encoded(const QString& path);

// The reference to write for a value the user typed or picked. A value that names an
// existing file or folder (a full path, "file://" and a full path, or a path relative to
// folder when folder is given) comes back with its path Encoded; any other value (a web
// address, an address with its own fragment or query, a name of no file) as it stands.
QString Reference(const QString& value, const QString& folder = QString());

// Reference, with relative values looked for in the folder of the page being edited.
QString ForPage(const QString& value);

} // namespace FileAddress
