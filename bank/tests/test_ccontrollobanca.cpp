#include "ccontrollobanca.h"
#include "tempfile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tipo = cControlloBanca::eTipo;

constexpr const char* kBuona = "QI:1,1,1,2\r\nQD:q\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n";

struct CasoControllo {
    const char* nome;
    std::string testo;
    std::int32_t quesiti, utilizzabili;
    // The whole list is compared, so both the order and the number of findings matter.
    std::vector<std::pair<std::int64_t, Tipo>> problemi; // line and kind, in line order
    bool errori;
};

class Controllo : public ::testing::TestWithParam<CasoControllo> {};

// Which questions the programs can use as they are, and what is reported on which line.
TEST_P(Controllo, DomandeUtilizzabiliEProblemi) {
    const CasoControllo& c = GetParam();
    TempDir dir;
    cControlloBanca controllo;
    ASSERT_TRUE(controllo.Controlla(dir.Write("vr.dat", c.testo)));
    // Over the bytes in memory, the same findings.
    cControlloBanca dati;
    ASSERT_TRUE(dati.ControllaDati(c.testo));
    EXPECT_EQ(dati.Problemi().size(), controllo.Problemi().size());
    EXPECT_EQ(dati.QuesitiUtilizzabili(), controllo.QuesitiUtilizzabili());
    EXPECT_EQ(controllo.Quesiti(), c.quesiti);
    EXPECT_EQ(controllo.QuesitiUtilizzabili(), c.utilizzabili);
    // In these cases Errori is false only where there are no findings or only warnings.
    EXPECT_EQ(controllo.Errori(), c.errori);
    std::vector<std::pair<std::int64_t, Tipo>> visti;
    for (const auto& p : controllo.Problemi())
        visti.emplace_back(p.Riga, p.Tipo);
    EXPECT_EQ(visti, c.problemi);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Controllo,
    ::testing::Values(
        CasoControllo{"Pulita",
                      std::string("AM:A\r\n") + kBuona +
                          "QI:2,1,1,4\r\nQD:q\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n",
                      2,
                      2,
                      {},
                      false},
        CasoControllo{"NumeroRipetutoEUnAvviso",
                      std::string("AM:A\r\n") + kBuona + kBuona,
                      2,
                      2,
                      {{8, Tipo::NumeroRipetuto}},
                      false},
        CasoControllo{"TestoVuoto",
                      std::string("AM:A\r\n") + kBuona +
                          "QI:2,1,1,2\r\nQD:\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n",
                      2,
                      1,
                      {{8, Tipo::TestoVuoto}},
                      true},
        CasoControllo{"RispostaVuota",
                      std::string("AM:A\r\nQI:2,1,1,2\r\nQD:q\r\nR1:a\r\nR2:b\r\nR3:c\r\n") +
                          kBuona,
                      2,
                      1,
                      {{2, Tipo::RispostaVuota}},
                      true},
        // The answer count may come after the questions, and counts for all of them.
        CasoControllo{"NumeroDiRisposteInFondo",
                      std::string("AM:A\r\n") + kBuona +
                          "QI:2,1,1,4\r\nQD:q\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\nNR:3\r\n",
                      2,
                      1,
                      {{8, Tipo::RispostaFuori}},
                      true},
        CasoControllo{"ArgomentoCheNonCe",
                      std::string("AM:A\r\nQI:2,2,1,1\r\nQD:q\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n"),
                      1,
                      0,
                      {{2, Tipo::ArgomentoMancante}},
                      true},
        CasoControllo{"CampoNonNumerico",
                      std::string("AM:A\r\nQI:x,1,1,1\r\nQD:q\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n"),
                      1,
                      0,
                      {{2, Tipo::CampoQI}},
                      true},
        // A skipped line is an error of the file, not of the questions around it.
        CasoControllo{"RigaScartata",
                      std::string("AM:A\r\n") + kBuona + "ZZ:boh\r\n",
                      1,
                      1,
                      {{8, Tipo::RigaScartata}},
                      true},
        CasoControllo{"SoloArgomenti", "AM:A\r\nAM:B\r\n", 0, 0, {{0, Tipo::NessunQuesito}}, true},
        CasoControllo{"Vuota", "", 0, 0, {{0, Tipo::FileVuoto}}, true},
        // A tab is a warning: the question stays usable.
        CasoControllo{"Tabulazione",
                      "AM:A\r\nQI:1,1,1,2\r\nQD:q\tr\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n",
                      1,
                      1,
                      {{3, Tipo::Tabulazione}},
                      false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Controllo, NumeroRipetutoNominaLaPrimaRiga) {
    TempDir dir;
    cControlloBanca controllo;
    ASSERT_TRUE(
        controllo.Controlla(dir.Write("vr.dat", std::string("AM:A\r\n") + kBuona + kBuona)));
    ASSERT_EQ(controllo.Problemi().size(), 1u);
    const auto& p = controllo.Problemi()[0];
    EXPECT_EQ(p.Tipo, Tipo::NumeroRipetuto);
    EXPECT_TRUE(p.Avviso);
    EXPECT_EQ(p.Riga, 8);
    EXPECT_EQ(p.Numero, 1);
    EXPECT_EQ(p.Altro, 2);
    EXPECT_EQ(controllo.Argomenti(), 1);
}

// A missing file makes Controlla return false and leaves the question count at 0.
TEST(Controllo, FileCheNonSiLegge) {
    TempDir dir;
    cControlloBanca controllo;
    EXPECT_FALSE(controllo.Controlla(dir.File("manca.dat")));
    EXPECT_EQ(controllo.Quesiti(), 0);
}

} // namespace
