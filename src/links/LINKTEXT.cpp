/*
 * Runs the hyperlink dialog, whose two pages are laid out at fixed twip positions and switched by
 * a tab strip. The constructor builds every widget and wires the handlers, then runs Form_Load,
 * which sizes the form, places the pages under the tabs and fills the link text from the
 * selection. OK gathers the fields into HyperlinkChoices and hands them to BuildHyperlink. If a
 * message comes back, the dialog stays open on the field it names; otherwise the returned HTML is
 * pasted at the selection.
 */
#include "links/LINKTEXT.h"

#include "core/CFile.h"
#include "core/DialogParts.h"
#include "core/FileAddress.h"
#include "core/Module1.h"
#include "links/LinkMarkup.h"
#include "platform/MsgBox.h"
#include "platform/PlatformError.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace {
// The form size is in twips; FormWidth also sets the width of the button bar.
constexpr int FormWidth = 6555;
constexpr int FormHeight = 4305;

// Makes a word-wrapped label, bottom-aligned so its text sits just above the box placed below it.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& where) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->setGeometry(where);
    return label;
}

QLineEdit* addBox(QWidget* parent, const QString& name, const QRect& where) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(where);
    return box;
}
} // namespace

LINKTEXT::LINKTEXT(QWidget* parent) : QDialog(parent) {
    setObjectName("LINKTEXT");
    setWindowTitle("HyperLink");
    setProperty("HelpContextID", 1);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->addTab(" Properties ");
    TabStrip1->addTab(" Advanced ");
    TabStrip1->setDrawBase(true);
    TabStrip1->setGeometry(Twips::toPixels(120, 120, 6315, 360));

    // Both pages are children of the dialog and share one place; showPage keeps only one of them
    // visible.
    for (int i = 0; i < 2; ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QString("Picture1_%1").arg(i));
        Picture1 << page;
    }

    // " Properties ": the text and the address.
    QWidget* p0 = Picture1[0];
    // Positions and sizes are given in twips and turned into pixels by Twips::toPixels.
    Label1 = addLabel(p0, "Label1", "Hyperlink text:", Twips::toPixels(120, 120, 5900, 255));
    LText1 = addBox(p0, "LText1", Twips::toPixels(120, 405, 5900, 315));
    LText1->setToolTip("This text will be displayed and clickable on the Web page.");
    Label1->setBuddy(LText1);
    Label2 = addLabel(p0, "Label2",
                      "URL of Web page or file to link to:", Twips::toPixels(120, 900, 5000, 255));
    httpsite = new QComboBox(p0);
    httpsite->setObjectName("httpsite");
    httpsite->setEditable(true);
    httpsite->setInsertPolicy(QComboBox::NoInsert);
    httpsite->setToolTip("For example: http://www.example.com/ or /home/me/pages/index.html");
    httpsite->setGeometry(Twips::toPixels(120, 1185, 5040, 315));
    Label2->setBuddy(httpsite);
    Command1 = DialogParts::PictureButton(p0, "Command1", "browse", "Browse for local Web page...");
    Command1->setGeometry(Twips::toPixels(5220, 1170, 390, 345));
    Command3 = DialogParts::PictureButton(p0, "Command3", "favorites",
                                          "Browse Internet Explorer Favorites...", "*");
    Command3->setGeometry(Twips::toPixels(5640, 1170, 390, 345));

    // " Advanced ": the bookmark, the new window and the status texts.
    Frame1 = new QGroupBox("Advanced", Picture1[1]);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(Twips::toPixels(60, 30, 6075, 2970));
    Check1 = new QCheckBox("Link to an anchor", Frame1);
    Check1->setObjectName("Check1");
    Check1->setGeometry(Twips::toPixels(120, 270, 2200, 285));
    Label3 = addLabel(Frame1, "Label3", "Anchor name:", Twips::toPixels(2400, 270, 1200, 285));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1 = addBox(Frame1, "Text1", Twips::toPixels(3660, 255, 2295, 315));
    Label3->setBuddy(Text1);
    // The anchor name shows only while Check1 is ticked.
    Label3->hide();
    Text1->hide();
    chkOpenNew = new QCheckBox("Open link in new window", Frame1);
    chkOpenNew->setObjectName("chkOpenNew");
    chkOpenNew->setGeometry(Twips::toPixels(120, 630, 4000, 285));
    Label5 = addLabel(Frame1, "Label5",
                      "When mouse moves over hyperlink, display this text in browser status bar:",
                      Twips::toPixels(120, 960, 5835, 450));
    Text2 = addBox(Frame1, "Text2", Twips::toPixels(120, 1440, 5835, 315));
    Label5->setBuddy(Text2);
    Label6 =
        addLabel(Frame1, "Label6",
                 "When mouse moves away from hyperlink, display this text in browser status bar:",
                 Twips::toPixels(120, 1815, 5835, 450));
    Text3 = addBox(Frame1, "Text3", Twips::toPixels(120, 2295, 5835, 315));
    Label6->setBuddy(Text3);

    // The button bar.
    Picture2 = new QWidget(this);
    Picture2->setObjectName("Picture2");
    Picture2->setGeometry(Twips::toPixels(0, 3570, FormWidth, 600));
    Command8 = DialogParts::HelpButton(this, "Command8");
    // HelpButton is made on the dialog and then moved into the button bar.
    Command8->setParent(Picture2);
    Command8->setGeometry(Twips::toPixels(120, 60, 420, 375));
    LtextOK = new QPushButton("&OK", Picture2);
    LtextOK->setObjectName("LtextOK");
    LtextOK->setDefault(true);
    LtextOK->setGeometry(Twips::toPixels(3810, 60, 1215, 375));
    Command2 = new QPushButton("&Cancel", Picture2);
    Command2->setObjectName("Command2");
    Command2->setGeometry(Twips::toPixels(5160, 60, 1215, 375));

    // Tab order runs through the fields of both pages, then OK, Cancel and Help.
    setTabOrder(LText1, httpsite);
    setTabOrder(httpsite, Command1);
    setTabOrder(Command1, Command3);
    setTabOrder(Command3, Check1);
    setTabOrder(Check1, Text1);
    setTabOrder(Text1, chkOpenNew);
    setTabOrder(chkOpenNew, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, LtextOK);
    setTabOrder(LtextOK, Command2);
    setTabOrder(Command2, Command8);

    connect(TabStrip1, &QTabBar::currentChanged, this, &LINKTEXT::TabStrip1_Click);
    connect(Check1, &QCheckBox::clicked, this, &LINKTEXT::Check1_Click);
    connect(Command1, &QToolButton::clicked, this, &LINKTEXT::Command1_Click);
    connect(Command3, &QToolButton::clicked, this, &LINKTEXT::Command3_Click);
    connect(LtextOK, &QPushButton::clicked, this, &LINKTEXT::LtextOK_Click);
    connect(Command2, &QPushButton::clicked, this, &LINKTEXT::Command2_Click);
    // Form_Load uses the tab strip, the pages and LText1, so it runs after all of them exist.
    Form_Load();
}

