/*
 * Builds the HTML snippets for bookmarks, hyperlinks and e-mail links from the user's choices.
 * Each builder runs its checks in order, and the first check that fails fills in a message and
 * usually the field to focus, instead of the HTML. With the anti-spam choice, the e-mail builder
 * splits the address into name, domain and extension. It then returns a page-level script in
 * bodyStart and a link in snippet that calls that script with the parts.
 */
#include "links/LinkMarkup.h"

#include "core/GeneratedHtml.h"

#include <QUrl>

using GeneratedHtml::Quoted;

namespace {
const QString Quote = QStringLiteral("\"");
const QString CrLf = QStringLiteral("\r\n");

// A subject as the value of a "mailto:" query: its UTF-8 bytes, everything but letters,
// digits and "-._~" percent-encoded, so that "&", "#", "%" or "+" reach the mail program
// as typed instead of ending or changing the subject.
QString mailtoQueryValue(const QString& text) {
    // For example "Q&A #1" becomes "Q%26A%20%231".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// A status-bar text in the single-quoted script string of a double-quoted handler.
QString statusScript(const QString& text) {
    // The text sits in a single-quoted script string inside a double-quoted attribute, so it goes
    // through InScriptStringInAttribute before being wrapped.
    return Quote + "window.status='" + GeneratedHtml::InScriptStringInAttribute(text) +
           "'; return true" + Quote;
}
} // namespace

QString BuildBookmark(const BookmarkChoices& c) {
    return "<a name=" + Quoted(c.name) + ">" + c.text + "</a>";
}

QString NewWindowPiece(bool newWindow) {
    // Empty when not wanted, so callers can append it unconditionally.
    return newWindow ? " target=" + Quote + "_blank" + Quote : QString();
}

QString MouseOverPiece(const QString& overText) {
    if (overText.isEmpty())
        return {};
    return " OnMouseOver=" + statusScript(overText);
}

QString MouseOutPiece(const QString& overText, const QString& outText) {
    // An explicit out text wins; with only an over text, leaving resets the status to a single
    // space.
    if (!outText.isEmpty())
        return " OnMouseOut=" + statusScript(outText);
    // Leaving the link clears what the over text put into the status bar.
    if (!overText.isEmpty())
        return " OnMouseOut=" + Quote + "window.status=' '; return true" + Quote;
    return {};
}

HyperlinkOutcome BuildHyperlink(const HyperlinkChoices& c) {
    HyperlinkOutcome out;
    const QString target = NewWindowPiece(c.newWindow);
    const QString over = MouseOverPiece(c.overText);
    const QString leave = MouseOutPiece(c.overText, c.outText);
    const bool bareScheme = c.address == QStringLiteral("http://");

    // Checks run in this order, and a message means no HTML is produced.
    if (c.text.isEmpty()) {
        out.message = "Please enter text to be linked in the box below.";
        out.focus = HyperlinkField::Text;
    } else if (!c.toAnchor && (c.address.isEmpty() || bareScheme)) {
        out.message = "Please enter Web site to be linked in the appropriate box";
        out.focus = HyperlinkField::Address;
    } else if (bareScheme) {
        // A bookmark on the page being edited: no address, and no status texts.
        out.clearsAddress = true;
        // An anchor name of "top" gives an href of "#top"; the over and out handlers are left out
        // here.
        out.html = "<a href=" + Quoted("#" + c.anchorName) + target + ">" + c.text + "</a>";
    } else if (c.toAnchor && c.anchorName.isEmpty()) {
        out.message = "Please enter the bookmark name you wish to link to.";
    } else if (c.toAnchor) {
        // Address "page.html" with anchor "sec2" gives an href of "page.html#sec2".
        out.html = "<a href=" + Quoted(c.address + "#" + c.anchorName) + target + over + leave +
                   ">" + c.text + "</a>";
    } else {
        out.html = "<a href=" + Quoted(c.address) + target + over + leave + ">" + c.text + "</a>";
    }
    return out;
}

QString SendEmailScript() {
    // The script writes "mailto:" as two joined pieces, so the page text never holds it whole. It
    // appends "?subject=" even when the subject is empty.
    return "<script type='text/javascript' language='javascript'>" + CrLf + "<!--" + CrLf +
           "function SendEmail(name, domain, extension, subject){" + CrLf +
           "   window.location = 'mai' + 'lto:' + name + '@' + domain + '.' + extension + "
           "'?subject=' + subject;" +
           CrLf + "}" + CrLf + "//--></script>" + CrLf;
}

AddressParts SplitAddress(const QString& address) {
    AddressParts parts;
    const qsizetype at = address.indexOf('@');
    const qsizetype dot = at < 0 ? -1 : address.indexOf('.', at + 1);
    if (at < 0 || dot < 0) {
        // Nothing to cut at: the whole address is the extension.
        parts.name = at < 0 ? QString() : address.left(at);
        parts.extension = address;
        return parts;
    }
    parts.name = address.left(at);
    parts.domain = address.mid(at + 1, dot - at - 1);
    parts.extension = address.mid(dot + 1);
    return parts;
}

bool IsCompleteAddress(const QString& address) {
    const qsizetype at = address.indexOf('@');
    // This is the same cut test that SplitAddress uses, so a passing address always splits into
    // three parts.
    return at >= 0 && address.indexOf('.', at + 1) >= 0;
}

EmailOutcome BuildEmailLink(const EmailChoices& c) {
    EmailOutcome out;
    if (c.address.isEmpty()) {
        out.message = "Please specify an Email Address.";
        out.focus = EmailField::Address;
        return out;
    }
    if (c.text.isEmpty() && c.image.isEmpty()) {
        out.message = "Please specify text or an image to be displayed as the Email link.";
        out.focus = EmailField::Text;
        return out;
    }
    // The subject is trimmed before encoding, so a subject of only spaces adds no "?subject=" to
    // the plain link.
    const QString subject = mailtoQueryValue(c.subject.trimmed());
    const QString subjectPiece = subject.isEmpty() ? QString() : "?subject=" + subject;
    const QString imagePiece =
        c.image.isEmpty() ? QString()
                          : "<img src=" + Quoted(c.image) + " border=" + Quote + "0" + Quote + ">";
    if (c.antiSpam) {
        // This check sets no focus field.
        if (c.text.contains('@')) {
            out.message = "Type something other than an email address for the Email link text "
                          "(such as 'Email me') to prevent your email address from being read "
                          "by spam mailers.";
            return out;
        }
        // Without an "@" and a "." after it the script would build a broken address.
        if (!IsCompleteAddress(c.address)) {
            out.message = "Please enter a complete e-mail address, such as name@example.com.";
            out.focus = EmailField::Address;
            return out;
        }
        const AddressParts p = SplitAddress(c.address);
        // The caller puts bodyStart once in the page; the snippet's link only works with that
        // SendEmail function present.
        out.bodyStart = SendEmailScript();
        using GeneratedHtml::InScriptAddress;
        // The subject passed in is already percent-encoded, and every part is escaped for its
        // single-quoted script string.
        out.snippet = "<a href=" + Quote + "javascript:SendEmail('" + InScriptAddress(p.name) +
                      "', '" + InScriptAddress(p.domain) + "', '" + InScriptAddress(p.extension) +
                      "', '" + InScriptAddress(subject) + "')" + Quote + ">" + imagePiece + c.text +
                      "</a>";
        return out;
    }
    // The plain link puts the whole address in view, followed by the optional encoded subject.
    out.snippet = "<a href=" + Quoted("mailto:" + c.address + subjectPiece) + ">" + imagePiece +
                  c.text + "</a>";
    return out;
}
