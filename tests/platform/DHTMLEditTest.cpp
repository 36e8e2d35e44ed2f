// The editing surface on the real engine.
#include "platform/DHTMLEdit.h"
#include "platform/EditorPage.h"
#include "platform/PlatformError.h"
#include "platform/WebBrowser.h"
#include "support/SurfaceFixture.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

using Surface = SurfaceTest;

// Returns the PlatformError number from a failed load, or 0 when the load succeeds, so each
// refusal can be compared with its ErrorCode in one EXPECT_EQ.
int32_t loadError(DHTMLEdit& editor, const QString& path) {
    try {
        editor.LoadDocument(path);
    } catch (const PlatformError& e) {
        return e.Number;
    }
    return 0;
}

} // namespace

// The doctype and a comment before <html> must come back verbatim at the start of the written
// page, not only the body.
TEST_F(Surface, PageComesBackWithDoctypeAndOuterComments) {
    editor.LoadDocument(file("outer.html", "<!DOCTYPE html>\n<!-- before -->\n<html><head><title>T"
                                           "</title></head><body><p>Hi</p></body></html>\n"
                                           "<!-- after -->"));
    const QString html = editor.DocumentHTML();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>\n<!-- before -->\n<html>")) << qPrintable(html);
    // The engine moves a comment after a line end past </html> into the body; it stays.
    EXPECT_TRUE(html.contains("<!-- after -->")) << qPrintable(html);
    EXPECT_TRUE(html.contains("<p>Hi</p>"));
    // The title is read from the loaded head through the DOM.
    EXPECT_EQ(editor.DOM().title(), "T");
}

// The path is stored absolute; replacing the HTML keeps it and sets the changed flag only from the
// second argument, while a new document clears both.
TEST_F(Surface, WritingKeepsThePathAndTheCallersChangedFlag) {
    const QString path = file("page.html", "<html><body><p>One</p></body></html>");
    editor.LoadDocument(path);
    EXPECT_EQ(editor.CurrentDocumentPath(), QFileInfo(path).absoluteFilePath());
    EXPECT_FALSE(editor.IsDirty());

    editor.setDocumentHTML("<html><body><p>Two</p></body></html>", false);
    EXPECT_EQ(editor.CurrentDocumentPath(), QFileInfo(path).absoluteFilePath());
    EXPECT_FALSE(editor.IsDirty());
    editor.setDocumentHTML("<html><body><p>Three</p></body></html>", true);
    EXPECT_TRUE(editor.IsDirty());

    editor.NewDocument();
    EXPECT_EQ(editor.CurrentDocumentPath(), "");
    EXPECT_FALSE(editor.IsDirty());
}

// Characters 6 to 11 of "Hello world" select "world", which the paste must replace while keeping
// the mouseover handler and the script with its bare "<" exactly as written.
TEST_F(Surface, PastedMarkupKeepsEventAttributesAndScripts) {
    editor.setDocumentHTML("<html><body><p id='p'>Hello world</p></body></html>");
    selectText(&editor, "#p", 6, 11);
    EXPECT_EQ(editor.DOM().selection().type(), "Text");
    EXPECT_EQ(editor.DOM().selection().createRange().Text(), "world");
    editor.DOM().selection().createRange().pasteHTML(
        "<a href=\"x.html\" onmouseover=\"window.status='hi'; return true\">there</a>"
        "<script>var a = 1 < 2;</script>");
    const QString body = bodyHTML(&editor);
    EXPECT_TRUE(body.contains("Hello <a href=\"x.html\" onmouseover=\"window.status='hi'; return "
                              "true\">there</a><script>var a = 1 < 2;</script>"))
        << qPrintable(body);
    EXPECT_FALSE(body.contains("world"));
    // A paste through the DOM counts as a change even though no key was pressed.
    EXPECT_TRUE(editor.IsDirty());
}

// With only a caret the selection type is "None", and the paste goes in at the caret without
// removing any text.
TEST_F(Surface, PasteAtTheCaretInsertsWithoutReplacing) {
    editor.setDocumentHTML("<html><body><p id='p'>ab</p></body></html>");
    caretAtEnd(&editor, "#p");
    EXPECT_EQ(editor.DOM().selection().type(), "None");
    editor.DOM().selection().createRange().pasteHTML("<b>c</b>");
    EXPECT_EQ(bodyHTML(&editor), "<p id=\"p\">ab<b>c</b></p>");
}

