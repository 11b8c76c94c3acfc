#pragma once
// The bookmark editor's changes to the list, without its window: the list is the tree (a
// record's children follow it one level deeper), entry 0 its root. Every change keeps one
// copy of the list before it for Undo, and renumbers the node keys afterwards. Undo holds only
// while the list is still the one the last change left: a list replaced from elsewhere (another
// file, another writer) is never swapped back over.
#include <QList>
#include <QSet>

#include "browser/bookmarks/BookmarkRecord.h"

namespace tw::browser {

class BookmarkEditModel {
public:
    explicit BookmarkEditModel(QList<BookmarkRecord>& records);

    // The first entry after the records inside `index` (after its whole subtree).
    qsizetype subtreeEnd(qsizetype index) const;
    bool hasChildren(qsizetype index) const;

    // A new record at the current node: the first child of an expanded node with children
    // (or of the root), else its next sibling, an empty folder too. Returns the new index.
    qsizetype insert(qsizetype current, bool expanded, BookmarkRecord record);

    // The selected records with everything inside them, in list order.
    QList<qsizetype> taken(const QSet<qsizetype>& selected) const;
    // Cut and Copy fill the buffer (with each record's depth); Cut and Delete remove.
    void copy(const QSet<qsizetype>& selected);
    void cut(const QSet<qsizetype>& selected);
    void remove(const QSet<qsizetype>& selected);
    bool canPaste() const { return !buffer_.isEmpty(); }
    // The buffer at the current node, keeping its nesting: into an empty folder, in front of
    // the first child of an expanded node with children, else after the current node.
    // Returns the index of the first pasted record (0 when the buffer is empty).
    qsizetype paste(qsizetype current, bool expanded);
    // Drag and drop: the dragged records move to the drop node by the paste rules. Nothing
    // happens when the drop node is among them. Returns the first moved record's new index.
    qsizetype move(const QSet<qsizetype>& dragged, qsizetype drop, bool expanded);

    bool canUndo() const { return hasUndo_ && !redo_ && records_ == after_; }
    bool canRedo() const { return hasUndo_ && redo_ && records_ == after_; }
    void undo();
    void redo();
    // The list as a change made outside the model left it (a record's properties, an import).
    void changed();
    // The list was replaced (another file, another writer's change): nothing to undo.
    void forgetUndo();

    // Keys "bmk" + index for every record.
    void rekey();

    // The list before a change made outside the model (a record's properties, an import).
    void keepUndo();

private:
    // `records` placed at the current node by the paste rules; their levels are made
    // relative to the first one and fitted so no record is more than one level deeper than
    // the one before it, nor deeper than a file can hold.
    // `intoEmpty`: an empty folder takes the records as its children (Paste), else they follow
    // it (Insert).
    qsizetype place(const QList<BookmarkRecord>& records, qsizetype current, bool expanded,
                    bool intoEmpty = true);
    void swapUndo();
    void removeTaken(const QList<qsizetype>& taken);

    QList<BookmarkRecord>& records_;
    QList<BookmarkRecord> buffer_;
    QList<BookmarkRecord> undo_;
    QList<BookmarkRecord> after_;  // the list as the last change left it
    bool hasUndo_ = false;
    bool redo_ = false;
};

}  // namespace tw::browser
