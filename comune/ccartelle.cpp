#include "ccartelle.h"

#include "installazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace comune {

cCartelle::cCartelle(QString sCartellaProgramma, QString sCartellaUtente,
                     QStringList cartelleSistema)
    : m_programma(std::move(sCartellaProgramma)), m_utente(std::move(sCartellaUtente)),
      m_sistema(std::move(cartelleSistema)) {}

cCartelle cCartelle::DiQuestoProgramma() {
    // Both programs must agree on the user's folder whatever their own names, so it is
    // spelled out rather than taken from the application's name.
    const QString generica = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString utente =
        generica.isEmpty() ? QString() : generica + QStringLiteral("/Verinto/Verinto");
    QStringList sistema;
    for (const QString& cartella :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (cartella == generica) continue; // the user's own, not a system folder
        sistema << QDir::cleanPath(cartella + QStringLiteral("/verinto"));
    }
    const QString installata = QDir::cleanPath(QString::fromUtf8(kCartellaDatiInstallata));
    if (!sistema.contains(installata)) sistema << installata;
    return cCartelle(QCoreApplication::applicationDirPath(), utente, sistema);
}

cFileBanca cCartelle::Accanto(const QString& sCartella, const QString& sNomeBanca,
                              const QString& sCartellaDati) const {
    const QDir cartella(sCartella);
    const QDir dati(sCartellaDati);
    cFileBanca f;
    f.Banca = cartella.filePath(sNomeBanca);
    f.Statistiche = dati.filePath(sNomeBanca + QStringLiteral(".rec"));
    f.Log = dati.filePath(QFileInfo(sNomeBanca).completeBaseName() + QStringLiteral(".log"));
    f.Immagini = cartella.filePath(QStringLiteral("img"));
    f.DatiUtente = QDir::cleanPath(sCartellaDati) != QDir::cleanPath(sCartella);
    return f;
}

QString cCartelle::CartellaPersonale(const QString& sNomeBanca) {
    QString base = QFileInfo(sNomeBanca).completeBaseName();
    if (base.startsWith(QLatin1String("vr_"))) base.remove(0, 3);
    if (!NomeSemplice(sNomeBanca) || !NomeSemplice(base)) return {};
    return QStringLiteral("banche/") + base;
}

cFileBanca cCartelle::Trova(const QString& sNomeBanca) const {
    QStringList cartelle{m_programma, m_utente};
    if (const QString personale = CartellaPersonale(sNomeBanca);
        !m_utente.isEmpty() && !personale.isEmpty())
        cartelle << QDir(m_utente).filePath(personale);
    for (const QString& cartella : cartelle) {
        if (cartella.isEmpty() || !QFileInfo(QDir(cartella).filePath(sNomeBanca)).isFile())
            continue;
        // A bank in a folder the user cannot write (a copy on a read-only disk) keeps its
        // counters with the user's data, unless they are already kept beside it.
        const QFileInfo statistiche(QDir(cartella).filePath(sNomeBanca + QStringLiteral(".rec")));
        const bool scrivibile =
            statistiche.exists() ? Scrivibile(statistiche.filePath()) : Scrivibile(cartella);
        cFileBanca f =
            Accanto(cartella, sNomeBanca, scrivibile || m_utente.isEmpty() ? cartella : m_utente);
        f.Trovata = true;
        return f;
    }
    for (const QString& cartella : m_sistema) {
        if (!QFileInfo(QDir(cartella).filePath(sNomeBanca)).isFile()) continue;
        cFileBanca f = Accanto(cartella, sNomeBanca, m_utente.isEmpty() ? cartella : m_utente);
        f.Trovata = true;
        return f;
    }
    return Accanto(m_programma, sNomeBanca, m_programma);
}

QString cCartelle::CartelleCercate() const {
    QStringList cartelle;
    for (const QString& c : QStringList{m_programma, m_utente} + m_sistema)
        if (!c.isEmpty() && !cartelle.contains(QDir::toNativeSeparators(c)))
            cartelle << QDir::toNativeSeparators(c);
    return cartelle.join(QStringLiteral(", "));
}

QString cCartelle::ProgrammaStampa() const {
    QString programma = QDir(m_programma).filePath(QStringLiteral("Quadrello"));
#ifdef Q_OS_WIN
    programma += QStringLiteral(".exe");
#endif
    return programma;
}

QString cCartelle::Sessione(const QString& sNomeFile) const {
    return QDir(m_programma).filePath(sNomeFile);
}

bool cCartelle::NomeSemplice(const QString& sNome) {
    if (sNome.isEmpty() || sNome == QLatin1String(".") || sNome == QLatin1String(".."))
        return false;
    for (const QChar c : sNome)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20) return false;
    return true;
}

} // namespace comune
