#include "ucselab.h"

#include "cerrore.h"
#include "frmmain.h"
#include "iinterazione.h"
#include "modglobalqd.h"
#include "progressslider.h"
#include "schermo.h"

#include <QTimer>

namespace quadrello {

ucsElab::ucsElab(frmMain& main, ModGlobalQD& g) : cPassoBase(main, g, QStringLiteral("ucsElab")) {
    Titolo(QStringLiteral("Creazione del documento in corso..."), 480);
    m_slider = new ProgressSlider(this);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->move(Schermo::Px(780), Schermo::Px(1500));
    m_timElab = new QTimer(this);
    m_timElab->setObjectName(QStringLiteral("timElab"));
    m_timElab->setSingleShot(true);
    m_timElab->setInterval(100);
    connect(m_timElab, &QTimer::timeout, this, &ucsElab::RunBuild);
}

ucsElab::~ucsElab() {
    Attach(nullptr);
}

void ucsElab::Enter() {
    m_main.EnableButtons(false, false, false);
    m_timElab->start();
}

void ucsElab::Attach(CQuadrello* pPrinter) {
    if (m_oPrinter) disconnect(m_oPrinter, nullptr, m_slider, nullptr);
    m_oPrinter = pPrinter;
    if (m_oPrinter) {
        connect(m_oPrinter, &CQuadrello::OnSetMax, m_slider, &ProgressSlider::SetBarUpper);
        connect(m_oPrinter, &CQuadrello::OnSetCurrent, m_slider, &ProgressSlider::SetBarValue);
    }
}

QString ucsElab::MessaggioErrore(int nNumero, const QString& sDescrizione) {
    if (nNumero == cErrore::kOggettoNonCreato)
        return QStringLiteral(
            "Errore in fase di creazione del documento: non è stato possibile interfacciarsi con "
            "Microsoft Word.\n\nAccertarsi che sul PC sia presente un'installazione funzionante di "
            "MS-Word (97/2000/XP/2003 o una versione successiva).");
    return QStringLiteral("Errore inaspettato in fase di creazione del documento: ") +
           QString::number(nNumero) + QStringLiteral(" - ") + sDescrizione;
}

void ucsElab::RunBuild() {
    CQuadrello* printer = m_g.g_oPrinter.get();
    std::optional<cErrore> errore;
    if (!printer) {
        errore.emplace(cErrore::kErroreInterno, QStringLiteral("nessun quesito caricato"));
    } else {
        Attach(printer);
        printer->Formato = m_g.g_nFormato;
        printer->MostraArgomenti = m_g.g_bMostraArgomenti;
        printer->MostraCodici = m_g.g_bMostraCodici;
        printer->MostraDifficolta = m_g.g_bMostraDifficolta;
        printer->StampaBraniImmagini = m_g.g_bStampaBraniImmagini;
        try {
            printer->Build();
        } catch (const cErrore& e) {
            errore = e;
        } catch (const std::exception& e) {
            errore.emplace(cErrore::kErroreInterno, QString::fromLocal8Bit(e.what()));
        }
    }
    if (errore)
        m_main.Interazione().Messaggio(&m_main, QStringLiteral("Attenzione!"),
                                       MessaggioErrore(errore->Numero, errore->Descrizione),
                                       QMessageBox::Critical);
    m_main.EnableButtons(false, false, true);
    Attach(nullptr);
    m_main.AdvanceStep();
}

} // namespace quadrello
