// A save has succeeded once its file is in place: the engine stopping as the saved page
// loads again (and again while it comes back) costs the user nothing and tells no failure;
// the page comes back from the file, unchanged, and Exit's Yes closes the window.
#include "support/MainFormFixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <csignal>
#include <sys/types.h>

using namespace TestSupport;

namespace {

class SaveReload : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        storeSetting("TSLY", "Misc", "PublishLocal", "AbsolutePath"); // no save-method question
    }
    // The render process ends as each of the next loads of the page starts (count of them):
    // once it has one of its own, so that the load waits on it.
    void stopEngineAtNextLoads(int count) {
        QWebEnginePage* page = editor->view()->page();
        auto left = std::make_shared<int>(count);
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(page, &QWebEnginePage::loadStarted, page, [=] {
            if (--*left <= 0)
                QObject::disconnect(*connection);
            auto* poll = new QTimer(page);
            QObject::connect(poll, &QTimer::timeout, page, [page, poll] {
                if (page->renderProcessPid() <= 0)
                    return;
                ::kill(pid_t(page->renderProcessPid()), SIGKILL);
                poll->deleteLater();
                poll->stop();
            });
            poll->start(1);
        });
        stops = left;
    }
    std::shared_ptr<int> stops;
    QTemporaryDir dir;
};

} // namespace

TEST_F(SaveReload, TheEngineStoppingAsTheSavedPageLoadsAgainLeavesTheSaveDoneAndExitCloses) {
    const QString path = dir.filePath("page.html");
    writeText(path,
              "<html><head><title>Kept</title></head><body><p id=\"p\">Mine</p></body></html>");
    editor->LoadDocument(path);
    MessageLog messages(QMessageBox::Yes); // the close question: the page is saved

    // File > Save: the engine stops as the saved page starts loading, and again as it
    // starts coming back from the file.
    caretAtEnd(editor, "#p");
    typeText(editor, " SAVED");
    stopEngineAtNextLoads(2);
    form->FileSave->trigger();
    EXPECT_EQ(*stops, 0) << "the engine was not stopped twice";
    EXPECT_TRUE(readText(path).contains("<p id=\"p\">Mine SAVED</p>"))
        << qPrintable(readText(path));
    EXPECT_TEXT(body(), "<p id=\"p\">Mine SAVED</p>");
    EXPECT_FALSE(editor->IsDirty());
    EXPECT_TEXT(editor->CurrentDocumentPath(), path);
    EXPECT_TEXT(form->windowTitle(), "Tessaly - " + path);
    EXPECT_TRUE(messages.texts.isEmpty()) << qPrintable(messages.texts.join(" | "));
    // The page goes on as any page loaded from its file.
    caretAtEnd(editor, "#p");
    typeText(editor, " AGAIN");
    EXPECT_TEXT(body(), "<p id=\"p\">Mine SAVED AGAIN</p>");

    // Exit, Yes to saving: the engine stops as the saved page loads again, and the window
    // closes with the page saved.
    stopEngineAtNextLoads(1);
    form->findChild<QAction*>("FileExit")->trigger();
    ASSERT_TRUE(waitUntil([&] { return !form->isVisible(); })) << "the window stayed";
    EXPECT_EQ(*stops, 0) << "the engine was not stopped";
    EXPECT_EQ(messages.texts,
              QStringList{"The current document has changed.\r\n\r\nDo you want to save changes?"});
    EXPECT_TRUE(readText(path).contains("<p id=\"p\">Mine SAVED AGAIN</p>"))
        << qPrintable(readText(path));
}
