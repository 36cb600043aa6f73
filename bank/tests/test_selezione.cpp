#include "cdocumento.h"
#include "cesasorter.h"
#include "crecordbase.h"
#include "cvrsorter.h"
#include "modrandom.h"
#include "selezionequesiti.h"
#include "tempfile.h"

#include <gtest/gtest.h>

#include <set>

namespace {

cRecordSpec Stat(std::int32_t visual, std::int32_t sbagliate, std::int32_t esito) {
    cRecordSpec r;
    r.nVisualizzate = visual;
    r.nSbagliate = sbagliate;
    r.bnUltimoEsito = esito;
    return r;
}

std::vector<int> Codici(const cQuesiti& l) {
    std::vector<int> c;
    for (const auto& q : l)
        c.push_back(q->Codice);
    return c;
}

} // namespace

struct CasoChiave {
    const char* nome;
    bool primaErrate, soloErrate;
    cRecordSpec record;
    int difficolta;
    std::string chiave;
};

class ChiaveVR : public ::testing::TestWithParam<CasoChiave> {};

TEST_P(ChiaveVR, ChiaveDalRecordStatistico) {
    const auto& c = GetParam();
    TempDir dir;
    cRecordBase rb;
    ASSERT_TRUE(rb.CreateNew(dir.File("s.rec")));
    rb.WriteRecord(4, c.record);
    cVRSorter sorter;
    sorter.RecordBase = &rb;
    sorter.PrimaErrate = c.primaErrate;
    sorter.SoloErrate = c.soloErrate;
    cQuesito q;
    q.Codice = 4;
    q.Difficolta = c.difficolta;
    EXPECT_EQ(sorter.GetOrder(q), c.chiave);
    q.Codice = 99; // past the end of the file: zeros
    if (!c.soloErrate && c.difficolta != 9) {
        EXPECT_EQ(sorter.GetOrder(q), c.primaErrate ? "10000000000000" : "00000000000000");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, ChiaveVR,
    ::testing::Values(
        CasoChiave{"SegnataPrimaErrate", true, false, Stat(7, 3, 2), 1, "04999970000007"},
        CasoChiave{"NonSegnataPrimaErrate", true, false, Stat(2, 1, 1), 1, "10000000000002"},
        CasoChiave{"AnnullataPrimaErrate", true, false, Stat(7, 3, 2), 9, "_SKIP_"},
        CasoChiave{"MenoProposte", false, false, Stat(12, 4, 2), 2, "00000120000000"},
        CasoChiave{"MaiVista", false, false, Stat(0, 0, 0), 0, "00000000000000"},
        CasoChiave{"SoloErrateSegnata", true, true, Stat(5, 10, 2), 3, "04999900000005"},
        CasoChiave{"SoloErrateNonSegnata", true, true, Stat(5, 10, 1), 3, "_SKIP_"},
        CasoChiave{"ContatoriEnormiRestanoLarghi14", false, false, Stat(2000000000, 0, 0), 1,
                   "99999990000000"},
        CasoChiave{"TroppeErrateNonNegative", true, false, Stat(1, 600000, 2), 1, "00000000000001"},
        CasoChiave{"ContatoriNegativi", false, false, Stat(-5, 0, 0), 1, "00000000000000"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(cVRSorter, SenzaFileTuttiZeri) {
    cVRSorter sorter;
    cRecordBase chiuso;
    sorter.RecordBase = &chiuso;
    cQuesito q;
    q.Codice = 1;
    EXPECT_EQ(sorter.GetOrder(q), "00000000000000");
}

TEST(cEsaSorter, ArgomentoEDifficolta) {
    auto a1 = std::make_shared<cArgomento>(cArgomento{1, "A"});
    auto a2 = std::make_shared<cArgomento>(cArgomento{2, "B"});
    struct Caso {
        std::shared_ptr<cArgomento> argomento;
        int difficolta;
        cSetEsame voce;
        bool tenuta;
    };
    const Caso casi[] = {
        {a1, 1, {0, 0, 10}, true},  {nullptr, 9, {0, 0, 10}, true}, {a2, 3, {2, 3, 10}, true},
        {a2, 2, {2, 3, 10}, false}, {a1, 3, {2, 3, 10}, false},     {nullptr, 3, {2, 3, 10}, false},
        {a2, 9, {2, 0, 10}, true}, // annulled questions are not left out by this strategy
    };
    for (const auto& c : casi) {
        cQuesito q;
        q.Argomento = c.argomento;
        q.Difficolta = c.difficolta;
        cEsaSorter sorter;
        sorter.SetEsame = &c.voce;
        EXPECT_EQ(sorter.GetOrder(q), c.tenuta ? "00000010000001" : "_SKIP_");
    }
}

// A bank of two topics: topic 1 official numbers 301-305 (303 annulled), topic 2 306-310.
class Selezione : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string testo = "AM:Uno\r\nAM:Due\r\n";
        for (int i = 0; i < 10; ++i) {
            const int id = 301 + i;
            testo += "QI:" + std::to_string(id) + "," + (i < 5 ? "1" : "2") + "," +
                     (id == 303 ? "9" : "1") + ",1\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n";
        }
        doc.LoadFromText(dir.Write("b.dat", testo));
        ASSERT_TRUE(rb.CreateNew(dir.File("b.dat.rec")));
        ModRandom::FixSeed(5);
    }
    void TearDown() override { ModRandom::FixSeed(std::nullopt); }

    cQuesiti Seleziona(std::int32_t ordine, std::int32_t argomento = 0, std::int32_t numero = 0,
                       std::int32_t iniziale = 1) {
        scelta.Ordine = ordine;
        scelta.IndiceArgomento = argomento;
        scelta.NumeroQuesiti = numero;
        scelta.NumeroIniziale = iniziale;
        return SelezionaQuesiti(doc, &rb, scelta);
    }

    TempDir dir;
    cDocumento doc;
    cRecordBase rb;
    cSceltaQuesiti scelta;
};

TEST_F(Selezione, OrdineGazzetta) {
    EXPECT_EQ(Codici(Seleziona(OrdineGazzetta, 1)), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(Codici(Seleziona(OrdineGazzetta, 0, 0, 308)), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(scelta.NumeroIniziale, 308);
    // Below the topic's first number: counted from the topic's start.
    EXPECT_EQ(Codici(Seleziona(OrdineGazzetta, 2, 0, 3)), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(scelta.NumeroIniziale, 308);
    EXPECT_EQ(Codici(Seleziona(OrdineGazzetta, 2, 0, 309)), (std::vector<int>{9, 10}));
    EXPECT_EQ(Codici(Seleziona(OrdineGazzetta, 2, 2, 2)), (std::vector<int>{7, 8}));
    EXPECT_TRUE(Seleziona(OrdineGazzetta, 0, 0, 999).Count() == 0);
}

TEST_F(Selezione, CasualeNumeroEArgomento) {
    const auto tutti = Codici(Seleziona(OrdineCasuale));
    EXPECT_EQ(std::set<int>(tutti.begin(), tutti.end()),
              (std::set<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
    const auto due = Codici(Seleziona(OrdineCasuale, 2, 500));
    EXPECT_EQ(std::set<int>(due.begin(), due.end()), (std::set<int>{6, 7, 8, 9, 10}));
    EXPECT_EQ(Seleziona(OrdineCasuale, 0, 3).Count(), 3);
    EXPECT_EQ(Seleziona(OrdineCasuale, 7).Count(), 0); // a topic the bank does not have
}

TEST_F(Selezione, OrdiniStatistici) {
    rb.WriteRecord(2, Stat(3, 1, 2));
    rb.WriteRecord(7, Stat(1, 4, 2));
    rb.WriteRecord(3, Stat(1, 9, 2)); // annulled: never drawn
    rb.WriteRecord(1, Stat(9, 0, 1));
    EXPECT_EQ(Codici(Seleziona(OrdineSoloErrate)), (std::vector<int>{7, 2}));
    const auto prima = Codici(Seleziona(OrdinePrimaErrate));
    ASSERT_EQ(prima.size(), 9u);
    EXPECT_EQ(std::vector<int>(prima.begin(), prima.begin() + 2), (std::vector<int>{7, 2}));
    EXPECT_EQ(prima.back(), 1); // the most shown unmarked question last
    const auto meno = Codici(Seleziona(OrdineMenoProposti));
    EXPECT_EQ(meno.back(), 1);
    EXPECT_EQ(meno[meno.size() - 2], 2);
    EXPECT_EQ(Seleziona(OrdineSoloErrate, 1).Count(), 1);
    rb.CloseRecordBase();
    EXPECT_EQ(Seleziona(OrdineSoloErrate).Count(), 0); // no statistics: nothing marked
}

TEST_F(Selezione, EsameEOrdineSconosciuto) {
    scelta.ComposizioneEsame = {cSetEsame{2, 0, 3}, cSetEsame{1, 1, 100}};
    const auto esame = Codici(Seleziona(OrdineEsame, 1)); // the topic filter does not apply
    EXPECT_EQ(esame.size(), 7u);
    EXPECT_EQ(std::count_if(esame.begin(), esame.end(), [](int c) { return c > 5; }), 3);
    EXPECT_EQ(std::count(esame.begin(), esame.end(), 3),
              0); // annulled left out by the last drawing
    scelta.ComposizioneEsame = ComposizioneEsameStandard();
    EXPECT_EQ(Seleziona(OrdineEsame).Count(), 9);
    EXPECT_EQ(Codici(Seleziona(42, 2)), (std::vector<int>{6, 7, 8, 9, 10}));
    EXPECT_EQ(Codici(Seleziona(-1)).size(), 10u); // annulled included
}

TEST_F(Selezione, RisposteMescolateERisposteDateAzzerate) {
    for (const auto& q : doc.Quesiti())
        q->RispostaData = 3;
    scelta.NonMescolare = true;
    const cQuesiti fissi = Seleziona(OrdineCasuale);
    for (const auto& q : fissi) {
        EXPECT_EQ(q->RispostaData, 0);
        EXPECT_EQ(q->Risposta(1), "a");
        EXPECT_EQ(q->RispostaCorretta, 1);
    }
    scelta.NonMescolare = false;
    const cQuesiti mescolati = Seleziona(OrdineCasuale);
    int spostate = 0;
    for (const auto& q : doc.Quesiti()) {
        EXPECT_EQ(q->Risposta(q->RispostaCorretta), "a"); // every bank question shuffled
        spostate += q->RispostaCorretta != 1;
    }
    EXPECT_GT(spostate, 0);
}

// A question whose correct answer is none of the bank's answers (0, above the answer count,
// negative) could never be answered right: every order leaves it out, and the count of
// such questions is there for the trainer's notice.
TEST(SelezioneQuesiti, RispostaEsattaFuoriIntervalloEsclusa) {
    TempDir dir;
    cDocumento doc;
    std::string testo = "AM:Uno\r\nNR:4\r\n";
    const char* corrette[] = {"1", "4", "0", "5", "10", "-1", "x", "2"};
    for (int i = 0; i < 8; ++i)
        testo += "QI:" + std::to_string(101 + i) + ",1,1," + corrette[i] +
                 "\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n";
    doc.LoadFromText(dir.Write("b.dat", testo));
    EXPECT_EQ(QuesitiInutilizzabili(doc), 5);
    cRecordBase rb;
    ASSERT_TRUE(rb.CreateNew(dir.File("b.dat.rec")));
    for (int n = 1; n <= 8; ++n)
        rb.WriteRecord(n, Stat(1, 1, 2));
    cSceltaQuesiti scelta;
    scelta.ComposizioneEsame = ComposizioneEsameStandard();
    for (const std::int32_t ordine :
         std::initializer_list<std::int32_t>{OrdineCasuale, OrdinePrimaErrate, OrdineMenoProposti,
                                             OrdineGazzetta, OrdineSoloErrate, OrdineEsame, 42}) {
        scelta.Ordine = ordine;
        scelta.IndiceArgomento = ordine == OrdineGazzetta ? 1 : 0;
        const auto codici = Codici(SelezionaQuesiti(doc, &rb, scelta));
        EXPECT_EQ(std::set<int>(codici.begin(), codici.end()), (std::set<int>{1, 2, 8}))
            << "order " << ordine;
    }
    doc.SetNumRisposte(5);
    EXPECT_EQ(QuesitiInutilizzabili(doc), 4); // 5 names an answer now
}
