#include "clayoutquiz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace verinto;

// --- The one rule for every window size -------------------------------------------------------

struct CasoScala {
    const char* nome;
    int larghezza, altezza, barra; // the client area and a scroll bar's thickness, twips
    double fattore;
    int paginaLarghezza, paginaAltezza;
    int sinistra, alto;
    int telaLarghezza, telaAltezza;
    bool barraOrizzontale = false, barraVerticale = false;
};

class ScalaQuiz : public ::testing::TestWithParam<CasoScala> {};

TEST_P(ScalaQuiz, FattorePaginaETela) {
    const CasoScala& c = GetParam();
    const cScalaQuiz s = cScalaQuiz::Calcola(c.larghezza, c.altezza, c.barra);
    EXPECT_NEAR(s.Fattore, c.fattore, 1e-6);
    EXPECT_EQ(s.Larghezza, c.paginaLarghezza);
    EXPECT_EQ(s.Altezza, c.paginaAltezza);
    EXPECT_EQ(s.Sinistra, c.sinistra);
    EXPECT_EQ(s.Alto, c.alto);
    EXPECT_EQ(s.LarghezzaTela, c.telaLarghezza);
    EXPECT_EQ(s.AltezzaTela, c.telaAltezza);
    EXPECT_EQ(s.BarraOrizzontale, c.barraOrizzontale);
    EXPECT_EQ(s.BarraVerticale, c.barraVerticale);
}

// Sizes in twips; at 96 dpi a pixel is 15 twips (1024 x 712 pixels: 15360 x 10680).
INSTANTIATE_TEST_SUITE_P(
    Finestre, ScalaQuiz,
    ::testing::Values(
        // The reference: the layout exactly as drawn.
        CasoScala{"Riferimento", 15360, 10680, 0, 1.0, 15360, 10680, 0, 0, 15360, 10680},
        // As tall as the reference: unscaled, the answer column simply wider, as drawn.
        CasoScala{"PiuLargaStessaAltezza", 19200, 10680, 0, 1.0, 19200, 10680, 0, 0, 19200, 10680},
        CasoScala{"PiuAltaStessaLarghezza", 15360, 12000, 0, 1.0, 15360, 12000, 0, 0, 15360, 12000},
        // 1920 x 1080: the height decides, 1.52; the page 1266 pixels wide fills the screen.
        CasoScala{"FullHd", 28800, 16200, 0, 16200.0 / 10680, 18986, 10680, 0, 0, 28800, 16200},
        // 1366 x 768 without a panel: a little larger than the reference.
        CasoScala{"Portatile", 20490, 11520, 0, 11520.0 / 10680, 18995, 10680, 0, 0, 20490, 11520},
        // 2560 x 1080: the page stops at twice its height and stands centred.
        CasoScala{"UltraLarga", 38400, 16200, 0, 16200.0 / 10680, 21360, 10680, 3000, 0, 38400,
                  16200},
        // A screen on its side: the width decides, the page stops a quarter taller than the
        // reference and stands centred.
        CasoScala{"Verticale", 16200, 28800, 0, 16200.0 / 15360, 15360, 13350, 0, 7360, 16200,
                  28800},
        // 800 x 600: shrunk to 0.78, everything still in the window.
        CasoScala{"Piccola", 12000, 9000, 0, 0.78125, 15360, 11520, 0, 0, 12000, 9000},
        CasoScala{"TreQuartiEsatti", 11520, 8010, 0, 0.75, 15360, 10680, 0, 0, 11520, 8010},
        // Smaller still: three quarters, and the canvas scrolls both ways.
        CasoScala{"SottoITreQuartiScorre", 9600, 7200, 0, 0.75, 15360, 10680, 0, 0, 11520, 8010,
                  true, true},
        CasoScala{"ConLeBarreDiScorrimento", 9600, 7200, 255, 0.75, 15360, 10680, 0, 0, 11520, 8010,
                  true, true},
        // Wide and low: only the height scrolls; its bar narrows the width the page is
        // centred in.
        CasoScala{"BassaELarga", 20490, 7500, 255, 0.75, 21360, 10680, 2107, 0, 20235, 8010, false,
                  true},
        // Narrow and tall: only the width scrolls; its bar lowers the height.
        CasoScala{"StrettaEAlta", 9000, 12000, 255, 0.75, 15360, 13350, 0, 866, 11520, 11745, true,
                  false}),
    [](const ::testing::TestParamInfo<CasoScala>& i) { return std::string(i.param.nome); });

TEST(ScalaQuiz, RettangoliPuntiEPuntatore) {
    const cScalaQuiz uno = cScalaQuiz::Calcola(15360, 10680);
    const cRettangolo errata{300, 5000, 1800, 1605};
    EXPECT_EQ(uno.SullaTela(errata), errata);
    EXPECT_EQ(uno.Dentro(errata), errata);
    EXPECT_DOUBLE_EQ(uno.Punti(14.25), 14.25);

    // 2560 x 1080: 1.5169, the page 3000 twips from the left.
    const cScalaQuiz larga = cScalaQuiz::Calcola(38400, 16200);
    const double f = larga.Fattore;
    const cRettangolo r = larga.SullaTela(errata);
    EXPECT_EQ(r.Left, 3000 + std::lround(300 * f));
    EXPECT_EQ(r.Top, std::lround(5000 * f));
    EXPECT_EQ(r.Left + r.Width, 3000 + std::lround(2100 * f)); // edges scaled, not sizes
    EXPECT_EQ(r.Top + r.Height, std::lround(6605 * f));
    const cRettangolo d = larga.Dentro(errata);
    EXPECT_EQ(d.Left, std::lround(300 * f));
    EXPECT_NEAR(larga.Punti(12), 12 * f, 1e-9);
    // The pointer back on the page: the same rectangles decide as at the reference.
    EXPECT_EQ(larga.PaginaX(r.Left), 300);
    EXPECT_EQ(larga.PaginaY(r.Top + r.Height), 6605);
    EXPECT_EQ(larga.PaginaX(0), std::lround(-3000 / f));
}
