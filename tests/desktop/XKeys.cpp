#include "XKeys.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>
#include <gtest/gtest.h>
// After everything else: Xlib defines names (None, Bool, KeyPress) others use.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// The time between two key events, about a quick typist's.
constexpr int KeyGapMs = 25;

// A connection of its own: the keys reach the program as any keyboard's do. No key
// repeats by itself, so that a test stopped between a press and its release leaves no
// key typing on.
Display* display() {
    static Display* d = [] {
        Display* opened = XOpenDisplay(nullptr);
        if (opened)
            XAutoRepeatOff(opened);
        return opened;
    }();
    return d;
}

struct KeyEvent {
    KeyCode code;
    bool down;
};

QList<KeyEvent>& queue() {
    static QList<KeyEvent> events;
    return events;
}

QTimer& sender() {
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setInterval(KeyGapMs);
        QObject::connect(t, &QTimer::timeout, t, [t] {
            if (queue().isEmpty()) {
                t->stop();
                return;
            }
            const KeyEvent e = queue().takeFirst();
            XTestFakeKeyEvent(display(), e.code, e.down ? True : False, CurrentTime);
            XFlush(display());
        });
        return t;
    }();
    return *timer;
}

void send(KeyCode code, bool down) {
    queue().append({code, down});
    if (!sender().isActive())
        sender().start();
}

KeyCode codeOf(KeySym sym) {
    return sym == NoSymbol ? 0 : XKeysymToKeycode(display(), sym);
}

KeyCode codeOf(const QString& name) {
    const KeyCode code = codeOf(XStringToKeysym(name.toLatin1().constData()));
    EXPECT_NE(code, 0) << "no key " << name.toStdString();
    return code;
}

} // namespace

namespace XKeys {

void press(const QString& key, const QStringList& modifiers) {
    ASSERT_NE(display(), nullptr) << "no X display";
    QList<KeyCode> held;
    for (const QString& m : modifiers)
        held.append(codeOf(m));
    const KeyCode code = codeOf(key);
    if (!code || held.contains(0))
        return;
    for (KeyCode m : held)
        send(m, true);
    send(code, true);
    send(code, false);
    for (auto m = held.crbegin(); m != held.crend(); ++m)
        send(*m, false);
}

void type(const QString& text) {
    ASSERT_NE(display(), nullptr) << "no X display";
    const KeyCode shift = codeOf(QStringLiteral("Shift_L"));
    for (const QChar c : text) {
        // Printable ASCII characters are their own key symbols.
        const KeySym sym = c.unicode();
        const KeyCode code = codeOf(sym);
        ASSERT_NE(code, 0) << "no key types " << QString(c).toStdString();
        const bool shifted = XkbKeycodeToKeysym(display(), code, 0, 0) != sym;
        if (shifted)
            send(shift, true);
        send(code, true);
        send(code, false);
        if (shifted)
            send(shift, false);
    }
}

bool allSent() {
    return queue().isEmpty();
}

} // namespace XKeys
