#pragma once

#include "bankreader.h"
#include "valoristart.h"

#include <QString>

class QWidget;

namespace verinto {

class cStato;

// What test building needs of the set-up screen besides its values.
class ISchermoStart {
  public:
    virtual ~ISchermoStart() = default;
    virtual cValoriStart Valori() const = 0;
    virtual QWidget* Finestra() = 0; // parent of the messages
    // The build (cCostruzioneTest::Esegui) under the modal progress window.
    virtual void EseguiEstrazioneModale() = 0;
    virtual void ImpostaSessioneCaricata(bool bValore) = 0;
    virtual void RiavviaImpostazioni() = 0;
    // Closes the screen (which stores its settings) and opens the quiz runner.
    virtual void ChiudiEApriQuiz() = 0;
};

enum class eModoTest { Avvio, Stampa };

// The time limit read from the screen.
struct cTempoLimite {
    enum eEsito { Valido, OreErrate, MinutiErrati };
    eEsito Esito = Valido;
    int Ore = 0;
    int Minuti = 0;
};

// Turns the set-up screen's choices into the test: validation and messages, the shared
// test settings, and the build of the question list.
class cCostruzioneTest {
  public:
    static constexpr int kMassimoStampa = 1000;
    inline static const QString kTestoModale = QStringLiteral("Estrazione quesiti in corso...");

    explicit cCostruzioneTest(cStato& stato) : m_stato(stato) {}

    // Validates the screen, copies its choices into the shared settings, builds the test
    // under the progress window, then opens the runner (start) or hands the test to the
    // printer (print).
    void AvviaTest(eModoTest eModo, ISchermoStart& oSchermo);

    // The long operation: the "DOM:" line of the activity log, then EstraiQuesiti.
    void Esegui();
    // gDocumento, gRecordBase and gQuesiti from the shared settings. How the bank read goes
    // is kept for the caller (a bank that could not be held in memory leaves no questions).
    void EstraiQuesiti();
    BankReader::eEsito EsitoLettura() const { return m_esitoLettura; }
    // The loading error's description when the bank ran out of memory, else empty.
    QString DescrizioneErroreLettura() const;
    // The notice of the questions the loaded bank leaves out of every test, given once per
    // bank and run: empty when there are none or the candidate was told already.
    QString AvvisoQuesitiEsclusi();
    // gRecordBase opened on the bank's statistics file, created first when missing.
    void ApriStatistiche();

    void LeggiArgomento(const cValoriStart& oValori);
    void ScegliTema(int nIndiceTema);
    static void ImpostaEsame(cStato& stato);

    // Hours and minutes of a ticked time box (whole numbers, blanks ignored, empty = 0;
    // minutes of 60 or more carried into hours); no limit when the box is not ticked.
    static cTempoLimite LeggiTempoLimite(bool bAbilitato, const QString& sOre,
                                         const QString& sMinuti);

  private:
    cStato& m_stato;
    BankReader::eEsito m_esitoLettura = BankReader::eEsito::Letto;
};

} // namespace verinto
