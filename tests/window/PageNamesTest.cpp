// A page is a page whatever its file is called, and the file dialogs take the name typed
// as one file's name: driven through File > Open, typing, Save and Save As as a user would.
#include "core/Module1.h"
#include "support/MainFormFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace TestSupport;

namespace {

class PageNames : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Open forgets the page's save method: every save asks nothing.
        storeSetting(Module1::AppKey, "Misc", "PublishLocal", "AbsolutePath");
        dove = dataPath("corpus/introduction-to-html/structuring-a-page-of-content-finished/"
                        "dove.png");
    }
    void TearDown() override {
        Module1::PublishLocalMode.clear();
        MainFormTest::TearDown();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // Answers the next file dialog: goes to the folder of target, chooses the filter given
    // (1-based; 0 leaves it), types the file's name key by key and presses Enter. A dialog
    // that does not take the name is a failure, unless refused says it must not; it is then
    // cancelled.
    void answerFileDialog(const QString& target, int filter = 0, bool refused = false) {
        whenModal([=, this](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_TRUE(dialog) << "expected a file dialog, got " << qPrintable(w->objectName());
            dialog->setDirectory(QFileInfo(target).absolutePath());
            const QString name = QFileInfo(target).fileName();
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            while (filter > 0 && types->currentIndex() != filter - 1)
                QTest::keyClick(types,
                                types->currentIndex() < filter - 1 ? Qt::Key_Down : Qt::Key_Up);
            auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, name);
            // The list of names that start so, when the folder's listing has come in time,
            // would take the Enter: the user has read it and closes it first.
            if (QCompleter* names = box->completer(); names && names->popup()->isVisible())
                names->popup()->hide();
            // What the dialog itself says about the name comes while Enter is pressed.
            QTimer said;
            said.setInterval(20);
            QObject::connect(&said, &QTimer::timeout, [this] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box) {
                    messages << box->text();
                    box->close();
                }
            });
            said.start();
            QTest::keyClick(box, Qt::Key_Return);
            if (dialog->isVisible()) {
                EXPECT_TRUE(refused) << "the dialog did not take " << qPrintable(name);
                dialog->reject();
            } else {
                EXPECT_FALSE(refused) << "the dialog took " << qPrintable(name);
            }
        });
        // Whatever comes after it (a load error, a save error) is recorded, not waited on.
        whenModal([this](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            messages << (box ? box->text() : w->objectName());
            w->close();
        });
    }
    void open(const QString& name, bool refused = false) {
        answerFileDialog(name, 0, refused);
        form->FileOpen_Click();
        pump(100);
        clearModalWaiters();
    }
    bool saveAs(const QString& name, int filter = 0) {
        answerFileDialog(name, filter);
        const bool saved = form->SavePage(true);
        pump(100);
        clearModalWaiters();
        return saved;
    }
    // The keys typed have reached the page (under load they may take a moment).
    bool typedIn(const QString& ending) {
        return waitUntil([&] { return paragraph().endsWith(ending); }, 10000);
    }
    QString paragraph() {
        return js(editor, "document.getElementById('p').textContent").toString();
    }
    int picturesShown() {
        return js(editor, "Array.from(document.images).filter(i => i.naturalWidth > 0).length")
            .toInt();
    }

    QTemporaryDir dir;
    QString dove;
    QStringList messages;
};

} // namespace

