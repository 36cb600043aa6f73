/*
 * Tests cProgressi, which reads a bank, its .rec statistics and its .log activity register for the
 * current data file. It then fills cModelloArgomenti, a per-topic table of expected scores, and
 * cModelloAndamento, results over time. Each fixture test calls Carica first and Aggiorna* after,
 * and QAbstractItemModelTester in fatal mode checks every model change. Further tests cover the
 * scoring settings read and saved through ModImpostazioni, and the CSV text built from a filled
 * topic model.
 */
#include "cbancaprova.h"
#include "cinterazionefinta.h"
#include "cmodelloandamento.h"
#include "cmodelloargomenti.h"
#include "cprogressi.h"
#include "cstato.h"
#include "modimpostazioni.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <QFile>
#include <QSettings>
#include <map>

#include "stampaqt.h"

#include <gtest/gtest.h>

using namespace verinto;

namespace {

// Diritto: codes 1 and 2; Storia: 3, 4 and 5 (annulled).
const std::vector<std::string> kArgomenti{"Diritto", "Storia"};
const std::vector<cBancaProva::cDomanda> kDomande{
    {1, 1, 1, "Primo"},  {2, 1, 1, "Secondo"},   {3, 2, 1, "Terzo"},
    {4, 2, 2, "Quarto"}, {5, 2, 9, "Annullato"},
};
// q1 shown 3 times, right 2, wrong 1; q3 shown once, wrong.
const std::vector<cRecordSpec> kRecord{{3, 0, 2, 1, 2}, {0, 0, 0, 0, 0}, {1, 0, 0, 1, 2}};
// One test of this bank (q1 right, wrong, right; q3 wrong), a line that is no log line,
// and a test of another bank with one answer.
const QByteArray kLog = "DOM:01/03/2024 10:00:00|0|vr_prova.dat|0|0|False|True|0|0|1\r\n"
                        "DOM:01/03/2024 10:01:00|1|1\r\n"
                        "DOM:01/03/2024 10:02:00|1|0\r\n"
                        "DOM:01/03/2024 10:03:00|1|1\r\n"
                        "DOM:01/03/2024 10:04:00|3|0\r\n"
                        "riga rovinata\r\n"
                        "DOM:02/03/2024 10:00:00|0|vr_altro.dat|0|0|False|True|0|0|1\r\n"
                        "DOM:02/03/2024 10:01:00|2|1\r\n";

class Progressi : public ::testing::Test {
  protected:
    // Members are built in declaration order: banca first, so impostazioni and stato can use its
    // folder and path. The bank files are written in the body, after stato is constructed.
    Progressi()
        : impostazioni(banca.Percorso("verinto.ini"), QSettings::IniFormat),
          stato(comune::cCartelle(banca.Cartella.path()), impostazioni, interazione) {
        // The data file name is set before anything is loaded, so Carica reads vr_prova.dat, its
        // .rec and vr_prova.log.
        stato.gNomeFileDati = banca.NomeBanca;
        banca.ScriviBanca(kArgomenti, kDomande);
        banca.ScriviRecord(kRecord);
        cBancaProva::Scrivi(banca.Percorso("vr_prova.log"), kLog);
    }

    cBancaProva banca;
    QSettings impostazioni;
    comune::cInterazioneFinta interazione;
    cStato stato;
};

} // namespace

