#pragma once

#include "cesito.h"

#include <QByteArray>
#include <QString>

class QSettings;

// Reading and writing whole files of the user's work. Nothing here shows anything: every
// function says what happened, with the reason in Italian.
namespace comune::ModFile {

// At most nMassimo bytes of the file: a missing file, a folder or a file that cannot be
// opened or read fails with its reason.
cLetturaFile Leggi(const QString& sPercorso, qint64 nMassimo);

// Replaces the file as a whole: the bytes are written aside, synced to disk and renamed over
// the target (the folder synced too), so a failure (a missing folder, a full disk), a crash
// or a power cut leaves the earlier file or the new one, never a mix.
cEsito Scrivi(const QString& sPercorso, const QByteArray& dati);

// Writes the settings out and brings their file (and its folder) to disk, so a power cut
// right after a change of the user's data (a profile added) does not lose it. Fails when Qt
// could not write them.
cEsito SalvaImpostazioni(QSettings& oImpostazioni);

} // namespace comune::ModFile
