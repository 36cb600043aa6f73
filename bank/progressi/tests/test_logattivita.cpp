/*
 * Checks how the activity log is read: LeggiMomento on a date and time in many locale short forms
 * under a day-month or month-day hint, the day-number conversion both ways, and Leggi and
 * LeggiFile on whole logs. Each parameterised case pairs a text with what reading must give: the
 * tests kept, each answer's code, outcome and test index, and the counts of unrecognised lines and
 * of lines from another bank's tests. The bank file name passed to the reader picks which tests
 * and answers are kept; an empty name keeps them all.
 */
#include "clogattivita.h"

#include "tempfile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Expected date as civil year, month and day, plus seconds since midnight.
struct cData {
    int anno;
    unsigned mese, giorno;
    std::int32_t secondi;
};

// Turns an expected date into the reader's cMomento, a GiornoCivile day number and the seconds of
// that day, so cases compare with operator== directly.
cMomento Momento(const cData& d) {
    return {GiornoCivile(d.anno, d.mese, d.giorno), d.secondi};
}

} // namespace

// --- Date and time as the trainer writes them, in every locale's short form -----------------

struct CasoMomento {
    const char* nome;
    std::string testo;
    eOrdineData ordine;
    std::optional<cData> atteso;
};

class Momenti : public ::testing::TestWithParam<CasoMomento> {};

TEST_P(Momenti, LettoODisconosciuto) {
    const CasoMomento& c = GetParam();
    const auto m = LeggiMomento(c.testo, c.ordine);
    // A case with no expected date passes only if reading yields nothing; otherwise a value must
    // come back and equal the expected moment.
    if (!c.atteso) {
        EXPECT_FALSE(m.has_value()) << c.testo;
        return;
    }
    ASSERT_TRUE(m.has_value()) << c.testo;
    EXPECT_EQ(*m, Momento(*c.atteso)) << c.testo;
}

constexpr auto GM = eOrdineData::GiornoMese;
constexpr auto MG = eOrdineData::MeseGiorno;
// 18:09:05 in seconds: 18 * 3600 + 9 * 60 + 5 = 65345.
constexpr std::int32_t k180905 = 18 * 3600 + 9 * 60 + 5;

// A number over 12 fixes which part is the day even against the hint, so 25/12/2009 under MG and
// 12/25/2009 under GM both give 25 December. Dots in the time, extra spaces, ISO, Korean and
// named-month forms and a missing seconds field are accepted; 31 February, a two-digit year, a
// missing time, hour 24, minute 60, four time parts or four date numbers are refused.
INSTANTIATE_TEST_SUITE_P(
    Forme, Momenti,
    ::testing::Values(
        CasoMomento{"Italiana", "03/12/2009 18:09:05", GM, cData{2009, 12, 3, k180905}},
        CasoMomento{"OraConIPunti", "03/12/2009 18.09.05", GM, cData{2009, 12, 3, k180905}},
        CasoMomento{"SpaziIntorno", "  03/12/2009   18:09:05 ", GM, cData{2009, 12, 3, k180905}},
        CasoMomento{"Americana", "12/3/2009 18:09:05", MG, cData{2009, 12, 3, k180905}},
        CasoMomento{"GiornoOltre12DecideAncheAlContrario", "25/12/2009 00:00:00", MG,
                    cData{2009, 12, 25, 0}},
        CasoMomento{"MeseSecondoOltre12DecideAncheAlContrario", "12/25/2009 23:59:59", GM,
                    cData{2009, 12, 25, 86399}},
        CasoMomento{"Tedesca", "03.12.2009 18:09:05", GM, cData{2009, 12, 3, k180905}},
        CasoMomento{"Iso", "2009-12-03 18:09:05", MG, cData{2009, 12, 3, k180905}},
        CasoMomento{"Coreana", "2009. 12. 3. 18:09:05", GM, cData{2009, 12, 3, k180905}},
        CasoMomento{"LocaleC", "3 Dec 2009 18:09:05", GM, cData{2009, 12, 3, k180905}},
        CasoMomento{"MeseItaliano", "3 dic 2009 18:09:05", MG, cData{2009, 12, 3, k180905}},
        CasoMomento{"SenzaSecondi", "03/12/2009 18:09", GM, cData{2009, 12, 3, 18 * 3600 + 540}},
        CasoMomento{"Bisestile", "29/02/2024 07:00:00", GM, cData{2024, 2, 29, 7 * 3600}},
        CasoMomento{"GiornoCheNonEsiste", "31/02/2009 10:00:00", GM, std::nullopt},
        CasoMomento{"AnnoADueCifre", "03/12/09 10:00:00", GM, std::nullopt},
        CasoMomento{"SenzaOra", "03/12/2009", GM, std::nullopt},
        CasoMomento{"OraOltre23", "03/12/2009 24:00:00", GM, std::nullopt},
        CasoMomento{"MinutiOltre59", "03/12/2009 10:60:00", GM, std::nullopt},
        CasoMomento{"QuattroPartiDOra", "03/12/2009 10:00:00:00", GM, std::nullopt},
        CasoMomento{"ParolaCheNonEUnMese", "3 Foo 2009 10:00:00", GM, std::nullopt},
        CasoMomento{"QuattroNumeri", "1/2/3/2009 10:00:00", GM, std::nullopt},
        CasoMomento{"Vuota", "", GM, std::nullopt},
        CasoMomento{"SoloTesto", "ieri sera", GM, std::nullopt}),
    [](const ::testing::TestParamInfo<CasoMomento>& i) { return std::string(i.param.nome); });

