/*
 * Finds @import and url() references in style sheet text by walking it one character at a time,
 * stepping over comments, strings and escapes so that only real references are reported. It also
 * turns a new value back into text that fits a reference's place. scanCss drives the walk, readUrl
 * reads the inside of one url( for both plain url() and @import url(), and cssUnescape gives each
 * value as the browser reads it. Encode picks the writer by kind: inAttribute for markup,
 * inAttribute followed by a script-string escape for document.write markup, and inCss for style
 * sheets, each keeping to the reference's quote.
 */
#include "core/GeneratedHtml.h"
#include "window/PageReferences.h"
#include "window/TextScan.h"

// Style sheets' references, and how any reference's value is written back.

namespace PageReferences {

namespace {

using namespace TextScan;

// A backslash counts as a name character because an escape can continue an identifier, so
// "@importx" or "@import-x" is no @import and "myurl(" is no url(.
bool isCssNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
           c == QLatin1Char('\\') || c.unicode() >= 0x80;
}

// Decodes CSS escapes. A backslash with up to six hex digits gives one code point, and one
// whitespace after them ends the escape and is dropped, with CR LF counted as one. A backslash
// before a newline disappears, any other escaped character stands for itself, and a lone trailing
// backslash is kept. Example: "\3c a" reads as "<a".
QString cssUnescape(QStringView raw) {
    if (!raw.contains(QLatin1Char('\\')))
        return raw.toString();
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('\\') || i + 1 >= raw.size()) {
            out += raw[i];
            continue;
        }
        ++i;
        if (hexDigit(raw[i]) >= 0) {
            char32_t v = 0;
            int digits = 0;
            while (i < raw.size() && digits < 6 && hexDigit(raw[i]) >= 0) {
                v = v * 16 + char32_t(hexDigit(raw[i++]));
                ++digits;
            }
            // The for loop's ++i skips the character i is left on. So a space, or the LF of CR LF,
            // is consumed, while any other character is stepped back onto and kept.
            if (i < raw.size() && raw[i] == QLatin1Char('\r') && i + 1 < raw.size() &&
                raw[i + 1] == QLatin1Char('\n'))
                ++i;
            else if (i >= raw.size() || !isSpace(raw[i]))
                --i;
            appendCodePoint(out, v);
        } else if (raw[i] != QLatin1Char('\n') && raw[i] != QLatin1Char('\r') &&
                   raw[i] != QLatin1Char('\f')) {
            out += raw[i];
        }
    }
    return out;
}

// The end of the style string whose quote is at p, or -1 when it does not close.
qsizetype cssStringClose(const QString& t, qsizetype p, qsizetype to) {
    // A backslash skips the next character, so an escaped quote does not close the string. A raw
    // newline, CR or form feed ends it unclosed, because a CSS string cannot span lines.
    const QChar quote = t[p];
    for (qsizetype i = p + 1; i < to; ++i) {
        if (t[i] == QLatin1Char('\\'))
            ++i;
        else if (t[i] == quote)
            return i;
        else if (t[i] == QLatin1Char('\n') || t[i] == QLatin1Char('\r') ||
                 t[i] == QLatin1Char('\f'))
            return -1;
    }
    return -1;
}

// A url( whose contents start at q; on success r holds the value and after the
// position past its ")".
bool readUrl(const QString& t, qsizetype q, qsizetype to, Reference& r, qsizetype& after) {
    while (q < to && isSpace(t[q]))
        ++q;
    // In both forms start and end cover the value alone. For url("a b") they sit just inside the
    // quotes; for url( a ) the spaces on both sides fall outside.
    if (q < to && (t[q] == QLatin1Char('"') || t[q] == QLatin1Char('\''))) {
        const qsizetype close = cssStringClose(t, q, to);
        if (close < 0)
            return false;
        qsizetype j = close + 1;
        while (j < to && isSpace(t[j]))
            ++j;
        if (j >= to || t[j] != QLatin1Char(')'))
            return false;
        r.quote = t[q];
        r.start = q + 1;
        r.end = close;
        after = j + 1;
    } else {
        qsizetype j = q;
        qsizetype end = -1;
        // Unquoted, the value runs to the first ')' or whitespace, and whitespace may be followed
        // only by more whitespace and ')'. A quote, '(' or control character makes the url()
        // invalid, so it is not reported.
        while (j < to && t[j] != QLatin1Char(')')) {
            const QChar c = t[j];
            if (isSpace(c)) {
                end = j;
                while (j < to && isSpace(t[j]))
                    ++j;
                if (j >= to || t[j] != QLatin1Char(')'))
                    return false;
                break;
            }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('(') ||
                c.unicode() < 0x20)
                return false;
            // An escaped character is stepped over, so "\)" does not end the value.
            j += c == QLatin1Char('\\') ? 2 : 1;
        }
        if (j >= to)
            return false;
        r.quote = QChar();
        r.start = q;
        r.end = end < 0 ? j : end;
        after = j + 1;
    }
    r.value = cssUnescape(QStringView(t).mid(r.start, r.end - r.start));
    return true;
}

