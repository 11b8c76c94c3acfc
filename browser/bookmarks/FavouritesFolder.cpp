/*
 * Walks the favourites tree with a queue, then sorts the paths found and links each folder to its
 * parent by index. The sort has to come before the linking, because the indexes refer to the
 * sorted list. File listing and captions are separate helpers that keep no state.
 */
#include "browser/bookmarks/FavouritesFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace tw::browser {

QString FavouritesFolder::location() {
    const QString set = qEnvironmentVariable("TIDEWAKE_FAVORITES");
    return set.isEmpty() ? QDir::homePath() + QStringLiteral("/Favorites") : set;
}

QList<FavouritesFolder::Folder> FavouritesFolder::folders(const QString& root,
                                                          const std::function<void()>& step) {
    QStringList found;
    QSet<QString> seen{QFileInfo(root).canonicalFilePath()};
    QStringList pending{root};
    // The queue grows during the loop, so it is walked by index, and the path is copied out
    // because an append may move the stored strings.
    for (qsizetype next = 0; next < pending.size(); ++next) {
        const QString folder = pending.at(next);
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo& entry : entries) {
            // A link back up the tree would make the walk endless.
            const QString target = entry.canonicalFilePath();
            // The canonical path is empty for a link whose target does not exist.
            if (target.isEmpty() || seen.contains(target)) continue;
            seen.insert(target);
            const QString path = folder + QLatin1Char('/') + entry.fileName();
            found.append(path);
            pending.append(path);
        }
        if (step) step();
    }
    // A parent's path is a prefix of its child's, so it sorts first and has its index by the time
    // the child looks it up.
    std::stable_sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });

    QList<Folder> result;
    result.reserve(found.size());
    // The latest folder of each path is the one a backwards search would meet first.
    QHash<QString, int> latest;
    for (const QString& path : found) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        Folder f;
        f.path = path;
        f.name = path.mid(slash + 1);
        // With "News" at index 0, "News/Daily" gets parent 0, while "News" itself finds no entry
        // for the root and gets -1.
        f.parent = latest.value(path.left(slash).toCaseFolded(), -1);
        latest.insert(path.toCaseFolded(), int(result.size()));
        result.append(f);
    }
    return result;
}

QStringList FavouritesFolder::urlFiles(const QString& folder) {
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.url")});
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

QString FavouritesFolder::captionOf(const QString& fileName) {
    // "News.url" gives "News", but "News.URL" stays whole.
    const qsizetype at = fileName.indexOf(QLatin1String(".url"));
    return at < 0 ? fileName : fileName.left(at);
}

}  // namespace tw::browser
