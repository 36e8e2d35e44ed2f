// The "Copy" save method: local files named by src=, background= and href= are copied
// into the page's folder and their references rewritten to bare names, without ever
// losing a file or a working reference.
#include "window/LinkedFiles.h"
#include "core/Module1.h"
#include "effects/EffectMarkup.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TestSupport;
using LinkedFiles::CopyLinkedFiles;

namespace {

// Each test gets a fresh temporary tree with empty site/, pics/ and docs/ folders. The page path
// is site/index.htm, so every copy is expected to land in site/ beside it.
class Copying : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs against a missing
        // folder.
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("site");
        QDir(dir.path()).mkpath("pics");
        QDir(dir.path()).mkpath("docs");
        // SetUp only names the page and never writes it; NothingIsCopiedOntoThePageItself depends
        // on site/index.htm not existing.
        page = path("site/index.htm");
    }
    QString path(const QString& relative) const { return dir.filePath(relative); }
    // Parent folders are made first, so nested names such as "old/css/more sheets/ü more.css"
    // work. The absolute path is returned so it can be pasted straight into the html.
    QString file(const QString& relative, const QByteArray& content) const {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        writeBytes(path(relative), content);
        return path(relative);
    }
    // The three passes of a save.
    QString copyAll(const QString& html) const {
        // Each pass works on the previous pass's output. A file copied in an earlier pass is
        // therefore already in site/ when a later attribute names it again.
        QString out = CopyLinkedFiles(html, "src=", page);
        out = CopyLinkedFiles(out, "background=", page);
        return CopyLinkedFiles(out, "href=", page);
    }
    QTemporaryDir dir;
    QString page;
};

} // namespace

TEST_F(Copying, DrivePathAndFileAddressBecomeBareNamesInTheirQuotes) {
    const QString a = file("pics/a.gif", "GIF89a-a");
    const QString b = file("docs/b.pdf", "%PDF-b");
    const QString html =
        "<html><body><img src=\"" + a + "\"><a href='file://" + b + "'>brief</a></body></html>";
    EXPECT_EQ(copyAll(html),
              "<html><body><img src=\"a.gif\"><a href='b.pdf'>brief</a></body></html>");
    // The copies must be byte-for-byte the sources.
    EXPECT_EQ(readBytes(path("site/a.gif")), "GIF89a-a");
    EXPECT_EQ(readBytes(path("site/b.pdf")), "%PDF-b");
    // The originals stay where they were.
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
}

// The first unquoted value ends at the blank before " width=5" and the second at ">", so neither
// swallows the rest of its tag.
TEST_F(Copying, UnquotedValuesEndAtABlankOrAtTheTagsEnd) {
    const QString a = file("pics/a.gif", "a");
    const QString b = file("pics/b.gif", "b");
    EXPECT_EQ(
        CopyLinkedFiles("<p><img src=" + a + " width=5><img src=" + b + "></p>", "src=", page),
        "<p><img src=a.gif width=5><img src=b.gif></p>");
    EXPECT_TRUE(QFile::exists(path("site/a.gif")));
    EXPECT_TRUE(QFile::exists(path("site/b.gif")));
}

TEST_F(Copying, AFileNamedSeveralTimesIsCopiedOnceAndEveryReferenceRewritten) {
    const QString a = file("pics/a.gif", "a");
    const QString html = "<body background=\"" + a + "\"><img SRC=\"" + a +
                         "\"><img src=\"FILE://" + a + "\"><a href=\"" + a + "\">x</a></body>";
    EXPECT_EQ(copyAll(html), "<body background=\"a.gif\"><img SRC=\"a.gif\"><img "
                             "src=\"a.gif\"><a href=\"a.gif\">x</a></body>");
    EXPECT_EQ(QDir(path("site")).entryList(QDir::Files), QStringList{"a.gif"});
}

