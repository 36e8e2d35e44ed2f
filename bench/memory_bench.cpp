// Prints the memory the whole editor takes (its own process and the engine's render and
// helper processes) beside a bare web view of the same page in the same run:
// - a 12 MB page opened and typed into (each process at its peak);
// - a 50 MB page of the usual mix opened, typed into, saved and opened again, the most the
//   process tree held at once (sampled), beside a bare view loading it twice in a row, and
//   whether the typed word is in the page once after it is opened again;
// then what a 50 MB page of long paragraphs costs in time (opening it, a keystroke, saving
// it, beside the bare engine's opening), and what File > Open tells of a page the engine
// cannot hold at all (100 MB of short paragraphs), and whether the page open before stays.
// Each measurement runs in a process of its own, so that none inherits another's peak.
#include "core/Module1.h"
#include "platform/DHTMLEdit.h"
#include "platform/PageKeeper.h"
#include "platform/PlatformError.h"
#include "window/MainForm.h"

#include "BenchPage.h"
#include "BenchSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A process and all of its descendants.
QList<qint64> treeOf(qint64 root) {
    QHash<qint64, qint64> parentOf;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() > 1)
            parentOf.insert(pid, fields[1].toLongLong());
    }
    QList<qint64> tree;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        qint64 p = it.key();
        while (p > 1 && p != root)
            p = parentOf.value(p, 0);
        if (p == root)
            tree.append(it.key());
    }
    return tree;
}

// The peak resident memory of a process and all of its descendants, in kB: the sum of
// each one's own peak (they need not peak at once, so this is an upper bound, the same
// for both sides of the ratio).
qint64 treePeakKb(qint64 root) {
    qint64 total = 0;
    for (const qint64 pid : treeOf(root)) {
        QFile status(QString("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& l : status.readAll().split('\n'))
            if (l.startsWith("VmHWM:"))
                total += l.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return total;
}

// The resident memory of a process and all of its descendants now, in kB.
qint64 treeNowKb(qint64 root) {
    qint64 total = 0;
    for (const qint64 pid : treeOf(root)) {
        // The second number is the resident set, in pages of 4 kB.
        QFile statm(QString("/proc/%1/statm").arg(pid));
        if (statm.open(QIODevice::ReadOnly))
            total += statm.readAll().split(' ').value(1).toLongLong() * 4;
    }
    return total;
}

// The caret into a paragraph, a key, and the time until the page holds the letter.
template <class Run> double keystroke(QWidget* view, Run run) {
    view->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(view->window()))
        std::fprintf(stderr, "the window did not become active\n");
    QElapsedTimer t;
    t.start();
    run("(function(){ const p = document.getElementById('p3');"
        " getSelection().collapse(p.firstChild, 2); return 0; })()");
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Z);
    while (!run("document.getElementById('p3').textContent.indexOf('z') >= 0").toBool()) {
        if (t.elapsed() > 600000)
            return -1;
        QTest::qWait(5);
    }
    return msSince(t);
}

int bare(const QString& page) {
    BareEngine engine;
    engine.view()->window()->resize(1000, 700);
    engine.load(page);
    engine.run("document.designMode = 'on'");
    keystroke(engine.view(), [&](const QString& s) { return engine.run(s); });
    QTest::qWait(500);
    std::printf("peak %lld\n", (long long)treePeakKb(QCoreApplication::applicationPid()));
    return 0;
}

int editor(const QString& page) {
    auto* form = new MainForm;
    form->resize(1000, 700);
    form->show();
    DHTMLEdit* editor = form->DHTMLEdit1;
    editor->LoadDocument(page);
    keystroke(editor->view(), [&](const QString& s) { return editor->runScript(s); });
    // The copy of the typed page is part of what the editor holds.
    QElapsedTimer limit;
    limit.start();
    while (!editor->keeper().isCurrent() && limit.elapsed() < 300000)
        QTest::qWait(20);
    QTest::qWait(500);
    std::printf("peak %lld\n", (long long)treePeakKb(QCoreApplication::applicationPid()));
    editor->setDocumentHTML("<html><body></body></html>");
    delete form;
    return 0;
}

int large(const QString& page) {
    double bareOpen = 0;
    {
        BareEngine engine;
        bareOpen = engine.load(page);
    }
    auto* form = new MainForm;
    form->resize(1000, 700);
    form->show();
    DHTMLEdit* editor = form->DHTMLEdit1;
    QElapsedTimer t;
    t.start();
    double open = -1;
    double key = -1;
    try {
        editor->LoadDocument(page);
        open = msSince(t);
        key = keystroke(editor->view(), [&](const QString& s) { return editor->runScript(s); });
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "the 50 MB page failed: %s\n", qPrintable(e.Description));
        return 1;
    }
    Module1::PublishLocalMode = "AbsolutePath";
    t.restart();
    const bool saved = form->SavePage(false);
    const double save = msSince(t);
    std::printf("open %.0f bare %.0f key %.0f save %.0f saved %d\n", open, bareOpen, key, save,
                saved);
    editor->setDocumentHTML("<html><body></body></html>");
    delete form;
    return 0;
}

