// Writing a page file: its own character set with nothing lost, and a write that either
// replaces the old file whole or leaves it as it was. The page's file in the window: a
// version another program wrote is replaced only when the user says so, a pipe or device
// named as the page or by it is never read, and a page reached through a link is saved
// where the link leads.
#include "core/Module1.h"
#include "core/PageFile.h"
#include "platform/PlatformError.h"
#include "support/DialogDriver.h"
#include "support/MainFormFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace TestSupport;
using DialogDriver::chooseFile;
using Module1::PublishLocalMode;

namespace {

int32_t writeError(const QString& path, const QByteArray& bytes) {
    try {
        PageFile::Write(path, bytes);
    } catch (const PlatformError& e) {
        return e.Number;
    }
    return 0;
}

const QFileDevice::Permissions ReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

} // namespace

TEST(PageEncoding, AWesternPageKeepsItsLettersInItsOwnSet) {
    const QString html = QString::fromUtf8("<p>café naïve € “quoted” – ÿ</p>");
    EXPECT_EQ(PageFile::Encode(html, "windows-1252"),
              QByteArray("<p>caf\xE9 na\xEFve \x80 \x93quoted\x94 \x96 \xFF</p>"));
}

TEST(PageEncoding, CharactersTheSetCannotHoldReadBackTheSame) {
    const QString html = QString::fromUtf8(
        "<html><head><title>α</title><style>p::before { content: \"α\" }</style>"
        "<script type=\"text/javascript\" title=\"β\">var s = \"α😀\";</script></head>"
        "<body><!-- ω --><p title=\"γ\">é α 😀</p><SCRIPT>x('δ')</SCRIPT></body></html>");
    EXPECT_EQ(PageFile::Encode(html, "windows-1252"),
              QByteArray("<html><head><title>&#945;</title><style>p::before { content: "
                         "\"\\0003b1\" }</style><script type=\"text/javascript\" "
                         "title=\"&#946;\">var s = \"\\u03b1\\ud83d\\ude00\";</script></head>"
                         "<body><!-- &#969; --><p title=\"&#947;\">\xE9 &#945; &#128512;</p>"
                         "<SCRIPT>x('\\u03b4')</SCRIPT></body></html>"));
}

TEST(PageEncoding, OtherSetsAndUnknownNames) {
    const QString html = QString::fromUtf8("<p>Łódź € ß</p>");
    EXPECT_EQ(PageFile::Encode(html, "ISO-8859-2"), QByteArray("<p>\xA3\xF3"
                                                               "d\xBC &#8364; \xDF</p>"));
    // A set this system does not know: plain ASCII with references reads right in any.
    EXPECT_EQ(PageFile::Encode(html, "x-unheard-of"),
              QByteArray("<p>&#321;&#243;d&#378; &#8364; &#223;</p>"));
}

TEST(PageEncoding, UTF8PagesAreMarkedWhenTheyDeclareNoSet) {
    const QString accented = QString::fromUtf8("<html><body>café</body></html>");
    EXPECT_EQ(PageFile::Encode(accented, "UTF-8"), "\xEF\xBB\xBF" + accented.toUtf8());
    const QString declared =
        QString::fromUtf8("<html><head><meta charset=\"utf-8\"></head><body>café</body></html>");
    EXPECT_EQ(PageFile::Encode(declared, "UTF-8"), declared.toUtf8());
    EXPECT_EQ(PageFile::Encode("<p>plain</p>", "UTF-8"), QByteArray("<p>plain</p>"));
}

class Writing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        PageFile::SetWriteFault({});
        // The folder must be writable again to be removed.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

TEST_F(Writing, ReplacesTheFileAndKeepsItsPermissions) {
    const QString page = path("page.htm");
    writeBytes(page, "old");
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(page, permissions);
    EXPECT_EQ(writeError(page, "new page"), 0);
    EXPECT_EQ(readBytes(page), "new page");
    EXPECT_EQ(QFile::permissions(page) & 0x7077, permissions);
    EXPECT_EQ(files(), QStringList{"page.htm"});
}

TEST_F(Writing, AReadOnlyFileOrFolderIsRefusedBeforeAnythingIsWritten) {
    const QString page = path("locked.htm");
    writeBytes(page, "kept");
    QFile::setPermissions(page, ReadOnly);
    EXPECT_EQ(writeError(page, "lost?"), ErrorCode::AccessDenied);
    EXPECT_EQ(readBytes(page), "kept");

    QFile::setPermissions(page, ReadOnly | QFileDevice::WriteOwner);
    QFile::setPermissions(dir.path(), ReadOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                          QFileDevice::ExeOther);
    EXPECT_EQ(writeError(page, "lost?"), ErrorCode::AccessDenied);
    EXPECT_EQ(writeError(path("new.htm"), "new"), ErrorCode::AccessDenied);
    EXPECT_EQ(readBytes(page), "kept");
}