// lower.size() - 5 drops the trailing "a.gif", so upper differs only in that letter's case. The
// expected result assumes a file system where the two paths are distinct files.
TEST_F(Copying, PathsInOtherLetterCaseAreOtherFilesHere) {
    const QString lower = file("pics/a.gif", "lower");
    const QString upper = lower.left(lower.size() - 5) + "A.gif";
    writeBytes(upper, "upper");
    const QString html = "<img src=\"" + lower + "\"><img src=\"" + upper + "\">";
    EXPECT_EQ(CopyLinkedFiles(html, "src=", page), "<img src=\"a.gif\"><img src=\"A.gif\">");
    EXPECT_EQ(readBytes(path("site/a.gif")), "lower");
    EXPECT_EQ(readBytes(path("site/A.gif")), "upper");
}

// Three kinds of failure: a missing file, a drive path that does not exist here, and a folder
// named as if it were a file. The whole text must come back unchanged, and nothing may be copied.
TEST_F(Copying, AFailedCopyKeepsTheOriginalReference) {
    const QString missing = path("pics/gone.gif");
    const QString folderAsFile = path("docs");
    const QString html = "<img src=\"file://" + missing +
                         "\"><img src=\"E:\\pics\\a.gif\">"
                         "<img src=\"file://" +
                         folderAsFile + "\">";
    EXPECT_EQ(CopyLinkedFiles(html, "src=", page), html);
    EXPECT_TRUE(QDir(path("site")).entryList(QDir::Files).isEmpty());
}

// site/ already holds a logo.png with other bytes. The reference keeps its full path, and the
// site's file keeps its content.
TEST_F(Copying, AnUnrelatedFileOfTheSameNameIsNeverOverwritten) {
    file("site/logo.png", "the site's own logo");
    const QString other = file("pics/logo.png", "another picture");
    const QString html = "<img src=\"" + other + "\">";
    EXPECT_EQ(CopyLinkedFiles(html, "src=", page), html);
    EXPECT_EQ(readBytes(path("site/logo.png")), "the site's own logo");
}

// The order matters. First claims x.gif, second has the same name but different bytes so it keeps
// its docs/ path, and identical (same bytes "first") is then rewritten to x.gif without a new
// copy.
TEST_F(Copying, ASecondSourceOfTheSameNameKeepsItsPath) {
    const QString first = file("pics/x.gif", "first");
    const QString second = file("docs/x.gif", "second");
    const QString identical = file("x.gif", "first");
    const QString html =
        "<img src=\"" + first + "\"><img src=\"" + second + "\"><img src=\"" + identical + "\">";
    // An identical file counts as already copied.
    EXPECT_EQ(CopyLinkedFiles(html, "src=", page),
              "<img src=\"x.gif\"><img src=\"" + second + "\"><img src=\"x.gif\">");
    EXPECT_EQ(readBytes(path("site/x.gif")), "first");
}

// Both spellings of a file already in site/ shrink to the bare name. Reading it back shows it was
// not rewritten over itself.
TEST_F(Copying, AFileAlreadyInThePagesFolderIsRewrittenWithoutACopy) {
    const QString own = file("site/own.gif", "own picture");
    const QString html = "<img src=\"" + own + "\"><img src=\"file://" + own + "\">";
    EXPECT_EQ(CopyLinkedFiles(html, "src=", page), "<img src=\"own.gif\"><img src=\"own.gif\">");
    EXPECT_EQ(readBytes(own), "own picture");
}

// Copying docs/index.htm would create site/index.htm, the page's own path. So the reference stays,
// and the page file still does not exist.
TEST_F(Copying, NothingIsCopiedOntoThePageItself) {
    const QString sameName = file("docs/index.htm", "another page");
    const QString html = "<a href=\"" + sameName + "\">other</a>";
    EXPECT_EQ(CopyLinkedFiles(html, "href=", page), html);
    EXPECT_FALSE(QFile::exists(page));
}

// Only the src= value that is exactly the path changes. The same path inside element text, in
// alt=, and as the prefix of a longer href value stays as written.
TEST_F(Copying, OnlyWholeValuesNamingTheFileAreRewritten) {
    const QString a = file("pics/a.gif", "a");
    file("pics/a.gif.bak", "backup");
    const QString html = "<img src=\"" + a + "\"><a href=\"" + a + ".bak\">backup</a><p>" + a +
                         "</p><img alt=\"" + a + "\">";
    EXPECT_EQ(CopyLinkedFiles(html, "src=", page), "<img src=\"a.gif\"><a href=\"" + a +
                                                       ".bak\">backup</a><p>" + a +
                                                       "</p><img alt=\"" + a + "\">");
}

