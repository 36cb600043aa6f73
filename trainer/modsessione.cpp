#include "modsessione.h"

#include "ansi.h"
#include "cstato.h"
#include "iinterazione.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace ModSessione {
namespace {

// A folder that exists, is no link, belongs to this user and is open to this user only.
bool CartellaPrivata(const QString& sCartella) {
    const QFileInfo info(sCartella);
    if (sCartella.isEmpty() || !info.isDir() || info.isSymLink()) return false;
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::getuid()) return false;
    const auto privata = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if ((info.permissions() & ~(privata | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)) != 0)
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
    const QString cartella = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(nome);
    if (!QFileInfo(cartella).exists())
        QDir().mkdir(cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return CartellaPrivata(cartella) ? cartella : QString();
}

} // namespace

QString PercorsoFileStampa(cStato&) {
    const QString cartella = CartellaStampa();
    if (cartella.isEmpty()) return {};
    return QDir(cartella).filePath(QStringLiteral("vrprint.tmp"));
}


bool SalvaSessione(cStato& stato, const QString& sPercorso, std::int32_t nPosizione, QWidget* pGenitore) {
    QString codici;
    for (const auto& q : stato.gQuesiti) codici += QString::number(q->Codice) + QLatin1Char(';');
    const QStringList righe{kIntestazione,
                            stato.RigaImpostazioni(),
                            QString::number(nPosizione),
                            codici,
                            QString::fromStdString(stato.gQuesiti.RisposteDate()),
                            QString::fromStdString(stato.gQuesiti.RisposteCorrette())};
    std::string testo;
    for (const auto& riga : righe) testo += InAnsi(riga) + "\r\n";

    // Written aside and renamed over the target: a failure never leaves half a session
    // in place of a good one.
    QSaveFile file(sPercorso);
    QString errore;
    if (!file.open(QIODevice::WriteOnly))
        errore = file.errorString();
    else if (file.write(testo.data(), static_cast<qint64>(testo.size())) != static_cast<qint64>(testo.size()))
        errore = file.errorString();
    else if (!file.commit())
        errore = file.errorString();
    if (errore.isEmpty()) return true;

    file.cancelWriting();
    stato.Interazione.Messaggio(pGenitore, QStringLiteral("Verinto"),
                                QStringLiteral("Errore inaspettato nella registrazione della sessione: ") +
                                    errore + QStringLiteral("."),
                                QMessageBox::Critical);
    return false;
}

} // namespace ModSessione
