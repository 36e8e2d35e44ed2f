// The main window's start-up, layout choices, View menu and closing, with the settings
// a user may have stored.
#include "core/Module1.h"
#include "platform/DHTMLEdit.h"
#include "platform/Help.h"
#include "platform/ListBar.h"
#include "platform/Shell.h"
#include "platform/Twips.h"
#include "support/TestSupport.h"
#include "window/MainForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace TestSupport;

namespace {

// The application name under which every setting in these tests is stored and read, by both the
// test helpers and the form.
const QString App = "TSLY";

// Each test stores any settings it needs first and only then calls start(), because the form reads
// its settings as it is built; TearDown closes and destroys whatever form is left.
class StartUp : public ::testing::Test {
protected:
    // Settings stored by one test would otherwise change how the next test's window starts.
    void SetUp() override { resetSettings(); }
    void TearDown() override {
        if (form) {
            // Close without the question: the tests that need it ask for it.
            form->DHTMLEdit1->setDocumentHTML("<html><body></body></html>", false);
            form->close();
        }
        form.reset();
    }
    // The arguments act as the program's command line; an empty list is a start with no page to
    // open.
    void start(const QStringList& args = {}) { form = std::make_unique<MainForm>(args); }
    // The primary screen's size converted to twips, the unit that windowWidth() and windowHeight()
    // report, so it can be compared with the size of a first-run window.
    static QSize screenTwips() {
        const QSize s = QGuiApplication::primaryScreen()->geometry().size();
        return {Twips::fromPixels(s.width()), Twips::fromPixels(s.height())};
    }
    // Null until start(); tests reset it and call start() again to see how a new window treats
    // settings the last one left.
    std::unique_ptr<MainForm> form;
};

} // namespace

// With nothing stored, the window covers the primary screen from 0,0, the shortcut bar is shown
// with ViewSub[4] checked, the beginner toolbar (Toolbar3) replaces Toolbar2, borders are off, and
// the bar choice is written back as "yes".
TEST_F(StartUp, FirstRunFillsTheScreenWithTheBarAndBeginnerLayout) {
    start();
    EXPECT_EQ(form->windowLeft(), 0);
    EXPECT_EQ(form->windowTop(), 0);
    EXPECT_EQ(form->windowWidth(), screenTwips().width());
    EXPECT_EQ(form->windowHeight(), screenTwips().height());
    EXPECT_TRUE(Module1::ShortcutBarShown);
    EXPECT_TRUE(form->ViewSub[4]->isChecked());
    EXPECT_TRUE(form->Toolbar3->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Toolbar2->isVisibleTo(form.get()));
    EXPECT_TRUE(form->ViewSub[5]->isChecked());
    EXPECT_FALSE(form->DHTMLEdit1->ShowBorders());
    EXPECT_FALSE(form->ViewSub[0]->isChecked());
    EXPECT_EQ(form->windowTitle(), "Tessaly");
    EXPECT_EQ(form->lblShortcutBar->text(), " Shortcut bar");
    EXPECT_EQ(form->StatusPanel2->text(), "Press F1 for Help");
    EXPECT_EQ(setting(App, "Misc", "ShowShortcutBar"), "yes");
}

// The start page is a single non-breaking-space div that counts as unchanged and has no file; the
// font list has seven entries, the seventh being "more...".
TEST_F(StartUp, StartPageIsLoadedAndUnchanged) {
    start();
    const QString html = form->DHTMLEdit1->DocumentHTML();
    EXPECT_TRUE(html.contains("<div>&nbsp;</div>", Qt::CaseInsensitive)) << qPrintable(html);
    EXPECT_FALSE(form->DHTMLEdit1->IsDirty());
    EXPECT_EQ(form->DHTMLEdit1->CurrentDocumentPath(), "");
    EXPECT_EQ(form->fontNames.size(), 7);
    EXPECT_EQ(form->FontCombo->count(), 7);
    EXPECT_EQ(form->FontCombo->itemText(6), "more...");
    EXPECT_EQ(form->FontSizeCombo->itemText(6), "7");
}

