#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace verinto {

class cProfiliPersonali;
struct cFileProfilo;

// The code and description of a new personal profile. OK is taken only with a code of three
// letters not in use and a description; otherwise the reason is shown and the field waits.
class frmNuovoConcorso : public QDialog {
    Q_OBJECT
  public:
    frmNuovoConcorso(const cProfiliPersonali& oProfili, const cFileProfilo& oFile,
                     QWidget* pGenitore = nullptr);

    QLabel* lblFile = nullptr;
    QLineEdit* txtCodice = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    QLabel* lblErrore = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    QString Codice() const;
    QString Descrizione() const;

  public slots:
    void accept() override;

  private:
    const cProfiliPersonali& m_profili;
};

} // namespace verinto
