/*
 * Builds the HTML for an inserted image: an img tag carrying the chosen attributes, wrapped in a
 * link when one is given, with a fixed absolute position.
 */
#include "links/ImageMarkup.h"

#include "core/GeneratedHtml.h"

namespace ImageMarkup {

namespace {
const QString Position = QStringLiteral(" style='position:absolute; top:30px; left:30px'");

QString piece(const QString& literal, const QString& value) {
    // An empty value leaves its attribute out altogether.
    return value.isEmpty() ? QString() : literal + GeneratedHtml::Quoted(value);
}
} // namespace

QString AlignPartFor(const QString& item) {
    if (item == "None")
        return QString();
    if (item == "Bottom(Default)")
        return " ALIGN=" + GeneratedHtml::Quoted("Bottom");
    return " ALIGN=" + GeneratedHtml::Quoted(item);
}

QString ImageAttributes(const ImageChoices& c) {
    return c.alignPart.toLower() + piece(" width=", c.width) + piece(" height=", c.height) +
           piece(" border=", c.border) + piece(" vspace=", c.vspace) + piece(" hspace=", c.hspace);
}

QString BuildImage(const ImageChoices& c) {
    const QString image = "<img src=" + GeneratedHtml::Quoted(c.file) + ImageAttributes(c);
    if (c.link.isEmpty())
        return image + Position + ">";
    // The position style sits on the a tag when there is a link, and on the img tag otherwise.
    return "<a href=" + GeneratedHtml::Quoted(c.link) + Position + ">" + image + ">" + "</a>";
}

} // namespace ImageMarkup
