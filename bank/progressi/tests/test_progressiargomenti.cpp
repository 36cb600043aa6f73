#include "bancaprogressi.h"
#include "cprogressiargomenti.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

cRecordSpec Rec(std::int32_t visti, std::int32_t esatte, std::int32_t sbagliate) {
    cRecordSpec r;
    r.nVisualizzate = visti;
    r.nEsatte = esatte;
    r.nSbagliate = sbagliate;
    return r;
}

// Record of questions 1-7: q1 right twice, q2 wrong once, q3 shown never answered, q5 three
// right of four.
const std::vector<cRecordSpec> kRecord{Rec(2, 2, 0), Rec(1, 0, 1), Rec(1, 0, 0), Rec(0, 0, 0),
                                       Rec(4, 3, 1), Rec(0, 0, 0), Rec(0, 0, 0)};

// Answer lines, one per (code, outcome), in this order.
std::string Log(const std::vector<std::pair<int, int>>& risposte) {
    std::string testo = "DOM:03/12/2009 18:00:00|0|vr_prova.dat|0|0|False|True|0|0|1\r\n";
    for (const auto& [codice, esito] : risposte)
        testo += "DOM:03/12/2009 18:01:00|" + std::to_string(codice) + "|" + std::to_string(esito) +
                 "\r\n";
    return testo;
}

cPunteggio Punteggio(double esatta, double nonData, double errata) {
    cPunteggio p;
    p.Esatta = esatta;
    p.NonData = nonData;
    p.Errata = errata;
    return p;
}

} // namespace

struct cRigaAttesa {
    std::int32_t argomento;
    std::int32_t quesiti, visti, risposti;
    std::optional<double> quotaEsatte;
    double punteggio; // of a 30-question test
};

struct CasoProgressi {
    const char* nome;
    std::optional<std::vector<cRecordSpec>> record; // none: no statistics file
    std::string log;
    cPunteggio punteggio;
    std::vector<cRigaAttesa> righe; // weakest first
    cRigaAttesa totale;
};

class ProgressiArgomenti : public ::testing::TestWithParam<CasoProgressi> {};

void Confronta(const cProgressiArgomenti::cRiga& r, const cRigaAttesa& a, const std::string& dove) {
    EXPECT_EQ(r.Argomento, a.argomento) << dove;
    EXPECT_EQ(r.Quesiti, a.quesiti) << dove;
    EXPECT_EQ(r.Visti, a.visti) << dove;
    EXPECT_EQ(r.Risposti, a.risposti) << dove;
    EXPECT_NEAR(r.QuotaVisti, a.quesiti ? double(a.visti) / a.quesiti : 0.0, 1e-12) << dove;
    ASSERT_EQ(r.QuotaEsatte.has_value(), a.quotaEsatte.has_value()) << dove;
    if (a.quotaEsatte) {
        EXPECT_NEAR(*r.QuotaEsatte, *a.quotaEsatte, 1e-9) << dove;
    }
    EXPECT_NEAR(r.PunteggioAtteso, a.punteggio, 1e-9) << dove;
    EXPECT_NEAR(r.PuntiPerQuesito * 30, a.punteggio, 1e-9) << dove;
}

