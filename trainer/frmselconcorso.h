#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace verinto {

class cStato;

// The competition selection window: one row per profile of the catalogue; choosing one
// opens the set-up screen. The user's own profiles are added and removed here.
class frmSelConcorso : public QDialog {
    Q_OBJECT
  public:
    explicit frmSelConcorso(cStato& stato, QWidget* pGenitore = nullptr);

    QTreeWidget* lvLista = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdAggiungi = nullptr;
    QPushButton* cmdRimuovi = nullptr; // enabled on a personal profile

    // The stored choice read when the window opened.
    const QString& CodiceLetto() const { return m_codiceLetto; }

  private slots:
    void Conferma();
    void AggiungiConcorso();
    void RimuoviConcorso();
    void AggiornaRimuovi();

  private:
    // sCodice: the row to select (empty: the stored choice).
    void RiempiListaConcorsi(const QString& sCodice = {});
    QString CodiceCorrente() const;
    void SelezionaConcorso(const QString& sRiga);

    cStato& m_stato;
    QString m_codiceLetto;
};

} // namespace verinto
