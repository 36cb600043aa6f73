#include "frmproblemifile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace verinto {

frmProblemiFile::frmProblemiFile(const cFileProfilo& oFile, QWidget* pGenitore)
    : QDialog(pGenitore), m_opzioni(oFile.Opzioni), m_riuscito(oFile.Riuscito) {
    setObjectName(QStringLiteral("frmProblemiFile"));
    setWindowTitle(QStringLiteral("Problemi del file"));
    const QString nome = QFileInfo(oFile.Origine).fileName();

    lblEsito = new QLabel(this);
    lblEsito->setObjectName(QStringLiteral("lblEsito"));
    lblEsito->setWordWrap(true);
    lblEsito->setText(
        m_riuscito ? QStringLiteral("Il file %1 si può aggiungere (%2 quesiti), ma ha questi "
                                    "avvisi:")
                         .arg(nome)
                         .arg(oFile.Quesiti)
                   : QStringLiteral("Il file %1 non si può aggiungere: nessun concorso è stato "
                                    "aggiunto. Questi sono i problemi da correggere:")
                         .arg(nome));

    lstProblemi = new QListWidget(this);
    lstProblemi->setObjectName(QStringLiteral("lstProblemi"));
    lstProblemi->setWordWrap(true);
    lstProblemi->setMinimumSize(560, 220);
    const QIcon errore = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon avviso = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const cProblemaFile& p : oFile.Problemi)
        new QListWidgetItem(p.Avviso ? avviso : errore, p.Testo, lstProblemi);

    // What a new attempt may change, offered only when it would help.
    chkCompleta = new QCheckBox(
        QStringLiteral("Completa le domande con meno risposte con risposte «—», mai esatte"), this);
    chkCompleta->setObjectName(QStringLiteral("chkCompleta"));
    chkCompleta->setChecked(m_opzioni.Completa);
    chkCompleta->setVisible(!m_riuscito && oFile.RisposteMancanti);
    chkSostituisci = new QCheckBox(
        QStringLiteral("Sostituisci con «?» i caratteri che una banca non può contenere"), this);
    chkSostituisci->setObjectName(QStringLiteral("chkSostituisci"));
    chkSostituisci->setChecked(m_opzioni.Sostituisci);
    chkSostituisci->setVisible(!m_riuscito && oFile.CaratteriMancanti);

    auto* pulsanti = new QDialogButtonBox(this);
    cmdContinua =
        pulsanti->addButton(m_riuscito ? QStringLiteral("Continua") : QStringLiteral("Riprova"),
                            QDialogButtonBox::AcceptRole);
    cmdContinua->setObjectName(QStringLiteral("cmdContinua"));
    cmdAnnulla =
        pulsanti->addButton(m_riuscito ? QStringLiteral("Annulla") : QStringLiteral("Chiudi"),
                            QDialogButtonBox::RejectRole);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(chkCompleta, &QCheckBox::toggled, this, &frmProblemiFile::AggiornaPulsanti);
    connect(chkSostituisci, &QCheckBox::toggled, this, &frmProblemiFile::AggiornaPulsanti);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblEsito);
    layout->addWidget(lstProblemi, 1);
    layout->addWidget(chkCompleta);
    layout->addWidget(chkSostituisci);
    layout->addWidget(pulsanti);
    AggiornaPulsanti();
    (m_riuscito ? static_cast<QWidget*>(cmdContinua) : cmdAnnulla)->setFocus();
}

void frmProblemiFile::AggiornaPulsanti() {
    if (m_riuscito) return;
    // A new attempt is worth it only with an option the last one did not have.
    const bool nuova =
        (chkCompleta->isVisibleTo(this) && chkCompleta->isChecked() && !m_opzioni.Completa) ||
        (chkSostituisci->isVisibleTo(this) && chkSostituisci->isChecked() &&
         !m_opzioni.Sostituisci);
    cmdContinua->setVisible(chkCompleta->isVisibleTo(this) || chkSostituisci->isVisibleTo(this));
    cmdContinua->setEnabled(nuova);
}

Formati::cOpzioniImport frmProblemiFile::Opzioni() const {
    Formati::cOpzioniImport o = m_opzioni;
    o.Completa = o.Completa || chkCompleta->isChecked();
    o.Sostituisci = o.Sostituisci || chkSostituisci->isChecked();
    return o;
}

} // namespace verinto
