#pragma once
// The link editor's own list (links at 0..n-1) and the rules of its edit fields.
#include <QList>
#include <QString>
#include <QStringList>

#include "browser/links/LinkRecord.h"

namespace tw::browser {

class LinkEditorModel {
public:
    QList<LinkRecord> links;

    // The fields that fail ("Link Name", "Link URL", "Link Bar Position"); `position` is
    // trimmed in place, as the dialog writes it back.
    QStringList invalidFields(const QString& name, const QString& address, QString& position) const;
    static QString invalidMessage(const QStringList& fields);

    // Stores an entry: `editing` -1 inserts a new link at `position` (1-based), otherwise
    // the link at that index is changed and moved there. Returns the entry's new index.
    int update(int editing, const LinkRecord& link, int position);
    // Empties the name of `index` and drops every link without a name.
    void remove(int index);
    // "3. Name"
    QStringList entries() const;
    // The position box takes as many characters as the number of links has digits.
    int positionLength() const;
};

}  // namespace tw::browser