// The stray <body> tag at the start of the inserted markup is dropped, and the space and script
// land before the existing paragraph.
TEST_F(Surface, InsertAfterBodyStart) {
    editor.setDocumentHTML("<html><body><p>x</p></body></html>");
    editor.DOM().body().insertAdjacentHTML("AfterBegin", "<body> <script>f()</script>");
    EXPECT_EQ(bodyHTML(&editor), " <script>f()</script><p>x</p>");
}

// The head script would rename the page and the onload handler would wipe the body; neither may
// happen in the editor.
TEST_F(Surface, PageScriptsDoNotRun) {
    const QString path =
        file("scripted.html", "<html><head><title>Original</title><script>document.title='Changed';"
                              "document.cookie='a=b';</script></head><body onload=\"document.body."
                              "innerHTML='gone'\"><p>kept</p></body></html>");
    editor.LoadDocument(path);
    EXPECT_EQ(editor.DOM().title(), "Original");
    EXPECT_EQ(js(&editor, "document.body.textContent").toString(), "kept");
}

// The click goes through real mouse input at the image's centre, after a short pump so the image
// has been laid out.
TEST_F(Surface, ClickOnAnImageSelectsItAsAControl) {
    editor.setDocumentHTML("<html><body><p>before <img id='i' src='none.gif' width='60' "
                           "height='40' style='border:1px solid'> after</p></body></html>");
    pump(200);
    const QPoint at = centreOf(&editor, "#i");
    // A negative x means no usable centre was found, so clicking would miss.
    ASSERT_GE(at.x(), 0);
    clickAt(&editor, at);
    ASSERT_TRUE(waitUntil([&] { return editor.DOM().selection().type() == "Control"; }));
    // A control selection has no text, and pasting over it replaces the image itself with the
    // rule.
    EXPECT_EQ(editor.DOM().selection().createRange().Text(), "");
    editor.DOM().selection().createRange().pasteHTML("<hr>");
    EXPECT_EQ(bodyHTML(&editor), "<p>before <hr> after</p>");
}

TEST_F(Surface, TypingMarksThePageChanged) {
    editor.setDocumentHTML("<html><body><p id='p'>ab</p></body></html>");
    EXPECT_FALSE(editor.IsDirty());
    caretAtEnd(&editor, "#p");
    // Keys are sent as real input, so the new text shows up only later and is polled for.
    typeText(&editor, "cd");
    EXPECT_TRUE(waitUntil([&] { return bodyHTML(&editor).contains("abcd"); }))
        << qPrintable(bodyHTML(&editor));
    EXPECT_TRUE(editor.IsDirty());
}

TEST_F(Surface, TypingWorksInAPageOpenedAfterNew) {
    // New, then Open, in the window the user is working in: the keys must reach the page.
    editor.activateWindow();
    // Waits until the window holds focus, because key events sent before then would not reach the
    // page.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.NewDocument();
    editor.LoadDocument(file("opened.html", "<html><body><p id='p'>ab</p></body></html>"));
    caretAtEnd(&editor, "#p");
    typeText(&editor, "cd");
    EXPECT_TRUE(waitUntil([&] { return bodyHTML(&editor).contains("abcd"); }))
        << qPrintable(bodyHTML(&editor));
}

// Showing borders and details must change only the display: the written page and the changed flag
// stay as they were.
TEST_F(Surface, DisplaysLeaveNoTraceInTheSource) {
    const QString page = "<html><head></head><body><table><tbody><tr><td><a name=\"n\">x</a>"
                         "</td></tr></tbody></table><script>s()</script><!-- c --></body></html>";
    editor.setDocumentHTML(page);
    editor.setShowBorders(true);
    editor.setShowDetails(true);
    EXPECT_EQ(editor.DocumentHTML(), page);
    EXPECT_FALSE(editor.IsDirty());
}

