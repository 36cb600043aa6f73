/*
 * Tests how cDocumento loads, saves and handles topics, using small banks built with Righe. The
 * fixture reuses one document and one file name, so each Carica replaces the bank already loaded.
 * Several tests rely on that to show that a later load or Clear resets what an earlier one left. A
 * QI line reads as official number, topic code, difficulty and correct answer, and questions and
 * topics are numbered from 1 in file order.
 */
#include "bankerror.h"
#include "cdocumento.h"
#include "modencoding.h"
#include "tempfile.h"

#include <gtest/gtest.h>

namespace {

// Every line gets the end, the last one included; tests that need a last line without an end cut
// it off.
std::string Righe(std::initializer_list<std::string> righe, const std::string& fine = "\r\n") {
    std::string s;
    for (const auto& r : righe)
        s += r + fine;
    return s;
}

} // namespace

class Documento : public ::testing::Test {
  protected:
    TempDir dir;
    cDocumento doc;
    void Carica(const std::string& testo) { doc.LoadFromText(dir.Write("bank.dat", testo)); }
};

TEST_F(Documento, LetturaDiUnaBancaEsempio) {
    Carica(Righe(
        {"AM:Storia", "AM:Geografia", "QI:12,2,1,3", "QD:x", "R1:a", "R2:b", "R3:c", "R4:d"}));
    ASSERT_EQ(doc.Argomenti().Count(), 2);
    EXPECT_EQ(doc.Argomenti().Item(1)->Codice, 1);
    // The name lookup ignores letter case, since the bank spells it "Geografia".
    EXPECT_EQ(doc.Argomenti().Item("GEOGRAFIA")->Codice, 2);
    ASSERT_EQ(doc.Quesiti().Count(), 1);
    const cQuesito& q = doc.Quesiti().Item(1);
    EXPECT_EQ(q.Codice, 1);
    EXPECT_EQ(q.IDGazzetta, 12);
    EXPECT_EQ(q.Argomento, doc.Argomenti().Item(2));
    EXPECT_EQ(q.Difficolta, 1);
    EXPECT_EQ(q.RispostaCorretta, 3);
    EXPECT_EQ(q.Descrizione, "x");
    EXPECT_EQ(q.Risposta(4), "d");
    // With no NR line, the answer count is 4.
    EXPECT_EQ(doc.NumRisposte(), 4);
}

// AM:STORIA repeats Storia and adds no topic, so Arte is topic 2 and Tardi topic 3. QI:abc still
// opens question 2 with zero fields and no topic, so QI:5,1 becomes question 3, with only number 5
// and topic 1.
TEST_F(Documento, RigheCattiveSaltateEContatoreQIConservato) {
    Carica(Righe({"R3:prima", "AM:Storia", "AM:STORIA", "AM:Arte", "QI:7,9,1,2", "qd:x", "QD", "",
                  "QD:uno", "XX:?", "QI:abc", "QI:5,1", "QD:tre", "QD:tre bis", "NR:zero", "NR:9",
                  "NR:3", "AM:Tardi", "QI:8,3,2,1"}));
    EXPECT_EQ(doc.Argomenti().Count(), 3); // Storia, Arte, Tardi
    ASSERT_EQ(doc.Quesiti().Count(), 4);
    const cQuesito& q1 = doc.Quesiti().Item(1);
    EXPECT_EQ(q1.Argomento, nullptr); // topic 9 names nothing
    EXPECT_EQ(q1.Difficolta, 1);
    EXPECT_EQ(q1.Descrizione, "uno");
    const cQuesito& q2 = doc.Quesiti().Item("cod2");
    EXPECT_EQ(q2.IDGazzetta, 0);
    EXPECT_EQ(q2.Argomento, nullptr);
    EXPECT_EQ(q2.RispostaCorretta, 0);
    const cQuesito& q3 = doc.Quesiti().Item(3);
    EXPECT_EQ(q3.Codice, 3);
    EXPECT_EQ(q3.IDGazzetta, 5);
    ASSERT_NE(q3.Argomento, nullptr);
    EXPECT_EQ(q3.Argomento->Descrizione, "Storia");
    EXPECT_EQ(q3.Descrizione, "tre bis"); // a repeated tag replaces the earlier value
    EXPECT_EQ(doc.NumRisposte(), 3);      // "zero" and 9 ignored
    // The document and its question list hold the same answer count.
    EXPECT_EQ(doc.Quesiti().NumRisposteLista, 3);
    ASSERT_NE(doc.Quesiti().Item(4).Argomento, nullptr);
    EXPECT_EQ(doc.Quesiti().Item(4).Argomento->Descrizione, "Tardi"); // AM anywhere counts
}