// Day 0 is 1 January 1970 and consecutive dates differ by one; DataCivile gives back the date of a
// day number, here round-tripping a leap day.
TEST(GiorniCivili, AndataERitorno) {
    EXPECT_EQ(GiornoCivile(1970, 1, 1), 0);
    EXPECT_EQ(GiornoCivile(2009, 12, 4) - GiornoCivile(2009, 12, 3), 1);
    int anno = 0;
    unsigned mese = 0, giorno = 0;
    DataCivile(GiornoCivile(2024, 2, 29), anno, mese, giorno);
    EXPECT_EQ(anno, 2024);
    EXPECT_EQ(mese, 2u);
    EXPECT_EQ(giorno, 29u);
}

// --- Whole logs: tests, answers, lines skipped -----------------------------------------------

struct cRispostaAttesa {
    std::int32_t codice;
    bool esatta;
    // Index into Test of the test the answer belongs to; -1 when no test line came before it.
    std::int32_t test;
};

struct CasoLog {
    const char* nome;
    std::string testo;
    std::string banca;
    std::size_t test;
    std::vector<cRispostaAttesa> risposte;
    std::size_t nonRiconosciute;
    std::size_t altroProfilo;
    // Where the first unrecognised line sits, counting lines from 1; 0 when there is none.
    std::size_t primaNonRiconosciuta;
};

class Log : public ::testing::TestWithParam<CasoLog> {};

TEST_P(Log, TestRisposteERigheScartate) {
    const CasoLog& c = GetParam();
    // Reads with the case's bank name and day-month order, then checks the tests found, each
    // answer in order, and the three counters of skipped lines.
    const cLogAttivita log = cLogAttivita::Leggi(c.testo, {c.banca, eOrdineData::GiornoMese});
    EXPECT_EQ(log.Test.size(), c.test);
    ASSERT_EQ(log.Risposte.size(), c.risposte.size());
    for (std::size_t i = 0; i < c.risposte.size(); ++i) {
        EXPECT_EQ(log.Risposte[i].Codice, c.risposte[i].codice) << "risposta " << i;
        EXPECT_EQ(log.Risposte[i].Esatta, c.risposte[i].esatta) << "risposta " << i;
        EXPECT_EQ(log.Risposte[i].Test, c.risposte[i].test) << "risposta " << i;
    }
    EXPECT_EQ(log.RigheNonRiconosciute, c.nonRiconosciute);
    EXPECT_EQ(log.RigheAltroProfilo, c.altroProfilo);
    EXPECT_EQ(log.PrimaRigaNonRiconosciuta, c.primaNonRiconosciuta);
}

