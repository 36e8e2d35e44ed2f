// The Insert menu's own commands on the real editing surface: free HTML, form fields,
// the menu's opening, and the items whose dialogs come later.
#include "window/InsertHTMLDlg.h"
#include "core/Module1.h"
#include "support/DialogDriver.h"

#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>

using namespace DialogDriver;

namespace {
class InsertMenu : public InsertTest {
protected:
    // Opens and closes the Insert menu as the user would look into it.
    void openInsertMenu() {
        // The menu is popped up and events are pumped for 20 ms before it is hidden; the tests
        // read item states only after this, so they check what opening the menu sets.
        form->Insert->popup(form->mapToGlobal(QPoint(10, 10)));
        TestSupport::pump(20);
        form->Insert->hide();
    }
};
} // namespace

TEST_F(InsertMenu, HtmlDialogPastesItsSampleUnchanged) {
    page("<p id='p'>Hello</p>");
    TestSupport::caretAtEnd(editor, "#p");
    withDialog(form->InsertHTML, "InsertHTMLDlg", [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Insert HTML");
        EXPECT_EQ(d->parentWidget(), form.get());
        auto* text = field<QPlainTextEdit>(d, "HTMLText");
        // The whole sample is selected, so typing replaces it.
        EXPECT_EQ(text->textCursor().selectionStart(), 0);
        EXPECT_EQ(text->textCursor().selectionEnd(), text->toPlainText().size());
        // The sample is returned as typed, including its trailing CRLF.
        EXPECT_EQ(qobject_cast<InsertHTMLDlg*>(d)->typedHtml().toStdString(),
                  "<B> Tessaly is <I>great!</I></B>\r\n");
        field<QPushButton>(d, "cmdOK")->click();
    });
    // The body shows the engine's form of the sample: lowercase tags and the CRLF as a bare
    // newline, inserted at the caret inside the paragraph.
    EXPECT_EQ(body(), "<p id=\"p\">Hello<b> Tessaly is <i>great!</i></b>\n</p>");
}

TEST_F(InsertMenu, HtmlDialogPastesWhatIsTypedAndCancelPastesNothing) {
    page("<p id='p'>Hello world</p>");
    // Offsets 6 to 11 select "world" of "Hello world", so OK replaces that word with the typed
    // markup and Cancel leaves it.
    TestSupport::selectText(editor, "#p", 6, 11);
    withDialog(form->InsertHTML, "InsertHTMLDlg", [&](QDialog* d) {
        auto* text = field<QPlainTextEdit>(d, "HTMLText");
        // Typing replaces the sample, which is selected when the dialog opens.
        QTest::keyClicks(text, "<em onclick=\"go()\">there</em>");
        field<QPushButton>(d, "cmdCancel")->click();
    });
    EXPECT_EQ(body(), "<p id=\"p\">Hello world</p>");

    withDialog(form->InsertHTML, "InsertHTMLDlg", [&](QDialog* d) {
        auto* text = field<QPlainTextEdit>(d, "HTMLText");
        QTest::keyClicks(text, "<em onclick=\"go()\">there</em>");
        field<QPushButton>(d, "cmdOK")->click();
    });
    // The typed markup, event attribute included, stands where "world" was.
    EXPECT_EQ(body(), "<p id=\"p\">Hello <em onclick=\"go()\">there</em></p>");
}

