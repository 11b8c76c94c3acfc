// Recording a visit in history files of 1,000 to 100,000 entries, next to a search of the
// whole file from its end (what a visit costs without an index); then the history page and
// compaction, which should grow linearly with the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "browser/history/History.h"
#include "browser/history/HistoryFile.h"
#include "browser/history/HistoryPage.h"
#include "browser/history/HistoryRecord.h"

using namespace tw::browser;

namespace {

const QString kBlank = "res://tw30plus.dll/blank.htm";

QString urlFor(qint64 i) { return QStringLiteral("http://site%1.example/page/index.html").arg(i); }

QByteArray historyOf(qint64 entries) {
    QByteArray bytes = HistoryRecord::header();
    bytes.reserve((entries + 1) * HistoryRecord::kSize);
    for (qint64 i = 0; i < entries; ++i) {
        HistoryRecord r;
        r.url = urlFor(i);
        r.title = QStringLiteral("Page number %1 of the benchmark").arg(i);
        r.firstVisit = 45000.0 + static_cast<double>(i) / 1000.0;
        r.lastVisit = r.firstVisit;
        r.visits = 1;
        bytes.append(r.encode());
    }
    return bytes;
}

void put(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

// A visit as the file format alone allows it: every record read from the last one back.
bool scanForUrl(const QString& path, const QString& url) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const QString key = historyUrlKey(url);
    char record[HistoryRecord::kSize];
    bool found = false;
    for (qint64 i = size / HistoryRecord::kSize - 1; i >= 1 && !found; --i) {
        if (::pread(fd, record, sizeof record, i * HistoryRecord::kSize) != sizeof record) break;
        found = historyUrlKey(HistoryRecord::urlOf(record)) == key;
    }
    ::close(fd);
    return found;
}

void BM_VisitIndexed(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("twh_bench.dat");
    const qint64 entries = state.range(0);
    put(file, historyOf(entries));
    addHistoryEntry(file, urlFor(0), "warm", kBlank);  // the index is built once per process
    qint64 n = 1;
    for (auto _ : state) {
        // Alternately a revisit somewhere in the file and an address never seen.
        const QString url =
            (n % 2) ? urlFor((n * 7919) % entries) : QStringLiteral("http://new.example/%1").arg(n);
        benchmark::DoNotOptimize(addHistoryEntry(file, url, "Title", kBlank));
        ++n;
    }
}
BENCHMARK(BM_VisitIndexed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_VisitFullScan(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("twh_bench.dat");
    put(file, historyOf(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scanForUrl(file, "http://absent.example/"));
}
BENCHMARK(BM_VisitFullScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The first visit after another process rewrote the file: the index is read again whole.
void BM_VisitAfterReplacement(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("twh_bench.dat");
    const QString spare = dir.filePath("spare.dat");
    const QByteArray bytes = historyOf(state.range(0));
    put(file, bytes);
    qint64 n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        put(spare, bytes);
        QFile::remove(file);
        QFile::rename(spare, file);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            addHistoryEntry(file, QStringLiteral("http://new.example/%1").arg(n++), "T", kBlank));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_VisitAfterReplacement)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_GenerateHistoryPage(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("twh_bench.dat");
    put(file, historyOf(state.range(0)));
    for (auto _ : state) {
        const QString page = generateHistoryPage(file, dir.path(), "Bench");
        state.PauseTiming();
        if (page.isEmpty()) std::abort();
        QFile::setPermissions(page, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(page);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GenerateHistoryPage)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every other entry expired and every tenth deleted, from a fresh copy each time.
void BM_CompactHistory(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("twh_bench.dat");
    QByteArray bytes = historyOf(state.range(0));
    for (qint64 i = 1; i <= state.range(0); i += 10) {
        std::memset(bytes.data() + i * HistoryRecord::kSize, ' ', HistoryRecord::kUrlSize);
    }
    const QDateTime cutoff(QDate(1899, 12, 30).addDays(45000).addDays(state.range(0) / 2000),
                           QTime(0, 0));
    for (auto _ : state) {
        state.PauseTiming();
        put(file, bytes);
        state.ResumeTiming();
        if (!compactHistory(file, ExpireHistory, cutoff)) std::abort();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CompactHistory)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
