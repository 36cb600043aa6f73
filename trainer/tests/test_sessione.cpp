#include "cbancaprova.h"
#include "cinterazionefinta.h"
#include "costruzionetest.h"
#include "cstato.h"
#include "modrandom.h"
#include "modsessione.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace verinto;

namespace {

// The set-up screen as the loader sees it.
class cSchermoFinto : public ISchermoStart {
  public:
    cValoriStart valori;
    bool sessioneCaricata = false;
    int quizAperti = 0;
    cValoriStart Valori() const override { return valori; }
    QWidget* Finestra() override { return nullptr; }
    void EseguiEstrazioneModale() override {}
    void ImpostaSessioneCaricata(bool b) override { sessioneCaricata = b; }
    void RiavviaImpostazioni() override {}
    void ChiudiEApriQuiz() override { ++quizAperti; }
};

QStringList Righe(const QString& percorso) {
    QFile f(percorso);
    f.open(QIODevice::ReadOnly);
    const QString testo = QString::fromLatin1(f.readAll());
    QStringList righe = testo.split(QStringLiteral("\r\n"));
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    return righe;
}

void Scrivi(const QString& percorso, const QByteArray& bytes) {
    QFile f(percorso);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

} // namespace

class Sessione : public ::testing::Test {
  protected:
    void SetUp() override {
        // Topic 1 (official numbers 301-306), topic 2 (307-310).
        std::vector<cBancaProva::cDomanda> domande;
        for (int i = 0; i < 10; ++i)
            domande.push_back({301 + i, i < 6 ? 1 : 2, 1, "domanda " + std::to_string(i + 1)});
        banca.ScriviBanca({"Storia", "Geografia"}, domande);
        schermo.valori.Argomenti = {QStringLiteral("TUTTI GLI ARGOMENTI"), QStringLiteral("Storia"),
                                    QStringLiteral("Geografia")};
        schermo.valori.IndiceTema = 2;
        stato = Nuovo();
    }

    std::unique_ptr<cStato> Nuovo() {
        auto s = std::make_unique<cStato>(comune::cCartelle(banca.Cartella.path()), impostazioni,
                                          interazione);
        s->gNomeFileConcorso = s->gNomeFileDati = banca.NomeBanca;
        return s;
    }

    // Builds a test as the set-up screen would.
    void Costruisci(int ordine, int argomento, bool nonMescolare = false) {
        stato->gOrdine = ordine;
        stato->gIndiceArgomento = argomento;
        stato->gNonMescolare = nonMescolare;
        stato->gRegistraErrate = true;
        cCostruzioneTest(*stato).EstraiQuesiti();
    }

