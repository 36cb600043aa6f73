#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Every modal question the trainer asks goes through here, so tests can script the answers
// and check what was asked.
class IInterazione {
  public:
    virtual ~IInterazione() = default;

    virtual QMessageBox::StandardButton Messaggio(QWidget* pGenitore, const QString& sTitolo,
                                                  const QString& sTesto, QMessageBox::Icon eIcona,
                                                  QMessageBox::StandardButtons ePulsanti = QMessageBox::Ok,
                                                  QMessageBox::StandardButton ePredefinito = QMessageBox::NoButton) = 0;

    // Empty when the user cancels. sFiltro in Qt's form, e.g. "Test in sospeso (*.test)".
    virtual QString ApriFile(QWidget* pGenitore, const QString& sTitolo, const QString& sFiltro) = 0;
    virtual QString SalvaFile(QWidget* pGenitore, const QString& sTitolo, const QString& sFiltro) = 0;
};

// The real dialogs.
class cInterazioneQt : public IInterazione {
  public:
    QMessageBox::StandardButton Messaggio(QWidget* pGenitore, const QString& sTitolo, const QString& sTesto,
                                          QMessageBox::Icon eIcona, QMessageBox::StandardButtons ePulsanti,
                                          QMessageBox::StandardButton ePredefinito) override;
    QString ApriFile(QWidget* pGenitore, const QString& sTitolo, const QString& sFiltro) override;
    QString SalvaFile(QWidget* pGenitore, const QString& sTitolo, const QString& sFiltro) override;
};
