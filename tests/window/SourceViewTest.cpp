// The source view: its own stored window geometry, Save putting the edited source back
// into the page (changed, path kept) and Cancel leaving the page alone.
#include "platform/DHTMLEdit.h"
#include "platform/Twips.h"
#include "support/TestSupport.h"
#include "window/MainForm.h"
#include "window/frmViewSource.h"

#include <QAction>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// The settings application key under which the view's window values are kept.
const QString App = "TSLY";

// The skipped-failure trace of a while, besides whoever else reads the log.
QStringList traced;
// The handler that was installed before keepTrace. keepTrace forwards every message to it.
QtMessageHandler traceBefore = nullptr;
void keepTrace(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only messages of the tessaly.skipped category are kept. All messages still go on to the
    // earlier handler.
    if (QByteArray(context.category) == "tessaly.skipped")
        traced << text;
    traceBefore(type, context, text);
}

class SourceView : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are reset so that geometry stored by one test does not reach the next. The
        // editor stands alone, with no main window.
        resetSettings();
        editor.resize(600, 400);
        editor.show();
    }
    void TearDown() override { clearModalWaiters(); }
    static QSize threeQuartersOfTheScreen() {
        const QSize s = QGuiApplication::primaryScreen()->geometry().size();
        // Computed through twips, truncated after taking three quarters. The expected pixel sizes
        // therefore match the view's own twip arithmetic exactly.
        return {Twips::toPixels(int(0.75 * Twips::fromPixels(s.width()))),
                Twips::toPixels(int(0.75 * Twips::fromPixels(s.height())))};
    }
    // Opens the view on the page, lets act work in it, then closes it.
    void withView(const std::function<void(frmViewSource&)>& act) {
        // The view lives on the stack and is destroyed when withView returns, so whatever closing
        // stores is in the settings before the caller reads them. pump(50) lets it show and lay
        // out before act runs.
        frmViewSource view(&editor);
        view.show();
        pump(50);
        act(view);
    }
    // A value never written is compared as "<unset>".
    QString stored(const QString& key) { return setting(App, "Window", key); }
    DHTMLEdit editor;
};

} // namespace

