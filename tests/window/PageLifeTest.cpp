// A page's life in the main window: New, Open, Save and Save As with the save-method
// prompt and the "Copy" method, the question before changes are lost, print and the
// browser preview, all answered as a user would.
#include "core/Module1.h"
#include "core/PageFile.h"
#include "platform/DHTMLEdit.h"
#include "platform/Shell.h"
#include "support/TestSupport.h"
#include "window/MainForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace TestSupport;
using Module1::PublishLocalMode;

namespace {

// Application key under which these tests store and read the "Misc/PublishLocal" setting, the same
// key the form consults for the save method.
const QString App = "TSLY";
// Compared to the message box's text as is, so the CR LF pairs must match exactly.
const QString ChangedQuestion = "The current document has changed.\r\n\r\nDo you want to save "
                                "changes?";

// Each test gets a fresh temporary folder, reset settings, a cleared in-memory save method and a
// shown MainForm. Requests to open a file outside the program are caught into opened rather than
// carried out.
class PageLife : public ::testing::Test {
protected:
    // The settings and PublishLocalMode are reset before the form is built, so a method left by an
    // earlier test cannot skip the save-method prompt.
    void SetUp() override {
        resetSettings();
        ASSERT_TRUE(dir.isValid());
        PublishLocalMode.clear();
        form = std::make_unique<MainForm>();
        form->resize(900, 700);
        form->show();
        editor = form->DHTMLEdit1;
        // Preview tests read opened to see what the form asked the shell to open. The handler
        // captures this, so it must be cleared in TearDown before the fixture goes away.
        Shell::SetOpenHandler([this](const QString& target) { opened << target; });
    }
    void TearDown() override {
        // The open handler and the write fault are process-wide hooks and would reach the next
        // test if left set. Unused queued modal answers are dropped for the same reason.
        Shell::SetOpenHandler({});
        PageFile::SetWriteFault({});
        clearModalWaiters();
        // Gives the owner full rights on the folder again, so QTemporaryDir can remove it and
        // whatever a test wrote inside.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        if (form) {
            // Replaces the page with an unchanged one (false), so closing the form finds no
            // changed page to ask about while no answer is queued.
            editor->setDocumentHTML("<html><body></body></html>", false);
            form->close();
        }
        form.reset();
    }

    // Only builds the name inside the temporary folder. Nothing is created, so a test can use it
    // as a Save As target that does not exist yet.
    QString path(const QString& name) const { return dir.filePath(name); }
    // Creates missing parent folders first, so a name like "pics/p.gif" makes pics/ and then
    // writes p.gif. The full path is returned.
    QString file(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        writeBytes(path(name), bytes);
        return path(name);
    }
    // A page the user has changed.
    void changedPage(const QString& body) {
        // The true flag loads the markup as a changed page, which is what makes New, Open and
        // closing ask the changed-page question.
        editor->setDocumentHTML("<html><head></head><body>" + body + "</body></html>", true);
    }
    // The editor's current body markup, the form that the expectations compare against.
    QString body() { return bodyHTML(editor); }

