#pragma once
// The process's one links list and its two file paths. Index 0 holds no link; links occupy
// indexes 1..n.
#include <QList>
#include <QString>

#include "browser/links/LinkRecord.h"

namespace tw::browser {

struct LinksList {
    QList<LinkRecord> links;
    QString defaultLinksFile;  // the settings value "User Links File"
    QString currentLinksFile;
    // A file the bars of this process show although it is not the default: one loaded in
    // the link editor without making it the default, or the new file a write put in its place.
    QString sessionLinksFile;

    // The index of the last link (0 or less: none).
    qint32 lastIndex() const { return static_cast<qint32>(links.size()) - 1; }
};

LinksList& linksList();

}  // namespace tw::browser
