/*
 * Shows the effect held in Module1's two pending strings inside a browser view, in a page built
 * around them. The constructor lays out the view, a hidden notice and two buttons, then runs
 * Form_Load. Form_Load writes the page to a preview file and opens it, or shows it from memory
 * when no file was written. A Stopped signal from the view swaps it for the notice. Both buttons
 * record an outcome before accept(), so the caller reads outcome() to tell inserting from going
 * back; closing the window leaves Closed.
 */
#include "effects/Preview.h"

#include "core/Module1.h"
#include "effects/EffectMarkup.h"
#include "effects/PreviewFile.h"
#include "platform/FormFit.h"
#include "platform/PlatformError.h"
#include "platform/Twips.h"
#include "platform/UndoStep.h"
#include "platform/WebBrowser.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int FormWidth = 9600;
constexpr int FormHeight = 7800;
constexpr int BandHeight = 855;

const QString NotShownMessage = QStringLiteral(
    "The special effect could not be shown here: the preview stopped working. You can still "
    "insert it into your Web page, or go back and edit it.");
} // namespace

Preview::Preview(QWidget* parent) : QDialog(parent) {
    setObjectName("Preview");
    setWindowTitle("Special Effect Previewer");
    // The form size is given in twips and converted to pixels.
    FormFit::KeepFitted(this, Twips::toPixels(QSize(FormWidth, FormHeight)), true);

    WebBrowser1 = new WebBrowser(this);
    lblNotShown = new QLabel(NotShownMessage, this);
    lblNotShown->setObjectName("lblNotShown");
    lblNotShown->setWordWrap(true);
    lblNotShown->setAlignment(Qt::AlignCenter);
    lblNotShown->hide();
    cmdPrevious = new QPushButton("<< &Edit special effect", this);
    cmdPrevious->setObjectName("cmdPrevious");
    cmdInsert = new QPushButton("&Insert into Web page", this);
    cmdInsert->setObjectName("cmdInsert");
    // Enter inserts, as OK does elsewhere; going back takes a click or its access key.
    cmdInsert->setDefault(true);
    cmdPrevious->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrevious);
    buttons->addStretch();
    buttons->addWidget(cmdInsert);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(9, Twips::toPixels(BandHeight) + 6, 9, 9);
    main->addWidget(WebBrowser1, 1);
    // The browser and the notice get the same stretch; only one of them is shown at a time.
    main->addWidget(lblNotShown, 1);
    main->addLayout(buttons);

    setTabOrder(cmdInsert, cmdPrevious);
    setTabOrder(cmdPrevious, WebBrowser1);
    cmdInsert->setFocus();
    connect(cmdInsert, &QPushButton::clicked, this, &Preview::cmdInsert_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &Preview::cmdPrevious_Click);
    connect(WebBrowser1, &WebBrowser::Stopped, this, &Preview::WebBrowser1_Stopped);

    // Called here, so constructing the window already writes and opens the preview.
    Form_Load();
}

void Preview::Form_Load() {
    skipErrors([&] {
        DialogParts::HeadingNames names;
        names.background = QStringLiteral("lblHeaderBkg");
        band_ = DialogParts::AddHeadingBand(
            this, Twips::fromPixels(width()), "Special Effect Previewer",
            "View the preview of your special effect below.  You can go back and edit the "
            "special effect or insert it into your Web page.",
            BandHeight, names);
    });
    const QString page =
        EffectMarkup::BuildPreviewPage(Module1::PendingBodyStart, Module1::PendingSnippet);
    // Only the file just written is shown: where none could be written, the page is
    // shown from memory, as if it stood in the program folder.
    skipErrors([&] { file_ = PreviewFile::Write(page); });
    skipErrors([&] {
        if (!file_.isEmpty())
            WebBrowser1->Navigate(file_);
        else
            WebBrowser1->NavigateToHtml(
                page, QDir(PreviewFile::Folders().value(0)).filePath(PreviewFile::FileName));
    });
}

void Preview::WebBrowser1_Stopped() {
    // The effect is still there to insert or edit; only its showing failed.
    WebBrowser1->hide();
    lblNotShown->show();
}

void Preview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resize events can come before Form_Load has built the band; the check skips them while
    // lblHeadingBkg is null.
    if (band_.lblHeadingBkg)
        DialogParts::SizeHeadingBand(band_, Twips::fromPixels(width()));
}

void Preview::cmdInsert_Click() {
    const QString bodyStart = Module1::PendingBodyStart;
    const QString snippet = Module1::PendingSnippet;
    // With both strings empty, nothing is inserted and no undo step is opened, yet the outcome is
    // still Inserted.
    if (!bodyStart.isEmpty() || !snippet.isEmpty()) {
        // Both insertions undo as one step.
        UndoStep step(Module1::Editor());
        // The body-start text goes in before the snippet is pasted at the selection.
        skipErrors([&] { Module1::InsertAtBodyStart(bodyStart); });
        skipErrors([&] { Module1::PasteAtSelection(snippet); });
    }
    outcome_ = Outcome::Inserted;
    accept();
}

void Preview::cmdPrevious_Click() {
    outcome_ = Outcome::EditEffect;
    accept();
}
