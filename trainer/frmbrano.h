#pragma once

#include <QDialog>
#include <QString>

class cQuesito;
class QPlainTextEdit;
class QPushButton;

namespace verinto {

// The passage and explanation of the question on screen, in a scrollable text box.
class frmBrano : public QDialog {
    Q_OBJECT
  public:
    explicit frmBrano(QWidget* pGenitore = nullptr);

    // Set before showing. Without ConSpiegazione a question with a passage shows the passage
    // alone (its explanation would give the answer away before it is given).
    const cQuesito* Quesito = nullptr;
    bool ConSpiegazione = true;

    QPlainTextEdit* txtTesto = nullptr;
    QPushButton* cmdChiudi = nullptr;

    // The explanation, a blank line and the passage (CR LF line breaks), and the caption:
    // "Brano" when there is a passage, "Spiegazione" when only an explanation, else the
    // caption the window was created with. Without bConSpiegazione the explanation is left
    // out when there is a passage.
    struct cContenuto {
        QString Testo;
        QString Caption;
    };
    static cContenuto Contenuto(const cQuesito& oQuesito, bool bConSpiegazione = true);

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

  private:
    bool m_caricato = false;
};

} // namespace verinto
