#pragma once

#include "clayoutquiz.h"
#include "cquiz.h"
#include "ivistaquiz.h"

#include <QFont>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QScrollArea;
class QTimer;

namespace verinto {

class cPulsanteColore;
class cStato;

// The quiz runner window: shows what cQuiz sets, lays itself out at any size (cLayoutQuiz,
// scaled to the window by cScalaQuiz: positions and fonts alike), paints the answer boxes in
// their colour states, tracks the pointer, runs the countdown and turns keys and clicks into
// the runner's actions. Opens maximised; closing it ends the test and brings back a new
// set-up screen.
class frmMain : public QWidget, public IVistaQuiz {
    Q_OBJECT
  public:
    explicit frmMain(cStato& stato, QWidget* pGenitore = nullptr);
    ~frmMain() override;

    // Starts the test (call once, after showing the window).
    void Avvia();

    cQuiz& Quiz() { return m_quiz; }
    const cLayoutQuiz& Layout() const { return m_layout; }
    const cScalaQuiz& Scala() const { return m_scala; }

    // Where the pointer is, in screen pixels (tests put it where they want).
    std::function<QPoint()> PosizionePuntatore;
    // Runs once the window has closed and the test objects are released.
    std::function<void()> DopoChiusura;
    // How long the answer-later button stays green.
    int DurataLampeggio = 250;
    // Colour writes made so far (an idle window makes none).
    int ScrittureColore() const { return m_scrittureColore; }

    // One pointer-tracking tick (the 40 ms timer calls it).
    void TickTracciamento();

    // The canvas every element lies on, in a scroll area that scrolls only when the window
    // is too small for the layout at three quarters.
    QScrollArea* scrTela = nullptr;
    QWidget* picTela = nullptr;

    // Elements, named as in the window's design.
    QFrame* picTop = nullptr;
    QLabel* lbLogoVR = nullptr;
    QLabel* lbNumero = nullptr;
    QLabel* lbDifficolta = nullptr;
    QLabel* lbContaRisposte = nullptr;
    QFrame* picSide = nullptr;
    QFrame* picStatDomanda = nullptr;
    QLabel *lbhdrVisual = nullptr, *lbnVisual = nullptr;
    QLabel *lbhdrEsatte = nullptr, *lbnEsatte = nullptr;
    QLabel *lbhdrErrate = nullptr, *lbnErrate = nullptr;
    QLabel *lbHdrTempo = nullptr, *lbTempo = nullptr;
    cPulsanteColore* cmdSalva = nullptr;
    cPulsanteColore* cmdRispDopo = nullptr;
    cPulsanteColore* cmdLeggiBrano = nullptr;
    cPulsanteColore* cmdRispostaCorretta = nullptr;
    cPulsanteColore* cmdAnnullaRisposta = nullptr;
    QFrame* picErrata = nullptr;
    QLabel* lbDaRipetere = nullptr;
    cPulsanteColore* cmdAddRipetere = nullptr;
    QLabel* lbArgomento = nullptr;
    QLabel* lbQuesito = nullptr;
    std::array<QFrame*, cLayoutQuiz::kNumBox> picBoxRisposta{};
    std::array<QFrame*, cLayoutQuiz::kNumBox> picRispSide{};
    std::array<QLabel*, cLayoutQuiz::kNumBox> lbLetter{};
    std::array<QLabel*, cLayoutQuiz::kNumBox> lbRisposta{};
    QTimer* timCountDown = nullptr;
    QTimer* timUI = nullptr;

    // IVistaQuiz
    QWidget* Finestra() override { return this; }
    void Aggiorna() override;
    void ColoraRisposte() override;
    void ImpostaTracciamento(bool bAttivo) override;
    void ImpostaConteggio(bool bAttivo) override;
    void ApplicaTema() override;
    void AdattaNumeroRisposte(int nNumRisposte) override;
    void PosizionaTempo(bool bVisibile) override;
    void LampeggiaRispDopo() override;
    void MostraEsito(int nRispostaCorretta, int nRispostaData) override;
    void MostraBrano(const cQuesito& oQuesito, bool bConSpiegazione) override;
    void MostraImmagine(const cQuesito& oQuesito) override;
    void ChiudiFinestra() override;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void CreaElementi();
    // The elements the layout does not move, and every font, at the current scale.
    void DisponiFissi();
    void Disponi();
    void AdattaFont();
    void ColoraRisposta(int i, int nStato);
    void Sfondo(QWidget* w, Colore c);
    void ColoreTesto(QWidget* w, Colore c);
    // The window's outer width in pixels for the font rule: the page's, as if unscaled.
    int LarghezzaEsterna() const;
    int Px(int nTwips) const;
    int Twips(int nPixel) const;
    // An element of the page, and one inside a container, at its scaled place.
    void Posiziona(QWidget* w, const cRettangolo& r) const;
    void PosizionaDentro(QWidget* w, const cRettangolo& r) const;
    void Sposta(QWidget* w, int nSinistra, int nAlto) const;
    std::array<int, cLayoutQuiz::kNumBox> LunghezzeRisposte() const;

    cStato& m_stato;
    cLayoutQuiz m_layout;
    cScalaQuiz m_scala;
    double m_scalaFissi = 0; // the scale DisponiFissi last used
    // The design's font of each element that has one (the question and the answers are
    // sized by the layout).
    std::vector<std::pair<QWidget*, QFont>> m_caratteri;
    cQuiz m_quiz;
    bool m_temaApplicato = false;
    bool m_risposteAdattate = false;
    bool m_tempoPosizionato = false;
    bool m_chiuso = false;
    int m_boxPremuto = -1;
    int m_scrittureColore = 0;
};

} // namespace verinto
