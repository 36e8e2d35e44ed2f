/*
 * Helpers shared by the tests. A message handler turns warnings and criticals in the
 * "tessaly.script" category into test failures, unless a ScriptErrorsExpected is alive to collect
 * them. A poll-driven queue of waiters acts on the next modal window; whenModal must be queued
 * before the action that opens the window, because the poller's timer fires inside the dialog's
 * own event loop. Waits spin the event loop until a condition holds or a deadline passes.
 * Settings, file and page helpers drive the editing surface through script, keys and the mouse,
 * and each script call ends by syncing the surface's display state.
 */
#include "support/TestSupport.h"

#include "platform/DHTMLEdit.h"
#include "platform/Settings.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace TestSupport {

namespace {

// While non-null, script errors go into this list instead of failing the test;
// ScriptErrorsExpected creates and deletes it.
QStringList* expectedScriptErrors = nullptr;
// The handler that was installed before ours, so that every message is still printed as usual.
QtMessageHandler nextHandler = nullptr;

void failOnScriptError(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only warnings and criticals of this one category count; debug lines, such as the
    // skipped-failure trace, pass straight on.
    if ((type == QtWarningMsg || type == QtCriticalMsg) &&
        qstrcmp(context.category, "tessaly.script") == 0) {
        if (expectedScriptErrors)
            *expectedScriptErrors << text;
        else
            ADD_FAILURE() << "unexpected error in our script: " << text.toStdString();
    }
    // Every message, counted or not, still reaches the previous handler.
    if (nextHandler)
        nextHandler(type, context, text);
}

} // namespace

void failOnScriptErrors() {
    // Keeps the handler that was there before, to chain to.
    nextHandler = qInstallMessageHandler(failOnScriptError);
}

// Every 10 ms, looks at the active modal widget: each new visible message box has its text
// recorded and is answered with answer, else Ok, else closed. last_ stops a box that is still
// closing from being counted twice.
MessageLog::MessageLog(QMessageBox::StandardButton answer) : poll_(new QTimer) {
    QObject::connect(poll_, &QTimer::timeout, [this, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == last_)
            return;
        last_ = box;
        texts << box->text();
        QAbstractButton* button = box->button(answer);
        if (!button)
            button = box->button(QMessageBox::Ok);
        if (button)
            button->click();
        else
            box->close();
    });
    poll_->start(10);
}

MessageLog::~MessageLog() {
    // The timer has no parent, so the log owns it; deleting it ends the polling.
    delete poll_;
}

ScriptErrorsExpected::ScriptErrorsExpected() {
    // From construction until destruction, script errors are collected rather than failing the
    // test.
    expectedScriptErrors = new QStringList;
}

ScriptErrorsExpected::~ScriptErrorsExpected() {
    // The pointer is reset to null as the list is deleted, so the handler goes back to failing the
    // test.
    delete std::exchange(expectedScriptErrors, nullptr);
}

const QStringList& ScriptErrorsExpected::errors() const {
    return *expectedScriptErrors;
}

