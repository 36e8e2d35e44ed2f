/*
 * A dialog that collects a block of text, its colours and an optional border, and on OK pastes the
 * box markup built by ElementMarkup at the editor's caret. The constructor builds and wires the
 * widgets, then runs the load steps, which start with no border and the border controls disabled.
 * The border checkbox sets BoxBorderOn and the border defaults, and SetBorderControls enables or
 * disables the border widgets from that flag. The colour labels store picked colours in the
 * Box*Color fields, which cmdOK_Click reads. An event filter on OK and Cancel lets Enter press
 * them while Enter in the text stays a new line.
 */
#include "elements/frmTextBox.h"

#include "core/CColor.h"
#include "core/Module1.h"
#include "elements/ElementMarkup.h"
#include "platform/DHTMLEdit.h"
#include "platform/MsgBox.h"
#include "platform/PlatformError.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int FormWidth = 6250;
constexpr int FormHeight = 5370;
// BandHeight is in twips; Twips::toPixels turns it into pixels for the top margin below.
constexpr int BandHeight = 855;

// Builds a clickable colour label with centred text, sized to line up with the text boxes beside
// it.
ClickLabel* colorLabel(const QString& name, QWidget* parent) {
    auto* l = DialogParts::ColorLabel(parent, name, "Select");
    l->setAlignment(Qt::AlignCenter);
    l->setFixedHeight(l->fontMetrics().height() + 10); // as high as a text box
    return l;
}
} // namespace

frmTextBox::frmTextBox(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTextBox");
    setWindowTitle("Text Box");

    txtText = new QPlainTextEdit(this);
    txtText->setObjectName("txtText");
    txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of typing a tab, so the keyboard can reach the other
    // controls.
    txtText->setTabChangesFocus(true);

    auto* colors = new QGroupBox("Colors", this);
    colors->setObjectName("Frame1");
    auto* colorGrid = new QGridLayout(colors);
    lblBGColor = colorLabel("lblBGColor", colors);
    lblTextColor = colorLabel("lblTextColor", colors);
    colorGrid->addWidget(DialogParts::Label(colors, "Background:", "Label4"), 0, 0);
    colorGrid->addWidget(lblBGColor, 0, 1);
    colorGrid->addWidget(DialogParts::Label(colors, "Text:", "Label2"), 1, 0);
    colorGrid->addWidget(lblTextColor, 1, 1);

    fraBorder = new QGroupBox(this);
    fraBorder->setObjectName("fraBorder");
    auto* borderGrid = new QGridLayout(fraBorder);
    chkBorder = new QCheckBox("Border", fraBorder);
    chkBorder->setObjectName("chkBorder");
    lblThickness = DialogParts::Label(fraBorder, "Thickness:", "lblThickness");
    txtBorderThickness = new QLineEdit(fraBorder);
    txtBorderThickness->setObjectName("txtBorderThickness");
    UpDown8 = DialogParts::UpDown(fraBorder, "UpDown8", txtBorderThickness, 1, 50);
    lblColor = DialogParts::Label(fraBorder, "Color:", "lblColor");
    lblBorderColor = colorLabel("lblBorderColor", fraBorder);
    lblStyle = DialogParts::Label(fraBorder, "Style:", "lblStyle");
    cboBorderStyle = new QComboBox(fraBorder);
    cboBorderStyle->setObjectName("cboBorderStyle");
    borderGrid->addWidget(chkBorder, 0, 0, 1, 3);
    borderGrid->addWidget(lblThickness, 1, 0);
    borderGrid->addWidget(txtBorderThickness, 1, 1);
    borderGrid->addWidget(UpDown8, 1, 2);
    borderGrid->addWidget(lblColor, 2, 0);
    borderGrid->addWidget(lblBorderColor, 2, 1);
    borderGrid->addWidget(lblStyle, 3, 0);
    borderGrid->addWidget(cboBorderStyle, 3, 1, 1, 2);

    // The box has no topic of its own: its help button opens the contents.
    const DialogParts::FootButtons foot =
        DialogParts::AddFootButtons(this, "cmdOK", "cmdCancel", "cmdHelp");
    cmdOK = foot.ok;
    cmdCancel = foot.cancel;
    cmdHelp = foot.help;
    // Enter makes a new line in the text; on a focused button it presses that button.
    cmdOK->setDefault(false);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    // Since neither button is default or auto-default, eventFilter is what makes Enter press them.
    cmdOK->installEventFilter(this);
    cmdCancel->installEventFilter(this);

    auto* side = new QVBoxLayout;
    side->addWidget(colors);
    side->addWidget(fraBorder);
    auto* middle = new QHBoxLayout;
    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(DialogParts::Label(this, "Text:", "Label1"));
    textColumn->addWidget(txtText);
    middle->addLayout(textColumn, 1);
    middle->addLayout(side);
    auto* main = new QVBoxLayout(this);
    // The top margin leaves room for the heading band, which is BandHeight twips tall, plus 6
    // pixels.
    main->setContentsMargins(9, Twips::toPixels(BandHeight) + 6, 9, 9);
    main->addLayout(middle);
    main->addLayout(foot.row);

    connect(chkBorder, &QCheckBox::clicked, this, &frmTextBox::chkBorder_Click);
    connect(lblBGColor, &ClickLabel::clicked, this, &frmTextBox::lblBGColor_Click);
    connect(lblTextColor, &ClickLabel::clicked, this, &frmTextBox::lblTextColor_Click);
    connect(lblBorderColor, &ClickLabel::clicked, this, &frmTextBox::lblBorderColor_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTextBox::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTextBox::cmdCancel_Click);

    // Form_Load
    BoxBorderColor.clear();
    BoxBackColor.clear();
    BoxTextColor.clear();
    setProperty("HelpContextID", 0);
    DialogParts::SetFormSize(this, FormWidth, FormHeight);
    band_ = DialogParts::AddHeadingBand(this, FormWidth, "Text box",
                                        "Create a box of text that you can position anywhere "
                                        "on your Web page with cool borders and colors!",
                                        BandHeight);
    cboBorderStyle->addItems({"dotted", "dashed", "solid", "double", "groove", "ridge", "inset",
                              "window-inset", "outset"});
    // Index -1 leaves the style box blank until a border is ticked.
    cboBorderStyle->setCurrentIndex(-1);
    BoxBorderOn = false;
    // With BoxBorderOn false, every border control starts disabled.
    SetBorderControls();
    txtText->setFocus();
}