    cBancaProva banca;
    QSettings impostazioni{banca.Percorso(QStringLiteral("settings.ini")), QSettings::IniFormat};
    comune::cInterazioneFinta interazione;
    cSchermoFinto schermo;
    std::unique_ptr<cStato> stato;
};

TEST_F(Sessione, FileDiEsempioRigaPerRiga) {
    Costruisci(0, 2);
    stato->gNumeroIniziale = 1;
    ASSERT_EQ(stato->gQuesiti.Count(), 4);
    const QString percorso = banca.Percorso(QStringLiteral("a.test"));
    ASSERT_TRUE(ModSessione::SalvaSessione(*stato, percorso, 0));
    const QStringList righe = Righe(percorso);
    ASSERT_EQ(righe.size(), 6);
    EXPECT_EQ(righe[0], "verinto ORVALLE SaveFile");
    EXPECT_TRUE(righe[1].endsWith(QStringLiteral("|2|vr_prova.dat|0|0|False|True|0|0|1")))
        << righe[1].toStdString();
    EXPECT_EQ(righe[2], "0");
    QString codici;
    for (const auto& q : stato->gQuesiti)
        codici += QString::number(q->Codice) + ';';
    EXPECT_EQ(righe[3], codici);
    EXPECT_EQ(righe[4], "0000");
    EXPECT_EQ(righe[5], QString::fromStdString(stato->gQuesiti.RisposteCorrette()));
}

TEST_F(Sessione, SalvataERipresaConGliStessiQuesitiRisposteEVerdetti) {
    Costruisci(0, 0);
    ASSERT_EQ(stato->gQuesiti.Count(), 10);
    // Answers: the first right, the second wrong, the rest unanswered.
    cQuesito& primo = stato->gQuesiti.Item(1);
    cQuesito& secondo = stato->gQuesiti.Item(2);
    primo.RispostaData = primo.RispostaCorretta;
    secondo.RispostaData = secondo.RispostaCorretta % 4 + 1;
    const std::string testoSbagliato = secondo.Risposta(secondo.RispostaData);
    const QString percorso = banca.Percorso(QStringLiteral("b.test"));
    ASSERT_TRUE(ModSessione::SalvaSessione(*stato, percorso, 3));
    std::vector<int> codici;
    for (const auto& q : stato->gQuesiti)
        codici.push_back(q->Codice);

    stato = Nuovo();
    ASSERT_TRUE(ModSessione::CaricaSessioneDaFile(*stato, schermo, percorso))
        << interazione.Testi().join('|').toStdString();
    EXPECT_TRUE(schermo.sessioneCaricata);
    EXPECT_EQ(schermo.quizAperti, 1);
    std::vector<int> ripresi;
    for (const auto& q : stato->gQuesiti)
        ripresi.push_back(q->Codice);
    EXPECT_EQ(ripresi, codici);
    EXPECT_EQ(stato->gRipresaIndice, 2);
    EXPECT_EQ(stato->gRipresaEsatte, 1);
    EXPECT_EQ(stato->gQuesiti.Item(1).RispostaData, stato->gQuesiti.Item(1).RispostaCorretta);
    const cQuesito& sbagliato = stato->gQuesiti.Item(2);
    EXPECT_NE(sbagliato.RispostaData, sbagliato.RispostaCorretta);
    EXPECT_EQ(sbagliato.Risposta(sbagliato.RispostaData), testoSbagliato);
    EXPECT_EQ(stato->gOreLimite + stato->gMinutiLimite, 0);
    EXPECT_EQ(stato->gTema, stato->gTemi.Item(3));
    EXPECT_EQ(stato->gNomeArgomento, "TUTTI GLI ARGOMENTI");
}

// A saved code that is no longer a candidate is skipped; the questions after it keep their
// own saved answers, not their neighbours'.
TEST_F(Sessione, CodiceSaltatoNonSpostaLeRisposte) {
    // Topic 1 questions 1..6, answers kept in stored order (correct answer 1).
    const QString percorso = banca.Percorso(QStringLiteral("c.test"));
    Scrivi(percorso,
           "verinto ORVALLE SaveFile\r\n01/01/2026 10:00:00|1|vr_prova.dat|42|0|True|True|0|0|1\r\n"
           "1\r\n2;9;3;4;\r\n2010\r\n1111\r\n");
    ASSERT_TRUE(ModSessione::CaricaSessioneDaFile(*stato, schermo, percorso))
        << interazione.Testi().join('|').toStdString();
    ASSERT_EQ(stato->gQuesiti.Count(), 3); // code 9 is not a topic-1 question
    EXPECT_EQ(stato->gQuesiti.Item(1).Codice, 2);
    EXPECT_EQ(stato->gQuesiti.Item(1).RispostaData, 2);
    EXPECT_EQ(stato->gQuesiti.Item(2).Codice, 3);
    EXPECT_EQ(stato->gQuesiti.Item(2).RispostaData, 1); // its own digit, not code 9's "0"
    EXPECT_EQ(stato->gQuesiti.Item(3).RispostaData, 0);
    EXPECT_EQ(stato->gRipresaEsatte, 1);
}

TEST_F(Sessione, NumeroCentoConOttantaCodici) {
    std::vector<cBancaProva::cDomanda> domande;
    for (int i = 0; i < 120; ++i)
        domande.push_back({i + 1, 1, 1, "q"});
    banca.ScriviBanca({"Uno"}, domande);
    QByteArray codici, zeri;
    for (int c = 1; c <= 80; ++c) {
        codici += QByteArray::number(c) + ';';
        zeri += '0';
    }
    const QString percorso = banca.Percorso(QStringLiteral("d.test"));
    Scrivi(percorso,
           "verinto ORVALLE SaveFile\r\nx|0|vr_prova.dat|0|100|False|False|0|0|1\r\n5\r\n" +
               codici + "\r\n" + zeri + "\r\n" + zeri + "\r\n");
    ASSERT_TRUE(ModSessione::CaricaSessioneDaFile(*stato, schermo, percorso))
        << interazione.Testi().join('|').toStdString();
    EXPECT_EQ(stato->gQuesiti.Count(), 80);
    EXPECT_EQ(stato->gQuesiti.Item(80).Codice, 80);
    EXPECT_FALSE(stato->gRegistraErrate);

    // The largest number field loads the same 80 questions.
    Scrivi(percorso,
           "verinto ORVALLE SaveFile\r\nx|0|vr_prova.dat|0|2147483647|False|False|0|0|1\r\n5\r\n" +
               codici + "\r\n" + zeri + "\r\n" + zeri + "\r\n");
    stato = Nuovo();
    ASSERT_TRUE(ModSessione::CaricaSessioneDaFile(*stato, schermo, percorso));
    EXPECT_EQ(stato->gQuesiti.Count(), 80);
}

struct CasoRifiuto {
    const char* nome;
    QByteArray contenuto;
    QString titolo;
    QString inizioTesto;
};

class RifiutoSessione : public Sessione, public ::testing::WithParamInterface<CasoRifiuto> {};

TEST_P(RifiutoSessione, MessaggioENessunCambiamento) {
    const QString percorso = banca.Percorso(QStringLiteral("e.test"));
    Scrivi(percorso, GetParam().contenuto);
    stato->gIndiceArgomento = 7;
    EXPECT_FALSE(ModSessione::CaricaSessioneDaFile(*stato, schermo, percorso));
    ASSERT_EQ(interazione.domande.size(), 1u);
    EXPECT_EQ(interazione.domande[0].titolo, GetParam().titolo);
    EXPECT_TRUE(interazione.domande[0].testo.startsWith(GetParam().inizioTesto))
        << interazione.domande[0].testo.toStdString();
    EXPECT_EQ(schermo.quizAperti, 0);
    EXPECT_FALSE(schermo.sessioneCaricata);
}

const QString kNonSessione =
    QStringLiteral("Il file selezionato non è una sessione creata con questo programma!");
const QString kAltraBanca =
    QStringLiteral("Il file selezionato non è relativo alla lingua straniera selezionata.");
const QString kErrore = QStringLiteral("Errore inaspettato nel caricamento della sessione: ");

INSTANTIATE_TEST_SUITE_P(
    Casi, RifiutoSessione,
    ::testing::Values(
        CasoRifiuto{"AltroFile", "Caro diario,\r\noggi...\r\n", "Attenzione!", kNonSessione},
        CasoRifiuto{"Vuoto", "", "Verinto", kErrore},
        CasoRifiuto{"Binario", QByteArray("\0\xFF\x01verinto", 10), "Attenzione!", kNonSessione},
        CasoRifiuto{"AltroProfilo",
                    "verinto ORVALLE "
                    "SaveFile\r\nx|0|vr_isi.dat|0|0|False|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n",
                    "Attenzione!", kAltraBanca},
        CasoRifiuto{"SoloIntestazione", "verinto ORVALLE SaveFile\r\n", "Verinto", kErrore},
        CasoRifiuto{"Troncato",
                    "verinto ORVALLE SaveFile\r\nx|0|vr_prova.dat|0|0|False|True|0|0|1\r\n1\r\n",
                    "Verinto", kErrore},
        CasoRifiuto{"CampiNonNumerici",
                    "verinto ORVALLE "
                    "SaveFile\r\nx|uno|vr_prova.dat|0|0|False|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n",
                    "Verinto", kErrore},
        CasoRifiuto{"NonVeroFalso",
                    "verinto ORVALLE "
                    "SaveFile\r\nx|0|vr_prova.dat|0|0|forse|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n",
                    "Verinto", kErrore},
        CasoRifiuto{
            "NumeriEnormi",
            "verinto ORVALLE "
            "SaveFile\r\nx|0|vr_prova.dat|0|99999999999|False|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n",
            "Verinto", kErrore},
        CasoRifiuto{"ArgomentoInesistente",
                    "verinto ORVALLE "
                    "SaveFile\r\nx|5|vr_prova.dat|0|0|False|True|0|0|1\r\n1\r\n1;\r\n0\r\n1\r\n",
                    "Verinto", kErrore},
        CasoRifiuto{
            "CifreMancanti",
            "verinto ORVALLE "
            "SaveFile\r\nx|0|vr_prova.dat|3|0|True|True|0|0|1\r\n1\r\n1;2;3;\r\n12\r\n111\r\n",
            "Verinto", kErrore},
        // A digit above the bank's four answers, or no digit at all, in the given answers:
        // the runner opened on "TEST COMPLETATO!" with no question.
        CasoRifiuto{
            "CifraSopraLeRisposte",
            "verinto ORVALLE "
            "SaveFile\r\nx|0|vr_prova.dat|0|0|True|True|0|0|1\r\n1\r\n1;2;3;4;5;\r\n39999\r\n"
            "11111\r\n",
            "Verinto",
            kErrore + QStringLiteral("la risposta data del quesito 2 non è una cifra "
                                     "da 0 a 4")},
        CasoRifiuto{"CarattereNonCifra",
                    "verinto ORVALLE "
                    "SaveFile\r\nx|0|vr_prova.dat|0|0|True|True|0|0|1\r\n1\r\n1;2;\r\n0*\r\n11\r\n",
                    "Verinto", kErrore},
        CasoRifiuto{"GazzettaSenzaNumeroIniziale",
                    "verinto ORVALLE "
                    "SaveFile\r\nx|1|vr_prova.dat|3|0|True|True|0|0|tre\r\n1\r\n1;\r\n0\r\n1\r\n",
                    "Verinto", kErrore},
        CasoRifiuto{"VecchioPiuCorto",
                    "__vr_dummyORVALLE SaveFile\r\nvr_prova.dat\r\n1\r\n1\r\n1;2;\r\n00\r\n11\r\n",
                    "Verinto", kErrore}),
    [](const auto& info) { return std::string(info.param.nome); });

// A test in "Originale come da gazzetta" order is rebuilt from the start number saved with
// it (field 9), not from the one the set-up screen holds: a test started from number 12
// before used to make the session from number 3 load "Nessun quesito trovato".
TEST_F(Sessione, GazzettaRipresaDalNumeroInizialeSalvato) {
    stato->gNumeroIniziale = 3;
    Costruisci(3, 1, true);
    std::vector<int> codici;
    for (const auto& q : stato->gQuesiti)
        codici.push_back(q->Codice);
    ASSERT_EQ(codici, (std::vector<int>{3, 4, 5, 6})); // 303-306: number 3 of the topic on
    const QString percorso = banca.Percorso(QStringLiteral("gazzetta.test"));
    ASSERT_TRUE(ModSessione::SalvaSessione(*stato, percorso, 2));
    EXPECT_TRUE(Righe(percorso)[1].endsWith(QStringLiteral("|303")))
        << Righe(percorso)[1].toStdString();

    stato = Nuovo();
    stato->gNumeroIniziale = 12;
    ASSERT_TRUE(ModSessione::CaricaSessioneDaFile(*stato, schermo, percorso))
        << interazione.Testi().join('|').toStdString();
    std::vector<int> ripresi;
    for (const auto& q : stato->gQuesiti)
        ripresi.push_back(q->Codice);
    EXPECT_EQ(ripresi, codici);
    EXPECT_EQ(stato->gNumeroIniziale, 303); // saved again, the test keeps its own start
}

// A question whose correct answer names no answer (QI:...,10) is left out of the test, so
// it no longer takes two digits in the saved lines: a right answer stays right on resume.
TEST_F(Sessione, EsattaFuoriIntervalloNonSpostaLeCifre) {
    {
        QFile f(banca.Percorso(banca.NomeBanca));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray testo = f.readAll();
        f.close();
        testo.replace("QI:301,1,1,1", "QI:301,1,1,10");
        cBancaProva::Scrivi(banca.Percorso(banca.NomeBanca), testo);
    }
    Costruisci(3, 1, true);
    ASSERT_EQ(stato->gQuesiti.Count(), 5);
    EXPECT_EQ(stato->gQuesiti.Item(1).Codice, 2);
    for (const auto& q : stato->gQuesiti)
        q->RispostaData = q->RispostaCorretta;
    const QString percorso = banca.Percorso(QStringLiteral("dieci.test"));
    ASSERT_TRUE(ModSessione::SalvaSessione(*stato, percorso, 5));
    EXPECT_EQ(Righe(percorso)[4], "11111");
    EXPECT_EQ(Righe(percorso)[5], "11111");

    stato = Nuovo();
    interazione.domande.clear();
    ASSERT_TRUE(ModSessione::CaricaSessioneDaFile(*stato, schermo, percorso))
        << interazione.Testi().join('|').toStdString();
    EXPECT_EQ(stato->gRipresaEsatte, 5);
    EXPECT_EQ(stato->gQuesiti.Count(), 5);
    // The one-time notice of the question left out.
    EXPECT_EQ(interazione.Testi(),
              QStringList{QStringLiteral(
                  "1 quesito dell'archivio vr_prova.dat è incompleto o errato ed è escluso dai "
                  "test: il comando \"vrbank check vr_prova.dat\" lo indica.")});
}

TEST_F(Sessione, VecchioFormatoCompleto) {
    QByteArray codici, zeri, uni;
    for (int c = 1; c <= 6; ++c) {
        codici += QByteArray::number(c) + ';';
        zeri += '0';
        uni += '1';
    }
    const QString percorso = banca.Percorso(QStringLiteral("f.test"));
    // Order 0 on topic 1 with answers kept: the rebuilt list is the six questions in some
    // order; the old layout lists them all, so every code is found.
    stato->gNonMescolare = true;
    Scrivi(percorso, "__vr_dummyORVALLE SaveFile\r\nvr_prova.dat\r\n1\r\n2\r\n" + codici + "\r\n" +
                         zeri + "\r\n" + uni + "\r\n");
    ASSERT_TRUE(ModSessione::CaricaSessioneDaFile(*stato, schermo, percorso))
        << interazione.Testi().join('|').toStdString();
    EXPECT_EQ(stato->gQuesiti.Count(), 6);
    EXPECT_EQ(stato->gQuesiti.Item(1).Codice, 1);
    EXPECT_EQ(stato->gRipresaIndice, 1);
    EXPECT_TRUE(stato->gRegistraErrate);
    EXPECT_EQ(stato->gOrdine, 0);
}

// A write that fails half-way (the file-size limit of a child process) leaves the earlier
// session as it was.
TEST_F(Sessione, ScritturaFallitaLasciaIlFileDiPrima) {
    Costruisci(0, 0);
    const QString percorso = banca.Percorso(QStringLiteral("g.test"));
    Scrivi(percorso, "sessione buona");
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{20, 20};
        setrlimit(RLIMIT_FSIZE, &limite);
        const bool ok = ModSessione::SalvaSessione(*stato, percorso, 1);
        _exit(!ok && interazione.domande.size() == 1 &&
                      interazione.domande[0].testo.startsWith(
                          QStringLiteral("Errore inaspettato nella registrazione della sessione: "))
                  ? 0
                  : 1);
    }
    int esito = 0;
    waitpid(figlio, &esito, 0);
    ASSERT_TRUE(WIFEXITED(esito));
    EXPECT_EQ(WEXITSTATUS(esito), 0);
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "sessione buona");
}

