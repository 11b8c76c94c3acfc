/*
 * Checks the edit fields and keeps the editor's list in order. Positions typed by the user count
 * from 1, indexes in `links` from 0, and update() converts between them.
 */
#include "browser/links/LinkEditorModel.h"

#include <algorithm>

namespace tw::browser {

QStringList LinkEditorModel::invalidFields(const QString& name, const QString& address,
                                           QString& position) const {
    QStringList failed;
    if (name.trimmed().isEmpty()) failed << QStringLiteral("Link Name");
    if (address.trimmed().isEmpty()) failed << QStringLiteral("Link URL");
    position = position.trimmed();
    bool numeric = false;
    const qlonglong value = position.toLongLong(&numeric);
    // "00" names no position either.
    if (position.isEmpty() || position == QLatin1String("0") || !numeric || value < 1 ||
        value > links.size() + 1) {
        failed << QStringLiteral("Link Bar Position");
    }
    return failed;
}

QString LinkEditorModel::invalidMessage(const QStringList& fields) {
    QString text = QStringLiteral("You have entered invalid values for the\nfollowing fields:\n\n");
    for (const QString& field : fields) text += field + QLatin1Char('\n');
    return text + QStringLiteral("\nPlease correct this data.");
}

int LinkEditorModel::update(int editing, const LinkRecord& link, int position) {
    if (editing >= 0 && editing < links.size()) links.removeAt(editing);
    // The old entry is already out, so positions count the list without it: moving A of A, B, C to
    // 3 gives index 2 and B, C, A, and 4 is clamped to the same place.
    const int at = std::clamp(position - 1, 0, int(links.size()));
    links.insert(at, link);
    return at;
}

void LinkEditorModel::remove(int index) {
    if (index >= 0 && index < links.size()) links[index].name.clear();
    // Other nameless links go too, so indexes held from before the call may no longer fit.
    links.removeIf([](const LinkRecord& l) { return l.name.isEmpty(); });
}

QStringList LinkEditorModel::entries() const {
    QStringList out;
    for (int i = 0; i < links.size(); ++i)
        out << QStringLiteral("%1. %2").arg(i + 1).arg(links[i].name);
    return out;
}

// With 9 links the highest position is 10, so the box takes 2 characters.
int LinkEditorModel::positionLength() const {
    // Room for the "one past the end" position of a new link too.
    return int(QString::number(links.size() + 1).size());
}

}  // namespace tw::browser
