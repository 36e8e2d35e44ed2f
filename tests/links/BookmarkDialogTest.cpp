// Insert > Anchor/Bookmark on the real editing surface, driven as a user would.
#include "core/Module1.h"
#include "links/Anchor1.h"
#include "platform/Help.h"
#include "support/DialogDriver.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace DialogDriver;

namespace {
// Adds nothing to InsertTest; the tests use its form, editor, page and body.
class Bookmark : public InsertTest {};
} // namespace

// Characters 6 to 11 of "Hello world" are "world", which is copied into Source as the anchor's
// text.
TEST_F(Bookmark, TurnsTheSelectedTextIntoANamedAnchor) {
    page("<p id='p'>Hello world</p>");
    TestSupport::selectText(editor, "#p", 6, 11);
    withDialog(form->mnuInsertAnchor, "Anchor1", [&](QDialog* d) {
        EXPECT_EQ(field<QLabel>(d, "lblHeading")->text(), "Insert Anchor/Bookmark");
        EXPECT_EQ(field<QLineEdit>(d, "Source")->text(), "world");
        EXPECT_EQ(field<QLineEdit>(d, "Target")->text(), "");
        // Nothing is pending while the dialog is open; the snippet is set only by OK.
        EXPECT_TRUE(Module1::PendingSnippet.isEmpty());
        field<QLineEdit>(d, "Target")->setText("w1");
        field<QPushButton>(d, "cmdOK")->click();
    });
    EXPECT_EQ(Module1::PendingSnippet, "<a name=\"w1\">world</a>");
    EXPECT_EQ(body(), "<p id=\"p\">Hello <a name=\"w1\">world</a></p>");
    EXPECT_TRUE(editor->DocumentHTML().contains("<a name=\"w1\">world</a>"));
}

TEST_F(Bookmark, EmptyNameIsRefusedEachTimeAndTheDialogStays) {
    page("<p id='p'>Hello</p>");
    TestSupport::caretAtEnd(editor, "#p");
    withDialog(form->mnuInsertAnchor, "Anchor1", [&](QDialog* d) {
        auto* ok = field<QPushButton>(d, "cmdOK");
        auto* target = field<QLineEdit>(d, "Target");
        field<QLineEdit>(d, "Source")->setFocus();
        // Two rounds show that the refusal repeats and sends focus to Target each time, even
        // though Source held focus first.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(clickAnsweringMessage(ok), "Please enter an Anchor/Bookmark name.");
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), target);
            EXPECT_TRUE(Module1::PendingSnippet.isEmpty());
        }
        // Blanks are a name.
        target->setText("  ");
        // An empty return means no message box came, so the blank name is accepted.
        EXPECT_EQ(clickAnsweringMessage(ok), "");
    });
    // The name keeps its two blanks, and the anchor is empty because Source was left empty.
    EXPECT_EQ(body(), "<p id=\"p\">Hello<a name=\"  \"></a></p>");
}

TEST_F(Bookmark, CancelPastesNothingAndTheNextOpeningStartsEmpty) {
    page("<p id='p'>Hello</p>");
    TestSupport::selectText(editor, "#p");
    // What an earlier dialog left behind is not pasted.
    Module1::PendingSnippet = "<b>stale</b>";
    Module1::PendingBodyStart = "<i>stale</i>";
    withDialog(form->mnuInsertAnchor, "Anchor1", [&](QDialog* d) {
        field<QLineEdit>(d, "Target")->setText("typed");
        field<QPushButton>(d, "cmdCancel")->click();
    });
    EXPECT_TRUE(Module1::PendingSnippet.isEmpty());
    EXPECT_TRUE(Module1::PendingBodyStart.isEmpty());
    EXPECT_EQ(body(), "<p id=\"p\">Hello</p>");

    // A caret with no selection, so Source has no text to start with either.
    TestSupport::caretAtEnd(editor, "#p");
    withDialog(form->mnuInsertAnchor, "Anchor1", [&](QDialog* d) {
        EXPECT_EQ(field<QLineEdit>(d, "Target")->text(), "");
        EXPECT_EQ(field<QLineEdit>(d, "Source")->text(), "");
        d->reject(); // Escape
    });
    EXPECT_EQ(body(), "<p id=\"p\">Hello</p>");
}

