// The class-registration lookups every browser start makes before it loads the library,
// and the registration itself, against a settings database on disk.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/com/ComRegistration.h"
#include "platform/registry/RegistryStore.h"
#include "tw30plus/TidewakeL.h"

using tw::platform::ComRegistration;
using tw::platform::RegistryStore;

namespace {

void BM_LibraryLookup(benchmark::State& state) {
    QTemporaryDir dir;
    RegistryStore store(dir.filePath("registry.sqlite3"));
    ComRegistration::registerLibrary(store, "/opt/tidewake/libtw30plus.so");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComRegistration::libraryFor(store, tw30plus::PROGID_TidewakeL));
    }
}
BENCHMARK(BM_LibraryLookup);

void BM_RegisterLibrary(benchmark::State& state) {
    QTemporaryDir dir;
    RegistryStore store(dir.filePath("registry.sqlite3"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ComRegistration::registerLibrary(store, "/opt/tidewake/libtw30plus.so"));
    }
}
BENCHMARK(BM_RegisterLibrary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
