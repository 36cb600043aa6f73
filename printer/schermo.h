#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace quadrello {

// Layout measures of the printer's windows: twips (1/1440 inch) turned into pixels (the
// shared conversion, on the primary screen), the Arial faces and the colours of the wizard.
namespace Schermo {

int Px(double dTwips);
QRect Rett(double x, double y, double w, double h);
QFont Arial(double dPunti, bool bGrassetto = false);
void Sfondo(QWidget* pWidget, const QColor& colore);
void ColoreTesto(QWidget* pWidget, const QColor& colore);
// A check box on the steps' dark background: white text beside a white box whose tick is
// drawn dark, so that its state reads at a glance.
void Casella(QWidget* pCasella);

inline const QColor kSfondoFinestra{0, 112, 208};
inline const QColor kSfondoIntestazione{128, 128, 255};
inline const QColor kSfondoPasso{0, 96, 160};

} // namespace Schermo

} // namespace quadrello
