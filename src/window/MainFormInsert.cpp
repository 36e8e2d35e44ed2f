/*
 * Routes each Insert menu item to the subsystem that carries it out, and passes the window to
 * every operation except form fields. The window keeps one rule of its own: as the menu opens, it
 * enables free HTML only while no element is selected.
 */
#include "window/MainForm.h"

#include "core/Module1.h"
#include "effects/Effects.h"
#include "elements/ElementCommands.h"
#include "links/LinkCommands.h"
#include "platform/PlatformError.h"
#include "window/CoreCommands.h"

#include <QAction>

// The Insert menu: each item runs its subsystem's operation.

void MainForm::Insert_Click() {
    // Free HTML cannot replace a selected element.
    skipErrors([&] { InsertHTML->setEnabled(!Module1::ControlSelected()); });
}

void MainForm::mnuInsertPageProperties_Click() {
    ElementCommands::PageProperties(this);
}
void MainForm::ShowPageColors() {
    // The same operation as the menu item, called with its flag set; the beginner toolbar's Set
    // Colors button runs it.
    ElementCommands::PageProperties(this, true);
}
void MainForm::mnuInsertAnchor_Click() {
    LinkCommands::InsertBookmark(this);
}
void MainForm::mnuInsertEmailLink_Click() {
    LinkCommands::InsertEmailLink(this);
}
void MainForm::mnuInsertHyperlink_Click() {
    LinkCommands::InsertHyperlink(this);
}
void MainForm::mnuInsertImage_Click() {
    LinkCommands::InsertImage(this);
}
void MainForm::mnuInsertImageMap_Click() {
    LinkCommands::InsertImageMap(this);
}
void MainForm::mnuInsertHorizLine_Click() {
    ElementCommands::InsertHorizontalLine(this);
}
void MainForm::mnuInsertSpecChars_Click() {
    ElementCommands::ShowSpecialCharacters(this);
}
void MainForm::mnuTextBox_Click() {
    ElementCommands::InsertTextBox(this);
}
void MainForm::InsertTableDialog() {
    ElementCommands::InsertTable(this);
}
void MainForm::InsertHTML_Click() {
    CoreCommands::InsertHTML(this);
}
void MainForm::mnuInsertFormItem_Click(int index) {
    // The index is the Form submenu's item position, from 0 for Text box to 10 for Button.
    CoreCommands::InsertFormField(index);
}
void MainForm::mnuInsertSound_Click() {
    Effects::InsertSound(this);
}
void MainForm::mnuSpecialEffectsSub_Click(int index) {
    // The index counts from 1 (Digital Clock is 1, Marquee is 4), as the submenu is built.
    Effects::SpecialEffect(this, index);
}