// Test lines of two banks: after the moment come the topic, which must be a number, and the bank
// file name, which may carry a folder before it.
const std::string kTestPmu = "DOM:03/12/2009 18:09:05|2|vr_pmu.dat|0|30|False|True|0|0|1\r\n";
const std::string kTestFam = "DOM:03/12/2009 19:00:00|0|vr_fam.dat|0|0|False|True|0|0|1\r\n";

// RigheCheNonSonoDelRegistro skips eleven lines: text without the DOM: prefix, a bare prefix, a
// lower-case prefix, a code that is not a number or is 0 or -4, an outcome of 7, 31 February, an
// answer with a fourth field, and test lines with topic x or an empty bank. In
// TestDiUnAltroProfiloConLeSueRisposte the vr_fam.dat test and its two answers count as another
// profile, while the bank name matches ignoring case and surrounding spaces, so the last answer
// belongs to test 1.
INSTANTIATE_TEST_SUITE_P(
    Casi, Log,
    ::testing::Values(
        CasoLog{"Vuoto", "", "vr_pmu.dat", 0, {}, 0, 0, 0},
        CasoLog{"UnTestETreRisposte",
                kTestPmu + "DOM:03/12/2009 18:09:31|412|1\r\nDOM:03/12/2009 18:10:02|17|0\r\n"
                           "DOM:03/12/2009 18:10:40|2250|1\r\n",
                "vr_pmu.dat",
                1,
                {{412, true, 0}, {17, false, 0}, {2250, true, 0}},
                0,
                0,
                0},
        CasoLog{"SoloLfESenzaUltimoACapo",
                "DOM:03/12/2009 18:09:31|1|1\nDOM:03/12/2009 18:10:02|2|0",
                "vr_pmu.dat",
                0,
                {{1, true, -1}, {2, false, -1}},
                0,
                0,
                0},
        CasoLog{"RigheVuoteIgnorateSenzaContarle",
                "\r\n  \r\nDOM:03/12/2009 18:09:31|1|1\r\n\r\n",
                "vr_pmu.dat",
                0,
                {{1, true, -1}},
                0,
                0,
                0},
        CasoLog{"RigheCheNonSonoDelRegistro",
                "ciao\r\n" + kTestPmu +
                    "DOM:\r\nDOM:03/12/2009 18:10:40|abc|1\r\n"
                    "DOM:03/12/2009 18:11:15|2250|7\r\nDOM:31/02/2009 18:11:20|2250|1\r\n"
                    "DOM:03/12/2009 18:11:20|0|1\r\nDOM:03/12/2009 18:11:20|-4|1\r\n"
                    "dom:03/12/2009 18:12:00|3|1\r\nDOM:03/12/2009 18:12:00|4|1|x\r\n"
                    "DOM:03/12/2009 18:12:00|x|vr_pmu.dat|0|30|False|True|0|0|1\r\n"
                    "DOM:03/12/2009 18:12:00|1||0|30|False|True|0|0|1\r\n"
                    "DOM:03/12/2009 18:12:30|5|1\r\n",
                "vr_pmu.dat",
                1,
                {{5, true, 0}},
                11,
                0,
                1},
        CasoLog{"TestDiUnAltroProfiloConLeSueRisposte",
                kTestPmu + "DOM:03/12/2009 18:10:00|1|1\r\n" + kTestFam +
                    "DOM:03/12/2009 19:00:10|1|0\r\nDOM:03/12/2009 19:00:20|3|0\r\n"
                    "spazzatura\r\n" +
                    "DOM:04/12/2009 08:00:00|1| VR_PMU.DAT |1|30|False|True|0|0|1\r\n"
                    "DOM:04/12/2009 08:00:10|3|1\r\n",
                "vr_pmu.dat",
                2,
                {{1, true, 0}, {3, true, 1}},
                1,
                3,
                6},
        CasoLog{"BancaConLaCartellaNelCampo",
                "DOM:03/12/2009 18:09:05|2|C:\\Verinto\\vr_pmu.dat|0|30|False|True|0|0|1\r\n"
                "DOM:03/12/2009 18:09:31|7|0\r\n",
                "vr_pmu.dat",
                1,
                {{7, false, 0}},
                0,
                0,
                0},
        CasoLog{"SenzaBancaPrendeTutto",
                kTestPmu + "DOM:03/12/2009 18:10:00|1|1\r\n" + kTestFam +
                    "DOM:03/12/2009 19:00:10|1|0\r\n",
                "",
                2,
                {{1, true, 0}, {1, false, 1}},
                0,
                0,
                0}),
    [](const ::testing::TestParamInfo<CasoLog>& i) { return std::string(i.param.nome); });

