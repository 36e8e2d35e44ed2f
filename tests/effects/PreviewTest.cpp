// The hand-over of an effect: dialog, preview, and Insert, Edit or the close box, driven
// as a user would through the marquee and through stand-in dialogs of other codes.
#include "core/Module1.h"
#include "effects/EffectMarkup.h"
#include "effects/Effects.h"
#include "effects/EffectsDriver.h"
#include "effects/Marquee.h"
#include "platform/DHTMLEditCommands.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <csignal>
#include <sys/types.h>

using namespace EffectsDriver;

namespace {

// An effect dialog of any code: OK hands over the strings it was given.
class StandIn : public EffectDialog {
public:
    // The code given here is the one OK hands over, and it need not match the code the dialog is
    // kept under with Effects::Keep. The last test keeps one under 16 that hands over 7, so Edit
    // finds no dialog for it.
    StandIn(QWidget* parent, int32_t code, QString bodyStart, QString snippet)
        : EffectDialog(parent), code_(code), bodyStart_(std::move(bodyStart)),
          snippet_(std::move(snippet)) {
        // onDialog finds this dialog by the object name "StandIn", as it finds the marquee dialog
        // by "Marquee".
        setObjectName("StandIn");
        auto* ok = new QPushButton("&OK", this);
        ok->setObjectName("cmdOK");
        // handOver takes the snippet before the body start, the reverse of the constructor's
        // order. So in the jump menu test the script becomes the body start and the select becomes
        // the snippet.
        connect(ok, &QPushButton::clicked, this, [this] { handOver(code_, snippet_, bodyStart_); });
    }
    // Counting loads lets a test show that a kept dialog is shown again without loading again. In
    // the jump menu test loads stays 0 although the dialog runs.
    void Form_Load() override { ++loads; }
    int loads = 0;

private:
    int32_t code_;
    QString bodyStart_;
    QString snippet_;
};

// Ends the render process of the preview's page, as a crash or the memory killer would.
void endRenderProcess(Preview* p) {
    // QWebEnginePage reports 0 while no render process runs, so a pid of 0 means there is nothing
    // to end.
    const qint64 pid = p->WebBrowser1->view()->page()->renderProcessPid();
    ASSERT_GT(pid, 0) << "the preview has no render process";
    ::kill(pid_t(pid), SIGKILL);
    // The pid differs from the old one once that process is gone, whether it reads 0 or the id of
    // a process the page started again.
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return p->WebBrowser1->view()->page()->renderProcessPid() != pid; }, 15000))
        << "the render process did not end";
}

// Whether the preview shows the marquee with text again, scrolling.
bool showsMarqueeAgain(Preview* p, const QString& text) {
    // The text can only be read once a live render process has loaded the page again, so this wait
    // comes before the scrolling check.
    if (!TestSupport::waitUntil([&] { return previewText(p, "marquee") == text; }, 15000))
        return false;
    // The left edge is sampled once and must then move, so text that stands still fails the check.
    const double left = previewMarqueeLeft(p);
    return TestSupport::waitUntil([&] { return previewMarqueeLeft(p) != left; }, 15000);
}

// The message shown after a marquee is inserted, with a CR LF line break between its two
// sentences.
const QString MarqueeBox =
    "A placeholder for the Marquee will be inserted into your Web page while you are editing "
    "it.\r\nYou will see the actual marquee when you preview your page in your Web browser.";

class Handover : public WithMainForm {
protected:
    // Opens the marquee dialog and types text into it.
    void typeMarquee(QDialog* d, const QString& text) {
        // Clearing first makes the keys replace whatever the dialog already holds, which matters
        // when it is shown again after Edit.
        auto* box = field<QLineEdit>(d, "Text1");
        box->clear();
        QTest::keyClicks(box, text);
    }
    void undo() {
        editor->view()->setFocus();
        // Keys for the page go to the view's focus proxy, the widget that takes its input, so the
        // key click is sent there rather than to the view.
        QTest::keyClick(editor->view()->focusProxy(), Qt::Key_Z, Qt::ControlModifier);
        // A short pump lets the page carry out the undo before the caller reads the body.
        TestSupport::pump(30);
    }
};

} // namespace

