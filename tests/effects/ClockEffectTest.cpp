// Insert > Special Effects > Digital Clock driven as a user would: the wizard, the
// preview with the clock running, Insert, Edit, the close box and Cancel.
#include "core/Module1.h"
#include "effects/Effects.h"
#include "effects/EffectsDriver.h"
#include "effects/frmDateTime.h"
#include "support/DialogDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWebEngineView>

using namespace EffectsDriver;

namespace {

// The message box text Insert is expected to show; the first test compares the captured box with
// it after the wizard closes.
const QString ClockBox =
    "A placeholder for the Digital Clock will be inserted into your Web page while you are "
    "editing it.\r\nYou will see the actual digital clock when you preview your page in your "
    "Web browser.";

// Each test drives the clock wizard through the main form's menu, reaching its controls by object
// name with field and click.
class ClockEffect : public WithMainForm {
protected:
    // The clock wizard is the second entry of the special effects submenu; withDialog checks that
    // it opens a frmDateTime.
    QAction* clockItem() const { return form->mnuSpecialEffectsSub[1]; }

    // qobject_cast gives null for any dialog that is not the clock wizard.
    static frmDateTime* wizard(QDialog* d) { return qobject_cast<frmDateTime*>(d); }
    static QString heading(QDialog* d) { return field<QLabel>(d, "lblHeading")->text(); }
    // value(0) gives a null item when no entry has exactly this text, instead of reading past an
    // empty list.
    static void chooseFormat(QDialog* d, const QString& format) {
        auto* list = field<QListWidget>(d, "lstDateTimeFormat");
        list->setCurrentItem(list->findItems(format, Qt::MatchExactly).value(0));
    }
    // The view gets the focus first so that Ctrl+Z, sent to its focus proxy, reaches the page; the
    // short pump lets the engine apply the undo before the body is read.
    void undo() {
        editor->view()->setFocus();
        QTest::keyClick(editor->view()->focusProxy(), Qt::Key_Z, Qt::ControlModifier);
        TestSupport::pump(30);
    }
};

// Seconds since midnight of "H:MM:SS" or of the preview's own clock.
int secondsOf(const QString& time) {
    // "13:05:09" splits into three parts and gives 13*3600 + 5*60 + 9 = 47109; text without
    // exactly three parts gives -1, which the caller's ASSERT_GE reports.
    const QStringList parts = time.split(':');
    if (parts.size() != 3)
        return -1;
    return parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt();
}
// The time is read from the preview's own JavaScript Date, the clock its script also reads.
int previewNow(Preview* p) {
    return p->WebBrowser1
        ->Evaluate("(function(){const d=new Date();"
                   "return d.getHours()*3600+d.getMinutes()*60+d.getSeconds();})()")
        .toInt();
}

} // namespace

TEST_F(ClockEffect, TheClockGoesInOnceAndOneUndoTakesItOut) {
    page("<p id='p'>Hello</p>");
    // A marker, so that a missing message box shows up as a plain mismatch at the check below.
    QString box = "<no message>";
    withDialog(clockItem(), "frmDateTime", [&](QDialog* d) {
        EXPECT_TEXT(heading(d), "Digital Clock - Step 1: Select Date and/or Time");
        click(d, "cmdNext");
        chooseFormat(d, "11/28/2001");
        click(d, "cmdNext");
        EXPECT_TEXT(heading(d), "Digital Clock - Step 3: Set clock properties");
        onPreview([&](Preview* p) {
            const QString file = TestSupport::readText(previewFile());
            EXPECT_TRUE(file.contains("<HEAD><meta charset=\"utf-8\"><SCRIPT LANGUAGE='JavaScript'>"
                                      "\r\nfunction DigitalClock()"));
            EXPECT_TRUE(file.contains("valign='middle'><LAYER ID='lyrClock' bgcolor=''>"));
            // The clock replaced its placeholder with today's date.
            const QString today = QDate::currentDate().toString("MM/dd/yyyy");
            EXPECT_TRUE(TestSupport::waitUntil([&] {
                return previewText(p, "#spnClock") == today;
            })) << qPrintable(previewText(p, "#spnClock"));
            TestSupport::acceptMessageBox(&box);
            click(p, "cmdInsert");
        });
        // Done on the properties step opens the preview; the callback above runs there and
        // inserts.
        click(d, "cmdNext"); // Done
    });
    EXPECT_TEXT(box, ClockBox);
    const QString page = body();
    EXPECT_TRUE(page.startsWith(" <script language=\"JavaScript\">\nfunction DigitalClock()\n"))
        << qPrintable(page.left(80));
    EXPECT_EQ(page.count("<script"), 1);
    EXPECT_EQ(page.count("id=\"spnClock\""), 1);
    EXPECT_EQ(page.count("Digital clock will be displayed here"), 1);
    EXPECT_TRUE(page.contains("<p id=\"p\">Hello<layer id=\"lyrClock\" bgcolor=\"\"></layer>"));
    // Insert unloads the wizard.
    EXPECT_EQ(Effects::Loaded(frmDateTime::Code), nullptr); // Insert unloads the wizard

    // The script, span and layer all came in as one edit, so one undo removes every part.
    undo();
    EXPECT_TEXT(body(), "<p id=\"p\">Hello</p>");
}

