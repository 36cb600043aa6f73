// Inputs the fuzz targets found faults with, kept: each one imports (or is refused, as it
// should), and the bank exported in the same format imports again to the same questions,
// as the targets require.
#include "aiuti.h"

using namespace aiuti;
using Formati::eFormato;

namespace {

struct cRiproduttore {
    const char* Nome;
    const char* File; // in tests/data/fuzz
    eFormato Formato;
    bool Importabile = true;
};

void PrintTo(const cRiproduttore& c, std::ostream* os) {
    *os << c.Nome;
}

const cRiproduttore kRiproduttori[] = {
    // A control character dropped at the start of a line left a blank after the line break,
    // which the export did not keep.
    {"AikenSpaziDopoUnAcapo", "aiken-spazi-dopo-acapo.txt", eFormato::Aiken},
    {"GiftSpaziDopoUnAcapo", "gift-spazi-dopo-acapo.gift", eFormato::Gift},
    // A cell starting with control characters and then "'@": the quote that protects a
    // cell was looked for before the control characters were dropped.
    {"CsvProtezioneDopoCaratteriDiControllo", "csv-protezione-dopo-controlli.csv", eFormato::Csv},
    // A weight "%-50%" with control characters inside was read as text and written back as a
    // weight: the text formats now lose such characters before they are read.
    {"GiftPesoConCaratteriDiControllo", "gift-peso-con-controlli.gift", eFormato::Gift},
    // Control characters before "%,50%" at the start of an answer: read as text, and
    // written back as a weight that left the question out.
    {"GiftRispostaCheIniziaConPercento", "gift-percento-iniziale.gift", eFormato::Gift},
    // The same with "[html]" at the start of an answer: written back, it read as the
    // answer's text format and was lost.
    {"GiftRispostaCheIniziaConUnFormato", "gift-formato-nella-risposta.gift", eFormato::Gift},
    // A bank of two answers was exported with two answer columns, fewer than a reader takes.
    {"CsvDueRisposte", "csv-due-risposte.csv", eFormato::Csv},
    // A line of control characters only, in a question's text: a blank line, which ends
    // the text (Aiken cannot write an empty line inside one).
    {"AikenRigaDiSoliControlli", "aiken-riga-di-soli-controlli.txt", eFormato::Aiken, false},
    // The same with characters a bank leaves out that are not controls (a Windows-1252
    // byte with no character, read as U+0081).
    {"AikenRigaDiCaratteriInvisibili", "aiken-riga-di-caratteri-invisibili.txt", eFormato::Aiken,
     false},
};

class Riproduttori : public ::testing::TestWithParam<cRiproduttore> {};

} // namespace

TEST_P(Riproduttori, LEsportazioneSiReimportaUguale) {
    const auto& c = GetParam();
    const std::string dati = Dati(std::string("fuzz/") + c.File);
    ASSERT_FALSE(dati.empty());
    // The options the fuzz target derives from the size.
    Formati::cOpzioniImport opzioni;
    opzioni.Formato = c.Formato;
    opzioni.Completa = dati.size() % 2 == 1;
    opzioni.Sostituisci = dati.size() % 3 == 0;
    const auto prima = Formati::ImportaDati(dati, c.File, opzioni);
    ASSERT_EQ(prima.Riuscito(), c.Importabile) << Elenco(prima);
    if (!c.Importabile) return;

    std::vector<Formati::cProblema> avvisi;
    const auto dopo = Formati::ImportaDati(
        Formati::Esporta(prima.Banca, c.Formato, "/nessuna", avvisi), "esportato", opzioni);
    ASSERT_TRUE(dopo.Riuscito()) << Elenco(dopo);
    ASSERT_EQ(dopo.Banca.Quesiti().Count(), prima.Banca.Quesiti().Count());
    ASSERT_EQ(dopo.Banca.NumRisposte(), prima.Banca.NumRisposte());
    for (int n = 1; n <= prima.Banca.Quesiti().Count(); ++n) {
        EXPECT_EQ(Testo(dopo, n), Testo(prima, n));
        EXPECT_EQ(Domanda(dopo, n).RispostaCorretta, Domanda(prima, n).RispostaCorretta);
        for (int k = 1; k <= prima.Banca.NumRisposte(); ++k)
            EXPECT_EQ(Risposta(dopo, n, k), Risposta(prima, n, k)) << n << " " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Riproduttori, ::testing::ValuesIn(kRiproduttori),
                         [](const ::testing::TestParamInfo<cRiproduttore>& i) {
                             return std::string(i.param.Nome);
                         });