// A stored left, top, width and height of 1500, 750, 5000 and 6000 come back unchanged, but a
// stored size of exactly 5000 by 5000 is treated as no size at all and the window fills the
// screen.
TEST_F(StartUp, StoredGeometryComesBackButFiveThousandSquaredIsAFirstRun) {
    storeSetting(App, "Window", "LeftXCoord", "1500");
    storeSetting(App, "Window", "LeftYCoord", "750");
    storeSetting(App, "Window", "WindowXSize", "5000");
    storeSetting(App, "Window", "WindowYSize", "6000");
    start();
    EXPECT_EQ(form->windowLeft(), 1500);
    EXPECT_EQ(form->windowTop(), 750);
    EXPECT_EQ(form->windowWidth(), 5000);
    EXPECT_EQ(form->windowHeight(), 6000);
    // Ends the first window so the second start reads the changed height.
    form.reset();

    storeSetting(App, "Window", "WindowYSize", "5000");
    start();
    EXPECT_EQ(form->windowWidth(), screenTwips().width());
    EXPECT_EQ(form->windowHeight(), screenTwips().height());
}

// Each value (zero, a word, 40000, empty) is rejected for the positions and the width, giving 0, 0
// and the screen width, while the valid height of 6000 is kept, so each number is judged on its
// own.
TEST_F(StartUp, UnreadableSizesTakeTheScreenAndPositionsZero) {
    const QStringList bad = {"0", "wide", "40000", ""};
    for (const QString& value : bad) {
        // Clears the previous value's settings so each pass sees only its own.
        resetSettings();
        storeSetting(App, "Window", "LeftXCoord", value);
        storeSetting(App, "Window", "LeftYCoord", value);
        storeSetting(App, "Window", "WindowXSize", value);
        storeSetting(App, "Window", "WindowYSize", "6000");
        start();
        EXPECT_EQ(form->windowLeft(), 0) << qPrintable(value);
        EXPECT_EQ(form->windowTop(), 0) << qPrintable(value);
        EXPECT_EQ(form->windowWidth(), screenTwips().width()) << qPrintable(value);
        EXPECT_EQ(form->windowHeight(), 6000) << qPrintable(value);
        form.reset();
    }
}

// "Yes" with a capital is not "yes": the bar stays hidden, the editing surface starts at x 0, and
// the setting is rewritten as "no".
TEST_F(StartUp, OnlyAnExactYesShowsTheBar) {
    storeSetting(App, "Misc", "ShowShortcutBar", "Yes");
    start();
    EXPECT_FALSE(Module1::ShortcutBarShown);
    EXPECT_FALSE(form->picShortcutBar->isVisibleTo(form.get()));
    EXPECT_EQ(form->DHTMLEdit1->x(), 0);
    EXPECT_EQ(setting(App, "Misc", "ShowShortcutBar"), "no");
}

// With a stored bar width of 3000 twips, the surface starts 50 twips to its right at 3050; the
// standard layout puts the surface top at 720 twips and hides toolbar buttons 15 to 20.
TEST_F(StartUp, StoredBarWidthAndStandardLayoutAndBorders) {
    storeSetting(App, "Window", "ShortcutbarWidth", "3000");
    storeSetting(App, "Misc", "BeginnerToolbar", "no");
    storeSetting(App, "Misc", "ViewBorders", "yes");
    start();
    EXPECT_EQ(form->barWidth(), 3000);
    EXPECT_EQ(form->DHTMLEdit1->x(), Twips::toPixels(3000 + 50));
    EXPECT_EQ(form->DHTMLEdit1->y(), Twips::toPixels(720));
    EXPECT_TRUE(form->Toolbar2->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Toolbar3->isVisibleTo(form.get()));
    // The button numbers are counted from 1, but Toolbar1Index is counted from 0, hence the minus
    // one.
    for (int button = 15; button <= 20; ++button)
        EXPECT_FALSE(form->Toolbar1Index[button - 1]->isVisible()) << button;
    EXPECT_TRUE(form->DHTMLEdit1->ShowBorders());
    EXPECT_TRUE(form->ViewSub[0]->isChecked());
}

