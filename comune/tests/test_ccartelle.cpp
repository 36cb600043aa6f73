#include "ccartelle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

using comune::cCartelle;
using comune::cFileBanca;

struct CasoBanca {
    const char* nome;
    const char* cartella;
    const char* banca;
    cFileBanca atteso;
};

class Trova : public ::testing::TestWithParam<CasoBanca> {};

// Every file of a bank stands in the program folder: statistics after the full name, the
// log after the base name.
TEST_P(Trova, FileDellaBancaNellaCartellaDelProgramma) {
    const CasoBanca& c = GetParam();
    const cFileBanca f = cCartelle(QString::fromUtf8(c.cartella)).Trova(QString::fromUtf8(c.banca));
    EXPECT_EQ(f.Banca, c.atteso.Banca);
    EXPECT_EQ(f.Statistiche, c.atteso.Statistiche);
    EXPECT_EQ(f.Log, c.atteso.Log);
    EXPECT_EQ(f.Immagini, c.atteso.Immagini);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Trova,
    ::testing::Values(CasoBanca{"BancaDelCatalogo",
                                "/opt/verinto",
                                "vr_iam.dat",
                                {"/opt/verinto/vr_iam.dat", "/opt/verinto/vr_iam.dat.rec",
                                 "/opt/verinto/vr_iam.log", "/opt/verinto/img"}},
                      CasoBanca{"CartellaConBarraFinale",
                                "/opt/verinto/",
                                "vr_pmu.dat",
                                {"/opt/verinto/vr_pmu.dat", "/opt/verinto/vr_pmu.dat.rec",
                                 "/opt/verinto/vr_pmu.log", "/opt/verinto/img"}},
                      CasoBanca{"DuePunti",
                                "/home/a b",
                                "prova.v2.dat",
                                {"/home/a b/prova.v2.dat", "/home/a b/prova.v2.dat.rec",
                                 "/home/a b/prova.v2.log", "/home/a b/img"}},
                      CasoBanca{"SenzaEstensione",
                                "/p",
                                "banca",
                                {"/p/banca", "/p/banca.rec", "/p/banca.log", "/p/img"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The three places, as temporary folders: which bank is found and where its counters go.
enum Luogo { Nessuno, Programma, Utente, Personale, Sistema };

struct CasoRicerca {
    const char* nome;
    std::vector<Luogo> banche; // where a copy of the bank stands
    bool programmaScrivibile;
    bool utenteConfigurato;
    Luogo attesa; // where it is found (Nessuno: nowhere)
    Luogo dati;   // where its statistics and log go
};

class Ricerca : public ::testing::TestWithParam<CasoRicerca> {
  protected:
    QTemporaryDir radice;
    QString Cartella(Luogo l) const {
        switch (l) {
        case Programma:
            return radice.filePath(QStringLiteral("bin"));
        case Utente:
            return radice.filePath(QStringLiteral("utente"));
        case Personale: // the folder of the personal profile IAM
            return radice.filePath(QStringLiteral("utente/banche/iam"));
        case Sistema:
            return radice.filePath(QStringLiteral("sistema/verinto"));
        default:
            return {};
        }
    }
};

TEST_P(Ricerca, TrovaLaBancaETieneIDatiDoveLUtentePuoScrivere) {
    const CasoRicerca& c = GetParam();
    for (Luogo l : {Programma, Utente, Personale, Sistema})
        ASSERT_TRUE(QDir().mkpath(Cartella(l)));
    for (Luogo l : c.banche) {
        QFile f(QDir(Cartella(l)).filePath(QStringLiteral("vr_iam.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    cCartelle cartelle(Cartella(Programma), c.utenteConfigurato ? Cartella(Utente) : QString(),
                       {radice.filePath(QStringLiteral("altro/verinto")), Cartella(Sistema)});
    const QString programma = Cartella(Programma);
    cartelle.Scrivibile = [&](const QString& p) {
        return !p.startsWith(Cartella(Sistema)) &&
               (c.programmaScrivibile || !p.startsWith(programma));
    };

    const cFileBanca f = cartelle.Trova(QStringLiteral("vr_iam.dat"));
    const QDir trovata(c.attesa == Nessuno ? programma : Cartella(c.attesa));
    const QDir dati(Cartella(c.dati));
    EXPECT_EQ(f.Trovata, c.attesa != Nessuno);
    EXPECT_EQ(f.Banca, trovata.filePath(QStringLiteral("vr_iam.dat")));
    EXPECT_EQ(f.Immagini, trovata.filePath(QStringLiteral("img")));
    EXPECT_EQ(f.Statistiche, dati.filePath(QStringLiteral("vr_iam.dat.rec")));
    EXPECT_EQ(f.Log, dati.filePath(QStringLiteral("vr_iam.log")));
    EXPECT_EQ(f.DatiUtente, c.dati != (c.attesa == Nessuno ? Programma : c.attesa));
    // A system folder is never where anything is written.
    EXPECT_FALSE(f.Statistiche.startsWith(Cartella(Sistema)) && c.utenteConfigurato);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Ricerca,
    ::testing::Values(
        CasoRicerca{"SoloNelProgramma", {Programma}, true, true, Programma, Programma},
        CasoRicerca{"ProgrammaNonScrivibile", {Programma}, false, true, Programma, Utente},
        CasoRicerca{"SoloNellUtente", {Utente}, true, true, Utente, Utente},
        CasoRicerca{"SoloNelSistema", {Sistema}, true, true, Sistema, Utente},
        CasoRicerca{"LUtenteVinceSulSistema", {Sistema, Utente}, true, true, Utente, Utente},
        CasoRicerca{"IlProgrammaVinceSuTutti",
                    {Sistema, Utente, Programma},
                    true,
                    true,
                    Programma,
                    Programma},
        CasoRicerca{"Nessuna", {}, true, true, Nessuno, Programma},
        CasoRicerca{"SistemaSenzaCartellaUtente", {Sistema}, true, false, Sistema, Sistema},
        CasoRicerca{"NellaCartellaPersonale", {Personale}, true, true, Personale, Personale},
        CasoRicerca{
            "LUtenteVinceSullaCartellaPersonale", {Personale, Utente}, true, true, Utente, Utente},
        CasoRicerca{"LaCartellaPersonaleVinceSulSistema",
                    {Sistema, Personale},
                    true,
                    true,
                    Personale,
                    Personale},
        CasoRicerca{"IlProgrammaVinceSullaCartellaPersonale",
                    {Personale, Programma},
                    true,
                    true,
                    Programma,
                    Programma},
        CasoRicerca{
            "CartellaPersonaleSenzaCartellaUtente", {Personale}, true, false, Nessuno, Programma}),
    [](const auto& info) { return std::string(info.param.nome); });

// Statistics already kept beside a read-only bank's copy stay where they are, if writable.
TEST(Cartelle, StatisticheGiaAccantoAllaBancaRestanoLi) {
    QTemporaryDir radice;
    const QString programma = radice.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(programma));
    for (const char* nome : {"vr_isi.dat", "vr_isi.dat.rec"}) {
        QFile f(QDir(programma).filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    cCartelle cartelle(programma, radice.filePath(QStringLiteral("utente")));
    cartelle.Scrivibile = [&](const QString& p) { return p.endsWith(QStringLiteral(".rec")); };
    EXPECT_EQ(cartelle.Trova(QStringLiteral("vr_isi.dat")).Statistiche,
              QDir(programma).filePath(QStringLiteral("vr_isi.dat.rec")));
}

struct CasoPersonale {
    const char* nome;
    const char* banca;
    const char* cartella; // relative to the user's data folder; empty: none
};

class CartellaPersonale : public ::testing::TestWithParam<CasoPersonale> {};

// One folder per personal bank, named after the bank without "vr_" and its extension.
TEST_P(CartellaPersonale, DalNomeDellaBanca) {
    EXPECT_EQ(cCartelle::CartellaPersonale(QString::fromUtf8(GetParam().banca)),
              QString::fromUtf8(GetParam().cartella));
}

INSTANTIATE_TEST_SUITE_P(Casi, CartellaPersonale,
                         ::testing::Values(CasoPersonale{"Profilo", "vr_xyz.dat", "banche/xyz"},
                                           CasoPersonale{"SenzaVr", "mia.dat", "banche/mia"},
                                           CasoPersonale{"VrSoloInTesta", "avr_x.dat",
                                                         "banche/avr_x"},
                                           CasoPersonale{"DuePunti", "vr_a.b.dat", "banche/a.b"},
                                           CasoPersonale{"SenzaEstensione", "vr_abc", "banche/abc"},
                                           CasoPersonale{"NienteDopoVr", "vr_.dat", ""},
                                           CasoPersonale{"SoloEstensione", ".dat", ""},
                                           CasoPersonale{"CartellaNelNome", "../vr_abc.dat", ""},
                                           CasoPersonale{"Vuoto", "", ""}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Statistics and log of a personal bank stay in its own folder, beside it, as for any bank.
TEST(Cartelle, BancaPersonaleConIFileAccanto) {
    QTemporaryDir radice;
    const QString utente = radice.filePath(QStringLiteral("utente"));
    const QString personale = QDir(utente).filePath(QStringLiteral("banche/xyz"));
    ASSERT_TRUE(QDir().mkpath(personale));
    QFile f(QDir(personale).filePath(QStringLiteral("vr_xyz.dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const cFileBanca b = cCartelle(radice.filePath(QStringLiteral("bin")), utente)
                             .Trova(QStringLiteral("vr_xyz.dat"));
    EXPECT_TRUE(b.Trovata);
    EXPECT_FALSE(b.DatiUtente);
    EXPECT_EQ(b.Banca, QDir(personale).filePath(QStringLiteral("vr_xyz.dat")));
    EXPECT_EQ(b.Statistiche, QDir(personale).filePath(QStringLiteral("vr_xyz.dat.rec")));
    EXPECT_EQ(b.Log, QDir(personale).filePath(QStringLiteral("vr_xyz.log")));
    EXPECT_EQ(b.Immagini, QDir(personale).filePath(QStringLiteral("img")));
    // Another profile's folder is not searched.
    EXPECT_FALSE(cCartelle(radice.filePath(QStringLiteral("bin")), utente)
                     .Trova(QStringLiteral("vr_xyw.dat"))
                     .Trovata);
}

TEST(Cartelle, DiQuestoProgrammaCercaAncheNellUtenteENelSistema) {
    const cCartelle cartelle = cCartelle::DiQuestoProgramma();
    EXPECT_FALSE(cartelle.CartellaUtente().isEmpty());
    EXPECT_TRUE(cartelle.CartellaUtente().endsWith(QStringLiteral("/Verinto/Verinto")));
    ASSERT_FALSE(cartelle.CartelleSistema().isEmpty());
    for (const QString& c : cartelle.CartelleSistema()) {
        EXPECT_TRUE(c.endsWith(QStringLiteral("/verinto"))) << c.toStdString();
        EXPECT_FALSE(c.startsWith(cartelle.CartellaUtente())) << c.toStdString();
    }
}

TEST(Cartelle, ProgrammaDiStampaESessioneNellaCartella) {
    const cCartelle cartelle(QStringLiteral("/opt/verinto"));
    EXPECT_EQ(cartelle.CartellaProgramma(), QStringLiteral("/opt/verinto"));
#ifdef Q_OS_WIN
    EXPECT_EQ(cartelle.ProgrammaStampa(), QStringLiteral("/opt/verinto/Quadrello.exe"));
#else
    EXPECT_EQ(cartelle.ProgrammaStampa(), QStringLiteral("/opt/verinto/Quadrello"));
#endif
    EXPECT_EQ(cartelle.Sessione(QStringLiteral("vrprint.tmp")),
              QStringLiteral("/opt/verinto/vrprint.tmp"));
}

struct CasoNome {
    const char* nome;
    const char* testo;
    bool semplice;
};

class NomeSemplice : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomeSemplice, NessunaCartellaNelNome) {
    EXPECT_EQ(cCartelle::NomeSemplice(QString::fromUtf8(GetParam().testo)), GetParam().semplice);
}

INSTANTIATE_TEST_SUITE_P(Casi, NomeSemplice,
                         ::testing::Values(CasoNome{"Banca", "vr_iam.dat", true},
                                           CasoNome{"ConSpazi", "la mia banca.dat", true},
                                           CasoNome{"Vuoto", "", false},
                                           CasoNome{"Punto", ".", false},
                                           CasoNome{"DuePunti", "..", false},
                                           CasoNome{"Cartella", "sub/vr.dat", false},
                                           CasoNome{"CartellaWindows", "..\\vr.dat", false},
                                           CasoNome{"Unita", "C:vr.dat", false},
                                           CasoNome{"Assoluto", "/etc/passwd", false},
                                           CasoNome{"Controllo", "vr\n.dat", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
