// The jump menu dialog and its item dialog on their own: building the list, the
// guards and their messages, and what Done hands over.
#include "core/Module1.h"
#include "effects/Pulldown.h"
#include "effects/PulldownURL.h"
#include "platform/Help.h"
#include "support/DialogDriver.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace TestSupport;

namespace {

// SetUp fills the two hand-over strings with stale values before Form_Load, so the first test can
// show that opening the dialog clears them.
class JumpMenuDialog : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::PendingSnippet = "old snippet";
        Module1::PendingBodyStart = "old start";
        dialog = std::make_unique<Pulldown>();
        dialog->Form_Load();
        dialog->show();
    }
    void TearDown() override { clearModalWaiters(); }

    // Opens the item dialog with click and runs act on it; fails when another window
    // comes.
    void withItemDialog(const std::function<void()>& click,
                        const std::function<void(PulldownURL*)>& act) {
        bool opened = false;
        whenModal([&](QWidget* w) {
            auto* item = qobject_cast<PulldownURL*>(w);
            // If some other window opens, the failure is recorded and that window is closed, so
            // the click returns and the test goes on.
            if (!item) {
                ADD_FAILURE() << "expected PulldownURL, got " << w->objectName().toStdString();
                w->close();
                return;
            }
            opened = true;
            act(item);
            // If act leaves the dialog open, it is rejected so the modal loop ends instead of
            // hanging the test.
            if (item->isVisible())
                item->reject();
        });
        click();
        EXPECT_TRUE(opened) << "the item dialog did not open";
    }
    void add(const QString& text, const QString& url) {
        // Command1 opens an empty item dialog, and its OK appends the text and the address as a
        // new row in both lists.
        withItemDialog([&] { dialog->Command1->click(); },
                       [&](PulldownURL* item) {
                           item->txtMenuItem->setText(text);
                           item->txtMenuItemURL->setText(url);
                           item->cmdOK->click();
                       });
    }
    // Runs click, answers the message box it shows and returns its text ("" for none).
    QString message(const std::function<void()>& click) {
        QString text;
        acceptMessageBox(&text);
        // As in the clock wizard test, the waiter is armed first and cleared afterwards, whether
        // or not a box appeared.
        click();
        EXPECT_TRUE(settle());
        clearModalWaiters();
        return text;
    }
    QStringList texts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Only List1 is set here; the edit test checks that List2 follows to the same row.
    void select(int row) { dialog->List1->setCurrentRow(row); }
    void doubleClick(QListWidget* list, int row) {
        // Row -1 aims at (5,5) in the viewport, which hits no item when the list is empty. The
        // single click before the double-click selects the row that is aimed at.
        const QPoint at = row >= 0 ? list->visualItemRect(list->item(row)).center() : QPoint(5, 5);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        pump(50); // the edit starts once the double-click is over
    }

    std::unique_ptr<Pulldown> dialog;
};

} // namespace

