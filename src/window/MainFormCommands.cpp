/*
 * Connects the editing surface's commands to the menus, toolbar buttons, font boxes, status panel
 * and context menu. Each query goes through statusOf and each command through run. Failures are
 * swallowed in both, and a command id of 0 runs nothing. Menus are enabled when they open, by
 * looking up each item's index in a command table, and a click runs that same table entry.
 * DHTMLEdit1_DocumentComplete fills the block format items once and then sets editorReady, which
 * the font box handlers check before applying a choice. DHTMLEdit1_ShowContextMenu stores
 * CanPosition, InTable and the item counts, and DHTMLEdit1_ContextMenuAction reads them back, so a
 * menu must be built before its clicks are mapped.
 */
#include "window/MainForm.h"

#include "core/Module1.h"
#include "platform/CommonDialog.h"
#include "platform/DHTMLEdit.h"
#include "platform/PlatformError.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

// The editing commands: the command tables, the three toolbars, the Edit, Table,
// Format and Position menus, the font boxes, the state display and the context menu.
// A status query that fails counts as 0 (not supported) and a command that fails
// changes nothing; neither reaches the user.

namespace {

// Any error gives 0, which available() rejects, so a failed query leaves the command looking
// unsupported.
int statusOf(DHTMLEdit* editor, int commandId) {
    return skipErrorsOr(0, [&] { return editor->QueryStatus(commandId); });
}

// On failure this returns one 0 per requested id, so callers can still index every position they
// asked for.
QList<int> menuStatusesOf(DHTMLEdit* editor, const QList<int>& commandIds) {
    return skipErrorsOr(QList<int>(commandIds.size(), 0),
                        [&] { return editor->contextMenuStatuses(commandIds); });
}

// QList::value gives 0 for an index past the end of a command table, so an unmapped menu index
// falls into this check and does nothing.
void run(DHTMLEdit* editor, int commandId, int option, const QVariant& argument = {}) {
    if (commandId != 0)
        skipErrors([&] { editor->ExecCommand(commandId, option, argument); });
}

// Only statuses above 2 count; a failed query's 0 never does.
bool available(int status) {
    return status > 2;
}

// The font boxes for the statuses of the two get commands: the selection's font and
// size when there is one, else empty (enabled when the selection mixes several).
void showFontBoxes(MainForm& form, const DisplayState& state) {
    const int nameStatus = state.status(DECMD_GETFONTNAME);
    const int sizeStatus = state.status(DECMD_GETFONTSIZE);
    if (nameStatus == DECMDF_ENABLED || nameStatus == DECMDF_LATCHED) {
        form.FontCombo->setEditText(state.fontName);
        form.FontCombo->setEnabled(true);
    } else {
        form.FontCombo->setEditText(QString());
        form.FontCombo->setEnabled(nameStatus == DECMDF_NINCHED);
    }
    if (sizeStatus == DECMDF_ENABLED || sizeStatus == DECMDF_LATCHED) {
        const int size = state.fontSize;
        // A size below 1 clears the selection, and so does a size missing from the list, because
        // findText returns -1. For example, size 3 selects the item "3" if the list has one.
        form.FontSizeCombo->setCurrentIndex(
            size < 1 ? -1 : form.FontSizeCombo->findText(QString::number(size)));
        form.FontSizeCombo->setEnabled(true);
    } else {
        form.FontSizeCombo->setCurrentIndex(-1);
        form.FontSizeCombo->setEnabled(sizeStatus == DECMDF_NINCHED);
    }
}

// Position item 0 says what choosing it does to the selection: with status the status
// of DECMD_MAKE_ABSOLUTE, 7 (already positioned) takes it back to 1-D.
void labelMakeAbsolute(QAction* item, int status) {
    // value(0) gives null when the Position menu has no items.
    if (!item)
        return;
    item->setText(status == DECMDF_LATCHED ? "Set Position Attribute To 1D"
                                           : "Set Position Attribute To Absolute");
    item->setEnabled(status == DECMDF_LATCHED || status == DECMDF_ENABLED);
}

} // namespace