TEST_F(Surface, DetailsMarkCommentsWithoutTouchingThePage) {
    const QString page = "<html><head></head><body><p>a <!-- one --> b</p><!-- two -->"
                         "<div>c</div></body></html>";
    editor.setDocumentHTML(page);
    // The markers are drawn through the body's ::after content, so they are read from the computed
    // style and never appear in the page's markup.
    auto marks = [&] {
        return js(&editor, "getComputedStyle(document.body, '::after').content").toString();
    };
    EXPECT_FALSE(marks().contains("svg"));
    editor.setShowDetails(true);
    // The page holds two comments, and the check waits for data-marks="2" in percent-escaped form
    // inside the generated image.
    EXPECT_TRUE(waitUntil([&] { return marks().contains("data-marks%3D%222%22"); }))
        << qPrintable(marks().left(200));
    EXPECT_EQ(editor.DocumentHTML(), page);
    editor.setShowDetails(false);
    EXPECT_TRUE(waitUntil([&] { return !marks().contains("svg"); }));
}

// Undo must take away the pasted italic and redo must bring it back in the same place.
TEST_F(Surface, UndoAndRedoAPaste) {
    editor.setDocumentHTML("<html><body><p id='p'>ab</p></body></html>");
    caretAtEnd(&editor, "#p");
    editor.DOM().selection().createRange().pasteHTML("<i>c</i>");
    EXPECT_EQ(editor.QueryStatus(DECMD_UNDO), DECMDF_ENABLED);
    editor.ExecCommand(DECMD_UNDO, OLECMDEXECOPT_DODEFAULT);
    EXPECT_EQ(bodyHTML(&editor), "<p id=\"p\">ab</p>");
    editor.ExecCommand(DECMD_REDO, OLECMDEXECOPT_DODEFAULT);
    EXPECT_EQ(bodyHTML(&editor), "<p id=\"p\">ab<i>c</i></p>");
}

// Two pastes make two steps; one Ctrl+Z sent to the view's focus proxy must undo only the second.
TEST_F(Surface, CtrlZInThePageUndoesOnce) {
    editor.setDocumentHTML("<html><body><p id='p'>ab</p></body></html>");
    caretAtEnd(&editor, "#p");
    editor.DOM().selection().createRange().pasteHTML("<i>c</i>");
    caretAtEnd(&editor, "#p");
    editor.DOM().selection().createRange().pasteHTML("<u>d</u>");
    editor.view()->setFocus();
    QTest::keyClick(editor.view()->focusProxy(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return !bodyHTML(&editor).contains("<u>"); }));
    // The extra pump gives a second, duplicate undo time to show before the body is compared.
    pump(100);
    EXPECT_EQ(bodyHTML(&editor), "<p id=\"p\">ab<i>c</i></p>");
}

// A missing file and a missing folder give different codes; a folder, server-side script markers
// and framesets are refused, while an XML declaration before the html loads normally.
TEST_F(Surface, LoadRefusesWhatItCannotEdit) {
    EXPECT_EQ(loadError(editor, dir.filePath("missing.html")), ErrorCode::FileNotFound);
    EXPECT_EQ(loadError(editor, dir.filePath("nofolder/missing.html")), ErrorCode::PathNotFound);
    EXPECT_EQ(loadError(editor, dir.path()), ErrorCode::InvalidArgument);
    EXPECT_EQ(loadError(editor, file("a.php", "<html><body><?php echo 1; ?></body></html>")),
              ErrorCode::ServerScript);
    EXPECT_EQ(loadError(editor, file("b.asp", "<html><body><% Response.Write 1 %></body></html>")),
              ErrorCode::ServerScript);
    EXPECT_EQ(loadError(editor, file("f.html", "<html><frameset><frame src=a></frameset></html>")),
              ErrorCode::Frameset);
    // Read as text: a frameset in UTF-16 is one too.
    const QByteArray wide = QStringEncoder("UTF-16LE", QStringConverter::Flag::WriteBom)
                                .encode(QString("<html><frameset></frameset></html>"));
    EXPECT_EQ(loadError(editor, file("w.html", wide)), ErrorCode::Frameset);
    EXPECT_EQ(
        loadError(editor, file("x.html", "<?xml version=\"1.0\"?><html><body>ok</body></html>")),
        0);
}