TEST_F(PageNames, APageOfAnyNameIsOpenedEditedAndSavedAsAPage) {
    ASSERT_TRUE(QFile::copy(dove, path("dove.png")));
    QString paragraphs;
    for (int i = 0; i < 60; ++i)
        paragraphs += QString("<p>Paragraph %1 of the page, long enough to count.</p>\n").arg(i);
    const QByteArray page = "<html><head><title>T</title></head><body><p id=\"p\">Caf\xC3\xA9 "
                            "<b>bold</b> tail</p><img src=\"dove.png\">\n" +
                            paragraphs.toUtf8() + "</body></html>\n";
    struct Named {
        QString name;
        QByteArray bytes;
        QByteArray kept; // what the saved file must hold
    };
    const QList<Named> pages = {
        {"mypage", page, "Caf\xC3\xA9 <b>bold</b> tail!</p>"},
        {"notes.txt", page, "Caf\xC3\xA9 <b>bold</b> tail!</p>"},
        {".htm.txt", page, "Caf\xC3\xA9 <b>bold</b> tail!</p>"},
        {"it's & = + #1.xhtml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n<html "
         "xmlns=\"http://www.w3.org/1999/xhtml\">" +
             page.mid(6),
         "Caf\xC3\xA9 <b>bold</b> tail!</p>"},
        // A Western page without a set of its own: read in the engine's default set and
        // written back in it, the euro sign included.
        {"western.php", QByteArray(page).replace("Caf\xC3\xA9", "Caf\xE9 \x80"),
         "Caf\xE9 \x80 <b>bold</b> tail!</p>"},
    };
    for (const Named& p : pages) {
        SCOPED_TRACE(p.name.toStdString());
        writeBytes(path(p.name), p.bytes);
        messages.clear();
        open(path(p.name));
        ASSERT_EQ(messages, QStringList{});
        ASSERT_EQ(editor->CurrentDocumentPath(), path(p.name));
        EXPECT_TRUE(waitUntil([this] { return picturesShown() == 1; }, 10000))
            << "the picture beside the page does not show";
        EXPECT_EQ(editor->UnreadableCharacters(), 0);
        caretAtEnd(editor, "#p");
        typeText(editor, "!");
        ASSERT_TRUE(typedIn("!"));
        form->FileSave_Click();
        const QByteArray saved = readBytes(path(p.name));
        EXPECT_TRUE(saved.contains(p.kept)) << saved.left(400).constData();
        EXPECT_TRUE(saved.contains("<p>Paragraph 59 of the page, long enough to count.</p>"));
        EXPECT_FALSE(saved.contains("&lt;")) << "saved as text: " << saved.left(200).constData();
        EXPECT_FALSE(editor->IsDirty());
        // The save's reload shows the page as a page again.
        EXPECT_EQ(js(editor, "document.querySelector('#p b').textContent").toString(), "bold");
    }
    // A file that is no page is still refused, whatever its name.
    writeBytes(path("photo.txt"), readBytes(dove));
    messages.clear();
    open(path("photo.txt"));
    EXPECT_EQ(messages, QStringList{"Error occurred while loading document: The file is not a "
                                    "Web page."});
}

TEST_F(PageNames, SaveAsWithTheHtmlFilesChosenGivesATypedNameItsEnding) {
    page("<p id=\"p\">Mine <i>own</i></p>");
    ASSERT_TRUE(saveAs(path("mypage")));
    EXPECT_TRUE(QFile::exists(path("mypage.html")));
    EXPECT_FALSE(QFile::exists(path("mypage")));
    EXPECT_EQ(editor->CurrentDocumentPath(), path("mypage.html"));
    open(path("mypage.html"));
    EXPECT_EQ(js(editor, "document.querySelector('#p i').textContent").toString(), "own");

    // A name with an ending of its own keeps it; so does a name that is only an ending.
    ASSERT_TRUE(saveAs(path("other.htm")));
    ASSERT_TRUE(saveAs(path(".html")));
    EXPECT_TRUE(QFile::exists(path("other.htm")));
    EXPECT_TRUE(QFile::exists(path(".html")));
    EXPECT_FALSE(QFile::exists(path("other.htm.html")));
    EXPECT_FALSE(QFile::exists(path(".html.html")));

    // With "All Files" chosen the name is written as typed, and still reopens as a page.
    ASSERT_TRUE(saveAs(path("plain"), 1));
    EXPECT_TRUE(QFile::exists(path("plain")));
    EXPECT_FALSE(QFile::exists(path("plain.html")));
    open(path("plain"));
    EXPECT_EQ(js(editor, "document.querySelector('#p i').textContent").toString(), "own");
    EXPECT_EQ(messages, QStringList{});
}

TEST_F(PageNames, ANameWithDoubleQuotesIsOneFileInTheOpenAndSaveDialogs) {
    page("<p id=\"p\">Quoted</p>");
    ASSERT_TRUE(saveAs(path("c'opy \"w\".html")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"c'opy \"w\".html"});
    EXPECT_TRUE(readText(path("c'opy \"w\".html")).contains("<p id=\"p\">Quoted</p>"));
    EXPECT_EQ(editor->CurrentDocumentPath(), path("c'opy \"w\".html"));

    // A quoted name without an ending gets the chosen type's, like any other.
    ASSERT_TRUE(saveAs(path("say \"hi\"")));
    EXPECT_TRUE(QFile::exists(path("say \"hi\".html")));

    writeText(path("it's \"q\".html"), "<html><body><p id=\"q\">Found</p></body></html>");
    page("<p>another</p>");
    open(path("it's \"q\".html"));
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(editor->CurrentDocumentPath(), path("it's \"q\".html"));
    EXPECT_EQ(js(editor, "document.getElementById('q').textContent").toString(), "Found");

    // A quoted name of no file cannot be opened: the dialog says so, and nothing changes.
    open(path("\"none\" here.html"), true);
    EXPECT_EQ(messages, QStringList{"\"none\" here.html\nFile not found.\nPlease verify the "
                                    "correct file name was given."});
    EXPECT_EQ(editor->CurrentDocumentPath(), path("it's \"q\".html"));
}
