// Core operations on a generated 100,000-question bank with a full statistics file.
#include "benchbanca.h"
#include "cdocumento.h"
#include "crecordbase.h"
#include "modrandom.h"
#include "selezionequesiti.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

namespace {

constexpr int kDomande = 100000;

// The bank and its statistics file, made once per run in a private temporary folder.
struct Banca {
    std::filesystem::path dir;
    std::string bank, rec;

    Banca() {
        dir = std::filesystem::temp_directory_path() /
              ("verinto-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        bank = (dir / "bench.dat").string();
        rec = bank + ".rec";
        GeneraBanca(bank, kDomande);
        ScriviStatistiche(rec, kDomande);
    }
    ~Banca() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const Banca& TheBank() {
    static Banca banca;
    return banca;
}

void BM_LoadFromText(benchmark::State& state) {
    const auto& b = TheBank();
    for (auto _ : state) {
        cDocumento doc;
        doc.LoadFromText(b.bank);
        benchmark::DoNotOptimize(doc.Quesiti().Count());
    }
}
BENCHMARK(BM_LoadFromText)->Unit(benchmark::kMillisecond);

void BM_GetRandomizedSenzaStrategia(benchmark::State& state) {
    cDocumento doc;
    doc.LoadFromText(TheBank().bank);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.Quesiti().GetRandomized().Count());
}
BENCHMARK(BM_GetRandomizedSenzaStrategia)->Unit(benchmark::kMillisecond);

// Selection alone (bank already loaded) by order code: reading one record per question
// must not dominate the statistics-driven orders.
void BM_Selezione(benchmark::State& state) {
    const auto& b = TheBank();
    cDocumento doc;
    doc.LoadFromText(b.bank);
    cRecordBase rb;
    rb.OpenExisting(b.rec, true);
    for (auto _ : state) {
        cSceltaQuesiti scelta;
        scelta.Ordine = static_cast<std::int32_t>(state.range(0));
        benchmark::DoNotOptimize(SelezionaQuesiti(doc, &rb, scelta).Count());
    }
}
BENCHMARK(BM_Selezione)
    ->Arg(OrdineCasuale)
    ->Arg(OrdinePrimaErrate)
    ->Arg(OrdineMenoProposti)
    ->Unit(benchmark::kMillisecond);

// One record changed as the quiz runner changes it (read, one counter up, written back),
// over the whole statistics file: each write goes through the side journal (entry written,
// record in place, journal emptied).
void BM_ScritturaRecord(benchmark::State& state) {
    const auto& b = TheBank();
    cRecordBase rb;
    rb.OpenExisting(b.rec);
    std::int32_t n = 0;
    for (auto _ : state) {
        n = n % kDomande + 1;
        cRecordSpec r = rb.ReadRecord(n);
        ++r.nVisualizzate;
        benchmark::DoNotOptimize(rb.WriteRecord(n, r));
    }
}
BENCHMARK(BM_ScritturaRecord)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
