#pragma once

#include "platform/PageBlocks.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTime>
#include <functional>

class QTimer;
class QWebEnginePage;

// The program's own copy of the page as of its latest change, from which the surface
// starts again when the page's render process ends. Loads and writes hand their page
// over as they happen. The user's changes come from the page a moment after each (not
// waited for: the user types on meanwhile) at the cost of what changed: the page's
// editing script notes the changed blocks and sends them, and the copy puts them in its
// own place. The whole page is read once, at the first change after a load or a write,
// in pieces of bounded size.
class PageKeeper : public QObject {
    Q_OBJECT
public:
    struct Copy {
        enum class Kind { None, File, Html };
        Kind kind = Kind::None;
        QByteArray html; // UTF-8; for Kind::Html
        bool dirty = false;
        QTime at; // the moment the page was as the copy holds it (its last change in it)
    };

    // busy says when the surface is waiting on the page itself: a read of the whole page
    // then waits too.
    PageKeeper(QWebEnginePage* page, std::function<bool()> busy, QObject* parent = nullptr);

    // The page is its file, unchanged (after a load or a save).
    void keepFile();
    // The page is html (after a write), changed or not.
    void keepHtml(const QString& html, bool dirty);
    // Nothing worth keeping (the blank page).
    void forget();
    // The page came back from copy: it holds what it held, as of when it did.
    void reinstate(const Copy& copy);
    // The page reports a change of the user's: its changes are asked for in a moment.
    void pageChanged();
    // The render process ended: a read on its way will not be answered.
    void renderProcessEnded();
    // A change due to be read is read now, not in a moment; whether a read is on its way.
    bool readNow();
    bool reading() const { return reading_; }

    const Copy& copy() const;
    // Whether the copy holds the page's latest change (no change since, no read due).
    bool isCurrent() const { return !due_ && !reading_; }

    // Off, the page is never read (for measuring what the reads cost).
    void setEnabled(bool on);
    // What the last read cost, from its start to its last piece (ms); -1 before any.
    qint64 lastReadMs() const { return lastReadMs_; }

signals:
    // A read has brought the page's latest change.
    void copied();

private:
    void keep(const Copy& copy);
    void schedule();
    void startRead();
    void readPiece(int generation, qsizetype from, qsizetype length);
    void finishRead(int generation);
    void abandonRead();
    int delayMs() const;

    QWebEnginePage* page_;
    std::function<bool()> busy_;
    QTimer* delay_;
    mutable Copy copy_;
    mutable bool textDue_ = false; // copy_.html is yet to be made from blocks_
    PageBlocks blocks_;
    bool enabled_ = true;
    bool due_ = false;     // a change came that the copy does not hold
    bool reading_ = false; // a read is on its way
    int generation_ = 0;   // each load, write and read start counts one
    QVariantMap answer_;   // the answer of the read on its way
    QString readingText_;  // and its texts, as far as they came
    int readingId_ = 0;    // the text the page holds for that read
    QElapsedTimer readTime_;
    qint64 lastReadMs_ = -1;
    qint64 lastChangeMs_ = 0; // what the page's last answer of changes only cost it
};
