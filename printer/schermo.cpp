#include "schermo.h"

#include "twips.h"

#include <QPalette>
#include <QWidget>

namespace quadrello {

namespace Schermo {

int Px(double dTwips) {
    return comune::TwipsInPixel(dTwips);
}

QRect Rett(double x, double y, double w, double h) {
    return QRect(Px(x), Px(y), Px(w), Px(h));
}

QFont Arial(double dPunti, bool bGrassetto) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(dPunti);
    font.setBold(bGrassetto);
    return font;
}

void Sfondo(QWidget* pWidget, const QColor& colore) {
    QPalette p = pWidget->palette();
    p.setColor(QPalette::Window, colore);
    pWidget->setPalette(p);
    pWidget->setAutoFillBackground(true);
}

void ColoreTesto(QWidget* pWidget, const QColor& colore) {
    QPalette p = pWidget->palette();
    p.setColor(QPalette::WindowText, colore);
    p.setColor(QPalette::Text, colore);
    pWidget->setPalette(p);
}

void Casella(QWidget* pCasella) {
    QPalette p = pCasella->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    pCasella->setPalette(p);
}

} // namespace Schermo

} // namespace quadrello
