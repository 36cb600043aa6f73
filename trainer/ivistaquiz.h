#pragma once

class cQuesito;
class QWidget;

namespace verinto {

// What the quiz runner's logic asks of its window. The window implements it; tests use a
// recording fake, so the whole flow runs without any widget.
class IVistaQuiz {
  public:
    virtual ~IVistaQuiz() = default;

    // Parent of the runner's messages and dialogs (nullptr without a window).
    virtual QWidget* Finestra() = 0;

    // The texts and flags of the screen changed: show them (fonts fitted to the texts).
    virtual void Aggiorna() = 0;
    // The colour states of the answer boxes changed: repaint the boxes.
    virtual void ColoraRisposte() = 0;

    // Pointer tracking (40 ms) and countdown (1 s) timers.
    virtual void ImpostaTracciamento(bool bAttivo) = 0;
    virtual void ImpostaConteggio(bool bAttivo) = 0;

    // Once at start: the theme's colours, and boxes D and E fitted to the answer count.
    virtual void ApplicaTema() = 0;
    virtual void AdattaNumeroRisposte(int nNumRisposte) = 0;
    // Clock labels shown below the buttons, or hidden.
    virtual void PosizionaTempo(bool bVisibile) = 0;

    // The green flash of the answer-later button, before the advance.
    virtual void LampeggiaRispDopo() = 0;

    // Modal windows; each returns when the candidate has closed it.
    virtual void MostraEsito(int nRispostaCorretta, int nRispostaData) = 0;
    // bConSpiegazione: the explanation may be shown with the passage (the question has been
    // answered or its correct answer shown).
    virtual void MostraBrano(const cQuesito& oQuesito, bool bConSpiegazione) = 0;
    virtual void MostraImmagine(const cQuesito& oQuesito) = 0;

    // The test is over: close the window.
    virtual void ChiudiFinestra() = 0;
};

} // namespace verinto
