#pragma once

#include "ctema.h"

#include <QDialog>
#include <QPoint>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;

namespace verinto {

// The outcome of one answer: a green or red band with "Risposta esatta!" or "Risposta
// errata!" and, when wrong, the correct letter. Modal, placed over the runner window.
class frmMessage : public QDialog {
    Q_OBJECT
  public:
    explicit frmMessage(QWidget* pGenitore = nullptr);

    // Set before showing.
    QWidget* MainForm = nullptr;
    // The runner's scale, and where its page starts inside the runner's client area
    // (pixels): the window stands on the left band as the layout does.
    double Scala = 1.0;
    QPoint Origine;
    std::int32_t RispostaCorretta = 0;
    std::int32_t RispostaData = 0;

    QFrame* picBand = nullptr;
    QLabel* lbRiga1 = nullptr;
    QLabel* lbRiga2 = nullptr;
    QPushButton* cmdOK = nullptr;

    struct cEsito {
        Colore Banda = 0;
        QString Riga1;
        QString Riga2;
    };
    static cEsito Esito(std::int32_t nRispostaCorretta, std::int32_t nRispostaData);

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

  private:
    void Carica();
    bool m_caricato = false;
};

} // namespace verinto