    // ---- the user's answers, queued before the action that asks --------------------
    // The save-method prompt: option 0 (copy) or 1 (absolute), with or without "Always".
    void answerPrompt(int option, bool always = false) {
        // Handlers run in the order they are queued, so answerPrompt must come before
        // answerFileDialog when the prompt is shown first. A wrong window fails the test through
        // the ASSERT inside the handler.
        whenModal([=, this](QWidget* w) {
            ASSERT_EQ(w->objectName(), "frmPublishLocalPrompt");
            promptSeen = true;
            // The option number is spliced into the radio button's name: 0 gives optSaveMethod_0,
            // the copy method.
            child<QRadioButton>(w, QString("optSaveMethod_%1").arg(option))->click();
            // Ticking "Always" makes the choice be stored in the settings, as
            // ThePromptsCheckBoxIsRememberedForTheNextPage checks.
            if (always)
                child<QCheckBox>(w, "chkAlwaysDoThis")->click();
            child<QPushButton>(w, "cmdOK")->click();
        });
    }
    // Pressing Cancel makes SavePage return false and sets Module1::PublishPromptCancelled, with
    // no file dialog after it.
    void cancelPrompt() {
        whenModal([this](QWidget* w) {
            ASSERT_EQ(w->objectName(), "frmPublishLocalPrompt");
            promptSeen = true;
            child<QPushButton>(w, "cmdCancel")->click();
        });
    }
    // The file dialog: types target and presses its button, or cancels when target is "".
    void answerFileDialog(const QString& target) {
        whenModal([=, this](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_TRUE(dialog) << "expected a file dialog, got " << qPrintable(w->objectName());
            // Titles are kept so tests can count the file dialogs shown and check that a save
            // asked with "Save...".
            fileDialogTitles << dialog->windowTitle();
            if (target.isEmpty()) {
                // An empty target means the user cancels, which the form sees as an abandoned Open
                // or Save As.
                dialog->reject();
                return;
            }
            // "fileNameEdit" and "buttonBox" are child names in Qt's own widget-based file dialog.
            // The same helper serves Open and Save As by pressing whichever button matches the
            // dialog's accept mode.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(target);
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            buttons
                ->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                         : QDialogButtonBox::Open)
                ->click();
        });
    }
    // Whatever modal window comes next, by its name (message boxes by their text).
    void recordNextModal(QString* what) {
        // If no modal window comes up, *what keeps its earlier value. The tests start it empty and
        // read "" as "nothing was asked".
        whenModal([what](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            *what = box ? box->text() : w->objectName();
            // A QMessageBox is also a QDialog, so every dialog is rejected and the action that
            // raised it can carry on.
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
        });
    }

    // Removed, with its contents, when the fixture is destroyed.
    QTemporaryDir dir;
    std::unique_ptr<MainForm> form;
    // Not owned: it points into form and is only valid until form.reset() in TearDown.
    DHTMLEdit* editor = nullptr;
    QStringList opened;
    QStringList fileDialogTitles;
    // Set by the prompt answers. A test that checks a later save skipped the prompt must set it
    // back to false first.
    bool promptSeen = false;
};

} // namespace

// ---- New -------------------------------------------------------------------------------

TEST_F(PageLife, NewOnAnUnchangedPageAsksNothingAndStartsTheNewTemplate) {
    // Loaded as unchanged, so New has nothing to ask. The method is set only to show that New
    // clears it.
    editor->setDocumentHTML("<html><body><p>old</p></body></html>", false);
    PublishLocalMode = "Copy";
    QString asked;
    recordNextModal(&asked);
    form->FileNew->trigger();
    // The new template loads asynchronously, so the editor must settle before its body is read.
    ASSERT_TRUE(settle(editor));
    EXPECT_EQ(asked, "");
    // The new-page template's body: one div holding a non-breaking space, followed by three line
    // breaks.
    EXPECT_EQ(body(), "<div>&nbsp;</div>\n\n\n");
    EXPECT_EQ(editor->DOM().title(), "");
    EXPECT_EQ(PublishLocalMode, "");
    EXPECT_EQ(editor->CurrentDocumentPath(), "");
    EXPECT_FALSE(editor->IsDirty());
    EXPECT_EQ(form->windowTitle(), "Tessaly");
}

TEST_F(PageLife, NewOnAChangedPageCancelKeepsThePage) {
    changedPage("<p>mine</p>");
    QString question;
    // Cancel at the changed-page question stops New, and the page and its changed state stay.
    answerMessageBox(QMessageBox::Cancel, &question);
    form->FileNew_Click();
    EXPECT_EQ(question, ChangedQuestion);
    EXPECT_EQ(body(), "<p>mine</p>");
    EXPECT_TRUE(editor->IsDirty());
}

TEST_F(PageLife, NewOnAChangedPageNoDiscardsTheChanges) {
    changedPage("<p>mine</p>");
    answerMessageBox(QMessageBox::No);
    form->FileNew_Click();
    EXPECT_EQ(body(), "<div>&nbsp;</div>\n\n\n");
    EXPECT_FALSE(editor->IsDirty());
}

TEST_F(PageLife, NewWithYesAndACancelledSaveAsKeepsThePage) {
    changedPage("<p>mine</p>");
    answerMessageBox(QMessageBox::Yes);
    answerPrompt(1);
    answerFileDialog("");
    // Yes leads to Save As because the page has no file. The prompt is answered, but the file
    // dialog is cancelled, and that combination returns 2.
    EXPECT_EQ(form->PromptSaveChanges(), 2);
    EXPECT_EQ(fileDialogTitles, QStringList{"Save..."});
    // And through the menu: the new page is not started.
    answerMessageBox(QMessageBox::Yes);
    // No prompt answer is queued here: the method chosen in the first round is still held, so the
    // window after the question is the file dialog.
    answerFileDialog("");
    form->FileNew_Click();
    EXPECT_EQ(body(), "<p>mine</p>");
    EXPECT_TRUE(editor->IsDirty());
}

