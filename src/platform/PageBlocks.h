#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringView>
#include <QVariantMap>

// The page's text (as DocumentHTML gives it) as the surface's copy holds it: in the parts
// the editing script sends as the page changes (its copyDelta). A large element is held
// as its own tags and its children, each a part of its own under the key the script gave
// it; any other node whole. <html> is part 0, with everything outside it as its tags.
class PageBlocks {
public:
    // Takes what copyDelta answered, whose texts are text (one after the other, of the
    // answer's lengths): the whole page, or what changed since the last answer of the same
    // epoch. An answer that does not fit the parts held (a change lost on the way, another
    // page's epoch) changes nothing and gives false; the next answer must be a whole one.
    bool apply(const QVariantMap& answer, QStringView text);
    // Whether the parts hold a page (changes can follow), and whose epoch.
    bool valid() const { return valid_; }
    int epoch() const { return valid_ ? epoch_ : -1; }
    void clear();
    // The page's text, in UTF-8.
    QByteArray text() const;

private:
    struct Part {
        int parent = -1;
        bool split = false;  // held as its tags (text, end) and its children
        QByteArray text;     // the whole part, or its first tag
        QByteArray end;      // its last tag
        QList<int> children; // in order
    };
    // What an answer of changes brings: the parts that came ([parent, key, after]) and went
    // ([parent, -key, 0]), in order; the number of children of the parents they came to or
    // went from ([parent, count]); the parts whose tags changed, and the whole parts sent.
    struct Change {
        QList<int> ops, counts, tags, whole;
    };
    bool applyWhole(const QVariantMap& answer, const QList<QStringView>& texts);
    bool applyChange(const QVariantMap& answer, const QList<QStringView>& texts);
    bool fits(const Change& change) const;

    bool valid_ = false;
    int epoch_ = -1;
    QHash<int, Part> parts_;
};