// Switching to the standard layout hides buttons 15 and 16. Switching back shows and enables
// buttons 16 to 20, but button 15 stays hidden.
TEST_F(StartUp, BeginnerLayoutDoesNotBringTheSeparatorBack) {
    start();
    EXPECT_TRUE(form->Toolbar1Index[14]->isVisible()); // never switched yet
    form->ViewSub[5]->trigger();                       // standard layout
    EXPECT_EQ(setting(App, "Misc", "BeginnerToolbar"), "no");
    EXPECT_FALSE(form->Toolbar1Index[14]->isVisible());
    EXPECT_FALSE(form->Toolbar1Index[15]->isVisible());
    form->ViewSub[5]->trigger(); // beginner again
    EXPECT_EQ(setting(App, "Misc", "BeginnerToolbar"), "yes");
    EXPECT_FALSE(form->Toolbar1Index[14]->isVisible());
    for (int button = 16; button <= 20; ++button) {
        EXPECT_TRUE(form->Toolbar1Index[button - 1]->isVisible()) << button;
        EXPECT_TRUE(form->Toolbar1Index[button - 1]->isEnabled()) << button;
    }
    // 930 twips is the surface's top in the beginner layout, against 720 in the standard layout.
    EXPECT_EQ(form->DHTMLEdit1->y(), Twips::toPixels(930));
}

// ViewSub[0] switches borders on, ViewSub[1] switches details on and off, and ViewSub[4] hides and
// shows the bar and stores each choice.
TEST_F(StartUp, ViewMenuTogglesBordersDetailsAndTheBar) {
    start();
    form->ViewSub[0]->trigger();
    EXPECT_TRUE(form->DHTMLEdit1->ShowBorders());
    EXPECT_TRUE(form->ViewSub[0]->isChecked());
    form->ViewSub[1]->trigger();
    EXPECT_TRUE(form->DHTMLEdit1->ShowDetails());
    form->ViewSub[1]->trigger();
    EXPECT_FALSE(form->DHTMLEdit1->ShowDetails());
    EXPECT_FALSE(form->ViewSub[1]->isChecked());

    form->ViewSub[4]->trigger();
    EXPECT_FALSE(Module1::ShortcutBarShown);
    EXPECT_EQ(setting(App, "Misc", "ShowShortcutBar"), "no");
    form->ViewSub[4]->trigger();
    EXPECT_TRUE(Module1::ShortcutBarShown);

    // The bar's own close button has the same effect as the menu item: the bar is hidden, its
    // check is cleared and "no" is stored.
    form->cmdCloseShortcutBar->click();
    EXPECT_FALSE(Module1::ShortcutBarShown);
    EXPECT_FALSE(form->ViewSub[4]->isChecked());
    EXPECT_EQ(setting(App, "Misc", "ShowShortcutBar"), "no");
}

// A drop counts only if it carries the splitter. On the surface, the drop's x is added to the bar
// width, unless the result would be more than half the window. On the list bar, x becomes the new
// width itself, and only if it is over 600.
TEST_F(StartUp, SplitterDropsChangeTheBarWithinLimits) {
    start();
    form->show();
    const int before = form->barWidth();
    // Onto the surface, too far: more than half the window.
    form->DHTMLEdit1_DragDrop(form->DHTMLEdit1, 100, 0); // not the splitter: ignored
    EXPECT_EQ(form->barWidth(), before);
    // The splitter is found by its object name, the same widget a real drag would carry.
    QWidget* splitter = form->findChild<QWidget*>("VSplitter2");
    // Adding the whole window width would make the bar wider than half the window, so the drop is
    // refused.
    form->DHTMLEdit1_DragDrop(splitter, form->windowWidth(), 0);
    EXPECT_EQ(form->barWidth(), before);
    form->DHTMLEdit1_DragDrop(splitter, 600, 0);
    EXPECT_EQ(form->barWidth(), before + 600);
    EXPECT_EQ(form->DHTMLEdit1->x(), Twips::toPixels(before + 600 + 50));
    // On the list bar, 600 is not over the limit, so the width stays where the last drop put it.
    form->SSListBar1_DragDrop(splitter, 600, 0);
    EXPECT_EQ(form->barWidth(), before + 600);
    form->SSListBar1_DragDrop(splitter, 1800, 0);
    EXPECT_EQ(form->barWidth(), 1800);
}

// A normal window stores its size and bar width when it closes. A maximised window stores no size,
// so the width setting stays "<unset>".
TEST_F(StartUp, ClosingStoresGeometryUnlessMaximised) {
    storeSetting(App, "Window", "WindowXSize", "6000");
    storeSetting(App, "Window", "WindowYSize", "4500");
    start();
    form->show();
    form->close();
    EXPECT_EQ(setting(App, "Window", "WindowXSize"), "6000");
    EXPECT_EQ(setting(App, "Window", "WindowYSize"), "4500");
    EXPECT_EQ(setting(App, "Window", "ShortcutbarWidth"), QString::number(form->barWidth()));
    form.reset();

    resetSettings();
    start();
    form->showMaximized();
    // Lets events run so the window really is maximised when close() checks its state.
    pump(100);
    form->close();
    EXPECT_EQ(setting(App, "Window", "WindowXSize"), "<unset>");
}

