#include "modsessione.h"

#include "ansi.h"
#include "costruzionetest.h"
#include "cripresasessione.h"
#include "csessione.h"
#include "cstato.h"
#include "filesessione.h"
#include "iinterazione.h"
#include "modfile.h"
#include "textnumber.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace verinto {

namespace ModSessione {
namespace {

// A folder that exists, is no link, belongs to this user and is open to this user only.
bool CartellaPrivata(const QString& sCartella) {
    const QFileInfo info(sCartella);
    if (sCartella.isEmpty() || !info.isDir() || info.isSymLink()) return false;
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::getuid()) return false;
    const auto privata = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if ((info.permissions() & ~(privata | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)) !=
        0)
        return QFile::setPermissions(sCartella, privata);
#endif
    return true;
}

QString CartellaStampa() {
    // The session's runtime folder is private by rule (Qt checks and mends it).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (CartellaPrivata(runtime)) return runtime;
    // Else a folder of our own in the temporary folder, named after the user and made
    // private before anything is written into it.
    QString nome = QStringLiteral("verinto");
#ifdef Q_OS_UNIX
    nome += QLatin1Char('-') + QString::number(::getuid());
#endif
    const QString cartella =
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(nome);
    if (!QFileInfo(cartella).exists())
        QDir().mkdir(cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return CartellaPrivata(cartella) ? cartella : QString();
}

} // namespace

QString PercorsoFileStampa(cStato&) {
    const QString cartella = CartellaStampa();
    if (cartella.isEmpty()) return {};
    return QDir(cartella).filePath(comune::FileSessione::kNomeFileStampa);
}

QByteArray TestoSessione(const cStato& stato, std::int32_t nPosizione) {
    QString codici;
    for (const auto& q : stato.gQuesiti)
        codici += QString::number(q->Codice) + QLatin1Char(';');
    const QStringList righe{comune::FileSessione::kIntestazione,
                            stato.RigaImpostazioni(),
                            QString::number(nPosizione),
                            codici,
                            QString::fromStdString(stato.gQuesiti.RisposteDate()),
                            QString::fromStdString(stato.gQuesiti.RisposteCorrette())};
    std::string testo;
    for (const auto& riga : righe)
        testo += comune::InAnsi(riga) + "\r\n";
    return QByteArray::fromStdString(testo);
}

comune::cEsito ScriviSessione(const cStato& stato, const QString& sPercorso,
                              std::int32_t nPosizione) {
    return comune::ModFile::Scrivi(sPercorso, TestoSessione(stato, nPosizione));
}

bool SalvaSessione(cStato& stato, const QString& sPercorso, std::int32_t nPosizione,
                   QWidget* pGenitore) {
    const comune::cEsito esito = ScriviSessione(stato, sPercorso, nPosizione);
    if (esito) return true;
    stato.Interazione.Messaggio(
        pGenitore, QStringLiteral("Verinto"),
        QStringLiteral("Errore inaspettato nella registrazione della sessione: ") + esito.Motivo +
            QStringLiteral("."),
        QMessageBox::Critical);
    return false;
}

} // namespace ModSessione

