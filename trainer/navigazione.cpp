#include "navigazione.h"

#include "cstato.h"
#include "frmmain.h"
#include "frmprogressi.h"
#include "frmstart.h"
#include "frmstatistiche.h"

#include <QScreen>

namespace verinto {

namespace Navigazione {

void ApriImpostazioni(cStato& stato) {
    auto* finestra = new frmStart(stato);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->show();
}

void ApriQuiz(cStato& stato) {
    auto* finestra = new frmMain(stato);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    // Sized to the screen first: without a window manager a maximise request does nothing.
    if (const QScreen* schermo = finestra->screen())
        finestra->setGeometry(schermo->availableGeometry());
    finestra->showMaximized();
    finestra->Avvia();
}

void ApriStatistiche(cStato& stato, QWidget* pGenitore) {
    frmStatistiche finestra(stato, pGenitore);
    finestra.exec();
}

void ApriProgressi(cStato& stato, QWidget* pGenitore) {
    frmProgressi finestra(stato, pGenitore);
    finestra.exec();
}

} // namespace Navigazione

} // namespace verinto
