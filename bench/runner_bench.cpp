// The quiz runner on a generated 10,000-question test: the logic of one answer (activity
// log line, statistics record, advance, next question decoded), the same with the recovery
// copy kept (tests of 30, 100 and 10,000 questions), an answer taken back, the wrap-around
// search when the last question is put off, and the real window offscreen from the answer
// key through the outcome window to the next question painted.
#include "benchbanca.h"
#include "cdocumento.h"
#include "cquiz.h"
#include "crecordbase.h"
#include "cstato.h"
#include "frmmain.h"
#include "frmmessage.h"
#include "iinterazione.h"
#include "ivistaquiz.h"
#include "modripresa.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "benchqt.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sstream>

using namespace verinto;

namespace {

constexpr int kDomande = 10000;
const QString kNomeBanca = QStringLiteral("bench.dat");

// Windows that cost nothing: only the logic is measured.
class cVistaMuta : public IVistaQuiz {
  public:
    QWidget* Finestra() override { return nullptr; }
    void Aggiorna() override {}
    void ColoraRisposte() override {}
    void ImpostaTracciamento(bool) override {}
    void ImpostaConteggio(bool) override {}
    void ApplicaTema() override {}
    void AdattaNumeroRisposte(int) override {}
    void PosizionaTempo(bool) override {}
    void LampeggiaRispDopo() override {}
    void MostraEsito(int, int) override {}
    void MostraBrano(const cQuesito&, bool) override {}
    void MostraImmagine(const cQuesito&) override {}
    void ChiudiFinestra() override {}
};

// The program folder with the bank (5 answers), made once per run.
struct cCartella {
    QTemporaryDir dir;
    QSettings impostazioni{QDir(dir.path()).filePath("bench.ini"), QSettings::IniFormat};
    cInterazioneMuta interazione;
    std::string banca = QDir(dir.path()).filePath(kNomeBanca).toStdString();

    cCartella() { GeneraBanca(banca, kDomande, 5); }

