#pragma once

#include <QFile>
#include <QString>

// A page of about `bytes` bytes with the usual mix of a real page: headings,
// paragraphs with formatting and links, small tables and lists.
inline QString makeBenchPage(const QString& folder, qint64 bytes) {
    QByteArray page = "<html><head><title>Bench</title></head><body>\n";
    int n = 0;
    while (page.size() < bytes) {
        const QByteArray i = QByteArray::number(n);
        page += "<h2>Section " + i + "</h2>\n<p id=\"p" + i +
                "\">Lorem <b>ipsum</b> dolor sit amet, <font face=\"Arial\">consectetur</font> "
                "<a href=\"page" +
                i +
                ".html\">adipiscing</a> elit, sed do eiusmod tempor.</p>\n"
                "<table border=1><tr><td>a</td><td>b</td></tr></table>\n"
                "<ul><li>one</li><li>two</li></ul>\n";
        ++n;
    }
    page += "</body></html>\n";
    const QString path = folder + "/bench.html";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(page);
    return path;
}

// A page of about `bytes` bytes of long paragraphs (about 1 kB of text each, ids p0, p1,
// ...): for sizes the usual mix cannot reach, its markup being so dense that the engine
// runs out of memory holding a page of 50 MB of it.
inline QString makeTextPage(const QString& folder, qint64 bytes) {
    QByteArray page = "<html><head><title>Bench</title></head><body>\n";
    page.reserve(bytes + 2048);
    const QByteArray text = QByteArray("Lorem ipsum dolor sit amet, consectetur adipiscing "
                                       "elit, sed do eiusmod tempor. ")
                                .repeated(12);
    for (int n = 0; page.size() < bytes; ++n) {
        const QByteArray i = QByteArray::number(n);
        page += "<h2>Section " + i + "</h2>\n<p id=\"p" + i + "\">" + text + "</p>\n";
    }
    page += "</body></html>\n";
    const QString path = folder + "/text.html";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(page);
    return path;
}

// A page of about `bytes` bytes as real pages are made: a doctype, comments inside and
// outside <html>, a head with its character set, a style sheet and a script, and a body
// whose sections sit inside a <main> (headings with ids h-0, h-1, ...), with paragraphs of
// inline formatting, entities and text beyond ASCII, links, tables, lists, pictures,
// quotations and forms. The same bytes every time.
inline void makeMixedPage(const QString& path, qint64 bytes) {
    static const char* const words[] = {
        "harbour", "lantern", "meadow", "quartz",      "violet",       "ember",  "willow",
        "cobalt",  "saffron", "tundra", "glacier",     "orchard",      "pebble", "thistle",
        "falcon",  "river",   "summit", "caf\xc3\xa9", "Z\xc3\xbcrich"};
    quint32 seed = 1001;
    auto next = [&seed](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    auto some = [&](int n) {
        QByteArray s;
        for (int i = 0; i < n; ++i)
            s += QByteArray(i ? " " : "") + words[next(19)];
        return s;
    };
    QByteArray page = "<!DOCTYPE html>\n<!-- generated page -->\n<html lang=\"en\">\n<head>\n"
                      "<meta charset=\"utf-8\">\n<title>Mixed page</title>\n<style>\n"
                      "body { font-family: sans-serif; }\n.note { color: #555; }\n</style>\n"
                      "<script>\nvar loaded = 0;\n</script>\n</head>\n<body>\n<header id=\"top\">"
                      "<h1>Mixed page</h1></header>\n<main>\n";
    page.reserve(bytes + 8192);
    for (int k = 0; page.size() < bytes; ++k) {
        const QByteArray n = QByteArray::number(k);
        page += "<!-- section " + n + " -->\n<section id=\"sec-" + n + "\">\n<h2 id=\"h-" + n +
                "\">" + n + ". " + some(4) + "</h2>\n";
        for (int p = 0, count = 2 + int(next(4)); p < count; ++p)
            page += "<p class=\"p" + QByteArray::number(p) + "\">" + some(6) + " <strong>" +
                    some(4) + "</strong> <a href=\"page-" + QByteArray::number(next(400)) +
                    ".html#s1\">" + some(3) + "</a> " + some(8) + " <em>" + some(3) +
                    "</em> &mdash; &copy; &#8364;" + QByteArray::number(next(99)) + " " + some(10) +
                    " <span class=\"note\" data-ref=\"r" + n + "\">" + some(5) + "</span>.</p>\n";
        switch (k % 4) {
        case 0:
            page += "<table border=\"1\"><caption>" + some(4) + "</caption>\n<tbody>\n";
            for (int r = 0; r < 6; ++r)
                page += "<tr><th>" + some(1) + "</th><td>" + QByteArray::number(next(9999)) +
                        "</td><td>" + QByteArray::number(next(9999)) + "</td></tr>\n";
            page += "</tbody></table>\n";
            break;
        case 1:
            page += "<ul>\n";
            for (int i = 0; i < 5; ++i)
                page += "<li>" + some(5) + "</li>\n";
            page += "</ul>\n";
            break;
        case 2:
            page += "<figure><img src=\"dove.png\" alt=\"" + some(3) +
                    "\" width=\"120\" height=\"80\"><figcaption>" + some(5) +
                    "</figcaption></figure>\n";
            break;
        default:
            page += "<blockquote><p>" + some(15) +
                    "</p></blockquote>\n<form action=\"/s\">"
                    "<input type=\"text\" name=\"q\" value=\"" +
                    some(1) +
                    "\"> <button>Go</button>"
                    "</form>\n";
        }
        page += "</section>\n";
    }
    page += "</main>\n<footer><p>&copy; 2026 <a href=\"#top\">top</a></p></footer>\n</body>\n"
            "</html>\n<!-- end of page -->\n";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(page);
}