TEST_F(SourceView, FirstUseCoversThreeQuartersOfTheScreenAtTheTopLeft) {
    withView([&](frmViewSource& view) {
        EXPECT_EQ(view.objectName(), "frmViewSource");
        EXPECT_EQ(view.windowTitle(), "Source");
        EXPECT_EQ(view.frameGeometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(view.frameGeometry().size(), threeQuartersOfTheScreen());
        view.cmdCancel->click();
    });
    // Closing stores the geometry, in twips.
    EXPECT_EQ(stored("ViewSrcLeftXCoord"), "0");
    EXPECT_EQ(stored("ViewSrcLeftYCoord"), "0");
    EXPECT_EQ(stored("ViewSrcWindowXSize"),
              QString::number(Twips::fromPixels(threeQuartersOfTheScreen().width())));
    EXPECT_EQ(stored("ViewSrcWindowYSize"),
              QString::number(Twips::fromPixels(threeQuartersOfTheScreen().height())));
    // Opened again, it has the size it was left at, its frame included.
    for (int i = 0; i < 2; ++i)
        withView([&](frmViewSource& view) {
            pump(200);
            EXPECT_EQ(view.frameGeometry().size(), threeQuartersOfTheScreen()) << "opening " << i;
            view.close();
        });
}

// At 15 twips a pixel, 1500 and 750 place the frame at (100, 50) and 4500 gives a height of 300.
// The stored width of 5000 is not used: the width stays three quarters of the screen.
TEST_F(SourceView, StoredGeometryIsUsedExceptTheDesignSize) {
    storeSetting(App, "Window", "ViewSrcLeftXCoord", "1500");
    storeSetting(App, "Window", "ViewSrcLeftYCoord", "750");
    storeSetting(App, "Window", "ViewSrcWindowXSize", "5000");
    storeSetting(App, "Window", "ViewSrcWindowYSize", "4500");
    withView([&](frmViewSource& view) {
        EXPECT_EQ(view.frameGeometry().topLeft(), QPoint(100, 50));
        EXPECT_EQ(view.frameGeometry().width(), threeQuartersOfTheScreen().width());
        EXPECT_EQ(view.frameGeometry().height(), 300);
        // The controls follow the window's outer size.
        const int outer = view.frameGeometry().width();
        EXPECT_EQ(view.txtSource->size(),
                  QSize(outer - Twips::toPixels(350), 300 - Twips::toPixels(1200)));
        EXPECT_EQ(view.cmdCancel->pos(),
                  QPoint(outer - Twips::toPixels(1500), 300 - Twips::toPixels(900)));
        EXPECT_EQ(view.cmdSave->pos(),
                  QPoint(outer - Twips::toPixels(2950), 300 - Twips::toPixels(900)));
        view.close();
    });
    // After closing, the given values read back unchanged.
    EXPECT_EQ(stored("ViewSrcLeftXCoord"), "1500");
    EXPECT_EQ(stored("ViewSrcWindowYSize"), "4500");
}

// "left" gives x 0. "wide" counts as zero, so the width falls back to three quarters of the
// screen, as on first use.
TEST_F(SourceView, UnreadableNumbersCountAsZero) {
    storeSetting(App, "Window", "ViewSrcLeftXCoord", "left");
    storeSetting(App, "Window", "ViewSrcWindowXSize", "wide");
    withView([&](frmViewSource& view) {
        EXPECT_EQ(view.frameGeometry().x(), 0);
        EXPECT_EQ(view.frameGeometry().width(), threeQuartersOfTheScreen().width());
        view.close();
    });
}

TEST_F(SourceView, SaveReplacesThePageMarksItChangedAndKeepsItsPath) {
    QTemporaryDir dir;
    const QString page = dir.filePath("page.htm");
    writeText(page, "<html><head><title>T</title></head><body><p>before</p></body></html>");
    editor.LoadDocument(page);
    withView([&](frmViewSource& view) {
        const QString shown = view.txtSource->toPlainText();
        EXPECT_TRUE(shown.contains("<p>before</p>")) << qPrintable(shown);
        EXPECT_EQ(view.txtSource->lineWrapMode(), QPlainTextEdit::NoWrap);
        QString edited = shown;
        // The script holds a bare "<", so the edit must go in as HTML, not as escaped text.
        edited.replace("<p>before</p>", "<p>after</p><script>var a = 1 < 2;</script>");
        view.txtSource->setPlainText(edited);
        view.cmdSave->click();
        EXPECT_FALSE(view.isVisible());
    });
    EXPECT_EQ(bodyHTML(&editor), "<p>after</p><script>var a = 1 < 2;</script>");
    EXPECT_TRUE(editor.IsDirty());
    // The path is kept in its absolute form.
    EXPECT_EQ(editor.CurrentDocumentPath(), QFileInfo(page).absoluteFilePath());
    // Closing through Save stores the geometry too.
    EXPECT_NE(stored("ViewSrcWindowXSize"), "<unset>");

    // The first keys go into the new page; the edit is one undo step.
    caretAtEnd(&editor, "p");
    typeText(&editor, "!");
    EXPECT_TRUE(waitUntil([&] { return bodyHTML(&editor).startsWith("<p>after!</p>"); }))
        << qPrintable(bodyHTML(&editor));
    // The first undo takes back "!", the second the whole source replacement, the title included.
    // Redo brings the replacement back.
    editor.ExecCommand(DECMD_UNDO, OLECMDEXECOPT_DODEFAULT);
    EXPECT_EQ(bodyHTML(&editor), "<p>after</p><script>var a = 1 < 2;</script>");
    editor.ExecCommand(DECMD_UNDO, OLECMDEXECOPT_DODEFAULT);
    EXPECT_EQ(bodyHTML(&editor), "<p>before</p>");
    EXPECT_EQ(editor.DOM().title(), "T");
    editor.ExecCommand(DECMD_REDO, OLECMDEXECOPT_DODEFAULT);
    EXPECT_EQ(bodyHTML(&editor), "<p>after</p><script>var a = 1 < 2;</script>");
}

TEST_F(SourceView, SaveWithUnchangedTextChangesNothingAndKeepsUndo) {
    // The \r\n inside <pre> may come back from the text box in another form, and that still must
    // not count as an edit.
    const QString html = "<html><head></head><body><pre>a\r\nb</pre><p id=\"x\">same</p></body>"
                         "</html>";
    editor.setDocumentHTML(html, false);
    const QString before = editor.DocumentHTML();
    withView([&](frmViewSource& view) { view.cmdSave->click(); });
    EXPECT_EQ(editor.DocumentHTML(), before);
    EXPECT_FALSE(editor.IsDirty());

    // A real edit, made before the view opens. An unchanged Save afterwards must keep the page
    // dirty and leave the edit on the undo stack.
    editor.DOM().selection().createRange().pasteHTML("<b>new</b>");
    const QString edited = editor.DocumentHTML();
    withView([&](frmViewSource& view) { view.cmdSave->click(); });
    EXPECT_EQ(editor.DocumentHTML(), edited);
    EXPECT_TRUE(editor.IsDirty()); // a change made before stays a change
    ASSERT_EQ(editor.QueryStatus(DECMD_UNDO), DECMDF_ENABLED);
    editor.ExecCommand(DECMD_UNDO, OLECMDEXECOPT_DODEFAULT);
    EXPECT_EQ(editor.DocumentHTML(), before);
}

TEST_F(SourceView, ASaveThePageRefusesIsToldInTheUsersWordsAndTheEditStays) {
    editor.setDocumentHTML("<html><head></head><body><p>as it was</p></body></html>", false);
    // The editing script refuses the text, as when a text sent in pieces did not arrive.
    editor.runScript(
        "__tsly.write = function () { throw new Error('The text 7 did not arrive'); }; 1");
    const QString edited = "<html><head></head><body><p>edited</p></body></html>";
    traced.clear();
    // The trace is caught only while the view works, and the earlier handler is put back
    // afterwards.
    traceBefore = qInstallMessageHandler(keepTrace);
    withView([&](frmViewSource& view) {
        view.txtSource->setPlainText(edited);
        QString told;
        acceptMessageBox(&told);
        view.cmdSave->click();
        EXPECT_TEXT(told, "Your changes to the source could not be put into the Web page. They "
                          "are still here: choose Save to try again, or Cancel to leave the "
                          "page as it was.");
        // The view stays open with the edited text, so Save can be tried again.
        EXPECT_TRUE(view.isVisible());
        EXPECT_TEXT(view.txtSource->toPlainText(), edited);
    });
    qInstallMessageHandler(traceBefore);
    EXPECT_TEXT(bodyHTML(&editor), "<p>as it was</p>");
    // What the script said is in the trace.
    EXPECT_TRUE(traced.join('\n').contains("The text 7 did not arrive"))
        << qPrintable(traced.join('\n'));
}

TEST_F(SourceView, CancelLeavesThePage) {
    editor.setDocumentHTML("<html><head></head><body><p>as it was</p></body></html>", false);
    withView([&](frmViewSource& view) {
        view.txtSource->setPlainText("<html><body>thrown away</body></html>");
        view.cmdCancel->click();
    });
    EXPECT_EQ(bodyHTML(&editor), "<p>as it was</p>");
    EXPECT_FALSE(editor.IsDirty());
    // Cancel also stores the geometry.
    EXPECT_NE(stored("ViewSrcLeftXCoord"), "<unset>");
}

TEST_F(SourceView, TheViewMenuOpensItOnTheMainWindowsPage) {
    MainForm form;
    form.show();
    form.DHTMLEdit1->setDocumentHTML("<html><body><p>main page</p></body></html>", false);
    QString shown;
    whenModal([&](QWidget* w) {
        // An ASSERT here leaves only the handler, not the test.
        ASSERT_EQ(w->objectName(), "frmViewSource");
        shown = child<QPlainTextEdit>(w, "txtSource")->toPlainText();
        child<QPushButton>(w, "cmdCancel")->click();
    });
    // ViewSub[2] opens the view on the main window's editor. The handler reads its text and
    // cancels it.
    form.ViewSub[2]->trigger();
    EXPECT_TRUE(shown.contains("<p>main page</p>")) << qPrintable(shown);
    form.DHTMLEdit1->setDocumentHTML("<html><body></body></html>", false);
}
