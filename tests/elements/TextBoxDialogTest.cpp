// Insert > Text Box on the real editing surface, driven as a user would.
#include "elements/frmTextBox.h"
#include "support/DialogDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace DialogDriver;

namespace {
// Adds nothing to WithMainForm; each test here uses its form, editor, page and body as they are.
class TextBoxDialog : public WithMainForm {};

// Runs the click on the named label through pickColor with the given colour, so the colour picker
// the click brings up is answered with that colour and the label's colour is set without a person.
void clickLabel(QDialog* d, const QString& name, const QColor& color) {
    pickColor([&] { QTest::mouseClick(field<QLabel>(d, name), Qt::LeftButton); }, color);
}
} // namespace

// Return in the text becomes <br> in the box, and the border's thickness, style and colour, then
// the background and text colours, go into the style in that order after the fixed position and
// size.
TEST_F(TextBoxDialog, LinesBorderAndColoursMakeTheBox) {
    page("<div id='p'>Hello</div>");
    withDialog(form->mnuTextBox, "frmTextBox", [&](QDialog* d) {
        auto* text = field<QPlainTextEdit>(d, "txtText");
        QTest::keyClicks(text, "one");
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, "two");
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, "three");
        EXPECT_TRUE(d->isVisible()); // Enter makes new lines, it does not press OK

        // The border fields stay disabled until chkBorder is ticked; ticking fills in "1" and
        // "solid" as defaults, which the next two checks pin down.
        EXPECT_FALSE(field<QLineEdit>(d, "txtBorderThickness")->isEnabled());
        field<QCheckBox>(d, "chkBorder")->click();
        EXPECT_EQ(field<QLineEdit>(d, "txtBorderThickness")->text(), "1");
        EXPECT_EQ(field<QComboBox>(d, "cboBorderStyle")->currentText(), "solid");
        auto* thickness = field<QLineEdit>(d, "txtBorderThickness");
        // Backspace removes the default "1" so the typed 3 leaves "3"; without it the field would
        // read "13" and the border would come out as 13px.
        QTest::keyClick(thickness, Qt::Key_Backspace);
        QTest::keyClicks(thickness, "3");
        field<QComboBox>(d, "cboBorderStyle")->setCurrentText("dashed");
        clickLabel(d, "lblBorderColor", QColor(255, 0, 0));
        clickLabel(d, "lblBGColor", QColor(255, 255, 0));
        clickLabel(d, "lblTextColor", QColor(0, 0, 0x80));
        // Once a colour is chosen the label shows no text, unlike the "Select" an untouched label
        // shows.
        EXPECT_EQ(field<QLabel>(d, "lblTextColor")->text(), "");
        field<QPushButton>(d, "cmdOK")->click();
    });
    // #FF0000, #FFFF00 and #000080 are the three picked colours in hex; 3px and dashed are the
    // typed thickness and chosen style.
    EXPECT_EQ(body(), "<div id=\"p\">Hello<div style=\"position:absolute; top:20px; left:20px; "
                      "height:150px; width:200px; border:3px #FF0000 dashed; "
                      "background-color:#FFFF00; color:#000080;\">one<br>two<br>three</div></div>");
}

