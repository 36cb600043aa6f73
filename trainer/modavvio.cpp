#include "modavvio.h"

#include "cprofilipersonali.h"
#include "cstato.h"
#include "frmselconcorso.h"
#include "modimpostazioni.h"

namespace verinto {

namespace ModAvvio {

void Main(cStato& stato) {
    // Files are reached through Qt and the standard library: nothing to prepare. The
    // themes are registered by cStato itself.
    stato.gTitolo = kTitoloEdizione;
    CaricaConcorsi(stato);
    auto* finestra = new frmSelConcorso(stato);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->show();
}

const std::vector<cConcorso>& ConcorsiEdizione() {
    static const std::vector<cConcorso> concorsi{
        {QStringLiteral("IAM"),
         QStringLiteral("Istruttore amministrativo  -  300 posti"),
         QStringLiteral("vr_iam.dat"),
         {},
         0},
        {QStringLiteral("PMU"),
         QStringLiteral("Istruttore di Polizia municipale  -  300 posti"),
         QStringLiteral("vr_pmu.dat"),
         {},
         0},
        {QStringLiteral("FAM"),
         QStringLiteral("Funzionario amministrativo  -  110 posti"),
         QStringLiteral("vr_fam.dat"),
         {},
         0},
        {QStringLiteral("FEF"),
         QStringLiteral("Funzionario economico finanziario  -  10 posti"),
         QStringLiteral("vr_fef.dat"),
         {},
         0},
        {QStringLiteral("ARC"),
         QStringLiteral("Architetto  -  136 posti"),
         QStringLiteral("vr_arc.dat"),
         {},
         0},
        {QStringLiteral("ING"),
         QStringLiteral("Ingegnere  -  87 posti"),
         QStringLiteral("vr_ing.dat"),
         {},
         0},
        {QStringLiteral("ISI"),
         QStringLiteral("Esperto sviluppo servizi informatici e telematici  -  197 posti"),
         QStringLiteral("vr_isi.dat"),
         {},
         0},
    };
    return concorsi;
}

bool CodiceEdizione(const QString& sCodice) {
    for (const cConcorso& c : ConcorsiEdizione())
        if (c.Codice == sCodice) return true;
    return false;
}

void CaricaConcorsi(cStato& stato) {
    stato.gConcorsi.clear();
    for (const cConcorso& c : ConcorsiEdizione())
        AggiungiConcorso(stato, c.Codice, c.Descrizione, c.NomeFile, c.URL, c.Dimensione);
    // The user's own profiles, kept in the settings, after the edition's.
    const cProfiliPersonali profili(stato.Impostazioni, stato.Cartelle);
    for (const cProfiloPersonale& p : profili.Elenco())
        AggiungiConcorso(stato, p.Codice, p.Descrizione, p.NomeFile(), {}, 0);
}

void AggiungiConcorso(cStato& stato, const QString& sCodice, const QString& sDescrizione,
                      const QString& sNomeFile, const QString& sURL, std::int32_t nDimensione) {
    stato.gConcorsi.push_back(cConcorso{sCodice, sDescrizione, sNomeFile, sURL, nDimensione});
}

bool SelezionaConcorso(cStato& stato, const QString& sRiga, const QString& sCodiceLetto) {
    stato.gNomeFileConcorso.clear();
    const QString riga = sRiga.trimmed();
    for (const cConcorso& concorso : stato.gConcorsi) {
        if (concorso.Codice.trimmed() != riga) continue;
        ModImpostazioni::Scrivi(stato.Impostazioni, QStringLiteral("CodConcorso"), concorso.Codice);
        if (concorso.Codice != sCodiceLetto)
            ModImpostazioni::Scrivi(stato.Impostazioni, QStringLiteral("Argomento"),
                                    QStringLiteral("0"));
        stato.gNomeFileConcorso = concorso.NomeFile;
        stato.gTitolo = kTitoloEdizione + QStringLiteral(" - ") + concorso.Descrizione;
        break;
    }
    return !stato.gNomeFileConcorso.isEmpty();
}

} // namespace ModAvvio

} // namespace verinto
