// On a real X server with a window manager, with real key presses: what the user types
// once a page is open, or once a window of ours closed, goes into the page and is saved.
#include "XKeys.h"
#include "platform/DHTMLEdit.h"
#include "platform/PlatformError.h"
#include "support/TestSupport.h"
#include "window/MainForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace TestSupport;

namespace {

const QString App = "TSLY";

// What has the keys now, for a failure's message.
std::string focusName() {
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return "nothing";
    return (w->metaObject()->className() + QString(" ") + w->objectName() + " in " +
            w->window()->objectName())
        .toStdString();
}

class DesktopKeys : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettings();
        // Saves write the page where it is, without asking how.
        storeSetting(App, "Misc", "PublishLocal", "AbsolutePath");
        ASSERT_TRUE(dir.isValid());
        path = dir.path() + "/page.html";
        writeText(path, "<html><head><title>Keys</title></head><body><p>Hello</p></body></html>");
        form = std::make_unique<MainForm>();
        form->show();
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == form.get(); }))
            << "the window manager did not activate the window";
        editor = form->DHTMLEdit1;
    }
    void TearDown() override {
        clearModalWaiters();
        if (form) {
            skipErrors([&] { form->DHTMLEdit1->setDocumentHTML("<html></html>", false); });
            form->close();
        }
        form.reset();
    }

    // Runs act once the next modal window of ours has the keys, in its own event loop; the
    // test fails when it is not a T.
    template <class T> void onModalWithKeys(const std::function<void(T*)>& act) {
        whenModal([act](QWidget* w) {
            const bool keys = waitUntil([w] {
                return QApplication::focusWidget() && QApplication::focusWidget()->window() == w;
            });
            auto* modal = qobject_cast<T*>(w);
            if (!modal || !keys) {
                ADD_FAILURE() << "expected a " << T::staticMetaObject.className()
                              << " with the keys, got " << w->metaObject()->className() << "; "
                              << focusName() << " has them";
                w->close();
                return;
            }
            act(modal);
        });
    }

    // Types text; true once the page shows expected. The test's own look at the page makes
    // the program wait on it while the keys come, as the window's updates after each key
    // do.
    bool typedIntoThePage(const QString& text, const QString& expected) {
        XKeys::type(text);
        return waitUntil([&] { return bodyHTML(editor).contains(expected); }, 20000);
    }
    // Presses Ctrl+S; true once the file at saved holds expected.
    bool saved(const QString& file, const QString& expected) {
        XKeys::press("s", {"Control_L"});
        return waitUntil([&] { return readText(file).contains(expected); }, 20000);
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<MainForm> form;
    DHTMLEdit* editor = nullptr;
};

} // namespace

// The engine gives the opened page a new input widget of its own.
TEST_F(DesktopKeys, KeysTypedAfterOpeningAPageByItsPathGoIntoThePage) {
    onModalWithKeys<QFileDialog>([&](QFileDialog*) {
        XKeys::type(path);
        XKeys::press("Return");
    });
    XKeys::press("o", {"Control_L"});
    ASSERT_TRUE(waitUntil([&] {
        return editor->CurrentDocumentPath() == path && !QApplication::activeModalWidget() &&
               QApplication::activeWindow() == form.get();
    })) << "the page did not open";
    ASSERT_TRUE(typedIntoThePage("QQ", "<p>QQHello</p>"))
        << "the page holds " << bodyHTML(editor).toStdString() << "; " << focusName()
        << " has the keys";
    EXPECT_TRUE(saved(path, "<p>QQHello</p>")) << "the file holds " << readText(path).toStdString();
}

// New's question answered from the keyboard, then the new page saved under a name typed
// into Save As: every key of it lands where the user meant it.
TEST_F(DesktopKeys, KeysTypedAfterAMessageBoxAnsweredWithItsAltLetterGoIntoThePage) {
    ASSERT_TRUE(editor->LoadDocument(path));
    XKeys::type("A");
    ASSERT_TRUE(waitUntil([&] { return bodyHTML(editor).contains("AHello"); }))
        << "after the load " << focusName() << " has the keys";
    bool asked = false;
    onModalWithKeys<QMessageBox>([&](QMessageBox*) {
        asked = true;
        XKeys::press("n", {"Alt_L"}); // "&No": the changes go
    });
    XKeys::press("n", {"Control_L"});
    ASSERT_TRUE(waitUntil([&] {
        return asked && !QApplication::activeModalWidget() && XKeys::allSent() &&
               editor->CurrentDocumentPath().isEmpty();
    })) << "New's question did not come and go";
    const QString named = dir.path() + "/named.html";
    onModalWithKeys<QFileDialog>([&](QFileDialog*) {
        XKeys::type(named);
        XKeys::press("Return");
    });
    ASSERT_TRUE(typedIntoThePage("QQ", "QQ")) << "the page holds " << bodyHTML(editor).toStdString()
                                              << "; " << focusName() << " has the keys";
    EXPECT_TRUE(saved(named, "QQ")) << "the new file holds " << readText(named).toStdString();
    EXPECT_FALSE(readText(path).contains("AHello")) << "the answer No kept the changes";
}
