// Pictures whose paths hold characters that mean something in an address ("#", "%", "?",
// blanks, quotes, non-Latin letters), chosen in the dialogs as a user would: they show in
// the editor, in the page saved with either method and in the browser preview's copy,
// even when the page's folder cannot take that copy.
#include "core/Module1.h"
#include "elements/BGCOLOR.h"
#include "links/LinkGraph.h"
#include "platform/Shell.h"
#include "support/DialogDriver.h"

#include <QDir>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

using namespace DialogDriver;
using namespace TestSupport;

namespace {

// Owner read, write and search rights. TearDown gives them back to the "site" folder, which the
// second test leaves read-only and search-only, so that the temporary folder's contents can be
// deleted again.
const QFileDevice::Permissions Writable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

class PictureAddresses : public InsertTest {
protected:
    // Every picture file is a copy of the same corpus dove. The shell's open handler is replaced,
    // so a preview records each target it is asked to open in opened.
    void SetUp() override {
        InsertTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        storeSetting(Module1::AppKey, "Misc", "PublishLocal", "AbsolutePath");
        Shell::SetOpenHandler([this](const QString& target) { opened << target; });
        const QString dove =
            dataPath("corpus/introduction-to-html/structuring-a-page-of-content-finished/dove.png");
        // Five files in all: the three Pictures, the Background and a plain dove. QFile::copy does
        // not create folders, so each folder, odd characters and all, is made first.
        for (const QString& name : Pictures + QStringList{Background, "pics/plain/dove.png"}) {
            QDir().mkpath(QFileInfo(path(name)).absolutePath());
            ASSERT_TRUE(QFile::copy(dove, path(name))) << qPrintable(name);
        }
    }
    void TearDown() override {
        Shell::SetOpenHandler({});
        // Runs even when a test stopped after taking the rights away. For a test that never made
        // "site", the call simply fails.
        QFile::setPermissions(path("site"), Writable);
        Module1::PublishLocalMode.clear();
        InsertTest::TearDown();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // A page of its own in folder, loaded.
    void loadPage(const QString& folder, const QString& body, const QString& background = {}) {
        QDir().mkpath(path(folder));
        // The background attribute is written only when one is given, and exactly as given, so a
        // caller can put an already escaped address in it.
        writeText(path(folder + "/index.html"),
                  "<html><head><title>T</title></head><body" +
                      (background.isEmpty() ? QString() : " background=\"" + background + "\"") +
                      ">" + body + "</body></html>");
        editor->LoadDocument(path(folder + "/index.html"));
    }
    // Insert > Image with file: picked through Browse, or typed.
    void insertImage(const QString& file, bool pick) {
        withDialog(form->mnuInsertImage, "LinkGraph", [&](QDialog* d) {
            auto* image = qobject_cast<LinkGraph*>(d);
            // Command2 opens a file dialog, which is answered with file. Otherwise GraphText gets
            // the path typed in directly.
            if (pick)
                clickAnswering(image->Command2, [&](QWidget* w) { chooseFile(w, file); });
            else
                image->GraphText->setText(file);
            // Either way the field holds the path unescaped. The src checks in the test show the
            // escaped form, so the escaping happens after the field.
            EXPECT_EQ(image->GraphText->text(), file);
            image->LgraphOK->click();
        });
    }
    void pickBackground(const QString& file) {
        // Command6 browses for the file, Text9 must then hold it as chosen, and Command2 closes
        // the dialog.
        withDialog(form->mnuInsertPageProperties, "BGCOLOR", [&](QDialog* d) {
            auto* properties = qobject_cast<BGCOLOR*>(d);
            clickAnswering(properties->Command6, [&](QWidget* w) { chooseFile(w, file); });
            EXPECT_EQ(properties->Text9->text(), file);
            properties->Command2->click();
        });
    }
    bool saveAs(const QString& target, const QString& method) {
        // The save method is set before SavePage, and the file dialog is answered with target. The
        // waiter is cleared afterwards so that it answers no later dialog. The result is whatever
        // SavePage returns.
        Module1::PublishLocalMode = method;
        whenModal([target](QWidget* w) { chooseFile(w, target); });
        const bool saved = form->SavePage(true);
        clearModalWaiters();
        return saved;
    }
    // The keys typed have reached the page (under load they may take a moment).
    bool typedIn(const QString& ending) {
        // Polls the paragraph's text for up to ten seconds until it ends with ending.
        return waitUntil(
            [&] {
                return js(editor, "document.getElementById('p').textContent")
                    .toString()
                    .endsWith(ending);
            },
            10000);
    }
    // Every picture of the page shows, and so does its background.
    void expectAllShown(int pictures, const char* where) {
        SCOPED_TRACE(where);
        // A picture that failed to load has naturalWidth 0, so this counts only the pictures that
        // show, and the wait needs exactly the expected number of them.
        const QString shown = "Array.from(document.images).filter(i => i.naturalWidth > 0).length";
        EXPECT_TRUE(waitUntil([&] { return js(editor, shown).toInt() == pictures; }, 10000))
            << js(editor, shown).toInt() << " of " << pictures << " shown in\n"
            << qPrintable(editor->DocumentHTML());
        js(editor, "window.probe = new Image(); probe.src = new URL(document.body.getAttribute("
                   "'background'), document.baseURI).href");
        EXPECT_TRUE(waitUntil([&] { return js(editor, "probe.naturalWidth > 0").toBool(); }, 10000))
            << "background " << qPrintable(js(editor, "probe.src").toString());
    }

    // Every name holds something an address reads specially: "#", a literal "%20", "?", "=", "+"
    // and "&". The second name also has blanks, both kinds of quote and Cyrillic letters.
    const QStringList Pictures = {"pics/pic#s/r#ed.png", "pics/p%20/Фото 'x' \"y\".png",
                                  "pics/a?b/c=d+e&f.png"};
    // Both "?" and "#" appear here, and the literal "%41" must be written as %2541.
    const QString Background = "pics/a?b/bg#1 %41.png";
    QTemporaryDir dir;
    // Targets handed to the shell, in order.
    QStringList opened;
};

} // namespace

TEST_F(PictureAddresses, PicturesInFoldersWithSpecialCharactersShowEverywhere) {
    loadPage("site", "<p id=\"p\">Pictures</p>");
    // Picked through Browse, and typed (the name with quotes).
    for (const QString& picture : Pictures)
        insertImage(path(picture), !picture.contains('"'));
    // An address with its own fragment names no file: it stays as typed, and shows.
    insertImage("../pics/plain/dove.png#frag", false);
    pickBackground(path(Background));
    const QString page = editor->DocumentHTML();
    // Taken together: "#" becomes %23; the literal "%20" becomes %2520, so it is not read as a
    // blank; "?" becomes %3F. The double quotes and "&" are only HTML-escaped (&quot;, &amp;).
    // Blanks, apostrophes and Cyrillic letters stay as they are.
    EXPECT_TRUE(page.contains("src=\"" + path("pics/pic%23s/r%23ed.png") + "\""));
    EXPECT_TRUE(page.contains("src=\"" + path("pics/p%2520/Фото 'x' &quot;y&quot;.png") + "\""));
    EXPECT_TRUE(page.contains("src=\"" + path("pics/a%3Fb/c=d+e&amp;f.png") + "\""));
    EXPECT_TRUE(page.contains("src=\"../pics/plain/dove.png#frag\""));
    EXPECT_TRUE(page.contains("background=\"file://" + path("pics/a%3Fb/bg%231 %2541.png")));
    // Four images: the three pictures and the one with a fragment.
    expectAllShown(4, "the editor");

    QDir().mkpath(path("abs"));
    QDir().mkpath(path("copy"));
    // The save reloads the page from the file it wrote.
    ASSERT_TRUE(saveAs(path("abs/index.html"), "AbsolutePath"));
    ASSERT_EQ(editor->CurrentDocumentPath(), path("abs/index.html"));
    expectAllShown(4, "the page saved with absolute references");

    // "Copy" puts the pictures beside the page under their bare names, for example copy/r#ed.png.
    // The saved page must no longer name the pics folder.
    ASSERT_TRUE(saveAs(path("copy/index.html"), "Copy"));
    ASSERT_EQ(editor->CurrentDocumentPath(), path("copy/index.html"));
    EXPECT_TRUE(QFile::exists(path("copy/r#ed.png")));
    EXPECT_TRUE(QFile::exists(path("copy/bg#1 %41.png")));
    EXPECT_FALSE(readText(path("copy/index.html")).contains(path("pics")));
    expectAllShown(4, "the page saved with its pictures copied");

    // The browser preview's copy of the changed page names them right too.
    caretAtEnd(editor, "#p");
    typeText(editor, "!");
    ASSERT_TRUE(typedIn("!"));
    form->UpdateCaption();
    form->BrowserPreview();
    // The preview of the changed page is written as tesytemp.htm in the page's folder, and that is
    // the only target the shell gets.
    ASSERT_EQ(opened, QStringList{path("copy/tesytemp.htm")});
    // Loading that copy into the editor lets the same in-page checks run on what the browser would
    // be given.
    editor->LoadDocument(opened[0]);
    expectAllShown(4, "the browser preview's copy");
    EXPECT_EQ(js(editor, "document.getElementById('p').textContent").toString(), "Pictures!");
}

TEST_F(PictureAddresses, APageFolderThatCannotTakeThePreviewsCopyNeverShowsTheSavedPage) {
    QDir().mkpath(path("site"));
    // fine.png sits beside the page, so one picture needs no escaping at all.
    ASSERT_TRUE(QFile::copy(path("pics/plain/dove.png"), path("site/fine.png")));
    // The src and background addresses are given already escaped and relative to "site".
    loadPage("site",
             "<p id=\"p\">Saved</p><img src=\"../pics/pic%23s/r%23ed.png\">"
             "<img src=\"fine.png\">",
             "../pics/a%3Fb/bg%231 %2541.png");
    caretAtEnd(editor, "#p");
    typeText(editor, " and changed");
    ASSERT_TRUE(typedIn(" and changed"));
    form->UpdateCaption();
    // Without write rights, tesytemp.htm cannot be made in "site", although the page can still be
    // read.
    QFile::setPermissions(path("site"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    form->BrowserPreview();
    ASSERT_EQ(opened.size(), 1);
    // The copy goes elsewhere. Opening the saved index.html instead would show a page without "
    // and changed".
    EXPECT_NE(opened[0], path("site/index.html"));
    EXPECT_FALSE(QFile::exists(path("site/tesytemp.htm")));
    EXPECT_TRUE(readText(opened[0]).contains("Saved and changed"));
    // Making the preview's copy is not a save.
    EXPECT_TRUE(editor->IsDirty());
    editor->LoadDocument(opened[0]);
    // Both pictures showing from the cache copy means its references still reach "site" and "pics"
    // from there.
    expectAllShown(2, "the copy in the cache folder");

    // With nowhere to write the copy, the user is told and no browser opens.
    opened.clear();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir(cache).removeRecursively();
    // A plain file stands where the cache folder would be, so the second place for the copy cannot
    // be made either.
    writeText(cache, "a file where the cache folder would be");
    editor->LoadDocument(path("site/index.html"));
    caretAtEnd(editor, "#p");
    typeText(editor, "x");
    ASSERT_TRUE(typedIn("x"));
    QString message;
    acceptMessageBox(&message);
    form->BrowserPreview();
    // Removed right after the preview, so that the cache location can be used again.
    QFile::remove(cache);
    EXPECT_EQ(message, "The browser preview could not be made: your changed Web page could not "
                       "be written to a file for the browser.");
    EXPECT_EQ(opened, QStringList{});
}
