#include "modfile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace comune;

class File : public ::testing::Test {
  protected:
    QTemporaryDir cartella;
    QString Percorso(const QString& sNome) const { return QDir(cartella.path()).filePath(sNome); }
    void Metti(const QString& sNome, const QByteArray& dati) const {
        QFile f(Percorso(sNome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }
    QByteArray Contenuto(const QString& sNome) const {
        QFile f(Percorso(sNome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
    }
};

TEST_F(File, LeggeTuttoOFinoAlMassimo) {
    Metti(QStringLiteral("a.txt"), "riga uno\r\nriga due\r\n");
    const cLetturaFile tutto = ModFile::Leggi(Percorso(QStringLiteral("a.txt")), 1000);
    ASSERT_TRUE(tutto.Esito) << tutto.Esito.Motivo.toStdString();
    EXPECT_EQ(tutto.Esito.Motivo, QString());
    EXPECT_EQ(tutto.Dati, "riga uno\r\nriga due\r\n");
    EXPECT_EQ(ModFile::Leggi(Percorso(QStringLiteral("a.txt")), 4).Dati, "riga");
    Metti(QStringLiteral("vuoto.txt"), "");
    const cLetturaFile vuoto = ModFile::Leggi(Percorso(QStringLiteral("vuoto.txt")), 1000);
    EXPECT_TRUE(vuoto.Esito);
    EXPECT_TRUE(vuoto.Dati.isEmpty());
}

TEST_F(File, LetturaImpossibileDiceIlPerche) {
    const cLetturaFile manca = ModFile::Leggi(Percorso(QStringLiteral("manca.txt")), 1000);
    EXPECT_FALSE(manca.Esito);
    EXPECT_EQ(manca.Esito.Motivo, QStringLiteral("il file non esiste"));
    const cLetturaFile cartella = ModFile::Leggi(this->cartella.path(), 1000);
    EXPECT_FALSE(cartella.Esito);
    EXPECT_EQ(cartella.Esito.Motivo, QStringLiteral("è una cartella, non un file"));
    EXPECT_TRUE(cartella.Dati.isEmpty());
}

TEST_F(File, ScriveESostituisceIlFileIntero) {
    Metti(QStringLiteral("s.test"), "una sessione molto più lunga della nuova");
    const cEsito esito = ModFile::Scrivi(Percorso(QStringLiteral("s.test")), "nuova\r\n");
    EXPECT_TRUE(esito) << esito.Motivo.toStdString();
    EXPECT_EQ(Contenuto(QStringLiteral("s.test")), "nuova\r\n");
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"s.test"});
}

TEST_F(File, ScritturaInCartellaMancanteNonLasciaNulla) {
    const cEsito esito = ModFile::Scrivi(Percorso(QStringLiteral("manca/s.test")), "x");
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.Motivo.startsWith(QStringLiteral("la cartella ")))
        << esito.Motivo.toStdString();
    EXPECT_TRUE(esito.Motivo.endsWith(QStringLiteral("manca non esiste")));
    EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(ModFile::Scrivi(cartella.path(), "x"));
}

// The settings written out and on disk, or a failure that names their file: here their
// folder's place is taken by a plain file, so Qt cannot write them.
TEST_F(File, ImpostazioniSalvateOFallimentoDetto) {
    {
        QSettings buone(Percorso(QStringLiteral("buone.ini")), QSettings::IniFormat);
        buone.setValue(QStringLiteral("Profili/Codice"), QStringLiteral("DIR"));
        EXPECT_TRUE(ModFile::SalvaImpostazioni(buone));
        // Read back before the object goes: what is on disk, not what Qt holds.
        EXPECT_TRUE(Contenuto(QStringLiteral("buone.ini")).contains("Codice=DIR"));
    }
    Metti(QStringLiteral("tappo"), "x");
    QSettings rotte(Percorso(QStringLiteral("tappo/rotte.ini")), QSettings::IniFormat);
    rotte.setValue(QStringLiteral("Profili/Codice"), QStringLiteral("DIR"));
    const cEsito esito = ModFile::SalvaImpostazioni(rotte);
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.Motivo.contains(QStringLiteral("rotte.ini"))) << esito.Motivo.toStdString();
}

} // namespace