TEST_F(Progressi, PerArgomentoIlPiuDeboleInAlto) {
    cProgressi progressi(stato);
    progressi.Carica();
    cModelloArgomenti modello;
    QAbstractItemModelTester verifica(&modello,
                                      QAbstractItemModelTester::FailureReportingMode::Fatal);
    progressi.AggiornaArgomenti(modello);

    // Storia: q3 wrong (p 0), q4 never answered (1/4): 3.75 of 30. Diritto: q1 two of its
    // last three right, q2 never answered: 30 * (2/3 + 1/4) / 2 = 13.75.
    ASSERT_EQ(modello.rowCount(), 2);
    using C = cModelloArgomenti;
    EXPECT_EQ(modello.data(modello.index(0, C::ColArgomento)).toString(), "Storia");
    // Storia counts 2 questions because the annulled q5 is left out; of q3 and q4 only q3 was
    // seen, so Visti is 1/2 = 50%.
    EXPECT_EQ(modello.data(modello.index(0, C::ColQuesiti)).toInt(), 2);
    EXPECT_DOUBLE_EQ(modello.data(modello.index(0, C::ColVisti)).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(modello.data(modello.index(0, C::ColEsatte)).toDouble(), 0.0);
    // The score is shown to one decimal, so 3.75 becomes 3.8 and 13.75 becomes 13.8. As a share of
    // the 30 maximum, 3.75 is 12.5%.
    EXPECT_DOUBLE_EQ(modello.data(modello.index(0, C::ColPunteggio)).toDouble(), 3.8);
    EXPECT_DOUBLE_EQ(modello.data(modello.index(0, C::ColPunteggioPercento)).toDouble(), 12.5);
    EXPECT_EQ(modello.data(modello.index(1, C::ColArgomento)).toString(), "Diritto");
    EXPECT_DOUBLE_EQ(modello.data(modello.index(1, C::ColEsatte)).toDouble(), 66.7);
    EXPECT_DOUBLE_EQ(modello.data(modello.index(1, C::ColPunteggio)).toDouble(), 13.8);
    EXPECT_EQ(modello.headerData(C::ColPunteggio, Qt::Horizontal).toString(),
              "Punteggio atteso su 30");
    // The total leaves out the annulled question (4 of 5) and counts q1 and q3 as seen.
    EXPECT_EQ(modello.Totale().Quesiti, 4);
    EXPECT_EQ(modello.Totale().Visti, 2);

    // A penalty for wrong answers: unknown questions are better left blank.
    cPunteggio p;
    // With -1 for a wrong answer, a question only adds what it is worth when answering is worth
    // it. Diritto: q1 gives 2/3 − 1/3 = 1/3, while q2 at 1/4 − 3/4 counts as 0, so 30 · (1/3)/2 =
    // 5. Storia ends at 0.
    p.Errata = -1;
    progressi.ImpostaPunteggio(p);
    progressi.AggiornaArgomenti(modello);
    EXPECT_DOUBLE_EQ(modello.data(modello.index(0, C::ColPunteggio)).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(modello.data(modello.index(1, C::ColPunteggio)).toDouble(), 5.0);
}

TEST_F(Progressi, AvvisiDelRegistro) {
    cProgressi progressi(stato);
    progressi.Carica();
    // The first bad line is reported by its line number in the log (6). The other profile's header
    // and answer are counted together as 2 lines.
    EXPECT_EQ(progressi.Avvisi(),
              QStringList({"Registro vr_prova.log: una riga non riconosciuta è stata ignorata "
                           "(la prima è la riga 6).",
                           "Registro vr_prova.log: 2 righe di un altro profilo sono state "
                           "ignorate."}));
    // Only the four answer lines of vr_prova.dat's test are kept.
    EXPECT_EQ(progressi.Log().Risposte.size(), 4u);
}

TEST_F(Progressi, SenzaRegistroNeBancaSiApreLoStesso) {
    // With no log and no bank, Carica still succeeds and reports one warning for each missing
    // file.
    QFile::remove(banca.Percorso("vr_prova.log"));
    QFile::remove(banca.Percorso(banca.NomeBanca));
    cProgressi progressi(stato);
    progressi.Carica();
    EXPECT_EQ(progressi.Avvisi(),
              QStringList({"La banca dati vr_prova.dat non è stata trovata o non contiene quesiti.",
                           "Il registro delle attività vr_prova.log non c'è ancora: l'andamento "
                           "nel tempo comparirà dopo il primo test."}));
    cModelloArgomenti argomenti;
    progressi.AggiornaArgomenti(argomenti);
    // Without a bank there are no topics, and without a log there is nothing over time, so both
    // models stay empty.
    EXPECT_EQ(argomenti.rowCount(), 0);
    cModelloAndamento andamento;
    progressi.AggiornaAndamento(andamento, 0, cAndamento::eRaggruppamento::Giorno);
    EXPECT_EQ(andamento.rowCount(), 0);
}

TEST_F(Progressi, AndamentoPerGiornoPerTestEPerArgomento) {
    cProgressi progressi(stato);
    progressi.Carica();
    // Test is suggested here, where the log holds a single test of this bank.
    EXPECT_EQ(progressi.RaggruppamentoSuggerito(), cAndamento::eRaggruppamento::Test);
    cModelloAndamento modello;
    QAbstractItemModelTester verifica(&modello,
                                      QAbstractItemModelTester::FailureReportingMode::Fatal);
    using C = cModelloAndamento;

    // Topic 0 takes all topics: one day with four answers, two right, gives 50%.
    progressi.AggiornaAndamento(modello, 0, cAndamento::eRaggruppamento::Giorno);
    ASSERT_EQ(modello.rowCount(), 1);
    EXPECT_EQ(modello.data(modello.index(0, C::ColMomento)).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(modello.data(modello.index(0, C::ColRisposte)).toInt(), 4);
    EXPECT_EQ(modello.data(modello.index(0, C::ColEsatte)).toInt(), 2);
    EXPECT_DOUBLE_EQ(modello.data(modello.index(0, C::ColQuota)).toDouble(), 50.0);
    EXPECT_EQ(modello.headerData(C::ColMomento, Qt::Horizontal).toString(), "Giorno");

    // Topic 1 is Diritto: only q1's three answers count, two right, so the test's mean is 66.7.
    progressi.AggiornaAndamento(modello, 1, cAndamento::eRaggruppamento::Test);
    ASSERT_EQ(modello.rowCount(), 1);
    EXPECT_EQ(modello.data(modello.index(0, C::ColMomento)).toInt(), 1);
    EXPECT_EQ(modello.data(modello.index(0, C::ColData)).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(modello.data(modello.index(0, C::ColRisposte)).toInt(), 3);
    EXPECT_DOUBLE_EQ(modello.data(modello.index(0, C::ColMedia)).toDouble(), 66.7);
    EXPECT_EQ(modello.headerData(C::ColMomento, Qt::Horizontal).toString(), "Test");
}

// --- The scoring in the settings -------------------------------------------------------------

struct CasoImpostazioni {
    const char* nome;
    std::map<QString, QString> valori;
    double esatta, nonData, errata;
    int quesiti;
    std::optional<double> soglia;
};

// Parameterised on the case alone, without the fixture, because it only needs a settings file.
class ImpostazioniPunteggio : public ::testing::TestWithParam<CasoImpostazioni> {};

TEST_P(ImpostazioniPunteggio, LettiConIPredefiniti) {
    const CasoImpostazioni& c = GetParam();
    cBancaProva cartella;
    QSettings impostazioni(cartella.Percorso("verinto.ini"), QSettings::IniFormat);
    // Only the keys listed in the case are written; every other key stays absent so its default
    // applies.
    for (const auto& [chiave, valore] : c.valori)
        ModImpostazioni::Scrivi(impostazioni, chiave, valore);
    const cPunteggio p = cProgressi::LeggiPunteggio(impostazioni);
    EXPECT_DOUBLE_EQ(p.Esatta, c.esatta);
    EXPECT_DOUBLE_EQ(p.NonData, c.nonData);
    EXPECT_DOUBLE_EQ(p.Errata, c.errata);
    EXPECT_EQ(p.QuesitiProva, c.quesiti);
    EXPECT_EQ(p.Soglia, c.soglia);
}

// Unreadable text falls back to that field's default. A wrong answer worth more than a right one
// rejects the whole set, so QuesitiProva 50 is dropped too. A threshold of 31 lies above the
// 30-question maximum and reads as none, as does an empty one.
INSTANTIATE_TEST_SUITE_P(
    Casi, ImpostazioniPunteggio,
    ::testing::Values(CasoImpostazioni{"Nessuna", {}, 1, 0, 0, 30, std::nullopt},
                      CasoImpostazioni{"Tutte",
                                       {{"PuntiEsatta", "1"},
                                        {"PuntiNonData", "0"},
                                        {"PuntiErrata", "-0.25"},
                                        {"QuesitiProva", "40"},
                                        {"Soglia", "28.5"}},
                                       1,
                                       0,
                                       -0.25,
                                       40,
                                       28.5},
                      CasoImpostazioni{"SogliaVuota", {{"Soglia", ""}}, 1, 0, 0, 30, std::nullopt},
                      CasoImpostazioni{"TestoIllegibileDaIlPredefinito",
                                       {{"PuntiErrata", "meno uno"}, {"QuesitiProva", "trenta"}},
                                       1,
                                       0,
                                       0,
                                       30,
                                       std::nullopt},
                      // An errata worth more than an esatta cannot score a test: all defaults.
                      CasoImpostazioni{"CombinazioneInutilizzabile",
                                       {{"PuntiErrata", "2"}, {"QuesitiProva", "50"}},
                                       1,
                                       0,
                                       0,
                                       30,
                                       std::nullopt},
                      CasoImpostazioni{
                          "SogliaOltreIlMassimo", {{"Soglia", "31"}}, 1, 0, 0, 30, std::nullopt}),
    [](const ::testing::TestParamInfo<CasoImpostazioni>& i) { return std::string(i.param.nome); });

TEST(ImpostazioniPunteggio, SalvateERilette) {
    cBancaProva cartella;
    QSettings impostazioni(cartella.Percorso("verinto.ini"), QSettings::IniFormat);
    cPunteggio p;
    p.Esatta = 1.5;
    p.NonData = 0.25;
    p.Errata = -1.0 / 3;
    p.QuesitiProva = 60;
    p.Soglia = 42;
    cProgressi::SalvaPunteggio(impostazioni, p);
    // The value is written as decimal text, so 0.25 is stored as "0.25".
    EXPECT_EQ(ModImpostazioni::Leggi(impostazioni, "PuntiNonData"), "0.25");
    const cPunteggio letto = cProgressi::LeggiPunteggio(impostazioni);
    EXPECT_DOUBLE_EQ(letto.Esatta, 1.5);
    // Compared with a tolerance because −1/3 stored as text comes back only to the digits written.
    EXPECT_NEAR(letto.Errata, -1.0 / 3, 1e-11);
    EXPECT_EQ(letto.QuesitiProva, 60);
    EXPECT_EQ(letto.Soglia, 42.0);
    p.Soglia.reset();
    // Saving with no threshold clears the stored one, so reading it back gives none instead of the
    // earlier 42.
    cProgressi::SalvaPunteggio(impostazioni, p);
    EXPECT_FALSE(cProgressi::LeggiPunteggio(impostazioni).Soglia.has_value());
}

// --- The exported table
// ---------------------------------------------------------------------------

TEST(EsportaCsv, TabellaPerArgomentoConIlTotale) {
    cProgressiArgomenti::cRisultato r;
    cProgressiArgomenti::cRiga a;
    a.Argomento = 2;
    a.Descrizione = "Storia; \"moderna\"";
    a.Quesiti = 10;
    a.QuotaVisti = 0.25;
    a.PunteggioAtteso = 7.25;
    cProgressiArgomenti::cRiga b;
    b.Argomento = 1;
    // The export puts an apostrophe before this text so a spreadsheet shows it instead of running
    // it.
    b.Descrizione = "=SOMMA(A1)"; // a bank file's topic a spreadsheet would run as a formula
    b.Quesiti = 4;
    b.QuotaVisti = 1;
    b.QuotaEsatte = 2.0 / 3;
    b.PunteggioAtteso = 20;
    r.Argomenti = {a, b};
    r.Totale.Quesiti = 14;
    r.Totale.QuotaVisti = 0.5;
    r.Totale.QuotaEsatte = 2.0 / 3;
    r.Totale.PunteggioAtteso = 10.5;
    cModelloArgomenti modello;
    // A default cPunteggio gives the "su 30" column and the 30-point maximum.
    modello.Riempi(r, cPunteggio{});

    // The file starts with a UTF-8 byte order mark, uses ";" with CRLF and decimal commas to one
    // decimal, and keeps the rows in the order given. A field holding ";" or quotes is quoted with
    // the quotes doubled. Row a has no QuotaEsatte, so its cell is empty. The share of the maximum
    // is worked out here: 7.25/30 gives 24,2, 20/30 gives 66,7 and 10.5/30 gives 35,0.
    const QByteArray atteso =
        "\xEF\xBB\xBF"
        "Argomento;Quesiti;Visti %;Esatte % (ultime risposte);Punteggio atteso % del massimo;"
        "Punteggio atteso su 30\r\n"
        "\"Storia; \"\"moderna\"\"\";10;25,0;;24,2;7,3\r\n"
        "'=SOMMA(A1);4;100,0;66,7;66,7;20,0\r\n"
        "Tutti gli argomenti;14;50,0;66,7;35,0;10,5\r\n";
    EXPECT_EQ(cProgressi::TestoCsv(modello), atteso);
}
