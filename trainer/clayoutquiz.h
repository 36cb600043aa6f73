#pragma once

#include "ctema.h"

#include <array>
#include <cstdint>

namespace verinto {

// A rectangle in twips, relative to its container.
struct cRettangolo {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    // All four edges count as inside.
    bool Contiene(int x, int y) const {
        return Left <= x && x <= Left + Width && Top <= y && y <= Top + Height;
    }
    bool operator==(const cRettangolo&) const = default;
};

// The four colours of an answer box in one colour state.
struct cColoriRisposta {
    Colore Side = 0;
    Colore Letter = 0;
    Colore Box = 0;
    Colore Text = 0;
    bool operator==(const cColoriRisposta&) const = default;
};

// Geometry of the quiz window in twips, computed without any widget: the layout on every
// resize, the answer-box count, the font sizes, the clock and mark panel placements and the
// colour state of each answer box under the pointer. The window copies these rectangles onto
// its widgets.
class cLayoutQuiz {
  public:
    static constexpr int kNumBox = 5;
    static constexpr int kL = 2700;  // answer column left edge
    static constexpr int kR = 600;   // right margin
    static constexpr int kHq = 2400; // question area height

    // Colour states of an answer box.
    enum Stato { Normale = 0, Puntato = 1, Evidenziato = 2 };
    using Stati = std::array<int, kNumBox>;

    cLayoutQuiz();

    // Elements of the window's client area.
    cRettangolo picSide, picErrata, picTop, lbQuesito;
    int lbArgomentoLeft = 0, lbArgomentoTop = 0; // sized to its text by the window
    std::array<cRettangolo, kNumBox> picBoxRisposta;
    std::array<bool, kNumBox> BoxVisibile{};
    // Inside picSide.
    cRettangolo cmdSalva, cmdRispDopo, cmdLeggiBrano, cmdRispostaCorretta, picStatDomanda;
    // "Annulla risposta", shown only while the last answer can be taken back: in the gap
    // between the statistics panel and "Registra sessione", so nothing else moves.
    cRettangolo cmdAnnullaRisposta;
    int lbHdrTempoTop = 0, lbTempoTop = 0;
    bool TempoVisibile = true;
    // Inside picErrata.
    cRettangolo lbDaRipetere, cmdAddRipetere;
    // Inside each answer box.
    std::array<cRettangolo, kNumBox> picRispSide, lbRisposta;

    // Font sizes in points, 0 until the first fitting.
    int FontQuesito = 0;
    int FontRisposte = 0;

    // Once, at start: hides D and E when the bank has fewer answers and sets box A's height
    // (1455 for 3 answers, 1335 for 4, 1275 for 5).
    void AdattaNumeroRisposte(int nNumRisposte);
    // Clock labels: moved below the left-band buttons when shown, hidden otherwise.
    void PosizionaTempo(bool bVisibile);
    // The mark toggle button: under the notice when the question is marked, else almost
    // the whole panel.
    void PosizionaSegno(bool bSegnata);

    // The layout for a client area of nLarghezza x nAltezza twips. A computed negative width
    // or height skips that assignment and the rest still runs. nLarghezzaEsterna is the
    // window's outer width in pixels (it decides the base font sizes).
    void Disponi(int nLarghezza, int nAltezza, int nLarghezzaEsterna, int nLunghezzaTesto,
                 const std::array<int, kNumBox>& aLunghezzeRisposte);

    // Font sizes only (every question display).
    void AdattaFont(int nLarghezzaEsterna, int nLunghezzaTesto,
                    const std::array<int, kNumBox>& aLunghezzeRisposte);

    static int DimensioneFontQuesito(int nLarghezzaEsterna, int nLunghezzaTesto);
    static int DimensioneFontRisposta(int nLarghezzaEsterna, int nLunghezzaRisposta);

    // Colour state of every box for a pointer at (x, y) twips of the client area: 2 for the
    // correct answer while the pointer rests on the reveal button, else 1 for a box under
    // the pointer (edges included), else 0. nRispostaCorretta 1-5.
    Stati StatiPuntatore(int x, int y, int nRispostaCorretta) const;
    bool SulPulsanteRisposta(int x, int y) const;

    // The theme's colours of a box in a state.
    static cColoriRisposta ColoriStato(const cTema& oTema, int nStato);
};

// How the runner's layout fits its window: one rule for every size. The layout above is
// drawn in twips for a reference client area, the window maximised on a 1024 x 768 screen;
// there it is shown exactly as drawn. Any other window shows it scaled by one factor, the
// smaller of the two ratios window / reference, so the whole of it fits: larger windows,
// screens and densities enlarge it, smaller ones shrink it down to three quarters, below
// which it stays at three quarters and the window scrolls. The page the layout is laid out
// in follows the window as the drawn layout does (the answer column widens, the left band
// runs down), up to twice the reference height in width and a quarter more than it in
// height; a window of other proportions shows the page centred.
struct cScalaQuiz {
    static constexpr int kLarghezzaRiferimento = 15360; // 1024 pixels at 96 dpi
    static constexpr int kAltezzaRiferimento = 10680;   // 712 pixels
    static constexpr double kMinimo = 0.75;
    static constexpr int kLarghezzaMassima = 2 * kAltezzaRiferimento;
    static constexpr int kAltezzaMassima = kAltezzaRiferimento * 5 / 4;

    double Fattore = 1.0;
    // The page, in the layout's twips: the client area cLayoutQuiz::Disponi lays out.
    int Larghezza = kLarghezzaRiferimento;
    int Altezza = kAltezzaRiferimento;
    // What the window holds, in its own twips: the scaled page at Sinistra, Alto on a
    // canvas of LarghezzaTela x AltezzaTela, at least the window; a larger one scrolls.
    int Sinistra = 0;
    int Alto = 0;
    int LarghezzaTela = kLarghezzaRiferimento;
    int AltezzaTela = kAltezzaRiferimento;
    // The scroll bars the window shows (each nBarra thick, taken from the canvas's room).
    bool BarraOrizzontale = false;
    bool BarraVerticale = false;

    // For a client area of nLarghezza x nAltezza twips. nBarra is the thickness of a scroll
    // bar, taken from the other side when the canvas has to scroll.
    static cScalaQuiz Calcola(int nLarghezza, int nAltezza, int nBarra = 0);

    bool ScorreOrizzontale(int nLarghezza) const { return LarghezzaTela > nLarghezza; }
    bool ScorreVerticale(int nAltezza) const { return AltezzaTela > nAltezza; }

    // A length of the layout on the window.
    int Misura(int nTwips) const;
    // A rectangle of the page on the canvas, and one inside a container (no page offset).
    // Edges are scaled, not sizes, so neighbours keep their gaps.
    cRettangolo SullaTela(const cRettangolo& r) const;
    cRettangolo Dentro(const cRettangolo& r) const;
    // A point of the canvas back on the page (where the pointer is, for the layout).
    int PaginaX(int x) const;
    int PaginaY(int y) const;
    // A font size of the layout on the window.
    double Punti(double dPunti) const { return dPunti * Fattore; }

    bool operator==(const cScalaQuiz&) const = default;
};

} // namespace verinto
