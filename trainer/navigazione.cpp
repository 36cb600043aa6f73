#include "navigazione.h"

#include "cstato.h"
#include "frmmain.h"
#include "frmstart.h"
#include "frmstatistiche.h"
#include "iinterazione.h"

// Each function opens its window; a window not built yet says so.
namespace Navigazione {

void ApriImpostazioni(cStato& stato) {
    auto* finestra = new frmStart(stato);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->show();
}

void ApriQuiz(cStato& stato) {
    auto* finestra = new frmMain(stato);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->showMaximized();
    finestra->Avvia();
}

void ApriStatistiche(cStato& stato, QWidget* pGenitore) {
    frmStatistiche finestra(stato, pGenitore);
    finestra.exec();
}

} // namespace Navigazione
