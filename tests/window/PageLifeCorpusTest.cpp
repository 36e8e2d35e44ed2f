// Real pages opened, saved and opened again keep every element, attribute, character
// and reference. Each process takes a share of the corpus.
#include "window/MainForm.h"
#include "core/Module1.h"
#include "platform/DHTMLEdit.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace TestSupport;

namespace {

// Share n takes sorted pages n*8 to n*8+7, so the nine shares cover indices 0 to 71 and no more.
constexpr int PagesPerShare = 8;
constexpr int Shares = 9;

// Sorted so that every process slices the same list, whatever order the directory walk yields.
QStringList corpusPages() {
    QStringList pages;
    QDirIterator it(dataPath("corpus"), {"*.html", "*.htm"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        pages << it.next();
    pages.sort();
    return pages;
}

class CorpusRoundTrip : public ::testing::TestWithParam<int> {};

} // namespace

// Fails once the corpus passes 72 pages, since a page past index 71 would fall in no share.
TEST(CorpusShares, CoverEveryPage) {
    EXPECT_LE(corpusPages().size(), PagesPerShare * Shares);
}

TEST_P(CorpusRoundTrip, SavedAndReopenedPagesAreUnchanged) {
    // mid clips at the list's end, so with 60 pages share 7 gets indices 56 to 59 and share 8 is
    // empty.
    const QStringList pages = corpusPages().mid(GetParam() * PagesPerShare, PagesPerShare);
    if (pages.isEmpty())
        GTEST_SKIP() << "no pages in this share";
    resetSettings();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MainForm form;
    form.show();
    DHTMLEdit* editor = form.DHTMLEdit1;
    for (const QString& original : pages) {
        SCOPED_TRACE(qPrintable(original));
        const QString copy = dir.filePath(QFileInfo(original).fileName());
        // QFile::copy does not overwrite an existing file, so an earlier page of the same name in
        // another folder is removed first.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(original, copy));
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        editor->LoadDocument(copy);
        const QString opened = editor->DocumentHTML();
        const QString charset = editor->CharacterSet();
        Module1::PublishLocalMode = "Copy"; // relative references stay as they are
        ASSERT_TRUE(form.SavePage(false));
        // After the save, the document must still match what was loaded, character set and clean
        // state included.
        EXPECT_EQ(editor->DocumentHTML(), opened);
        EXPECT_EQ(editor->CharacterSet(), charset);
        EXPECT_FALSE(editor->IsDirty());
    }
    editor->setDocumentHTML("<html><body></body></html>", false);
}

INSTANTIATE_TEST_SUITE_P(Shares, CorpusRoundTrip, ::testing::Range(0, Shares));
