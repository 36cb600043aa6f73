#include "bankreader.h"
#include "cdocumento.h"
#include "tempfile.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Lette {
    std::vector<std::string> righe;
    std::vector<std::string> lunghe; // "number:length:first bytes"
};

Lette Leggi(std::string_view dati, BankReader::cOpzioni opzioni = {}) {
    Lette l;
    BankReader::ForEachLineInBytes(
        dati,
        [&](std::string_view r, std::int64_t n) {
            EXPECT_EQ(n, static_cast<std::int64_t>(l.righe.size() + l.lunghe.size() + 1));
            l.righe.emplace_back(r);
            return true;
        },
        [&](std::string_view inizio, std::uint64_t lunghezza, std::int64_t n) {
            EXPECT_EQ(n, static_cast<std::int64_t>(l.righe.size() + l.lunghe.size() + 1));
            l.lunghe.push_back(std::to_string(n) + ":" + std::to_string(lunghezza) + ":" +
                               std::string(inizio));
            return true;
        },
        opzioni);
    return l;
}

} // namespace

struct CasoRighe {
    const char* nome;
    std::string dati;
    std::vector<std::string> righe;
};

class DivisioneInRighe : public ::testing::TestWithParam<CasoRighe> {};

// Whatever the block size, the same lines: a block boundary anywhere, also inside a CR LF
// or right after the file's first CR, changes nothing.
TEST_P(DivisioneInRighe, StesseRigheConOgniBlocco) {
    const auto& c = GetParam();
    EXPECT_EQ(Leggi(c.dati).righe, c.righe) << "default block";
    for (std::size_t blocco = 1; blocco <= c.dati.size() + 1; ++blocco)
        EXPECT_EQ(Leggi(c.dati, {blocco, BankReader::kRigaMassima}).righe, c.righe)
            << "block " << blocco;
}

INSTANTIATE_TEST_SUITE_P(
    Casi, DivisioneInRighe,
    ::testing::Values(
        CasoRighe{"CRLF", "AM:A\r\nQI:1\r\n\r\nR1:x\r\n", {"AM:A", "QI:1", "", "R1:x"}},
        CasoRighe{"LF", "AM:A\nQI:1\n\nR1:x", {"AM:A", "QI:1", "", "R1:x"}},
        CasoRighe{"CR", "AM:A\rQI:1\r\rR1:x\r", {"AM:A", "QI:1", "", "R1:x"}},
        // The first line end decides: then a lone CR is text, or an LF belongs to its CR.
        CasoRighe{"CRLFConCRNelTesto", "AM:A\r\nx\ry\r\nz", {"AM:A", "x\ry", "z"}},
        CasoRighe{"CRConCRLFDopo", "AM:A\rx\r\ny\nz\r", {"AM:A", "x", "y\nz"}},
        CasoRighe{"SoloCR", "\r", {""}}, CasoRighe{"SoloCRLF", "\r\n", {""}},
        CasoRighe{"DueCR", "\r\r", {"", ""}}, CasoRighe{"SenzaFine", "abc", {"abc"}},
        CasoRighe{"Vuoto", "", {}},
        CasoRighe{
            "PrimaRigaLunga", std::string(40, 'a') + "\r\nb\r\n", {std::string(40, 'a'), "b"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The fault as met: a bank whose first CR LF straddles the 128 KiB block (the CR its last
// byte) was read with CR line ends, so its LF lines merged and its question was lost.
TEST(LettoreBanca, PrimoCRLFACavalloDelBloccoDaFile) {
    TempDir dir;
    std::string testo = "AM:" + std::string(BankReader::kBlocco - 4, 'A') + "\r\n";
    ASSERT_EQ(testo[BankReader::kBlocco - 1], '\r');
    testo += "QI:1,1,1,2\r\nQD:x\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n";
    cDocumento doc;
    EXPECT_EQ(doc.LoadFromText(dir.Write("b.dat", testo)), BankReader::eEsito::Letto);
    ASSERT_EQ(doc.Quesiti().Count(), 1);
    EXPECT_EQ(doc.Quesiti().Item(1).Risposta(4), "d");
    // The smallest form of it: a tiny block ending on the first CR.
    doc.LoadFromBytes("AM:A\r\nQI:1,1,1,2\r\nR2:b\r\n", false, {5, BankReader::kRigaMassima});
    ASSERT_EQ(doc.Quesiti().Count(), 1);
    EXPECT_EQ(doc.Quesiti().Item(1).Risposta(2), "b");
}

// Random mixes of the bytes that matter read alike in every block size.
TEST(LettoreBanca, BlocchiPiccoliComeIlBloccoIntero) {
    std::mt19937 rng(18);
    const char alfabeto[] = {'\r', '\n', 'a', 'Q', ':'};
    for (int prova = 0; prova < 400; ++prova) {
        std::string dati(rng() % 40, ' ');
        for (auto& c : dati)
            c = alfabeto[rng() % sizeof alfabeto];
        const auto intero = Leggi(dati).righe;
        for (std::size_t blocco : {1u, 2u, 3u, 7u})
            ASSERT_EQ(Leggi(dati, {blocco, BankReader::kRigaMassima}).righe, intero)
                << "block " << blocco << " of \"" << dati << "\"";
    }
}

struct CasoLunga {
    const char* nome;
    std::string fine;
};

class RigaLunga : public ::testing::TestWithParam<CasoLunga> {};

// A line over the limit is reported with its number, length and first bytes and never
// kept; the lines after it keep their numbers. A line at the limit is an ordinary line.
TEST_P(RigaLunga, SaltataConNumeroELunghezza) {
    const std::string& f = GetParam().fine;
    constexpr std::size_t kMax = 100;
    const std::string alLimite(kMax, 'x');
    const std::string oltre = "QD:" + std::string(kMax - 2, 'y');
    const std::string dati = "AM:A" + f + alLimite + f + oltre + f + "R1:a" + f;
    for (std::size_t blocco :
         {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{4096}}) {
        const auto l = Leggi(dati, {blocco, kMax});
        EXPECT_EQ(l.righe, (std::vector<std::string>{"AM:A", alLimite, "R1:a"})) << blocco;
        EXPECT_EQ(l.lunghe, (std::vector<std::string>{"3:101:" + oltre.substr(0, 64)})) << blocco;
    }
}

INSTANTIATE_TEST_SUITE_P(Fini, RigaLunga,
                         ::testing::Values(CasoLunga{"CRLF", "\r\n"}, CasoLunga{"LF", "\n"},
                                           CasoLunga{"CR", "\r"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(LettoreBanca, IlGestoreFermaLaLettura) {
    for (std::size_t blocco : {std::size_t{1}, std::size_t{3}, BankReader::kBlocco}) {
        int viste = 0;
        BankReader::ForEachLineInBytes("a\rb\rc\r",
                                       [&](std::string_view, std::int64_t) { return ++viste < 2; },
                                       {}, {blocco, BankReader::kRigaMassima});
        EXPECT_EQ(viste, 2) << blocco;
    }
}

TEST(LettoreBanca, FileIlleggibile) {
    TempDir dir;
    EXPECT_EQ(BankReader::ForEachLine(dir.File("manca"), [](auto, auto) { return true; }),
              BankReader::eEsito::Illeggibile);
    EXPECT_EQ(BankReader::ForEachLine(dir.Path().string(), [](auto, auto) { return true; }),
              BankReader::eEsito::Illeggibile);
}