TEST_F(PageLife, TheQuestionsAnswerCodes) {
    editor->setDocumentHTML("<html><body><p>same</p></body></html>", false);
    // The answer codes seen are: 0 for an unchanged page with no question, 7 after No, and 1 after
    // Yes with a save that succeeded.
    EXPECT_EQ(form->PromptSaveChanges(), 0);
    changedPage("<p>changed</p>");
    answerMessageBox(QMessageBox::No);
    EXPECT_EQ(form->PromptSaveChanges(), 7);
    const QString target = file("yes.htm", "old");
    // With AbsolutePath stored, saving the loaded page needs neither the prompt nor a file dialog,
    // so Yes writes straight to target.
    storeSetting(App, "Misc", "PublishLocal", "AbsolutePath");
    editor->LoadDocument(target);
    changedPage("<p>saved</p>");
    answerMessageBox(QMessageBox::Yes);
    EXPECT_EQ(form->PromptSaveChanges(), 1);
    EXPECT_TRUE(readText(target).contains("<p>saved</p>"));
}

// ---- Open --------------------------------------------------------------------------------

TEST_F(PageLife, OpenWithACancelledDialogChangesNothingButTheSaveMethod) {
    // The method is cleared even though the dialog is cancelled and the page stays. That is the
    // only thing a cancelled Open changes.
    editor->setDocumentHTML("<html><body><p>kept</p></body></html>", false);
    PublishLocalMode = "Copy";
    answerFileDialog("");
    form->FileOpen->trigger();
    EXPECT_EQ(fileDialogTitles.size(), 1);
    EXPECT_EQ(body(), "<p>kept</p>");
    EXPECT_EQ(PublishLocalMode, "");
    EXPECT_EQ(form->windowTitle(), "Tessaly");
}

// The method survives here, so Open clears it only after the changed-page question has been
// passed.
TEST_F(PageLife, OpenCancelledAtTheQuestionOpensNothing) {
    changedPage("<p>mine</p>");
    PublishLocalMode = "AbsolutePath";
    answerMessageBox(QMessageBox::Cancel);
    QString next;
    recordNextModal(&next);
    form->FileOpen_Click();
    ASSERT_TRUE(settle(editor));
    EXPECT_EQ(next, ""); // no open dialog followed
    EXPECT_EQ(body(), "<p>mine</p>");
    EXPECT_EQ(PublishLocalMode, "AbsolutePath");
}

// After a successful open, the window title takes the form "Tessaly - " followed by the full path.
TEST_F(PageLife, OpenLoadsTheChosenPageAndShowsItsPath) {
    const QString page = file("chosen.html", "<html><head><title>Chosen</title></head><body>"
                                             "<p>from disk</p></body></html>");
    answerFileDialog(page);
    form->FileOpen_Click();
    EXPECT_EQ(body(), "<p>from disk</p>");
    EXPECT_EQ(editor->CurrentDocumentPath(), page);
    EXPECT_EQ(form->windowTitle(), "Tessaly - " + page);
    EXPECT_FALSE(editor->IsDirty());
}

// A frameset page is refused with a message, and the editor is left with an empty body and no file
// path, not with the previous page.
TEST_F(PageLife, OpenTellsWhyAPageCannotBeLoaded) {
    const QString frames = file("frames.html", "<html><frameset><frame src=a.html></frameset>"
                                               "</html>");
    answerFileDialog(frames);
    QString message;
    acceptMessageBox(&message);
    form->FileOpen_Click();
    EXPECT_EQ(message, "Error occurred while loading document: Document contains a frameset.");
    EXPECT_EQ(body(), "");
    EXPECT_EQ(editor->CurrentDocumentPath(), "");
    EXPECT_EQ(form->windowTitle(), "Tessaly");
}

// ---- Save ----------------------------------------------------------------------------------