void LINKTEXT::Form_Load() {
    skipErrors([&] { DialogParts::SetFormSize(this, FormWidth, FormHeight); });
    // The pages lie over the tab strip's client area, below the tabs.
    const QRect tabs = TabStrip1->geometry();
    // The client area runs from just below the tabs down to 3540 twips, which ends above the
    // button bar at 3570.
    const QRect client(tabs.left(), tabs.bottom() + 1, tabs.width(),
                       Twips::toPixels(3540) - tabs.bottom() - 1);
    for (QWidget* page : Picture1)
        page->setGeometry(client);
    showPage(0);
    LText1->setFocus();
    skipErrors([&] {
        LText1->setText(Module1::SelectedText());
        // The text is chosen already: the address is what the user types next.
        if (!LText1->text().isEmpty()) {
            // Pressing Tab in the address box now leads back to the text box.
            setTabOrder(httpsite, LText1);
            httpsite->setFocus();
        }
    });
}

void LINKTEXT::showPage(int page) {
    for (int i = 0; i < Picture1.size(); ++i)
        Picture1[i]->setVisible(i == page);
    Picture1[page]->raise();
    // The button bar is raised after the page, so a page never covers it.
    Picture2->raise();
}

void LINKTEXT::TabStrip1_Click(int index) {
    skipErrors([&] {
        if (index < 0 || index >= Picture1.size())
            return;
        // A direct call with another index moves the tab strip, whose currentChanged brings this
        // method back with a matching index; the return stops the page change and focus from
        // running twice. When the index is already current no signal comes, so the work is done
        // here.
        if (TabStrip1->currentIndex() != index) {
            TabStrip1->setCurrentIndex(index); // comes back here through the tab strip
            return;
        }
        showPage(index);
        if (index == 0)
            LText1->setFocus();
        else
            Text2->setFocus();
    });
}

// Hiding the anchor name keeps its text; OK still sends it along with toAnchor and leaves the
// choice to BuildHyperlink.
void LINKTEXT::Check1_Click() {
    const bool ticked = Check1->isChecked();
    Label3->setVisible(ticked);
    Text1->setVisible(ticked);
    if (ticked)
        Text1->setFocus();
}

void LINKTEXT::Command1_Click() {
    skipErrors([&] {
        CFile file;
        file.setOwner(this);
        // A cancelled dialog leaves the box as it was.
        if (!file.BrowseForFile(CFile::WebPages).isEmpty())
            httpsite->setEditText(file.PathAndFilename());
    });
    // Focus returns to the address whether or not a file was picked.
    httpsite->setFocus();
}

void LINKTEXT::Command3_Click() {
    skipErrors([&] {
        const QString url = Module1::GetFavoritesURL();
        // An empty result leaves the address as it was.
        if (!url.isEmpty())
            httpsite->setEditText(url);
    });
    httpsite->setFocus();
}

void LINKTEXT::LtextOK_Click() {
    HyperlinkChoices choices;
    choices.text = LText1->text();
    // The address goes through FileAddress::ForPage before BuildHyperlink checks the choices.
    choices.address = FileAddress::ForPage(httpsite->currentText());
    choices.toAnchor = Check1->isChecked();
    choices.anchorName = Text1->text();
    choices.newWindow = chkOpenNew->isChecked();
    choices.overText = Text2->text();
    choices.outText = Text3->text();
    const HyperlinkOutcome outcome = BuildHyperlink(choices);
    // When a message comes back nothing is pasted: the dialog shows the message, turns to the
    // first page when the field named is there, focuses that field and stays open.
    if (!outcome.message.isEmpty()) {
        skipErrors([&] { MsgBox(outcome.message, vb::vbOKOnly, QString(), this); });
        if (outcome.focus == HyperlinkField::Text) {
            TabStrip1_Click(0);
            LText1->setFocus();
        } else if (outcome.focus == HyperlinkField::Address) {
            TabStrip1_Click(0);
            httpsite->setFocus();
        }
        return;
    }
    if (outcome.clearsAddress)
        httpsite->setEditText(QString());
    // A failed paste still closes the dialog.
    skipErrors([&] { Module1::PasteAtSelection(outcome.html); });
    accept();
}

void LINKTEXT::Command2_Click() {
    reject();
}
