#pragma once

#include "cprofilipersonali.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace verinto {

// The problems of a file read to become a personal profile, one a line. A file that can be
// added (warnings only) goes on with "Continua"; one that cannot is tried again with the
// options that would mend it ("Riprova"), when there are such.
class frmProblemiFile : public QDialog {
    Q_OBJECT
  public:
    frmProblemiFile(const cFileProfilo& oFile, QWidget* pGenitore = nullptr);

    QLabel* lblEsito = nullptr;
    QListWidget* lstProblemi = nullptr;
    QCheckBox* chkCompleta = nullptr;
    QCheckBox* chkSostituisci = nullptr;
    QPushButton* cmdContinua = nullptr; // "Continua" or "Riprova"
    QPushButton* cmdAnnulla = nullptr;

    // The options to read the file with again.
    Formati::cOpzioniImport Opzioni() const;

  private:
    void AggiornaPulsanti();

    Formati::cOpzioniImport m_opzioni;
    bool m_riuscito;
};

} // namespace verinto
