// The options dialog: it shows the stored choices, OK stores and applies them, Cancel
// changes nothing (the current page's save method included). Choices that cannot be
// stored are told once.
#include "core/Module1.h"
#include "platform/DHTMLEdit.h"
#include "platform/Settings.h"
#include "support/DialogDriver.h"
#include "support/TestSupport.h"
#include "window/MainForm.h"
#include "window/frmOptions.h"
#include "window/frmPublishLocalPrompt.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

using namespace TestSupport;
using Module1::PublishLocalMode;

namespace {

// The same application name as the start-up tests; the options are stored under it.
const QString App = "TSLY";

// The form is shown in start(), and withOptions() opens the dialog from the View menu while a
// modal waiter drives it.
class Options : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettings();
        // PublishLocalMode is shared state in Module1 that outlives each form, so a value left by
        // the last test would change what this one sees.
        PublishLocalMode.clear();
    }
    void TearDown() override {
        // A waiter left unanswered must not act on dialogs that closing the form might raise.
        clearModalWaiters();
        if (form) {
            form->DHTMLEdit1->setDocumentHTML("<html><body></body></html>", false);
            form->close();
        }
        form.reset();
    }
    void start() {
        form = std::make_unique<MainForm>();
        form->show();
    }
    // View > Options..., with act filling the dialog and pressing its buttons.
    void withOptions(const std::function<void(frmOptions*)>& act) {
        // Set only by the waiter, so the check at the end fails if the menu item never opened a
        // dialog.
        bool opened = false;
        whenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<frmOptions*>(w);
            // The ASSERT leaves only the lambda; its failure is still recorded against the test.
            ASSERT_TRUE(dialog) << "expected the options dialog, got "
                                << qPrintable(w->objectName());
            opened = true;
            act(dialog);
            // If act left the dialog open, rejecting it ends the modal run so that trigger() can
            // return.
            if (dialog->isVisible())
                dialog->reject();
        });
        // ViewSub[7] is the View menu item that opens the options dialog.
        form->ViewSub[7]->trigger();
        EXPECT_TRUE(opened);
    }
    // The beginner layout is judged, as in the start-up tests, by Toolbar3 being shown.
    bool beginnerLayout() const { return form->Toolbar3->isVisibleTo(form.get()); }
    std::unique_ptr<MainForm> form;
};

} // namespace

// With nothing stored, the beginner box is ticked, borders are unticked and neither save method is
// chosen. OK then stores "yes" and "no" and leaves both the stored method and the page's mode
// empty.
TEST_F(Options, WithNothingStoredOKStoresTheDefaultsAndLeavesTheSaveMethodUnset) {
    start();
    withOptions([](frmOptions* d) {
        EXPECT_EQ(d->windowTitle(), "Options");
        EXPECT_EQ(d->Frame1->title(), "Saving your Web page");
        EXPECT_EQ(d->optPublishLocal[0]->text(), "Copy images and other files to the same folder "
                                                 "where your Web page is stored. (Recommended)");
        EXPECT_EQ(d->optPublishLocal[1]->text(), "Don't copy images to Web page folder.  Use "
                                                 "absolute file references to display images.");
        EXPECT_TRUE(d->chkBeginnerToolbar->isChecked());
        EXPECT_FALSE(d->chkViewBorders->isChecked());
        EXPECT_FALSE(d->optPublishLocal[0]->isChecked());
        EXPECT_FALSE(d->optPublishLocal[1]->isChecked());
        child<QPushButton>(d, "cmdOK")->click();
    });
    EXPECT_EQ(setting(App, "Misc", "BeginnerToolbar"), "yes");
    EXPECT_EQ(setting(App, "Misc", "ViewBorders"), "no");
    EXPECT_EQ(setting(App, "Misc", "PublishLocal"), "<unset>");
    EXPECT_EQ(PublishLocalMode, "");
}

