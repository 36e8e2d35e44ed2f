/*
 * Holds the page as a tree of parts keyed by the script's integers and rebuilds its text from
 * them. apply cuts the answer's joined text by its lengths, then builds all parts afresh from a
 * whole answer or applies a change answer to the parts held. fits checks a change against the held
 * parts without touching them, so a refused change leaves them as they were. text writes each
 * split part's opening, its children in order, then its end.
 */
#include "platform/PageBlocks.h"

#include <QSet>

namespace {

// A list of integers the script joined with commas; false when it is not one.
bool numbers(const QVariant& value, QList<int>& out) {
    // An empty value is an empty list; a piece that is not an integer fails, so "3,,4" gives false
    // while "-1,0,1" gives [-1, 0, 1].
    const QString text = value.toString();
    out.clear();
    if (text.isEmpty())
        return true;
    for (const QStringView n : QStringView(text).split(u',')) {
        bool ok = false;
        out.append(n.toInt(&ok));
        if (!ok)
            return false;
    }
    return true;
}

// The answer's texts, cut from text by its lengths; false when they do not add up.
bool cut(const QVariant& lengths, QStringView text, QList<QStringView>& texts) {
    QList<int> sizes;
    if (!numbers(lengths, sizes))
        return false;
    texts.clear();
    texts.reserve(sizes.size());
    qsizetype from = 0;
    for (const int n : sizes) {
        // Lengths "2,3" on "abcde" give "ab" and "cde"; a negative length or one past the end
        // fails, and the return refuses lengths that leave text over, as "2,2" there.
        if (n < 0 || from + n > text.size())
            return false;
        texts.append(text.mid(from, n));
        from += n;
    }
    return from == text.size();
}

} // namespace

void PageBlocks::clear() {
    valid_ = false;
    epoch_ = -1;
    parts_.clear();
}

bool PageBlocks::apply(const QVariantMap& answer, QStringView text) {
    QList<QStringView> texts;
    if (!cut(answer.value("lengths"), text, texts))
        return false;
    if (answer.value("full").toBool())
        return applyWhole(answer, texts);
    return applyChange(answer, texts);
}

bool PageBlocks::applyWhole(const QVariantMap& answer, const QList<QStringView>& texts) {
    QList<int> list;
    // Parts come as triples (parent, key, split), the first being the root: parent -1, key 0. For
    // "-1,0,1,0,5,0" the split root takes texts 0 and 1 as its tags, and whole part 5 takes text
    // 2.
    if (!numbers(answer.value("parts"), list) || list.size() < 3 || list.size() % 3 != 0 ||
        list[0] != -1 || list[1] != 0)
        return false;
    QHash<int, Part> parts;
    parts.reserve(list.size() / 3);
    qsizetype next = 0;
    for (qsizetype i = 0; i < list.size(); i += 3) {
        const int parent = list[i];
        const int key = list[i + 1];
        Part part;
        part.parent = parent;
        part.split = list[i + 2] == 1;
        if (parts.contains(key) || next + (part.split ? 2 : 1) > texts.size())
            return false;
        // Each later part must name a split part listed before it, so children keep the list's
        // order.
        if (i > 0) {
            auto owner = parts.find(parent);
            if (owner == parts.end() || !owner->split)
                return false;
            owner->children.append(key);
        }
        part.text = texts[next++].toUtf8();
        if (part.split)
            part.end = texts[next++].toUtf8();
        parts.insert(key, std::move(part));
    }
    if (next != texts.size())
        return false;
    // Moved in only once all of it fits: a refused whole answer keeps the parts held.
    parts_ = std::move(parts);
    epoch_ = answer.value("epoch").toInt();
    valid_ = true;
    return true;
}