// The colour button: black to start with; a cancelled dialog applies nothing.
void MainForm::pickForeColor() {
    // A cancel is turned into a PlatformError, so the one catch handles both a cancelled dialog
    // and a colour the page refused.
    try {
        CommonDialog dialog;
        dialog.Color = 0;
        dialog.CancelError = true;
        if (!dialog.ShowColor(this))
            throw PlatformError(ErrorCode::CancelError, "Cancel was selected.");
        DHTMLEdit1->ExecCommand(DECMD_SETFORECOLOR, OLECMDEXECOPT_DONTPROMPTUSER,
                                ColorToHtml(dialog.Color));
    } catch (const PlatformError&) {
        traceSkipped(std::source_location::current()); // cancelled, or the page could not take it
    }
}

// ---- menus -------------------------------------------------------------------------------

void MainForm::EditSub_Click(int index) {
    // Item 10 toggles snap to grid rather than running a table command.
    if (index == 10) {
        skipErrors([&] { DHTMLEdit1->setSnapToGrid(!DHTMLEdit1->SnapToGrid()); });
        return;
    }
    run(DHTMLEdit1, EditMenuCommands.value(index), OLECMDEXECOPT_DODEFAULT);
}

void MainForm::TableSub_Click(int index) {
    // Item 0 opens the insert table dialog instead of a direct command.
    if (index == 0) {
        skipErrors([&] { InsertTableDialog(); });
        return;
    }
    run(DHTMLEdit1, TableMenuCommands.value(index), OLECMDEXECOPT_DODEFAULT);
}

void MainForm::mnuPositionSub_Click(int index) {
    // The command may have changed the selection's positioning, so item 0's caption is read again
    // afterwards.
    run(DHTMLEdit1, PositionMenuCommands.value(index), OLECMDEXECOPT_DODEFAULT);
    labelMakeAbsolute(mnuPositionSub.value(0), statusOf(DHTMLEdit1, DECMD_MAKE_ABSOLUTE));
}

void MainForm::FormatSub_Click(int index) {
    QAction* item = FormatSub.value(index);
    // The item's caption is the format name sent to the page; those captions come from
    // DHTMLEdit1_DocumentComplete.
    if (!item || !available(statusOf(DHTMLEdit1, DECMD_SETBLOCKFMT)))
        return;
    run(DHTMLEdit1, DECMD_SETBLOCKFMT, OLECMDEXECOPT_DONTPROMPTUSER, item->text());
}

void MainForm::FontCombo_Click(int index) {
    try {
        QString name = FontCombo->itemText(index);
        // The "more..." item asks for any font; a cancel becomes the PlatformError handled below.
        if (name == "more...") {
            CommonDialog dialog;
            dialog.Flags = 1; // screen fonts
            dialog.CancelError = true;
            if (!dialog.ShowFont(this))
                throw PlatformError(ErrorCode::CancelError, "Cancel was selected.");
            name = dialog.FontName;
        }
        // Before editorReady, a choice is dropped. The status is queried directly, not through
        // statusOf, so a failing query reaches the catch and the boxes are refreshed.
        if (editorReady && available(DHTMLEdit1->QueryStatus(DECMD_SETFONTNAME)))
            DHTMLEdit1->ExecCommand(DECMD_SETFONTNAME, OLECMDEXECOPT_DONTPROMPTUSER, name);
    } catch (const PlatformError&) {
        traceSkipped(std::source_location::current());
        // The box shows the selection's font again, not the choice that failed.
        if (editorReady)
            skipErrors([&] { UpdateFontBoxes(); });
    }
    // Focus goes back to the page on every path, including a cancel.
    DHTMLEdit1->setFocus();
}

void MainForm::FontSizeCombo_Click(int index) {
    if (editorReady)
        run(DHTMLEdit1, DECMD_SETFONTSIZE, OLECMDEXECOPT_DONTPROMPTUSER, index + 1);
    DHTMLEdit1->setFocus();
}

void MainForm::EnableMenuByCommand(QAction* item, int commandId) {
    // A null item or an unmapped command leaves the item as it was.
    if (!item || commandId == 0)
        return;
    item->setEnabled(available(statusOf(DHTMLEdit1, commandId)));
}

void MainForm::Edit_Click() {
    // Only items 0 to 8 are checked against commands; any later items keep their current state.
    for (int i = 0; i <= 8 && i < EditSub.size(); ++i)
        EnableMenuByCommand(EditSub[i], EditMenuCommands.value(i));
}

void MainForm::mnuTable_Click() {
    // Items 0 to 11 are each checked against their table command.
    for (int i = 0; i <= 11 && i < TableSub.size(); ++i)
        EnableMenuByCommand(TableSub[i], TableMenuCommands.value(i));
}

