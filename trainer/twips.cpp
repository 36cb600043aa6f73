#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

int TwipsInPixel(int nTwips, const QWidget* pWidget) {
    const QScreen* schermo = pWidget ? pWidget->screen() : nullptr;
    if (!schermo) schermo = QGuiApplication::primaryScreen();
    const double dpi = schermo ? schermo->logicalDotsPerInch() : 96.0;
    return static_cast<int>(std::lround(nTwips * (dpi > 0 ? dpi : 96.0) / 1440.0));
}