    // A fresh test of the whole bank (or its first nDomande), as test building leaves it;
    // with bCopia the recovery copy is kept in a data folder of the run.
    std::unique_ptr<cStato> Stato(int nDomande = kDomande, bool bCopia = false) {
        auto s = std::make_unique<cStato>(comune::cCartelle(dir.path()), impostazioni, interazione);
        s->gNomeFileDati = kNomeBanca;
        s->gTitolo = QStringLiteral("Benchmark");
        s->gTema = s->gTemi.Item(1);
        s->gDocumento = std::make_unique<cDocumento>();
        s->gDocumento->LoadFromText(banca);
        s->gDocumento->InitializeRecordBase(banca + ".rec");
        s->gRecordBase = std::make_unique<cRecordBase>();
        s->gRecordBase->OpenExisting(banca + ".rec");
        s->gQuesiti = s->gDocumento->Quesiti().GetFirstN(nDomande);
        for (const auto& q : s->gQuesiti)
            q->RispostaData = 0;
        if (bCopia) s->CartellaDatiUtente = QDir(dir.path()).filePath(QStringLiteral("dati"));
        return s;
    }
};

cCartella& Cartella() {
    static cCartella c;
    return c;
}

// Answers every question of a test of nDomande, one per iteration, starting a new test
// when it ends; with bCopia the recovery copy is kept.
std::unique_ptr<cStato> RispondiATutto(benchmark::State& state, int nDomande, bool bCopia) {
    auto stato = Cartella().Stato(nDomande, bCopia);
    cVistaMuta vista;
    auto quiz = std::make_unique<cQuiz>(*stato, vista);
    quiz->InizializzaTest();
    for (auto _ : state) {
        if (quiz->nCorrente >= nDomande) {
            state.PauseTiming();
            for (const auto& q : stato->gQuesiti)
                q->RispostaData = 0;
            quiz = std::make_unique<cQuiz>(*stato, vista);
            quiz->InizializzaTest();
            state.ResumeTiming();
        }
        quiz->Rispondi(quiz->QuesitoCorrente()->RispostaCorretta - 1);
    }
    benchmark::DoNotOptimize(quiz->nIndovinate);
    return stato;
}

// One answer: log line, statistics record read and written, advance, next question shown
// (record read and written, texts decoded).
void BM_RispostaEProssimo(benchmark::State& state) { RispondiATutto(state, kDomande, false); }
BENCHMARK(BM_RispostaEProssimo)->Unit(benchmark::kMicrosecond);

// The same with the recovery copy: written aside, synced and renamed twice per answer (the
// answer before its outcome, then the question on screen). The copy grows with the test.
void BM_RispostaConCopia(benchmark::State& state) {
    const auto stato = RispondiATutto(state, static_cast<int>(state.range(0)), true);
    state.counters["byte copia"] =
        static_cast<double>(QFileInfo(ModRipresa::Percorso(*stato, kNomeBanca)).size());
    ModRipresa::Elimina(*stato);
}
BENCHMARK(BM_RispostaConCopia)->Arg(30)->Arg(100)->Arg(kDomande)->Unit(benchmark::kMicrosecond);

// One answer given and taken back (the before images written, the copy rewritten, the
// "ANN:" line), on a 100-question test.
void BM_RispostaEAnnullamento(benchmark::State& state) {
    auto stato = Cartella().Stato(100, true);
    cVistaMuta vista;
    cQuiz quiz(*stato, vista);
    quiz.InizializzaTest();
    for (auto _ : state) {
        quiz.Rispondi(quiz.QuesitoCorrente()->RispostaCorretta - 1);
        quiz.AnnullaRisposta();
    }
    if (quiz.nCorrente != 1) state.SkipWithError("the undo did not go back");
    ModRipresa::Elimina(*stato);
}
BENCHMARK(BM_RispostaEAnnullamento)->Unit(benchmark::kMicrosecond);

// Putting off the last question when every other one is answered: the search for the first
// unanswered question runs through the whole list.
void BM_RinvioAllaFine(benchmark::State& state) {
    auto stato = Cartella().Stato();
    for (const auto& q : stato->gQuesiti)
        q->RispostaData = 1;
    stato->gQuesiti.Item(kDomande).RispostaData = 0;
    cVistaMuta vista;
    cQuiz quiz(*stato, vista);
    quiz.InizializzaTest();
    for (auto _ : state)
        quiz.RispondiDopo();
    benchmark::DoNotOptimize(quiz.nPassate);
}
BENCHMARK(BM_RinvioAllaFine)->Unit(benchmark::kMicrosecond);

// The real window: key A, the outcome window shown and closed at once, the next question
// laid out and painted.
void BM_FinestraDalTastoAllaDomanda(benchmark::State& state) {
    auto stato = Cartella().Stato();
    frmMain finestra(*stato);
    finestra.DurataLampeggio = 0;
    finestra.DopoChiusura = [] {};
    finestra.resize(1280, 1000);
    finestra.show();
    finestra.Avvia();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            if (auto* esito = qobject_cast<frmMessage*>(QApplication::activeModalWidget()))
                esito->accept();
        });
        QKeyEvent tasto(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&finestra, &tasto);
        finestra.repaint();
    }
    benchmark::DoNotOptimize(finestra.Quiz().nCorrente);
}
BENCHMARK(BM_FinestraDalTastoAllaDomanda)->Unit(benchmark::kMillisecond)->Iterations(500);

// An idle pointer-tracking tick (25 a second while a question waits): nothing changes,
// nothing is written.
void BM_TickInattivo(benchmark::State& state) {
    auto stato = Cartella().Stato();
    frmMain finestra(*stato);
    finestra.DopoChiusura = [] {};
    finestra.resize(1280, 1000);
    finestra.show();
    finestra.Avvia();
    finestra.timUI->stop();
    finestra.PosizionePuntatore = [&] { return finestra.mapToGlobal(QPoint(700, 300)); };
    finestra.TickTracciamento();
    const int scritture = finestra.ScrittureColore();
    for (auto _ : state)
        finestra.TickTracciamento();
    if (finestra.ScrittureColore() != scritture) state.SkipWithError("an idle tick wrote colours");
}
BENCHMARK(BM_TickInattivo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return EseguiBenchmarkQt(argc, argv, [] { Cartella(); });
}