TEST(LogSuFile, RigheSpazzaturaContateENonPerse) {
    const cLogAttivita log = cLogAttivita::LeggiFile(PROGRESSI_TEST_DATA "/spazzatura.log",
                                                     {"vr_pmu.dat", eOrdineData::GiornoMese});
    EXPECT_TRUE(log.FileTrovato);
    ASSERT_EQ(log.Test.size(), 1u);
    EXPECT_EQ(log.Test[0].Argomento, 2);
    EXPECT_EQ(log.Test[0].Numero, 30);
    EXPECT_EQ(log.Test[0].Riga, 1u);
    EXPECT_EQ(log.Test[0].Momento, Momento({2009, 12, 3, k180905}));
    ASSERT_EQ(log.Risposte.size(), 4u);
    EXPECT_EQ(log.Risposte[0].Codice, 412);
    EXPECT_EQ(log.Risposte[1].Codice, 17);
    EXPECT_FALSE(log.Risposte[1].Esatta);
    EXPECT_EQ(log.Risposte[2].Codice, 2250);
    EXPECT_EQ(log.Risposte[3].Codice, 5);
    EXPECT_EQ(log.Risposte[3].Momento, Momento({2009, 12, 4, 9 * 3600 + 12}));
    EXPECT_EQ(log.RigheNonRiconosciute, 8u);
    EXPECT_EQ(log.PrimaRigaNonRiconosciuta, 3u);
    EXPECT_EQ(log.RigheAltroProfilo, 0u);
}

// Four lines of another bank are kept out, and the answer after the second vr_pmu.dat test, on
// topic 1, is tied to test index 1.
TEST(LogSuFile, RigheDiUnAltroProfiloLasciateFuori) {
    const cLogAttivita log = cLogAttivita::LeggiFile(PROGRESSI_TEST_DATA "/altroprofilo.log",
                                                     {"vr_pmu.dat", eOrdineData::GiornoMese});
    ASSERT_EQ(log.Test.size(), 2u);
    EXPECT_EQ(log.Test[1].Argomento, 1);
    ASSERT_EQ(log.Risposte.size(), 3u);
    EXPECT_EQ(log.Risposte[2].Codice, 3);
    EXPECT_TRUE(log.Risposte[2].Esatta);
    EXPECT_EQ(log.Risposte[2].Test, 1);
    EXPECT_EQ(log.RigheAltroProfilo, 4u);
    EXPECT_EQ(log.RigheNonRiconosciute, 0u);
}

TEST(LogSuFile, FileMancanteOCartellaDannoUnRegistroVuoto) {
    TempDir dir;
    // A missing file and a directory both give FileTrovato false and an empty log, with no line
    // counted.
    for (const std::string& percorso : {dir.File("manca.log"), dir.Path().string()}) {
        const cLogAttivita log = cLogAttivita::LeggiFile(percorso, {});
        EXPECT_FALSE(log.FileTrovato) << percorso;
        EXPECT_TRUE(log.Risposte.empty());
        EXPECT_TRUE(log.Test.empty());
        EXPECT_EQ(log.RigheNonRiconosciute, 0u);
    }
}
