/*
 * Edits a flat list as a tree in which the level numbers alone tell what lies inside what, working
 * directly on the caller's list through a reference. An edit saves the old list with keepUndo,
 * takes or places whole runs of records, renumbers the keys and ends in changed. That order
 * matters: canUndo and canRedo compare the list with the copy made by changed, keys included, so a
 * key altered afterwards would switch both off.
 */
#include "browser/bookmarks/BookmarkEditModel.h"

#include <algorithm>

#include "browser/bookmarks/BookmarkList.h"

namespace tw::browser {

BookmarkEditModel::BookmarkEditModel(QList<BookmarkRecord>& records) : records_(records) {
    if (records_.isEmpty()) records_.append(BookmarkRecord{});
}

// With levels 1, 2, 3, 2, 1 at indexes 1 to 5, the subtree of 1 ends at 5 and that of 2 ends at 4.
// The root's subtree is the whole list.
qsizetype BookmarkEditModel::subtreeEnd(qsizetype index) const {
    if (index <= 0) return records_.size();
    const qint16 lev = records_.at(index).lev;
    qsizetype end = index + 1;
    while (end < records_.size() && records_.at(end).lev > lev) ++end;
    return end;
}

bool BookmarkEditModel::hasChildren(qsizetype index) const { return subtreeEnd(index) > index + 1; }

// There is a single undo step: a new call overwrites the earlier copy and drops a pending redo.
void BookmarkEditModel::keepUndo() {
    undo_ = records_;
    hasUndo_ = true;
    redo_ = false;
}

void BookmarkEditModel::rekey() {
    for (qsizetype i = 1; i < records_.size(); ++i)
        records_[i].nodeKey = QStringLiteral("bmk") + QString::number(i);
}

qsizetype BookmarkEditModel::insert(qsizetype current, bool expanded, BookmarkRecord record) {
    keepUndo();
    record.kind = kindFromUrl(record.url);
    return place({record}, current, expanded, false);
}

qsizetype BookmarkEditModel::place(const QList<BookmarkRecord>& records, qsizetype current,
                                   bool expanded, bool intoEmpty) {
    if (records.isEmpty()) return 0;
    current = std::clamp<qsizetype>(current, 0, records_.size() - 1);
    // The root counts as level 0 whatever its record holds (1 by default), so its children land on
    // level 1.
    const qint16 here = current == 0 ? 0 : records_.at(current).lev;
    qsizetype at;
    qint16 level;
    const bool emptyFolder =
        intoEmpty && current > 0 && records_.at(current).kind == Folder && !hasChildren(current);
    if (current == 0 || emptyFolder || (expanded && hasChildren(current))) {
        at = current + 1;
        level = here + 1;
    } else {
        at = subtreeEnd(current);
        level = here;
    }
    QList<BookmarkRecord> placed = records;
    const qint16 first = records.front().lev;
    qint16 previous = level - 1;
    for (BookmarkRecord& r : placed) {
        // Levels 2, 4, 3 placed at level 1 become 1, 2, 2: the second would be 3 but may only go
        // one below its predecessor. The lower bound keeps later records from climbing above the
        // first.
        qint16 lev = level + (r.lev - first);
        lev = std::clamp<qint16>(lev, level, qint16(previous + 1));
        r.lev = std::min<qint16>(lev, kMaxBookmarkLevel);
        previous = r.lev;
    }
    for (qsizetype i = 0; i < placed.size(); ++i) records_.insert(at + i, placed.at(i));
    rekey();
    changed();
    return at;
}

QList<qsizetype> BookmarkEditModel::taken(const QSet<qsizetype>& selected) const {
    QList<qsizetype> out;
    qsizetype insideUntil = 0;
    for (qsizetype i = 1; i < records_.size(); ++i) {
        // A record inside a subtree already taken is added once, even when it is selected itself.
        if (i < insideUntil) {
            out << i;
        } else if (selected.contains(i)) {
            out << i;
            insideUntil = subtreeEnd(i);
        }
    }
    return out;
}

void BookmarkEditModel::copy(const QSet<qsizetype>& selected) {
    const QList<qsizetype> t = taken(selected);
    if (t.isEmpty()) return;
    buffer_.clear();
    for (qsizetype i : t) buffer_ << records_.at(i);
}

void BookmarkEditModel::removeTaken(const QList<qsizetype>& t) {
    // Removal runs from the back so that the indexes still to come stay valid.
    for (auto it = t.rbegin(); it != t.rend(); ++it) records_.removeAt(*it);
    rekey();
    changed();
}

void BookmarkEditModel::cut(const QSet<qsizetype>& selected) {
    const QList<qsizetype> t = taken(selected);
    if (t.isEmpty()) return;
    keepUndo();
    copy(selected);
    removeTaken(t);
}

void BookmarkEditModel::remove(const QSet<qsizetype>& selected) {
    const QList<qsizetype> t = taken(selected);
    if (t.isEmpty()) return;
    keepUndo();
    removeTaken(t);
}

qsizetype BookmarkEditModel::paste(qsizetype current, bool expanded) {
    if (buffer_.isEmpty()) return 0;
    keepUndo();
    return place(buffer_, current, expanded);
}

qsizetype BookmarkEditModel::move(const QSet<qsizetype>& dragged, qsizetype drop, bool expanded) {
    const QList<qsizetype> t = taken(dragged);
    if (t.isEmpty() || t.contains(drop)) return 0;
    keepUndo();
    QList<BookmarkRecord> moving;
    for (qsizetype i : t) moving << records_.at(i);
    // The drop node's index after the dragged records are gone.
    const qsizetype before =
        std::count_if(t.begin(), t.end(), [drop](qsizetype i) { return i < drop; });
    for (auto it = t.rbegin(); it != t.rend(); ++it) records_.removeAt(*it);
    // Dragging 2 and 3 onto 6 gives 6 - 2 = 4, where the drop node now stands.
    return place(moving, drop - before, expanded);
}

void BookmarkEditModel::changed() { after_ = records_; }

void BookmarkEditModel::forgetUndo() {
    undo_.clear();
    after_.clear();
    hasUndo_ = false;
    redo_ = false;
}

void BookmarkEditModel::swapUndo() {
    // After the swap undo_ holds the state just left, so the same step serves both undo and redo.
    std::swap(undo_, records_);
    redo_ = !redo_;
    rekey();
    changed();
}

void BookmarkEditModel::undo() {
    if (canUndo()) swapUndo();
}

void BookmarkEditModel::redo() {
    if (canRedo()) swapUndo();
}

}  // namespace tw::browser
