#include "modripresa.h"

#include "ansi.h"
#include "ccartelle.h"
#include "costruzionetest.h"
#include "csessione.h"
#include "cstato.h"
#include "filesessione.h"
#include "iinterazione.h"
#include "modfile.h"
#include "modsessione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace verinto {

namespace ModRipresa {
namespace {

// The profile's code in lower case ("iam"); the bank's base name for a bank the catalogue
// does not list.
QString CodiceProfilo(const cStato& stato, const QString& sNomeBanca) {
    for (const cConcorso& concorso : stato.gConcorsi)
        if (concorso.NomeFile == sNomeBanca) return concorso.Codice.trimmed().toLower();
    return QFileInfo(sNomeBanca).completeBaseName().toLower();
}

} // namespace

QString Percorso(const cStato& stato, const QString& sNomeBanca) {
    if (stato.CartellaDatiUtente.isEmpty() || sNomeBanca.isEmpty()) return {};
    const QString nome =
        QStringLiteral("ripresa_") + CodiceProfilo(stato, sNomeBanca) + QStringLiteral(".test");
    if (!comune::cCartelle::NomeSemplice(nome)) return {};
    return QDir(stato.CartellaDatiUtente).filePath(nome);
}

comune::cEsito Scrivi(const cStato& stato, const cStatoTest& oStatoTest) {
    const QString percorso = Percorso(stato, stato.gNomeFileDati);
    if (percorso.isEmpty()) return comune::cEsito::Fatto();
    if (!QDir().mkpath(stato.CartellaDatiUtente))
        return comune::cEsito::Fallito(
            QStringLiteral("la cartella %1 non si può creare")
                .arg(QDir::toNativeSeparators(stato.CartellaDatiUtente)));
    QByteArray testo = ModSessione::TestoSessione(stato, oStatoTest.nCorrente);
    testo += QByteArray::fromStdString(
        cSessione::RigaRipresa({oStatoTest.nPassate, oStatoTest.nSecondiRimasti}) + "\r\n");
    return comune::ModFile::Scrivi(percorso, testo);
}

void Elimina(const cStato& stato) {
    const QString percorso = Percorso(stato, stato.gNomeFileDati);
    if (!percorso.isEmpty()) QFile::remove(percorso);
}

bool OffriRipresa(cStato& stato, ISchermoStart& oSchermo) {
    const QString percorso = Percorso(stato, stato.gNomeFileConcorso);
    if (percorso.isEmpty() || !QFileInfo::exists(percorso)) return false;
    QWidget* finestra = oSchermo.Finestra();

    const comune::FileSessione::cLettura letta = comune::FileSessione::Leggi(percorso);
    const cSessione& s = letta.Sessione;
    QString errore;
    if (!letta.Esito)
        errore = letta.Esito.Motivo;
    else if (s.Esito != cSessione::eEsito::Ok || s.Vecchia)
        errore = QStringLiteral("la copia del test interrotto non è una sessione di questo "
                                "programma");
    else if (comune::DaAnsi(s.NomeFileBanca) != stato.gNomeFileConcorso)
        errore = QStringLiteral("la copia del test interrotto è dell'archivio %1")
                     .arg(comune::DaAnsi(s.NomeFileBanca));
    else if (!s.Errore.empty())
        errore = QString::fromStdString(s.Errore);
    else if (!s.Ripresa)
        errore = QStringLiteral("la copia non dice a che punto era il test");
    if (!errore.isEmpty()) {
        ModSessione::ErroreCaricamento(stato, finestra, errore);
        QFile::remove(percorso);
        return false;
    }

    // Field 0 is when the copy was last written: the last thing done in that test.
    const QString quando = s.Campi.empty() || s.Campi[0].empty()
                               ? stato.DataOraGenerale(QFileInfo(percorso).lastModified())
                               : comune::DaAnsi(s.Campi[0]);
    const auto risposta = stato.Interazione.Messaggio(
        finestra, QStringLiteral("Verinto"),
        QStringLiteral("È stato trovato un test interrotto il ") + quando +
            QStringLiteral(". Vuoi riprenderlo?"),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (risposta == QMessageBox::Yes &&
        ModSessione::CaricaSessioneDaFile(stato, oSchermo, percorso, true))
        return true; // the runner has the copy now and keeps it up to date
    // Declined, or it could not be resumed (the loader has said why): asked again, it would
    // only fail again.
    QFile::remove(percorso);
    return false;
}

} // namespace ModRipresa

} // namespace verinto
