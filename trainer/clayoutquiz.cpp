#include "clayoutquiz.h"

#include <algorithm>
#include <cmath>

namespace verinto {

namespace {

// Strip heights as the boxes are created: A and B 1365, C 1395, D and E 1425.
constexpr std::array<int, cLayoutQuiz::kNumBox> kAltezzaStriscia{1365, 1365, 1395, 1425, 1425};
constexpr int kAltezzaBox = 1335;
constexpr int kLarghezzaBanda = 1800;

} // namespace

cLayoutQuiz::cLayoutQuiz() {
    picSide = {300, 0, kLarghezzaBanda, 9000};
    picErrata = {300, 5000, kLarghezzaBanda, 1605};
    picTop = {0, 30, 12000, 435};
    lbArgomentoLeft = 2415;
    lbArgomentoTop = 495;
    lbQuesito = {2400, 720, 9300, kHq - 30};
    cmdSalva = {0, 2260, kLarghezzaBanda, 390};
    cmdRispDopo = {0, 2840, kLarghezzaBanda, 390};
    cmdLeggiBrano = {0, 3400, kLarghezzaBanda, 450};
    cmdRispostaCorretta = {0, 7000, kLarghezzaBanda, 1035};
    picStatDomanda = {0, 840, 1650, 1005};
    cmdAnnullaRisposta = {0, 1890, kLarghezzaBanda, 330};
    lbHdrTempoTop = 990;
    lbTempoTop = 1200;
    lbDaRipetere = {30, 30, 1725, 705};
    cmdAddRipetere = {30, 30, 1725, 1515};
    for (int i = 0; i < kNumBox; ++i) {
        const auto u = static_cast<std::size_t>(i);
        picBoxRisposta[u] = {kL, 3150 + (kAltezzaBox + 30) * i, 9000, kAltezzaBox};
        picRispSide[u] = {-360, -30, 1005, kAltezzaStriscia[u]};
        lbRisposta[u] = {720, 30, 9000 - 720 - 90, kAltezzaBox - 30 - 90};
        BoxVisibile[u] = true;
    }
}

void cLayoutQuiz::AdattaNumeroRisposte(int nNumRisposte) {
    BoxVisibile[3] = nNumRisposte >= 4;
    BoxVisibile[4] = nNumRisposte >= 5;
    if (nNumRisposte == 3) {
        picBoxRisposta[0].Height += 120;
        for (int i = 0; i < 3; ++i)
            picRispSide[static_cast<std::size_t>(i)].Height += 150;
    } else if (nNumRisposte == 5) {
        picBoxRisposta[0].Height -= 60;
    }
}

void cLayoutQuiz::PosizionaTempo(bool bVisibile) {
    TempoVisibile = bVisibile;
    if (bVisibile) {
        lbHdrTempoTop += 3000;
        lbTempoTop += 3000;
    }
}

void cLayoutQuiz::PosizionaSegno(bool bSegnata) {
    cmdAddRipetere.Top = bSegnata ? 750 : 30;
    cmdAddRipetere.Height = bSegnata ? 795 : 1515;
}

int cLayoutQuiz::DimensioneFontQuesito(int nLarghezzaEsterna, int nLunghezzaTesto) {
    int n = nLarghezzaEsterna > 1100 ? 12 : 10;
    if (nLunghezzaTesto > 300) --n;
    if (nLunghezzaTesto > 500) --n;
    if (nLunghezzaTesto > 720 && n > 8) --n;
    return n;
}

int cLayoutQuiz::DimensioneFontRisposta(int nLarghezzaEsterna, int nLunghezzaRisposta) {
    if (nLarghezzaEsterna > 1000) return nLunghezzaRisposta > 200 ? 9 : 11;
    return nLunghezzaRisposta > 200 ? 8 : 10;
}

void cLayoutQuiz::AdattaFont(int nLarghezzaEsterna, int nLunghezzaTesto,
                             const std::array<int, kNumBox>& aLunghezzeRisposte) {
    FontQuesito = DimensioneFontQuesito(nLarghezzaEsterna, nLunghezzaTesto);
    int minimo = 100;
    for (int n : aLunghezzeRisposte)
        minimo = std::min(minimo, DimensioneFontRisposta(nLarghezzaEsterna, n));
    FontRisposte = minimo;
}

void cLayoutQuiz::Disponi(int nLarghezza, int nAltezza, int nLarghezzaEsterna, int nLunghezzaTesto,
                          const std::array<int, kNumBox>& aLunghezzeRisposte) {
    // A move whose size would be negative is skipped as a whole.
    const auto sposta = [](cRettangolo& r, const cRettangolo& nuovo) {
        if (nuovo.Width >= 0 && nuovo.Height >= 0) r = nuovo;
    };

    AdattaFont(nLarghezzaEsterna, nLunghezzaTesto, aLunghezzeRisposte);
    const int h = picBoxRisposta[0].Height;

    sposta(picSide, {300, 0, kLarghezzaBanda, nAltezza});
    if (picSide.Width >= 0) picErrata = {300, 5000, picSide.Width, picErrata.Height};
    sposta(picTop, {0, 30, nLarghezza, 435});
    lbArgomentoTop = 495;
    lbArgomentoLeft = 2415;
    sposta(lbQuesito, {2400, 720, nLarghezza - 2400 - 300, kHq - 30});

    for (cRettangolo* b :
         {&cmdSalva, &cmdRispDopo, &cmdLeggiBrano, &cmdRispostaCorretta, &cmdAnnullaRisposta}) {
        b->Left = 0;
        b->Width = picSide.Width;
    }
    cmdSalva.Top = 2260;
    cmdSalva.Height = 390;
    cmdRispDopo.Top = 2840;
    cmdRispDopo.Height = 390;
    cmdLeggiBrano.Top = 3400;
    cmdLeggiBrano.Height = 450;
    cmdRispostaCorretta.Top = 7000;

    const int larghezzaBox = nLarghezza - kL - kR;
    for (int i = 0; i < kNumBox; ++i) {
        const auto u = static_cast<std::size_t>(i);
        cRettangolo& box = picBoxRisposta[u];
        if (box.Height != h && h >= 0) box.Height = h;
        box.Left = kL;
        if (larghezzaBox >= 0) box.Width = larghezzaBox;
        box.Top = lbQuesito.Top + lbQuesito.Height + 60 + (h + 30) * i;
        cRettangolo& testo = lbRisposta[u];
        if (const int w = box.Width - testo.Left - 90; w >= 0) testo.Width = w;
        if (const int t = box.Height - testo.Top - 90; t >= 0) testo.Height = t;
    }
}

bool cLayoutQuiz::SulPulsanteRisposta(int x, int y) const {
    // The band's own top (0) is not added to the button's.
    const int sinistra = picSide.Left + cmdRispostaCorretta.Left;
    return sinistra <= x && x <= sinistra + cmdRispostaCorretta.Width &&
           cmdRispostaCorretta.Top <= y &&
           y <= cmdRispostaCorretta.Top + cmdRispostaCorretta.Height;
}

cLayoutQuiz::Stati cLayoutQuiz::StatiPuntatore(int x, int y, int nRispostaCorretta) const {
    const int evidenziato = SulPulsanteRisposta(x, y) ? nRispostaCorretta - 1 : -1;
    Stati stati{};
    for (int i = 0; i < kNumBox; ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (i == evidenziato)
            stati[u] = Evidenziato;
        else if (picBoxRisposta[u].Contiene(x, y))
            stati[u] = Puntato;
        else
            stati[u] = Normale;
    }
    return stati;
}

cColoriRisposta cLayoutQuiz::ColoriStato(const cTema& t, int nStato) {
    switch (nStato) {
    case Puntato:
        return {t.Color_S1_AnswerSide, t.Color_S1_AnswerLetter, t.Color_S1_AnswerBox,
                t.Color_S1_AnswerText};
    case Evidenziato:
        return {t.Color_S2_AnswerSide, t.Color_S2_AnswerLetter, t.Color_S2_AnswerBox,
                t.Color_S2_AnswerText};
    default:
        return {t.Color_S0_AnswerSide, t.Color_S0_AnswerLetter, t.Color_S0_AnswerBox,
                t.Color_S0_AnswerText};
    }
}

namespace {

int Arrotonda(double d) {
    return static_cast<int>(std::lround(d));
}

// The page's side for a window side: the window divided by the factor, at least the
// reference, at most the page's limit. Rounded down, so the scaled page never exceeds the
// window by a rounding.
int LatoPagina(int nFinestra, double dFattore, int nRiferimento, int nMassimo) {
    const int lato = static_cast<int>(std::floor(nFinestra / dFattore + 1e-9));
    return std::clamp(lato, nRiferimento, nMassimo);
}

// The rule for a window with no scroll bar.
cScalaQuiz Scala(int nLarghezza, int nAltezza) {
    cScalaQuiz s;
    const double rapporto =
        std::min(static_cast<double>(nLarghezza) / cScalaQuiz::kLarghezzaRiferimento,
                 static_cast<double>(nAltezza) / cScalaQuiz::kAltezzaRiferimento);
    s.Fattore = std::max(rapporto, cScalaQuiz::kMinimo);
    s.Larghezza = LatoPagina(nLarghezza, s.Fattore, cScalaQuiz::kLarghezzaRiferimento,
                             cScalaQuiz::kLarghezzaMassima);
    s.Altezza = LatoPagina(nAltezza, s.Fattore, cScalaQuiz::kAltezzaRiferimento,
                           cScalaQuiz::kAltezzaMassima);
    const int larghezza = s.Misura(s.Larghezza), altezza = s.Misura(s.Altezza);
    s.LarghezzaTela = std::max(nLarghezza, larghezza);
    s.AltezzaTela = std::max(nAltezza, altezza);
    s.Sinistra = (s.LarghezzaTela - larghezza) / 2;
    s.Alto = (s.AltezzaTela - altezza) / 2;
    return s;
}

} // namespace

cScalaQuiz cScalaQuiz::Calcola(int nLarghezza, int nAltezza, int nBarra) {
    // A scroll bar takes room from the other side, which may then have to scroll too.
    bool barraVerticale = false, barraOrizzontale = false;
    cScalaQuiz s;
    for (int passo = 0; passo < 3; ++passo) {
        const int larghezza = nLarghezza - (barraVerticale ? nBarra : 0);
        const int altezza = nAltezza - (barraOrizzontale ? nBarra : 0);
        s = Scala(larghezza, altezza);
        const bool verticale = s.ScorreVerticale(altezza);
        const bool orizzontale = s.ScorreOrizzontale(larghezza);
        if (nBarra <= 0 || (verticale == barraVerticale && orizzontale == barraOrizzontale)) {
            s.BarraVerticale = verticale;
            s.BarraOrizzontale = orizzontale;
            break;
        }
        barraVerticale = barraVerticale || verticale;
        barraOrizzontale = barraOrizzontale || orizzontale;
    }
    return s;
}

int cScalaQuiz::Misura(int nTwips) const {
    return Arrotonda(nTwips * Fattore);
}

cRettangolo cScalaQuiz::Dentro(const cRettangolo& r) const {
    const int sinistra = Misura(r.Left), alto = Misura(r.Top);
    return {sinistra, alto, Misura(r.Left + r.Width) - sinistra, Misura(r.Top + r.Height) - alto};
}

cRettangolo cScalaQuiz::SullaTela(const cRettangolo& r) const {
    cRettangolo t = Dentro(r);
    t.Left += Sinistra;
    t.Top += Alto;
    return t;
}

int cScalaQuiz::PaginaX(int x) const {
    return Arrotonda((x - Sinistra) / Fattore);
}

int cScalaQuiz::PaginaY(int y) const {
    return Arrotonda((y - Alto) / Fattore);
}

} // namespace verinto