TEST_F(ClockEffect, TheClockTicksInThePreviewOnTheTwentyFourHourClock) {
    withDialog(clockItem(), "frmDateTime", [&](QDialog* d) {
        QTest::mouseClick(field<QLabel>(d, "Label9"), Qt::LeftButton); // time only
        click(d, "cmdNext");
        EXPECT_TEXT(heading(d), "Digital Clock - Step 2: Set Time format");
        click(d, "chkMilitaryTime");
        click(d, "chkShowSeconds");
        click(d, "cmdNext");
        onPreview([&](Preview* p) {
            const int before = previewNow(p);
            const QString shown = previewText(p, "#spnClock");
            const int clock = secondsOf(shown);
            ASSERT_GE(clock, 0) << qPrintable(shown);
            // Adding 86400 keeps the remainder non-negative across midnight: before 0 and clock
            // 86399 give lag 1, and before 100 and clock 101 give 86399, a clock one second ahead.
            const int lag = (before - clock + 86400) % 86400;
            EXPECT_TRUE(lag <= 1 || lag == 86399) << qPrintable(shown) << " at " << before;
            // Seconds tick.
            EXPECT_TRUE(
                TestSupport::waitUntil([&] { return previewText(p, "#spnClock") != shown; }, 3000));
            // The preview's close box inserts nothing, so no message box is awaited.
            p->close();
        });
        click(d, "cmdNext");
    });
}

TEST_F(ClockEffect, CancelInsertsNothingAndSaysNothingOfAPlaceholder) {
    page("<p id='p'>Hello</p>");
    // A value set before the wizard opens, to show that loading it leaves the pending strings
    // untouched.
    Module1::PendingSnippet = "<b>older</b>";
    QString box = "<no message>";
    withDialog(clockItem(), "frmDateTime", [&](QDialog* d) {
        // The wizard's load leaves the strings alone.
        EXPECT_TEXT(Module1::PendingSnippet, "<b>older</b>");
        TestSupport::acceptMessageBox(&box);
        click(d, "cmdCancel");
    });
    // The editor settles before the box is checked, so a late message would already have been
    // caught; clearModalWaiters then drops the unused waiter.
    ASSERT_TRUE(TestSupport::settle(editor));
    EXPECT_TEXT(box, "<no message>");
    TestSupport::clearModalWaiters();
    EXPECT_TEXT(body(), "<p id=\"p\">Hello</p>");
    EXPECT_EQ(Effects::Loaded(frmDateTime::Code), nullptr);
}

// With date and time the wizard has four steps; going back from the preview must bring the same
// dialog at step 4.
TEST_F(ClockEffect, EditComesBackToThePropertiesWithTheSameStepNumbers) {
    withDialog(clockItem(), "frmDateTime", [&](QDialog* d) {
        click(d, "optDateTime_2");
        click(d, "cmdNext");
        chooseFormat(d, "November 28");
        click(d, "cmdNext");
        click(d, "cmdNext");
        EXPECT_TEXT(heading(d), "Digital Clock - Step 4: Set clock properties");
        onPreview([&, d](Preview* p) {
            // Previous in the preview shows the existing wizard again, not a new one.
            onDialog("frmDateTime", [&, d](QDialog* again) {
                EXPECT_EQ(again, d);
                EXPECT_TEXT(heading(again), "Digital Clock - Step 4: Set clock properties");
                click(again, "cmdPrevious");
                EXPECT_TEXT(heading(again), "Digital Clock - Step 3: Set Time format");
                click(again, "cmdPrevious");
                EXPECT_TEXT(heading(again), "Digital Clock - Step 2: Set Date format");
                // Step 2 still lists its 12 date formats after the round trip.
                EXPECT_EQ(field<QListWidget>(again, "lstDateTimeFormat")->count(), 12);
                click(again, "cmdCancel");
            });
            click(p, "cmdPrevious");
        });
        click(d, "cmdNext");
    });
    // Cancel after Edit keeps what Done generated.
    EXPECT_EQ(Module1::PreviewSource, 4);
    EXPECT_TRUE(Module1::PendingBodyStart.contains("strMonthName + ' ' + intWeekday"));
    EXPECT_EQ(Effects::Loaded(frmDateTime::Code), nullptr);
}