void MainForm::mnuPosition_Click() {
    for (int i = 0; i <= 8 && i < mnuPositionSub.size(); ++i)
        EnableMenuByCommand(mnuPositionSub[i], PositionMenuCommands.value(i));
    // Item 8 is also a check mark that is on when the lock command reports latched.
    mnuPositionSub[8]->setChecked(statusOf(DHTMLEdit1, DECMD_LOCK_ELEMENT) == DECMDF_LATCHED);
    // The selection may have changed since the last Position command: the caption
    // follows it at every opening, not only after a command.
    labelMakeAbsolute(mnuPositionSub.value(0), statusOf(DHTMLEdit1, DECMD_MAKE_ABSOLUTE));
}

void MainForm::Format_Click() {
    // A status that is neither available nor disabled leaves the items as they were.
    const int status = statusOf(DHTMLEdit1, DECMD_GETBLOCKFMT);
    if (available(status)) {
        QString current;
        skipErrors([&] {
            current =
                DHTMLEdit1->ExecCommand(DECMD_GETBLOCKFMT, OLECMDEXECOPT_DONTPROMPTUSER).toString();
        });
        for (QAction* item : FormatSub) {
            item->setEnabled(true);
            // Hidden slots have empty captions, so without the emptiness test they would be
            // checked whenever the current format string is empty.
            item->setChecked(!item->text().isEmpty() && item->text() == current);
        }
    } else if (status == DECMDF_DISABLED) {
        for (QAction* item : FormatSub) {
            item->setEnabled(false);
            item->setChecked(false);
        }
    }
}

// ---- the surface's events -----------------------------------------------------------------

void MainForm::DHTMLEdit1_DocumentComplete() {
    // This runs once per form: later documents keep the format names read for the first.
    if (editorReady)
        return;
    // The names come back through the pointer argument; a failed call leaves Names empty, which
    // hides every item below.
    DEGetBlockFmtNamesParam names;
    skipErrors([&] {
        DHTMLEdit1->ExecCommand(DECMD_GETBLOCKFMTNAMES, OLECMDEXECOPT_DONTPROMPTUSER,
                                QVariant::fromValue(&names));
    });
    // Slots beyond the number of names get an empty caption and are hidden.
    for (int i = 0; i < FormatSub.size(); ++i) {
        const QString caption = names.Names.value(i);
        FormatSub[i]->setText(caption);
        FormatSub[i]->setVisible(!caption.isEmpty());
    }
    skipErrors([&] { UpdateFontBoxes(); });
    // Set last, so the font box handlers ignore choices until the names and boxes are in place.
    editorReady = true;
}

void MainForm::DHTMLEdit1_DisplayChanged() {
    // The page sends the state with the event: the display waits for nothing.
    const DisplayState& state = DHTMLEdit1->displayState();
    // FormatButtonKeys and FormatButtonCommands are parallel lists: entry i of one belongs to
    // entry i of the other.
    const int buttons = int(FormatButtonKeys.size());
    for (int i = 0; i < buttons; ++i) {
        QAction* button = Toolbar1Buttons.value(FormatButtonKeys[i]);
        if (!button)
            continue;
        const int status = state.status(FormatButtonCommands.value(i));
        // Any status at or above enabled enables the button, but only latched checks a checkable
        // one.
        button->setEnabled(status >= DECMDF_ENABLED);
        if (button->isCheckable())
            button->setChecked(status == DECMDF_LATCHED);
    }
    skipErrors([&] { showFontBoxes(*this, state); });
    // When the block format is not available, the panel keeps its previous text.
    if (available(state.status(DECMD_GETBLOCKFMT)))
        StatusPanel1->setText(state.blockFormat);
}

void MainForm::UpdateFontBoxes() {
    showFontBoxes(*this, DHTMLEdit1->displayState());
}

// ---- the context menu -------------------------------------------------------------------------