// Runs this program in another process with args; the line of its output that starts
// with what, without it. peakKb, when given, gets the most memory the child's process
// tree held at once, sampled as it runs (a render process that ended takes its peak along,
// which the peaks of those still there cannot tell).
QString child(const QStringList& args, const QString& what, qint64* peakKb = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    qint64 peak = 0;
    while (!p.waitForFinished(peakKb ? 20 : -1))
        if (peakKb)
            peak = qMax(peak, treeNowKb(p.processId()));
    if (peakKb)
        *peakKb = peak;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith(what.toUtf8()))
            return QString::fromUtf8(line.mid(what.size())).trimmed();
    return {};
}

// Opens a small page, then File > Open of a page the engine cannot hold: what the user is
// told, and whether the small page is still there, under its name.
int refuse(const QString& small, const QString& page) {
    auto* form = new MainForm;
    form->resize(1000, 700);
    form->show();
    DHTMLEdit* editor = form->DHTMLEdit1;
    QString told;
    try {
        editor->LoadDocument(small);
        auto* answer = new QTimer(form);
        QObject::connect(answer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                told = box->text();
                box->accept();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
                if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(page);
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        answer->start(50);
        form->findChild<QAction*>("FileOpen")->trigger();
        answer->stop();
        const bool stays =
            editor->CurrentDocumentPath() == small &&
            editor->runScript("document.body.textContent").toString().contains("small page");
        std::printf("refused %s; the page that was open stays: %s\n",
                    qPrintable(told.replace("\r\n\r\n", " ")), stays ? "yes" : "no");
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "the run failed: %s\n", qPrintable(e.Description));
        return 1;
    }
    editor->setDocumentHTML("<html><body></body></html>");
    delete form;
    return 0;
}

// The bare engine loads the page, and once it is there, loads it again.
int bareTwice(const QString& page) {
    BareEngine engine;
    const double first = engine.load(page);
    const double second = engine.load(page);
    std::printf("twice %.0f %.0f\n", first, second);
    return 0;
}

// Opens the page, types a word at the end of the element with the id given, saves the
// page (once the copy holds the change, as after a pause in the user's work), opens it
// again and counts the word in it.
int saveAndReopen(const QString& page, const QString& id) {
    auto* form = new MainForm;
    form->resize(1000, 700);
    form->show();
    DHTMLEdit* editor = form->DHTMLEdit1;
    const QString word = "Qzxw";
    QElapsedTimer t;
    t.start();
    try {
        editor->LoadDocument(page);
        const double open = msSince(t);
        editor->runScript(QString("(function(){ const r = document.createRange();"
                                  " r.selectNodeContents(document.getElementById('%1'));"
                                  " r.collapse(false); getSelection().removeAllRanges();"
                                  " getSelection().addRange(r); return 0; })()")
                              .arg(id));
        form->activateWindow();
        QWidget* target =
            editor->view()->focusProxy() ? editor->view()->focusProxy() : editor->view();
        target->setFocus();
        QTest::keyClicks(target, word.toLower());
        QElapsedTimer limit;
        limit.start();
        while (!editor->IsDirty() || !editor->keeper().isCurrent()) {
            if (limit.elapsed() > 600000)
                break;
            QTest::qWait(20);
        }
        Module1::PublishLocalMode = "AbsolutePath";
        t.restart();
        const bool saved = form->SavePage(false);
        const double save = msSince(t);
        t.restart();
        editor->LoadDocument(page);
        const double reopen = msSince(t);
        const int found =
            editor
                ->runScript(
                    QString("(function(){ const w = document.createTreeWalker(document.body,"
                            " NodeFilter.SHOW_TEXT); let n, count = 0;"
                            " while ((n = w.nextNode())) count += n.data.split('%1').length - 1;"
                            " return count; })()")
                        .arg(word.toLower()))
                .toInt();
        std::printf("saved %d found %d open %.0f save %.0f reopen %.0f\n", saved, found, open, save,
                    reopen);
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "the page failed: %s\n", qPrintable(e.Description));
        return 1;
    }
    editor->setDocumentHTML("<html><body></body></html>");
    delete form;
    return 0;
}

