#include "iinterazione.h"

#include <QAbstractButton>
#include <QFileDialog>

QMessageBox::StandardButton cInterazioneQt::Messaggio(QWidget* pGenitore, const QString& sTitolo,
                                                      const QString& sTesto, QMessageBox::Icon eIcona,
                                                      QMessageBox::StandardButtons ePulsanti,
                                                      QMessageBox::StandardButton ePredefinito) {
    QMessageBox box(eIcona, sTitolo, sTesto, ePulsanti, pGenitore);
    if (ePredefinito != QMessageBox::NoButton) box.setDefaultButton(ePredefinito);
    // The buttons in Italian whatever translations the system has.
    const std::pair<QMessageBox::StandardButton, const char*> testi[] = {
        {QMessageBox::Yes, "S\u00ec"}, {QMessageBox::No, "No"}, {QMessageBox::Cancel, "Annulla"}, {QMessageBox::Ok, "OK"}};
    for (const auto& [pulsante, testo] : testi)
        if (QAbstractButton* b = box.button(pulsante)) b->setText(QString::fromUtf8(testo));
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString cInterazioneQt::ApriFile(QWidget* pGenitore, const QString& sTitolo, const QString& sFiltro) {
    return QFileDialog::getOpenFileName(pGenitore, sTitolo, QString(), sFiltro);
}

QString cInterazioneQt::SalvaFile(QWidget* pGenitore, const QString& sTitolo, const QString& sFiltro) {
    // The name is taken as typed: no extension added, an existing file replaced.
    QFileDialog dialog(pGenitore, sTitolo, QString(), sFiltro);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString());
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}