TEST_P(ProgressiArgomenti, RighePiuDeboliPrima) {
    const CasoProgressi& c = GetParam();
    const cDocumento doc = Banca();
    const cLogAttivita log = cLogAttivita::Leggi(c.log, {"vr_prova.dat", eOrdineData::GiornoMese});
    const auto stime = cProgressiArgomenti::Stime(doc, c.record ? &*c.record : nullptr, log);
    ASSERT_EQ(stime.size(), 9u);
    const auto risultato = cProgressiArgomenti::Calcola(doc, stime, c.punteggio);
    ASSERT_EQ(risultato.Argomenti.size(), c.righe.size());
    for (std::size_t i = 0; i < c.righe.size(); ++i)
        Confronta(risultato.Argomenti[i], c.righe[i], "riga " + std::to_string(i));
    Confronta(risultato.Totale, c.totale, "totale");
    EXPECT_EQ(risultato.Argomenti.front().Descrizione,
              c.righe.front().argomento == 1 ? "Diritto" : "Storia");
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ProgressiArgomenti,
    ::testing::Values(
        // p: Diritto 1, 0, 1/4, 1/4 (mean 0.375); Storia 3/4, 1/4, 1/4 (mean 5/12).
        CasoProgressi{"SoloStatistiche",
                      kRecord,
                      "",
                      cPunteggio{},
                      {{1, 4, 3, 2, 0.5, 11.25}, {2, 3, 1, 1, 0.75, 12.5}},
                      {0, 7, 4, 3, 1.75 / 3, 2.75 / 7 * 30}},
        // q1: five log answers 1,1,0,1,0, its record five answers: the last three, 1/3.
        // q2: log 0 then 1, record one answer: only the newest, right.
        CasoProgressi{"LeUltimeRisposteDelLogPrevalgono",
                      std::vector<cRecordSpec>{Rec(5, 3, 2), Rec(1, 0, 1), Rec(1, 0, 0),
                                               Rec(0, 0, 0), Rec(4, 3, 1), Rec(0, 0, 0),
                                               Rec(0, 0, 0)},
                      Log({{1, 1}, {1, 1}, {1, 0}, {2, 0}, {1, 1}, {1, 0}, {2, 1}}),
                      cPunteggio{},
                      {{2, 3, 1, 1, 0.75, 12.5}, {1, 4, 3, 2, (1.0 / 3 + 1) / 2, 13.75}},
                      {0, 7, 4, 3, (1.0 / 3 + 1 + 0.75) / 3, (1.0 / 3 + 1 + 0.5 + 1.25) / 7 * 30}},
        // The statistics window reset q5 (zero record): its log answers no longer count;
        // q99 is no question of the bank.
        CasoProgressi{"RecordAzzeratoELogDiQuesitiSconosciuti",
                      std::vector<cRecordSpec>{Rec(2, 2, 0)},
                      Log({{5, 1}, {5, 1}, {99, 1}, {1, 1}}),
                      cPunteggio{},
                      {{2, 3, 0, 0, std::nullopt, 7.5}, {1, 4, 1, 1, 1.0, 13.125}},
                      {0, 7, 1, 1, 1.0, 2.5 / 7 * 30}},
        // Without a statistics file the log says everything.
        CasoProgressi{"SenzaFileDiStatistiche",
                      std::nullopt,
                      Log({{1, 1}, {5, 0}, {5, 1}, {6, 0}}),
                      cPunteggio{},
                      {{2, 3, 2, 2, 0.25, 7.5}, {1, 4, 1, 1, 1.0, 13.125}},
                      {0, 7, 3, 3, 0.5, (1.75 + 0.75) / 7 * 30}},
        // +1/0/-1: blind guesses are left blank (0); q2 (p 0) too; q5 answers for
        // 0.75 - 0.25 = 0.5. Storia is now the weaker.
        CasoProgressi{"PenalitaCambiaLOrdine",
                      kRecord,
                      "",
                      Punteggio(1, 0, -1),
                      {{2, 3, 1, 1, 0.75, 5.0}, {1, 4, 3, 2, 0.5, 7.5}},
                      {0, 7, 4, 3, 1.75 / 3, 1.5 / 7 * 30}},
        // Counters of a damaged file below zero count as none.
        CasoProgressi{"ContatoriNegativi",
                      std::vector<cRecordSpec>{Rec(-3, -1, -2), Rec(0, 1, -5)},
                      "",
                      cPunteggio{},
                      {{2, 3, 0, 0, std::nullopt, 7.5}, {1, 4, 1, 1, 1.0, 13.125}},
                      {0, 7, 1, 1, 1.0, 2.5 / 7 * 30}}),
    [](const ::testing::TestParamInfo<CasoProgressi>& i) { return std::string(i.param.nome); });

TEST(ProgressiArgomenti, BancaVuota) {
    const cDocumento doc;
    const auto stime = cProgressiArgomenti::Stime(doc, nullptr, {});
    const auto r = cProgressiArgomenti::Calcola(doc, stime, cPunteggio{});
    EXPECT_TRUE(r.Argomenti.empty());
    EXPECT_EQ(r.Totale.Quesiti, 0);
    EXPECT_EQ(r.Totale.PunteggioAtteso, 0.0);
    EXPECT_FALSE(r.Totale.QuotaEsatte.has_value());
}