// The 12 MB page opened and typed into, beside a bare view of it.
void typed12(const QString& folder) {
    QDir().mkpath(folder);
    const QString page = makeBenchPage(folder, 12 * 1024 * 1024);
    const double floor = child({"bare", page}, "peak").toDouble();
    const double ours = child({"editor", page}, "peak").toDouble();
    std::printf("12 MB page opened and typed into, peak memory of the whole process tree:\n");
    std::printf("  editor:                   %8.0f MB  ratio %.2f\n", ours / 1024, ours / floor);
    std::printf("  floor, bare web view:     %8.0f MB\n", floor / 1024);
}

// The times of the 50 MB page of long paragraphs.
void times50(const QString& folder) {
    QDir().mkpath(folder);
    const QString page = makeTextPage(folder, 50 * 1024 * 1024);
    const QStringList times = child({"large", page}, "open").split(' ');
    if (times.size() >= 9)
        std::printf("50 MB page: open %s ms (bare engine %s ms, ratio %.2f), keystroke %s ms, "
                    "save %s ms (saved %s)\n",
                    qPrintable(times[0]), qPrintable(times[2]),
                    times[0].toDouble() / times[2].toDouble(), qPrintable(times[4]),
                    qPrintable(times[6]), qPrintable(times[8]));
    else
        std::printf("50 MB page: the run failed (%s)\n", qPrintable(times.join(' ')));
}

// A 50 MB page of the usual mix opened, typed into, saved and opened again, beside a bare
// view loading it twice. BENCH_PAGE50 names such a page to use instead of the one made.
void saved50(const QString& folder) {
    QDir().mkpath(folder);
    const QString given = qEnvironmentVariable("BENCH_PAGE50");
    const QString page = folder + "/mixed.html";
    if (given.isEmpty())
        makeMixedPage(page, 50 * 1024 * 1024);
    else
        QFile::copy(given, page);
    qint64 floor = 0;
    qint64 ours = 0;
    const QString twice = child({"twice", page}, "twice", &floor);
    const QString saved = child({"save", page, "h-3"}, "saved", &ours);
    std::printf("50 MB page of the usual mix opened, typed into, saved and opened again, "
                "peak memory of the whole process tree, sampled:\n");
    std::printf("  editor:                   %8.0f MB  ratio %.2f (saved %s)\n",
                double(ours) / 1024, double(ours) / double(floor), qPrintable(saved));
    std::printf("  floor, bare view loading it twice: %5.0f MB (load times %s ms)\n",
                double(floor) / 1024, qPrintable(twice));
}

// 100 MB of short paragraphs, more than the engine can hold (a bare view fails too): what
// File > Open tells, and whether the page that was open stays.
void refused100(const QString& folder) {
    QDir().mkpath(folder);
    const QString small = folder + "/small.html";
    QFile smallFile(small);
    if (smallFile.open(QIODevice::WriteOnly))
        smallFile.write("<html><body><p>The small page</p></body></html>");
    smallFile.close();
    const QString huge = folder + "/huge.html";
    QFile hugeFile(huge);
    if (hugeFile.open(QIODevice::WriteOnly)) {
        hugeFile.write("<html><head><title>Huge</title></head><body>\n");
        for (int n = 0; hugeFile.size() < 100 * 1024 * 1024; ++n)
            hugeFile.write("<p>Paragraph " + QByteArray::number(n) + " of short text.</p>\n");
        hugeFile.write("</body></html>\n");
    }
    hugeFile.close();
    std::printf("100 MB page of short paragraphs: %s\n",
                qPrintable(child({"refuse", small, huge}, "refused")));
}

} // namespace

int main(int argc, char** argv) {
    BenchApp app(argc, argv, {"CommonDialog1", "MsgBox"});
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == "bare")
        return bare(args[1]);
    if (args.size() == 2 && args[0] == "editor")
        return editor(args[1]);
    if (args.size() == 2 && args[0] == "large")
        return large(args[1]);
    if (args.size() == 3 && args[0] == "refuse")
        return refuse(args[1], args[2]);
    if (args.size() == 2 && args[0] == "twice")
        return bareTwice(args[1]);
    if (args.size() == 3 && args[0] == "save")
        return saveAndReopen(args[1], args[2]);

    // BENCH_PARTS (a list of "12", "50", "save", "100") runs only those parts.
    const QStringList parts = qEnvironmentVariable("BENCH_PARTS", "12,50,save,100").split(',');
    QTemporaryDir dir;
    if (parts.contains("12"))
        typed12(dir.filePath("12"));
    if (parts.contains("50"))
        times50(dir.filePath("50"));
    if (parts.contains("save"))
        saved50(dir.filePath("mixed"));
    if (parts.contains("100"))
        refused100(dir.filePath("100"));
    return 0;
}
