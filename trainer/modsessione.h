#pragma once

#include "cesito.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace verinto {

class cStato;
class ISchermoStart;

// Session files: one test (settings, position, questions, answers) in six CR LF lines.
namespace ModSessione {

// The six lines of stato.gQuesiti with the current settings and nPosizione (1-based question
// on screen, 0 for the printer), Windows-1252, CR LF.
QByteArray TestoSessione(const cStato& stato, std::int32_t nPosizione);

// Writes TestoSessione, replacing the file as a whole; says what happened.
comune::cEsito ScriviSessione(const cStato& stato, const QString& sPercorso,
                              std::int32_t nPosizione);

// The same for a window: on failure reports "Errore inaspettato nella registrazione della
// sessione: ..." and returns false.
bool SalvaSessione(cStato& stato, const QString& sPercorso, std::int32_t nPosizione,
                   QWidget* pGenitore = nullptr);

// The session file handed to the printer: vrprint.tmp in a folder of this user only
// (mode 0700), never a predictable name in a shared temporary folder. Empty when no such
// folder can be had.
QString PercorsoFileStampa(cStato& stato);

// The loading error message: "Errore inaspettato nel caricamento della sessione: " +
// sDescrizione + ".".
void ErroreCaricamento(cStato& stato, QWidget* pGenitore, const QString& sDescrizione);

// "Carica un test in sospeso": asks for a file, checks it, rebuilds its test with the
// saved answers and verdicts and opens the runner on the saved question. Refusals and
// failures are reported and leave the set-up screen as it was. True when the runner opened.
bool CaricaSessione(cStato& stato, ISchermoStart& oSchermo);

// The same from a file already chosen. bCopiaRipresa: the file is a recovery copy (see
// ModRipresa), resumed as the test stood: time limit and clock, the running score, the saved
// questions found in the whole bank whatever the order would draw now.
bool CaricaSessioneDaFile(cStato& stato, ISchermoStart& oSchermo, const QString& sPercorso,
                          bool bCopiaRipresa = false);

// The printer program and its one argument: "*" + path when the answers are to be
// shuffled, the path alone otherwise.
struct cComandoStampa {
    QString Programma;
    QStringList Argomenti;
};
cComandoStampa ComandoStampa(const cStato& stato, const QString& sPercorso);

// Starts the printer on a session file without waiting (no shell); tells the user when it
// cannot be started.
void LanciaStampa(cStato& stato, const QString& sPercorso, QWidget* pGenitore = nullptr);

// The first tick of a new set-up screen: starts the printer once when a print hand-off waits.
void LanciaStampaInAttesa(cStato& stato, QWidget* pGenitore = nullptr);

} // namespace ModSessione

} // namespace verinto
