#include "csessione.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const std::string kSessione = "verinto ORVALLE SaveFile\r\n"
                              "04/03/2010 18:09:05|0|vr_prova.dat|0|0|False|True|0|30|1\r\n"
                              "3\r\n"
                              "4;5;6;\r\n"
                              "120\r\n"
                              "134\r\n";

struct CasoRigaRipresa {
    const char* nome;
    std::string riga;
    std::optional<cSessione::cStatoRipresa> atteso;
};

class RigaRipresa : public ::testing::TestWithParam<CasoRigaRipresa> {};

// The recovery copy's seventh line: what is read from it, and nothing from what is not one.
TEST_P(RigaRipresa, LettaDopoLeSeiRighe) {
    const CasoRigaRipresa& c = GetParam();
    const cSessione s = cSessione::Leggi(kSessione + c.riga + "\r\n");
    ASSERT_EQ(s.Esito, cSessione::eEsito::Ok);
    EXPECT_TRUE(s.Errore.empty()) << s.Errore;
    EXPECT_EQ(s.Ripresa, c.atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, RigaRipresa,
    ::testing::Values(
        CasoRigaRipresa{"ConTempo", "Ripresa|2|00:29:41", cSessione::cStatoRipresa{2, 1781}},
        CasoRigaRipresa{"SenzaLimite", "Ripresa|0|", cSessione::cStatoRipresa{0, -1}},
        CasoRigaRipresa{"TempoScaduto", "Ripresa|5|00:00:00", cSessione::cStatoRipresa{5, 0}},
        CasoRigaRipresa{"OreOltreCento", "Ripresa|1|250:00:09",
                        cSessione::cStatoRipresa{1, 250 * 3600 + 9}},
        CasoRigaRipresa{"AltraEtichetta", "ripresa|2|00:29:41", std::nullopt},
        CasoRigaRipresa{"MinutiSessanta", "Ripresa|2|00:60:00", std::nullopt},
        CasoRigaRipresa{"SecondiNegativi", "Ripresa|2|00:10:-1", std::nullopt},
        CasoRigaRipresa{"PassateNegative", "Ripresa|-1|", std::nullopt},
        CasoRigaRipresa{"PassateNonNumero", "Ripresa|due|", std::nullopt},
        CasoRigaRipresa{"CampoInPiu", "Ripresa|2|00:29:41|x", std::nullopt},
        CasoRigaRipresa{"TempoSenzaSecondi", "Ripresa|2|00:29", std::nullopt},
        CasoRigaRipresa{"RigaVuota", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.nome); });

// A reader of sessions stops at line 6: a recovery copy reads as the session it holds, and a
// session saved by hand has no recovery line.
TEST(RigaRipresa, LeSeiRigheRestanoUnaSessione) {
    const cSessione semplice = cSessione::Leggi(kSessione);
    cSessione copia = cSessione::Leggi(kSessione + "Ripresa|2|00:29:41\r\n");
    EXPECT_FALSE(semplice.Ripresa);
    ASSERT_TRUE(copia.Ripresa);
    copia.Ripresa.reset();
    EXPECT_EQ(copia.Esito, semplice.Esito);
    EXPECT_EQ(copia.Errore, semplice.Errore);
    EXPECT_EQ(copia.Campi, semplice.Campi);
    EXPECT_EQ(copia.Posizione, semplice.Posizione);
    EXPECT_EQ(copia.Codici, semplice.Codici);
    EXPECT_EQ(copia.RisposteDate, semplice.RisposteDate);
    EXPECT_EQ(copia.RisposteCorrette, semplice.RisposteCorrette);

    // The older layout has a line more of its own: its seventh line is its correct answers.
    const cSessione vecchia = cSessione::Leggi("__vr_dummyORVALLE SaveFile\r\nvr_prova.dat\r\n0\r\n"
                                               "1\r\n4;\r\n0\r\nRipresa|0|\r\n");
    EXPECT_EQ(vecchia.RisposteCorrette, "Ripresa|0|");
    EXPECT_FALSE(vecchia.Ripresa);
}

TEST(RigaRipresa, ScrittaComeLetta) {
    for (const cSessione::cStatoRipresa stato :
         {cSessione::cStatoRipresa{0, -1}, cSessione::cStatoRipresa{3, 0},
          cSessione::cStatoRipresa{17, 59}, cSessione::cStatoRipresa{1, 3600 * 123 + 61}})
        EXPECT_EQ(cSessione::LeggiRigaRipresa(cSessione::RigaRipresa(stato)), stato)
            << cSessione::RigaRipresa(stato);
    EXPECT_EQ(cSessione::RigaRipresa({2, 1781}), "Ripresa|2|00:29:41");
    EXPECT_EQ(cSessione::RigaRipresa({4, -1}), "Ripresa|4|");
}

} // namespace