TEST_F(Handover, InsertPutsTheEffectInOnceAndOneUndoTakesItAllOut) {
    page("<p id='p'>Hello</p>");
    QString box;
    withDialog(marqueeItem(), "Marquee", [&](QDialog* d) {
        typeMarquee(d, "Go");
        onPreview([&](Preview* p) {
            EXPECT_TEXT(field<QLabel>(p, "lblHeading")->text(), "Special Effect Previewer");
            EXPECT_TEXT(field<QLabel>(p, "lblSubHeading")->text(),
                        "View the preview of your special effect below.  You can go back and "
                        "edit the special effect or insert it into your Web page.");
            EXPECT_EQ(field<QLabel>(p, "lblHeaderBkg")->width(), p->width());
            EXPECT_EQ(field<QPushButton>(p, "cmdPrevious")->text(), "<< &Edit special effect");
            // The page shown is the file just written, in UTF-8.
            EXPECT_EQ(p->File(), previewFile());
            // The file's bytes must equal the page built from an empty body start and the pending
            // snippet, encoded as UTF-8.
            EXPECT_EQ(TestSupport::readBytes(previewFile()),
                      EffectMarkup::BuildPreviewPage("", Module1::PendingSnippet).toUtf8());
            EXPECT_EQ(previewText(p, "marquee"), "Go");
            // This is armed before Return because the message box comes up while Insert runs; box
            // receives its text for the check after the dialog closes.
            TestSupport::acceptMessageBox(&box);
            // Enter takes the default button, "&Insert into Web page".
            QWidget* focus = QApplication::focusWidget();
            // The focus must sit in the preview window itself, or Return would reach another
            // window's default button.
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->window(), p);
            QTest::keyClick(focus, Qt::Key_Return);
        });
        // The preview opens only on this click, so the handler set up above has to exist before
        // it.
        click(d, "Command1");
    });
    EXPECT_TEXT(box, MarqueeBox);
    // The body quotes behavior="scroll" although the pending snippet checked below leaves it bare.
    // The comparison is with the page's markup, not with the string handed over.
    EXPECT_TEXT(
        body(),
        " <p id=\"p\">Hello<marquee direction=\"right\" behavior=\"scroll\">Go</marquee></p>");
    // The preview changes none of the three; Insert unloads the marquee dialog.
    EXPECT_TEXT(Module1::PendingSnippet,
                "<marquee direction=\"right\" behavior=scroll>Go</marquee>");
    EXPECT_TEXT(Module1::PendingBodyStart, "");
    // After Insert, 42 is still the preview's source, but no dialog is loaded under it any more.
    EXPECT_EQ(Module1::PreviewSource, 42);
    EXPECT_EQ(Effects::Loaded(42), nullptr);

    // A single Ctrl+Z must remove the whole marquee, and the leading space in the body goes with
    // it.
    undo();
    EXPECT_TEXT(body(), "<p id=\"p\">Hello</p>");
}

TEST_F(Handover, APreviewWhoseEngineStopsShowsTheEffectAgainOrSaysItCannot) {
    page("<p id='p'>Hello</p>");
    withDialog(marqueeItem(), "Marquee", [&](QDialog* d) {
        typeMarquee(d, "Go");
        onPreview([&](Preview* p) {
            auto* notShown = field<QLabel>(p, "lblNotShown");
            // Ended once, and again once it is back: the effect shows again each time.
            for (int round = 0; round < 2; ++round) {
                endRenderProcess(p);
                // round is streamed so that a failure names which ending it followed.
                EXPECT_TRUE(showsMarqueeAgain(p, "Go")) << "round " << round;
                EXPECT_FALSE(notShown->isVisible());
            }
            // Ended every time it comes back: the window says so, in the preview's place.
            endRenderProcess(p);
            EXPECT_TRUE(TestSupport::waitUntil([&] { return notShown->isVisible(); }, 15000))
                << "nothing was said";
            EXPECT_TEXT(notShown->text(),
                        "The special effect could not be shown here: the preview stopped "
                        "working. You can still insert it into your Web page, or go back and "
                        "edit it.");
            // The label takes the browser's place: the browser is hidden, not just left blank.
            EXPECT_FALSE(p->WebBrowser1->isVisible());
            // Back to the dialog and on to a new preview, which shows the effect.
            onDialog("Marquee", [&](QDialog* again) {
                typeMarquee(again, "Again");
                onPreview([&](Preview* second) {
                    EXPECT_EQ(previewText(second, "marquee"), "Again");
                    TestSupport::acceptMessageBox();
                    click(second, "cmdInsert");
                });
                click(again, "Command1");
            });
            // Edit is still offered after the notice and leads back to the marquee dialog.
            click(p, "cmdPrevious");
        });
        click(d, "Command1");
    });
    // Only "Again" reaches the page: the first preview ended with Edit and inserted nothing.
    EXPECT_TEXT(
        body(),
        " <p id=\"p\">Hello<marquee direction=\"right\" behavior=\"scroll\">Again</marquee></p>");
}