// A bank with NR:5 is loaded first so that the reset to 4 after a failed load shows. A missing
// file, an empty file and a folder each leave an empty document.
TEST_F(Documento, FileMancanteOVuotoDannoUnDocumentoVuoto) {
    Carica(Righe({"AM:x", "NR:5", "QI:1,1,1,1"}));
    doc.LoadFromText(dir.File("manca.dat"));
    EXPECT_EQ(doc.Argomenti().Count(), 0);
    EXPECT_EQ(doc.Quesiti().Count(), 0);
    EXPECT_EQ(doc.NumRisposte(), 4);
    Carica("");
    EXPECT_EQ(doc.Quesiti().Count(), 0);
    doc.LoadFromText(dir.Path().string()); // a folder
    EXPECT_EQ(doc.Quesiti().Count(), 0);
}

struct CasoFineRiga {
    const char* nome;
    std::string fine;
};

class FineRiga : public Documento, public ::testing::WithParamInterface<CasoFineRiga> {};

TEST_P(FineRiga, OgniFineRigaSeparaLeRighe) {
    std::string testo = Righe({"AM:A", "QI:1,1,1,2", "QD:x", "R1:a", "R2:b"}, GetParam().fine);
    testo.resize(testo.size() - GetParam().fine.size()); // the last line without an end
    Carica(testo);
    ASSERT_EQ(doc.Quesiti().Count(), 1);
    EXPECT_EQ(doc.Quesiti().Item(1).Risposta(2), "b");
    EXPECT_EQ(doc.Quesiti().Item(1).Descrizione, "x");
}

TEST_F(Documento, LaPrimaFineRigaDecideLePrime) {
    // A CR LF file: a lone CR inside a line is part of its text.
    Carica("AM:A\r\nQI:1,1,1,2\r\nQD:x\ry\r\nR1:a\r");
    ASSERT_EQ(doc.Quesiti().Count(), 1);
    EXPECT_EQ(doc.Quesiti().Item(1).Descrizione, "x\ry");
    EXPECT_EQ(doc.Quesiti().Item(1).Risposta(1), "a");
    // A CR file: an LF after a CR belongs to it.
    Carica("AM:A\rQI:1,1,1,2\r\nQD:x\rR2:b");
    ASSERT_EQ(doc.Quesiti().Count(), 1);
    EXPECT_EQ(doc.Quesiti().Item(1).Descrizione, "x");
    EXPECT_EQ(doc.Quesiti().Item(1).Risposta(2), "b");
}

