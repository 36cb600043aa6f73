#include "schermo.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace Schermo {

int Px(double dTwips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return static_cast<int>(std::lround(dTwips * dpi / 1440.0));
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

} // namespace Schermo
