#include "modscala.h"

#include <QFrame>
#include <QWidget>
#include <cmath>

namespace verinto::ModScala {

namespace {

int Scala(int n, double dScala) {
    return static_cast<int>(std::lround(n * dScala));
}

void ScalaCarattere(QWidget* w, double dScala) {
    QFont f = w->font();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * dScala);
    else
        f.setPixelSize(Scala(f.pixelSize(), dScala));
    w->setFont(f);
}

// The elements the window placed itself: its own children, and those of the plain panels
// among them. What a control lays out inside itself (a text box's scroll bars) follows the
// control.
void ScalaElementi(QWidget* pGenitore, double dScala) {
    for (QObject* o : pGenitore->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        if (w->testAttribute(Qt::WA_SetFont)) ScalaCarattere(w, dScala);
        const QRect r = w->geometry();
        const int sinistra = Scala(r.left(), dScala), alto = Scala(r.top(), dScala);
        w->setGeometry(sinistra, alto, Scala(r.left() + r.width(), dScala) - sinistra,
                       Scala(r.top() + r.height(), dScala) - alto);
        const QMetaObject* classe = w->metaObject();
        if (classe == &QWidget::staticMetaObject || classe == &QFrame::staticMetaObject)
            ScalaElementi(w, dScala);
    }
}

} // namespace

void ScalaFinestra(QWidget* pFinestra, double dScala) {
    if (!pFinestra || dScala == 1.0 || dScala <= 0) return;
    // The window's own font first: every element without one of its own inherits it.
    ScalaCarattere(pFinestra, dScala);
    ScalaElementi(pFinestra, dScala);
    const QSize misura(Scala(pFinestra->width(), dScala), Scala(pFinestra->height(), dScala));
    if (pFinestra->minimumSize() == pFinestra->maximumSize())
        pFinestra->setFixedSize(misura);
    else
        pFinestra->resize(misura);
}

} // namespace verinto::ModScala
