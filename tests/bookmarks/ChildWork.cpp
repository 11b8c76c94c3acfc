/*
 * Runs one job of a child process for the bookmark tests, chosen by environment variables. The two
 * save jobs write a whole list, print "ready" and then keep replacing the file with two lists in
 * turn until the process is killed. The two add jobs append a given number of entries and report
 * through the exit code.
 */
#include "tests/bookmarks/ChildWork.h"

#include <cstdio>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/chrome/LinksFile.h"
#include "tests/bookmarks/FakeLibrary.h"

using namespace tw::browser;

namespace tw::test {

// Record 0 is an empty placeholder, so the list has 3001 or 4501 records. The length and the
// titles tell the two versions apart.
QList<BookmarkRecord> savedBookmarks(int which) {
    QList<BookmarkRecord> records{BookmarkRecord{}};
    const int n = which == 0 ? 3000 : 4500;
    for (int i = 0; i < n; ++i) {
        BookmarkRecord r;
        // The level runs 1, 2, 3 and each third record is a link: i = 0 and 1 are folders at
        // levels 1 and 2, i = 2 is an address at level 3.
        r.lev = static_cast<qint16>(1 + i % 3);
        r.ttl = QStringLiteral("list %1 title %2").arg(which).arg(i);
        r.url = i % 3 == 2 ? QStringLiteral("http://x.example/%1/%2").arg(which).arg(i)
                           : QStringLiteral("<folder>");
        r.com = QStringLiteral("comment\nline two");
        r.kind = kindFromUrl(r.url);
        records.append(r);
    }
    return records;
}

QList<LinkRecord> savedLinks(int which) {
    QList<LinkRecord> links{LinkRecord{}};
    const int n = which == 0 ? 5000 : 7000;
    for (int i = 0; i < n; ++i) {
        links.append({QStringLiteral("link %1 %2").arg(which).arg(i),
                      QStringLiteral("http://l.example/%1").arg(i), QStringLiteral("tip")});
    }
    return links;
}

int runChildWork() {
    const QString work = qEnvironmentVariable("TW_BOOKMARKS_CHILD");
    const QString file = qEnvironmentVariable("TW_CHILD_FILE");
    const QString program = qEnvironmentVariable("TW_CHILD_PROGRAM");
    FakeLibrary library;
    if (work == QLatin1String("save-bookmarks")) {
        BookmarkSaver saver(library, program);
        BookmarkList lists[2];
        for (int w = 0; w < 2; ++w) {
            lists[w].records = savedBookmarks(w);
            lists[w].currentBookmarkFile = file;
        }
        // One whole save first, so every kill lands on a replacement, however slow the build.
        saver.bmkSave(lists[1]);
        std::fputs("ready\n", stdout);
        // Output into a pipe is buffered and the loop below never ends, so without the flush the
        // line could stay unseen.
        std::fflush(stdout);
        // i goes 0, 1, 0, 1, so each save replaces the other list.
        for (int i = 0;; i = 1 - i) saver.bmkSave(lists[i]);
    }
    if (work == QLatin1String("save-links")) {
        LinksFile links(library, program);
        const QList<LinkRecord> lists[2] = {savedLinks(0), savedLinks(1)};
        links.writeLinks(lists[1], file, false);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        for (int i = 0;; i = 1 - i) links.writeLinks(lists[i], file, false);
    }
    const int count = qEnvironmentVariableIntValue("TW_CHILD_COUNT");
    const QString tag = qEnvironmentVariable("TW_CHILD_TAG");
    int failures = 0;
    if (work == QLatin1String("add-bookmarks")) {
        BookmarkSaver saver(library, program);
        BookmarkList list;
        list.currentBookmarkFile = file;
        for (int i = 0; i < count; ++i) {
            BookmarkRecord r;
            r.ttl = tag + QString::number(i);
            r.url = QStringLiteral("http://%1.example/%2").arg(tag).arg(i);
            // A failed entry is counted and the rest still run; one failure is enough for exit
            // code 1.
            if (!saver.addBookmarkToFile(list, r)) ++failures;
        }
        return failures == 0 ? 0 : 1;
    }
    if (work == QLatin1String("add-links")) {
        LinksFile links(library, program);
        for (int i = 0; i < count; ++i) {
            const LinkRecord link{tag + QString::number(i),
                                  QStringLiteral("http://%1.example/%2").arg(tag).arg(i), tag};
            if (!links.addLinkToFile(file, link)) ++failures;
        }
        return failures == 0 ? 0 : 1;
    }
    // An unknown job name gets its own code, apart from failed additions.
    return 2;
}

}  // namespace tw::test
