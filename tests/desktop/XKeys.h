#pragma once

// Key presses on the X server itself, as the user's keyboard makes them: they go to the
// window the window manager gave the focus, and within it to whatever has the keys, so a
// test sees where typed text really ends up. Like a typist's, the keys come one after
// another with a little time between them, from whatever event loop runs then (a key that
// opens a dialog finds the next ones sent from the dialog's own loop): the calls below
// only queue them.

#include <QString>
#include <QStringList>

namespace XKeys {

// Presses and releases one key, given by its X name ("Return", "Escape", "o"), with
// modifiers held down around it ("Control_L", "Alt_L", "Shift_L").
void press(const QString& key, const QStringList& modifiers = {});
// Types text character by character (printable ASCII), with Shift where a character
// needs it.
void type(const QString& text);
// Whether every key queued has been sent.
bool allSent();

} // namespace XKeys
