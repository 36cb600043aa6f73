#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box the printer shows goes through here, so tests can give the answers.
class IMessaggi {
  public:
    virtual ~IMessaggi() = default;
    virtual QMessageBox::StandardButton
    Messaggio(QWidget* pGenitore, const QString& sTitolo, const QString& sTesto,
              QMessageBox::Icon eIcona, QMessageBox::StandardButtons ePulsanti = QMessageBox::Ok,
              QMessageBox::StandardButton ePredefinito = QMessageBox::NoButton) = 0;
};

// The real message boxes.
class cMessaggiQt : public IMessaggi {
  public:
    QMessageBox::StandardButton Messaggio(QWidget* pGenitore, const QString& sTitolo,
                                          const QString& sTesto, QMessageBox::Icon eIcona,
                                          QMessageBox::StandardButtons ePulsanti,
                                          QMessageBox::StandardButton ePredefinito) override {
        QMessageBox box(eIcona, sTitolo, sTesto, ePulsanti, pGenitore);
        if (ePredefinito != QMessageBox::NoButton) box.setDefaultButton(ePredefinito);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }
};
