#include "bancaprogressi.h"
#include "candamento.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One answer given before any test line (29 Feb), then three tests: 1 March (q1 right, q5
// wrong), 2 March (q2, q6, q3 right) and 4 March (q7 wrong), the last one logged after a
// line dated 2 March at 23:59 (a clock put back), which still belongs to 2 March.
const std::string kLog = "DOM:29/02/2024 20:00:00|4|1\r\n"
                         "DOM:01/03/2024 10:00:00|0|vr_prova.dat|0|0|False|True|0|0|1\r\n"
                         "DOM:01/03/2024 10:01:00|1|1\r\n"
                         "DOM:01/03/2024 10:02:00|5|0\r\n"
                         "DOM:02/03/2024 09:00:00|0|vr_prova.dat|0|0|False|True|0|0|1\r\n"
                         "DOM:02/03/2024 09:01:00|2|1\r\n"
                         "DOM:02/03/2024 09:02:00|6|1\r\n"
                         "DOM:04/03/2024 08:00:00|0|vr_prova.dat|0|0|False|True|0|0|1\r\n"
                         "DOM:04/03/2024 08:01:00|7|0\r\n"
                         "DOM:02/03/2024 23:59:00|3|1\r\n"
                         "DOM:04/03/2024 08:02:00|99|1\r\n";

std::int32_t G(unsigned giorno, unsigned mese = 3) {
    return GiornoCivile(2024, mese, giorno);
}

} // namespace

struct cPuntoAtteso {
    std::int32_t numero, giorno, risposte, esatte;
    double media;
};

struct CasoAndamento {
    const char* nome;
    std::int32_t argomento;
    cAndamento::eRaggruppamento raggruppa;
    std::int32_t finestra;
    std::vector<cPuntoAtteso> punti;
};

class Andamento : public ::testing::TestWithParam<CasoAndamento> {};

TEST_P(Andamento, PuntiEMediaMobile) {
    const CasoAndamento& c = GetParam();
    const cDocumento doc = Banca();
    const cLogAttivita log = cLogAttivita::Leggi(kLog, {"vr_prova.dat", eOrdineData::GiornoMese});
    const auto punti = cAndamento::Calcola(log, doc, c.argomento, c.raggruppa, c.finestra);
    ASSERT_EQ(punti.size(), c.punti.size());
    for (std::size_t i = 0; i < punti.size(); ++i) {
        const auto& p = punti[i];
        const auto& a = c.punti[i];
        EXPECT_EQ(p.Numero, a.numero) << "punto " << i;
        EXPECT_EQ(p.Giorno, a.giorno) << "punto " << i;
        EXPECT_EQ(p.Risposte, a.risposte) << "punto " << i;
        EXPECT_EQ(p.Esatte, a.esatte) << "punto " << i;
        EXPECT_DOUBLE_EQ(p.Quota, double(a.esatte) / a.risposte) << "punto " << i;
        EXPECT_NEAR(p.MediaMobile, a.media, 1e-12) << "punto " << i;
    }
}

using R = cAndamento::eRaggruppamento;

INSTANTIATE_TEST_SUITE_P(
    Casi, Andamento,
    ::testing::Values(
        // Days in time order; 2 March gathers the late line; q99 (no longer in the bank)
        // counts when every topic is wanted.
        CasoAndamento{"PerGiorno",
                      0,
                      R::Giorno,
                      7,
                      {{G(29, 2), G(29, 2), 1, 1, 1.0},
                       {G(1), G(1), 2, 1, 2.0 / 3},
                       {G(2), G(2), 3, 3, 5.0 / 6},
                       {G(4), G(4), 2, 1, 6.0 / 8}}},
        // A window of two points: right / answered of this point and the one before.
        CasoAndamento{"FinestraDiDue",
                      0,
                      R::Giorno,
                      2,
                      {{G(29, 2), G(29, 2), 1, 1, 1.0},
                       {G(1), G(1), 2, 1, 2.0 / 3},
                       {G(2), G(2), 3, 3, 4.0 / 5},
                       {G(4), G(4), 2, 1, 4.0 / 5}}},
        // Per test: the answer before any test first (number 0, its own day); the late
        // 2 March line belongs to the third test, dated 4 March by its test line.
        CasoAndamento{"PerTest",
                      0,
                      R::Test,
                      7,
                      {{0, G(29, 2), 1, 1, 1.0},
                       {1, G(1), 2, 1, 2.0 / 3},
                       {2, G(2), 2, 2, 4.0 / 5},
                       {3, G(4), 3, 2, 6.0 / 8}}},
        // Storia (5-7): q5 wrong, q6 right, q7 wrong; q99 counts nowhere.
        CasoAndamento{
            "UnArgomentoPerGiorno",
            2,
            R::Giorno,
            7,
            {{G(1), G(1), 1, 0, 0.0}, {G(2), G(2), 1, 1, 0.5}, {G(4), G(4), 1, 0, 1.0 / 3}}},
        CasoAndamento{"UnArgomentoPerTest",
                      1,
                      R::Test,
                      7,
                      {{0, G(29, 2), 1, 1, 1.0},
                       {1, G(1), 1, 1, 1.0},
                       {2, G(2), 1, 1, 1.0},
                       {3, G(4), 1, 1, 1.0}}},
        CasoAndamento{"ArgomentoSenzaRisposte", 3, R::Giorno, 7, {}}),
    [](const ::testing::TestParamInfo<CasoAndamento>& i) { return std::string(i.param.nome); });

TEST(AndamentoSuggerito, PerTestFinoASetteGiorni) {
    std::string testo;
    for (unsigned g = 1; g <= 6; ++g)
        testo += "DOM:0" + std::to_string(g) + "/03/2024 10:00:00|1|1\r\n";
    testo += "DOM:06/03/2024 11:00:00|2|1\r\n";
    const cLogAttivita sei = cLogAttivita::Leggi(testo, {});
    EXPECT_EQ(cAndamento::Suggerito(sei), R::Test);
    const cLogAttivita sette = cLogAttivita::Leggi(testo + "DOM:07/03/2024 10:00:00|1|0\r\n", {});
    EXPECT_EQ(cAndamento::Suggerito(sette), R::Giorno);
    EXPECT_EQ(cAndamento::Suggerito(cLogAttivita{}), R::Test);
}
