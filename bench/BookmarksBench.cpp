// A bookmark file of 100,000 records in nested folders, read into the list and written
// back, each beside merely reading (or writing) the same bytes through the same calls.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/bookmarks/Qdf3Format.h"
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

}  // namespace

BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBookmarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBookmarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qdf3ReadInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qdf3WriteInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
