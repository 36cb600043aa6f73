#include "cbancaprova.h"
#include "cinterazionefinta.h"
#include "costruzionetest.h"
#include "cstato.h"
#include "modimpostazioni.h"
#include "modrandom.h"
#include "modsessione.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace verinto;

namespace {

const QString kDomandaCasualita = QStringLiteral(
    "Per via delle impostazioni selezionate, il livello di casualità del test sarà ridotto.\n\n"
    "Si vuole iniziare il test con queste impostazioni?");
const QString kVuoto = QStringLiteral("Nessun quesito trovato per i filtri impostati!");

// The set-up screen as test building sees it: the build runs at once, without a window.
class cSchermoFinto : public ISchermoStart {
  public:
    explicit cSchermoFinto(cCostruzioneTest& costruzione) : m_costruzione(costruzione) {}
    cValoriStart valori;
    int estrazioni = 0, riavvii = 0, quizAperti = 0;
    bool sessioneCaricata = true;
    cValoriStart Valori() const override { return valori; }
    QWidget* Finestra() override { return nullptr; }
    void EseguiEstrazioneModale() override {
        ++estrazioni;
        m_costruzione.Esegui();
    }
    void ImpostaSessioneCaricata(bool b) override { sessioneCaricata = b; }
    void RiavviaImpostazioni() override { ++riavvii; }
    void ChiudiEApriQuiz() override { ++quizAperti; }

  private:
    cCostruzioneTest& m_costruzione;
};

QStringList RigheFile(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList righe = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    return righe;
}

} // namespace

// A program folder with a bank of two topics: "Storia" with official numbers 301-450 (the
// tenth one annulled) and "Geografia" with 1-50.
class Costruzione : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        ModRandom::FixSeed(7);
        std::vector<cBancaProva::cDomanda> domande;
        for (int i = 0; i < 150; ++i)
            domande.push_back({301 + i, 1, i == 9 ? 9 : 1, "storia " + std::to_string(i)});
        for (int i = 0; i < 50; ++i)
            domande.push_back({1 + i, 2, 2, "geografia " + std::to_string(i)});
        banca.ScriviBanca({"Storia", "Geografia"}, domande);
        stato.gNomeFileConcorso = stato.gNomeFileDati = banca.NomeBanca;
        stato.Adesso = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); };
        schermo.valori.Argomenti = {ModImpostazioni::kTuttiGliArgomenti, QStringLiteral("Storia"),
                                    QStringLiteral("Geografia")};
        schermo.valori.IndiceArgomento = 0;
        schermo.valori.IndiceOrdine = 0;
        schermo.valori.TestoNumero = QStringLiteral("Tutti");
        schermo.valori.IndiceTema = 0;
    }
    void TearDown() override {
        ModRandom::FixSeed(std::nullopt);
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void Avvia(eModoTest modo = eModoTest::Avvio) { costruzione.AvviaTest(modo, schermo); }
    std::vector<int> Gazzetta() const {
        std::vector<int> id;
        for (const auto& q : stato.gQuesiti)
            id.push_back(q->IDGazzetta);
        return id;
    }
    QString FileStampa() { return ModSessione::PercorsoFileStampa(stato); }

    QTemporaryDir runtime;
    cBancaProva banca;
    QSettings impostazioni{banca.Percorso(QStringLiteral("settings.ini")), QSettings::IniFormat};
    comune::cInterazioneFinta interazione;
    cStato stato{comune::cCartelle(banca.Cartella.path()), impostazioni, interazione};
    cCostruzioneTest costruzione{stato};
    cSchermoFinto schermo{costruzione};
};

struct CasoTempo {
    const char* nome;
    bool abilitato;
    const char *ore, *minuti;
    cTempoLimite::eEsito esito;
    int oreAttese, minutiAttesi;
};

class TempoLimite : public ::testing::TestWithParam<CasoTempo> {};