TEST_F(PageLife, SaveAfterNewAsksForANameThenSavesInPlace) {
    // After New the page has no file, so a plain Save behaves like Save As. The prompt comes
    // first, then the file dialog.
    form->FileNew_Click();
    changedPage("<p>first</p>");
    const QString target = path("page.htm");
    answerPrompt(1);
    answerFileDialog(target);
    form->FileSave->trigger();
    EXPECT_TRUE(promptSeen);
    EXPECT_EQ(fileDialogTitles, QStringList{"Save..."});
    EXPECT_TRUE(readText(target).contains("<p>first</p>"));
    EXPECT_EQ(editor->CurrentDocumentPath(), target);
    EXPECT_EQ(form->windowTitle(), "Tessaly - " + target);
    EXPECT_FALSE(editor->IsDirty());
    EXPECT_EQ(PublishLocalMode, "AbsolutePath");
    // "Always" was not ticked, so the choice is held only in PublishLocalMode and nothing is
    // stored in the settings.
    EXPECT_EQ(setting(App, "Misc", "PublishLocal"), "<unset>");

    // The second save asks nothing and writes to the same file.
    changedPage("<p>second</p>");
    // Now both the path and the method are known, so this save must raise no window at all.
    QString asked;
    recordNextModal(&asked);
    form->FileSave_Click();
    ASSERT_TRUE(settle(editor));
    EXPECT_EQ(asked, "");
    EXPECT_TRUE(readText(target).contains("<p>second</p>"));
    EXPECT_FALSE(editor->IsDirty());
}

// SavePage(true) is Save As. Because a method is already set, the file dialog is the only window,
// even though the page already has a file.
TEST_F(PageLife, SaveAsAlwaysAsksForAName) {
    const QString first = file("first.htm", "<html><body><p>one</p></body></html>");
    editor->LoadDocument(first);
    PublishLocalMode = "AbsolutePath";
    const QString second = path("second.htm");
    answerFileDialog(second);
    EXPECT_TRUE(form->SavePage(true));
    EXPECT_EQ(editor->CurrentDocumentPath(), second);
    EXPECT_TRUE(readText(second).contains("<p>one</p>"));
}

TEST_F(PageLife, ThePromptsCheckBoxIsRememberedForTheNextPage) {
    changedPage("<p>one</p>");
    // Option 1 with "Always" stores "AbsolutePath" under Misc/PublishLocal.
    answerPrompt(1, true);
    answerFileDialog(path("one.htm"));
    ASSERT_TRUE(form->SavePage(true));
    EXPECT_EQ(setting(App, "Misc", "PublishLocal"), "AbsolutePath");

    // New clears the in-memory method, but the stored setting supplies it again on the next save,
    // so the prompt is skipped.
    form->FileNew_Click();
    EXPECT_EQ(PublishLocalMode, "");
    changedPage("<p>two</p>");
    promptSeen = false;
    answerFileDialog(path("two.htm")); // the first window to come up is the file dialog
    EXPECT_TRUE(form->SavePage(true));
    EXPECT_FALSE(promptSeen);
    EXPECT_EQ(PublishLocalMode, "AbsolutePath");
}

TEST_F(PageLife, AStoredMethodOtherThanTheTwoCountsAsCopy) {
    // The check is case-sensitive: "copy" is neither "Copy" nor "AbsolutePath", yet the save
    // behaves as Copy and puts p.gif beside the page in site/.
    storeSetting(App, "Misc", "PublishLocal", "copy");
    const QString picture = file("pics/p.gif", "GIF");
    const QString page = file("site/page.htm", "<html><body></body></html>");
    editor->LoadDocument(page);
    changedPage("<img src=\"" + picture + "\">");
    EXPECT_TRUE(form->SavePage(false));
    EXPECT_EQ(PublishLocalMode, "Copy");
    EXPECT_EQ(readBytes(path("site/p.gif")), "GIF");
}

TEST_F(PageLife, CancellingThePromptAbandonsTheSave) {
    changedPage("<p>unsaved</p>");
    cancelPrompt();
    QString next;
    recordNextModal(&next);
    EXPECT_FALSE(form->SavePage(true));
    // Settling lets any window raised after the cancel appear before next is read.
    ASSERT_TRUE(settle(editor));
    EXPECT_TRUE(promptSeen);
    EXPECT_EQ(next, ""); // no file dialog
    // The flag is how callers of SavePage can tell a cancelled prompt apart from a failed save.
    EXPECT_TRUE(Module1::PublishPromptCancelled);
    EXPECT_EQ(PublishLocalMode, "");
    EXPECT_TRUE(editor->IsDirty());
}

