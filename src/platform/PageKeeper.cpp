#include "platform/PageKeeper.h"

#include "platform/PlatformError.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {

// How soon after a change the page is asked for it: each change is in the copy within
// a moment, however long the user goes on typing. A change that cost the page more to
// make ready (a large part changed) makes the next wait a few times that long, so that
// the copy takes a small share of the page's time; but never so long that a change
// waits more than a second and a half.
constexpr int AskMs = 300;
constexpr int CostFactor = 5;
constexpr int LongestWaitMs = 1500;
// A read of the whole page put off because the surface is waiting on the page (a save's
// reading of a large page and the copy's would hold two texts of it at once) tries again
// after this.
constexpr int BusyRetryMs = 250;
// The largest piece of text one answer brings (UTF-16 units).
constexpr qsizetype PieceChars = 512 * 1024;

QString editorCall(const QString& name, const QString& args) {
    return QString("(window.__tsly ? __tsly.call('%1', %2) : null)").arg(name, args);
}

// The value of an editor call's answer; invalid when the call failed.
QVariant valueOf(const QVariant& answer) {
    const QVariantMap map = answer.toMap();
    if (!map.value("ok").toBool())
        return {};
    return map.value("value");
}

} // namespace

PageKeeper::PageKeeper(QWebEnginePage* page, std::function<bool()> busy, QObject* parent)
    : QObject(parent), page_(page), busy_(std::move(busy)), delay_(new QTimer(this)) {
    delay_->setSingleShot(true);
    connect(delay_, &QTimer::timeout, this, &PageKeeper::startRead);
}

const PageKeeper::Copy& PageKeeper::copy() const {
    if (textDue_) {
        copy_.html = blocks_.text();
        textDue_ = false;
    }
    return copy_;
}

void PageKeeper::keep(const Copy& copy) {
    abandonRead();
    blocks_.clear();
    textDue_ = false;
    lastChangeMs_ = 0;
    copy_ = copy;
}

void PageKeeper::keepFile() {
    keep(Copy{Copy::Kind::File, {}, false, QTime::currentTime()});
}

void PageKeeper::keepHtml(const QString& html, bool dirty) {
    keep(Copy{Copy::Kind::Html, html.toUtf8(), dirty, QTime::currentTime()});
}

void PageKeeper::forget() {
    keep(Copy{});
}

void PageKeeper::reinstate(const Copy& copy) {
    keep(copy);
}

void PageKeeper::pageChanged() {
    due_ = true;
    schedule();
}

void PageKeeper::renderProcessEnded() {
    ++generation_;
    reading_ = false;
    readingId_ = 0;
    readingText_.clear();
    answer_.clear();
    delay_->stop();
}

bool PageKeeper::readNow() {
    if (due_ && !reading_) {
        delay_->stop();
        startRead();
    }
    return reading_;
}

void PageKeeper::setEnabled(bool on) {
    enabled_ = on;
    if (!on)
        delay_->stop();
    else if (due_)
        schedule();
}

void PageKeeper::schedule() {
    // The first change after a read starts the wait; later ones do not put it off.
    if (!enabled_ || reading_ || delay_->isActive())
        return;
    delay_->start(delayMs());
}

int PageKeeper::delayMs() const {
    return int(qMin<qint64>(LongestWaitMs, AskMs + CostFactor * lastChangeMs_));
}

void PageKeeper::abandonRead() {
    ++generation_;
    delay_->stop();
    due_ = false;
    if (reading_ && readingId_ > 0)
        page_->runJavaScript(editorCall("textEnd", QString("[%1]").arg(readingId_)),
                             QWebEngineScript::ApplicationWorld);
    reading_ = false;
    readingId_ = 0;
    readingText_.clear();
    answer_.clear();
}

void PageKeeper::startRead() {
    if (!enabled_ || reading_)
        return;
    const bool whole = !blocks_.valid();
    if (whole && busy_ && busy_()) {
        delay_->start(BusyRetryMs);
        return;
    }
    reading_ = true;
    due_ = false;
    const int generation = ++generation_;
    readTime_.start();
    readingText_.clear();
    QPointer<PageKeeper> self(this);
    const QString args = QString("[%1, %2]").arg(blocks_.epoch()).arg(whole ? "true" : "false");
    page_->runJavaScript(editorCall("copyDelta", args), QWebEngineScript::ApplicationWorld,
                         [self, generation](const QVariant& answer) {
                             if (!self || generation != self->generation_)
                                 return;
                             self->answer_ = valueOf(answer).toMap();
                             if (self->answer_.isEmpty()) {
                                 // A page without our script (being replaced): the next change
                                 // tries again.
                                 self->reading_ = false;
                                 if (self->due_)
                                     self->schedule();
                                 return;
                             }
                             if (self->answer_.contains("text")) {
                                 self->readingText_ = self->answer_.take("text").toString();
                                 self->finishRead(generation);
                                 return;
                             }
                             self->readingId_ = self->answer_.value("id").toInt();
                             const qsizetype length = self->answer_.value("length").toLongLong();
                             self->readingText_.reserve(length);
                             self->readPiece(generation, 0, length);
                         });
}

void PageKeeper::readPiece(int generation, qsizetype from, qsizetype length) {
    if (from >= length) {
        finishRead(generation);
        return;
    }
    QPointer<PageKeeper> self(this);
    const QString args = QString("[%1, %2, %3]").arg(readingId_).arg(from).arg(PieceChars);
    page_->runJavaScript(editorCall("textPiece", args), QWebEngineScript::ApplicationWorld,
                         [self, generation, from, length](const QVariant& answer) {
                             if (!self || generation != self->generation_)
                                 return;
                             const QString piece = valueOf(answer).toString();
                             if (piece.isEmpty()) {
                                 // The text is gone: the page is asked again, whole.
                                 self->abandonRead();
                                 self->blocks_.clear();
                                 self->due_ = true;
                                 self->schedule();
                                 return;
                             }
                             self->readingText_ += piece;
                             self->readPiece(generation, from + piece.size(), length);
                         });
}

void PageKeeper::finishRead(int generation) {
    if (generation != generation_)
        return;
    if (readingId_ > 0)
        page_->runJavaScript(editorCall("textEnd", QString("[%1]").arg(readingId_)),
                             QWebEngineScript::ApplicationWorld);
    const bool whole = answer_.value("full").toBool();
    if (blocks_.apply(answer_, readingText_)) {
        copy_.kind = Copy::Kind::Html;
        copy_.html.clear();
        copy_.dirty = answer_.value("dirty").toBool();
        copy_.at = QDateTime::fromMSecsSinceEpoch(qint64(answer_.value("at").toDouble())).time();
        textDue_ = true;
        lastReadMs_ = readTime_.elapsed();
        if (!whole)
            lastChangeMs_ = qint64(answer_.value("cost").toDouble());
    } else {
        // The script's notes and the copy disagree: the copy keeps what it had, and the
        // page is read whole at once.
        qCWarning(lcScript, "the page's copy could not take the change it was sent");
        blocks_.clear();
        due_ = true;
    }
    readingText_ = QString();
    answer_.clear();
    reading_ = false;
    readingId_ = 0;
    if (!due_)
        emit copied();
    else
        schedule();
}
