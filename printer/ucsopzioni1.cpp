#include "ucsopzioni1.h"

#include "modglobalqd.h"
#include "schermo.h"

#include <QCheckBox>

namespace quadrello {

ucsOpzioni1::ucsOpzioni1(frmMain& main, ModGlobalQD& g)
    : cPassoBase(main, g, QStringLiteral("ucsOpzioni1")) {
    Titolo(QStringLiteral("Personalizza il contenuto del documento:"), 480);
    auto casella = [this](const QString& sNome, const QString& sTesto, double dY) {
        auto* ck = new QCheckBox(sTesto, this);
        ck->setObjectName(sNome);
        ck->setFont(Schermo::Arial(12));
        Schermo::Casella(ck);
        ck->setGeometry(Schermo::Rett(780, dY, 7980 - 780 - 120, 420));
        return ck;
    };
    m_ckArgomenti =
        casella(QStringLiteral("ckArgomenti"),
                QStringLiteral("Scrivi l'argomento accanto al testo della domanda"), 1440);
    m_ckNumeri =
        casella(QStringLiteral("ckNumeri"),
                QStringLiteral("Riporta il numero identificativo di ciascuna domanda"), 1980);
    m_ckBraniImmagini =
        casella(QStringLiteral("ckBraniImmagini"), QStringLiteral("Stampa brani e immagini"), 2520);
    m_ckDifficolta =
        casella(QStringLiteral("ckDifficolta"),
                QStringLiteral("Riporta il livello di difficoltà di ciascuna domanda"), 3060);
}

void ucsOpzioni1::Enter() {
    m_ckArgomenti->setChecked(m_g.g_bMostraArgomenti);
    m_ckNumeri->setChecked(m_g.g_bMostraCodici);
    m_ckDifficolta->setChecked(m_g.g_bMostraDifficolta);
    m_ckBraniImmagini->setChecked(m_g.g_bStampaBraniImmagini);
    for (QCheckBox* ck : {m_ckArgomenti, m_ckDifficolta}) {
        ck->setChecked(false);
        ck->hide();
    }
}

bool ucsOpzioni1::Validate() {
    m_g.g_bMostraArgomenti = m_ckArgomenti->isChecked();
    m_g.g_bMostraCodici = m_ckNumeri->isChecked();
    m_g.g_bMostraDifficolta = m_ckDifficolta->isChecked();
    m_g.g_bStampaBraniImmagini = m_ckBraniImmagini->isChecked();
    return true;
}

} // namespace quadrello
