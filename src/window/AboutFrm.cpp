/*
 * Builds the about dialog from fixed twip geometry: the artwork fills the top, and a band below it
 * holds the version labels, a clickable address and the OK button. Mouse tracking on the dialog,
 * the artwork and the address drives the link colour: blue while the pointer is over the address
 * and white anywhere else it is reported. The event filter keeps moves over the address from
 * reaching the dialog's own handler. Form_Load runs last in the constructor and sets the form
 * size, the version text and the band's black background.
 */
#include "window/AboutFrm.h"

#include "core/DialogParts.h"
#include "core/Module1.h"
#include "window/WebAddresses.h"
#include "platform/PlatformError.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

namespace {

// Only the WindowText role of a copy of the widget's palette changes, so the widget's other
// colours stay as they were.
void setTextColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

} // namespace

AboutFrm::AboutFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutFrm");
    setWindowTitle("About Tessaly");
    setMouseTracking(true);
    setAutoFillBackground(true);
    // This black palette is given only to the artwork; the band turns black later, in Form_Load.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);

    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    // The rectangles are x, y, width and height in twips: the artwork is 3000 high and the band
    // starts at 3000 and is 1440 high, which gives the 4440 form height set in Form_Load.
    Picture1->setGeometry(Twips::toPixels(0, 0, 7170, 3000));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setAutoFillBackground(true);
    Picture1->setPalette(black);
    // If the file is missing, the pixmap is null and the label shows only its black background.
    Picture1->setPixmap(QPixmap(QCoreApplication::applicationDirPath() + "/about.png"));
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);

    // The band under the artwork holds the version and the link.
    Picture3 = new QWidget(this);
    Picture3->setObjectName("Picture3");
    Picture3->setGeometry(Twips::toPixels(0, 3000, 7170, 1440));
    Picture3->setAutoFillBackground(true);

    Label1 = new QLabel("Version", Picture3);
    Label1->setObjectName("Label1");
    Label1->setGeometry(Twips::toPixels(240, 180, 900, 285));
    Label2 = new QLabel(Picture3);
    Label2->setObjectName("Label2");
    Label2->setGeometry(Twips::toPixels(1140, 180, 1200, 285));
    Label3 = new ClickLabel(WebAddresses::MakerHome, Picture3);
    Label3->setObjectName("Label3");
    Label3->setGeometry(Twips::toPixels(240, 600, 4200, 285));
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setMouseTracking(true);
    Label3->installEventFilter(this);
    // The cast gives the initializer list a single element type.
    for (QLabel* label : {Label1, Label2, static_cast<QLabel*>(Label3)})
        setTextColor(label, Qt::white);

    Command1 = new QPushButton("&OK", Picture3);
    Command1->setObjectName("Command1");
    Command1->setGeometry(Twips::toPixels(5640, 480, 1215, 375));
    Command1->setDefault(true);

    connect(Label3, &ClickLabel::clicked, this, &AboutFrm::Label3_Click);
    connect(Command1, &QPushButton::clicked, this, &AboutFrm::Command1_Click);

    // This must stay last, because Form_Load uses Label2 and Picture3.
    Form_Load();
}

void AboutFrm::Form_Load() {
    // Each step has its own skipErrors, so one failure does not keep the later steps from running.
    skipErrors([&] { DialogParts::SetFormSize(this, 7170, 4440); });
    skipErrors([&] { Label2->setText("2.06"); });
    skipErrors([&] {
        QPalette p = Picture3->palette();
        p.setColor(QPalette::Window, Qt::black);
        Picture3->setPalette(p);
    });
}

void AboutFrm::setLinkColor(const QColor& color) {
    skipErrors([&] { setTextColor(Label3, color); });
}

void AboutFrm::Form_MouseMove() {
    setLinkColor(Qt::white);
}

void AboutFrm::Picture1_MouseMove() {
    setLinkColor(Qt::white);
}

void AboutFrm::Label3_MouseMove() {
    setLinkColor(QColor(0, 0, 255));
}

// An error while opening the address is swallowed, and the dialog stays open.
void AboutFrm::Label3_Click() {
    skipErrors([&] { Module1::ShellOpen(this, WebAddresses::MakerHome); });
}

void AboutFrm::Command1_Click() {
    accept();
}

// Moves over the dialog itself, and moves that children pass up unhandled, whiten the link.
void AboutFrm::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    QDialog::mouseMoveEvent(event);
}

bool AboutFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == Label3) {
            Label3_MouseMove();
            // The move stops here: passed on, it would reach the form and whiten the
            // link again.
            return true;
        }
        // The artwork's move is not consumed here; it goes on to the label as usual.
        if (watched == Picture1)
            Picture1_MouseMove();
    }
    return QDialog::eventFilter(watched, event);
}