TEST_F(Bookmark, HelpButtonOpensItsTopic) {
    Anchor1 dialog;
    auto* help = field<QToolButton>(&dialog, "cmdHelp");
    // The help button carries topic 3.
    EXPECT_EQ(Help::TopicOf(help), 3);
    help->click();
    EXPECT_NE(Help::ShownTopic(), -1);
    // The exact topic is checked only when its file exists next to the program; without the file,
    // some topic is still shown.
    if (QFileInfo::exists(QCoreApplication::applicationDirPath() + "/help/topic-3.html")) {
        EXPECT_EQ(Help::ShownTopic(), 3);
    }
}

TEST_F(Bookmark, OddTextKeepsTheNameWholeAndThePageStaysLoadable) {
    // The text holds a quote, "<", "&", apostrophes, non-Latin text and 10000 x's, to test both
    // escaping and length.
    const QString odd = QString::fromUtf8("a\"b<c&d 'Ωμέγα' 日本語 ") + QString(10000, 'x');
    page("<p id='p'>Hello</p>");
    TestSupport::caretAtEnd(editor, "#p");
    withDialog(form->mnuInsertAnchor, "Anchor1", [&](QDialog* d) {
        field<QLineEdit>(d, "Target")->setText(odd);
        field<QLineEdit>(d, "Source")->setText(odd);
        field<QPushButton>(d, "cmdOK")->click();
    });
    // A quote cannot end the name nor "&" start a reference; the text is markup as typed.
    EXPECT_EQ(Module1::PendingSnippet,
              "<a name=\"" + QString(odd).replace("&", "&amp;").replace("\"", "&quot;") + "\">" +
                  odd + "</a>");
    // Reading the attribute back through the page gives the whole name, so neither the quote nor
    // the "&" cut it short.
    EXPECT_EQ(
        TestSupport::js(editor, "document.querySelector('a').getAttribute('name')").toString(),
        odd);
    const QString html = editor->DocumentHTML();
    EXPECT_TRUE(html.contains(QString::fromUtf8("日本語"))) << qPrintable(html.left(300));
    EXPECT_TRUE(html.contains(QString(10000, 'x')));
    // Loading the document's own HTML again checks that the saved markup can still be parsed.
    editor->setDocumentHTML(html, false);
    EXPECT_TRUE(editor->DocumentHTML().contains("<p id=\"p\">Hello"));
}

TEST_F(Bookmark, TextTypedAfterItAndAfterEnterStaysOutsideTheAnchor) {
    auto insert = [&](const QString& name) {
        withDialog(form->mnuInsertAnchor, "Anchor1", [&](QDialog* d) {
            field<QLineEdit>(d, "Target")->setText(name);
            field<QPushButton>(d, "cmdOK")->click();
        });
    };
    auto anchors = [&](const QString& name) {
        // The name goes into the selector unescaped, so this works only for the plain names used
        // below.
        return TestSupport::js(editor,
                               "document.querySelectorAll('a[name=\"" + name + "\"]').length")
            .toInt();
    };
    // Over the selected text: the caret after it, and what is typed next and on the new
    // line goes outside.
    page("<div id='d'>Top section</div><table><tr><td>cell</td></tr></table>");
    TestSupport::selectText(editor, "#d");
    insert("top");
    TestSupport::typeText(editor, " more words");
    TestSupport::pressKey(editor, Qt::Key_Return);
    TestSupport::typeText(editor, "Next para");
    // Without text of its own, then Enter at once.
    insert("sec1");
    TestSupport::pressKey(editor, Qt::Key_Return);
    TestSupport::typeText(editor, "Third");
    // Enter inside a bookmark's text: the part on the new line is no bookmark.
    TestSupport::selectText(editor, "a[name=top]", 3, 3);
    TestSupport::pressKey(editor, Qt::Key_Return);
    TestSupport::typeText(editor, "X");
    // Enter splits the anchored text, so " section more words" moves to a new div outside the
    // anchor and X is typed at its start.
    EXPECT_EQ(body(), "<div id=\"d\"><a name=\"top\">Top</a></div><div>X section more words</div>"
                      "<div>Next para<a name=\"sec1\"></a></div><div>Third</div>"
                      "<table><tbody><tr><td>cell</td></tr></tbody></table>");
    EXPECT_EQ(anchors("top"), 1);
    EXPECT_EQ(anchors("sec1"), 1);
    // The split makes no copy of either anchor, so there are still exactly two.
    EXPECT_EQ(TestSupport::js(editor, "document.querySelectorAll('a').length").toInt(), 2);
}