void scanCss(const QString& t, qsizetype from, qsizetype to, QList<Reference>& out) {
    qsizetype p = from;
    while (p < to) {
        const QChar c = t[p];
        // An unclosed comment runs to the end of the range.
        if (c == QLatin1Char('/') && p + 1 < to && t[p + 1] == QLatin1Char('*')) {
            const qsizetype e = t.indexOf(QLatin1String("*/"), p + 2);
            p = e < 0 || e >= to ? to : e + 2;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = cssStringClose(t, p, to);
            // An unclosed string skips only its quote, and scanning goes on right after it.
            p = close < 0 ? p + 1 : close + 1;
        } else if (c == QLatin1Char('\\')) {
            p += 2;
        } else if (c == QLatin1Char('@') && startsAt(t, p, QLatin1String("@import")) &&
                   (p + 7 >= to || !isCssNameChar(t[p + 7]))) {
            // @import matches in any letter case. Its value is either a quoted string or a
            // url(...); anything else gives no reference.
            qsizetype q = p + 7;
            while (q < to && isSpace(t[q]))
                ++q;
            Reference r;
            r.kind = Kind::Import;
            qsizetype after = q;
            if (q < to && (t[q] == QLatin1Char('"') || t[q] == QLatin1Char('\''))) {
                const qsizetype close = cssStringClose(t, q, to);
                if (close >= 0) {
                    r.quote = t[q];
                    r.start = q + 1;
                    r.end = close;
                    r.value = cssUnescape(QStringView(t).mid(r.start, r.end - r.start));
                    out.append(r);
                    after = close + 1;
                }
            } else if (startsAt(t, q, QLatin1String("url(")) && readUrl(t, q + 4, to, r, after)) {
                out.append(r);
            }
            // qMax moves the walk past "@import" even when no value was read.
            p = qMax(after, p + 7);
        } else if ((c == QLatin1Char('u') || c == QLatin1Char('U')) &&
                   startsAt(t, p, QLatin1String("url(")) &&
                   (p == from || !isCssNameChar(t[p - 1]))) {
            // url( counts in any letter case outside comments and strings, unless a name character
            // comes right before it.
            Reference r;
            r.kind = Kind::Url;
            qsizetype after = p + 4;
            if (readUrl(t, p + 4, to, r, after))
                out.append(r);
            // after stays at p + 4 when readUrl fails, so the scan resumes inside the parentheses.
            p = after;
        } else {
            ++p;
        }
    }
}

// Every & becomes &amp; so that no character reference forms, and the enclosing quote becomes an
// entity. Unquoted values percent-encode whitespace, quotes, <, > and backtick, which would end or
// break the attribute: a space gives "%20" and "<" gives "%3C".
QString inAttribute(const QString& value, QChar quote) {
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (quote == QLatin1Char('"') && c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else if (quote == QLatin1Char('\'') && c == QLatin1Char('\''))
            out += QLatin1String("&#39;");
        else if (quote.isNull() &&
                 (isSpace(c) || c == QLatin1Char('"') || c == QLatin1Char('\'') ||
                  c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('`')))
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

// '<' and control characters become hex escapes closed by a space, so "<" gives "\3c ", which
// cssUnescape reads back. Backslash and the enclosing quote get a backslash, and unquoted values
// also escape quotes, parentheses and space, which would end them.
QString inCss(const QString& value, QChar quote) {
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        if (c == QLatin1Char('<') || c.unicode() < 0x20)
            out += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16); // never "</style"
        else if (c == QLatin1Char('\\') || (!quote.isNull() && c == quote) ||
                 (quote.isNull() &&
                  (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('(') ||
                   c == QLatin1Char(')') || c == QLatin1Char(' '))))
            out += QLatin1Char('\\') + QString(c);
        else
            out += c;
    }
    return out;
}

} // namespace

// A negative to means the end of css.
QList<Reference> InCss(const QString& css, qsizetype from, qsizetype to) {
    QList<Reference> found;
    scanCss(css, from, to < 0 ? css.size() : to, found);
    return found;
}

QString Encode(const Reference& reference, const QString& value) {
    switch (reference.kind) {
    case Kind::Attribute:
    case Kind::StyleSheet:
        return inAttribute(value, reference.quote);
    // Script markup sits inside a script string, so the value is first made fit for the attribute,
    // then for a string using the script's quote.
    case Kind::Script:
        return GeneratedHtml::InScriptString(inAttribute(value, reference.quote),
                                             reference.scriptQuote);
    case Kind::Import:
    case Kind::Url:
        return inCss(value, reference.quote);
    }
    // This is reached only for a kind outside the enumeration, and the value is returned
    // unchanged.
    return value;
}

} // namespace PageReferences
