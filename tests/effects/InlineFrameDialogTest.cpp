// Insert > Special Effects > Inline Frame, driven as a user would: its defaults, its
// checks, browsing, and the frame's page showing in the preview.
#include "core/Module1.h"
#include "effects/EffectsDriver.h"
#include "platform/Help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>

using namespace EffectsDriver;

namespace {

// fillRequired fills the three fields that OK checks before accepting: the source, the width and
// the height.
class InlineFrameDialog : public WithMainForm {
protected:
    // Text1 is the width and Text2 the height. The snippet in the preview test shows 300 and 200
    // coming out as width="300" and height="200".
    void fillRequired(QDialog* d, const QString& source) {
        field<QComboBox>(d, "Combo1")->setEditText(source);
        field<QLineEdit>(d, "Text1")->setText("300");
        field<QLineEdit>(d, "Text2")->setText("200");
    }
    // The text of the frame's page in the preview, once it has loaded ("" until then).
    static QString frameText(Preview* p) {
        // The script runs in the preview's browser. It returns '' while there is no iframe, no
        // loaded document or no body, so callers can poll it until the text appears.
        return p->WebBrowser1
            ->Evaluate("(function(){const f=document.querySelector('iframe');"
                       "const d=f && f.contentDocument; return d && d.body ?"
                       " d.body.textContent : '';})()")
            .toString();
    }
};

} // namespace

// Checks the defaults, then the help topic, and ends with Cancel so nothing is handed over.
TEST_F(InlineFrameDialog, OpensWithItsDefaults) {
    withDialog(frameItem(), "frmIframe", [&](QDialog* d) {
        EXPECT_TEXT(field<QLabel>(d, "lblHeading")->text(), "Inline Frame");
        EXPECT_TEXT(field<QLabel>(d, "lblHeadingText")->text(),
                    "An Inline Frame is a frame that floats on your Web page.  The frame "
                    "contains any Web page of your choice.  Only Internet Explorer supports "
                    "Inline Frames.");
        auto* align = field<QComboBox>(d, "Combo2");
        ASSERT_EQ(align->count(), 6);
        EXPECT_EQ(align->itemText(0), "None");
        EXPECT_EQ(align->itemText(5), "Bottom");
        EXPECT_EQ(align->currentText(), "None");
        EXPECT_FALSE(field<QCheckBox>(d, "Check1")->isChecked());
        EXPECT_FALSE(field<QCheckBox>(d, "Check2")->isChecked());
        EXPECT_EQ(field<QCheckBox>(d, "Check2")->text(), "Frame Border:");
        EXPECT_EQ(field<QToolButton>(d, "cmdBrowse")->toolTip(), "Browse for local Web page...");
        EXPECT_EQ(field<QToolButton>(d, "cmdFavorites")->toolTip(),
                  "Browse Internet Explorer Favorites...");
        EXPECT_TRUE(field<QPushButton>(d, "cmdOK")->isDefault());
        field<QToolButton>(d, "cmdHelp")->click();
        EXPECT_EQ(Help::ShownTopic(), 34);
        click(d, "cmdCancel");
    });
}

TEST_F(InlineFrameDialog, TheSourceIsAskedForFirstThenTheSize) {
    withDialog(frameItem(), "frmIframe", [&](QDialog* d) {
        // Focus starts in the source box, so the user can type the address at once.
        EXPECT_EQ(d->focusWidget(), field<QComboBox>(d, "Combo1")) << "the first box at once";
        EXPECT_TEXT(answerWhile([&] { click(d, "cmdOK"); }),
                    "Please enter Source URL in the box below.");
        EXPECT_EQ(d->focusWidget(), field<QComboBox>(d, "Combo1"));
        field<QComboBox>(d, "Combo1")->setEditText("a.htm");
        field<QLineEdit>(d, "Text1")->setText("300");
        // Focus is moved to Text6 first, to prove that the refused OK moves it back to the width
        // box that failed the check.
        field<QLineEdit>(d, "Text6")->setFocus();
        EXPECT_TEXT(answerWhile([&] { click(d, "cmdOK"); }),
                    "Please enter Frame width and height in the appropriate box below.");
        EXPECT_EQ(d->focusWidget(), field<QLineEdit>(d, "Text1"));
        EXPECT_TRUE(d->isVisible());
        // A refused OK leaves the dialog open and hands over no snippet.
        EXPECT_EQ(Module1::PendingSnippet, "");
        click(d, "cmdCancel");
    });
}

TEST_F(InlineFrameDialog, BrowseAndFavouritesFillTheSourceAndCancellingKeepsIt) {
    // The page name contains a space, so the test shows that the path is taken into the box
    // unchanged.
    const QString page = previewDir.path() + "/local page.htm";
    TestSupport::writeText(page, "<p>local</p>");
    const QString shortcut = previewDir.path() + "/site.url";
    // For Favorites, the source comes from the URL= line of the shortcut file, not from the file's
    // path.
    TestSupport::writeText(shortcut, "[InternetShortcut]\r\nURL=http://example.com/Page\r\n");
    withDialog(frameItem(), "frmIframe", [&](QDialog* d) {
        auto* source = field<QComboBox>(d, "Combo1");
        browse(d, "cmdBrowse", page);
        EXPECT_EQ(source->currentText(), page);
        // An empty choice stands for a cancelled browse, and the box keeps its last value each
        // time.
        browse(d, "cmdBrowse", "");
        EXPECT_EQ(source->currentText(), page);
        browse(d, "cmdFavorites", shortcut);
        EXPECT_EQ(source->currentText(), "http://example.com/Page");
        browse(d, "cmdFavorites", "");
        EXPECT_EQ(source->currentText(), "http://example.com/Page");
        EXPECT_EQ(d->focusWidget(), source);
        click(d, "cmdCancel");
    });
}