// The keyboard alone: Tab reaches the colour boxes, Space and Enter open their picker, and
// Enter on the focused OK puts the box in.
TEST_F(TextBoxDialog, TheKeyboardAloneChoosesColoursAndPressesOK) {
    // Every key goes to whichever widget has focus at that moment, so the focus checks below also
    // prove the tab order.
    page("<div id='p'>Hello</div>");
    withDialog(form->mnuTextBox, "frmTextBox", [&](QDialog* d) {
        const auto press = [d](Qt::Key key) { QTest::keyClick(d->focusWidget(), key); };
        // The dialog opens with focus on the text field, so "Keys" becomes the box's text.
        QTest::keyClicks(d->focusWidget(), "Keys");
        press(Qt::Key_Tab);
        ASSERT_EQ(d->focusWidget(), field<QLabel>(d, "lblBGColor"));
        // The answer is set before Space, because the picker that Space opens waits for a reply
        // before press returns.
        DialogDriver::answerColorPicker(QColor(255, 255, 0));
        press(Qt::Key_Space);
        press(Qt::Key_Tab);
        ASSERT_EQ(d->focusWidget(), field<QLabel>(d, "lblTextColor"));
        DialogDriver::answerColorPicker(QColor(0, 0, 0x80));
        press(Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << "Enter on a colour box is the box's, not OK's";
        auto* ok = field<QPushButton>(d, "cmdOK");
        // At most 10 Tabs, so a tab order that never reaches OK ends here and fails the next
        // assertion instead of looping forever.
        for (int i = 0; i < 10 && d->focusWidget() != ok; ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(d->focusWidget(), ok) << "Tab does not reach OK";
        press(Qt::Key_Return);
        EXPECT_FALSE(d->isVisible()) << "Enter on the focused OK did nothing";
    });
    // No border appears in the style because chkBorder was never ticked in this test.
    EXPECT_EQ(body(), "<div id=\"p\">Hello<div style=\"position:absolute; top:20px; left:20px; "
                      "height:150px; width:200px; background-color:#FFFF00; color:#000080;\">"
                      "Keys</div></div>");
}

// With the thickness cleared and no colour picked, the border comes out as 0px, #000000, and the
// default style solid.
TEST_F(TextBoxDialog, ABorderWithoutColourOrThicknessIsBlackAndZero) {
    page("<div id='p'>Hello</div>");
    withDialog(form->mnuTextBox, "frmTextBox", [&](QDialog* d) {
        QTest::keyClicks(field<QPlainTextEdit>(d, "txtText"), "x");
        field<QCheckBox>(d, "chkBorder")->click();
        field<QLineEdit>(d, "txtBorderThickness")->clear();
        field<QPushButton>(d, "cmdOK")->click();
    });
    EXPECT_EQ(body(), "<div id=\"p\">Hello<div style=\"position:absolute; top:20px; left:20px; "
                      "height:150px; width:200px; border:0px #000000 solid;\">x</div></div>");
}

// The selected "Hello" is not replaced; the box goes in before it. The typed tags stay markup
// while "&" is written as &amp;.
TEST_F(TextBoxDialog, TheSelectionStaysAndTheBoxGoesInAtTheCaret) {
    page("<div id='p'>Hello world</div>");
    TestSupport::selectText(editor, "#p", 0, 5);
    withDialog(form->mnuTextBox, "frmTextBox", [&](QDialog* d) {
        QTest::keyClicks(field<QPlainTextEdit>(d, "txtText"), "<b>bold</b> & more");
        field<QPushButton>(d, "cmdOK")->click();
    });
    EXPECT_EQ(body(), "<div id=\"p\"><div style=\"position:absolute; top:20px; left:20px; "
                      "height:150px; width:200px;\"><b>bold</b> &amp; more</div>Hello world</div>");
}

TEST_F(TextBoxDialog, EmptyTextIsRefusedAndCancelInsertsNothing) {
    page("<div id='p'>Hello</div>");
    withDialog(form->mnuTextBox, "frmTextBox", [&](QDialog* d) {
        // answerWhile dismisses the message box the click opens and returns its text.
        EXPECT_EQ(answerWhile([&] { field<QPushButton>(d, "cmdOK")->click(); }),
                  "Please type text into the Text input box.");
        EXPECT_TRUE(d->isVisible());
        // After the refusal, focus goes back to the empty text field.
        EXPECT_EQ(d->focusWidget(), field<QPlainTextEdit>(d, "txtText"));
        QTest::keyClicks(field<QPlainTextEdit>(d, "txtText"), "never");
        clickLabel(d, "lblBGColor", QColor(0, 255, 0));
        field<QCheckBox>(d, "chkBorder")->click();
        // Cancel must throw away the typed text, the colour and the ticked border together.
        field<QPushButton>(d, "cmdCancel")->click();
    });
    EXPECT_EQ(body(), "<div id=\"p\">Hello</div>");

    // The next opening starts afresh: no colours, the border off and its controls disabled.
    withDialog(form->mnuTextBox, "frmTextBox", [&](QDialog* d) {
        // The cast gives access to the dialog's own fields, to show that the cancelled colour and
        // border did not carry over.
        auto* box = qobject_cast<frmTextBox*>(d);
        EXPECT_EQ(box->BoxBackColor, "");
        EXPECT_FALSE(box->BoxBorderOn);
        EXPECT_EQ(field<QLabel>(d, "lblBGColor")->text(), "Select");
        EXPECT_FALSE(field<QComboBox>(d, "cboBorderStyle")->isEnabled());
        // An index of -1 means the combo box has no item chosen.
        EXPECT_EQ(field<QComboBox>(d, "cboBorderStyle")->currentIndex(), -1);
        EXPECT_FALSE(field<QSpinBox>(d, "UpDown8")->isEnabled());
        EXPECT_EQ(field<QPlainTextEdit>(d, "txtText")->toPlainText(), "");
        // Escape on the dialog closes it like Cancel, so the page is left unchanged.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(body(), "<div id=\"p\">Hello</div>");
}

// A doctype page is used so that the engine lays the box out itself, instead of checking only the
// markup.
TEST_F(TextBoxDialog, InAPageWithADoctypeTheBoxIsPlacedSizedAndBordered) {
    // A real page in standards mode, where unit-less lengths would be ignored.
    editor->LoadDocument(TestSupport::dataPath("corpus/tables/basic/simple-table.html"));
    // CSS1Compat is the engine's name for standards mode.
    ASSERT_EQ(TestSupport::js(editor, "document.compatMode").toString(), "CSS1Compat");
    TestSupport::caretAtEnd(editor, "h1");
    withDialog(form->mnuTextBox, "frmTextBox", [&](QDialog* d) {
        QTest::keyClicks(field<QPlainTextEdit>(d, "txtText"), "Boxed");
        field<QCheckBox>(d, "chkBorder")->click();
        auto* thickness = field<QLineEdit>(d, "txtBorderThickness");
        thickness->clear();
        QTest::keyClicks(thickness, "3");
        field<QPushButton>(d, "cmdOK")->click();
    });
    // The engine's own layout: where the box is on the page, its outer size and its border.
    const QVariantMap box = TestSupport::js(editor, R"((function(){
        const box = [...document.querySelectorAll('div')].find(d => d.textContent === 'Boxed');
        if (!box) return null;
        const r = box.getBoundingClientRect(), s = getComputedStyle(box);
        return {left: r.left + scrollX, top: r.top + scrollY, width: r.width, height: r.height,
                border: s.borderTopWidth + ' ' + s.borderLeftWidth + ' ' + s.borderTopStyle,
                positioned: s.position}; })())")
                                .toMap();
    // An empty map means the script returned null because no div held "Boxed"; the body is printed
    // so the failure shows what was inserted.
    ASSERT_FALSE(box.isEmpty()) << qPrintable(body());
    EXPECT_EQ(box["positioned"].toString(), "absolute");
    EXPECT_EQ(box["left"].toDouble(), 20);
    EXPECT_EQ(box["top"].toDouble(), 20);
    // 206 = 200 of width plus a 3px border on each side, because the bounding box includes the
    // border while the width style sets only the content.
    EXPECT_EQ(box["width"].toDouble(), 200 + 2 * 3);
    EXPECT_EQ(box["height"].toDouble(), 150 + 2 * 3);
    // The style stays solid because only the thickness was changed after ticking the border.
    EXPECT_EQ(box["border"].toString(), "3px 3px solid");
}
