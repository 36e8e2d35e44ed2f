/*
 * Holds the sixteen named web colours and converts colours between forms: hex colour text into
 * red, green and blue parts, and a colour integer into RRGGBB hex. SelectColor runs the shared
 * colour picker. It leaves the result in ColorInt and ColorHex, or sets the shared
 * Module1::ColorDialogCancelled flag, which PickForLabel reads right after the call to decide
 * whether to paint the label.
 */
#include "core/CColor.h"

#include "core/Module1.h"
#include "platform/CommonDialog.h"
#include "platform/PlatformError.h"

#include <QLabel>

CColor::CColor() {
    LoadWebColors();
}

void CColor::LoadWebColors() {
    static const char* const names[16] = {"aqua",   "black",  "blue",  "fuchsia", "gray",   "green",
                                          "lime",   "maroon", "navy",  "olive",   "purple", "red",
                                          "silver", "teal",   "white", "yellow"};
    static const char* const values[16] = {
        "00FFFF", "000000", "0000FF", "FF00FF", "808080", "008000", "00FF00", "800000",
        "000080", "808000", "800080", "FF0000", "C0C0C0", "008080", "FFFFFF", "FFFF00"};
    for (int row = 0; row < 16; ++row)
        colors_[row][0] = QString::fromLatin1(names[row]);
    for (int row = 0; row < 16; ++row)
        colors_[row][1] = QString::fromLatin1(values[row]);
}

namespace {
int hexDigit(QChar c) {
    if (c >= '0' && c <= '9')
        return c.unicode() - '0';
    if (c >= 'A' && c <= 'F')
        return c.unicode() - 'A' + 10;
    return 0;
}
} // namespace

// A character that is not a hex digit counts as 0, and so does each missing digit at the end. "#f"
// gives red 240, green 0, blue 0, and "#ff8000" gives 255, 128, 0.
void CColor::ConvertHexToRGB(QString HexNumber) {
    HexNumber.remove('#');
    HexNumber = HexNumber.toUpper();
    // Empty text, or text that was only '#', gives a grey of 192 in each part.
    if (HexNumber.isEmpty()) {
        intRed = intGreen = intBlue = 192;
        return;
    }
    int digit[6];
    for (int i = 0; i < 6; ++i)
        digit[i] = i < HexNumber.size() ? hexDigit(HexNumber[i]) : 0;
    intRed = int16_t(16 * digit[0] + digit[1]);
    intGreen = int16_t(16 * digit[2] + digit[3]);
    intBlue = int16_t(16 * digit[4] + digit[5]);
}

// The lowest byte becomes the first pair. For example, 255 (0x0000FF) pads to "0000FF" and comes
// out as "FF0000".
QString CColor::ConvertToRGBHex(int32_t intColor) {
    // A negative value is written in its eight-digit two's-complement form.
    QString text = QString::number(uint32_t(intColor), 16).toUpper();
    if (text.size() < 6)
        text = text.rightJustified(6, '0');
    return text.mid(4, 2) + text.mid(2, 2) + text.mid(0, 2);
}

void CColor::SelectColor(QWidget* parent) {
    Module1::ColorDialogCancelled = false;
    ColorHex.clear();
    ColorInt = 0;
    CommonDialog& dialog = CommonDialog::Shared();
    bool chosen = false;
    try {
        // With CancelError set, Cancel arrives as a PlatformError rather than as a false return.
        dialog.CancelError = true;
        chosen = dialog.ShowColor(parent);
    } catch (const PlatformError& e) {
        // Cancel comes as the CancelError asked for; anything else is a picker that
        // failed. Either way nothing was chosen: its last colour is not a choice.
        if (e.Number != ErrorCode::CancelError)
            traceSkipped(std::source_location::current());
        chosen = false;
    }
    if (!chosen) {
        Module1::ColorDialogCancelled = true;
        return;
    }
    // Only the low 24 bits are kept, so ConvertToRGBHex always gets six digits to reorder.
    ColorInt = int32_t(dialog.Color & 0xFFFFFFu);
    ColorHex = ConvertToRGBHex(ColorInt);
}

std::optional<QString> CColor::PickForLabel(QWidget* parent, QLabel* label) {
    CColor color;
    color.SelectColor(parent);
    if (Module1::ColorDialogCancelled)
        return std::nullopt;
    // The colour shows through the label's background, and its caption is cleared so only the
    // swatch remains.
    QPalette p = label->palette();
    p.setColor(QPalette::Window, ToQColor(color.ColorInt));
    label->setPalette(p);
    label->setText(QString());
    return "#" + color.ColorHex;
}