TEST_F(InsertMenu, FormFieldsGetTheirMarkupWithAFreshNumber) {
    page("<p id='p'>Form</p>");
    TestSupport::caretAtEnd(editor, "#p");
    // Item 0 twice gives two text fields, each with a number of its own; item 1 is the textarea
    // and item 8 the submit button.
    form->mnuInsertFormItem[0]->trigger();
    form->mnuInsertFormItem[0]->trigger();
    form->mnuInsertFormItem[1]->trigger();
    form->mnuInsertFormItem[8]->trigger();
    const QString b = body();
    static const QRegularExpression text(
        "<input type=\"Text\" name=\"Text(\\d+)\" id=\"Text(\\d+)\">");
    auto it = text.globalMatch(b);
    int fields = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        // Within one field, the name and the id carry the same number.
        EXPECT_EQ(m.captured(1), m.captured(2)) << "name and id share the number";
        EXPECT_GE(m.captured(1).toInt(), 1);
        EXPECT_LE(m.captured(1).toInt(), 5000);
        ++fields;
    }
    EXPECT_EQ(fields, 2) << qPrintable(b);
    // The engine's serialisation quotes the attributes and drops the raw markup's double space, so
    // the pattern matches that form; \1 ties the id's number to the name's.
    EXPECT_TRUE(
        QRegularExpression("<textarea name=\"Textarea(\\d+)\" id=\"Textarea\\1\" rows=\"5\" "
                           "cols=\"20\"></textarea>")
            .match(b)
            .hasMatch())
        << qPrintable(b);
    EXPECT_TRUE(QRegularExpression("<input type=\"Submit\" name=\"Submit(\\d+)\" id=\"Submit\\1\" "
                                   "value=\"Submit\">")
                    .match(b)
                    .hasMatch())
        << qPrintable(b);
}

TEST_F(InsertMenu, HtmlItemIsDisabledWhileAnElementIsSelected) {
    page("<p id='p'>Pic <img id='i' width='60' height='40' style='border:1px solid black' "
         "src='data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7'>"
         "</p>");
    // Clicking the image selects it as a whole element, which the selection reports as type
    // "Control".
    TestSupport::clickAt(editor, TestSupport::centreOf(editor, "#i"));
    ASSERT_EQ(editor->DOM().selection().type(), "Control");
    openInsertMenu();
    EXPECT_FALSE(form->InsertHTML->isEnabled());

    // Selecting the text "Pic" (offsets 0 to 3) enables the item again once the menu is reopened.
    TestSupport::selectText(editor, "#p", 0, 3);
    openInsertMenu();
    EXPECT_TRUE(form->InsertHTML->isEnabled());
}

TEST_F(InsertMenu, ItemsOfLaterDialogsInsertNothingThemselves) {
    page("<p id='p'>Hello</p>");
    TestSupport::selectText(editor, "#p");
    // Left over from an earlier dialog: none of these handlers may paste it.
    Module1::PendingSnippet = "<b id='stale'>stale</b>";
    Module1::PendingBodyStart = "<i id='stale2'>stale</i>";
    // Whatever dialog or message box an item shows is cancelled or answered.
    QTimer closer;
    closer.setInterval(20);
    // Every 20 ms, answers a message box with OK or rejects a dialog, so each trigger below
    // returns without the test having to know which window it shows.
    QObject::connect(&closer, &QTimer::timeout, [] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(w))
            box->button(QMessageBox::Ok)->click();
        else if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
    });
    closer.start();
    form->mnuInsertPageProperties->trigger();
    form->mnuInsertImageMap->trigger();
    form->mnuInsertSound->trigger();
    for (int i = 1; i <= 4; ++i)
        form->mnuSpecialEffectsSub[i]->trigger();
    // Indexes 2 and 6 are the form-item indexes that give no field markup.
    form->mnuInsertFormItem_Click(2);
    form->mnuInsertFormItem_Click(6);
    EXPECT_EQ(body(), "<p id=\"p\">Hello</p>");
}

TEST_F(InsertMenu, ToolbarButtonsOpenTheSameDialogs) {
    page("<p id='p'>Hello</p>");
    TestSupport::caretAtEnd(editor, "#p");
    // Each toolbar action is paired with the object name of the dialog it must open; every dialog
    // is rejected, so the body must stay as it was.
    const QList<QPair<QString, QString>> buttons = {{"Toolbar2_Hyperlink", "LINKTEXT"},
                                                    {"Toolbar3_Link", "LINKTEXT"},
                                                    {"Toolbar3_Email", "frmMailTo"}};
    for (const auto& [button, dialog] : buttons) {
        auto* action = form->findChild<QAction*>(button);
        ASSERT_NE(action, nullptr) << qPrintable(button);
        withDialog(action, dialog, [](QDialog* d) { d->reject(); });
    }
    EXPECT_EQ(body(), "<p id=\"p\">Hello</p>");
}