TEST_F(Handover, EditGoesBackWithEverythingKeptAndTheNextPreviewShowsTheChange) {
    page("<p id='p'>Hello</p>");
    withDialog(marqueeItem(), "Marquee", [&](QDialog* d) {
        typeMarquee(d, "First");
        // "Right to Left" is expected to reach the file as direction="left", which the second
        // preview checks.
        field<QComboBox>(d, "cboDirection")->setCurrentText("Right to Left");
        // d is captured by value so that the nested handler can compare it with the dialog Edit
        // shows.
        onPreview([&, d](Preview* p) {
            EXPECT_TRUE(TestSupport::readText(previewFile()).contains(">First</marquee>"));
            onDialog("Marquee", [&, d](QDialog* again) {
                // Edit shows the very dialog object that opened the preview, not a new one.
                EXPECT_EQ(again, d);
                EXPECT_EQ(field<QLineEdit>(again, "Text1")->text(), "First");
                EXPECT_EQ(field<QComboBox>(again, "cboDirection")->currentText(), "Right to Left");
                // No second load: the lists are not filled twice, the strings not cleared.
                EXPECT_EQ(field<QComboBox>(again, "Combo2")->count(), 3);
                // The snippet from the first preview survives the way back because Form_Load did
                // not run again.
                EXPECT_TRUE(Module1::PendingSnippet.contains("First"));
                typeMarquee(again, "Second");
                onPreview([&](Preview* second) {
                    const QString file = TestSupport::readText(previewFile());
                    EXPECT_TRUE(
                        file.contains("direction=\"left\" behavior=scroll>Second</marquee>"))
                        << qPrintable(file);
                    // The preview file is written anew for each preview, so nothing of the first
                    // text remains in it.
                    EXPECT_FALSE(file.contains("First"));
                    EXPECT_EQ(previewText(second, "marquee"), "Second");
                    TestSupport::acceptMessageBox();
                    click(second, "cmdInsert");
                });
                click(again, "Command1");
            });
            click(p, "cmdPrevious");
        });
        click(d, "Command1");
    });
    // Two previews and one Insert put exactly one marquee in the page.
    EXPECT_EQ(body().count("<marquee"), 1);
    EXPECT_TRUE(body().contains(">Second</marquee>"));
}

TEST_F(Handover, TheCloseBoxInsertsNothingAndTheNextOpeningShowsTheOldEntries) {
    page("<p id='p'>Hello</p>");
    QString box;
    withDialog(marqueeItem(), "Marquee", [&](QDialog* d) {
        typeMarquee(d, "Kept");
        // "Slide" is expected to become behavior=slide in the pending snippet, checked below.
        field<QComboBox>(d, "Combo2")->setCurrentText("Slide");
        onPreview([&](Preview* p) {
            // This is armed to catch any message box; box must stay empty because closing the
            // preview inserts nothing.
            TestSupport::acceptMessageBox(&box);
            // close() acts as the close box, without Insert or Edit.
            p->close();
        });
        click(d, "Command1");
    });
    // Nothing went in, and no message says a placeholder did.
    ASSERT_TRUE(TestSupport::settle(editor));
    EXPECT_TEXT(box, "");
    // The waiter that caught nothing is removed, so it cannot answer a message box from a later
    // step.
    TestSupport::clearModalWaiters();
    EXPECT_TEXT(body(), "<p id=\"p\">Hello</p>");
    ASSERT_NE(Effects::Loaded(42), nullptr);
    // Closing the preview leaves the marquee dialog loaded but hidden, whereas Insert and Cancel
    // unload it.
    EXPECT_FALSE(Effects::Loaded(42)->isVisible());
    const QString effect = Module1::PendingSnippet;
    EXPECT_TRUE(effect.contains("behavior=slide>Kept"));

    withDialog(marqueeItem(), "Marquee", [&](QDialog* d) {
        EXPECT_EQ(field<QLineEdit>(d, "Text1")->text(), "Kept");
        EXPECT_EQ(field<QComboBox>(d, "Combo2")->currentText(), "Slide");
        EXPECT_EQ(field<QComboBox>(d, "Combo2")->count(), 3);
        EXPECT_EQ(Module1::PendingSnippet, effect); // not cleared: the dialog did not load
        // Command2 is the dialog's Cancel.
        click(d, "Command2");
    });
    EXPECT_EQ(Effects::Loaded(42), nullptr); // Cancel unloads it
    EXPECT_EQ(Module1::PendingSnippet, effect);
}