// The path is written with "&amp;", decoded to find pics/a&b.gif, and re-encoded in the output.
// The copy on disk uses the decoded name.
TEST_F(Copying, ValuesAreDecodedBeforeTheyNameAFile) {
    const QString tricky = file("pics/a&b.gif", "ampersand");
    QString written = tricky;
    written.replace("&", "&amp;");
    EXPECT_EQ(CopyLinkedFiles("<img src=\"" + written + "\">", "src=", page),
              "<img src=\"a&amp;b.gif\">");
    EXPECT_EQ(readBytes(path("site/a&b.gif")), "ampersand");
}

TEST_F(Copying, WhatNamesNoLocalFileIsLeftAlone) {
    const QString html =
        "<img src=\"images/a.gif\"><img src=\"/images/site-root.gif\">"
        "<a href=\"http://example.com/a.gif\">w</a>"
        "<a href=\"file://relative/a.gif\">r</a>"
        "<a href=\"//server/share/a.gif\">n</a><a href=\"\\\\server\\a.gif\">u</a>";
    EXPECT_EQ(copyAll(html), html);
    EXPECT_TRUE(QDir(path("site")).entryList(QDir::Files).isEmpty());
}

// A token at offset 0 has no character before it and is not read as a reference. A quote that runs
// to the end of the text is not read as one either, so a.gif is never copied.
TEST_F(Copying, ATokenAtTheVeryStartAndAnUnclosedQuoteAreNoReferences) {
    const QString a = file("pics/a.gif", "a");
    const QString atStart = "src=" + a + " rest";
    EXPECT_EQ(CopyLinkedFiles(atStart, "src=", page), atStart);
    const QString unclosed = "<img src=\"" + a;
    EXPECT_EQ(CopyLinkedFiles(unclosed, "src=", page), unclosed);
    EXPECT_FALSE(QFile::exists(path("site/a.gif")));
}

TEST_F(Copying, ARealPageOfManyReferences) {
    // A corpus page whose pictures and picture links are named by absolute paths and
    // file addresses, two of them missing, and a site file already there under one name.
    const QString source = dataPath("corpus/introduction-to-html/"
                                    "structuring-a-page-of-content-finished");
    const QString original = readText(source + "/index.html");
    ASSERT_FALSE(original.isEmpty());
    // At least five pictures are required so the loop below produces enough references of both
    // forms.
    const QStringList pictures = QDir(source).entryList({"*.jpg", "*.png"}, QDir::Files);
    ASSERT_GE(pictures.size(), 5);
    QString html = original;
    QStringList named; // "attr|name" of every reference made absolute
    // Each picture is copied into pics/. Every exact src="name" or href="name" in the page is then
    // replaced by an absolute reference to that copy.
    for (const QString& name : pictures) {
        QFile::copy(source + "/" + name, path("pics/" + name));
        for (const QString attr : {"src", "href"}) {
            const QString relative = attr + "=\"" + name + "\"";
            if (!html.contains(relative))
                continue;
            const QString local =
                named.size() % 2 ? "file://" + path("pics/" + name) : path("pics/" + name);
            html.replace(relative, attr + "=\"" + local + "\"");
            // One entry is recorded per attribute and name pair. QString::replace changes every
            // occurrence of that pair at once.
            named << attr + "|" + name;
        }
    }
    ASSERT_GE(named.size(), 9);
    html.replace("</body>", "<img src=\"" + path("pics/missing.jpg") + "\"><img src=\"file://" +
                                path("pics/none.png") + "\"></body>");
    // The first picture's name is already taken in site/ by an unrelated file, so that picture
    // must keep its path.
    const QString taken = pictures.first();
    file("site/" + taken, "unrelated");

    const QString out = copyAll(html);
    for (const QString& entry : named) {
        const QString attr = entry.section('|', 0, 0);
        const QString name = entry.section('|', 1);
        if (name == taken)
            continue;
        EXPECT_TRUE(out.contains(attr + "=\"" + name + "\"")) << qPrintable(entry);
        // The absolute path followed by a closing quote must no longer appear for any copied
        // picture.
        EXPECT_FALSE(out.contains(path("pics/" + name) + "\"")) << qPrintable(entry);
        EXPECT_EQ(readBytes(path("site/" + name)), readBytes(source + "/" + name));
    }
    // The name already taken keeps its path, and so do the files that could not be copied.
    EXPECT_EQ(readBytes(path("site/" + taken)), "unrelated");
    EXPECT_TRUE(out.contains(path("pics/" + taken) + "\""));
    EXPECT_TRUE(out.contains("src=\"" + path("pics/missing.jpg") + "\""));
    EXPECT_TRUE(out.contains("src=\"file://" + path("pics/none.png") + "\""));
    // Everything else of the page is as it was.
    static const QRegularExpression anyReference("(src|href)=\"[^\"]*\"");
    // Every quoted src/href value is stripped from both texts, and the rest must match exactly.
    // This proves nothing outside references changed.
    EXPECT_EQ(QString(out).remove(anyReference), QString(html).remove(anyReference));
}

