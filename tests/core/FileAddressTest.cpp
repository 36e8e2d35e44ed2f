// A file's path written as a reference: only what an address would read otherwise is
// encoded, and only a value that names a file is touched.
#include "core/FileAddress.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace FileAddress;

TEST(FileAddress, OnlyWhatAnAddressReadsOtherwiseIsEncoded) {
    EXPECT_EQ(Encoded("/home/me/pic#s/r#ed.png"), "/home/me/pic%23s/r%23ed.png");
    EXPECT_EQ(Encoded("/p%20/a?b/c\\d.png"), "/p%2520/a%3Fb/c%5Cd.png");
    // Usual names stay byte for byte, blanks, quotes and letters of any script included.
    const QString usual = QString::fromUtf8("/home/me/My Pictures/Фото 'a' \"b\" &=+;,@!$.png");
    EXPECT_EQ(Encoded(usual), usual);
    // What an address would drop: line breaks, tabs, blanks at either end.
    EXPECT_EQ(Encoded(" a\tb\nc "), "%20a%09b%0Ac%20");
    // A relative name whose first part holds ":" would be read as a scheme.
    EXPECT_EQ(Encoded("12:30.png"), "12%3A30.png");
    EXPECT_EQ(Encoded("/at/12:30.png"), "/at/12:30.png");
    EXPECT_EQ(Encoded("sub/12:30.png"), "sub/12:30.png");
}

TEST(FileAddress, OnlyAValueThatNamesAFileBecomesItsAddress) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("a?b/p#1"));
    const QString file = dir.filePath("a?b/p#1/x%y.png");
    TestSupport::writeBytes(file, "picture");
    const QString encoded = dir.filePath("a%3Fb/p%231/x%25y.png");
    EXPECT_EQ(Reference(file), encoded);
    EXPECT_EQ(Reference("file://" + file), "file://" + encoded);
    EXPECT_EQ(Reference("FILE://" + file), "FILE://" + encoded);
    EXPECT_EQ(Reference(dir.filePath("a?b")), dir.filePath("a%3Fb"));
    // Relative names are looked for in the folder given, and only there.
    EXPECT_EQ(Reference("a?b/p#1/x%y.png", dir.path()), "a%3Fb/p%231/x%25y.png");
    EXPECT_EQ(Reference("a?b/p#1/x%y.png"), "a?b/p#1/x%y.png");
    // Names of no file stay as typed: addresses with their own fragment or query, web
    // addresses, network and drive-letter paths, a path too long for any file system.
    for (const QString& value :
         {dir.filePath("a?b/p#1/x%y.png#top"), dir.filePath("a%3Fb/p%231/x%25y.png"),
          QString("http://example.com/a b#c?d"), QString("//server/share/p#1.png"),
          QString("C:\\pics\\p#1.png"), QString("#top"), QString(""),
          "/" + QString(4000, 'x') + "/p#1.png"})
        EXPECT_EQ(Reference(value, dir.path()), value);
}
