#include "clayoutquiz.h"
#include "modthemes.h"

#include <gtest/gtest.h>

using namespace verinto;

namespace {

constexpr std::array<int, 5> kCorte{10, 20, 30, 40, 0};

cLayoutQuiz Disposto(int nRisposte, int nLarghezza = 15000, int nAltezza = 12000) {
    cLayoutQuiz l;
    l.AdattaNumeroRisposte(nRisposte);
    l.Disponi(nLarghezza, nAltezza, 1280, 100, kCorte);
    return l;
}

} // namespace

// --- Answer boxes for 3, 4 and 5 answers -----------------------------------------------------

struct CasoBox {
    const char* nome;
    int risposte;
    int altezza;
    std::vector<int> alti; // tops of the visible boxes
    std::array<int, 5> strisce;
};

class BoxRisposte : public ::testing::TestWithParam<CasoBox> {};

TEST_P(BoxRisposte, AltezzeEPosizioni) {
    const CasoBox& c = GetParam();
    const cLayoutQuiz l = Disposto(c.risposte);
    for (int i = 0; i < 5; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const bool visibile = i < c.risposte;
        EXPECT_EQ(l.BoxVisibile[u], visibile) << "box " << i;
        EXPECT_EQ(l.picBoxRisposta[u].Height, c.altezza) << "box " << i;
        EXPECT_EQ(l.picBoxRisposta[u].Left, 2700);
        EXPECT_EQ(l.picBoxRisposta[u].Width, 15000 - 2700 - 600);
        if (visibile) {
            EXPECT_EQ(l.picBoxRisposta[u].Top, c.alti[u]) << "box " << i;
        }
        EXPECT_EQ(l.picRispSide[u].Height, c.strisce[u]) << "strip " << i;
        EXPECT_EQ(l.lbRisposta[u].Width, 15000 - 3300 - 720 - 90);
        EXPECT_EQ(l.lbRisposta[u].Height, c.altezza - 30 - 90);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, BoxRisposte,
    ::testing::Values(
        CasoBox{"TreRisposte", 3, 1455, {3150, 4635, 6120}, {1515, 1515, 1545, 1425, 1425}},
        CasoBox{
            "QuattroRisposte", 4, 1335, {3150, 4515, 5880, 7245}, {1365, 1365, 1395, 1425, 1425}},
        CasoBox{"CinqueRisposte",
                5,
                1275,
                {3150, 4455, 5760, 7065, 8370},
                {1365, 1365, 1395, 1425, 1425}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Layout, BandaSinistraEBarraInAlto) {
    const cLayoutQuiz l = Disposto(4, 15000, 11000);
    EXPECT_EQ(l.picSide, (cRettangolo{300, 0, 1800, 11000}));
    EXPECT_EQ(l.picErrata, (cRettangolo{300, 5000, 1800, 1605}));
    EXPECT_EQ(l.picTop, (cRettangolo{0, 30, 15000, 435}));
    EXPECT_EQ(l.lbQuesito, (cRettangolo{2400, 720, 12300, 2370}));
    EXPECT_EQ(l.lbArgomentoLeft, 2415);
    EXPECT_EQ(l.lbArgomentoTop, 495);
    EXPECT_EQ(l.cmdSalva, (cRettangolo{0, 2260, 1800, 390}));
    EXPECT_EQ(l.cmdRispDopo, (cRettangolo{0, 2840, 1800, 390}));
    EXPECT_EQ(l.cmdLeggiBrano, (cRettangolo{0, 3400, 1800, 450}));
    EXPECT_EQ(l.cmdRispostaCorretta, (cRettangolo{0, 7000, 1800, 1035}));
    EXPECT_EQ(l.picStatDomanda, (cRettangolo{0, 840, 1650, 1005}));
}

TEST(Layout, AreaStrettaLasciaLeLarghezzeNegativeEFaIlResto) {
    cLayoutQuiz l = Disposto(4);
    const cRettangolo quesito = l.lbQuesito;
    l.Disponi(3000, 6000, 200, 100, kCorte); // boxes would be -300 wide
    EXPECT_EQ(l.picBoxRisposta[0].Width, 11700);
    EXPECT_EQ(l.picBoxRisposta[1].Top, 4515);
    EXPECT_EQ(l.lbQuesito.Width, 300);
    EXPECT_EQ(l.picTop.Width, 3000);
    EXPECT_EQ(l.picSide.Height, 6000);

    l.Disponi(2000, 5000, 150, 100, kCorte); // the question too would be negative: kept whole
    EXPECT_EQ(l.lbQuesito.Width, 300);
    EXPECT_EQ(l.lbQuesito.Top, quesito.Top);
    EXPECT_EQ(l.picTop.Width, 2000);
    EXPECT_EQ(l.picSide.Height, 5000);
    EXPECT_EQ(l.picBoxRisposta[0].Top, 3150);
    EXPECT_EQ(l.FontQuesito, 10);
}

TEST(Layout, SegnoETempo) {
    cLayoutQuiz l;
    l.PosizionaSegno(true);
    EXPECT_EQ(l.cmdAddRipetere, (cRettangolo{30, 750, 1725, 795}));
    l.PosizionaSegno(false);
    EXPECT_EQ(l.cmdAddRipetere, (cRettangolo{30, 30, 1725, 1515}));

    l.PosizionaTempo(true);
    EXPECT_TRUE(l.TempoVisibile);
    EXPECT_EQ(l.lbHdrTempoTop, 3990);
    EXPECT_EQ(l.lbTempoTop, 4200);
    cLayoutQuiz senza;
    senza.PosizionaTempo(false);
    EXPECT_FALSE(senza.TempoVisibile);
}

// --- Font sizes -----------------------------------------------------------------------------

struct CasoFont {
    const char* nome;
    int larghezza, lunghezza, punti;
};

class FontQuesito : public ::testing::TestWithParam<CasoFont> {};

TEST_P(FontQuesito, Dimensione) {
    EXPECT_EQ(cLayoutQuiz::DimensioneFontQuesito(GetParam().larghezza, GetParam().lunghezza),
              GetParam().punti);
}

INSTANTIATE_TEST_SUITE_P(Casi, FontQuesito,
                         ::testing::Values(CasoFont{"StrettaVuoto", 1100, 0, 10},
                                           CasoFont{"StrettaCorto", 1100, 300, 10},
                                           CasoFont{"StrettaMedio", 1100, 301, 9},
                                           CasoFont{"StrettaLungo", 1100, 501, 8},
                                           CasoFont{"StrettaLunghissimo", 1100, 721, 8},
                                           CasoFont{"LargaCorto", 1101, 300, 12},
                                           CasoFont{"LargaMedio", 1101, 301, 11},
                                           CasoFont{"MoltoLargaLungo", 1280, 501, 10},
                                           CasoFont{"LargaLunghissimo", 1101, 721, 9},
                                           CasoFont{"PiccolaLunghissimo", 640, 2000, 8}),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoRisposte {
    const char* nome;
    int larghezza;
    std::array<int, 5> lunghezze;
    int punti;
};

class FontRisposte : public ::testing::TestWithParam<CasoRisposte> {};

TEST_P(FontRisposte, LaPiuPiccolaPerTutte) {
    cLayoutQuiz l;
    l.AdattaFont(GetParam().larghezza, 10, GetParam().lunghezze);
    EXPECT_EQ(l.FontRisposte, GetParam().punti);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, FontRisposte,
    ::testing::Values(
        CasoRisposte{"TutteCorte", 1001, {10, 20, 30, 40, 50}, 11},
        CasoRisposte{"UnaLunga", 1001, {10, 201, 30, 40, 0}, 9},
        CasoRisposte{"NascostaLunga", 1001, {10, 20, 30, 40, 201}, 9}, // a hidden box counts too
        CasoRisposte{"StrettaMedia", 1000, {10, 20, 200, 40, 0}, 10},
        CasoRisposte{"StrettaLunghissima", 1000, {500, 20, 30, 40, 0}, 8}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Pointer and colour states --------------------------------------------------------------

struct CasoPuntatore {
    const char* nome;
    int x, y;
    cLayoutQuiz::Stati stati;
};

class Puntatore : public ::testing::TestWithParam<CasoPuntatore> {};

// Four answers in a 15000-twip client area, C correct: box A spans 2700-14400 x 3150-4485,
// the reveal button 300-2100 x 7000-8035.
TEST_P(Puntatore, Stati) {
    const cLayoutQuiz l = Disposto(4);
    EXPECT_EQ(l.StatiPuntatore(GetParam().x, GetParam().y, 3), GetParam().stati);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Puntatore,
    ::testing::Values(CasoPuntatore{"Fuori", 100, 100, {0, 0, 0, 0, 0}},
                      CasoPuntatore{"AngoloInAltoDiA", 2700, 3150, {1, 0, 0, 0, 0}},
                      CasoPuntatore{"AngoloInBassoDiA", 14400, 4485, {1, 0, 0, 0, 0}},
                      CasoPuntatore{"AppenaFuoriDaA", 14401, 4000, {0, 0, 0, 0, 0}},
                      CasoPuntatore{"TraAeB", 5000, 4500, {0, 0, 0, 0, 0}},
                      CasoPuntatore{"SuD", 5000, 7245, {0, 0, 0, 1, 0}},
                      CasoPuntatore{"SulPulsante", 1000, 7500, {0, 0, 2, 0, 0}},
                      CasoPuntatore{"BordoAltoDelPulsante", 300, 7000, {0, 0, 2, 0, 0}},
                      CasoPuntatore{"BordoBassoDelPulsante", 2100, 8035, {0, 0, 2, 0, 0}},
                      CasoPuntatore{"AccantoAlPulsante", 2101, 7500, {0, 0, 0, 0, 0}},
                      CasoPuntatore{"SottoIlPulsante", 1000, 8036, {0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Layout, PulsanteRivelaEvidenziaLaCorrettaOvunqueSia) {
    const cLayoutQuiz l = Disposto(5);
    for (int corretta = 1; corretta <= 5; ++corretta) {
        cLayoutQuiz::Stati atteso{};
        atteso[static_cast<std::size_t>(corretta - 1)] = 2;
        EXPECT_EQ(l.StatiPuntatore(1000, 7500, corretta), atteso);
    }
}

struct CasoColori {
    const char* nome;
    int tema, stato;
    cColoriRisposta colori;
};

class Colori : public ::testing::TestWithParam<CasoColori> {};

TEST_P(Colori, DalTema) {
    cTemi temi;
    ModThemes::InizializzaTemi(temi);
    EXPECT_EQ(cLayoutQuiz::ColoriStato(*temi.Item(GetParam().tema), GetParam().stato),
              GetParam().colori);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Colori,
    ::testing::Values(CasoColori{"StandardNormale",
                                 1,
                                 0,
                                 {ColoreRGB(255, 255, 192), ColoreRGB(192, 192, 192),
                                  ColoreRGB(255, 224, 192), ColoreRGB(0, 0, 128)}},
                      CasoColori{"StandardPuntato",
                                 1,
                                 1,
                                 {ColoreRGB(0, 255, 0), ColoreRGB(255, 255, 255),
                                  ColoreRGB(160, 255, 160), ColoreRGB(0, 0, 128)}},
                      CasoColori{"StandardEvidenziato",
                                 1,
                                 2,
                                 {ColoreRGB(96, 255, 255), ColoreRGB(255, 0, 0),
                                  ColoreRGB(192, 255, 255), ColoreRGB(0, 0, 128)}},
                      CasoColori{"ScuroNormale",
                                 3,
                                 0,
                                 {ColoreRGB(112, 128, 144), ColoreRGB(96, 96, 96),
                                  ColoreRGB(64, 64, 128), ColoreRGB(255, 255, 255)}},
                      CasoColori{"ScuroPuntato",
                                 3,
                                 1,
                                 {ColoreRGB(0, 208, 0), ColoreRGB(208, 208, 208),
                                  ColoreRGB(128, 208, 128), ColoreRGB(0, 0, 128)}},
                      CasoColori{"ChiaroEvidenziato",
                                 2,
                                 2,
                                 {ColoreRGB(96, 255, 255), ColoreRGB(255, 0, 0),
                                  ColoreRGB(192, 255, 255), ColoreRGB(0, 0, 128)}}),
    [](const auto& info) { return std::string(info.param.nome); });