TEST_F(Sessione, ComandoDellaStampa) {
    const QString percorso = QStringLiteral("/home/a b/$(rm -rf x);'vrprint.tmp");
    stato->gNonMescolare = false;
    const auto mescola = ModSessione::ComandoStampa(*stato, percorso);
    EXPECT_EQ(mescola.Programma, banca.Percorso(QStringLiteral("Quadrello")));
    EXPECT_EQ(mescola.Argomenti, QStringList{"*" + percorso});
    stato->gNonMescolare = true;
    EXPECT_EQ(ModSessione::ComandoStampa(*stato, percorso).Argomenti, QStringList{percorso});
}

TEST_F(Sessione, StampaInAttesaSenzaProgrammaLoDice) {
    stato->gStampaInAttesa = false;
    ModSessione::LanciaStampaInAttesa(*stato);
    EXPECT_TRUE(interazione.domande.empty());
    stato->gStampaInAttesa = true;
    ModSessione::LanciaStampaInAttesa(*stato);
    EXPECT_FALSE(stato->gStampaInAttesa);
    ASSERT_EQ(interazione.domande.size(), 1u);
    EXPECT_TRUE(interazione.domande[0].testo.contains(QStringLiteral("Quadrello")));
    ModSessione::LanciaStampaInAttesa(*stato); // only once
    EXPECT_EQ(interazione.domande.size(), 1u);
}

TEST(PercorsoStampa, CartellaPrivataDellUtente) {
    QSettings impostazioni(QStringLiteral("/dev/null"), QSettings::IniFormat);
    comune::cInterazioneFinta interazione;
    cStato stato(comune::cCartelle(QStringLiteral("/tmp")), impostazioni, interazione);
    const QString percorso = ModSessione::PercorsoFileStampa(stato);
    ASSERT_FALSE(percorso.isEmpty());
    EXPECT_TRUE(percorso.endsWith(QStringLiteral("/vrprint.tmp")));
    const QFileInfo cartella(QFileInfo(percorso).path());
    EXPECT_TRUE(cartella.isDir());
    EXPECT_EQ(cartella.permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              0);
}
