#include "modfile.h"

#include "motivisistema.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <cerrno>

#include <algorithm>
#include <new>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace comune::ModFile {
namespace {

// The system's own words, in Italian, when they add something to ours.
QString ConDettaglio(const QString& sMotivo, const QString& sDettaglio) {
    return sDettaglio.isEmpty()
               ? sMotivo
               : sMotivo + QStringLiteral(" (") + MotivoSistema::DaTesto(sDettaglio) + u')';
}

// The rename that put a file in place reaches the disk with its folder; best effort, as
// some file systems cannot sync a folder.
void SincronizzaCartella(const QString& sCartella) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(sCartella).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(sCartella);
#endif
}

} // namespace

cEsito SalvaImpostazioni(QSettings& oImpostazioni) {
    oImpostazioni.sync();
    if (oImpostazioni.status() != QSettings::NoError)
        return cEsito::Fallito(QStringLiteral("impossibile salvare le impostazioni (%1)")
                                   .arg(QDir::toNativeSeparators(oImpostazioni.fileName())));
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(oImpostazioni.fileName()).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
    SincronizzaCartella(QFileInfo(oImpostazioni.fileName()).absolutePath());
    return cEsito::Fatto();
}

cLetturaFile Leggi(const QString& sPercorso, qint64 nMassimo) {
    const QFileInfo info(sPercorso);
    if (!info.exists()) return {cEsito::Fallito(QStringLiteral("il file non esiste")), {}};
    if (info.isDir()) return {cEsito::Fallito(QStringLiteral("è una cartella, non un file")), {}};
    QFile file(sPercorso);
    if (!file.open(QIODevice::ReadOnly))
        return {cEsito::Fallito(
                    info.isReadable()
                        ? ConDettaglio(QStringLiteral("il file non si apre"), file.errorString())
                        : QStringLiteral("accesso negato")),
                {}};
    // Only what the file holds is allocated: read(nMassimo) reserves all nMassimo bytes
    // first, and with little memory that alone threw std::bad_alloc out of the program.
    QByteArray dati;
    try {
        dati = file.read(std::min(nMassimo, std::max<qint64>(file.size(), 0)));
    } catch (const std::bad_alloc&) {
        return {cEsito::Fallito(QStringLiteral("memoria insufficiente")), {}};
    }
    if (file.error() != QFileDevice::NoError)
        return {cEsito::Fallito(
                    ConDettaglio(QStringLiteral("lettura non riuscita"), file.errorString())),
                {}};
    return {cEsito::Fatto(), std::move(dati)};
}

cEsito Scrivi(const QString& sPercorso, const QByteArray& dati) {
    const QString cartella = QFileInfo(sPercorso).absolutePath();
    if (!QFileInfo(cartella).isDir())
        return cEsito::Fallito(
            QStringLiteral("la cartella %1 non esiste").arg(QDir::toNativeSeparators(cartella)));
    if (QFileInfo(sPercorso).isDir())
        return cEsito::Fallito(
            QStringLiteral("%1 è una cartella").arg(QDir::toNativeSeparators(sPercorso)));
    QSaveFile file(sPercorso);
    if (!file.open(QIODevice::WriteOnly))
        return cEsito::Fallito(
            ConDettaglio(QStringLiteral("il file non si può creare"), file.errorString()));
    // Flushed and checked before the commit: a short write (disk full, size limit) must
    // never replace the earlier file, and commit() alone does not catch it. Qt calls such a
    // write an "Unknown error"; the system's code says what it was.
    errno = 0;
    bool scritto = file.write(dati) == dati.size() && file.flush() && file.size() == dati.size();
#ifdef Q_OS_UNIX
    // On disk before it takes the old file's place: a power cut leaves one or the other.
    scritto = scritto && ::fsync(file.handle()) == 0;
#endif
    if (!scritto) {
        const int codice = errno;
        const QString dettaglio =
            codice != 0 ? MotivoSistema::DaCodice(codice) : file.errorString();
        file.cancelWriting();
        return cEsito::Fallito(ConDettaglio(QStringLiteral("scrittura non riuscita"), dettaglio));
    }
    if (!file.commit())
        return cEsito::Fallito(
            ConDettaglio(QStringLiteral("il file non si può sostituire"), file.errorString()));
    SincronizzaCartella(cartella);
    return cEsito::Fatto();
}

} // namespace comune::ModFile
