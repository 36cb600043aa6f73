#include "frmmessage.h"

#include "carattere.h"
#include "twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace verinto {

frmMessage::frmMessage(QWidget* pGenitore)
    : QDialog(pGenitore, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("Esito risposta"));
    const auto px = [this](int t) { return comune::TwipsInPixel(t, this); };
    setFixedSize(px(2595), px(1575));

    picBand = new QFrame(this);
    picBand->setObjectName(QStringLiteral("picBand"));
    picBand->setFrameShape(QFrame::NoFrame);
    picBand->setAutoFillBackground(true);
    picBand->setGeometry(px(-390), px(150), px(5295), px(495));

    lbRiga1 = new QLabel(picBand);
    lbRiga1->setObjectName(QStringLiteral("lbRiga1"));
    lbRiga1->setTextFormat(Qt::PlainText);
    lbRiga1->setFont(Carattere(QStringLiteral("Tahoma"), 14.25, true));
    lbRiga1->move(px(540), px(60));

    lbRiga2 = new QLabel(this);
    lbRiga2->setObjectName(QStringLiteral("lbRiga2"));
    lbRiga2->setTextFormat(Qt::PlainText);
    lbRiga2->setFont(Carattere(QStringLiteral("Tahoma"), 8.25, true));
    lbRiga2->move(px(90), px(750));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(600), px(1110), px(1365), px(345));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

frmMessage::cEsito frmMessage::Esito(std::int32_t nRispostaCorretta, std::int32_t nRispostaData) {
    if (nRispostaData == nRispostaCorretta)
        return {ColoreRGB(192, 255, 192), QStringLiteral("Risposta esatta!"), {}};
    return {ColoreRGB(255, 32, 32), QStringLiteral("Risposta errata!"),
            QStringLiteral("La risposta corretta è la '") + QChar(u'A' + (nRispostaCorretta - 1)) +
                QStringLiteral("'")};
}

void frmMessage::Carica() {
    if (MainForm) {
        const QPoint angolo = MainForm->frameGeometry().topLeft() + Origine;
        const auto px = [this](int t) { return comune::TwipsInPixel(t, this); };
        move(angolo.x() + px(static_cast<int>(std::lround(100 * Scala))),
             angolo.y() + px(static_cast<int>(std::lround(3200 * Scala))));
    }
    const cEsito esito = Esito(RispostaCorretta, RispostaData);
    QPalette p = picBand->palette();
    p.setColor(QPalette::Window, QColore(esito.Banda));
    picBand->setPalette(p);
    lbRiga1->setText(esito.Riga1);
    lbRiga1->adjustSize();
    lbRiga2->setText(esito.Riga2);
    lbRiga2->adjustSize();
}

void frmMessage::showEvent(QShowEvent* e) {
    if (!m_caricato) {
        m_caricato = true;
        Carica();
    }
    QDialog::showEvent(e);
}

void frmMessage::done(int r) {
    MainForm = nullptr;
    QDialog::done(r);
}

} // namespace verinto