bool PageBlocks::applyChange(const QVariantMap& answer, const QList<QStringView>& texts) {
    Change change;
    // Two texts per key in tags and one per key in whole; fits runs last, before anything changes.
    if (!valid_ || answer.value("epoch").toInt() != epoch_ ||
        !numbers(answer.value("ops"), change.ops) || change.ops.size() % 3 != 0 ||
        !numbers(answer.value("counts"), change.counts) || change.counts.size() % 2 != 0 ||
        !numbers(answer.value("tags"), change.tags) ||
        !numbers(answer.value("parts"), change.whole) ||
        texts.size() != 2 * change.tags.size() + change.whole.size() || !fits(change))
        return false;

    // A removed part keeps its place in its parent's children until the end: the others'
    // order does not change by it. An insertion goes after its part, mostly the one
    // inserted just before.
    QSet<int> gone;
    QSet<int> shrunk;
    int lastParent = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < change.ops.size(); i += 3) {
        const int parent = change.ops[i];
        const int key = change.ops[i + 1];
        const int after = change.ops[i + 2];
        // Part -key leaves parts_ at once; the parents it left are pruned of it after all ops.
        if (key < 0) {
            gone.insert(-key);
            shrunk.insert(parent);
            parts_.remove(-key);
            continue;
        }
        QList<int>& children = parts_[parent].children;
        qsizetype at = 0;
        // After 0 puts the part first; otherwise the slot after the previous insertion is tried
        // before a search: for ops 7,10,3 then 7,11,10, part 11 lands right after 10 without
        // indexOf.
        if (after != 0)
            at = (parent == lastParent && last >= 0 && last < children.size() &&
                  children[last] == after)
                     ? last + 1
                     : children.indexOf(after) + 1;
        children.insert(at, key);
        Part part;
        part.parent = parent;
        parts_.insert(key, std::move(part));
        lastParent = parent;
        last = at;
    }
    for (const int parent : shrunk)
        parts_[parent].children.removeIf([&](int key) { return gone.contains(key); });
    qsizetype next = 0;
    // Texts are taken in the order counted above: tags in pairs, then one per whole part, which
    // covers every part added.
    for (const int key : change.tags) {
        Part& part = parts_[key];
        part.text = texts[next++].toUtf8();
        part.end = texts[next++].toUtf8();
    }
    for (const int key : change.whole)
        parts_[key].text = texts[next++].toUtf8();
    return true;
}

bool PageBlocks::fits(const Change& change) const {
    // Whether the comings and goings fit the parts held, so that a change that does not
    // fit leaves them as they were. Only whole parts come and go.
    QHash<int, int> added; // key -> parent
    QSet<int> removed;
    QHash<int, int> growth; // parent -> children added less those removed
    // The parent as replayed so far: the one given when added here, -2 when removed or unknown,
    // else the held one.
    auto parentOf = [&](int key) {
        if (const auto a = added.constFind(key); a != added.constEnd())
            return *a;
        if (removed.contains(key))
            return -2;
        const auto p = parts_.constFind(key);
        return p == parts_.constEnd() ? -2 : p->parent;
    };
    // A part added in this change is not in parts_, so it counts as unsplit: nothing may be added
    // under it.
    auto isSplit = [&](int key) {
        const auto p = parts_.constFind(key);
        return p != parts_.constEnd() && p->split && !removed.contains(key);
    };
    for (qsizetype i = 0; i < change.ops.size(); i += 3) {
        const int parent = change.ops[i];
        const int key = change.ops[i + 1];
        const int after = change.ops[i + 2];
        if (!isSplit(parent))
            return false;
        if (key < 0) {
            if (parentOf(-key) != parent || isSplit(-key))
                return false;
            // Removing a part added earlier in this change cancels it, so it need not be sent
            // whole.
            if (!added.remove(-key))
                removed.insert(-key);
        } else {
            if (key == 0 || parts_.contains(key) || added.contains(key) ||
                (after != 0 && parentOf(after) != parent))
                return false;
            added.insert(key, parent);
        }
        growth[parent] += key < 0 ? -1 : 1;
    }
    for (qsizetype i = 0; i < change.counts.size(); i += 2) {
        const int parent = change.counts[i];
        // A parent of 4 children that gains one and loses one must be sent as 4.
        if (!isSplit(parent) ||
            parts_.value(parent).children.size() + growth.value(parent) != change.counts[i + 1])
            return false;
    }
    for (const int key : change.tags)
        if (!isSplit(key))
            return false;
    QSet<int> sent;
    for (const int key : change.whole) {
        if (parentOf(key) < 0 || isSplit(key))
            return false;
        sent.insert(key);
    }
    // Each added part must arrive with its text among the whole parts.
    for (auto a = added.constBegin(); a != added.constEnd(); ++a)
        if (!sent.contains(a.key()))
            return false;
    return true;
}

QByteArray PageBlocks::text() const {
    if (!valid_)
        return {};
    qsizetype size = 0;
    for (const Part& part : parts_)
        size += part.text.size() + part.end.size();
    QByteArray text;
    text.reserve(size);
    // Depth first without recursion: a page may be nested deeply.
    struct Place {
        const Part* part;
        qsizetype child;
    };
    QList<Place> stack;
    const auto root = parts_.constFind(0);
    if (root == parts_.constEnd())
        return {};
    text += root->text;
    if (root->split)
        stack.append({&*root, 0});
    // Each Place is a split part and its next child's index; when its children run out its end is
    // written and it is popped.
    while (!stack.isEmpty()) {
        Place& place = stack.last();
        if (place.child == place.part->children.size()) {
            text += place.part->end;
            stack.removeLast();
            continue;
        }
        const auto child = parts_.constFind(place.part->children[place.child++]);
        if (child == parts_.constEnd())
            continue;
        text += child->text;
        if (child->split)
            stack.append({&*child, 0});
    }
    return text;
}