TEST_F(Handover, CancelInsertsNothingAndLeavesTheVariablesAsTheyWere) {
    page("<p id='p'>Hello</p>");
    // Both are set beforehand, so the test can tell what Cancel leaves and what the dialog's load
    // clears.
    Module1::PreviewSource = 41;
    Module1::PendingSnippet = "<b>older</b>";
    QString box;
    withDialog(marqueeItem(), "Marquee", [&](QDialog* d) {
        EXPECT_TEXT(Module1::PendingSnippet, ""); // the load step clears both strings
        typeMarquee(d, "Never");
        TestSupport::acceptMessageBox(&box);
        click(d, "Command2");
    });
    ASSERT_TRUE(TestSupport::settle(editor));
    EXPECT_TEXT(box, "") << "no placeholder went in";
    TestSupport::clearModalWaiters();
    EXPECT_TEXT(body(), "<p id=\"p\">Hello</p>");
    // Cancel before any preview leaves PreviewSource at the value set above.
    EXPECT_EQ(Module1::PreviewSource, 41);
    EXPECT_TEXT(Module1::PendingSnippet, "");
    EXPECT_EQ(Effects::Loaded(42), nullptr);

    // Back from the preview, Cancel keeps what the first finish generated.
    withDialog(marqueeItem(), "Marquee", [&](QDialog* d) {
        typeMarquee(d, "Generated");
        onPreview([&](Preview* p) {
            // This is Cancel on the dialog reached by Edit; the handler is armed before the Edit
            // click on the next line.
            onDialog("Marquee", [&](QDialog* again) { click(again, "Command2"); });
            click(p, "cmdPrevious");
        });
        click(d, "Command1");
    });
    EXPECT_TEXT(body(), "<p id=\"p\">Hello</p>");
    // The snippet generated for the preview outlives Cancel, and PreviewSource has become 42.
    EXPECT_TRUE(Module1::PendingSnippet.contains(">Generated</marquee>"));
    EXPECT_EQ(Module1::PreviewSource, 42);
}

TEST_F(Handover, InsertWithBothStringsEmptyLeavesThePageAloneAndStillUnloads) {
    page("<p id='p'>Hello</p>");
    // A QPointer turns null when the dialog is deleted, which is how the last check sees it
    // unloaded.
    QPointer<StandIn> dialog = new StandIn(form.get(), 41, "", "");
    // The dialog is kept under the same code it hands over, so Edit would find it.
    Effects::Keep(41, dialog);
    onDialog("StandIn", [&](QDialog* d) {
        onPreview([&](Preview* p) { click(p, "cmdInsert"); });
        click(d, "cmdOK");
    });
    // Run returns once the dialog and its preview have closed.
    Effects::Run(dialog);
    // With both strings empty, Insert writes nothing, not even the leading space the other inserts
    // add.
    EXPECT_TEXT(body(), "<p id=\"p\">Hello</p>");
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(Handover, AJumpMenuStaysLoadedAfterInsertAndItsScriptGoesToTheBodyStart) {
    page("<p id='p'>Hello</p>");
    // The first string is the body start, the second the snippet.
    auto* menu =
        new StandIn(form.get(), 15, "<script id=\"s\">go()</script>", "<select id=\"j\"></select>");
    Effects::Keep(15, menu);
    onDialog("StandIn", [&](QDialog* d) {
        onPreview([&](Preview* p) {
            // The preview file puts the body start into the head, right after the charset
            // declaration.
            EXPECT_TRUE(TestSupport::readText(previewFile())
                            .startsWith("<HTML><HEAD><meta charset=\"utf-8\"><script "
                                        "id=\"s\">go()</script></HEAD>"));
            click(p, "cmdInsert");
        });
        click(d, "cmdOK");
    });
    Effects::Run(menu);
    // In the page, the body start goes first in the body, while the snippet goes in after Hello,
    // inside the paragraph.
    EXPECT_TEXT(body(), " <script id=\"s\">go()</script><p id=\"p\">Hello<select "
                        "id=\"j\"></select></p>");
    EXPECT_EQ(Effects::Loaded(15), menu);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->loads, 0); // kept, never loaded again
}

TEST_F(Handover, ACodeThatNamesNoDialogOnlyClosesThePreview) {
    page("<p id='p'>Hello</p>");
    // This dialog is kept under 16 but hands over code 7, for which Edit finds no dialog.
    auto* other = new StandIn(form.get(), 7, "", "<i>x</i>");
    Effects::Keep(16, other);
    onDialog("StandIn", [&](QDialog* d) {
        onPreview([&](Preview* p) { click(p, "cmdPrevious"); });
        click(d, "cmdOK");
    });
    Effects::Run(other); // returns: "Edit" finds no dialog for code 7
    // Edit with no dialog to go back to leaves this one kept and hidden.
    EXPECT_EQ(Effects::Loaded(16), other);
    EXPECT_FALSE(other->isVisible());
    EXPECT_TEXT(body(), "<p id=\"p\">Hello</p>");

    onDialog("StandIn", [&](QDialog* d) {
        onPreview([&](Preview* p) { click(p, "cmdInsert"); });
        click(d, "cmdOK");
    });
    Effects::Run(other);
    // The same kept dialog runs a second time and this time inserts its snippet.
    EXPECT_TEXT(body(), " <p id=\"p\">Hello<i>x</i></p>");
    EXPECT_EQ(Effects::Loaded(16), other); // Insert unloads only the preview
}
