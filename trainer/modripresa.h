#pragma once

#include "ccomandorisposta.h"
#include "cesito.h"

#include <QString>

namespace verinto {

class cStato;
class ISchermoStart;

// The recovery copy of the test in progress, so that a test cut short (a crash, a power
// cut, the process killed) can be taken up where it stood. One per profile,
// "ripresa_<code>.test" in the user's data folder: a session file with one more line
// (cSessione::RigaRipresa) that readers of sessions never reach. The runner replaces it as a
// whole after every answer, put-off, mark and undo, and deletes it when the test ends
// normally. It never takes the place of a session saved by hand, which has the name and
// folder the candidate chose.
namespace ModRipresa {

// The copy of the profile whose bank is sNomeBanca; empty when no data folder is set.
QString Percorso(const cStato& stato, const QString& sNomeBanca);

// The test stato.gQuesiti as it stands, written aside, synced and put in place of the copy
// of the bank in use; says what happened. Done at once when no data folder is set.
comune::cEsito Scrivi(const cStato& stato, const cStatoTest& oStatoTest);

// Deletes the copy of the bank in use, if there is one.
void Elimina(const cStato& stato);

// When the profile has a copy (the set-up screen has just opened): asks "È stato trovato un
// test interrotto il <data e ora>. Vuoi riprenderlo?". Sì resumes it as a saved session is
// resumed, at the same question with the same answers, score and clock (true when the
// runner opened); No deletes it. A copy that cannot be read or resumed is reported with the
// loading error message and deleted.
bool OffriRipresa(cStato& stato, ISchermoStart& oSchermo);

} // namespace ModRipresa

} // namespace verinto
