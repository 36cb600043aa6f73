#pragma once

#include "ccomandorisposta.h"
#include "clayoutquiz.h"
#include "crecordspec.h"
#include "ctema.h"

#include <QMessageBox>
#include <QString>
#include <Qt>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class cQuesito;

namespace verinto {

class cStato;
class IVistaQuiz;

// Texts and flags of the runner's screen, as the logic sets them; the window shows them.
struct cSchermoQuiz {
    QString Caption;
    QString lbNumero;
    QString lbContaRisposte;
    QString lbDifficolta;
    Colore ColoreDifficolta = ColoreRGB(0, 0, 0);
    QString lbArgomento;
    QString lbQuesito;
    std::array<QString, cLayoutQuiz::kNumBox> lbRisposta;
    bool LeggiBranoVisibile = false;
    QString cmdLeggiBrano;
    bool Segnata = false;
    QString lbDaRipetere;
    QString cmdAddRipetere;
    QString lbnVisual, lbnEsatte, lbnErrate;
    bool TempoVisibile = false;
    QString lbTempo;
    cLayoutQuiz::Stati StatoRisposte{};
    bool AnnullaVisibile = false; // "Annulla risposta": the last answer can be taken back

    bool operator==(const cSchermoQuiz&) const = default;
};

// The quiz runner's logic: one test from the first question to the summary. It records the
// answers in the questions, scores the test, writes every statistics change at once through
// gRecordBase (nothing when no statistics file is open), appends one activity-log line per
// answer and runs the countdown. The last answer can be taken back until the next action:
// every answer is kept as a command with what it changed (cComandoRisposta). A recovery copy
// of the test (ModRipresa) follows every answer, put-off, mark and undo. The window
// (IVistaQuiz) shows what it sets and forwards the candidate's actions and the timers' ticks.
class cQuiz {
  public:
    enum class Fase { Iniziale, Domanda, Risposta, Completato, Chiuso };

    // What a key does: an answer 0-4, answer later, or nothing (the key is passed on).
    static constexpr int kTastoNessuno = -1;
    static constexpr int kTastoRispDopo = 5;
    static constexpr int kTastoAnnulla = 6; // Ctrl+Z
    static int AzioneTasto(int nTasto, Qt::KeyboardModifiers eModificatori, int nNumRisposte);

    cQuiz(cStato& stato, IVistaQuiz& vista);

    // Candidate's actions and window events.
    void InizializzaTest();
    void Rispondi(int k);
    void RispondiDopo();
    void MostraRispostaCorretta();
    void CambiaSegno();
    void LeggiBrano();
    void RegistraSessione();
    // Takes the last answer back ("Annulla risposta", Ctrl+Z): the question is shown again
    // unanswered, the score, the counters on screen, the statistics records and the
    // recovery copy are as before the answer, and the activity log gets an "ANN:" line.
    // Possible only while the question shown after that answer waits, with nothing else
    // done since, and not once the time has run out.
    void AnnullaRisposta();
    bool PuoAnnullare() const;
    // The candidate closes the window: while a question waits, asks whether to leave the
    // test (No keeps it open: false). Leaving ends the test: its recovery copy is deleted.
    bool ChiediChiusura();
    // Countdown tick (once a second while the clock runs).
    void TickConteggio();
    // Colour states found by the pointer tracking.
    void ImpostaStati(const cLayoutQuiz::Stati& aStati);
    // The window closes: the test objects are released; nothing is asked or saved.
    void Chiudi();

    // Internal steps, reachable for tests.
    void ProssimoQuesito(bool senzaConteggio);
    void MostraQuesito(std::int32_t n, bool senzaConteggio);
    void AggiornaContatore(std::int32_t n);
    void AggiornaTempo(bool iniziale);
    void AggiornaErrata();
    void ScriviLog(const QString& sRiga);

    // State.
    std::int32_t nCorrente = 0;
    std::int32_t nIndovinate = 0;
    std::int32_t nPassate = 0;
    std::int32_t nLunghezzaTesto = 0;
    std::int32_t nOre = 0, nMinuti = 0, nSecondi = 0;

    const cSchermoQuiz& Schermo() const { return m_schermo; }
    Fase FaseCorrente() const { return m_fase; }
    std::int32_t NumRisposte() const { return m_nNumRisposte; }
    const cQuesito* QuesitoCorrente() const { return m_quesito.get(); }
    // The test's theme (the first registered one when none was chosen).
    const cTema& Tema() const { return m_tema; }
    bool ConteggioAttivo() const { return m_conteggio; }
    bool TempoScaduto() const { return m_tempoScaduto; }
    // The counters as they stand (what the recovery copy and an answer's command keep).
    cStatoTest StatoTest() const;
    // The answer that can be taken back, if any.
    const std::optional<cComandoRisposta>& RispostaAnnullabile() const { return m_annullabile; }

  private:
    cRecordSpec LeggiRecord(std::int32_t nCodice) const;
    void ScriviRecord(std::int32_t nCodice, const cRecordSpec& oRecord);
    std::int32_t PrimoSenzaRisposta() const;
    void Completa();
    void Messaggio(const QString& sTitolo, const QString& sTesto, QMessageBox::Icon eIcona);
    void AvvisaStatistiche(const QString& sMotivo);
    bool InAttesa() const { return m_fase == Fase::Domanda; }
    // The recovery copy brought up to date; a failure is told once per test.
    void AggiornaCopia();
    // Whatever the candidate does next, the last answer stays given.
    void LasciaAnnullamento();

    cStato& m_stato;
    IVistaQuiz& m_vista;
    cSchermoQuiz m_schermo;
    Fase m_fase = Fase::Iniziale;
    std::shared_ptr<cQuesito> m_quesito;
    cTema m_tema;
    std::int32_t m_nNumRisposte = 4;
    bool m_conteggio = false;
    bool m_tempoScaduto = false;
    bool m_erroreStatisticheSegnalato = false;
    bool m_erroreLogSegnalato = false;
    bool m_erroreCopiaSegnalato = false;
    // The correct answer of the question on screen has been shown (reveal button, or the
    // outcome of an answer taken back): the passage window may show the explanation too.
    bool m_rivelata = false;
    // The view counted by the last display, for the command of the answer before it.
    cImmagineRecord m_ultimaVista;
    // The last answer while it can be taken back, its question and the screen as it was.
    std::optional<cComandoRisposta> m_annullabile;
    std::shared_ptr<cQuesito> m_quesitoAnnullabile;
    cSchermoQuiz m_schermoAnnullabile;
};

} // namespace verinto