namespace ModSessione {
namespace {

const QString kTitoloAttenzione = QStringLiteral("Attenzione!");

} // namespace

void ErroreCaricamento(cStato& stato, QWidget* pGenitore, const QString& sDescrizione) {
    stato.Interazione.Messaggio(
        pGenitore, QStringLiteral("Verinto"),
        QStringLiteral("Errore inaspettato nel caricamento della sessione: ") + sDescrizione +
            QStringLiteral("."),
        QMessageBox::Critical);
}

bool CaricaSessione(cStato& stato, ISchermoStart& oSchermo) {
    const QString percorso = stato.Interazione.ApriFile(
        oSchermo.Finestra(), QStringLiteral("Selezionare la sessione da caricare"),
        comune::FileSessione::kFiltro);
    if (percorso.isEmpty()) return false;
    return CaricaSessioneDaFile(stato, oSchermo, percorso);
}

bool CaricaSessioneDaFile(cStato& stato, ISchermoStart& oSchermo, const QString& sPercorso,
                          bool bCopiaRipresa) {
    QWidget* finestra = oSchermo.Finestra();
    const comune::FileSessione::cLettura letta = comune::FileSessione::Leggi(sPercorso);
    if (!letta.Esito) {
        ErroreCaricamento(stato, finestra, letta.Esito.Motivo);
        return false;
    }
    const cSessione& s = letta.Sessione;

    if (s.Esito == cSessione::eEsito::NonSessione) {
        stato.Interazione.Messaggio(
            finestra, kTitoloAttenzione,
            QStringLiteral("Il file selezionato non è una sessione creata con questo programma!"),
            QMessageBox::Critical);
        return false;
    }
    if (s.Esito == cSessione::eEsito::Illeggibile) {
        ErroreCaricamento(stato, finestra,
                          QStringLiteral("il file termina prima del nome dell'archivio"));
        return false;
    }
    const QString banca = comune::DaAnsi(s.NomeFileBanca);
    if (banca != stato.gNomeFileDati && banca != stato.gNomeFileConcorso) {
        stato.Interazione.Messaggio(
            finestra, kTitoloAttenzione,
            QStringLiteral("Il file selezionato non è relativo alla lingua straniera selezionata."),
            QMessageBox::Warning);
        return false;
    }
    if (!s.Errore.empty()) {
        ErroreCaricamento(stato, finestra, QString::fromStdString(s.Errore));
        return false;
    }
    if (bCopiaRipresa && (s.Vecchia || !s.Ripresa)) {
        ErroreCaricamento(stato, finestra,
                          QStringLiteral("la copia non dice a che punto era il test"));
        return false;
    }
    const cValoriStart valori = oSchermo.Valori();
    if (s.IndiceArgomento < 0 || s.IndiceArgomento >= valori.Argomenti.size()) {
        ErroreCaricamento(
            stato, finestra,
            QStringLiteral("l'argomento %1 non esiste nell'archivio").arg(s.IndiceArgomento));
        return false;
    }

    stato.gIndiceArgomento = s.IndiceArgomento;
    stato.gNomeArgomento = valori.Argomenti.at(s.IndiceArgomento);
    stato.gRipresaIndice = s.Posizione - 1;
    stato.gRipresaEsatte = 0;
    stato.gOrdine = s.Ordine;
    stato.gNumeroQuesiti = 0;
    stato.gNonMescolare = s.NonMescolare;
    stato.gRegistraErrate = s.RegistraErrate;
    stato.gOreLimite = 0;
    stato.gMinutiLimite = 0;
    // An official-order test is rebuilt from the start number it was saved with, not from
    // the one the set-up screen holds now.
    if (s.NumeroIniziale) stato.gNumeroIniziale = *s.NumeroIniziale;
    stato.RipresaCopia = {};
    if (bCopiaRipresa) {
        // The test goes on with its time limit and clock, as it stood.
        stato.gOreLimite = std::max(0, ParseInt32(s.Campi[7]).value_or(0));
        stato.gMinutiLimite = std::max(0, ParseInt32(s.Campi[8]).value_or(0));
    }

    cCostruzioneTest costruzione(stato);
    costruzione.EstraiQuesiti();
    if (const QString errore = costruzione.DescrizioneErroreLettura(); !errore.isEmpty()) {
        ErroreCaricamento(stato, finestra, errore);
        return false;
    }
    if (const QString avviso = costruzione.AvvisoQuesitiEsclusi(); !avviso.isEmpty())
        stato.Interazione.Messaggio(finestra, QStringLiteral("Verinto"), avviso,
                                    QMessageBox::Information);
    costruzione.ScegliTema(valori.IndiceTema);

    // A recovery copy names the questions of a test that was running moments ago: each is
    // looked up in the whole bank, since the order would now draw others (a new exam draw,
    // a mark removed in the meantime).
    const cQuesiti candidati =
        bCopiaRipresa && stato.gDocumento
            ? stato.gDocumento->Quesiti().GetFirstN(stato.gDocumento->Quesiti().Count())
            : stato.gQuesiti;
    // The saved codes matched to the candidates, the saved answers and verdicts restored.
    cRipresaSessione ripresa = cRipresaSessione::Riprendi(
        s, candidati, stato.gDocumento ? stato.gDocumento->NumRisposte() : 4);
    if (ripresa.Esito == cRipresaSessione::eEsito::Errore) {
        ErroreCaricamento(stato, finestra, QString::fromStdString(ripresa.Errore));
        return false;
    }
    if (ripresa.Esito == cRipresaSessione::eEsito::Vuota) {
        stato.Interazione.Messaggio(
            finestra, kTitoloAttenzione,
            QStringLiteral("Nessun quesito trovato per i filtri impostati!"), QMessageBox::Warning);
        return false;
    }
    stato.gRipresaEsatte = ripresa.Esatte;
    stato.gQuesiti = std::move(ripresa.Quesiti);
    if (bCopiaRipresa) stato.RipresaCopia = {true, s.Ripresa->Passate, s.Ripresa->SecondiRimasti};
    oSchermo.ImpostaSessioneCaricata(true);
    oSchermo.ChiudiEApriQuiz();
    return true;
}

cComandoStampa ComandoStampa(const cStato& stato, const QString& sPercorso) {
    return {stato.Cartelle.ProgrammaStampa(),
            {(stato.gNonMescolare ? QString() : QStringLiteral("*")) + sPercorso}};
}

void LanciaStampa(cStato& stato, const QString& sPercorso, QWidget* pGenitore) {
    QCoreApplication::processEvents();
    const cComandoStampa comando = ComandoStampa(stato, sPercorso);
    QProcess processo;
    processo.setProgram(comando.Programma);
    processo.setArguments(comando.Argomenti);
    if (processo.startDetached()) return;
    const QString motivo = QFileInfo::exists(comando.Programma)
                               ? processo.errorString()
                               : QStringLiteral("il file %1 non esiste").arg(comando.Programma);
    stato.Interazione.Messaggio(pGenitore, QStringLiteral("Verinto"),
                                QStringLiteral("Impossibile avviare il programma di stampa: ") +
                                    motivo + QStringLiteral("."),
                                QMessageBox::Critical);
}

void LanciaStampaInAttesa(cStato& stato, QWidget* pGenitore) {
    if (!stato.gStampaInAttesa) return;
    stato.gStampaInAttesa = false;
    LanciaStampa(stato, PercorsoFileStampa(stato), pGenitore);
}

} // namespace ModSessione

} // namespace verinto