// The dialog reads the settings each time it opens: the second opening, with no new form, sees
// "Yes" and "copy", which are not the exact words, and shows them as unticked and unchosen.
TEST_F(Options, ItShowsTheStoredChoices) {
    storeSetting(App, "Misc", "BeginnerToolbar", "no");
    storeSetting(App, "Misc", "ViewBorders", "yes");
    storeSetting(App, "Misc", "PublishLocal", "AbsolutePath");
    start();
    withOptions([](frmOptions* d) {
        EXPECT_FALSE(d->chkBeginnerToolbar->isChecked());
        EXPECT_TRUE(d->chkViewBorders->isChecked());
        EXPECT_FALSE(d->optPublishLocal[0]->isChecked());
        EXPECT_TRUE(d->optPublishLocal[1]->isChecked());
    });
    // Only the exact words count.
    storeSetting(App, "Misc", "BeginnerToolbar", "Yes");
    storeSetting(App, "Misc", "PublishLocal", "copy");
    withOptions([](frmOptions* d) {
        EXPECT_FALSE(d->chkBeginnerToolbar->isChecked());
        EXPECT_FALSE(d->optPublishLocal[0]->isChecked());
        EXPECT_FALSE(d->optPublishLocal[1]->isChecked());
    });
}

// OK stores each choice and applies it at once: the standard layout with ViewSub[5] cleared,
// borders on with ViewSub[0] checked, and the second method, stored and made current as
// "AbsolutePath". The second round picks the first method, which becomes "Copy".
TEST_F(Options, OKStoresAndAppliesEveryChoice) {
    start();
    ASSERT_TRUE(beginnerLayout());
    withOptions([](frmOptions* d) {
        d->chkBeginnerToolbar->click();
        d->chkViewBorders->click();
        child<QRadioButton>(d, "optPublishLocal_1")->click();
        child<QPushButton>(d, "cmdOK")->click();
    });
    EXPECT_EQ(setting(App, "Misc", "BeginnerToolbar"), "no");
    EXPECT_FALSE(beginnerLayout());
    EXPECT_TRUE(form->Toolbar2->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ViewSub[5]->isChecked());
    EXPECT_EQ(setting(App, "Misc", "ViewBorders"), "yes");
    EXPECT_TRUE(form->DHTMLEdit1->ShowBorders());
    EXPECT_TRUE(form->ViewSub[0]->isChecked());
    EXPECT_EQ(setting(App, "Misc", "PublishLocal"), "AbsolutePath");
    EXPECT_EQ(PublishLocalMode, "AbsolutePath");

    withOptions([](frmOptions* d) {
        d->chkBeginnerToolbar->click();
        child<QRadioButton>(d, "optPublishLocal_0")->click();
        child<QPushButton>(d, "cmdOK")->click();
    });
    EXPECT_TRUE(beginnerLayout());
    EXPECT_EQ(setting(App, "Misc", "PublishLocal"), "Copy");
    EXPECT_EQ(PublishLocalMode, "Copy");
}

// Borders switched on from the menu are not stored, so the dialog shows them off; OK with that box
// clear switches the borders off and clears the menu check.
TEST_F(Options, ClearingBordersTurnsOffWhatTheViewMenuTurnedOn) {
    start();
    form->ViewSub[0]->trigger();
    ASSERT_TRUE(form->DHTMLEdit1->ShowBorders());
    withOptions([](frmOptions* d) {
        EXPECT_FALSE(d->chkViewBorders->isChecked()); // the menu's choice is not stored
        child<QPushButton>(d, "cmdOK")->click();
    });
    EXPECT_FALSE(form->DHTMLEdit1->ShowBorders());
    EXPECT_FALSE(form->ViewSub[0]->isChecked());
}

