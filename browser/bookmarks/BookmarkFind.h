#pragma once
// The editor's search over the nodes of its tree (tvFind): one call finds the next match
// from the current node, cycling until it meets its start again.
#include <QString>
#include <QStringList>

namespace tw::browser {

enum class FindDirection { All = 0, Down = 1, Up = 2 };

struct FindOptions {
    FindDirection direction = FindDirection::All;
    bool matchCase = false;
    bool wholeWord = false;
};

class BookmarkFind {
public:
    struct Result {
        int match = 0;    // the position of the match (1..n); 0 when the walk ended
        QString message;  // when the walk ended: what the user is told (after a beep)
    };

    // `nodes` are the texts of the tree's nodes by position 1..n (index 0 is position 1);
    // `current` is the current node's position.
    Result tvFind(const QStringList& nodes, int current, const QString& text,
                  const FindOptions& options);

    // Whether `node` holds `text` with the options' letter case and whole-word rules.
    static bool matches(const QString& node, const QString& text, const FindOptions& options);

    static QString searchedMessage();
    static QString notFoundMessage(FindDirection direction);

private:
    QString lastText_;
    FindDirection lastDirection_ = FindDirection::All;
    int start_ = 0;
    bool firstStep_ = false;
    bool found_ = false;
    int lastMatch_ = 0;
};

// The find dialog's search history: ten texts, slot 0 the newest (the one tvFind searches).
class SearchHistory {
public:
    static constexpr int kSlots = 10;
    // `text` becomes slot 0; an equal older entry moves to the front instead of repeating.
    void add(const QString& text);
    // The slots that are not blank, newest first (the dialog's list).
    QStringList shown() const;
    QString newest() const { return slots_.front(); }
    const QStringList& entries() const { return slots_; }

private:
    QStringList slots_ = QStringList(kSlots, QString());
};

}  // namespace tw::browser