TEST_F(Writing, AMissingFolderIsPathNotFound) {
    EXPECT_EQ(writeError(path("no/such/folder/page.htm"), "x"), ErrorCode::PathNotFound);
}

TEST_F(Writing, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    const QString page = path("big.htm");
    const QByteArray old(3 << 20, 'o');
    writeBytes(page, old);
    PageFile::SetWriteFault([](qint64 written) { return written >= (1 << 20); });
    EXPECT_EQ(writeError(page, QByteArray(5 << 20, 'n')), ErrorCode::DiskFull);
    EXPECT_EQ(readBytes(page), old);
    EXPECT_EQ(files(), QStringList{"big.htm"}); // no piece of the new page is left behind
}

TEST_F(Writing, ANameTooLongForTheFileSystemSaysSo) {
    EXPECT_EQ(writeError(path(QString(300, 'n') + ".html"), "x"), ErrorCode::NameTooLong);
    EXPECT_EQ(writeError(path(QString(300, 'f') + "/page.html"), "x"), ErrorCode::NameTooLong);
    EXPECT_EQ(Module1::SaveErrorReason(ErrorCode::NameTooLong), "The file name is too long");
}

namespace {

// Watches a named pipe for a reader: opening its writing end without waiting succeeds
// only while a reader holds it open. A reader found is let go with a little text, so
// that a test that fails ends instead of hanging.
class PipeWatch {
public:
    explicit PipeWatch(const QString& path) : path_(QFile::encodeName(path)) {
        EXPECT_EQ(::mkfifo(path_.constData(), 0644), 0);
        thread_ = std::thread([this] {
            while (!stop_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    opened_ = true;
                    const char text[] = "<html><body>from the pipe</body></html>";
                    [[maybe_unused]] const auto n = ::write(fd, text, sizeof text - 1);
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~PipeWatch() {
        stop_ = true;
        thread_.join();
    }
    bool opened() const { return opened_; }

private:
    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

const QString NotAFileMessage =
    "Error occurred while loading document: It is a pipe, socket or device, not a file.";

class PageFileInWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // No question about the save method, whatever the page.
        storeSetting("TSLY", "Misc", "PublishLocal", "AbsolutePath");
    }
    void TearDown() override {
        PublishLocalMode.clear();
        MainFormTest::TearDown();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // File > Open, choosing path in the file dialog; the message that follows, if any.
    QString open(const QString& path) {
        QString text = "<no message>";
        whenModal([path](QWidget* w) { chooseFile(w, path); });
        answerMessageBox(QMessageBox::Ok, &text);
        form->FileOpen->trigger();
        pump(30);
        clearModalWaiters();
        return text;
    }
    // File > Save, answering a question with answer; the question ("<none>" when none).
    QString save(QMessageBox::StandardButton answer) {
        QString question = "<none>";
        answerMessageBox(answer, &question);
        form->FileSave->trigger();
        pump(30);
        clearModalWaiters();
        return question;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PageFileInWindow, AVersionAnotherProgramWroteIsReplacedOnlyWhenTheUserSaysSo) {
    const QString page = path("page.html");
    writeText(page, "<html><body><p id='p'>Ours</p></body></html>");
    EXPECT_EQ(open(page), "<no message>");
    caretAtEnd(editor, "#p");
    typeText(editor, " typed");
    const QByteArray theirs = "<html><body><p>Theirs, from another program</p></body></html>";
    writeBytes(page, theirs);

    // No: nothing is written, and the page stays as it is, changed.
    const QString question = "The file " + page +
                             " has been changed by another program since you opened or last "
                             "saved it.\r\n\r\nDo you want to replace that version with your "
                             "Web page?";
    EXPECT_TEXT(save(QMessageBox::No), question);
    EXPECT_EQ(readBytes(page), theirs);
    EXPECT_TRUE(editor->IsDirty());
    EXPECT_TRUE(body().contains("Ours typed"));

    // Exit's save goes by the same question: No to it keeps the window and their file.
    answerMessageBox(QMessageBox::Yes); // save changes?
    QString exitQuestion;
    answerMessageBox(QMessageBox::No, &exitQuestion);
    EXPECT_FALSE(form->close());
    clearModalWaiters();
    EXPECT_TEXT(exitQuestion, question);
    EXPECT_EQ(readBytes(page), theirs);

    // Yes writes ours; from then on the file is ours, and saves ask nothing.
    EXPECT_TEXT(save(QMessageBox::Yes), question);
    EXPECT_TRUE(readText(page).contains("Ours typed"));
    EXPECT_FALSE(editor->IsDirty());
    caretAtEnd(editor, "#p");
    typeText(editor, " more");
    EXPECT_EQ(save(QMessageBox::Yes), "<none>");
    EXPECT_TRUE(readText(page).contains("Ours typed more"));

    // A file deleted meanwhile leaves nothing to lose: it is written again at once.
    ASSERT_TRUE(QFile::remove(page));
    caretAtEnd(editor, "#p");
    typeText(editor, " again");
    EXPECT_EQ(save(QMessageBox::Yes), "<none>");
    EXPECT_TRUE(readText(page).contains("Ours typed more again"));
    EXPECT_FALSE(editor->IsDirty());
}

TEST_F(PageFileInWindow, APipeOrDeviceNamedAsThePageIsRefusedUnopened) {
    const QString pipe = path("pipe.html");
    PipeWatch watch(pipe);

    // From the command line, as the desktop entry starts the program.
    form->close();
    QString text = "<no message>";
    acceptMessageBox(&text);
    form = std::make_unique<MainForm>(QStringList{pipe});
    editor = form->DHTMLEdit1;
    form->show();
    waitUntil([&] { return text != "<no message>"; });
    EXPECT_TEXT(text, NotAFileMessage);
    EXPECT_EQ(editor->CurrentDocumentPath(), "");

    // From File > Open: refused, and the page that was there stays.
    page("<p id='p'>Kept</p>");
    for (const QString& name : {pipe, QString("/dev/zero")})
        EXPECT_TEXT(open(name), NotAFileMessage) << name.toStdString();
    EXPECT_FALSE(watch.opened()) << "the pipe was opened";
    caretAtEnd(editor, "#p");
    typeText(editor, " and typed");
    EXPECT_TRUE(body().contains("Kept and typed"));
}

TEST_F(PageFileInWindow, PipesAPageNamesAreNeitherReadNorCopied) {
    PipeWatch picture(path("pic.png"));
    PipeWatch sheet(path("style.css"));
    const QString page = path("page.html");
    writeText(page, "<html><head><link rel='stylesheet' href='style.css'></head><body>"
                    "<p id='p'>Ours</p><img src='pic.png'><img src='/dev/zero'></body></html>");
    EXPECT_EQ(open(page), "<no message>");
    caretAtEnd(editor, "#p");
    typeText(editor, " typed");
    EXPECT_TRUE(body().contains("Ours typed"));

    // Saved elsewhere with "Copy": the pipes do not come along, and the user is told.
    QDir().mkpath(path("out"));
    PublishLocalMode = "Copy";
    QString told = "<no message>";
    whenModal([this](QWidget* w) { chooseFile(w, path("out/page.html")); });
    acceptMessageBox(&told);
    EXPECT_TRUE(form->SavePage(true));
    pump(30);
    clearModalWaiters();
    EXPECT_TRUE(readText(path("out/page.html")).contains("Ours typed"));
    EXPECT_TRUE(told.contains(path("pic.png") + " (it is a pipe, socket or device, not a file)"))
        << told.toStdString();
    EXPECT_TRUE(told.contains(path("style.css") + " (it is a pipe, socket or device, not a file)"))
        << told.toStdString();
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), QStringList{"page.html"});
    EXPECT_FALSE(picture.opened()) << "the picture's pipe was opened";
    EXPECT_FALSE(sheet.opened()) << "the style sheet's pipe was opened";
}

TEST_F(PageFileInWindow, APageReachedThroughALinkIsSavedWithItsPicturesWhereTheLinkLeads) {
    QDir().mkpath(path("real"));
    QDir().mkpath(path("links"));
    QDir().mkpath(path("pics"));
    ASSERT_TRUE(QFile::copy(dataPath("corpus/introduction-to-html/"
                                     "structuring-a-page-of-content-finished/favorite-1.jpg"),
                            path("pics/p.jpg")));
    writeText(path("real/page.html"), "<html><body><p id='p'>Ours</p><img src='file://" +
                                          path("pics/p.jpg") + "'></body></html>");
    ASSERT_TRUE(QFile::link(path("real/page.html"), path("links/page.html")));
    EXPECT_EQ(open(path("links/page.html")), "<no message>");
    caretAtEnd(editor, "#p");
    typeText(editor, " typed");
    PublishLocalMode = "Copy";
    EXPECT_EQ(save(QMessageBox::Ok), "<none>");

    EXPECT_TRUE(readText(path("real/page.html")).contains("<img src=\"p.jpg\">"));
    EXPECT_EQ(readBytes(path("real/p.jpg")), readBytes(path("pics/p.jpg")));
    EXPECT_FALSE(QFile::exists(path("links/p.jpg")));
    EXPECT_TRUE(QFileInfo(path("links/page.html")).isSymLink());
    EXPECT_EQ(editor->CurrentDocumentPath(), path("real/page.html"));
    EXPECT_TRUE(waitUntil(
        [this] { return js(editor, "document.images[0].naturalWidth").toInt() > 0; }, 10000))
        << "the picture does not show after the save";
}
