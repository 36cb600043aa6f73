#include "bankerror.h"
#include "cquesiti.h"
#include "iquesitosorter.h"
#include "modrandom.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// A list of n questions with Codice 1..n, IDGazzetta 10*Codice, the given difficulties.
cQuesiti Lista(std::vector<int> difficolta) {
    cQuesiti l;
    for (std::size_t i = 0; i < difficolta.size(); ++i) {
        cQuesito& q = l.Add(static_cast<int>(i) + 1);
        q.IDGazzetta = 10 * q.Codice;
        q.Difficolta = difficolta[i];
    }
    return l;
}

std::vector<int> Codici(const cQuesiti& l) {
    std::vector<int> c;
    for (const auto& q : l)
        c.push_back(q->Codice);
    return c;
}

class SorterFunzione : public IQuesitoSorter {
  public:
    explicit SorterFunzione(std::function<std::string(const cQuesito&)> f) : f_(std::move(f)) {}
    std::string GetOrder(const cQuesito& q) override { return f_(q); }

  private:
    std::function<std::string(const cQuesito&)> f_;
};

} // namespace

TEST(cQuesiti, ChiaviEOggettiCondivisi) {
    cQuesiti l = Lista({1, 2, 3});
    EXPECT_EQ(l.Item("COD2").Codice, 2);
    EXPECT_EQ(&l.Item(3), l.ItemByCodice(3));
    EXPECT_EQ(l.ItemByCodice(4), nullptr);
    for (const char* bad : {"cod4", "cod02", "cod", "2", "xcod2"})
        EXPECT_THROW(l.Item(bad), BankError) << bad;
    EXPECT_THROW(l.Item(0), BankError);
    EXPECT_THROW(l.Item(4), BankError);
    EXPECT_THROW(l.Add(2), BankError);
    EXPECT_THROW(l.AddObject(l.Shared(1)), BankError);
    EXPECT_EQ(l.Count(), 3);

    cQuesiti altra = l.GetFirstN(2);
    altra.Item(1).RispostaData = 4; // one record seen through every list
    EXPECT_EQ(l.Item(1).RispostaData, 4);
    altra.Clear();
    EXPECT_EQ(l.Count(), 3);
}

