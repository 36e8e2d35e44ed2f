// Insert > Special Characters: the modeless picker on the real editing surface.
#include "core/Module1.h"
#include "elements/frmVowels.h"
#include "support/DialogDriver.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

using namespace DialogDriver;

namespace {
const QString Confirmation = "The special character was inserted successfully.";

class SpecialCharacters : public WithMainForm {
protected:
    frmVowels* open() {
        form->mnuInsertSpecChars->trigger();
        auto* picker = form->findChild<frmVowels*>("frmVowels");
        EXPECT_NE(picker, nullptr);
        return picker;
    }
    // Clicks a grid picture and returns the message shown ("" when none came).
    QString click(frmVowels* picker, int page, QPoint at) {
        picker->TabStrip1->setCurrentIndex(page);
        QString text;
        TestSupport::whenModal(
            [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                text = box ? box->text() : "<not a message box>";
                if (box)
                    box->button(QMessageBox::Ok)->click();
                else
                    w->close();
            },
            400);
        QTest::mouseClick(picker->Pictures[page], Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_TRUE(TestSupport::settle(editor));
        TestSupport::clearModalWaiters();
        return text;
    }
};
} // namespace

TEST_F(SpecialCharacters, EachClickInsertsItsCharacterAndConfirms) {
    page("<div id='p'>x</div>");
    frmVowels* picker = open();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), "Special Characters");
    EXPECT_EQ(picker->TabStrip1->tabText(1), " Various ");
    EXPECT_EQ(picker->pages_->currentIndex(), 0);

    EXPECT_EQ(click(picker, 0, {300, 110}), Confirmation); // &Ucirc;
    EXPECT_EQ(click(picker, 2, {100, 10}), Confirmation);  // Δ, in the Symbol font element
    EXPECT_EQ(click(picker, 2, {230, 120}), Confirmation); // &notin;
    EXPECT_EQ(body(), QString::fromUtf8("<div id=\"p\">xÛ<font face=\"Symbol\">Δ</font>∉</div>"));
    // The page shows the Greek letter, whatever fonts the machine has.
    EXPECT_EQ(TestSupport::js(editor, "document.querySelector('font').innerText").toString(),
              QString::fromUtf8("Δ"));
}

// The keyboard alone: Tab reaches the grid, the arrows move its cell (a shorter row takes
// the column to its end), Space and Enter choose it as a click would.
TEST_F(SpecialCharacters, TheKeyboardChoosesCharactersInTheGrid) {
    page("<div id='p'>x</div>");
    frmVowels* picker = open();
    ASSERT_TRUE(picker);
    picker->activateWindow();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return QApplication::activeWindow() == picker; }));
    picker->TabStrip1->setFocus();
    const auto press = [picker](Qt::Key key) { QTest::keyClick(picker->focusWidget(), key); };
    // Each choice is confirmed, as a click's is.
    const auto choose = [&](Qt::Key key) {
        QString text;
        TestSupport::answerMessageBox(QMessageBox::Ok, &text);
        press(key);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !text.isEmpty(); }, 5000));
        return text;
    };
    press(Qt::Key_Tab);
    ASSERT_EQ(picker->focusWidget(), picker->Pictures[0]);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    const QFrame* cell = picker->keyFrame[0];
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->geometry(), QRect(QPoint(77, 28), QPoint(114, 50))) << "the third small a";
    EXPECT_EQ(choose(Qt::Key_Return), Confirmation); // &acirc;
    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Down);
    for (int i = 0; i < 12; ++i)
        press(Qt::Key_Right);
    EXPECT_EQ(choose(Qt::Key_Space), Confirmation); // &yuml;, the last of the last row
    press(Qt::Key_Up);
    EXPECT_EQ(choose(Qt::Key_Space), Confirmation); // &Yacute;, the last of a shorter row
    // The highlight stands on the cell chosen last.
    const QFrame* shape = picker->ShapeSquare[0];
    EXPECT_EQ(shape->pos(), QRect(QPoint(345, 98), QPoint(379, 123)).center() -
                                QPoint(shape->width() / 2, shape->height() / 2));
    EXPECT_EQ(body(), QString::fromUtf8("<div id=\"p\">xâÿÝ</div>"));
}

TEST_F(SpecialCharacters, MissesInsertNothingAndSayNothing) {
    page("<div id='p'>x</div>");
    frmVowels* picker = open();
    ASSERT_TRUE(picker);
    EXPECT_EQ(click(picker, 0, {300, 60}), "");
    // The highlight still follows the click on the Vowels page.
    const QFrame* shape = picker->ShapeSquare[0];
    EXPECT_EQ(shape->pos(), QPoint(300 - shape->width() / 2, 60 - shape->height() / 2));
    EXPECT_EQ(click(picker, 0, {0, 10}), "");
    EXPECT_EQ(click(picker, 1, {160, 30}), "");
    EXPECT_EQ(body(), "<div id=\"p\">x</div>");
}

TEST_F(SpecialCharacters, ThePickerLeavesTheMainWindowUsableAndClosesWithIt) {
    page("<div id='p'>x</div>");
    QPointer<frmVowels> picker = open();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->parentWidget(), form.get());
    EXPECT_FALSE(picker->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The main window goes on working: typing and a modal dialog of its own.
    TestSupport::caretAtEnd(editor, "#p");
    TestSupport::typeText(editor, "yz");
    EXPECT_EQ(body(), "<div id=\"p\">xyz</div>");
    withDialog(form->mnuInsertHorizLine, "frmHorizLine",
               [&](QDialog* d) { field<QPushButton>(d, "Command2")->click(); });

    // A second click on the menu item keeps the one picker.
    form->mnuInsertSpecChars->trigger();
    EXPECT_EQ(form->findChildren<frmVowels*>().size(), 1);
    EXPECT_EQ(form->findChild<frmVowels*>(), picker.data());

    form->DHTMLEdit1->setDocumentHTML("<html><body></body></html>", false);
    form->close();
    EXPECT_TRUE(!picker || !picker->isVisible());
}

TEST(SpecialCharactersAlone, NoConfirmationWhenThePasteFails) {
    // Without an editing surface the paste cannot happen, so nothing is confirmed.
    ASSERT_EQ(Module1::Editor(), nullptr);
    frmVowels picker;
    picker.show();
    bool sawMessage = false;
    TestSupport::whenModal(
        [&](QWidget* w) {
            sawMessage = true;
            w->close();
        },
        400);
    QTest::mouseClick(picker.Pictures[0], Qt::LeftButton, Qt::NoModifier, {10, 10});
    ASSERT_TRUE(TestSupport::settle());
    TestSupport::clearModalWaiters();
    EXPECT_FALSE(sawMessage);
}
