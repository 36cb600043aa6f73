#include "modglobalqd.h"

#include <QDir>

namespace quadrello {

QString ModGlobalQD::RigaDiComando(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' ')).trimmed();
}

void ModGlobalQD::ParseCommandLine(const QString& sRiga) {
    const QString riga = sRiga.trimmed();
    g_bShuffle = riga.startsWith(QLatin1Char('*'));
    g_sSessionFile = (g_bShuffle ? riga.mid(1) : riga).trimmed();
}

void ModGlobalQD::InitOptions() {
    g_nFormato = 0;
    g_bMostraArgomenti = true;
    g_bMostraCodici = true;
    g_bMostraDifficolta = true;
    g_bStampaBraniImmagini = true;
}

QString ModGlobalQD::PercorsoSessione() const {
    if (g_sSessionFile.contains(QLatin1Char('/')) || g_sSessionFile.contains(QLatin1Char('\\')))
        return QDir::fromNativeSeparators(
            QString(g_sSessionFile).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return Cartelle.Sessione(g_sSessionFile);
}

} // namespace quadrello