void MainForm::DHTMLEdit1_ShowContextMenu(int /*x*/, int /*y*/) {
    // The order of these ids fixes the positions s[0] to s[7] that are read below.
    const QList<int> s = menuStatusesOf(DHTMLEdit1, {DECMD_MAKE_ABSOLUTE, DECMD_SEND_TO_BACK,
                                                     DECMD_INSERTROW, DECMD_CUT, DECMD_COPY,
                                                     DECMD_PASTE, DECMD_SELECTALL, DECMD_FONT});
    CanPosition = available(s[0]);
    IsPositioned = available(s[1]);
    labelMakeAbsolute(mnuPositionSub.value(0), s[0]);
    InTable = available(s[2]);
    // These counts size the menu and are read again by DHTMLEdit1_ContextMenuAction.
    ContextPositionItems = CanPosition ? 2 : 0;
    ContextTableItems = InTable ? 6 : 0;

    // For example, inside a table with positioning possible, the list has ContextBaseLast + 2 + 6
    // + 1 entries. Positions given no caption stay empty strings with state 0.
    const int count = int(ContextBaseLast + ContextPositionItems + ContextTableItems + 1);
    QStringList captions(count);
    QList<int> states(count, 0);
    // A status below enabled maps to state 2; every other entry keeps state 0.
    auto greyed = [](int status) { return status < DECMDF_ENABLED ? 2 : 0; };
    captions[0] = "Cut";
    states[0] = greyed(s[3]);
    captions[1] = "Copy";
    states[1] = greyed(s[4]);
    captions[2] = "Paste";
    states[2] = greyed(s[5]);
    captions[4] = "Select All";
    states[4] = greyed(s[6]);
    captions[6] = "Font...";
    states[6] = greyed(s[7]);
    if (CanPosition)
        captions[ContextBaseLast + 2] = IsPositioned ? "Make 1D" : "Make 2D";
    if (InTable) {
        // The table items start after the position items; b + 1 and b + 4 get no caption.
        const int b = int(ContextBaseLast + ContextPositionItems);
        captions[b + 2] = "Insert Row";
        captions[b + 3] = "Insert Column";
        captions[b + 5] = "Delete Row";
        captions[b + 6] = "Delete Column";
    }
    skipErrors([&] { DHTMLEdit1->SetContextMenu(captions, states); });
}

void MainForm::DHTMLEdit1_ContextMenuAction(int itemIndex) {
    // These indexes match the captions set in DHTMLEdit1_ShowContextMenu.
    switch (itemIndex) {
    case 0:
        run(DHTMLEdit1, DECMD_CUT, OLECMDEXECOPT_DODEFAULT);
        return;
    case 1:
        run(DHTMLEdit1, DECMD_COPY, OLECMDEXECOPT_DODEFAULT);
        return;
    case 2:
        run(DHTMLEdit1, DECMD_PASTE, OLECMDEXECOPT_DODEFAULT);
        return;
    case 4:
        run(DHTMLEdit1, DECMD_SELECTALL, OLECMDEXECOPT_DODEFAULT);
        return;
    case 6:
        run(DHTMLEdit1, DECMD_FONT, OLECMDEXECOPT_PROMPTUSER);
        return;
    default:
        break;
    }
    // The flags come from the last time the context menu was built.
    if (CanPosition && itemIndex == ContextBaseLast + 2) {
        run(DHTMLEdit1, DECMD_MAKE_ABSOLUTE, OLECMDEXECOPT_DODEFAULT);
        return;
    }
    if (InTable) {
        const long b = ContextBaseLast + ContextPositionItems;
        if (itemIndex == b + 2)
            run(DHTMLEdit1, DECMD_INSERTROW, OLECMDEXECOPT_DODEFAULT);
        else if (itemIndex == b + 3)
            run(DHTMLEdit1, DECMD_INSERTCOL, OLECMDEXECOPT_DODEFAULT);
        else if (itemIndex == b + 5)
            run(DHTMLEdit1, DECMD_DELETEROWS, OLECMDEXECOPT_DODEFAULT);
        else if (itemIndex == b + 6)
            run(DHTMLEdit1, DECMD_DELETECOLS, OLECMDEXECOPT_DODEFAULT);
    }
}

// The three low bytes are written out in reverse order. For example, 0x0000FF gives h = "0000FF",
// which becomes "#FF0000".
QString MainForm::ColorToHtml(quint32 color) {
    // Only the colour's three bytes: a value with its top byte set (a system colour
    // number) would otherwise give eight digits and a wrong colour.
    const QString h = QString::number(color & 0xFFFFFFu, 16).toUpper().rightJustified(6, '0');
    return "#" + h.mid(4, 2) + h.mid(2, 2) + h.left(2);
}
