#pragma once

#include "costruzionetest.h"
#include "imodalprocess.h"
#include "valoristart.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace verinto {

class cStato;

// The set-up screen: topic, order, number, time limit, options and theme of the next test,
// remembered between runs; the home screen once a profile has been chosen.
class frmStart : public QWidget, public IModalProcess, public ISchermoStart {
    Q_OBJECT
  public:
    // Load: lists filled, topics of the bank in use; the stored settings come at the first
    // activation.
    explicit frmStart(cStato& stato, QWidget* pGenitore = nullptr);

    QLabel* lbArgomenti = nullptr;
    QListWidget* lstArgomenti = nullptr;
    QComboBox* cbOrdine = nullptr;
    QComboBox* cbNumero = nullptr;
    QLabel* lbHdrNumeroIniziale = nullptr;
    QLineEdit* txtNumeroIniziale = nullptr;
    QCheckBox* ckDontMixAnswers = nullptr;
    QCheckBox* ckRecordBad = nullptr;
    QCheckBox* ckLowerCase = nullptr;
    QPushButton* ckAbilitaTempo = nullptr;
    QWidget* picBack = nullptr;
    QLineEdit* txtOre = nullptr;
    QLineEdit* txtMin = nullptr;
    QComboBox* cbTema = nullptr;
    QPushButton* cmdInizia = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdCarica = nullptr;
    QPushButton* cmdStatistiche = nullptr;
    QPushButton* cmdProgressi = nullptr;
    QPushButton* cmdEsci = nullptr;
    QTimer* timRestarter = nullptr;
    QTimer* timLanciaStampa = nullptr;

    bool PrimaVisualizzazione() const { return m_primaVisualizzazione; }
    bool SessioneCaricata() const { return m_sessioneCaricata; }

    void CaricaArgomenti(const QString& sNomeFile, bool bTuttiGliArgomenti);
    void RipristinaImpostazioni();
    void SalvaImpostazioni();
    void AggiornaControlli();
    void LeggiArgomento();
    void ScegliTema();
    // The screen's values as plain data, and back onto the controls.
    cValoriStart Valori() const override;
    void ApplicaValori(const cValoriStart& oValori);

    // ISchermoStart: what test building asks of the screen.
    QWidget* Finestra() override { return this; }
    void EseguiEstrazioneModale() override;
    void ImpostaSessioneCaricata(bool bValore) override { m_sessioneCaricata = bValore; }
    void RiavviaImpostazioni() override;
    void ChiudiEApriQuiz() override;

    // IModalProcess: the build of the test.
    bool AbortAllowed() const override { return false; }
    QString WindowCaption() const override { return {}; }
    QString WindowText() const override { return cCostruzioneTest::kTestoModale; }
    void Execute() override;
    void Abort() override {}

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private slots:
    void PrimaAttivazione();
    void Inizia();
    void Stampa();
    void Statistiche();
    void Progressi();
    void Riavvia();
    // "Carica un test in sospeso", and the printer start of a print hand-off (first tick).
    void CaricaSessione();
    void LanciaStampa();

  private:
    void CreaControlli();
    void RiempiElenchi();

    cStato& m_stato;
    cCostruzioneTest m_costruzione;
    bool m_primaVisualizzazione = true;
    bool m_sessioneCaricata = false;
};

} // namespace verinto
