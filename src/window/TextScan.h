/*
 * Stateless character tests and helpers shared by the scanners of markup, scripts and style
 * sheets.
 */
#pragma once

#include <QString>

// Small character tests shared by the scanners of markup, scripts and style sheets.
namespace TextScan {

// The whitespace of HTML and CSS; vertical tab is not part of it.
inline bool isSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

inline bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The match ignores case, so "@IMPORT" and "URL(" match too.
inline bool startsAt(const QString& text, qsizetype at, QLatin1String what) {
    return QStringView(text).mid(at).startsWith(what, Qt::CaseInsensitive);
}

inline int hexDigit(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// NUL, values past U+10FFFF and surrogate values become U+FFFD, and code points above U+FFFF are
// appended as a surrogate pair.
inline void appendCodePoint(QString& out, char32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    out += QString::fromUcs4(&code, 1);
}

} // namespace TextScan
