// Prints what start-up, opening a large page and typing into one cost on this machine,
// each beside its floor measured in the same run: the bare web engine (page scripts
// off, nothing of ours) opening the same file, and typing into it in design mode. The
// large pages are a 5 MB and a 12 MB one of the usual mix and one of 100,000 nested boxes.
#include "window/MainForm.h"
#include "platform/DHTMLEdit.h"
#include "platform/PlatformError.h"

#include "BenchPage.h"
#include "BenchSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

namespace {

// The caret into the third paragraph, as a click would put it.
const QString CaretScript = "(function(){ const p = document.getElementById('p3');"
                            " getSelection().collapse(p.firstChild, 2); return 0; })()";
const QString TypedScript = "document.getElementById('p3').textContent.indexOf('z') >= 0";

// The caret into the innermost box's text of the nested page.
const QString NestedCaretScript = "(function(){ const w = document.createTreeWalker(document.body,"
                                  " NodeFilter.SHOW_TEXT); const t = w.nextNode();"
                                  " getSelection().collapse(t, 2); return 0; })()";
const QString NestedTypedScript = "document.body.textContent.indexOf('z') >= 0";

// A page of levels boxes, each inside the one before, with a line of text in the last.
QString makeNestedPage(const QString& folder, int levels) {
    const QByteArray page = "<html><head><title>Nested</title></head><body>" +
                            QByteArray("<div>").repeated(levels) + "The innermost line" +
                            QByteArray("</div>").repeated(levels) + "</body></html>\n";
    const QString path = folder + "/nested.html";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(page);
    return path;
}

// From the moment the page has loaded: the caret goes in, a key is pressed, and the
// time until the page holds the typed letter; -1 when it never does.
template <class Run>
double keystroke(QWidget* view, const QString& caretScript, const QString& typedScript, Run run) {
    // The page takes keys only in the active window's focused view.
    view->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(view->window()))
        std::printf("the window did not become active\n");
    QElapsedTimer t;
    t.start();
    run(caretScript);
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Z);
    while (!run(typedScript).toBool()) {
        if (t.elapsed() > 300000) {
            std::printf("the typed letter never showed\n");
            return -1;
        }
        QTest::qWait(5);
    }
    return msSince(t);
}

// Opens a page in the surface; the time taken, or -1 (with the reason) when it failed.
double openPage(DHTMLEdit* editor, const QString& path) {
    QElapsedTimer t;
    t.start();
    try {
        editor->LoadDocument(path);
    } catch (const PlatformError& e) {
        std::printf("opening %s failed after %.1f ms: %s\n", qPrintable(path), msSince(t),
                    qPrintable(e.Description));
        return -1;
    }
    return msSince(t);
}

} // namespace

int main(int argc, char** argv) {
    BenchApp app(argc, argv);
    QTemporaryDir dir;
    const QString page = makeBenchPage(dir.path(), 5 * 1024 * 1024);

    QElapsedTimer t;
    t.start();
    auto* form = new MainForm;
    form->show();
    DHTMLEdit* editor = form->DHTMLEdit1;
    editor->DocumentHTML(); // ready: the blank page answers
    const double startup = msSince(t);

    // Opening the 5 MB page, by turns with the bare engine.
    std::vector<double> ours, bare;
    for (int round = 0; round < 3; ++round) {
        {
            BareEngine engine;
            bare.push_back(engine.load(page));
        }
        const double ms = openPage(editor, page);
        if (ms >= 0)
            ours.push_back(ms);
        editor->NewDocument();
    }
    const Figures open = figures(ours);
    const Figures bareOpen = figures(bare);

    openPage(editor, page);
    t.restart();
    const qsizetype size = editor->DocumentHTML().size();
    const double html = msSince(t);
    std::vector<double> trips;
    for (int i = 0; i < 300; ++i) {
        t.restart();
        editor->QueryStatus(DECMD_BOLD);
        trips.push_back(msSince(t));
    }
    const Figures status = figures(trips);

    // A keystroke right after a 12 MB page has opened, beside the bare engine's.
    const QString large = makeBenchPage(dir.path(), 12 * 1024 * 1024);
    double bareLoad12 = 0;
    double bareKey = 0;
    {
        BareEngine engine;
        bareLoad12 = engine.load(large);
        engine.run("document.designMode = 'on'");
        bareKey = keystroke(engine.view(), CaretScript, TypedScript,
                            [&](const QString& s) { return engine.run(s); });
    }
    const double load12 = openPage(editor, large);
    const double key =
        load12 < 0 ? -1
                   : keystroke(editor->view(), CaretScript, TypedScript,
                               [&](const QString& s) { return editor->runScript(s); });

    // A page of 100,000 nested boxes (1.1 MB) with a line of text in the innermost: opening
    // it and a key typed into that line, beside the bare engine's.
    const QString nested = makeNestedPage(dir.path(), 100000);
    double bareNestedLoad = 0;
    double bareNestedKey = 0;
    {
        BareEngine engine;
        bareNestedLoad = engine.load(nested);
        engine.run("document.designMode = 'on'");
        bareNestedKey = keystroke(engine.view(), NestedCaretScript, NestedTypedScript,
                                  [&](const QString& s) { return engine.run(s); });
    }
    const double nestedLoad = openPage(editor, nested);
    const double nestedKey =
        nestedLoad < 0 ? -1
                       : keystroke(editor->view(), NestedCaretScript, NestedTypedScript,
                                   [&](const QString& s) { return editor->runScript(s); });

    editor->setDocumentHTML("<html><body></body></html>");
    delete form;

    std::printf("start-up to ready:                  %8.1f ms\n", startup);
    std::printf("open 5 MB page (median of 3):       %8.1f ms\n", open.median);
    std::printf("  bare engine, same page:           %8.1f ms  ratio %.2f\n", bareOpen.median,
                open.median / bareOpen.median);
    std::printf("DocumentHTML of it (%lld chars):    %8.1f ms\n", (long long)size, html);
    std::printf("QueryStatus round trip:             %8.3f ms median, %.3f ms mean\n",
                status.median, status.mean);
    std::printf("open 12 MB page:                    %8.1f ms  (bare engine %.1f ms, ratio %.2f)\n",
                load12, bareLoad12, load12 / bareLoad12);
    std::printf("keystroke after it has opened:      %8.1f ms\n", key);
    std::printf("  bare engine in design mode:       %8.1f ms  ratio %.2f\n", bareKey,
                key / bareKey);
    std::printf("open 100,000 nested boxes:          %8.1f ms  (bare engine %.1f ms, ratio %.2f)\n",
                nestedLoad, bareNestedLoad, nestedLoad / bareNestedLoad);
    std::printf("keystroke in the innermost box:     %8.1f ms  (bare engine %.1f ms, ratio %.2f)\n",
                nestedKey, bareNestedKey, nestedKey / bareNestedKey);
    return 0;
}
