#include "frmnuovoconcorso.h"

#include "cprofilipersonali.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace verinto {

frmNuovoConcorso::frmNuovoConcorso(const cProfiliPersonali& oProfili, const cFileProfilo& oFile,
                                   QWidget* pGenitore)
    : QDialog(pGenitore), m_profili(oProfili) {
    setObjectName(QStringLiteral("frmNuovoConcorso"));
    setWindowTitle(QStringLiteral("Aggiungi concorso"));
    const QFileInfo file(oFile.Origine);

    lblFile = new QLabel(QStringLiteral("Banca: %1  -  %2 quesiti, %3 argomenti")
                             .arg(file.fileName())
                             .arg(oFile.Quesiti)
                             .arg(oFile.Argomenti),
                         this);
    lblFile->setObjectName(QStringLiteral("lblFile"));

    txtCodice = new QLineEdit(this);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setMaxLength(3);
    txtCodice->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,3}")), this));
    txtCodice->setPlaceholderText(QStringLiteral("tre lettere, es. ABC"));
    connect(txtCodice, &QLineEdit::textEdited, this, [this](const QString& s) {
        const int posizione = txtCodice->cursorPosition();
        txtCodice->setText(s.toUpper());
        txtCodice->setCursorPosition(posizione);
    });
    txtDescrizione = new QLineEdit(file.completeBaseName(), this);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setMaxLength(120);
    txtDescrizione->setMinimumWidth(380);

    lblErrore = new QLabel(this);
    lblErrore->setObjectName(QStringLiteral("lblErrore"));
    lblErrore->setWordWrap(true);
    lblErrore->setStyleSheet(QStringLiteral("color: #b00000"));
    lblErrore->hide();

    auto* pulsanti = new QDialogButtonBox(this);
    cmdOK = pulsanti->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAnnulla = pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    connect(pulsanti, &QDialogButtonBox::accepted, this, &frmNuovoConcorso::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("&Codice:"), txtCodice);
    campi->addRow(QStringLiteral("&Descrizione:"), txtDescrizione);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFile);
    layout->addLayout(campi);
    layout->addWidget(lblErrore);
    layout->addWidget(pulsanti);
    txtCodice->setFocus();
}

QString frmNuovoConcorso::Codice() const {
    return cProfiliPersonali::Normalizza(txtCodice->text());
}

QString frmNuovoConcorso::Descrizione() const {
    return txtDescrizione->text().trimmed();
}

void frmNuovoConcorso::accept() {
    QString motivo = m_profili.ControllaCodice(txtCodice->text());
    QLineEdit* campo = txtCodice;
    if (motivo.isEmpty()) {
        motivo = cProfiliPersonali::ControllaDescrizione(txtDescrizione->text());
        campo = txtDescrizione;
    }
    if (!motivo.isEmpty()) {
        lblErrore->setText(motivo);
        lblErrore->show();
        campo->setFocus();
        campo->selectAll();
        return;
    }
    QDialog::accept();
}

} // namespace verinto