INSTANTIATE_TEST_SUITE_P(Fini, FineRiga,
                         ::testing::Values(CasoFineRiga{"CRLF", "\r\n"}, CasoFineRiga{"LF", "\n"},
                                           CasoFineRiga{"CR", "\r"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The fixed seed 7 gives the same 200000 bytes on every run. Those bytes may form questions of
// their own, so the checks read the last question, the one that QI:1,0,0,1 opens.
TEST_F(Documento, IngressoOstileNonFermaLaLettura) {
    std::string garbage;
    std::mt19937 rng(7);
    for (int i = 0; i < 200000; ++i)
        garbage.push_back(static_cast<char>(rng()));
    // A line over the length limit is skipped like any bad line (memory stays bounded by
    // the limit); one at the limit is kept whole.
    Carica(garbage + "\r\nQI:1,0,0,1\r\nQD:" + std::string(10 * 1024 * 1024, 'K') + "\r\nNO:" +
           std::string(BankReader::kRigaMassima - 3, 'N') + "\r\nR1:" + std::string("a\0b", 3));
    ASSERT_GE(doc.Quesiti().Count(), 1);
    const cQuesito& q = doc.Quesiti().Item(doc.Quesiti().Count());
    // The 10 MiB description was skipped, so the question's text stays empty.
    EXPECT_EQ(q.Descrizione, "");
    // The NO line is 3 + (kRigaMassima - 3) bytes, exactly the limit, so the note is kept whole.
    EXPECT_EQ(q.Note.size(), BankReader::kRigaMassima - 3);
    // The answer is built with an explicit length of 3 so that the NUL byte counts as text; it
    // must survive loading.
    EXPECT_EQ(q.Risposta(1), std::string("a\0b", 3));
}

// This file comes back byte for byte, so its tag order is the writer's order: AM, NR, QI, QD, NO,
// LE, HI, IM, then R1..R5. A negative official number and empty fields are written back too.
TEST_F(Documento, ScritturaRiproduceIlFileNellOrdineDelloScrittore) {
    const std::string cinque =
        Righe({"AM:Storia",   "AM:Arte", "NR:5", "QI:10,2,9,5", "QD:AAAAA", "NO:NN", "LE:LL",
               "HI:HH",       "IM:II",   "R1:a", "R2:b",        "R3:c",     "R4:d",  "R5:e",
               "QI:-3,1,0,1", "QD:",     "R1:",  "R2:",         "R3:",      "R4:",   "R5:"});
    Carica(cinque);
    ASSERT_TRUE(doc.SaveToFile(dir.File("out.dat")));
    EXPECT_EQ(TempDir::Read(dir.File("out.dat")), cinque);

    const std::string quattro =
        Righe({"AM:Storia", "QI:1,1,1,1", "QD:q", "R1:a", "R2:b", "R3:c", "R4:d"});
    Carica(quattro + Righe({"R5:ignorata"}));
    ASSERT_TRUE(doc.SaveToFile(dir.File("out.dat")));
    EXPECT_EQ(TempDir::Read(dir.File("out.dat")), quattro); // no NR line, no R5 with four answers
}

TEST_F(Documento, ScritturaFallitaRestituisceFalseELasciaIlVecchioFile) {
    Carica(Righe({"AM:A", "QI:1,7,1,1", "QD:x"})); // a question without topic cannot be written
    const std::string vecchio = dir.Write("old.dat", "contenuto buono");
    EXPECT_FALSE(doc.SaveToFile(vecchio));
    EXPECT_EQ(TempDir::Read(vecchio), "contenuto buono");
    EXPECT_FALSE(doc.SaveToFile(dir.File("manca/cartella/x.dat")));
}

TEST_F(Documento, IntervalloGazzettaSoloDelPrimoBlocco) {
    std::string testo = Righe({"AM:Uno", "AM:Due"});
    // The five questions have official numbers 10 to 14. Topic 2 runs 11–12, breaks at 13 and
    // returns at 14, so its range is 11–12. Topic 1 gets 10–10, not 13.
    const int argomenti[] = {1, 2, 2, 1, 2};
    for (int i = 0; i < 5; ++i)
        testo +=
            Righe({"QI:" + std::to_string(10 + i) + "," + std::to_string(argomenti[i]) + ",1,1"});
    Carica(testo);
    // Both start at -1, so the test sees that each output is written, including the 0, 0 for a
    // topic not in the bank.
    std::int32_t primo = -1, ultimo = -1;
    doc.GetRangePerArgomento(doc.Argomenti().Item(2).get(), primo, ultimo);
    EXPECT_EQ(primo, 11);
    EXPECT_EQ(ultimo, 12);
    doc.GetRangePerArgomento(doc.Argomenti().Item(1).get(), primo, ultimo);
    EXPECT_EQ(primo, 10);
    EXPECT_EQ(ultimo, 10);
    cArgomento altro;
    doc.GetRangePerArgomento(&altro, primo, ultimo);
    EXPECT_EQ(primo, 0);
    EXPECT_EQ(ultimo, 0);
}

// LoadArgomentiFromText replaces only the topics, taking the first run of AM lines. Lines before
// the run are passed over, and the first other line after it ends the run.
TEST_F(Documento, BloccoArgomenti) {
    doc.LoadFromText(dir.Write("b.dat", Righe({"AM:Vecchio", "QI:1,1,1,1"})));
    doc.LoadArgomentiFromText(
        dir.Write("t.dat", Righe({"NR:5", "AM:Uno", "am:no", "AM:Due"}) + Righe({"AM:Tre"})));
    ASSERT_EQ(doc.Argomenti().Count(), 1); // "am:no" ends the block
    EXPECT_EQ(doc.Argomenti().Item(1)->Descrizione, "Uno");
    EXPECT_EQ(doc.Quesiti().Count(), 1); // questions untouched
    doc.LoadArgomentiFromText(dir.Write("t.dat", Righe({"AM:A", "AM:B", "QI:1,1,1,1", "AM:C"})));
    EXPECT_EQ(doc.Argomenti().Count(), 2);
    doc.LoadArgomentiFromText(dir.File("manca.dat"));
    EXPECT_EQ(doc.Argomenti().Count(), 0);
    // The bytes form follows the same rule: QI:1 is passed over, and NR:4 ends the run before Z.
    doc.LoadArgomentiFromBytes(Righe({"QI:1", "AM:X", "AM:Y", "NR:4", "AM:Z"}));
    EXPECT_EQ(doc.Argomenti().Count(), 2);
    EXPECT_EQ(doc.Argomenti().Item(2)->Descrizione, "Y");
}

TEST_F(Documento, ClearENumRisposte) {
    Carica(Righe({"AM:A", "NR:3", "QI:1,1,1,1"}));
    // SetNumRisposte rejects 6 with a BankError and keeps the count it had.
    EXPECT_THROW(doc.SetNumRisposte(6), BankError);
    EXPECT_EQ(doc.NumRisposte(), 3);
    // Clear brings back the default of 4 answers in both the document and its list, and empties
    // both lists.
    doc.Clear();
    EXPECT_EQ(doc.NumRisposte(), 4);
    EXPECT_EQ(doc.Quesiti().NumRisposteLista, 4);
    EXPECT_EQ(doc.Quesiti().Count(), 0);
    EXPECT_EQ(doc.Argomenti().Count(), 0);
}

struct CasoNomeArgomento {
    const char* nome;
    std::string a, b; // two topic names, Windows-1252
    // True when the two names must fold into one topic.
    bool stessoArgomento;
};

class ChiaveArgomento : public ::testing::TestWithParam<CasoNomeArgomento> {};

// Topic names compare without letter case over the whole Windows-1252 alphabet; the
// topic codes after them stay where they are.
TEST_P(ChiaveArgomento, MaiuscoleEMinuscoleDiOgniLettera) {
    const auto& c = GetParam();
    TempDir dir;
    cDocumento doc;
    doc.LoadFromText(dir.Write("b.dat", "AM:" + c.a + "\r\nAM:" + c.b +
                                            "\r\nAM:Dopo\r\n"
                                            "QI:1,2,1,1\r\nQI:2,3,1,1\r\n"));
    EXPECT_EQ(doc.Argomenti().Count(), c.stessoArgomento ? 2 : 3);
    EXPECT_EQ(doc.Argomenti().Item(c.b)->Codice, c.stessoArgomento ? 1 : 2);
    EXPECT_EQ(doc.Argomenti().Item(c.a)->Descrizione, c.a); // the first spelling is kept
    const cArgomento* dopo = doc.Argomenti().Item("DOPO").get();
    EXPECT_EQ(doc.Quesiti().Item(c.stessoArgomento ? 1 : 2).Argomento.get(), dopo);
}

// The first four pairs differ only in letter case and must merge. The last four differ by more
// than case, as their names say, and must stay two topics.
INSTANTIATE_TEST_SUITE_P(
    Coppie, ChiaveArgomento,
    ::testing::Values(CasoNomeArgomento{"AttivitaProduttive", "Attivit\xE0 produttive",
                                        "ATTIVIT\xC0 PRODUTTIVE", true},
                      CasoNomeArgomento{"Ascii", "Storia", "STORIA", true},
                      CasoNomeArgomento{"AccentateDaAaY", "\xC0\xC9\xCE\xD1\xD5\xD6\xD8\xDD\xDE",
                                        "\xE0\xE9\xEE\xF1\xF5\xF6\xF8\xFD\xFE", true},
                      CasoNomeArgomento{"SCaronOEZCaronYDieresi", "\x8A\x8C\x8E\x9F",
                                        "\x9A\x9C\x9E\xFF", true},
                      CasoNomeArgomento{"PerEDiviso",
                                        "a\xD7"
                                        "b",
                                        "a\xF7"
                                        "b",
                                        false},
                      CasoNomeArgomento{"EsszettEYDieresi", "\xDF", "\xFF", false},
                      CasoNomeArgomento{"EAccentiDiversi", "perch\xE9", "perch\xE8", false},
                      CasoNomeArgomento{"MicroEMu", "\xB5", "\xDC", false}),
    [](const auto& info) { return std::string(info.param.nome); });