// ---- the whole save: every real reference at once, and the page moving ---------------

namespace {

// Publishing reuses Copying's tree. It drives the whole save through LinkedFiles::Publish instead
// of one attribute pass at a time.
class Publishing : public Copying {
protected:
    // The page as it was saved in old/ and is now written to page (site/index.htm).
    LinkedFiles::Result publish(const QString& html,
                                LinkedFiles::Method method = LinkedFiles::Method::Copy) {
        // The page is written to site/index.htm, while relative references resolve against old/,
        // where it was saved before. The method defaults to Copy, and the last field is passed
        // empty.
        return LinkedFiles::Publish(html, {page, path("old/index.htm"), method, QString()});
    }
    // Lists every file under site/ recursively, as paths relative to site/. They are sorted so
    // comparisons do not depend on iteration order.
    QStringList siteFiles() const {
        QStringList found;
        QDirIterator it(path("site"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(path("site")).relativeFilePath(it.next());
        found.sort();
        return found;
    }
};

} // namespace

// Only the last img's src is a real reference. Title text, script strings, element text, data-src,
// xsrc, a comment, textarea content, CSS comments and strings, and alt must all stay
// byte-for-byte.
TEST_F(Publishing, OnlyRealReferencesAreReadOrChanged) {
    const QString notes = file("docs/notes.txt", "notes");
    const QString a = file("pics/a.gif", "a");
    // Everything here looks like a reference to notes.txt or a.gif, and none is one.
    const QString html = "<html><head><title>src=" + notes + "</title><script>var src = '" + a +
                         "'; document.title = 'src=\"" + a +
                         "\"';</script></head><body>"
                         "<p>mentions src=" +
                         notes + " and href=\"" + notes +
                         "\"</p>"
                         "<img data-src=\"" +
                         a + "\" xsrc=\"" + a + "\"><!-- <img src=\"" + a +
                         "\"> --><textarea><img src=\"" + a +
                         "\"></textarea>"
                         "<style>/* url(" +
                         a + ") */ p { content: \"url(" + a +
                         ")\" }</style>"
                         "<img src=\"" +
                         a + "\" alt=\"src=" + notes + "\"></body></html>";
    const LinkedFiles::Result out = publish(html);
    QString expected = html;
    // The offset 5 covers the five characters of src=" in front of the path, so only the path
    // inside that last attribute is swapped for a.gif.
    expected.replace(expected.lastIndexOf("src=\"" + a), 5 + a.size(), "src=\"a.gif");
    EXPECT_TEXT(out.html, expected);
    EXPECT_EQ(siteFiles(), QStringList{"a.gif"});
    EXPECT_TRUE(out.notCopied.isEmpty());
}

// BuildBackgroundSound escapes the apostrophe with a backslash inside its script, as the ASSERT
// confirms. The expected text is produced by the same builder from the bare name, while the copy
// on disk keeps the unescaped name.
TEST_F(Publishing, AScriptEscapedSoundIsFoundAndNamedWithTheSameEscaping) {
    const QString sound = file("pics/My Sound's.WAV", "RIFF");
    const QString html =
        "<html><body>" + EffectMarkup::BuildBackgroundSound({sound, "2"}) + "</body></html>";
    ASSERT_TRUE(html.contains("My Sound\\'s.WAV"));
    // Written exactly as the sound dialog writes the bare name: the same valid script.
    EXPECT_TEXT(publish(html).html,
                "<html><body>" + EffectMarkup::BuildBackgroundSound({"My Sound's.WAV", "2"}) +
                    "</body></html>");
    EXPECT_EQ(readBytes(path("site/My Sound's.WAV")), "RIFF");
}

// Relative sheet references keep working because the folder layout under old/ is mirrored under
// site/, so the html is unchanged. The import cycle between the two sheets must end, and the
// percent-encoded url must decode to "dots ü.png".
TEST_F(Publishing, StyleSheetsBringWhatTheyUseEachReadOnce) {
    // old/css/site.css uses a picture beside it, another below the page's folder, and
    // imports a sheet that imports it back; it also names a web sheet and a full path.
    const QString elsewhere = file("pics/full.png", "full");
    // The content is a QByteArray, so the absolute path is spliced in as UTF-8.
    file("old/css/site.css", "@import url( 'more sheets/ü more.css' );\n"
                             "@import \"http://example.com/web.css\";\n"
                             "body { background: url(../img/bg.png) }\n"
                             "/* url(never.png) */ p { background: url(\"" +
                                 elsewhere.toUtf8() + "\") }");
    file("old/css/more sheets/ü more.css",
         "@import '../site.css'; div { background: url(\"dots%20%C3%BC.png\") }");
    file("old/css/more sheets/dots ü.png", "dots");
    file("old/img/bg.png", "bg");
    const QString html = "<html><head><link rel=\"stylesheet\" href=\"css/site.css\">"
                         "<style>@import 'css/site.css'; h1 { background: url(img/bg.png) }"
                         "</style></head><body></body></html>";
    const LinkedFiles::Result out = publish(html);
    EXPECT_TEXT(out.html, html);
    EXPECT_EQ(siteFiles(), (QStringList{"css/more sheets/dots ü.png", "css/more sheets/ü more.css",
                                        "css/site.css", "img/bg.png"}));
    EXPECT_EQ(readBytes(path("site/img/bg.png")), "bg");
    // Only the full path stays behind. The reason names the sheet that uses it; the web sheet and
    // the url inside a CSS comment produce nothing.
    EXPECT_EQ(out.notCopied, QStringList{elsewhere + " (site.css names it by its full path)"});
}

// A page mixing a name clash, an unreadable file, a file named twice (once unquoted), a file
// outside the page's folder with a fragment, a folder, a missing file, an anchor and a web
// address.
TEST_F(Publishing, WhatCannotComeAlongKeepsNamingTheOriginalAndIsListed) {
    file("old/img/clash.png", "the page's picture");
    file("site/img/clash.png", "another picture");
    const QString locked = file("old/img/locked.png", "locked");
    // An empty permission set clears every permission bit, so the file cannot be opened for
    // reading.
    QFile::setPermissions(locked, {});
    file("old/img/fine.png", "fine");
    file("shared/logo.png", "logo");
    QDir().mkpath(path("old/docs"));
    const QString html = "<body background=\"img/fine.png\"><img src=\"img/clash.png\">"
                         "<img src='img/locked.png'><img src=img/fine.png>"
                         "<img src=\"../shared/logo.png#top\"><a href=\"docs/\">docs</a>"
                         "<a href=\"missing.html\">gone</a><a href=\"#here\">here</a>"
                         "<a href=\"http://example.com/\">web</a></body>";
    const LinkedFiles::Result out = publish(html);
    EXPECT_TEXT(out.html,
                "<body background=\"img/fine.png\"><img src=\"file://" + path("old/img/clash.png") +
                    "\"><img src='file://" + locked +
                    "'><img src=img/fine.png><img src=\"logo.png#top\"><a href=\"file://" +
                    path("old/docs") +
                    "\">docs</a><a href=\"missing.html\">gone</a>"
                    "<a href=\"#here\">here</a><a href=\"http://example.com/\">web</a>"
                    "</body>");
    // clash.png here is the pre-existing file, not a copy, as the next line confirms.
    EXPECT_EQ(siteFiles(), (QStringList{"img/clash.png", "img/fine.png", "logo.png"}));
    EXPECT_EQ(readBytes(path("site/img/clash.png")), "another picture");
    // The message is a heading, a blank line, then one "path (reason)" per line joined with CRLF,
    // in the order the references appear.
    EXPECT_TEXT(LinkedFiles::NotCopiedMessage(out.notCopied),
                "Your Web page was saved, but these files could not be copied into its folder, "
                "so the folder is not yet ready to publish:\r\n\r\n" +
                    path("old/img/clash.png") +
                    " (a different file of that name is already there)\r\n" + locked +
                    " (it cannot be read)\r\n" + path("old/docs") + " (it is a folder)");

    // The same page with absolute references: every existing file by its full address.
    const LinkedFiles::Result absolute = publish(html, LinkedFiles::Method::AbsolutePath);
    EXPECT_TRUE(absolute.html.contains("src=\"file://" + path("shared/logo.png") + "#top\""));
    EXPECT_TRUE(absolute.html.contains("src=file://" + path("old/img/fine.png") + ">"));
    EXPECT_TRUE(absolute.html.contains("href=\"missing.html\""));
    EXPECT_TRUE(absolute.notCopied.isEmpty());
}

// 2,000 references mean each of the 500 pictures is named four times. Twelve of them meet a
// different file already in site/p.
TEST_F(Publishing, ManyReferencesLoopsAndAReadOnlyFolderNeitherHangNorOverwrite) {
    // 2,000 references to 500 pictures, twelve of them clashing, a folder that links to
    // itself and two links that name each other.
    QString html = "<html><body>";
    for (int i = 0; i < 500; ++i)
        file(QString("old/p/%1.gif").arg(i), QByteArray::number(i));
    for (int i = 0; i < 12; ++i)
        file(QString("site/p/%1.gif").arg(i), "other");
    QDir().mkpath(path("old/loop"));
    // On Unix QFile::link makes symbolic links. loop/again points back at loop, and one and other
    // point at each other, so following either naively would never end.
    QFile::link(path("old/loop"), path("old/loop/again"));
    QFile::link(path("old/one"), path("old/other"));
    QFile::link(path("old/other"), path("old/one"));
    for (int i = 0; i < 2000; ++i)
        html += QString("<img src=\"p/%1.gif\">").arg(i % 500);
    html += "<img src=\"loop/again/again/again/x.gif\"><img src=\"one\"></body></html>";
    const LinkedFiles::Result out = publish(html);
    // Only the twelve clashes are listed. Neither loop adds an entry, and the four references to
    // each clashing picture produce one entry each.
    EXPECT_EQ(out.notCopied.size(), 12);
    // Twelve entries end in "and 2 more", so the message lists ten and summarises the rest.
    EXPECT_TRUE(LinkedFiles::NotCopiedMessage(out.notCopied).endsWith("\r\nand 2 more"));
    // The 488 copied pictures plus the 12 that were already there give 500.
    EXPECT_EQ(QDir(path("site/p")).entryList(QDir::Files).size(), 500);
    // 3 is below 12, so its site file is one of the clashes and keeps "other"; 30.gif was copied.
    EXPECT_EQ(readBytes(path("site/p/3.gif")), "other");
    EXPECT_EQ(readBytes(path("site/p/30.gif")), "30");

    // A read-only folder gets nothing, and the references keep naming the originals.
    QDir().mkpath(path("locked"));
    // Read and execute but no write, so no copy can be created inside the folder.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const LinkedFiles::Result refused = LinkedFiles::Publish(
        "<img src=\"p/7.gif\">",
        {path("locked/index.htm"), path("old/index.htm"), LinkedFiles::Method::Copy, QString()});
    // Write permission is restored before the checks so the temporary directory can delete the
    // folder afterwards.
    QFile::setPermissions(path("locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TEXT(refused.html, "<img src=\"file://" + path("old/p/7.gif") + "\">");
    EXPECT_EQ(refused.notCopied, QStringList{path("old/p/7.gif") + " (it could not be copied)"});
    EXPECT_TRUE(QDir(path("locked")).isEmpty());
}