TEST(cQuesiti, SelezioniLascianoInvariataLaLista) {
    cQuesiti l = Lista({1, 9, 2, 9, 3});
    EXPECT_EQ(Codici(l.GetFirstN(0)), std::vector<int>{});
    EXPECT_EQ(Codici(l.GetFirstN(-1)), std::vector<int>{});
    EXPECT_EQ(Codici(l.GetFirstN(2)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Codici(l.GetFirstN(99)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Codici(l.EliminaQuesitiAnnullati()), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Codici(l.GetRangeGazzetta(20, 0)), (std::vector<int>{3, 5}));
    EXPECT_EQ(Codici(l.GetRangeGazzetta(10, 30)), (std::vector<int>{1, 3}));
    EXPECT_EQ(l.GetFirstN(99).NumRisposteLista, 0);
    EXPECT_EQ(l.Count(), 5);
}

TEST(cQuesiti, FiltroPerArgomentoConfrontaLOggetto) {
    auto a = std::make_shared<cArgomento>();
    auto b = std::make_shared<cArgomento>();
    auto a2 = std::make_shared<cArgomento>(*a); // same values, another object
    cQuesiti l = Lista({1, 1, 1, 1});
    l.Item(1).Argomento = a;
    l.Item(2).Argomento = b;
    l.Item(3).Argomento = a2;
    EXPECT_EQ(Codici(l.FilterByArgomento(a.get())), std::vector<int>{1});
    EXPECT_EQ(Codici(l.FilterByArgomento(nullptr)), std::vector<int>{4});
}

TEST(cQuesiti, RisposteDateECorrette) {
    cQuesiti l = Lista({1, 1, 1});
    l.Item(1).RispostaData = 1;
    l.Item(3).RispostaData = 5;
    EXPECT_EQ(l.RisposteDate(), "105");
    l.SetRisposteDate("000");
    l.SetRisposteDate("105");
    EXPECT_EQ(l.Item(3).RispostaData, 5);
    EXPECT_EQ(l.Item(2).RispostaData, 0);
    l.SetRisposteDate("000");
    EXPECT_THROW(l.SetRisposteDate("3x2"), BankError);
    EXPECT_EQ(l.Item(1).RispostaData, 3); // items before the bad character keep their values
    EXPECT_EQ(l.Item(3).RispostaData, 0);
    EXPECT_THROW(l.SetRisposteDate("12"), BankError);
    EXPECT_EQ(l.Item(2).RispostaData, 2);
}

// The session lines hold one digit per question: a correct answer of 10 or -1 (a broken
// bank line) used to take two characters and shift every later question's digit.
TEST(cQuesiti, UnaCifraPerQuesitoAncheFuoriIntervallo) {
    cQuesiti l = Lista({1, 1, 1, 1});
    const std::int32_t corrette[] = {10, -1, 4, 0};
    for (int i = 0; i < 4; ++i) {
        l.Item(i + 1).RispostaCorretta = corrette[i];
        l.Item(i + 1).RispostaData = corrette[i];
    }
    EXPECT_EQ(l.RisposteCorrette(), "0040");
    EXPECT_EQ(l.RisposteDate(), "0040");
}

TEST(cQuesiti, RisposteCorretteFixRiportaLaCorrettaAlPostoSalvato) {
    cQuesiti l = Lista({1, 1});
    for (auto& q : l)
        for (int k = 1; k <= 4; ++k)
            q->SetRisposta(k, "t" + std::to_string(k));
    l.Item(1).RispostaCorretta = 1;
    l.Item(1).RispostaData = 2;
    l.Item(2).RispostaCorretta = 1;
    l.Item(2).RispostaData = 0; // unanswered: left alone
    l.SetRisposteCorretteFix("33");
    EXPECT_EQ(l.Item(1).Risposta(1), "t3");
    EXPECT_EQ(l.Item(1).Risposta(2), "t2");
    EXPECT_EQ(l.Item(1).Risposta(3), "t1");
    EXPECT_EQ(l.Item(1).RispostaCorretta, 3);
    EXPECT_EQ(l.Item(2).RispostaCorretta, 1);
    EXPECT_EQ(l.Item(2).Risposta(1), "t1");
    EXPECT_EQ(l.RisposteCorrette(), "31");
    EXPECT_THROW(l.SetRisposteCorretteFix("3"), BankError);
}

TEST(cQuesiti, NumRisposteEsatte) {
    cQuesiti l = Lista({1, 1, 1});
    l.Item(1).RispostaCorretta = 2;
    l.Item(1).RispostaData = 2;
    l.Item(2).RispostaCorretta = 2; // unanswered: not right
    l.Item(3).RispostaCorretta = 0; // unanswered with correct 0 counts, as the rule says
    EXPECT_EQ(l.NumRisposteEsatte(), 2);
}

TEST(cQuesiti, CasualeSenzaStrategiaLasciaFuoriGliAnnullati) {
    cQuesiti l = Lista({1, 2, 9, 3, 0});
    std::set<std::vector<int>> ordini;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        ModRandom::FixSeed(seed);
        const auto c = Codici(l.GetRandomized());
        ASSERT_EQ(std::multiset<int>(c.begin(), c.end()), (std::multiset<int>{1, 2, 4, 5}));
        ordini.insert(c);
    }
    ModRandom::FixSeed(std::nullopt);
    EXPECT_GT(ordini.size(), 5u); // really random
    EXPECT_EQ(l.Count(), 5);
}

TEST(cQuesiti, StrategiaRaggruppaPerChiaveESaltaSkip) {
    cQuesiti l = Lista({1, 9, 1, 1, 1, 1});
    SorterFunzione tuttiSkip([](const cQuesito&) { return "_SKIP_"; });
    EXPECT_EQ(l.GetRandomized(&tuttiSkip).Count(), 0);
    SorterFunzione costante([](const cQuesito&) { return "00000010000001"; });
    EXPECT_EQ(l.GetRandomized(&costante).Count(), 6); // annulled ones too
    // Even codes first (key 0...), odd ones after, code 5 left out.
    SorterFunzione pari([](const cQuesito& q) {
        if (q.Codice == 5) return std::string("_SKIP_");
        return std::string(q.Codice % 2 == 0 ? "00000000000000" : "00000010000000");
    });
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        ModRandom::FixSeed(seed);
        const auto c = Codici(l.GetRandomized(&pari));
        ASSERT_EQ(c.size(), 5u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c[static_cast<std::size_t>(i)] % 2, 0);
        for (int i = 3; i < 5; ++i)
            EXPECT_EQ(c[static_cast<std::size_t>(i)] % 2, 1);
    }
    ModRandom::FixSeed(std::nullopt);
}

TEST(cQuesiti, MescolaRisposteUsaIlNumeroDellaLista) {
    cQuesiti l = Lista({1, 1});
    for (auto& q : l) {
        for (int k = 1; k <= 4; ++k)
            q->SetRisposta(k, "t" + std::to_string(k));
        q->RispostaCorretta = 1;
    }
    const std::string prima = l.Item(1).Serial() + l.Item(2).Serial();
    l.ShuffleAnswers(); // NumRisposteLista 0: nothing changes
    EXPECT_EQ(l.Item(1).Serial() + l.Item(2).Serial(), prima);
    l.NumRisposteLista = 4;
    // The generator is seeded from the clock's second at each call: fixed seeds make the
    // attempts differ.
    bool cambiato = false;
    for (std::uint32_t seme = 1; seme <= 20 && !cambiato; ++seme) {
        ModRandom::FixSeed(seme);
        l.ShuffleAnswers();
        cambiato = l.Item(1).Serial() + l.Item(2).Serial() != prima;
    }
    ModRandom::FixSeed(std::nullopt);
    EXPECT_TRUE(cambiato);
    EXPECT_EQ(l.Item(1).Risposta(l.Item(1).RispostaCorretta), "t1");
}