// "my page.html" is split into two arguments at the space, yet the loaded path equals the whole
// path, so the form joins the arguments back together; the caption then shows "Tessaly - "
// followed by that path.
TEST_F(StartUp, CommandLineOpensThePageWithItsFileInTheCaption) {
    QTemporaryDir dir;
    const QString path = dir.filePath("my page.html");
    writeText(path, "<html><body><p>From the command line</p></body></html>");
    start(path.split(' '));
    EXPECT_EQ(form->DHTMLEdit1->CurrentDocumentPath(), path);
    EXPECT_TRUE(bodyHTML(form->DHTMLEdit1).contains("From the command line"));
    EXPECT_EQ(form->windowTitle(), "Tessaly - " + path);

    // The browser preview knows the page has a file: no request to save it first.
    QStringList opened;
    // The handler records what would be opened instead of launching anything; the empty handler
    // set afterwards restores the default for later tests.
    Shell::SetOpenHandler([&](const QString& target) { opened << target; });
    form->BrowserPreview();
    Shell::SetOpenHandler({});
    EXPECT_EQ(opened, QStringList{path});
}

// The load error must not appear before the window does: it is asserted absent while the form is
// hidden, then awaited after show(), and the blank start page stays with no file.
TEST_F(StartUp, CommandLinePageThatCannotOpenIsReportedOnceTheWindowIsShown) {
    QString text = "<no message yet>";
    answerMessageBox(QMessageBox::Ok, &text);
    start({"/no/such/folder/page.html"});
    // Waits for the editor to finish its load attempt, so the absence of a message below is
    // meaningful.
    ASSERT_TRUE(settle(form->DHTMLEdit1));
    EXPECT_EQ(text, "<no message yet>") << "reported over an empty screen";
    form->show();
    waitUntil([&] { return text != "<no message yet>"; });
    EXPECT_EQ(text, "Error occurred while loading document: Path not found.");
    EXPECT_TRUE(form->DHTMLEdit1->DocumentHTML().contains("&nbsp;"));
    EXPECT_EQ(form->DHTMLEdit1->CurrentDocumentPath(), "");
}

// Help Contents shows topic 0 and sets the form's HelpContextID property to 0; the visible
// top-level widget named "HelpWindow" must then close when Escape is pressed, at which point
// ShownTopic() reports -1.
TEST_F(StartUp, HelpContentsOpensTopicZeroAndEscapeClosesIt) {
    start();
    form->mnuHelpContents->trigger();
    EXPECT_EQ(Help::ShownTopic(), 0);
    EXPECT_EQ(form->property("HelpContextID").toInt(), 0);
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow" && w->isVisible())
            help = w;
    ASSERT_NE(help, nullptr);
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_TRUE(TestSupport::waitUntil([] { return Help::ShownTopic() == -1; }))
        << "Escape left the help window open";
}

TEST_F(StartUp, CloseQuestionOnAChangedPage) {
    start();
    form->show();
    // The true argument makes the page count as changed, which is what makes closing ask the
    // question.
    form->DHTMLEdit1->setDocumentHTML("<html><body><p>changed</p></body></html>", true);

    QString text;
    answerMessageBox(QMessageBox::Cancel, &text);
    // Cancel makes close() return false, so the window refuses to close.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(text, "The current document has changed.\r\n\r\nDo you want to save changes?");
    EXPECT_TRUE(form->isVisible());

    // Yes, and the save does not complete: the page and the window stay.
    whenModal([](QWidget* w) {
        // After Yes, a second waiter closes the save dialog if one opens within 3000 ms, so the
        // save never completes.
        if (auto* box = qobject_cast<QMessageBox*>(w))
            box->button(QMessageBox::Yes)->click();
        // Any save dialog that follows is cancelled.
        whenModal([](QWidget* d) { d->close(); }, 3000);
    });
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(bodyHTML(form->DHTMLEdit1).contains("changed"));
    // Removes any waiter still pending, so it cannot answer a dialog opened later.
    clearModalWaiters();

    // No discards the changes, and the close goes ahead.
    answerMessageBox(QMessageBox::No);
    EXPECT_TRUE(form->close());
}