TEST_F(PageLife, ThePromptsLabelsChooseTheirOptions) {
    changedPage("<p>x</p>");
    whenModal([](QWidget* w) {
        auto* copy = child<QRadioButton>(w, "optSaveMethod_0");
        auto* absolute = child<QRadioButton>(w, "optSaveMethod_1");
        EXPECT_TRUE(copy->isChecked());
        EXPECT_EQ(child<QLabel>(w, "lblHeading")->text(), "Saving your Web page");
        EXPECT_EQ(child<QLabel>(w, "lblSubHeading")->text(),
                  "Choose how you wish to save your Web pages.");
        // The prompt opens with the copy option checked and at this fixed size.
        EXPECT_EQ(w->size(), QSize(476, 332));
        // Clicking a description label checks the radio button it belongs to, and clicking the
        // other label switches back.
        QTest::mouseClick(child<QLabel>(w, "lblNoCopyImagesDesc"), Qt::LeftButton);
        EXPECT_TRUE(absolute->isChecked());
        QTest::mouseClick(child<QLabel>(w, "lblCopyImagesDesc"), Qt::LeftButton);
        EXPECT_TRUE(copy->isChecked());
        child<QPushButton>(w, "cmdOK")->click();
    });
    // The file dialog is cancelled, but the method chosen at the prompt is kept.
    answerFileDialog("");
    form->SavePage(true);
    EXPECT_EQ(PublishLocalMode, "Copy");
}

TEST_F(PageLife, CopyMethodCopiesLinkedFilesAndWritesBareNames) {
    // The pictures folder and the documents folder stand for other drives.
    const QString a = file("pics/a.gif", "GIF89a");
    const QString b = file("docs/b.pdf", "%PDF");
    QDir().mkpath(path("site"));
    changedPage("<p><img src=\"" + a + "\"> <a href='file://" + b + "'>brief</a></p>");
    const QString target = path("site/index.htm");
    answerPrompt(0);
    answerFileDialog(target);
    ASSERT_TRUE(form->SavePage(true));
    const QString written = readText(target);
    EXPECT_TRUE(written.contains("<img src=\"a.gif\">")) << qPrintable(written);
    EXPECT_TRUE(written.contains("<a href=\"b.pdf\">brief</a>")) << qPrintable(written);
    EXPECT_EQ(readBytes(path("site/a.gif")), "GIF89a");
    EXPECT_EQ(readBytes(path("site/b.pdf")), "%PDF");
    // The bare names are also what the editor shows after the save, not only what is written to
    // disk.
    EXPECT_EQ(body(), "<p><img src=\"a.gif\"> <a href=\"b.pdf\">brief</a></p>");
    EXPECT_FALSE(editor->IsDirty());
}