// For example, QRect(1200, 100, 600, 400) gives "1200,100 600x400".
std::string rectText(const QRect& r) {
    return QString("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// The condition is checked before each wait, so one that already holds returns true without
// touching events. Otherwise it processes events for up to 20 ms and then waits 5 ms, round after
// round, and returns false only once the deadline has passed with the condition still false.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

void pump(int ms) {
    QTest::qWait(ms);
}

// Three turns of the event loop, then a round trip to the page's script, then three more turns,
// then a wait for the modal widget to be the one that was up at the start. All share one deadline,
// and the call returns false if that deadline runs out at any step.
bool settle(DHTMLEdit* editor, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    // A zero timer runs after everything queued before it (a modal window a queued call
    // opens is answered inside it, by the waiters).
    auto turns = [&deadline] {
        // Three turns, so that work queued by work of the previous turn also gets to run.
        for (int i = 0; i < 3; ++i) {
            bool turned = false;
            QTimer::singleShot(0, qApp, [&turned] { turned = true; });
            while (!turned) {
                if (deadline.hasExpired())
                    return false;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
        }
        return true;
    };
    if (!turns())
        return false;
    if (editor) {
        try {
            // The script "0" does nothing. Its round trip waits for the page's script engine, so
            // whatever the engine had queued has been handled.
            editor->runScript("0");
        } catch (...) {
            // A surface that cannot answer has nothing queued either.
        }
        if (!turns())
            return false;
    }
    // A modal window opened meanwhile must be gone before the page counts as settled. The
    // remaining time is clamped at 0, so an expired deadline gives a single check.
    return waitUntil([&before] { return QApplication::activeModalWidget() == before; },
                     int(qMax<qint64>(0, deadline.remainingTime())));
}

namespace {
// One pending action on the next modal window, with its own deadline.
struct Waiter {
    std::function<void(QWidget*)> act;
    QDeadlineTimer deadline;
    QPointer<QWidget> seen; // the modal widget that was up when the wait began
};
QList<Waiter>& waiters() {
    static QList<Waiter> list;
    return list;
}
// Created once, on first use, as a child of qApp; it stops itself when the queue is empty.
QTimer& poller() {
    static QTimer* timer = [] {
        auto* t = new QTimer(qApp);
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [] {
            if (waiters().isEmpty()) {
                poller().stop();
                return;
            }
            // Only the first waiter is served on each tick, so waiters fire in the order they were
            // queued, one per new modal window.
            Waiter& w = waiters().first();
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != w.seen && modal->isVisible()) {
                // The action is copied and its waiter removed before it runs. The action may queue
                // waiters or open a nested modal whose event loop runs this timer again, and w
                // would then refer to a changed list.
                auto act = w.act;
                waiters().removeFirst();
                act(modal);
            } else if (w.deadline.hasExpired()) {
                // A waiter that saw no new modal before its deadline is dropped quietly; the
                // caller's own check, such as the opened flag in withDialog, reports it.
                waiters().removeFirst();
            }
        });
        return t;
    }();
    return *timer;
}
} // namespace

void whenModal(const std::function<void(QWidget*)>& act, int timeoutMs) {
    Waiter w{act, QDeadlineTimer(timeoutMs), QApplication::activeModalWidget()};
    // A waiter queued behind others starts looking once those have fired.
    if (!waiters().isEmpty())
        w.seen = nullptr;
    waiters().append(w);
    poller().start();
}

void clearModalWaiters() {
    // Waiters a test leaves behind would otherwise act on the next test's windows.
    waiters().clear();
}

void answerMessageBox(QMessageBox::StandardButton button, QString* text) {
    // A modal window that is not a message box is closed and reports nothing.
    whenModal([button, text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            w->close();
            return;
        }
        if (text)
            *text = box->text();
        if (QAbstractButton* b = box->button(button)) {
            b->click();
            return;
        }
        // The box has no such answer: end it anyway, so the test fails instead of hanging.
        ADD_FAILURE() << "the message box has no button " << int(button) << ": "
                      << box->text().toStdString();
        if (!box->buttons().isEmpty())
            box->buttons().last()->click();
        else
            box->close();
    });
}

void acceptMessageBox(QString* text) {
    answerMessageBox(QMessageBox::Ok, text);
}

void resetSettings() {
    // Both settings files go, so that each test starts from the program's defaults.
    QFile::remove(Settings::FileFor("TSLY"));
    QFile::remove(Settings::FileFor("Tessaly"));
}

QString setting(const QString& app, const QString& section, const QString& key) {
    // "<unset>" tells a missing key apart from one stored as empty.
    return Settings::GetSetting(app, section, key, "<unset>");
}

void storeSetting(const QString& app, const QString& section, const QString& key,
                  const QString& value) {
    Settings::SaveSetting(app, section, key, value);
}

