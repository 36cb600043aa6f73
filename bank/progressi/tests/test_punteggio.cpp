#include "cpunteggio.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

// --- Expected points of one question: answer or leave blank, whichever is worth more ----------

struct CasoPunti {
    const char* nome;
    cPunteggio punteggio;
    double p;
    double punti;
};

class PuntiQuesito : public ::testing::TestWithParam<CasoPunti> {};

TEST_P(PuntiQuesito, IlMeglioTraRispondereELasciare) {
    const CasoPunti& c = GetParam();
    EXPECT_NEAR(c.punteggio.PuntiQuesito(c.p), c.punti, 1e-12);
}

cPunteggio Punteggio(double esatta, double nonData, double errata, int quesiti = 30,
                     std::optional<double> soglia = std::nullopt) {
    cPunteggio p;
    p.Esatta = esatta;
    p.NonData = nonData;
    p.Errata = errata;
    p.QuesitiProva = quesiti;
    p.Soglia = soglia;
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PuntiQuesito,
    ::testing::Values(
        // +1/0/0: guessing never hurts, the expected points are p.
        CasoPunti{"SenzaPenalitaValeP", Punteggio(1, 0, 0), 0.25, 0.25},
        CasoPunti{"SenzaPenalitaCerto", Punteggio(1, 0, 0), 1.0, 1.0},
        // +1/0/-1/3 on four answers: a blind guess is worth exactly a blank.
        CasoPunti{"PenalitaNeutraSulCaso", Punteggio(1, 0, -1.0 / 3), 0.25, 0.0},
        // A heavier penalty: a weak question is better left blank...
        CasoPunti{"PenalitaForteMeglioLasciare", Punteggio(1, 0, -1), 0.4, 0.0},
        // ... and a known one is still answered: 0.8 - 0.2 = 0.6.
        CasoPunti{"PenalitaForteMaSoQuasiTutto", Punteggio(1, 0, -1), 0.8, 0.6},
        // A blank that costs: answering is the better bet even at p = 0.1.
        CasoPunti{"NonDataCheCosta", Punteggio(1, -0.5, -0.5), 0.1, -0.35},
        CasoPunti{"BonusPerLaNonData", Punteggio(2, 0.5, 0), 0.2, 0.5}),
    [](const ::testing::TestParamInfo<CasoPunti>& i) { return std::string(i.param.nome); });

// --- Share of right answers that reaches the pass mark -----------------------------------------

struct CasoSoglia {
    const char* nome;
    cPunteggio punteggio;
    std::optional<double> quota;
};

class QuotaSoglia : public ::testing::TestWithParam<CasoSoglia> {};

TEST_P(QuotaSoglia, RispondendoATutto) {
    const CasoSoglia& c = GetParam();
    const auto q = c.punteggio.QuotaSoglia();
    ASSERT_EQ(q.has_value(), c.quota.has_value());
    if (q) {
        EXPECT_NEAR(*q, *c.quota, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, QuotaSoglia,
    ::testing::Values(CasoSoglia{"SenzaSoglia", Punteggio(1, 0, 0), std::nullopt},
                      CasoSoglia{"VentunoSuTrenta", Punteggio(1, 0, 0, 30, 21), 0.7},
                      // 21 = 30 * (q - (1 - q) / 4): q = 0.76.
                      CasoSoglia{"ConPenalitaUnQuarto", Punteggio(1, 0, -0.25, 30, 21), 0.76},
                      CasoSoglia{"SogliaZeroConPenalita", Punteggio(1, 0, -1, 30, 0), 0.5},
                      CasoSoglia{"SogliaPienaEsigeTutto", Punteggio(1, 0, -1, 30, 30), 1.0},
                      // Wrong answers alone (worth 0.5 each) pass 6 points: no right one needed.
                      CasoSoglia{"SogliaRaggiuntaAncheSbagliando", Punteggio(1, 0, 0.5, 30, 6),
                                 0.0}),
    [](const ::testing::TestParamInfo<CasoSoglia>& i) { return std::string(i.param.nome); });

// --- Settings a test cannot be scored with ----------------------------------------------------

struct CasoVerifica {
    const char* nome;
    cPunteggio punteggio;
    bool valido;
};

class Verifica : public ::testing::TestWithParam<CasoVerifica> {};

TEST_P(Verifica, PunteggiUsabili) {
    const CasoVerifica& c = GetParam();
    EXPECT_EQ(c.punteggio.Verifica().empty(), c.valido) << c.punteggio.Verifica();
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Verifica,
    ::testing::Values(CasoVerifica{"Predefinito", cPunteggio{}, true},
                      CasoVerifica{"ConSoglia", Punteggio(1, 0, -0.25, 30, 21), true},
                      CasoVerifica{"EsattaComeNonData", Punteggio(0, 0, -1), false},
                      CasoVerifica{"ErrataPiuDellEsatta", Punteggio(1, 0, 2), false},
                      CasoVerifica{"NessunQuesito", Punteggio(1, 0, 0, 0), false},
                      CasoVerifica{"TroppiQuesiti", Punteggio(1, 0, 0, 1001), false},
                      CasoVerifica{"SogliaOltreIlMassimo", Punteggio(1, 0, 0, 30, 31), false},
                      CasoVerifica{"SogliaNegativa", Punteggio(1, 0, 0, 30, -1), false},
                      CasoVerifica{"NonUnNumero", Punteggio(std::nan(""), 0, 0), false}),
    [](const ::testing::TestParamInfo<CasoVerifica>& i) { return std::string(i.param.nome); });