TEST_F(InlineFrameDialog, ThePreviewShowsALocalPageInTheFrame) {
    page("<p id='p'>Hello</p>");
    const QString inner = previewDir.path() + "/inner.htm";
    TestSupport::writeText(inner, "<html><body>Inner page text</body></html>");
    withDialog(frameItem(), "frmIframe", [&](QDialog* d) {
        // "Center" becomes align="center" and the clicked Check1 gives scrolling="yes". Check2 is
        // left clear, which gives frameborder="0".
        fillRequired(d, inner);
        field<QComboBox>(d, "Combo2")->setCurrentText("Center");
        field<QCheckBox>(d, "Check1")->click();
        onPreview([&](Preview* p) {
            // The frame loads on its own after the preview opens, so the test polls for up to 5000
            // ms and prints the text it last saw if the wait fails.
            EXPECT_TRUE(
                TestSupport::waitUntil([&] { return frameText(p) == "Inner page text"; }, 5000))
                << qPrintable(frameText(p));
            click(p, "cmdInsert");
        });
        click(d, "cmdOK");
    });
    // The handed-over snippet uses CRLF line ends and puts an empty line between the tags, because
    // Text6 is left empty here.
    EXPECT_TEXT(Module1::PendingSnippet,
                "<iframe src=\"" + inner +
                    "\" height=\"200\" width=\"300\" frameborder=\"0\" "
                    "scrolling=\"yes\" align=\"center\">\r\n\r\n</iframe>");
    // Insert from the preview places exactly one iframe inside the #p paragraph in the editor.
    EXPECT_EQ(TestSupport::js(editor, "document.querySelectorAll('#p iframe').length").toInt(), 1);
}

TEST_F(InlineFrameDialog, AnAddressThatDoesNotAnswerNeitherHangsNorLosesThePage) {
    page("<p id='p'>Hello</p>");
    // The server's port is closed again at once, so a connection to it is refused straight away
    // instead of waiting for a timeout.
    QTcpServer probe; // a port that was free a moment ago: nothing listens there now
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    withDialog(frameItem(), "frmIframe", [&](QDialog* d) {
        fillRequired(d, QString("http://127.0.0.1:%1/missing.htm").arg(port));
        // The frame text mixes markup, quotes, an ampersand and non-ASCII characters, to check
        // that none of them is escaped or altered.
        field<QLineEdit>(d, "Text6")->setText("<b>No frames</b> \"here\" & 日本");
        onPreview([&](Preview* p) {
            EXPECT_EQ(
                p->WebBrowser1->Evaluate("document.querySelectorAll('iframe').length").toInt(), 1);
            click(p, "cmdInsert");
        });
        click(d, "cmdOK");
    });
    // The frame lands inside the paragraph, right after "Hello". With Check1 clear, the tag ends
    // in scrolling="no".
    EXPECT_TRUE(body().startsWith(" <p id=\"p\">Hello<iframe src=\"http://127.0.0.1:"))
        << qPrintable(body());
    // The frame's content is raw text: it stays exactly as typed.
    EXPECT_TRUE(
        body().endsWith("scrolling=\"no\">\n<b>No frames</b> \"here\" & 日本\n</iframe></p>"))
        << qPrintable(body());
}

// The arrows keep each value between 0 and 100. The loop checks both boxes with the spin control
// that drives each one.
TEST_F(InlineFrameDialog, TheSpaceArrowsTakeATypedNumberBeyondAnEndToThatEnd) {
    withDialog(frameItem(), "frmIframe", [&](QDialog* d) {
        for (const auto& [boxName, arrowsName] :
             {std::pair<QString, QString>{"Text4", "UpDown1"}, {"Text3", "UpDown2"}}) {
            SCOPED_TRACE(qPrintable(boxName));
            auto* box = field<QLineEdit>(d, boxName);
            auto* arrows = field<QSpinBox>(d, arrowsName);
            ASSERT_TRUE(arrows->isVisible());
            // The mouse on the upper or the lower arrow, typing in the box between.
            auto press = [&](const QString& typed, bool up) {
                box->selectAll();
                QTest::keyClicks(box, typed);
                QTest::mouseClick(arrows, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(arrows->width() / 2, arrows->height() * (up ? 1 : 3) / 4));
                return box->text();
            };
            // 99999999999 clamps to 100 in either direction, and so does 101 going up. Below zero
            // clamps to 0. " 042 " is read as 42, so up gives 43; 42 down gives 41.
            EXPECT_TEXT(press("99999999999", true), "100");
            EXPECT_TEXT(press("99999999999", false), "100");
            EXPECT_TEXT(press("101", true), "100");
            EXPECT_TEXT(press("-99999999999", true), "0");
            EXPECT_TEXT(press("-3", false), "0");
            EXPECT_TEXT(press(" 042 ", true), "43");
            EXPECT_TEXT(press("42", false), "41");
            EXPECT_TEXT(press("100", true), "100");
            EXPECT_TEXT(press("abc", true), "1"); // no number: from the minimum
        }
        // Both boxes hold "1" from the last press when OK is clicked, which the snippet check
        // below relies on.
        fillRequired(d, "a.htm");
        // The preview is closed without inserting, yet OK still hands over the snippet.
        onPreview([](Preview* p) { p->close(); });
        click(d, "cmdOK");
    });
    EXPECT_TRUE(Module1::PendingSnippet.contains("vspace=\"1\" hspace=\"1\""))
        << qPrintable(Module1::PendingSnippet);
}