TEST_P(TempoLimite, OreEMinuti) {
    const auto& c = GetParam();
    const cTempoLimite t = cCostruzioneTest::LeggiTempoLimite(
        c.abilitato, QString::fromLatin1(c.ore), QString::fromLatin1(c.minuti));
    EXPECT_EQ(t.Esito, c.esito);
    if (c.esito == cTempoLimite::Valido) {
        EXPECT_EQ(t.Ore, c.oreAttese);
        EXPECT_EQ(t.Minuti, c.minutiAttesi);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, TempoLimite,
    ::testing::Values(
        CasoTempo{"SoloMinuti", true, "", "50", cTempoLimite::Valido, 0, 50},
        CasoTempo{"MinutiOltreLOra", true, "1", "75", cTempoLimite::Valido, 2, 15},
        CasoTempo{"SpaziAiLati", true, " 2 ", " 130 ", cTempoLimite::Valido, 4, 10},
        CasoTempo{"Vuoti", true, "", "", cTempoLimite::Valido, 0, 0},
        CasoTempo{"SessantaMinuti", true, "1", "60", cTempoLimite::Valido, 2, 0},
        CasoTempo{"NonAbilitato", false, "abc", "xyz", cTempoLimite::Valido, 0, 0},
        CasoTempo{"OreNonNumeriche", true, "abc", "xyz", cTempoLimite::OreErrate, 0, 0},
        CasoTempo{"MinutiNonNumerici", true, "", "abc", cTempoLimite::MinutiErrati, 0, 0},
        CasoTempo{"OreNegative", true, "-1", "", cTempoLimite::OreErrate, 0, 0},
        CasoTempo{"OreDecimali", true, "1.5", "", cTempoLimite::OreErrate, 0, 0},
        CasoTempo{"MinutiNegativi", true, "1", "-5", cTempoLimite::MinutiErrati, 0, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// The validations of a start, in their order: what was asked, and whether a test was built.
struct CasoValidazione {
    const char* nome;
    eModoTest modo;
    std::function<void(cValoriStart&)> schermo;
    std::vector<QMessageBox::StandardButton> risposte;
    std::vector<std::pair<QString, QMessageBox::Icon>> messaggi;
    bool costruito;
};
void PrintTo(const CasoValidazione& c, std::ostream* os) {
    *os << c.nome;
}

class Validazione : public Costruzione, public ::testing::WithParamInterface<CasoValidazione> {};

TEST_P(Validazione, MessaggiInOrdine) {
    const auto& c = GetParam();
    c.schermo(schermo.valori);
    for (auto r : c.risposte)
        interazione.risposte.push_back(r);
    Avvia(c.modo);
    ASSERT_EQ(interazione.domande.size(), c.messaggi.size())
        << interazione.Testi().join('|').toStdString();
    for (std::size_t i = 0; i < c.messaggi.size(); ++i) {
        const auto& d = interazione.domande[i];
        EXPECT_EQ(d.titolo, "Attenzione!");
        EXPECT_EQ(d.testo, c.messaggi[i].first);
        EXPECT_EQ(d.icona, c.messaggi[i].second);
        if (d.testo == kDomandaCasualita) {
            EXPECT_EQ(d.pulsanti, QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(d.predefinito, QMessageBox::No);
        }
    }
    EXPECT_EQ(schermo.estrazioni, c.costruito ? 1 : 0);
    if (!c.costruito) {
        EXPECT_EQ(stato.gQuesiti.Count(), 0);
        EXPECT_EQ(schermo.riavvii + schermo.quizAperti, 0);
        EXPECT_TRUE(schermo.sessioneCaricata);
    }
}

const auto kSi = QMessageBox::Yes;
const auto kNo = QMessageBox::No;
const auto kAvviso = QMessageBox::Warning;
const auto kErrore = QMessageBox::Critical;

INSTANTIATE_TEST_SUITE_P(
    Tabella, Validazione,
    ::testing::Values(
        CasoValidazione{"NessunArgomento",
                        eModoTest::Avvio,
                        [](cValoriStart& v) { v.Argomenti.clear(); },
                        {},
                        {{QStringLiteral("Selezionare l'argomento."), kAvviso}},
                        false},
        CasoValidazione{"OrdineOriginaleNo",
                        eModoTest::Avvio,
                        [](cValoriStart& v) { v.NonMescolare = true; },
                        {kNo},
                        {{kDomandaCasualita, kAvviso}},
                        false},
        CasoValidazione{"GazzettaSi",
                        eModoTest::Avvio,
                        [](cValoriStart& v) { v.IndiceOrdine = 3; },
                        {kSi},
                        {{kDomandaCasualita, kAvviso}},
                        true},
        CasoValidazione{"GazzettaInStampaNo",
                        eModoTest::Stampa,
                        [](cValoriStart& v) { v.IndiceOrdine = 3; },
                        {kNo},
                        {{kDomandaCasualita, kAvviso}},
                        false},
        CasoValidazione{"OreErrate",
                        eModoTest::Avvio,
                        [](cValoriStart& v) {
                            v.TempoAbilitato = true;
                            v.Ore = QStringLiteral("x");
                            v.Minuti = QStringLiteral("y");
                        },
                        {},
                        {{QStringLiteral("Ore non indicate correttamente!"), kErrore}},
                        false},
        CasoValidazione{"DomandaPoiMinutiErrati",
                        eModoTest::Avvio,
                        [](cValoriStart& v) {
                            v.NonMescolare = true;
                            v.TempoAbilitato = true;
                            v.Minuti = QStringLiteral("abc");
                        },
                        {kSi},
                        {{kDomandaCasualita, kAvviso},
                         {QStringLiteral("Minuti non indicati correttamente!"), kErrore}},
                        false},
        CasoValidazione{"TempoNonLettoInStampa",
                        eModoTest::Stampa,
                        [](cValoriStart& v) {
                            v.TempoAbilitato = true;
                            v.Ore = QStringLiteral("x");
                        },
                        {},
                        {},
                        true},
        CasoValidazione{"TempoNonSpuntato",
                        eModoTest::Avvio,
                        [](cValoriStart& v) {
                            v.Ore = QStringLiteral("x");
                            v.Minuti = QStringLiteral("y");
                        },
                        {},
                        {},
                        true},
        CasoValidazione{"ArgomentoVuotoDaMessaggio",
                        eModoTest::Avvio,
                        [](cValoriStart& v) { v.IndiceOrdine = 4; },
                        {},
                        {{kVuoto, kAvviso}},
                        true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Costruzione, AvvioCopiaLeSceltePoiApreIlQuiz) {
    schermo.valori.IndiceArgomento = 2;
    schermo.valori.TestoNumero = QStringLiteral("30");
    schermo.valori.IndiceTema = 2;
    schermo.valori.TempoAbilitato = true;
    schermo.valori.Ore = QStringLiteral("1");
    schermo.valori.Minuti = QStringLiteral("75");
    schermo.valori.RegistraErrate = false;
    schermo.valori.NumeroIniziale = QStringLiteral("abc");
    stato.gMinuscole = true;
    stato.gRipresaIndice = 4;
    stato.gRipresaEsatte = 3;
    Avvia();
    EXPECT_TRUE(interazione.domande.empty()) << interazione.Testi().join('|').toStdString();
    EXPECT_EQ(stato.gIndiceArgomento, 2);
    EXPECT_EQ(stato.gNomeArgomento, "Geografia");
    EXPECT_EQ(stato.gNumeroQuesiti, 30);
    EXPECT_EQ(stato.gNumeroIniziale, 1);
    EXPECT_EQ(stato.gOreLimite, 2);
    EXPECT_EQ(stato.gMinutiLimite, 15);
    EXPECT_FALSE(stato.gRegistraErrate);
    EXPECT_FALSE(stato.gMinuscole);
    EXPECT_EQ(stato.gTema, stato.gTemi.Item(3));
    EXPECT_EQ(stato.gQuesiti.Count(), 30);
    for (const auto& q : stato.gQuesiti) {
        EXPECT_EQ(q->Argomento->Descrizione, "Geografia");
        EXPECT_EQ(q->RispostaData, 0);
    }
    EXPECT_EQ(stato.gRipresaIndice, -1);
    EXPECT_EQ(stato.gRipresaEsatte, 0);
    EXPECT_FALSE(schermo.sessioneCaricata);
    EXPECT_EQ(schermo.quizAperti, 1);
    EXPECT_EQ(schermo.riavvii, 0);
    EXPECT_FALSE(stato.gStampaInAttesa);
}

TEST_F(Costruzione, TuttiDaOgniQuesitoNonAnnullatoECinquecentoSoloQuelliDellArgomento) {
    Avvia();
    EXPECT_EQ(stato.gQuesiti.Count(), 199);
    EXPECT_EQ(stato.gNumeroQuesiti, 0);
    schermo.valori.IndiceArgomento = 2;
    schermo.valori.TestoNumero = QStringLiteral("500");
    Avvia();
    EXPECT_EQ(stato.gQuesiti.Count(), 50);
}

TEST_F(Costruzione, SoloErrateSenzaErroriDaIlTestVuotoERiparte) {
    schermo.valori.IndiceOrdine = 4;
    Avvia();
    EXPECT_EQ(interazione.Testi(), QStringList{kVuoto});
    EXPECT_EQ(schermo.riavvii, 1);
    EXPECT_EQ(schermo.quizAperti, 0);
    // The log has the line of the empty build too.
    const QStringList log = RigheFile(banca.Percorso(QStringLiteral("vr_prova.log")));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], QStringLiteral("DOM:") + stato.RigaImpostazioni());
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("|0|vr_prova.dat|4|0|False|True|0|0|1")))
        << log[0].toStdString();
}

TEST_F(Costruzione, GazzettaDaUnoSullArgomentoInOrdineDiBanca) {
    schermo.valori.IndiceOrdine = 3;
    schermo.valori.IndiceArgomento = 1;
    interazione.risposte.push_back(QMessageBox::Yes);
    Avvia();
    std::vector<int> attesi;
    for (int id = 301; id <= 450; ++id)
        if (id != 310) attesi.push_back(id);
    EXPECT_EQ(Gazzetta(), attesi);
}

TEST_F(Costruzione, GazzettaDaDieciSullArgomentoContaDallInizioDellArgomento) {
    schermo.valori.IndiceOrdine = 3;
    schermo.valori.IndiceArgomento = 1;
    schermo.valori.NumeroIniziale = QStringLiteral(" 10 ");
    interazione.risposte.push_back(QMessageBox::Yes);
    Avvia(eModoTest::Stampa);
    EXPECT_EQ(stato.gNumeroIniziale, 310);
    ASSERT_FALSE(Gazzetta().empty());
    EXPECT_EQ(Gazzetta().front(), 311); // 310 is annulled
    // The print file carries the adjusted start number.
    const QStringList righe = RigheFile(FileStampa());
    ASSERT_EQ(righe.size(), 6);
    EXPECT_TRUE(righe[1].endsWith(QStringLiteral("|310"))) << righe[1].toStdString();
    EXPECT_TRUE(stato.gStampaInAttesa);

    schermo.valori.NumeroIniziale = QStringLiteral("350");
    interazione.risposte.push_back(QMessageBox::Yes);
    Avvia();
    EXPECT_EQ(stato.gNumeroIniziale, 350);
    EXPECT_EQ(Gazzetta().front(), 350);
}

TEST_F(Costruzione, GazzettaDaDieciSuTuttiGliArgomenti) {
    schermo.valori.IndiceOrdine = 3;
    schermo.valori.NumeroIniziale = QStringLiteral("10");
    interazione.risposte.push_back(QMessageBox::Yes);
    Avvia();
    EXPECT_EQ(stato.gNumeroIniziale, 10);
    std::vector<int> attesi;
    for (int id = 301; id <= 450; ++id)
        if (id != 310) attesi.push_back(id);
    for (int id = 10; id <= 50; ++id)
        attesi.push_back(id);
    EXPECT_EQ(Gazzetta(), attesi);
}

TEST_F(Costruzione, StampaFinoAMilleQuesiti) {
    std::vector<cBancaProva::cDomanda> domande;
    for (int i = 0; i < 1001; ++i)
        domande.push_back({i + 1, 1, 1, "q"});
    banca.ScriviBanca({"Uno"}, domande);
    schermo.valori.Argomenti = {ModImpostazioni::kTuttiGliArgomenti, QStringLiteral("Uno")};

    Avvia(eModoTest::Stampa);
    EXPECT_EQ(
        interazione.Testi(),
        QStringList{QStringLiteral("E' possibile stampare solo fino a 1000 quesiti per volta.")});
    EXPECT_FALSE(QFile::exists(FileStampa()));
    EXPECT_FALSE(stato.gStampaInAttesa);
    EXPECT_EQ(schermo.riavvii, 1);

    domande.pop_back();
    banca.ScriviBanca({"Uno"}, domande);
    interazione.domande.clear();
    Avvia(eModoTest::Stampa);
    EXPECT_TRUE(interazione.domande.empty()) << interazione.Testi().join('|').toStdString();
    const QStringList righe = RigheFile(FileStampa());
    ASSERT_EQ(righe.size(), 6);
    EXPECT_EQ(righe[2], "0");
    EXPECT_EQ(righe[3].count(QLatin1Char(';')), 1000);
    EXPECT_TRUE(stato.gStampaInAttesa);
    EXPECT_EQ(schermo.riavvii, 2);
    EXPECT_EQ(schermo.quizAperti, 0);
}

TEST_F(Costruzione, StampaTieneIlTempoDellUltimoTestAvviato) {
    schermo.valori.TempoAbilitato = true;
    schermo.valori.Ore = QStringLiteral("1");
    schermo.valori.Minuti = QStringLiteral("5");
    Avvia();
    schermo.valori.Ore = QStringLiteral("3");
    Avvia(eModoTest::Stampa);
    EXPECT_EQ(stato.gOreLimite, 1);
    EXPECT_EQ(stato.gMinutiLimite, 5);
}

TEST_F(Costruzione, FileDiStampaInUnaCartellaPrivata) {
    const QString percorso = FileStampa();
    EXPECT_EQ(QFileInfo(percorso).fileName(), "vrprint.tmp");
    const QFileInfo cartella(QFileInfo(percorso).path());
    EXPECT_EQ(cartella.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());

    // A runtime folder open to others is not used: the file goes to a private folder in
    // the (test's own) temporary folder.
    QTemporaryDir temp;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::WriteOther |
                                              QFile::ExeOther);
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString altro = FileStampa();
    qunsetenv("TMPDIR");
    ASSERT_FALSE(altro.isEmpty());
    EXPECT_TRUE(altro.startsWith(temp.path())) << altro.toStdString();
    const QFileInfo privata(QFileInfo(altro).path());
    EXPECT_TRUE(privata.isDir());
    EXPECT_EQ(privata.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

TEST_F(Costruzione, StatisticheCreateQuandoMancano) {
    const QString rec = banca.PercorsoRec();
    ASSERT_FALSE(QFile::exists(rec));
    Avvia();
    ASSERT_TRUE(QFile::exists(rec));
    EXPECT_EQ(QFileInfo(rec).size(), 200 * 20);
    ASSERT_TRUE(stato.gRecordBase);
    EXPECT_TRUE(stato.gRecordBase->Initialized());
}

TEST_F(Costruzione, BancaMancanteDaIlTestVuoto) {
    stato.gNomeFileConcorso = stato.gNomeFileDati = QStringLiteral("vr_manca.dat");
    schermo.valori.Argomenti = {ModImpostazioni::kTuttiGliArgomenti};
    Avvia();
    EXPECT_EQ(interazione.Testi(), QStringList{kVuoto});
    EXPECT_EQ(schermo.riavvii, 1);
}

TEST_F(Costruzione, CartellaDoveNonSiScriveIlTestSiFaLostesso) {
    // Names taken by folders: neither the statistics file nor the log can be opened.
    QDir(banca.Cartella.path()).mkdir(QStringLiteral("vr_prova.dat.rec"));
    QDir(banca.Cartella.path()).mkdir(QStringLiteral("vr_prova.log"));
    Avvia();
    EXPECT_TRUE(interazione.domande.empty()) << interazione.Testi().join('|').toStdString();
    EXPECT_EQ(stato.gQuesiti.Count(), 199);
    ASSERT_TRUE(stato.gRecordBase);
    EXPECT_FALSE(stato.gRecordBase->Initialized());
    EXPECT_EQ(schermo.quizAperti, 1);
}

// An installed bank (in a system folder) keeps its statistics and log in the user's data
// folder, made when missing; nothing is written beside the bank. Where that folder cannot be
// made, the test is still built and the reason is kept for the runner to tell.
TEST_F(Costruzione, BancaDiSistemaTieneIDatiNellaCartellaDellUtente) {
    const QStringList sistemaPrima = QDir(banca.Cartella.path()).entryList(QDir::Files);
    QTemporaryDir altro;
    ASSERT_TRUE(QFile(altro.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly));
    for (const bool raggiungibile : {true, false}) {
        const QString utente = altro.filePath(raggiungibile ? QStringLiteral("dati/Verinto")
                                                            : QStringLiteral("file/Verinto"));
        cStato s{comune::cCartelle(altro.filePath(QStringLiteral("bin")), utente,
                                   {banca.Cartella.path()}),
                 impostazioni, interazione};
        s.gNomeFileDati = banca.NomeBanca;
        s.gNumeroQuesiti = 5;
        cCostruzioneTest c{s};
        c.Esegui();
        EXPECT_EQ(s.gQuesiti.Count(), 5);
        ASSERT_TRUE(s.gRecordBase);
        EXPECT_EQ(s.gRecordBase->Initialized(), raggiungibile);
        EXPECT_EQ(QFile::exists(QDir(utente).filePath(QStringLiteral("vr_prova.dat.rec"))),
                  raggiungibile);
        EXPECT_EQ(QFile::exists(QDir(utente).filePath(QStringLiteral("vr_prova.log"))),
                  raggiungibile);
        EXPECT_EQ(s.gMotivoStatistiche, raggiungibile ? QString()
                                                      : QStringLiteral("una parte del percorso "
                                                                       "non è una cartella"));
    }
    EXPECT_EQ(QDir(banca.Cartella.path()).entryList(QDir::Files), sistemaPrima);
}

TEST_F(Costruzione, TemaEComposizioneDellEsame) {
    costruzione.ScegliTema(1);
    EXPECT_EQ(stato.gTema, stato.gTemi.Item(2));
    costruzione.ScegliTema(7);
    EXPECT_EQ(stato.gTema, stato.gTemi.Item(2));
    cCostruzioneTest::ImpostaEsame(stato);
    ASSERT_EQ(stato.gComposizioneEsame.size(), 1u);
    EXPECT_EQ(stato.gComposizioneEsame[0].IDArgomento, 0);
    EXPECT_EQ(stato.gComposizioneEsame[0].Difficolta, 0);
    EXPECT_EQ(stato.gComposizioneEsame[0].NumeroDomande, 100);
}

TEST_F(Costruzione, EsameDaSessioneCentoQuesitiSenzaFiltroDiArgomento) {
    cCostruzioneTest::ImpostaEsame(stato);
    stato.gOrdine = 5;
    stato.gIndiceArgomento = 2;
    costruzione.EstraiQuesiti();
    // 100 drawn; the final random order leaves out an annulled one if it was drawn.
    EXPECT_GE(stato.gQuesiti.Count(), 99);
    EXPECT_LE(stato.gQuesiti.Count(), 100);
    bool storia = false;
    for (const auto& q : stato.gQuesiti)
        storia = storia || q->Argomento->Descrizione == "Storia";
    EXPECT_TRUE(storia);
}

TEST_F(Costruzione, OrdineOriginaleLasciaLeRisposteAlLoroPosto) {
    schermo.valori.NonMescolare = true;
    interazione.risposte.push_back(QMessageBox::Yes);
    Avvia();
    ASSERT_GT(stato.gQuesiti.Count(), 0);
    for (const auto& q : stato.gQuesiti) {
        EXPECT_EQ(q->RispostaCorretta, 1);
        EXPECT_EQ(q->VisualRisposta(1), "risposta 1");
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define VERINTO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VERINTO_ASAN 1
#endif
#endif

// A bank too large for the memory there is (millions of question lines) is a reading error
// with the loading message, not a crash: the build and the resumed session both say so.
TEST_F(Costruzione, BancaCheNonStaInMemoriaLoDice) {
#ifdef VERINTO_ASAN
    GTEST_SKIP() << "the sanitizer needs more address space than the limit leaves";
#endif
    {
        QFile f(banca.Percorso(banca.NomeBanca));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray righe = QByteArray("QI:\n").repeated(1'000'000);
        for (int k = 0; k < 4; ++k)
            f.write(righe);
    }
    const QString sessione = banca.Percorso(QStringLiteral("s.test"));
    cBancaProva::Scrivi(sessione, "verinto ORVALLE SaveFile\r\nx|0|vr_prova.dat|0|0|False|True|0|0|"
                                  "1\r\n1\r\n1;\r\n0\r\n1\r\n");
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        long pagine = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pagine) != 1) pagine = 0;
            std::fclose(statm);
        }
        const rlim_t limite = static_cast<rlim_t>(pagine) * sysconf(_SC_PAGESIZE) + (64u << 20);
        const rlimit r{limite, limite};
        if (pagine == 0 || setrlimit(RLIMIT_AS, &r) != 0) _exit(99);
        try {
            const QString atteso = QStringLiteral(
                "Errore inaspettato nella lettura dell'archivio: memoria insufficiente per leggere "
                "il file vr_prova.dat.");
            Avvia();
            if (interazione.Testi() != QStringList{atteso} || schermo.riavvii != 1 ||
                schermo.quizAperti != 0)
                _exit(1);
            interazione.domande.clear();
            const bool caricata = ModSessione::CaricaSessioneDaFile(stato, schermo, sessione);
            _exit(!caricata && interazione.Testi() ==
                                   QStringList{QStringLiteral(
                                       "Errore inaspettato nel caricamento della sessione: memoria "
                                       "insufficiente per leggere il file vr_prova.dat.")}
                      ? 0
                      : 2);
        } catch (...) {
            _exit(3); // never the rest of the suite in the child
        }
    }
    int esito = 0;
    waitpid(figlio, &esito, 0);
    ASSERT_TRUE(WIFEXITED(esito)) << "ended by signal " << WTERMSIG(esito);
    EXPECT_EQ(WEXITSTATUS(esito), 0);
}

// Questions whose correct answer names none of the bank's answers are left out of tests;
// the candidate is told once, when the bank is first loaded for a test.
TEST_F(Costruzione, QuesitiEsclusiDettiUnaVolta) {
    QFile f(banca.Percorso(banca.NomeBanca));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("QI:999,2,1,10\r\nQD:x\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n"
            "QI:998,2,1,-1\r\nQD:y\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n");
    f.close();
    const QString avviso = QStringLiteral(
        "2 quesiti dell'archivio vr_prova.dat sono incompleti o errati e sono esclusi dai "
        "test: il comando \"vrbank check vr_prova.dat\" li indica.");
    Avvia();
    EXPECT_EQ(interazione.Testi(), QStringList{avviso});
    EXPECT_EQ(schermo.quizAperti, 1);
    EXPECT_EQ(stato.gQuesiti.Count(), 199); // the 200 of the bank less the annulled one
    for (const auto& q : stato.gQuesiti)
        EXPECT_LT(q->IDGazzetta, 998);
    interazione.domande.clear();
    Avvia();
    EXPECT_TRUE(interazione.domande.empty()) << interazione.Testi().join('|').toStdString();
}
