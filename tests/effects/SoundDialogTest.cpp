// Insert > Sound, driven as a user would: browsing enables Play for wave files only, the
// chosen sound plays in the dialog and in the preview, and a file that is not a sound
// neither plays nor hangs. Also the check that keeps such files from the player.
#include "core/Module1.h"
#include "effects/EffectsDriver.h"
#include "platform/Help.h"
#include "platform/Sound.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace EffectsDriver;

namespace {

class SoundDialog : public WithMainForm {
protected:
    // Stopping the player before the main form goes keeps a sound from one test playing into the
    // next.
    void TearDown() override {
        Sound::Stop();
        WithMainForm::TearDown();
    }
    QString file(const QString& name, const QByteArray& bytes) {
        // Each file is written under previewDir and returned by its full path, which browse and
        // the name box take as given.
        const QString path = previewDir.path() + "/" + name;
        TestSupport::writeBytes(path, bytes);
        return path;
    }
};

QByteArray withDataSize(QByteArray wave, quint32 size) {
    // The tests treat byte 36 of the tone wave as the start of its data chunk. Bytes 40 to 43
    // therefore hold that chunk's size, written little-endian as the format stores it.
    qToLittleEndian(size, wave.data() + 40);
    return wave;
}

} // namespace

TEST_F(SoundDialog, OpensWithItsDefaults) {
    withDialog(soundItem(), "BGSound", [&](QDialog* d) {
        EXPECT_TEXT(field<QLabel>(d, "lblHeading")->text(), "Background Sound");
        EXPECT_TEXT(field<QLabel>(d, "lblHeadingText")->text(),
                    "Insert a sound into your Web page.  The sound will be played when someone "
                    "visits your Web page!");
        EXPECT_EQ(field<QLineEdit>(d, "Text1")->text(), "");
        EXPECT_FALSE(field<QToolButton>(d, "cmdPlay")->isEnabled());
        EXPECT_EQ(field<QToolButton>(d, "cmdPlay")->toolTip(), "Play this sound");
        auto* loop = field<QComboBox>(d, "Combo1");
        // There are eleven entries, and "Infinite" is the last.
        ASSERT_EQ(loop->count(), 11);
        EXPECT_EQ(loop->itemText(10), "Infinite");
        EXPECT_EQ(loop->currentText(), "1");
        auto* help = field<QToolButton>(d, "cmdHelp");
        EXPECT_EQ(help->toolTip(), "Click for help...");
        help->click();
        EXPECT_EQ(Help::ShownTopic(), 28);
        // OK with an empty name shows this message and keeps the dialog open, with the focus put
        // back in the name box.
        EXPECT_TEXT(answerWhile([&] { click(d, "cmdOK"); }),
                    "Please enter sound filename in the box below.");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->focusWidget(), field<QLineEdit>(d, "Text1"));
        click(d, "cmdCancel");
    });
}

TEST_F(SoundDialog, BrowsingEnablesPlayForWaveFilesOnly) {
    // An upper-case extension still counts as a wave file.
    const QString wave = file("Bell.WAV", toneWave(200));
    const QString midi = file("tune.mid", "MThd");
    withDialog(soundItem(), "BGSound", [&](QDialog* d) {
        auto* play = field<QToolButton>(d, "cmdPlay");
        auto* name = field<QLineEdit>(d, "Text1");
        browse(d, "cmdBrowse", wave);
        EXPECT_EQ(name->text(), wave);
        EXPECT_TRUE(play->isEnabled());
        // Play follows only what Browse picks; a typed name does not change it.
        name->setText("typed.mid"); // a typed name changes nothing
        EXPECT_TRUE(play->isEnabled());
        // A cancelled browse, answered with an empty name, keeps both the name and Play as they
        // were.
        browse(d, "cmdBrowse", "");
        EXPECT_EQ(name->text(), "typed.mid");
        EXPECT_TRUE(play->isEnabled());
        browse(d, "cmdBrowse", midi);
        EXPECT_EQ(name->text(), midi);
        EXPECT_FALSE(play->isEnabled());
        EXPECT_EQ(d->focusWidget(), name);
        click(d, "cmdCancel");
    });
}

