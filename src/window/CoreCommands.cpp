/*
 * Runs the free-HTML dialog modally, and pastes form-field markup numbered by DrawFieldNumber over
 * the selection, skipping any errors.
 */
#include "window/CoreCommands.h"

#include "core/Module1.h"
#include "window/FormFields.h"
#include "window/InsertHTMLDlg.h"
#include "platform/PlatformError.h"

namespace CoreCommands {

void InsertHTML(QWidget* owner) {
    InsertHTMLDlg dialog(owner);
    skipErrors([&] { dialog.exec(); });
}

void InsertFormField(int index) {
    const QString markup = FormFields::FormFieldMarkup(index, FormFields::DrawFieldNumber());
    // Indexes 2, 6 and those out of range give "", so nothing is pasted.
    if (markup.isEmpty())
        return;
    skipErrors([&] { Module1::PasteAtSelection(markup); });
}

} // namespace CoreCommands
