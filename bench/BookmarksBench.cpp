// A bookmark file of 100,000 records in nested folders, read into the list and written
// back, each beside merely reading (or writing) the same bytes through the same calls; and
// the Bookmarks menu built from a list and shown, and one large folder of it opened.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFontMetricsF>
#include <QJsonDocument>
#include <QMenu>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include "browser/bookmarks/BookmarkImport.h"
#include "browser/bookmarks/BookmarkImportJob.h"
#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/bookmarks/NetscapeBookmarkFile.h"
#include "browser/bookmarks/Qdf3Format.h"
#include "browser/bookmarks/cBmrks.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/text/CaptionFit.h"
#include "tests/support/FakeLibrary.h"

using namespace tw::browser;

namespace {

// The library's file check as it works: a look at the first lines for "format=".
class ScanningLibrary : public tw::test::FakeLibrary {
public:
    bool isValidTWFile(QString& filename, QString* twType, qint32*) override {
        QFile f(filename);
        if (!f.open(QIODevice::ReadOnly)) return false;
        for (int i = 0; i < 16 && !f.atEnd(); ++i) {
            const QByteArray line = f.readLine().trimmed().toLower();
            if (line.startsWith("format=")) {
                if (twType) *twType = QString::fromLatin1(line.mid(7));
                return line.mid(7) == getExtension(filename).toLatin1();
            }
        }
        return false;
    }
};

struct Fixture {
    QTemporaryDir dir;
    QString program = dir.path() + "/";
    QString path = dir.path() + "/big.qdf3";
    BookmarkList list;
    ScanningLibrary library;