TEST_F(PageLife, AReadOnlyTargetIsRefusedAndTheSaveReportsNotSaved) {
    const QString target = file("locked.htm", "<html><body><p>old</p></body></html>");
    editor->LoadDocument(target);
    // Only the file is made read-only. TearDown restores rights on the folder, not on this file.
    QFile::setPermissions(target,
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    PublishLocalMode = "AbsolutePath";
    changedPage("<p>new</p>");
    QString message;
    acceptMessageBox(&message);
    EXPECT_FALSE(form->SavePage(false));
    // A refused write reports the code and text shown, leaves the old file as it was, and keeps
    // the page changed.
    EXPECT_EQ(message, "Error occurred while saving document: 70 Access denied.");
    EXPECT_EQ(readText(target), "<html><body><p>old</p></body></html>");
    EXPECT_TRUE(editor->IsDirty());
    EXPECT_EQ(body(), "<p>new</p>");
}

TEST_F(PageLife, AFailedWriteLeavesTheOldFileWholeAndThePageChanged) {
    const QByteArray old = "<html><body><p>old</p></body></html>";
    const QString target = file("page.htm", old);
    editor->LoadDocument(target);
    PublishLocalMode = "AbsolutePath";
    changedPage("<p>new</p>");
    // The hook returns true for every size passed, so each write fails and the form reports the
    // disk-full error shown.
    PageFile::SetWriteFault([](qint64) { return true; });
    QString message;
    acceptMessageBox(&message);
    EXPECT_FALSE(form->SavePage(false));
    EXPECT_EQ(message, "Error occurred while saving document: -2147024857 Disk is full.");
    EXPECT_EQ(readBytes(target), old);
    // Hidden files are listed too, so no partial or temporary file may be left behind next to
    // page.htm.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.htm"});
    EXPECT_TRUE(editor->IsDirty());
    EXPECT_EQ(body(), "<p>new</p>");
    EXPECT_EQ(editor->CurrentDocumentPath(), target);
}

TEST_F(PageLife, AnEmptyPageIsNotSaved) {
    const QString target = file("page.htm", "<html><body><p>old</p></body></html>");
    editor->LoadDocument(target);
    PublishLocalMode = "AbsolutePath";
    // With the document element removed there is no markup to write, so SavePage reports the
    // general error and leaves the file as it was.
    js(editor, "document.removeChild(document.documentElement); true");
    QString message;
    acceptMessageBox(&message);
    EXPECT_FALSE(form->SavePage(false));
    EXPECT_EQ(message, "An error occurred while saving your Web page.  Please contact "
                       "support@tessaly.example for assistance.");
    EXPECT_EQ(readText(target), "<html><body><p>old</p></body></html>");
}

TEST_F(PageLife, AWesternPageIsWrittenInItsOwnCharacterSet) {
    const QString page =
        file("legacy.html", "<html><head><meta charset=\"windows-1252\"></head><body><p id=\"p\">"
                            "caf\xE9 na\xEFve \x80 \x93quoted\x94</p></body></html>");
    editor->LoadDocument(page);
    caretAtEnd(editor, "#p");
    // The pasted alpha has no byte in windows-1252.
    editor->DOM().selection().createRange().pasteHTML(QString::fromUtf8(" α"));
    PublishLocalMode = "AbsolutePath";
    ASSERT_TRUE(form->SavePage(false));
    const QByteArray bytes = readBytes(page);
    // The Western letters keep their single-byte codes, and the alpha is written as the numeric
    // reference &#945; because the set cannot hold it.
    EXPECT_TRUE(bytes.contains("caf\xE9 na\xEFve \x80 \x93quoted\x94 &#945;</p>")) << bytes.data();
    // Read back, every letter is there.
    EXPECT_EQ(editor->CharacterSet().toLower(), "windows-1252");
    // Reloaded after the save, both the bytes and the reference decode back to the original
    // letters.
    EXPECT_EQ(body(), QString::fromUtf8("<p id=\"p\">café naïve € “quoted” α</p>"));
}

TEST_F(PageLife, ANewPageWithAccentsReadsBackTheSame) {
    form->FileNew_Click();
    // This page has no character set of its own. Letters from several scripts, and one beyond the
    // Basic Multilingual Plane, must survive saving and reloading.
    changedPage(QString::fromUtf8("<p>Ærøskøbing – ζ 😀</p>"));
    PublishLocalMode = "AbsolutePath";
    answerFileDialog(path("new.htm"));
    ASSERT_TRUE(form->SavePage(true));
    EXPECT_EQ(body(), QString::fromUtf8("<p>Ærøskøbing – ζ 😀</p>"));
}

// ---- Print and preview ------------------------------------------------------------------

TEST_F(PageLife, PrintShowsThePrintDialogAndACancelPrintsNothing) {
    QString shown;
    // The first modal window must be the print dialog, and rejecting it is a cancelled print.
    whenModal([&](QWidget* w) {
        shown = w->objectName();
        qobject_cast<QDialog*>(w)->reject();
    });
    QString message;
    // The second waiter catches any window after the print dialog; an empty message means nothing
    // was reported.
    recordNextModal(&message);
    form->mnuFilePrint->trigger();
    ASSERT_TRUE(settle(editor));
    EXPECT_EQ(shown, "PrintDialog");
    EXPECT_EQ(message, "");
}

TEST_F(PageLife, APrintThatFailsIsReportedAndTheProgramGoesOn) {
    // With no printer at all, printing from the accepted dialog cannot succeed.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    // Skipped on machines with a printer, because there the accepted print could succeed.
    editor->setDocumentHTML("<html><body><p>to paper</p></body></html>", false);
    // Accepting the dialog with no printer makes the print fail. The page must stay as it was and
    // the program must go on.
    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
    QString message;
    acceptMessageBox(&message);
    form->mnuFilePrint_Click();
    EXPECT_EQ(message, "Error occurred while printing document.");
    EXPECT_EQ(body(), "<p>to paper</p>");
}

TEST_F(PageLife, PreviewWithNoBrowserToStartSaysSoAndNamesThePage) {
    // The desktop itself, which offscreen (as the tests run) can start no program.
    Shell::SetOpenHandler({});
    // A name that looks like markup is named as it is.
    const QString page = file("<b>page</b>.htm", "<html><body><p>saved</p></body></html>");
    // Without the catch-all handler, the shell really tries to open the page. The message must
    // show the page name literally: plain text, parented to the form.
    editor->LoadDocument(page);
    form->UpdateCaption();
    QStringList told;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << qPrintable(w->objectName());
        told << box->text();
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->parentWidget(), form.get());
        box->button(QMessageBox::Ok)->click();
    });
    form->BrowserPreview();
    // Events are processed for 100 ms before the recorded texts are checked.
    pump(100);
    EXPECT_EQ(told, QStringList{"The file \"" + page +
                                "\" could not be opened: no Web browser or other program that "
                                "shows it could be started."});
}

