/*
 * Searches node texts for a string, one match per call, and keeps the recent search strings.
 * tvFind remembers its start, direction, text and last match between calls, and tests the nodes it
 * visits with matches. A call with the same text and direction continues only when the current
 * node is the last match; otherwise the walk starts over beside the current node. The history is a
 * separate list of fixed length that add rebuilds.
 */
#include "browser/bookmarks/BookmarkFind.h"

namespace tw::browser {

namespace {
// An underscore is no word character, so "cat" is a whole word in "cat_1" but not in "cat1".
bool isWordChar(QChar c) {
    const char16_t u = c.toLower().unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z');
}
}  // namespace

bool BookmarkFind::matches(const QString& node, const QString& text, const FindOptions& options) {
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype at = node.indexOf(text, 0, cs);
    if (at < 0) return false;
    if (!options.wholeWord) return true;
    // Only the first occurrence counts.
    if (at > 0 && isWordChar(node.at(at - 1))) return false;
    const qsizetype after = at + text.size();
    // A character after it counts only inside the text without its outer blanks.
    if (after + 1 <= node.trimmed().size() && after < node.size() && isWordChar(node.at(after)))
        return false;
    return true;
}

BookmarkFind::Result BookmarkFind::tvFind(const QStringList& nodes, int current,
                                          const QString& text, const FindOptions& options) {
    const int n = int(nodes.size());
    const FindDirection dir = options.direction;
    const int step = dir == FindDirection::Up ? -1 : 1;
    int pos = 0;
    if (text != lastText_ || dir != lastDirection_ || current != lastMatch_) {
        lastText_ = text;
        lastDirection_ = dir;
        firstStep_ = true;
        found_ = false;
        start_ = current + step;
        if (start_ > n) start_ = 1;
        if (start_ < 1) start_ = n;
        pos = start_;
    } else {
        pos = lastMatch_ + step;
    }
    while (n > 0) {
        if (pos > n) pos = 1;
        if (pos < 1) pos = n;
        // The first visit to the start must not end the walk, hence firstStep_. With three nodes
        // and the current one 2, an All search without a match visits 3, 1, 2 and stops on meeting
        // 3 again.
        if (pos == start_ && !firstStep_) break;
        firstStep_ = false;
        if (matches(nodes.at(pos - 1), text, options)) {
            found_ = true;
            lastMatch_ = pos;
            return {pos, QString()};
        }
        pos += step;
        if (dir == FindDirection::Down && pos > n) break;
        if (dir == FindDirection::Up && pos < 1) break;
    }
    Result ended{0, found_ ? searchedMessage() : notFoundMessage(dir)};
    found_ = false;
    firstStep_ = false;
    // No node has position 0, so the next call from a real position starts a fresh walk.
    lastMatch_ = 0;
    return ended;
}

QString BookmarkFind::searchedMessage() {
    return QStringLiteral("The specified region has been searched.");
}

QString BookmarkFind::notFoundMessage(FindDirection direction) {
    QString text = QStringLiteral("The search string was not found.");
    if (direction != FindDirection::All)
        text += QStringLiteral("\nYou can try searching in All\ndirections.");
    return text;
}

void SearchHistory::add(const QString& text) {
    QStringList next{text};
    // The equal entry is skipped, so the text is held once; when ten others remain, the oldest
    // drops out.
    for (const QString& old : slots_) {
        if (old != text && next.size() < kSlots) next << old;
    }
    while (next.size() < kSlots) next << QString();
    slots_ = next;
}

QStringList SearchHistory::shown() const {
    QStringList out;
    for (const QString& s : slots_) {
        if (!s.trimmed().isEmpty()) out << s;
    }
    return out;
}

}  // namespace tw::browser