    Fixture() {
        list.records.reserve(100001);
        for (int i = 0; i < 100000; ++i) {
            BookmarkRecord r;
            // Folders of ten, three deep, holding bookmarks.
            r.lev = static_cast<qint16>(1 + (i % 10 == 0 ? 0 : i % 10 <= 2 ? i % 10 : 3));
            r.url =
                r.lev < 4 && i % 10 <= 2
                    ? QStringLiteral("<folder>")
                    : QStringLiteral("http://www.site%1.example/page/%2.html").arg(i % 997).arg(i);
            r.ttl = QStringLiteral("Bookmark number %1 about something").arg(i);
            if (i % 4 == 0) r.com = QStringLiteral("A comment\nover two lines %1").arg(i);
            if (i % 3 == 0) r.dat = QStringLiteral("37%1.25").arg(i % 1000);
            r.kind = kindFromUrl(r.url);
            list.records.append(r);
        }
        list.currentBookmarkFile = path;
        BookmarkSaver(library, program).bmkSave(list);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ReadBytesOnly(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}

void BM_LoadBookmarks(benchmark::State& state) {
    Fixture& f = fixture();
    BookmarkLoader loader(f.library, f.program);
    for (auto _ : state) {
        BookmarkList list;
        benchmark::DoNotOptimize(loader.twLoadBookmarks(list, BookmarkLoadMode::LoadFile, f.path));
        if (list.count() != 100000) state.SkipWithError("wrong count");
        // Freeing the list is not part of reading it.
        state.PauseTiming();
        list = BookmarkList();
        state.ResumeTiming();
    }
}

void BM_WriteBytesOnly(benchmark::State& state) {
    Fixture& f = fixture();
    QFile file(f.path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const QString out = f.program + "raw.qdf3";
    for (auto _ : state) {
        QSaveFile save(out);
        save.open(QIODevice::WriteOnly);
        save.write(bytes);
        save.commit();
    }
}

void BM_SaveBookmarks(benchmark::State& state) {
    Fixture& f = fixture();
    BookmarkSaver saver(f.library, f.program);
    BookmarkList list = f.list;
    list.currentBookmarkFile = f.program + "saved.qdf3";
    for (auto _ : state) {
        if (!saver.bmkSave(list)) state.SkipWithError("save failed");
    }
}

// The two halves without the files, to see where the time of a load or save goes.
void BM_Qdf3ReadInMemory(benchmark::State& state) {
    Fixture& f = fixture();
    QFile file(f.path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        QList<BookmarkRecord> records;
        if (!Qdf3Format::read(bytes, records)) state.SkipWithError("read failed");
        state.PauseTiming();
        records = QList<BookmarkRecord>();
        state.ResumeTiming();
    }
}

void BM_Qdf3WriteInMemory(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Qdf3Format::write(f.list.records, 1, QStringLiteral("user"), false));
    }
}

// ---- the Bookmarks menu -------------------------------------------------------------------

// The window's menu object with the fixed entries the list's items follow.
struct MenuFixture {
    tw::platform::cMenu menu;
    int top = 0;
    MenuFixture() {
        top = menu.addItem("&Bookmarks", {}, 0, 0, -1, false, true, "22");
        for (const char* key : {"22Add to Bookmarks", "24", "22Add to Links", "2C", "2A"})
            menu.addItem(key, {}, 0, top, -1, false, true, key);
    }
};

// Captions fitted into 2400 twips in the application's font, as a window fits them.
cBmrks::Fit windowFit() {
    return [](const QString& text, bool middle, bool& shortened) {
        const QFontMetricsF metrics(QApplication::font());
        return tw::platform::fitCaption(
            text, shortened, 2400, middle,
            [&](const QString& t) { return metrics.horizontalAdvance(t) * 15.0; },
            tw::platform::CaptionRule::WholeTwips);
    };
}

// `count` bookmarks in folders of 50, every fifth folder inside the one before it.
QList<BookmarkRecord> nestedList(int count) {
    QList<BookmarkRecord> records{BookmarkRecord{}};
    qint16 depth = 1;
    for (int i = 0; i < count; ++i) {
        BookmarkRecord r;
        if (i % 50 == 0) {
            depth = static_cast<qint16>((i / 50) % 5 == 0 ? 1 : depth + 1);
            r.lev = depth;
            r.url = QStringLiteral("<folder>");
            r.ttl = QStringLiteral("Folder %1").arg(i / 50);
            records.append(r);
        }
        r.lev = static_cast<qint16>(depth + 1);
        r.url = QStringLiteral("http://www.site%1.example/page/%2.html").arg(i % 997).arg(i);
        r.ttl = QStringLiteral("Bookmark number %1 about something rather long to fit").arg(i);
        records.append(r);
    }
    return records;
}

void showAndHide(QMenu& menu) {
    menu.popup(QPoint(0, 0));
    menu.hide();
}

// From the list to the Bookmarks menu on the screen: the items made, the menu drawn.
void BM_BookmarksMenuShown(benchmark::State& state) {
    ScanningLibrary library;
    bookmarkList().records = nestedList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MenuFixture f;
        cBmrks b(library, cBmrks::Settings{});
        b.init(nullptr, &f.menu, windowFit());
        b.twLoadBookmarks(BookmarkLoadMode::RebuildMenu, QString());
        QMenu shown;
        f.menu.fillMenu(&shown, f.top);
        showAndHide(shown);
    }
    state.SetComplexityN(state.range(0));
}

// The Bookmarks menu rebuilt again and again on one menu object, as every change of the
// bookmarks does: the item table keeps its size ("items").
void BM_BookmarksMenuRebuilt(benchmark::State& state) {
    ScanningLibrary library;
    bookmarkList().records = nestedList(static_cast<int>(state.range(0)));
    MenuFixture f;
    cBmrks b(library, cBmrks::Settings{});
    b.init(nullptr, &f.menu, windowFit());
    for (auto _ : state) b.twLoadBookmarks(BookmarkLoadMode::RebuildMenu, QString());
    state.counters["items"] = f.menu.count();
    state.SetComplexityN(state.range(0));
}

// Opening one folder of the Bookmarks menu that holds `n` bookmarks.
void BM_OpenLargeFolder(benchmark::State& state) {
    ScanningLibrary library;
    QList<BookmarkRecord> records{BookmarkRecord{}};
    BookmarkRecord folder;
    folder.lev = 1;
    folder.url = QStringLiteral("<folder>");
    folder.ttl = QStringLiteral("Everything");
    records.append(folder);
    for (int i = 0; i < state.range(0); ++i) {
        BookmarkRecord r;
        r.lev = 2;
        r.url = QStringLiteral("http://www.site%1.example/%2").arg(i % 997).arg(i);
        r.ttl = QStringLiteral("Bookmark number %1 about something").arg(i);
        records.append(r);
    }
    bookmarkList().records = records;
    MenuFixture f;
    cBmrks b(library, cBmrks::Settings{});
    b.init(nullptr, &f.menu, windowFit());
    b.twLoadBookmarks(BookmarkLoadMode::RebuildMenu, QString());
    QMenu top;
    f.menu.fillMenu(&top, f.top);
    QMenu* sub = top.actions().back()->menu();
    for (auto _ : state) {
        emit sub->aboutToShow();
        showAndHide(*sub);
    }
    state.SetComplexityN(state.range(0));
}

// Qt's own menu with `n` entries added one by one and shown, as a folder of `n` bookmarks
// would be if it were drawn whole: adding an entry looks through the ones already there.
void BM_QtMenuWhole(benchmark::State& state) {
    for (auto _ : state) {
        QMenu menu;
        for (int i = 0; i < state.range(0); ++i)
            menu.addAction(QStringLiteral("Bookmark number %1 about something").arg(i));
        showAndHide(menu);
    }
    state.SetComplexityN(state.range(0));
}

// Reading an exported bookmark file of `range(0)` megabytes (the importer's line walk).
void BM_ReadNetscapeFile(benchmark::State& state) {
    const qsizetype size = state.range(0) * 1024 * 1024;
    QByteArray bytes = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<DL><p>\r\n";
    for (int i = 0; bytes.size() < size; ++i) {
        if (i % 50 == 0) bytes += "<DT><H3 ADD_DATE=\"1700000000\">Folder</H3>\r\n<DL><p>\r\n";
        bytes +=
            "    <DT><A HREF=\"https://www.site" + QByteArray::number(i % 997) + ".example/page/" +
            QByteArray::number(i) +
            ".html\" ADD_DATE=\"1700000000\" ICON=\"data:image/png;base64,iVBORw0KGgo=\">Page " +
            QByteArray::number(i) + " &amp; more</A>\r\n";
        if (i % 50 == 49) bytes += "</DL><p>\r\n";
    }
    bytes += "</DL><p>\r\n";
    for (auto _ : state) benchmark::DoNotOptimize(NetscapeBookmarkFile::parse(bytes));
    state.SetComplexityN(state.range(0));
}

// A Chromium profile's Bookmarks file of `count` bookmarks in folders of 50.
QByteArray chromiumJson(int count) {
    QByteArray json =
        "{\"roots\":{\"bookmark_bar\":{\"type\":\"folder\",\"name\":\"Bar\","
        "\"children\":[";
    for (int i = 0; i < count; ++i) {
        if (i % 50 == 0) {
            if (i > 0) json += "]},";
            json += "{\"type\":\"folder\",\"name\":\"Folder " + QByteArray::number(i / 50) +
                    "\",\"children\":[";
        } else {
            json += ",";
        }
        json += "{\"type\":\"url\",\"date_added\":\"13340000000000000\",\"id\":\"" +
                QByteArray::number(i) + "\",\"name\":\"Bookmark number " + QByteArray::number(i) +
                " about something\",\"url\":\"http://www.site" + QByteArray::number(i % 997) +
                ".example/page/" + QByteArray::number(i) + ".html\"}";
    }
    json += count > 0 ? "]}]}}}" : "]}}}";
    return json;
}

// Importing a Chromium profile's Bookmarks file of `range(0)` bookmarks.
void BM_ImportChromiumJson(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bookmarks"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(chromiumJson(static_cast<int>(state.range(0))));
    file.close();
    for (auto _ : state) {
        QList<BookmarkRecord> records;
        if (!BookmarkImport::readChromium(path, QStringLiteral("Chromium"), records))
            state.SkipWithError("import failed");
    }
    state.SetComplexityN(state.range(0));
}

// The same 100,000 bookmarks as the qdf3 file parsed as JSON, beside BM_Qdf3ReadInMemory.
void BM_JsonParseSameBookmarks(benchmark::State& state) {
    const QByteArray json = chromiumJson(100000);
    for (auto _ : state) benchmark::DoNotOptimize(QJsonDocument::fromJson(json));
}

// The longest the user-interface thread goes without handling its events while a file of
// another browser is imported (`range(0)`: 0 a Chromium file of 10,000 bookmarks, 1 a 50 MB
// Netscape-family export): read on the window's thread as before (`range(1)` 0) beside read
// by an import job on a thread of its own (1), as the editor does.
void BM_ImportLongestStall(benchmark::State& state) {
    QTemporaryDir dir;
    const bool netscape = state.range(0) == 1;
    const QString path =
        dir.filePath(netscape ? QStringLiteral("large.html") : QStringLiteral("Bookmarks"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    if (netscape) {
        QByteArray bytes = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
        for (int i = 0; bytes.size() < 50 * 1024 * 1024; ++i) {
            if (i % 50 == 0) bytes += "<DT><H3>Folder</H3>\n<DL><p>\n";
            bytes += "    <DT><A HREF=\"https://www.site" + QByteArray::number(i % 997) +
                     ".example/page/" + QByteArray::number(i) +
                     ".html\" ADD_DATE=\"1700000000\">Page " + QByteArray::number(i) + "</A>\n";
            if (i % 50 == 49) bytes += "</DL><p>\n";
        }
        file.write(bytes + "</DL><p>\n");
    } else {
        file.write(chromiumJson(10000));
    }
    file.close();
    const BookmarkImport::Source source = BookmarkImport::sourceOf(path);
    qint64 longest = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer gap;
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, gap.nsecsElapsed());
            gap.restart();
        });
        BookmarkImportJob job;
        QObject::connect(&job, &BookmarkImportJob::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(0, [&] {
            gap.start();
            tick.start();
            if (state.range(1) == 1) {
                job.start(source, path);
                return;
            }
            QList<BookmarkRecord> records;
            if (!BookmarkImport::read(source, path, records)) state.SkipWithError("import failed");
            // After one more tick, so the stall just made is counted.
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
        if (state.range(1) == 1 && !job.ok()) state.SkipWithError("import failed");
    }
    state.counters["longest_stall_ms"] = double(longest) / 1e6;
}

}  // namespace

BENCHMARK(BM_ImportLongestStall)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"netscape", "thread"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBookmarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBookmarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qdf3ReadInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qdf3WriteInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookmarksMenuShown)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BookmarksMenuRebuilt)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_OpenLargeFolder)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_QtMenuWhole)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_ReadNetscapeFile)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_ImportChromiumJson)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_JsonParseSameBookmarks)->Unit(benchmark::kMillisecond);

// The menus need the application object.
int main(int argc, char** argv) {
    // Freed memory stays in the process between iterations. Otherwise every iteration after
    // the first pays again for fresh pages, which on a virtual machine costs more than the
    // reading itself and differs from run to run; a real start reads the file once.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
