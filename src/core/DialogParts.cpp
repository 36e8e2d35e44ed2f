/*
 * Builds the pieces the dialogs share: a white heading band, labels, text boxes, picture and help
 * buttons, an OK/Cancel/Help row, arrow spinners that edit the number in a text box, and
 * ClickLabel swatches that act as buttons. Sizes given in twips go through Twips::toPixels. Band
 * parts and form sizes are handed to FormFit to keep forms fitted. Each spinner and its buddy box
 * stay in step: typing moves the spinner without echo, and every arrow step writes the number
 * back.
 */
#include "core/DialogParts.h"

#include "platform/FormFit.h"
#include "platform/Help.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>
#include <optional>

namespace DialogParts {

// The heading and subheading take the form's width less 600 twips. The subheading starts 345 twips
// down, fills the rest of the band's height and wraps as needed.
HeadingBand AddHeadingBand(QWidget* form, int formWidthTwips, const QString& heading,
                           const QString& subHeading, int heightTwips, const HeadingNames& names) {
    HeadingBand band;
    band.lblHeadingBkg = new QLabel(form);
    band.lblHeadingBkg->setObjectName(names.background);
    band.lblHeadingBkg->setAutoFillBackground(true);
    QPalette white = band.lblHeadingBkg->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    band.lblHeadingBkg->setPalette(white);
    band.lblHeadingBkg->setGeometry(0, 0, Twips::toPixels(formWidthTwips),
                                    Twips::toPixels(heightTwips));

    band.lblHeading = new QLabel(heading, form);
    band.lblHeading->setObjectName(names.heading);
    QFont bold = band.lblHeading->font();
    bold.setBold(true);
    band.lblHeading->setFont(bold);
    band.lblHeading->setPalette(white);
    band.lblHeading->setGeometry(Twips::toPixels(240), Twips::toPixels(90),
                                 Twips::toPixels(formWidthTwips - 600), Twips::toPixels(255));

    band.lblSubHeading = new QLabel(subHeading, form);
    band.lblSubHeading->setObjectName(names.subHeading);
    band.lblSubHeading->setWordWrap(true);
    band.lblSubHeading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    band.lblSubHeading->setPalette(white);
    band.lblSubHeading->setGeometry(Twips::toPixels(480), Twips::toPixels(345),
                                    Twips::toPixels(formWidthTwips - 600),
                                    Twips::toPixels(heightTwips - 345));
    // The parts are marked for FormFit with the background's pixel height. SizeHeadingBand then
    // widens them for a form that is already wider than the twips width.
    FormFit::MarkBand(band.lblHeadingBkg, FormFit::BandPart::Background,
                      Twips::toPixels(heightTwips));
    FormFit::MarkBand(band.lblHeading, FormFit::BandPart::Heading, 0);
    FormFit::MarkBand(band.lblSubHeading, FormFit::BandPart::SubHeading, 0);
    SizeHeadingBand(band, formWidthTwips);
    return band;
}

void SizeHeadingBand(const HeadingBand& band, int formWidthTwips) {
    // A form grown to its texts keeps its band across its whole width.
    QWidget* form = band.lblHeadingBkg->parentWidget();
    // If the twips width converts to 300 px and the form is 400 px wide, the band gets 400 px, and
    // the subheading stays 600 twips narrower than that.
    const int width = qMax(Twips::toPixels(formWidthTwips), form ? form->width() : 0);
    band.lblHeadingBkg->resize(width, band.lblHeadingBkg->height());
    band.lblSubHeading->resize(width - Twips::toPixels(600), band.lblSubHeading->height());
}

QLabel* Label(QWidget* parent, const QString& text, const QString& name) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QLineEdit* TextBox(QWidget* parent, const QString& name, const QString& tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (!tip.isEmpty())
        box->setToolTip(tip);
    return box;
}

void SetFormSize(QWidget* form, int widthTwips, int heightTwips) {
    FormFit::KeepFitted(form, Twips::toPixels(QSize(widthTwips, heightTwips)));
}

// Looks for name.png in an icons folder beside the executable, and gives a null icon when the file
// is absent.
QIcon ProgramIcon(const QString& name) {
    const QString file = QCoreApplication::applicationDirPath() + "/icons/" + name + ".png";
    return QFileInfo::exists(file) ? QIcon(file) : QIcon();
}

QToolButton* PictureButton(QWidget* parent, const QString& name, const QString& icon,
                           const QString& tip, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    const QIcon picture = ProgramIcon(icon);
    // Without its picture, the button shows the given text instead.
    if (!picture.isNull()) {
        button->setIcon(picture);
        button->setIconSize(QSize(16, 16));
    } else {
        button->setText(text);
    }
    return button;
}

QToolButton* HelpButton(QWidget* form, const QString& name, const QString& tip) {
    QToolButton* button = PictureButton(form, name, "help", tip, "?");
    QObject::connect(button, &QToolButton::clicked, form, [form] { Help::SendF1(form); });
    return button;
}

FootButtons AddFootButtons(QWidget* form, const QString& okName, const QString& cancelName,
                           const QString& helpName, const QString& helpTip) {
    FootButtons foot;
    foot.ok = new QPushButton("&OK", form);
    foot.ok->setObjectName(okName);
    // OK is the default button, so Enter presses it unless a focused swatch takes the key first.
    foot.ok->setDefault(true);
    foot.cancel = new QPushButton("&Cancel", form);
    foot.cancel->setObjectName(cancelName);
    foot.help = HelpButton(form, helpName, helpTip);
    // The row is returned without a parent layout. The caller places it, with help at the left and
    // OK and Cancel pushed to the right.
    foot.row = new QHBoxLayout;
    foot.row->addWidget(foot.help);
    foot.row->addStretch();
    foot.row->addWidget(foot.ok);
    foot.row->addWidget(foot.cancel);
    return foot;
}

namespace {
// A whole number typed into a spinner's buddy (blanks around it and leading zeros aside),
// taken to the nearest end of min..max when it lies beyond one, however many digits it
// has; nothing for any other text.
struct TypedNumber {
    int value = 0;
    bool beyondAnEnd = false;
};
std::optional<TypedNumber> typedNumber(const QString& text, int min, int max) {
    // Leading zeros are dropped before the digits are counted, so "0000012" counts as two digits
    // and reads as 12.
    static const QRegularExpression whole(QStringLiteral("^\\s*([+-]?)0*(\\d+)\\s*$"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool negative = m.captured(1) == QLatin1String("-");
    const QString digits = m.captured(2);
    // Ten digits or more lie beyond every range a spinner has.
    const qlonglong magnitude = digits.size() < 10 ? digits.toLongLong() : qlonglong(1) << 40;
    const qlonglong v = negative ? -magnitude : magnitude;
    // With a range of 0..100, "99999999999" becomes 2^40, clamps to 100 and sets beyondAnEnd. "-5"
    // clamps to 0 the same way, and "abc" fails the pattern and gives nothing.
    const qlonglong clamped = std::clamp<qlonglong>(v, min, max);
    return TypedNumber{int(clamped), clamped != v};
}

// The arrows of a spinner whose number stands in its buddy. A typed number beyond an end
// goes to that end (99999999999 and the up arrow give the maximum, never a number the
// arrows made of a failed reading); otherwise the arrows step from the typed number, or
// from the minimum when the box holds no number. Every step writes the buddy.
class UpDownArrows : public QSpinBox {
public:
    UpDownArrows(QWidget* parent, QLineEdit* buddy) : QSpinBox(parent), buddy_(buddy) {}
    // A number beyond an end goes straight to that end whichever arrow was pressed, so the spinner
    // never steps from a stale value.
    void stepBy(int steps) override {
        const auto typed = buddy_ ? typedNumber(buddy_->text(), minimum(), maximum())
                                  : std::optional<TypedNumber>();
        if (typed && typed->beyondAnEnd)
            setValue(typed->value);
        else
            QSpinBox::stepBy(steps);
        // The buddy is rewritten even when the value did not change. At the maximum of 100, "0100"
        // and the up arrow give "100".
        if (buddy_)
            buddy_->setText(QString::number(value()));
    }

protected:
    // A number beyond an end leaves both arrows working: either takes it to that end.
    StepEnabled stepEnabled() const override {
        // follow has already set the value to that end, so the base check would disable one of the
        // arrows.
        const auto typed = buddy_ ? typedNumber(buddy_->text(), minimum(), maximum())
                                  : std::optional<TypedNumber>();
        if (typed && typed->beyondAnEnd)
            return StepUpEnabled | StepDownEnabled;
        return QSpinBox::stepEnabled();
    }

private:
    // The buddy may be destroyed before the spinner, which is why every use checks this guarded
    // pointer first.
    QPointer<QLineEdit> buddy_;
};
} // namespace

QSpinBox* UpDown(QWidget* parent, const QString& name, QLineEdit* buddy, int min, int max) {
    auto* spin = new UpDownArrows(parent, buddy);
    spin->setObjectName(name);
    spin->setRange(min, max);
    // With NoFocus, Tab and typing stay with the buddy and never land on the arrows.
    spin->setFocusPolicy(Qt::NoFocus);
    // Only the arrows show: the number stands in the buddy.
    spin->setFixedWidth(18);
    if (QLineEdit* own = spin->findChild<QLineEdit*>())
        own->setVisible(false);
    // The arrows start from the number the buddy holds.
    auto follow = [spin](const QString& text) {
        const auto typed = typedNumber(text, spin->minimum(), spin->maximum());
        // Signals are blocked so that typing does not echo back. Without the block, text that is
        // not a number would set the minimum, and valueChanged would overwrite what the user is
        // typing.
        const QSignalBlocker quiet(spin);
        spin->setValue(typed ? typed->value : spin->minimum());
    };
    // Brings the arrows in line with whatever the buddy holds before any typing.
    follow(buddy->text());
    QObject::connect(buddy, &QLineEdit::textChanged, spin, follow);
    // The buddy is the context here, so this link ends when the buddy is destroyed.
    QObject::connect(spin, &QSpinBox::valueChanged, buddy,
                     [buddy](int v) { buddy->setText(QString::number(v)); });
    return spin;
}

} // namespace DialogParts

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

ClickLabel* DialogParts::ColorLabel(QWidget* parent, const QString& name, const QString& caption,
                                    const QString& tip) {
    auto* l = new ClickLabel(caption, parent);
    l->setObjectName(name);
    l->setToolTip(tip);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAutoFillBackground(true);
    l->setCursor(Qt::PointingHandCursor);
    // StrongFocus lets Tab and clicks reach the swatch, which keyPressEvent needs in order to act
    // on keys.
    l->setFocusPolicy(Qt::StrongFocus);
    return l;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Fires only when the left button is released inside the label, so pressing and then dragging
    // off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    // Keypad Enter carries the keypad modifier, so it is accepted alongside the unmodified keys.
    // Shift or Ctrl with any of these keys passes through to QLabel.
    const bool press = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (press && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                  event->key() == Qt::Key_Enter)) {
        // Enter here is the swatch's, not the dialog's default button's.
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A focused swatch gets a focus rectangle drawn one pixel inside its frame.
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = contentsRect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}
