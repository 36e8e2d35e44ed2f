// The surface's copy of the page keeps up with the page at the cost of what changed, and
// stays exact: whatever the change (typing deep in a large page, new paragraphs, tags
// and attributes, the head, nodes outside <html>, large parts coming and going), the copy
// is the page's text byte for byte; and on a large page, what was typed more than two
// seconds before the engine stopped comes back, with the time of the last change kept.
#include "platform/PageKeeper.h"
#include "support/SurfaceFixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <csignal>
#include <sys/types.h>

using namespace TestSupport;

namespace {

// A page with the parts a copy must keep exactly: a doctype, comments before and after
// <html>, a head with its character set, and a body whose content sits inside wrappers
// (as most real pages have it), sections of about sectionBytes each, bytes in all.
QByteArray wrappedPage(qint64 bytes, qint64 sectionBytes) {
    QByteArray page = "<!DOCTYPE html>\n<!-- before -->\n<html lang=\"en\">\n<head>\n"
                      "<meta charset=\"windows-1252\">\n<title>Kept</title>\n</head>\n"
                      "<body class=\"b\">\n<div id=\"wrap\"><main id=\"main\">\n";
    page.reserve(bytes + 4096);
    for (int s = 0; page.size() < bytes; ++s) {
        const QByteArray n = QByteArray::number(s);
        page += "<section id=\"s" + n + "\"><h2>Section " + n + "</h2>\n";
        for (int p = 0; p * 120 < sectionBytes; ++p)
            page += "<p id=\"p" + n + "-" + QByteArray::number(p) +
                    "\">Lorem <b>ipsum</b> dolor sit &amp; amet, caf\xe9 "
                    "<a href=\"x.html\">consectetur</a> elit.</p>\n";
        page += "</section>\n";
    }
    page += "</main></div>\n</body>\n</html>\n<!-- after -->";
    return page;
}

qint64 renderProcess(DHTMLEdit& editor) {
    return editor.view()->page()->renderProcessPid();
}

class KeptCopy : public SurfaceTest {
protected:
    // Until the copy has taken the page's latest change: then it is the page's text.
    void expectCopyIsThePage(const char* after) {
        SCOPED_TRACE(after);
        const QByteArray page = editor.DocumentHTML().toUtf8();
        if (waitUntil(
                [&] { return editor.keeper().isCurrent() && editor.keeper().copy().html == page; },
                20000))
            return;
        const QByteArray copy = editor.keeper().copy().html;
        qsizetype at = 0;
        while (at < copy.size() && at < page.size() && copy[at] == page[at])
            ++at;
        FAIL() << "the copy differs from the page at " << at
               << ":\n  copy: " << copy.mid(qMax<qsizetype>(0, at - 40), 120).constData()
               << "\n  page: " << page.mid(qMax<qsizetype>(0, at - 40), 120).constData();
    }
    void run(const QString& script) { editor.runScript("(function(){ " + script + " })()"); }
};

} // namespace

