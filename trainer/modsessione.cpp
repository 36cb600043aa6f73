#include "modsessione.h"

#include "ansi.h"
#include "cstato.h"
#include "iinterazione.h"

#include <QSaveFile>

namespace ModSessione {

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