QString dataPath(const QString& relative) {
    return QString(TESSALY_TEST_DATA) + "/" + relative;
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, just as an empty file does.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString readText(const QString& path) {
    return QString::fromUtf8(readBytes(path));
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A file that cannot be opened is left unwritten, with no error.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QString writeLargePage(const QString& path, qint64 bytes) {
    QByteArray page = "<html><head><title>Large</title></head><body>\n";
    page.reserve(bytes + 1024);
    // Numbered sections are added until the page holds at least bytes bytes, so the last one may
    // overshoot by up to one section. A size smaller than the head alone gives no sections.
    for (int n = 0; page.size() < bytes; ++n) {
        const QByteArray i = QByteArray::number(n);
        page += "<h2>Section " + i + "</h2>\n<p>Lorem <b>ipsum</b> dolor sit amet, <a href=\"p" +
                i +
                ".html\">consectetur</a> adipiscing elit.</p>\n<table border=1><tr><td>a</td>"
                "<td>b</td></tr></table>\n<ul><li>one</li><li>two</li></ul>\n";
    }
    // The id "last" lets a test find the end of the page.
    page += "<p id=\"last\">The end</p>\n</body></html>\n";
    writeBytes(path, page);
    return path;
}

void writeText(const QString& path, const QString& text) {
    writeBytes(path, text.toUtf8());
}

QVariant js(DHTMLEdit* editor, const QString& script) {
    const QVariant value = editor->runScript(script);
    // What the script did to the selection is in the surface's display state at once,
    // as a DisplayChanged would have brought it.
    editor->syncDisplayState();
    return value;
}

static QString quoted(const QString& s) {
    // Encodes s as a one-element JSON array and strips the brackets, leaving a quoted, escaped
    // script string: p"x becomes "p\"x".
    return QString::fromUtf8(QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// start and end are character offsets into the element's text, counted across its text nodes, and
// a negative end means the end of the text. In <p>ab<b>cd</b></p>, start 1 and end 3 start the
// range at offset 1 of "ab" and end it at offset 1 of "cd", selecting "bc". A start past the text
// selects the whole element.
void selectText(DHTMLEdit* editor, const QString& css, int start, int end) {
    js(editor, QString(R"((function(){
        const el = document.querySelector(%1);
        const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
        let pos = 0, n, r = document.createRange(), s = %2, e = %3, started = false;
        const total = el.textContent.length;
        if (e < 0) e = total;
        while ((n = walker.nextNode())) {
            const len = n.data.length;
            if (!started && s <= pos + len) { r.setStart(n, s - pos); started = true; }
            if (started && e <= pos + len) { r.setEnd(n, e - pos); break; }
            pos += len;
        }
        if (!started) { r.selectNodeContents(el); }
        const sel = getSelection(); sel.removeAllRanges(); sel.addRange(r);
        return true; })())")
                   .arg(quoted(css))
                   .arg(start)
                   .arg(end));
}

void caretAtEnd(DHTMLEdit* editor, const QString& css) {
    // The range over the element's contents is collapsed to its end, giving a caret after its last
    // character.
    js(editor, QString(R"((function(){
        const el = document.querySelector(%1);
        const r = document.createRange(); r.selectNodeContents(el); r.collapse(false);
        const sel = getSelection(); sel.removeAllRanges(); sel.addRange(r);
        return true; })())")
                   .arg(quoted(css)));
}

static QWidget* surfaceWidget(DHTMLEdit* editor) {
    // When the view has a focus proxy, that proxy is the widget that receives the events.
    QWidget* proxy = editor->view()->focusProxy();
    return proxy ? proxy : editor->view();
}

// The page takes the keyboard as it does when the user works in it: its window active
// (a dialog that has just closed may have left none active) and the view focused.
static void focusSurface(DHTMLEdit* editor) {
    QWidget* window = editor->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }
    editor->view()->setFocus();
}

void typeText(DHTMLEdit* editor, const QString& text) {
    focusSurface(editor);
    QWidget* target = surfaceWidget(editor);
    for (const QChar c : text) {
        // The test library knows keys for ASCII only; other letters come as the text of
        // a key, as an input method gives them.
        if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The pause lets the page handle the keys before the caller reads it.
    pump(50);
}

void pressKey(DHTMLEdit* editor, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    focusSurface(editor);
    QTest::keyClick(surfaceWidget(editor), key, modifiers);
    pump(50);
}

void clickAt(DHTMLEdit* editor, const QPoint& point, Qt::MouseButton button) {
    // Unlike typeText and pressKey, this click does not focus the window first.
    QTest::mouseClick(surfaceWidget(editor), button, Qt::NoModifier, point);
    pump(50);
}

QPoint centreOf(DHTMLEdit* editor, const QString& css) {
    // The rounded centre of the element's bounding box, in the page's viewport coordinates. When
    // nothing matches, the script returns null, which converts to an empty map and gives -1, -1.
    const QVariantMap r = js(editor, QString(R"((function(){
        const el = document.querySelector(%1); if (!el) return null;
        const b = el.getBoundingClientRect();
        return {x: Math.round(b.left + b.width / 2), y: Math.round(b.top + b.height / 2)}; })())")
                                         .arg(quoted(css)))
                              .toMap();
    if (r.isEmpty())
        return {-1, -1};
    return {r.value("x").toInt(), r.value("y").toInt()};
}

QString bodyHTML(DHTMLEdit* editor) {
    // Goes through js, so the display state is synced here as well.
    return js(editor, "document.body.innerHTML").toString();
}

} // namespace TestSupport