TEST_F(KeptCopy, EveryKindOfChangeLeavesTheCopyThePageByteForByte) {
    // Sections of 20 kB in a wrapper of 200 kB: the copy holds the wrappers and the
    // sections as their parts, and the paragraphs whole.
    editor.LoadDocument(file("kept.html", wrappedPage(200 * 1024, 20 * 1024)));
    caretAtEnd(&editor, "#p3-4");
    typeText(&editor, " typed");
    expectCopyIsThePage("typing in a paragraph deep in the page");
    pressKey(&editor, Qt::Key_Return);
    typeText(&editor, "new paragraph");
    expectCopyIsThePage("Enter and typing in the new paragraph");
    pressKey(&editor, Qt::Key_Backspace);
    for (int i = 0; i < 14; ++i)
        pressKey(&editor, Qt::Key_Backspace);
    expectCopyIsThePage("Backspace joining two paragraphs");

    run("document.getElementById('s2').setAttribute('title', 'a \"quoted\" <title>');"
        "document.getElementById('main').className = 'm';"
        "document.body.setAttribute('bgcolor', '#ffffff');"
        "document.documentElement.setAttribute('lang', 'fr');");
    expectCopyIsThePage("attributes of sections, wrappers, the body and <html>");
    editor.DOM().setTitle("Title & more");
    expectCopyIsThePage("the title");

    run("const s = document.getElementById('s5'); const p = document.getElementById('p1-0');"
        "s.insertBefore(p, s.firstChild);"
        "document.getElementById('wrap').appendChild(document.createTextNode(' < & \\u00a0 '));"
        "document.body.insertBefore(document.createComment(' in body '), document.body.firstChild);"
        "document.getElementById('s6').innerHTML = '<p>replaced</p>';");
    expectCopyIsThePage("a paragraph moved, text and comments added, a section's content replaced");

    run("document.getElementById('s7').remove(); document.getElementById('s8').remove();");
    expectCopyIsThePage("whole sections removed");
    run("document.insertBefore(document.createComment(' new first '), document.firstChild);"
        "document.appendChild(document.createComment(' new last '));");
    expectCopyIsThePage("comments outside <html>");

    editor.ExecCommand(DECMD_UNDO, OLECMDEXECOPT_DODEFAULT);
    editor.ExecCommand(DECMD_UNDO, OLECMDEXECOPT_DODEFAULT);
    expectCopyIsThePage("Undo");
    caretAtEnd(&editor, "#p4-2");
    typeText(&editor, " after undo");
    expectCopyIsThePage("typing after Undo");
}

TEST_F(KeptCopy, LargePageTypedIntoComesBackAsItWasTwoSecondsBeforeTheEngineStopped) {
    const QString path = file("large.html", wrappedPage(5 * 1024 * 1024, 3 * 1024));
    editor.LoadDocument(path);
    caretAtEnd(&editor, "#p900-10");
    typeText(&editor, " FIRST");
    pressKey(&editor, Qt::Key_Return);
    typeText(&editor, "SECOND");
    caretAtEnd(&editor, "#p20-3");
    typeText(&editor, " THIRD");
    const QTime before = QTime::currentTime();
    typeText(&editor, "!");
    // The last key is in the page from here on (and was not before): the engine stops
    // two seconds later.
    ASSERT_TRUE(waitUntil([&] {
        return js(&editor, "document.getElementById('p20-3')"
                           ".textContent.endsWith('THIRD!')")
            .toBool();
    }));
    QElapsedTimer sinceLastKey;
    sinceLastKey.start();
    const QTime after = QTime::currentTime();
    const QString expected = editor.DocumentHTML();
    ASSERT_LT(sinceLastKey.elapsed(), 1500) << "the page took too long to read";
    QTest::qWait(int(2000 - sinceLastKey.elapsed()));

    QString told;
    answerMessageBox(QMessageBox::Ok, &told);
    ::kill(pid_t(renderProcess(editor)), SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); })) << "nobody was told";
    const QRegularExpression restored(
        "^The editor stopped working and has restored your Web page as it was at "
        "(\\d\\d:\\d\\d:\\d\\d); check the last changes before you save\\.$");
    const auto match = restored.match(told);
    ASSERT_TRUE(match.hasMatch()) << qPrintable(told);
    const QTime said = QTime::fromString(match.captured(1), "HH:mm:ss");
    EXPECT_TRUE(said >= before.addMSecs(-before.msec()) && said <= after)
        << "the last change kept was between " << qPrintable(before.toString("HH:mm:ss.zzz"))
        << " and " << qPrintable(after.toString("HH:mm:ss.zzz")) << ", the message says "
        << qPrintable(match.captured(1));
    const QString back = editor.DocumentHTML();
    EXPECT_TRUE(back == expected) << "the page that came back differs from the page typed into";
    EXPECT_TRUE(back.contains("FIRST</p>") && back.contains(">SECOND</p>") &&
                back.contains(" THIRD!</p>"));
    EXPECT_TEXT(editor.CurrentDocumentPath(), path);
    EXPECT_TEXT(editor.CharacterSet(), "windows-1252");
    EXPECT_TRUE(editor.IsDirty());
}
