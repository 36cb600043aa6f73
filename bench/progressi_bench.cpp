// The progress view on a generated 10,000-question bank with a full statistics file and a
// year-long activity log (about 50,000 answers), offscreen: reading the log, loading the
// data, filling the models, and the whole opening of the window with its charts painted.
#include "benchbanca.h"
#include "clogattivita.h"
#include "cmodelloandamento.h"
#include "cmodelloargomenti.h"
#include "cprogressi.h"
#include "cstato.h"
#include "frmprogressi.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include "benchqt.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>

using namespace verinto;

namespace {

constexpr int kDomande = 10000;
const QString kNomeBanca = QStringLiteral("bench.dat");

// A year of daily use from 1 January 2024: three to six tests of 30 questions a day, the
// share right rising from 40 % to 85 %, one line in a thousand damaged. The log's lines as
// the trainer writes them in an Italian locale.
std::size_t ScriviLogAnno(const std::string& sPercorso, int nDomande) {
    std::ofstream out(sPercorso, std::ios::binary);
    std::mt19937 caso(1);
    std::uniform_real_distribution<double> uniforme(0.0, 1.0);
    std::size_t risposte = 0;
    char data[32];
    for (int giorno = 0; giorno < 366; ++giorno) {
        int anno = 0;
        unsigned mese = 0, g = 0;
        DataCivile(GiornoCivile(2024, 1, 1) + giorno, anno, mese, g);
        const double p = 0.40 + 0.45 * giorno / 365.0;
        const int test = 3 + static_cast<int>(caso() % 4);
        int secondi = 8 * 3600;
        for (int t = 0; t < test; ++t) {
            const auto momento = [&] {
                std::snprintf(data, sizeof data, "%02u/%02u/%04d %02d:%02d:%02d", g, mese, anno,
                              secondi / 3600, secondi / 60 % 60, secondi % 60);
                return std::string(data);
            };
            out << "DOM:" << momento() << "|" << caso() % 21
                << "|bench.dat|0|30|False|True|0|0|1\r\n";
            for (int q = 0; q < 30; ++q) {
                secondi += 20 + static_cast<int>(caso() % 40);
                out << "DOM:" << momento() << "|" << 1 + caso() % static_cast<unsigned>(nDomande)
                    << "|" << (uniforme(caso) < p ? 1 : 0) << "\r\n";
                ++risposte;
                if (caso() % 1000 == 0) out << "DOM:" << momento() << "|riga rovinata\r\n";
            }
            secondi += 600;
        }
    }
    return risposte;
}

struct cCartella {
    QTemporaryDir dir;
    QSettings impostazioni{QDir(dir.path()).filePath("bench.ini"), QSettings::IniFormat};
    cInterazioneMuta interazione;
    std::string banca = QDir(dir.path()).filePath(kNomeBanca).toStdString();
    std::string log = QDir(dir.path()).filePath("bench.log").toStdString();
    std::size_t risposte = 0;

    cCartella() {
        GeneraBanca(banca, kDomande);
        ScriviStatistiche(banca + ".rec", kDomande);
        risposte = ScriviLogAnno(log, kDomande);
    }

    std::unique_ptr<cStato> Stato() {
        auto s = std::make_unique<cStato>(comune::cCartelle(dir.path()), impostazioni, interazione);
        s->gNomeFileDati = kNomeBanca;
        return s;
    }
};

cCartella& Cartella() {
    static cCartella c;
    return c;
}

void BM_LeggiRegistro(benchmark::State& state) {
    for (auto _ : state) {
        const auto log = cLogAttivita::LeggiFile(Cartella().log, {"bench.dat"});
        benchmark::DoNotOptimize(log.Risposte.size());
    }
    const auto log = cLogAttivita::LeggiFile(Cartella().log, {"bench.dat"});
    state.counters["risposte"] = static_cast<double>(log.Risposte.size());
    state.counters["test"] = static_cast<double>(log.Test.size());
    state.counters["scartate"] = static_cast<double>(log.RigheNonRiconosciute);
    state.counters["MB"] =
        static_cast<double>(QFileInfo(QString::fromStdString(Cartella().log)).size()) / 1e6;
}
BENCHMARK(BM_LeggiRegistro)->Unit(benchmark::kMillisecond);

// Bank, statistics file and log loaded, every question's estimate made.
void BM_CaricaDati(benchmark::State& state) {
    auto stato = Cartella().Stato();
    for (auto _ : state) {
        cProgressi progressi(*stato);
        progressi.Carica();
        benchmark::DoNotOptimize(progressi.Log().Risposte.size());
    }
}
BENCHMARK(BM_CaricaDati)->Unit(benchmark::kMillisecond);

// On loaded data: the per-topic rows under a scoring and the day-by-day series, into their
// models (what a change of scoring, topic or grouping costs, charts aside).
void BM_RiempiModelli(benchmark::State& state) {
    auto stato = Cartella().Stato();
    cProgressi progressi(*stato);
    progressi.Carica();
    cModelloArgomenti argomenti;
    cModelloAndamento andamento;
    for (auto _ : state) {
        progressi.AggiornaArgomenti(argomenti);
        progressi.AggiornaAndamento(andamento, 0, cAndamento::eRaggruppamento::Giorno);
        benchmark::DoNotOptimize(andamento.rowCount());
    }
}
BENCHMARK(BM_RiempiModelli)->Unit(benchmark::kMillisecond);

// Runs the event loop until the window has loaded and its charts have been painted.
void ApriEAttendi(frmProgressi& finestra) {
    finestra.show();
    while (finestra.ModelloAndamento().rowCount() == 0)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The whole opening as the set-up screen does it: window, charts and tables made, shown,
// everything loaded and drawn.
void BM_ApreFinestra(benchmark::State& state) {
    auto stato = Cartella().Stato();
    for (auto _ : state) {
        frmProgressi finestra(*stato);
        ApriEAttendi(finestra);
        benchmark::DoNotOptimize(finestra.ModelloArgomenti().rowCount());
        finestra.hide();
    }
}
BENCHMARK(BM_ApreFinestra)->Unit(benchmark::kMillisecond);

// Another topic chosen for the time chart, with its repaint (366 days of points).
void BM_CambiaArgomento(benchmark::State& state) {
    auto stato = Cartella().Stato();
    frmProgressi finestra(*stato);
    ApriEAttendi(finestra);
    finestra.tabProgressi->setCurrentIndex(1);
    int argomento = 0;
    for (auto _ : state) {
        argomento = argomento % 20 + 1;
        finestra.cbArgomento->setCurrentIndex(argomento);
        finestra.chAndamento->repaint();
    }
}
BENCHMARK(BM_CambiaArgomento)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return EseguiBenchmarkQt(argc, argv, [] { Cartella(); });
}