bool frmTextBox::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == cmdOK || watched == cmdCancel) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Return or Enter on a focused OK or Cancel is consumed and turned into a click; every
            // other event goes on to QDialog.
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmTextBox::SetBorderControls() {
    // All seven border widgets follow BoxBorderOn; chkBorder itself stays enabled so the border
    // can be switched back on.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblThickness, lblColor, lblStyle, txtBorderThickness,
                                         lblBorderColor, cboBorderStyle, UpDown8})
        w->setEnabled(BoxBorderOn);
}

void frmTextBox::chkBorder_Click() {
    if (chkBorder->isChecked()) {
        BoxBorderOn = true;
        // Ticking resets the thickness to 1 and the style to "solid". Unticking blanks both, so
        // earlier values are not kept.
        txtBorderThickness->setText("1");
        cboBorderStyle->setCurrentIndex(cboBorderStyle->findText("solid"));
    } else {
        BoxBorderOn = false;
        txtBorderThickness->clear();
        cboBorderStyle->setCurrentIndex(-1);
    }
    SetBorderControls();
}

// mid(1) drops the leading "#" of the picked colour to give the bare form the Box*Color fields
// hold. When PickForLabel yields nothing, the stored value is left unchanged.
void frmTextBox::pickColor(ClickLabel* label, QString& value) {
    // The box keeps its colours as bare colour text.
    if (const auto hex = CColor::PickForLabel(this, label))
        value = hex->mid(1);
}

void frmTextBox::lblBGColor_Click() {
    pickColor(lblBGColor, BoxBackColor);
}

void frmTextBox::lblTextColor_Click() {
    pickColor(lblTextColor, BoxTextColor);
}

void frmTextBox::lblBorderColor_Click() {
    pickColor(lblBorderColor, BoxBorderColor);
}

void frmTextBox::cmdOK_Click() {
    // Empty text stops OK with a message and keeps the dialog open; text made only of blanks still
    // passes.
    if (txtText->toPlainText().isEmpty()) {
        MsgBox("Please type text into the Text input box.", vb::vbOKOnly, QString(), this);
        txtText->setFocus();
        return;
    }
    ElementMarkup::TextBoxChoices c;
    c.text = ElementMarkup::LineEndsToBreaks(txtText->toPlainText());
    // The text box is shown the converted text. Because the call is wrapped in skipErrors, the
    // insert goes on even if setPlainText fails.
    skipErrors([&] { txtText->setPlainText(c.text); });
    c.backColor = BoxBackColor;
    c.textColor = BoxTextColor;
    c.border = chkBorder->isChecked();
    if (c.border) {
        c.borderThickness = ElementMarkup::BorderThicknessFor(txtBorderThickness->text());
        // The thickness is normalised by BorderThicknessFor and written back, so the box shows the
        // value actually used.
        txtBorderThickness->setText(c.borderThickness);
        // A border with no picked colour defaults to black. The default is stored, so a later OK
        // uses it too.
        if (BoxBorderColor.isEmpty())
            BoxBorderColor = "000000";
        c.borderColor = BoxBorderColor;
        c.borderStyle = cboBorderStyle->currentText();
    }
    const QString html = ElementMarkup::BuildTextBox(c);
    // The box goes in at the caret: what was selected stays in the page.
    if (DHTMLEdit* editor = Module1::Editor()) {
        // Emptying the selection and pasting are wrapped separately, so a failing empty() still
        // lets the paste run.
        skipErrors([&] { editor->DOM().selection().empty(); });
        skipErrors([&] { editor->DOM().selection().createRange().pasteHTML(html); });
    }
    // The dialog closes as accepted even when there is no editor; in that case nothing is pasted.
    accept();
}

void frmTextBox::cmdCancel_Click() {
    reject();
}