// The "old" strings from SetUp are empty by now. The target box has four entries, defaults to
// "self" and lists the blank-window entry first. Only the add button starts enabled.
TEST_F(JumpMenuDialog, StartsEmptyWithSelfAsTargetAndClearsTheStrings) {
    EXPECT_EQ(Module1::PendingSnippet, "");
    EXPECT_EQ(Module1::PendingBodyStart, "");
    EXPECT_TEXT(child<QLabel>(dialog.get(), "lblHeading")->text(), "Dropdown Menu");
    EXPECT_TEXT(child<QLabel>(dialog.get(), "lblSubHeading")->text(),
                "Create dropdown menus with menu items that link to other Web pages.  Get started "
                "by clicking the 'Add Menu Item' button below.");
    EXPECT_EQ(dialog->cboTarget->currentText(), "self");
    EXPECT_EQ(dialog->cboTarget->count(), 4);
    EXPECT_EQ(dialog->cboTarget->itemText(0), "blank - Open in new window");
    EXPECT_TRUE(dialog->Option1[0]->isChecked());
    for (QWidget* w :
         {static_cast<QWidget*>(dialog->cmdEdit), static_cast<QWidget*>(dialog->Command2),
          static_cast<QWidget*>(dialog->cmdMoveUp), static_cast<QWidget*>(dialog->cmdMoveDown)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(dialog->Command1->isEnabled());
    EXPECT_EQ(dialog->cmdMoveUp->toolTip(), "Move Up");
}

TEST_F(JumpMenuDialog, AnItemNeedsTextAndAddressAndWwwGetsItsScheme) {
    withItemDialog([&] { dialog->Command1->click(); },
                   [&](PulldownURL* item) {
                       EXPECT_EQ(item->windowTitle(), "Specify Menu item and URL");
                       EXPECT_EQ(item->txtMenuItem->text(), "");
                       // The item dialog checks the text before the address, and it stays open
                       // after each message.
                       EXPECT_TEXT(message([&] { item->cmdOK->click(); }),
                                   "Enter menu item text in the text input box or click Cancel.");
                       EXPECT_TRUE(item->isVisible());
                       item->txtMenuItem->setText("Shop");
                       EXPECT_TEXT(message([&] { item->cmdOK->click(); }),
                                   "Enter a Web page URL in the text input box or click Cancel.");
                       item->txtMenuItemURL->setText("WWW.Shop.example");
                       item->cmdOK->click();
                       EXPECT_FALSE(item->isVisible());
                   });
    // The first row enables Edit and Remove.
    EXPECT_EQ(texts(dialog->List1), QStringList({"Shop"}));
    EXPECT_EQ(texts(dialog->List2), QStringList({"http://WWW.Shop.example"}));
    EXPECT_TRUE(dialog->cmdEdit->isEnabled());
    EXPECT_TRUE(dialog->Command2->isEnabled());
    // Cancel leaves the lists as they are.
    withItemDialog([&] { dialog->Command1->click(); },
                   [&](PulldownURL* item) {
                       item->txtMenuItem->setText("Other");
                       item->txtMenuItemURL->setText("other.htm");
                       item->cmdCancel->click();
                   });
    EXPECT_EQ(texts(dialog->List1), QStringList({"Shop"}));
}

// Edit loads the selected row into the item dialog. Changing only the text leaves the address list
// untouched.
TEST_F(JumpMenuDialog, EditReplacesTheSelectedRowByButtonOrDoubleClick) {
    add("A", "a.htm");
    add("B", "b.htm");
    add("C", "c.htm");
    select(1);
    EXPECT_EQ(dialog->List2->currentRow(), 1) << "the address list follows";
    withItemDialog([&] { dialog->cmdEdit->click(); },
                   [&](PulldownURL* item) {
                       EXPECT_EQ(item->txtMenuItem->text(), "B");
                       EXPECT_EQ(item->txtMenuItemURL->text(), "b.htm");
                       item->txtMenuItem->setText("Bee");
                       item->cmdOK->click();
                   });
    EXPECT_EQ(texts(dialog->List1), QStringList({"A", "Bee", "C"}));
    EXPECT_EQ(texts(dialog->List2), QStringList({"a.htm", "b.htm", "c.htm"}));

    withItemDialog([&] { doubleClick(dialog->List2, 2); },
                   [&](PulldownURL* item) {
                       EXPECT_EQ(item->txtMenuItem->text(), "C");
                       item->txtMenuItemURL->setText("www.sea.example");
                       item->cmdOK->click();
                   });
    EXPECT_EQ(dialog->List1->currentRow(), 2);
    EXPECT_EQ(texts(dialog->List2), QStringList({"a.htm", "b.htm", "http://www.sea.example"}));
}

TEST_F(JumpMenuDialog, EditGuardsSayWhyNot) {
    // Each guard shows its own message: one for an empty list, one for no selection, and one for
    // the separator row.
    EXPECT_TEXT(message([&] { doubleClick(dialog->List1, -1); }),
                "The list of menu items is empty.  Please add a menu item before editing it.");
    add("A", "a.htm");
    // Command3 appends a separator of twenty dashes, whose entry in the address list is empty.
    dialog->Command3->click();
    EXPECT_EQ(texts(dialog->List1), QStringList({"A", "--------------------"}));
    EXPECT_EQ(texts(dialog->List2), QStringList({"a.htm", ""}));
    EXPECT_TEXT(message([&] { dialog->cmdEdit->click(); }),
                "Select a menu item from the list in order to edit it.");
    select(1);
    EXPECT_TEXT(message([&] { dialog->cmdEdit->click(); }),
                "The separator can't be edited.  It can only be added or removed.");
}

TEST_F(JumpMenuDialog, RemoveSelectsTheRowThatMovesUp) {
    // (The button is disabled while the list is empty; its handler still says why.)
    EXPECT_TEXT(message([&] { dialog->Command2_Click(); }),
                "The list of Menu items is empty.  Please add a menu item before removing it.");
    add("A", "a.htm");
    dialog->Command3->click();
    add("C", "c.htm");
    // With rows present but none selected, Remove refuses and says why.
    EXPECT_TEXT(message([&] { dialog->Command2->click(); }),
                "Select a menu item from the list in order to remove it.");
    select(1);
    // Removing row 1 of A, separator, C leaves A and C. Row 1 stays selected, now holding C.
    dialog->Command2->click();
    EXPECT_EQ(texts(dialog->List1), QStringList({"A", "C"}));
    EXPECT_EQ(texts(dialog->List2), QStringList({"a.htm", "c.htm"}));
    EXPECT_EQ(dialog->List1->currentRow(), 1);
    EXPECT_EQ(dialog->List2->currentRow(), 1);
    // Removing the last row leaves no selection; the buttons stay while rows remain.
    dialog->Command2->click();
    EXPECT_EQ(texts(dialog->List1), QStringList({"A"}));
    // Row 1 was the last row, so nothing is left selected, but Edit stays enabled because A
    // remains.
    EXPECT_EQ(dialog->selectedRow(), -1);
    EXPECT_TRUE(dialog->cmdEdit->isEnabled());
    select(0);
    dialog->Command2->click();
    EXPECT_EQ(dialog->List1->count(), 0);
    EXPECT_EQ(dialog->List2->count(), 0);
    for (QWidget* w :
         {static_cast<QWidget*>(dialog->cmdEdit), static_cast<QWidget*>(dialog->Command2),
          static_cast<QWidget*>(dialog->cmdMoveUp), static_cast<QWidget*>(dialog->cmdMoveDown)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

// The list is A, B, separator. Moving row 0 up or row 2 down is refused with a message and changes
// nothing.
TEST_F(JumpMenuDialog, MovesStopAtTheEndsAndKeepTheMovedRowSelected) {
    add("A", "a.htm");
    add("B", "b.htm");
    dialog->Command3->click();
    select(0);
    EXPECT_TEXT(message([&] { dialog->cmdMoveUp->click(); }),
                "Select an item in the Menu item list.  You cannot move the first menu item "
                "upward.");
    select(2);
    EXPECT_TEXT(message([&] { dialog->cmdMoveDown->click(); }),
                "Select an item in the Menu item list.  You cannot move the last menu item "
                "downward.");
    EXPECT_EQ(texts(dialog->List1), QStringList({"A", "B", "--------------------"}));
    // Row 2, the separator, stays selected after the refusal. Two moves up carry it to row 0, and
    // its empty address moves with it in List2.
    dialog->cmdMoveUp->click();
    dialog->cmdMoveUp->click();
    EXPECT_EQ(texts(dialog->List1), QStringList({"--------------------", "A", "B"}));
    EXPECT_EQ(texts(dialog->List2), QStringList({"", "a.htm", "b.htm"}));
    EXPECT_EQ(dialog->selectedRow(), 0);
    // Move Down puts it back at row 1, and List2's selection follows it there.
    dialog->cmdMoveDown->click();
    EXPECT_EQ(texts(dialog->List1), QStringList({"A", "--------------------", "B"}));
    EXPECT_EQ(dialog->List2->currentRow(), 1);
}

TEST_F(JumpMenuDialog, DoneOnAnEmptyMenuSaysSoAndHandsNothingOver) {
    // PreviewSource is reset first so that any change to it by Done would show.
    Module1::PreviewSource = 0;
    EXPECT_TEXT(message([&] { dialog->cmdDone->click(); }),
                "Please enter 1 or more menu items in the list below.");
    EXPECT_FALSE(dialog->handedOver);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Module1::PendingSnippet, "");
    EXPECT_EQ(Module1::PreviewSource, 0);
}

TEST_F(JumpMenuDialog, DoneHandsOverTheFormAndScript) {
    // The rows are Home, the separator and News. With Option1[1] chosen, the snippet has SIZE="3",
    // and the separator becomes an OPTION with VALUE="#".
    add("Home", "index.htm");
    dialog->Command3->click();
    add("News", "news.htm");
    dialog->Option1[1]->click();
    // Target index 0 is the blank entry, and it makes the body-start script open 'newWin'.
    dialog->cboTarget->setCurrentIndex(0);
    dialog->cmdDone->click();
    EXPECT_TRUE(dialog->handedOver);
    EXPECT_FALSE(dialog->isVisible());
    // PreviewSource must come out as 15 after Done.
    EXPECT_EQ(Module1::PreviewSource, 15);
    EXPECT_TRUE(Module1::PendingSnippet.contains("<SELECT SIZE=\"3\">\r\n"));
    EXPECT_TRUE(Module1::PendingSnippet.contains("<OPTION VALUE=\"#\">--------------------\r\n"));
    EXPECT_TRUE(Module1::PendingBodyStart.contains("'newWin', '')}\r\n//-->"));
    // A blank target is "self": the menu's own window.
    dialog->show();
    dialog->cboTarget->setEditText("   ");
    dialog->cmdDone->click();
    EXPECT_TRUE(Module1::PendingBodyStart.contains(
        "    window.location = form.elements[0].options[i].value;\r\n"));
}

// The browse box gets only the file's name, "prices.htm", not the folder path.
TEST_F(JumpMenuDialog, BrowseGivesTheBareFileName) {
    QTemporaryDir folder;
    writeText(folder.filePath("prices.htm"), "<p>prices</p>");
    withItemDialog([&] { dialog->Command1->click(); },
                   [&](PulldownURL* item) {
                       whenModal([&](QWidget* w) {
                           DialogDriver::chooseFile(w, folder.filePath("prices.htm"));
                       });
                       item->cmdBrowseURL->click();
                       EXPECT_EQ(item->txtMenuItemURL->text(), "prices.htm");
                       // A cancelled browse keeps what the box holds.
                       whenModal(DialogDriver::cancelDialog);
                       item->cmdBrowseURL->click();
                       EXPECT_EQ(item->txtMenuItemURL->text(), "prices.htm");
                       EXPECT_EQ(item->cmdBrowseURL->toolTip(), "Browse for URL...");
                   });
}

TEST_F(JumpMenuDialog, HelpIsTheJumpMenuPageInBothDialogs) {
    // Command6 shows topic 53.
    dialog->Command6->click();
    EXPECT_EQ(Help::ShownTopic(), 53);
    // The item dialog has no help button: F1 opens the same page.
    Help::InstallF1Handler();
    // Topic 0 is shown first, so a 53 seen afterwards can only come from the F1 key in the item
    // dialog.
    Help::ShowTopic(0);
    withItemDialog([&] { dialog->Command1->click(); },
                   [&](PulldownURL* item) {
                       QTest::keyClick(item->txtMenuItem, Qt::Key_F1);
                       EXPECT_EQ(Help::ShownTopic(), 53);
                   });
}