TEST_F(PageLife, PreviewOfAnUnchangedPageOpensThePageItself) {
    const QString page = file("page.htm", "<html><body><p>saved</p></body></html>");
    editor->LoadDocument(page);
    form->UpdateCaption();
    form->BrowserPreview();
    EXPECT_EQ(opened, QStringList{page});
    // An unchanged page with a file is opened as it is, so no temporary copy is written.
    EXPECT_FALSE(QFile::exists(path("tesytemp.htm")));
}

TEST_F(PageLife, PreviewOfAChangedPageOpensACopyBesideIt) {
    const QString page = file("page.htm", "<html><body><p>saved</p></body></html>");
    editor->LoadDocument(page);
    form->UpdateCaption();
    changedPage("<p>changed</p>");
    form->BrowserPreview();
    // A changed page is written to tesytemp.htm beside the original and that copy is opened. The
    // original and the page's changed state stay untouched.
    EXPECT_EQ(opened, QStringList{path("tesytemp.htm")});
    EXPECT_TRUE(readText(path("tesytemp.htm")).contains("<p>changed</p>"));
    EXPECT_TRUE(readText(page).contains("<p>saved</p>"));
    EXPECT_TRUE(editor->IsDirty());
}

TEST_F(PageLife, PreviewOfAPageWithoutAFileAsksForASaveFirst) {
    changedPage("<p>new</p>");
    PublishLocalMode = "AbsolutePath";
    QString message;
    acceptMessageBox(&message);
    // The message box is queued before the file dialog because preview first says the page must be
    // saved, then offers Save As.
    answerFileDialog("");
    form->BrowserPreview();
    EXPECT_EQ(message, "Please save the Web page in order to view it using a browser.");
    EXPECT_TRUE(opened.isEmpty());

    // The second time the page is saved, and preview opens the newly saved file.
    acceptMessageBox();
    answerFileDialog(path("now-saved.htm"));
    form->BrowserPreview();
    EXPECT_EQ(opened, QStringList{path("now-saved.htm")});
}

// ---- Deep pages -------------------------------------------------------------------------

TEST_F(PageLife, LargeNestedPageOpensTakesKeysAndSavesWhole) {
    // 100,000 boxes each inside the one before, the text in the innermost: the editor's
    // own work on it grows with its size, not its square, and nothing of ours recurses.
    const QString page =
        file("nested.html", "<html><head><title>Nested</title></head><body>" +
                                QByteArray("<div>").repeated(100000) + "deep text" +
                                QByteArray("</div>").repeated(100000) + "</body></html>");
    // 100,000 nested divs: loading must not throw.
    ASSERT_NO_THROW(editor->LoadDocument(page));
    // The caret stands at the page's start, the innermost box's text.
    typeText(editor, "Q");
    // Return splits the innermost div: "Q" stays in the first part and the next typed key goes
    // before "deep text".
    pressKey(editor, Qt::Key_Return);
    typeText(editor, "R");
    // On failure, the 100 characters starting 60 before "deep" are shown.
    EXPECT_TRUE(body().contains("<div>Q</div><div>Rdeep text</div></div>"))
        << qPrintable(body().mid(body().indexOf("deep") - 60, 100));
    // With Copy and no linked files, the save only writes the page.
    PublishLocalMode = "Copy";
    ASSERT_TRUE(form->SavePage(false));
    EXPECT_TRUE(readBytes(page).contains("<div>Q</div><div>Rdeep text</div></div>"));
    EXPECT_FALSE(editor->IsDirty());
    // A key typed after the save must still reach the page.
    typeText(editor, "S");
    EXPECT_TRUE(body().contains("S")) << "no key taken after the save";
}