// The check ignores letter case and also finds an unclosed <frameset at the very end, but neither
// <framesets> nor the plain word counts.
TEST_F(Surface, AFramesetIsFoundInAnyLetterCaseAndOnlyAsATag) {
    EXPECT_EQ(loadError(editor, file("upper.html", "<HTML><FRAMESET cols=\"50%,*\"></HTML>")),
              ErrorCode::Frameset);
    EXPECT_EQ(loadError(editor, file("end.html", "<html><body>x</body></html><frameset")),
              ErrorCode::Frameset);
    EXPECT_EQ(loadError(editor, file("word.html", "<html><body><framesets>x</framesets> "
                                                  "frameset</body></html>")),
              0);
}

// An empty file loads, after which a binary file must be refused with the empty page left loaded.
TEST_F(Surface, LoadsEmptyBinaryAndLegacyFiles) {
    EXPECT_EQ(loadError(editor, file("empty.html", "")), 0);
    QByteArray binary;
    // i * 37 % 256 over 4096 bytes gives every byte value 16 times, zero and control bytes
    // included, since 37 shares no factor with 256.
    for (int i = 0; i < 4096; ++i)
        binary.append(char(i * 37 % 256));
    // Refused before the page is touched: the empty page loaded before stays.
    EXPECT_EQ(loadError(editor, file("binary.html", binary)), ErrorCode::NotAWebPage);
    EXPECT_EQ(editor.CurrentDocumentPath(), dir.filePath("empty.html"));
    EXPECT_NO_THROW(editor.DocumentHTML());

    // These bytes only read as the accented letters, euro sign and curly quotes below when decoded
    // as windows-1252, as the meta tag declares.
    QByteArray legacy = "<html><head><meta charset=\"windows-1252\"></head><body><p>caf\xE9 "
                        "na\xEFve \x80 \x93quoted\x94</p></body></html>";
    ASSERT_EQ(loadError(editor, file("legacy.html", legacy)), 0);
    // Compared in lower case, so any letter case of the declared name passes.
    EXPECT_EQ(editor.CharacterSet().toLower(), "windows-1252");
    EXPECT_TRUE(editor.DocumentHTML().contains(QString::fromUtf8("café naïve € “quoted”")));
}

TEST_F(Surface, LoadsALargePage) {
    QByteArray big = "<html><body>";
    const QByteArray row = "<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit.</p>\n";
    // Rows are added until the page reaches 20 MiB, 20971520 bytes; all ASCII, so the written
    // HTML's character count must exceed that too.
    while (big.size() < 20 * 1024 * 1024)
        big += row;
    big += "</body></html>";
    ASSERT_EQ(loadError(editor, file("big.html", big)), 0);
    EXPECT_GT(editor.DocumentHTML().size(), 20 * 1024 * 1024);
}

TEST_F(Surface, AReloadKeepsTheSetWrittenAndSkipsAPlaceThatNoLongerFits) {
    // The caret deep in a page whose file, reloaded, holds much less.
    page("<div><ul><li>one</li><li>two</li><li id='deep'>three <b>bold</b></li></ul></div>");
    selectText(&editor, "#deep", 7, 9);
    const QString path = file("short.html", "<html><body><p>short</p></body></html>");
    // Reloading must not fail even though the old selection points into a list the new file no
    // longer has.
    EXPECT_NO_THROW(editor.ReloadDocument(path, "UTF-8"));
    EXPECT_EQ(editor.CurrentDocumentPath(), path);
    // The character set given to the reload is kept as given, not detected again from the file.
    EXPECT_EQ(editor.CharacterSet(), "UTF-8");
    EXPECT_FALSE(editor.IsDirty());
    // A plain ASCII file would pass for windows-1252; it was written in UTF-8.
    EXPECT_EQ(bodyHTML(&editor), "<p>short</p>");
}