// After the preview's close box the wizard stays loaded and keeps its settings until Cancel
// unloads it.
TEST_F(ClockEffect, AfterTheCloseBoxTheWizardComesBackAsLeftUntilItIsClosed) {
    withDialog(clockItem(), "frmDateTime", [&](QDialog* d) {
        click(d, "cmdNext");
        chooseFormat(d, "28/11/01");
        click(d, "cmdNext");
        // The color picker is answered with green, which the wizard keeps as "#008000".
        DialogDriver::pickColor(
            [&] { QTest::mouseClick(field<QLabel>(d, "lblBGColor"), Qt::LeftButton); },
            QColor(0, 0x80, 0));
        // The preview's close box inserts nothing: no message follows.
        onPreview([&](Preview* p) { p->close(); });
        click(d, "cmdNext");
    });
    // Closing the preview did not unload the wizard, so the next menu choice brings back the same
    // one.
    ASSERT_NE(Effects::Loaded(frmDateTime::Code), nullptr);
    withDialog(clockItem(), "frmDateTime", [&](QDialog* d) {
        EXPECT_EQ(wizard(d)->BackColorHex, "#008000");
        EXPECT_TEXT(heading(d), "Digital Clock - Step 3: Set clock properties");
        click(d, "cmdCancel");
    });
    // Closed, the wizard forgets its colours: the next clock starts without them.
    withDialog(clockItem(), "frmDateTime", [&](QDialog* d) {
        EXPECT_EQ(wizard(d)->BackColorHex, "");
        EXPECT_TEXT(heading(d), "Digital Clock - Step 1: Select Date and/or Time");
        click(d, "cmdCancel");
    });
}

// Font, size and padding fields get quotes, markup, a closing script tag and non-ASCII letters.
TEST_F(ClockEffect, HostileFontTextsLeaveTheClockWorking) {
    page("<p id='p'>Hello</p>");
    withDialog(clockItem(), "frmDateTime", [&](QDialog* d) {
        click(d, "optDateTime_1");
        click(d, "cmdNext");
        click(d, "cmdNext");
        field<QComboBox>(d, "cboFont")->setEditText("Tom's \"font\" </SCRIPT><b>&amp; Ωж");
        // A font size that is not a number must leave the script running.
        field<QComboBox>(d, "cboFontSize")->setEditText("abc");
        field<QLineEdit>(d, "txtPadding")->setText("'x\"");
        onPreview([&](Preview* p) {
            // The script ran: the time replaced the placeholder.
            const QRegularExpression time("^\\d{1,2}:\\d\\d$");
            EXPECT_TRUE(TestSupport::waitUntil([&] {
                return time.match(previewText(p, "#spnClock")).hasMatch();
            })) << qPrintable(previewText(p, "#spnClock"));
            // One script element means the font text's closing tag neither ended the clock's
            // script nor began another.
            EXPECT_EQ(p->WebBrowser1->Evaluate("document.scripts.length").toInt(), 1);
            TestSupport::acceptMessageBox();
            click(p, "cmdInsert");
        });
        click(d, "cmdNext");
    });
    // The inserted body has exactly one script, opened and closed once, with its placeholder text
    // intact.
    const QString page = body();
    EXPECT_EQ(page.count("<script"), 1);
    EXPECT_EQ(page.count("</script>"), 1);
    // The clock's spans close before the paragraph does, so the field texts broke no markup.
    EXPECT_TRUE(page.contains("Digital clock will be displayed here</span></span>\n</p>"))
        << qPrintable(page.right(200));
}