// Every control is changed and then cancelled: the page keeps its own method, "Copy" stays stored,
// the other two settings stay unset, and the layout and borders are unchanged.
TEST_F(Options, CancelStoresNothingAndKeepsThePagesSaveMethod) {
    storeSetting(App, "Misc", "PublishLocal", "Copy");
    start();
    PublishLocalMode = "AbsolutePath"; // chosen for this page only
    withOptions([](frmOptions* d) {
        EXPECT_TRUE(d->optPublishLocal[0]->isChecked());
        d->chkBeginnerToolbar->click();
        d->chkViewBorders->click();
        child<QRadioButton>(d, "optPublishLocal_1")->click();
        child<QPushButton>(d, "cmdCancel")->click();
    });
    EXPECT_EQ(PublishLocalMode, "AbsolutePath");
    EXPECT_EQ(setting(App, "Misc", "PublishLocal"), "Copy");
    EXPECT_EQ(setting(App, "Misc", "BeginnerToolbar"), "<unset>");
    EXPECT_EQ(setting(App, "Misc", "ViewBorders"), "<unset>");
    EXPECT_TRUE(beginnerLayout());
    EXPECT_FALSE(form->DHTMLEdit1->ShowBorders());
}

// With no method chosen in the dialog, OK leaves the page's method as it was.
TEST_F(Options, OKWithoutAMethodKeepsThePagesSaveMethod) {
    start();
    PublishLocalMode = "AbsolutePath";
    withOptions([](frmOptions* d) { child<QPushButton>(d, "cmdOK")->click(); });
    EXPECT_EQ(PublishLocalMode, "AbsolutePath");
}

TEST_F(Options, SettingsThatCannotBeStoredAreToldOnceAndThePageIsSavedAllTheSame) {
    // Read-only by its permission bits, which hold whoever runs the program.
    const QString file = Settings::FileFor(App);
    // Storing first makes sure the file exists before its permissions are reduced.
    storeSetting(App, "Misc", "BeginnerToolbar", "yes");
    // Kept so the end of the test can show that no later write changed the file.
    const QByteArray stored = readBytes(file);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QTemporaryDir dir;
    const QString page = dir.filePath("page.html");

    // The user answers whatever opens: every message with OK, the save-method question
    // with "always" ticked, the save dialog with the page's name, the options with a change.
    QStringList messages;
    bool toldOverTheWindow = false;
    // Polling every 10 ms answers dialogs in whatever order they come, which fixed waiters could
    // not do for this mix of message boxes, prompts and file dialogs.
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // Nothing modal, or not visible yet: try again on the next tick.
        if (!w || !w->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (messages.isEmpty())
                toldOverTheWindow = form && form->isVisible();
            messages << box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto* prompt = qobject_cast<frmPublishLocalPrompt*>(w)) {
            // Ticking "always" asks for a choice to be stored, one more write that must fail
            // without another message.
            prompt->chkAlwaysDoThis->setChecked(true);
            child<QPushButton>(prompt, "cmdOK")->click();
        } else if (qobject_cast<QFileDialog*>(w)) {
            DialogDriver::chooseFile(w, page);
        } else if (auto* options = qobject_cast<frmOptions*>(w)) {
            // Toggling borders and pressing OK makes the dialog try to store its choices.
            options->chkViewBorders->click();
            child<QPushButton>(options, "cmdOK")->click();
        }
    });
    user.start();

    // Told once the window is up (the window stores its layout as it is made).
    start();
    waitUntil([&] { return !messages.isEmpty(); });
    // Exactly one message, although building the window already tried to store its layout.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TEXT(messages[0], "Your settings cannot be stored in the file " + file +
                                 ".\r\n\r\nThe choices you make (how Web pages are saved, the "
                                 "options, the window's size and place) will not be kept.");
    EXPECT_TRUE(toldOverTheWindow) << "told over an empty screen";

    // The page is saved; "always", the options and the window's place go untold.
    form->DHTMLEdit1->setDocumentHTML("<html><body><p>Saved</p></body></html>", true);
    // Saving brings up the save-method prompt and the save dialog, both answered by the timer.
    form->FileSave->trigger();
    EXPECT_TRUE(readText(page).contains("Saved"));
    EXPECT_FALSE(form->DHTMLEdit1->IsDirty());
    form->ViewSub[7]->trigger();
    // The border change is applied even though it could not be stored.
    EXPECT_TRUE(form->DHTMLEdit1->ShowBorders());
    // Closing tries to store the window's size and place, another failing write.
    form->close();
    form.reset();
    // Gives any late message time to appear before the count is checked.
    pump(50);
    EXPECT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
    EXPECT_EQ(readBytes(file), stored);
}