TEST_F(Surface, TheFontListsNamesShowInFacesOfTheirMetrics) {
    // A sample measures the same in two names exactly when the engine draws both in one
    // face; the three faces measure apart.
    const QList<QPair<QString, QString>> names = {{"Times New Roman", "Liberation Serif"},
                                                  {"Arial", "Liberation Sans"},
                                                  {"Courier", "Liberation Mono"}};
    QString body;
    for (const auto& [name, face] : names) {
        // The test cannot tell faces apart unless the substitute face is actually installed.
        ASSERT_TRUE(QFontDatabase::hasFamily(face)) << qPrintable(face) << " is not installed";
        // Spans are laid out in pairs, name then face, so pair i sits at indices 2i and 2i+1.
        for (const QString& family : {name, face})
            body += QString("<span style=\"font-family: '%1'\">The quick brown fox, 0123 WWW "
                            "iii</span><br>")
                        .arg(family);
    }
    page(body);
    const QVariantList widths =
        js(&editor, "Array.from(document.querySelectorAll('span'), function (s) {"
                    " return s.getBoundingClientRect().width; })")
            .toList();
    ASSERT_EQ(widths.size(), 2 * names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(widths[2 * i].toDouble(), widths[2 * i + 1].toDouble())
            << qPrintable(names[i].first) << " does not show in " << qPrintable(names[i].second);
        // Each face is compared with every earlier face, so no two of the three faces may share a
        // width.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(widths[2 * i + 1].toDouble(), widths[2 * j + 1].toDouble());
    }
}

TEST_F(Surface, TextWithNoFaceOfItsOwnShowsAsInMostVisitorsBrowsersHereAndInThePreview) {
    // Each sample in a generic family (or none) measures as the same sample in the face
    // most visitors' browsers give that family; the desktop's own serif measures apart.
    const QString sample = "Welcome to Ana's Garden, 0123 WWW iii";
    QString body;
    // The fixed family alone would take a smaller size: both fixed samples name theirs.
    for (const char* style :
         {"", "font-family: 'Times New Roman'", "font-family: serif", "font-family: 'DejaVu Serif'",
          "font-family: sans-serif", "font-family: Arial",
          "font-family: monospace; font-size: 16px", "font-family: 'Courier New'; font-size: 16px"})
        body += QString("<span style=\"%1\">%2</span><br>").arg(QLatin1String(style), sample);
    const QString widths = "Array.from(document.querySelectorAll('span'), function (s) {"
                           " return s.getBoundingClientRect().width; })";
    // The same checks run on the editor and on the preview, each failure named by where it was
    // measured.
    auto expectVisitorsFaces = [](const QVariantList& w, const char* where) {
        ASSERT_EQ(w.size(), 8) << where;
        EXPECT_EQ(w[0].toDouble(), w[1].toDouble())
            << where << ": unstyled text is not in Times New Roman";
        EXPECT_EQ(w[2].toDouble(), w[1].toDouble()) << where << ": serif is not Times New Roman";
        EXPECT_NE(w[1].toDouble(), w[3].toDouble())
            << where << ": Times New Roman measures as the desktop's serif";
        EXPECT_EQ(w[4].toDouble(), w[5].toDouble()) << where << ": sans-serif is not Arial";
        EXPECT_EQ(w[6].toDouble(), w[7].toDouble()) << where << ": monospace is not Courier New";
    };
    page(body);
    expectVisitorsFaces(js(&editor, widths).toList(), "the editor");

    // A separate preview browser gets the same spans from a file, so both sides measure identical
    // markup.
    WebBrowser browser;
    browser.resize(800, 600);
    browser.show();
    browser.Navigate(file("faces.html", ("<html><body>" + body + "</body></html>").toUtf8()));
    // Waits up to 10000 for the preview to report it is ready before measuring.
    ASSERT_TRUE(waitUntil([&] { return browser.ReadyState(); }, 10000));
    expectVisitorsFaces(browser.Evaluate(widths).toList(), "the preview");
}

TEST_F(Surface, AnErrorInOurScriptLeavesATrace) {
    // A listener of ours that throws, and an event name the surface does not know, are both
    // written to tessaly.script (which fails any test that does not expect them).
    ScriptErrorsExpected expected;
    // The trailing 1 gives the script a plain value to return after the event has been dispatched.
    editor.runScript("document.addEventListener('tsly-probe', function () {"
                     " throw new Error('listener fault'); });"
                     "document.dispatchEvent(new Event('tsly-probe')); 1");
    EditorBridge().notify("nosuchevent", {});
    // Both errors reach the trace asynchronously, so the test polls until at least two are
    // recorded.
    ASSERT_TRUE(waitUntil([&] { return expected.errors().size() >= 2; }, 10000))
        << qPrintable(expected.errors().join('\n'));
    EXPECT_TRUE(expected.errors().join('\n').contains("listener fault"))
        << qPrintable(expected.errors().join('\n'));
    EXPECT_TRUE(expected.errors().join('\n').contains("nosuchevent"));
}