TEST_F(SoundDialog, PlayPlaysTheChosenWaveAndAFakeOneNeitherPlaysNorHangs) {
    const QString wave = file("tone.wav", toneWave(3000));
    const QString fake = file("fake.wav", "not a sound");
    withDialog(soundItem(), "BGSound", [&](QDialog* d) {
        browse(d, "cmdBrowse", wave);
        // Sound::Playing names the file the player has in hand, so the wave's path shows it was
        // the one played.
        click(d, "cmdPlay");
        EXPECT_EQ(Sound::Playing(), wave);
        browse(d, "cmdBrowse", fake);
        click(d, "cmdPlay");
        // A file with a .wav name but no wave inside must leave the player idle within ten seconds
        // instead of holding it.
        EXPECT_TRUE(TestSupport::waitUntil([] { return Sound::Playing().isEmpty(); }, 10000))
            << "still playing " << qPrintable(Sound::Playing());
        // The player still works afterwards.
        browse(d, "cmdBrowse", wave);
        click(d, "cmdPlay");
        EXPECT_EQ(Sound::Playing(), wave);
        click(d, "cmdCancel");
    });
}

TEST_F(SoundDialog, TheSoundPlaysInThePreviewAndGoesIntoThePageOnce) {
    page("<p id='p'>Hello</p>");
    const QString wave = file("long tone.wav", toneWave(4000));
    withDialog(soundItem(), "BGSound", [&](QDialog* d) {
        field<QLineEdit>(d, "Text1")->setText(wave);
        // With the loop count left empty, the snippet still says loop="1", twice, as checked after
        // the dialog.
        field<QComboBox>(d, "Combo1")->setEditText("");
        onPreview([&](Preview* p) {
            // RecentlyAudible tells whether the preview's page has made sound lately, so the tone
            // must be heard there.
            EXPECT_TRUE(
                TestSupport::waitUntil([&] { return p->WebBrowser1->RecentlyAudible(); }, 8000))
                << "the preview made no sound";
            click(p, "cmdInsert");
        });
        click(d, "cmdOK");
    });
    EXPECT_EQ(Module1::PendingSnippet.count("loop=\"1\""), 2);
    // The snippet names the loop count twice, yet the page gets only one script.
    EXPECT_EQ(body().count("<script"), 1) << qPrintable(body());
    EXPECT_TRUE(body().startsWith(" <p id=\"p\">Hello<script language=\"Javascript\">"));
}

TEST_F(SoundDialog, AFileThatIsNotASoundShowsAQuietPreviewAndStillGoesIn) {
    page("<p id='p'>Hello</p>");
    const QString fake = file("fake.wav", QByteArray(5000, 'x'));
    withDialog(soundItem(), "BGSound", [&](QDialog* d) {
        field<QLineEdit>(d, "Text1")->setText(fake);
        onPreview([&](Preview* p) {
            // Half a second of events gives the page time to try to play before silence is
            // checked.
            TestSupport::pump(500);
            EXPECT_FALSE(p->WebBrowser1->RecentlyAudible());
            click(p, "cmdInsert");
        });
        click(d, "cmdOK");
    });
    EXPECT_EQ(body().count("<script"), 1);
}

TEST(WaveCheck, OnlyACompleteWaveFileIsHandedToThePlayer) {
    const QByteArray wave = EffectsDriver::toneWave(100);
    EXPECT_TRUE(Sound::IsCompleteWave(wave, wave.size()));
    // The 64-byte head is passed with the whole file's size, and that is enough to pass.
    EXPECT_TRUE(Sound::IsCompleteWave(wave.left(64), wave.size())); // only the head is read
    EXPECT_FALSE(Sound::IsCompleteWave("not a sound", 11));
    EXPECT_FALSE(Sound::IsCompleteWave(QByteArray(5000, 'x'), 5000));
    EXPECT_FALSE(Sound::IsCompleteWave("", 0));
    // Cut short: the data chunk says more than the file holds.
    EXPECT_FALSE(Sound::IsCompleteWave(wave.left(1000), 1000));
    // A data size near the 32-bit limit is more than the file holds and must be refused.
    EXPECT_FALSE(Sound::IsCompleteWave(withDataSize(wave, 0xFFFFFFF0u), wave.size()));
    // No data chunk, or no format before it.
    EXPECT_FALSE(Sound::IsCompleteWave(wave.left(36), 36));
    // The 12-byte RIFF header joined straight to the data chunk leaves out the format chunk.
    QByteArray dataOnly = wave.left(12) + wave.mid(36);
    EXPECT_FALSE(Sound::IsCompleteWave(dataOnly, dataOnly.size()));
    // A chunk of odd length before the data is padded to an even one.
    QByteArray list = wave.left(36) + QByteArray("LIST\x03\0\0\0abc\0", 12) + wave.mid(36);
    EXPECT_TRUE(Sound::IsCompleteWave(list, list.size()));
    // Compressed sound is not for this player.
    QByteArray compressed = wave;
    // Byte 20 is the format chunk's format tag, which the test sets to 2.
    compressed[20] = 2;
    EXPECT_FALSE(Sound::IsCompleteWave(compressed, compressed.size()));
}
