#include "../../bank/tests/tempfile.h"
#include "crecordbase.h"
#include "diariorecord.h"
#include "vrbankcommands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Esito {
    int rc;
    std::string out, err;
};

Esito Esegui(vrbank::Args args) {
    std::ostringstream out, err;
    const int rc = vrbank::Run(args, out, err);
    return {rc, out.str(), err.str()};
}

std::size_t Righe(const std::string& s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

} // namespace

class Vrbank : public ::testing::Test {
  protected:
    TempDir dir;
    std::string Banca(const std::string& plain) {
        const std::string src = dir.Write("plain.txt", plain);
        const auto e = Esegui({"convert", src, dir.File("bank.dat")});
        EXPECT_EQ(e.rc, 0) << e.err;
        return dir.File("bank.dat");
    }
};

TEST_F(Vrbank, ConvertEDumpMostranoITestiComeIlProgramma) {
    const std::string bank =
        Banca("AM:Citt\xE0\r\nNR:3\r\nQI:12,1,2,3\r\nQD:Quanto fa 2 &times; 3?<br><u>Scegli</u>\r\n"
              "HI:Tabellina  del \"tre\"\r\nIM:x\r\nR1:5\r\nR2:6 &euro;\r\nR3:\x93"
              "sei\x94\r\n");
    const std::string raw = TempDir::Read(bank);
    EXPECT_EQ(raw.find("Quanto"), std::string::npos); // texts scrambled
    EXPECT_NE(raw.find("QI:12,1,2,3\r\n"), std::string::npos);
    const auto e = Esegui({"dump", bank});
    ASSERT_EQ(e.rc, 0) << e.err;
    for (const std::string atteso :
         {"\"NumRisposte\": 3", "\"Descrizione\": \"Citt\xC3\xA0\"",
          "\"Descrizione\": \"Quanto fa 2 \xC3\x97 3?\\r\\n<<Scegli>>\"",
          "\"Risposte\": [\"5\", \"6 \xE2\x82\xAC\", \"\\\"sei\\\"\"]",
          "\"Hint\": \"Tabellina del \\\"tre\\\"\"", "\"Immagine\": true", "\"Argomento\": 1",
          "\"IDGazzetta\": 12", "\"RispostaCorretta\": 3", "\"Brano\": \"\""})
        EXPECT_NE(e.out.find(atteso), std::string::npos) << atteso << "\n" << e.out;
}

TEST_F(Vrbank, CheckRiportaCiòCheLAutoreDeveCorreggere) {
    const std::string bank =
        Banca("R1:orfana\r\nAM:A\r\nQI:1,1,1,2\r\nQD:ok\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n"
              "QI:1,3,x\r\nQD:\r\nR1:a\r\nZZ:boh\r\nNR:7\r\nQI:2,1,1,9\r\nQD:q\r\nR1:a\r\nR2:"
              "b\r\nR3:c\r\nR4:d\r\n");
    const auto e = Esegui({"check", bank});
    EXPECT_EQ(e.rc, 1);
    struct Attesa {
        int riga;
        const char* testo;
    };
    for (const auto& a :
         {Attesa{1, "before any QI"}, Attesa{9, "3 fields"},
          Attesa{9, "difficulty is not a number"}, Attesa{9, "topic code 3 names no topic"},
          Attesa{9, "question text is empty"}, Attesa{9, "answer R2 is empty"},
          Attesa{9, "answer R4 is empty"}, Attesa{12, "unknown tag"},
          Attesa{13, "NR value outside 1-5"}, Attesa{14, "correct answer 9 outside 1-4"},
          Attesa{9, "warning: official number 1 repeated"}}) {
        const std::string prefisso = bank + ":" + std::to_string(a.riga) + ": ";
        bool trovato = false;
        std::istringstream righe(e.out);
        for (std::string r; std::getline(righe, r);)
            trovato =
                trovato || (r.rfind(prefisso, 0) == 0 && r.find(a.testo) != std::string::npos);
        EXPECT_TRUE(trovato) << a.riga << " " << a.testo << "\n" << e.out;
    }
    EXPECT_EQ(e.out.find(":3:"), std::string::npos); // the good question is not reported

    const auto pulita =
        Esegui({"check", Banca("AM:A\r\nQI:1,1,1,4\r\nQD:q\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n")});
    EXPECT_EQ(pulita.rc, 0);
    EXPECT_EQ(pulita.out, "");
    // Only a warning: reported, still clean.
    const auto avviso =
        Esegui({"check", Banca("AM:A\r\nQI:1,1,1,4\r\nQD:q\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n"
                               "QI:1,1,1,4\r\nQD:q\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n")});
    EXPECT_EQ(avviso.rc, 0);
    EXPECT_EQ(Righe(avviso.out), 1u);
}

TEST_F(Vrbank, CheckAvvisaDelleTabulazioniNeiTesti) {
    const std::string plain = "AM:A\r\nQI:1,1,1,4\r\nQD:prima\tparte\r\nLE:un\tbrano\r\nIM:x\ty\r\n"
                              "R1:a\tb\r\nR2:b\r\nR3:c\r\nR4:d\r\n";
    const std::string sorgente = dir.Write("tab.txt", plain);
    // The bank file and its plain source alike.
    for (const std::string& file : {Banca(plain), sorgente}) {
        const auto e = Esegui({"check", file});
        EXPECT_EQ(e.rc, 0) << e.out;
        for (const auto& [riga, tag] : {std::pair{3, "QD"}, std::pair{4, "LE"}, std::pair{6, "R1"}})
            EXPECT_NE(e.out.find(file + ":" + std::to_string(riga) + ": warning: " + tag +
                                 " text holds a tab"),
                      std::string::npos)
                << e.out;
        // The picture marker is no text, and the answers without a tab are not reported.
        EXPECT_EQ(Righe(e.out), 3u) << e.out;
    }
}

TEST_F(Vrbank, GenerateRipetibileEPulito) {
    const auto a = Esegui({"generate", "--questions", "400", "--topics", "4", "--answers", "5",
                           "--seed", "9", dir.File("a.dat")});
    const auto b = Esegui({"generate", "--seed", "9", "--answers", "5", "--topics", "4",
                           "--questions", "400", dir.File("b.dat")});
    const auto c = Esegui({"generate", "--questions", "400", "--topics", "4", "--answers", "5",
                           "--seed", "10", dir.File("c.dat")});
    ASSERT_EQ(a.rc + b.rc + c.rc, 0) << a.err << b.err << c.err;
    EXPECT_EQ(TempDir::Read(dir.File("a.dat")), TempDir::Read(dir.File("b.dat")));
    EXPECT_NE(TempDir::Read(dir.File("a.dat")), TempDir::Read(dir.File("c.dat")));
    EXPECT_EQ(Esegui({"check", dir.File("a.dat")}).rc, 0);
    const auto dump = Esegui({"dump", dir.File("a.dat")});
    EXPECT_NE(dump.out.find("\"NumRisposte\": 5"), std::string::npos);
    EXPECT_NE(dump.out.find("\"Difficolta\": 9"), std::string::npos); // some annulled
    EXPECT_NE(dump.out.find("\"Immagine\": true"), std::string::npos);
    EXPECT_NE(dump.out.find("\"Argomento\": 4"), std::string::npos);
}

TEST_F(Vrbank, StatsEDraw) {
    ASSERT_EQ(
        Esegui({"generate", "--questions", "60", "--topics", "3", "--seed", "1", dir.File("g.dat")})
            .rc,
        0);
    {
        cRecordBase rb;
        ASSERT_TRUE(rb.CreateNew(dir.File("g.rec")));
        cRecordSpec segnata;
        segnata.nVisualizzate = 4;
        segnata.nSbagliate = 2;
        segnata.bnUltimoEsito = 2;
        rb.WriteRecord(7, segnata);
        rb.WriteRecord(12, segnata);
    }
    const auto stats = Esegui({"stats", dir.File("g.rec")});
    ASSERT_EQ(stats.rc, 0);
    EXPECT_EQ(Righe(stats.out), 12u);
    EXPECT_NE(stats.out.find("{\"Codice\": 7, \"nVisualizzate\": 4, \"nTralasciate\": 0, "
                             "\"nEsatte\": 0, \"nSbagliate\": 2, \"bnUltimoEsito\": 2}"),
              std::string::npos);

    const auto solo =
        Esegui({"draw", dir.File("g.dat"), "--stats", dir.File("g.rec"), "--order", "4"});
    ASSERT_EQ(solo.rc, 0) << solo.err;
    EXPECT_EQ(Righe(solo.out), 2u);
    EXPECT_NE(solo.out.find("\"Codice\": 7,"), std::string::npos);

    const vrbank::Args uguali = {"draw", dir.File("g.dat"), "--count", "10", "--seed", "3"};
    EXPECT_EQ(Esegui(uguali).out, Esegui(uguali).out);
    EXPECT_EQ(Righe(Esegui(uguali).out), 10u);
    const auto senza =
        Esegui({"draw", dir.File("g.dat"), "--stats", dir.File("manca.rec"), "--order", "4"});
    EXPECT_EQ(senza.rc, 0);
    EXPECT_EQ(senza.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("manca.rec")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("g.dat.rec")));
}

TEST_F(Vrbank, ErroriChiariConStatoDue) {
    const std::string bank = Banca("AM:A\r\n");
    const vrbank::Args casi[] = {
        {},
        {"boh"},
        {"dump"},
        {"dump", dir.File("manca.dat")},
        {"dump", dir.Path().string()},
        {"check", bank, bank},
        {"convert", dir.File("manca.txt"), dir.File("x.dat")},
        {"convert", bank, dir.File("manca/x.dat")},
        {"generate", dir.File("x.dat")},
        {"generate", "--questions", "-4", dir.File("x.dat")},
        {"generate", "--questions", "4", "--answers", "6", dir.File("x.dat")},
        {"generate", "--questions", "4", "--colori", "2", dir.File("x.dat")},
        {"stats", dir.File("manca.rec")},
        {"draw", bank, "--order", "6"},
        {"draw", bank, "--count"},
        {"draw"}};
    for (const auto& args : casi) {
        const auto e = Esegui(args);
        EXPECT_EQ(e.rc, 2) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(e.err.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.dat")));
    for (const char* cmd : {"convert", "dump", "check", "generate", "stats", "draw"}) {
        const auto e = Esegui({cmd, "--help"});
        EXPECT_EQ(e.rc, 0);
        EXPECT_NE(e.out.find("Usage: vrbank"), std::string::npos);
    }
}

struct CasoCheck {
    const char* nome;
    std::string bytes;
    int rc;
    std::string atteso; // a line of the report, from its ": " on; empty: no report at all
};

class CheckDiBancheRotte : public Vrbank, public ::testing::WithParamInterface<CasoCheck> {};

// Banks the programs cannot use as meant are reported, not called clean.
TEST_P(CheckDiBancheRotte, RiportaEStato) {
    const auto& c = GetParam();
    const std::string file = dir.Write("b.txt", c.bytes);
    const auto e = Esegui({"check", file});
    EXPECT_EQ(e.rc, c.rc) << e.out << e.err;
    if (c.atteso.empty())
        EXPECT_EQ(e.out, "");
    else
        EXPECT_NE(e.out.find(file + c.atteso), std::string::npos) << e.out;
}

const std::string kQuesito = "QI:1,1,1,1\r\nQD:q\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n";

INSTANTIATE_TEST_SUITE_P(
    Casi, CheckDiBancheRotte,
    ::testing::Values(CasoCheck{"FileVuoto", "", 1, ": the file is empty"},
                      CasoCheck{"ArgomentiSenzaDomande", "AM:A\r\nAM:B\r\n", 1,
                                ": the bank has no questions (no QI line)"},
                      CasoCheck{"SoloRigheVuote", "\r\n\r\n", 1,
                                ": the bank has no questions (no QI line)"},
                      CasoCheck{"Utf8", "AM:A\r\n" + kQuesito + "HI:perch\xC3\xA8\r\n", 1,
                                ":8: text looks like UTF-8 (\"HI:perch\xC3\x83\xC2\xA8\")"},
                      CasoCheck{"Utf8NelNomeArgomento", "AM:Citt\xC3\xA0\r\n" + kQuesito, 1,
                                ":1: text looks like UTF-8"},
                      CasoCheck{"ByteOrderMark",
                                "\xEF\xBB\xBF"
                                "AM:A\r\n" +
                                    kQuesito,
                                1, ":1: the file starts with a byte-order mark"},
                      CasoCheck{"RigaOltreUnMiB",
                                "AM:A\r\n" + kQuesito + "NO:" + std::string(1 << 20, 'x') + "\r\n",
                                1, ":8: line skipped: line longer than 1 MiB (\"NO:xxx"},
                      CasoCheck{"Windows1252Pulito",
                                "AM:Citt\xE0 e perch\xE9 \xAB\xBB \x80 \x93"
                                "a\x94\r\n" +
                                    kQuesito,
                                0, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Vrbank, ConvertRifiutaIlBomEAvvisaDiUtf8) {
    const std::string bom = dir.Write("bom.txt", "\xEF\xBB\xBF"
                                                 "AM:A\r\n" +
                                                     kQuesito);
    auto e = Esegui({"convert", bom, dir.File("b.dat")});
    EXPECT_EQ(e.rc, 2);
    EXPECT_NE(e.err.find("byte-order mark"), std::string::npos) << e.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("b.dat")));

    const std::string utf8 =
        dir.Write("utf8.txt", "AM:A\r\n" + kQuesito + "NO:perch\xC3\xA8\r\nHI:cos\xC3\xAC\r\n");
    e = Esegui({"convert", utf8, dir.File("b.dat")});
    EXPECT_EQ(e.rc, 0) << e.err;
    EXPECT_NE(e.err.find("utf8.txt:8: 2 lines look like UTF-8"), std::string::npos) << e.err;
    EXPECT_TRUE(std::filesystem::exists(dir.File("b.dat")));

    const std::string lunga = dir.Write(
        "lunga.txt", "AM:A\r\n" + kQuesito + "NO:" + std::string((1 << 20) + 1, 'x') + "\r\n");
    e = Esegui({"convert", lunga, dir.File("c.dat")});
    EXPECT_EQ(e.rc, 0) << e.err;
    EXPECT_NE(e.err.find("lunga.txt:8: line of 1048580 bytes (over 1 MiB) left out"),
              std::string::npos)
        << e.err;
    EXPECT_EQ(TempDir::Read(dir.File("c.dat")).find("NO:"), std::string::npos);
    for (const auto& f : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(f.path().string().find(".tmp"), std::string::npos) << f.path();
}

struct CasoStats {
    const char* nome;
    std::string bytes;
    int rc;
    std::string avviso; // expected in standard error; empty: nothing there
};

class StatsDiFileEstranei : public Vrbank, public ::testing::WithParamInterface<CasoStats> {};

// A file that is no statistics file is printed as it reads, with a warning and status 1.
TEST_P(StatsDiFileEstranei, AvvisoEStato) {
    const auto& c = GetParam();
    const std::string file = dir.Write("x.rec", c.bytes);
    const auto e = Esegui({"stats", file});
    EXPECT_EQ(e.rc, c.rc) << e.err;
    if (c.avviso.empty())
        EXPECT_EQ(e.err, "");
    else
        EXPECT_NE(e.err.find(c.avviso), std::string::npos) << e.err;
    EXPECT_EQ(Righe(e.out), (c.bytes.size() + 19) / 20);
}

std::string Rec(std::initializer_list<std::int32_t> campi) {
    std::string b;
    for (const std::int32_t v : campi)
        for (int k = 0; k < 4; ++k)
            b += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Casi, StatsDiFileEstranei,
    ::testing::Values(
        CasoStats{"Sano", Rec({3, 0, 2, 1, 2, 0, 0, 0, 0, 0, 9999999, 0, 9999999, 0, 1}), 0, ""},
        CasoStats{"Vuoto", "", 0, ""},
        CasoStats{"LunghezzaSpezzata", Rec({1, 0, 1, 0, 0}) + "abc", 1,
                  "23 bytes is not a whole number of 20-byte records"},
        CasoStats{"TestoQualsiasi", "Caro diario, oggi ho studiato.\r\n", 1,
                  "counters out of range (first: record 1, nVisualizzate 1869766979)"},
        CasoStats{"VisteNegative", Rec({0, 0, 0, 0, 0, -1, 0, 0, 0, 0}), 1,
                  "1 record holds counters out of range (first: record 2, nVisualizzate -1)"},
        CasoStats{"SegnoSette", Rec({1, 0, 1, 0, 7}), 1, "bnUltimoEsito 7"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A journal entry a crashed trainer left is shown as the record it will be; the files stay.
TEST_F(Vrbank, StatsMostraLaVoceDelDiario) {
    const std::string rec = dir.Write("s.rec", Rec({1, 0, 1, 0, 0}));
    const auto voce = DiarioRecord::Codifica({1, {5, 0, 3, 2, 2}});
    const std::string wal = dir.Write(
        "s.rec.wal", std::string(reinterpret_cast<const char*>(voce.data()), voce.size()));
    const auto e = Esegui({"stats", rec});
    EXPECT_EQ(e.rc, 0) << e.err;
    EXPECT_NE(e.out.find("\"nVisualizzate\": 5, \"nTralasciate\": 0, \"nEsatte\": 3"),
              std::string::npos)
        << e.out;
    EXPECT_EQ(TempDir::Read(rec), Rec({1, 0, 1, 0, 0}));
    EXPECT_EQ(TempDir::Read(wal).size(), DiarioRecord::kLunghezza);
}

#if defined(__SANITIZE_ADDRESS__)
#define VERINTO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VERINTO_ASAN 1
#endif
#endif

namespace {

// Runs f in a child whose address space is limited to what it uses now plus nMargine
// bytes; the child's exit status, or 128 + the signal that ended it.
template <class F> int ConPocaMemoria(std::size_t nMargine, F f) {
    const pid_t figlio = fork();
    if (figlio == 0) {
        long pagine = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pagine) != 1) pagine = 0;
            std::fclose(statm);
        }
        const rlim_t limite = static_cast<rlim_t>(pagine) * sysconf(_SC_PAGESIZE) + nMargine;
        const rlimit r{limite, limite};
        if (pagine == 0 || setrlimit(RLIMIT_AS, &r) != 0) _exit(99);
        _exit(f());
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
}

int Programma(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string programma = VRBANK_EXE;
    argv.push_back(programma.data());
    std::vector<std::string> copia = args;
    for (auto& a : copia)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int nulla = open("/dev/null", O_WRONLY);
    dup2(nulla, 1);
    dup2(nulla, 2);
    execv(VRBANK_EXE, argv.data());
    return 98;
}

} // namespace

// With little memory a 100 MB line is a bad line like any other: memory stays bounded by
// the line limit, check reports it, the other commands go on, convert leaves nothing behind.
TEST_F(Vrbank, RigaDiCentoMegaConPocaMemoria) {
#ifdef VERINTO_ASAN
    GTEST_SKIP() << "the sanitizer needs more address space than the limit leaves";
#endif
    const std::string bank = dir.Write("big.txt", "AM:A\r\n" + kQuesito + "HI:");
    std::filesystem::resize_file(bank, std::filesystem::file_size(bank) + 100'000'000);
    std::ofstream(bank, std::ios::binary | std::ios::app) << "\r\nNO:n\r\n";
    constexpr std::size_t kMargine = 48u << 20;

    EXPECT_EQ(ConPocaMemoria(
                  kMargine,
                  [&] {
                      const auto e = Esegui({"check", bank});
                      return e.rc == 1 && e.out.find(":8: line skipped: line longer than 1 MiB") !=
                                              std::string::npos
                                 ? 0
                                 : 1;
                  }),
              0);
    for (const char* cmd : {"dump", "draw"})
        EXPECT_EQ(ConPocaMemoria(kMargine, [&] { return Esegui({cmd, bank}).rc; }), 0) << cmd;
    EXPECT_EQ(ConPocaMemoria(kMargine,
                             [&] {
                                 return Esegui({"convert", bank, dir.File("big.dat")}).rc;
                             }),
              0);
    EXPECT_EQ(ConPocaMemoria(kMargine, [&] { return Programma({"check", bank}); }), 1);
    for (const auto& f : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(f.path().string().find(".tmp"), std::string::npos) << f.path();
}

// Memory that runs out all the same (millions of questions, a huge generated bank) ends
// the command with one line and status 2, never an abort, and leaves no file behind.
TEST_F(Vrbank, MemoriaEsauritaStatoDueEUnaRiga) {
#ifdef VERINTO_ASAN
    GTEST_SKIP() << "the sanitizer needs more address space than the limit leaves";
#endif
    std::string righe;
    for (int i = 0; i < 1'000'000; ++i)
        righe += "QI:\n";
    std::string bank;
    {
        std::ofstream out(dir.File("molti.txt"), std::ios::binary);
        for (int k = 0; k < 4; ++k)
            out << righe;
        bank = dir.File("molti.txt");
    }
    constexpr std::size_t kMargine = 48u << 20;
    EXPECT_EQ(ConPocaMemoria(kMargine,
                             [&] {
                                 const auto e = Esegui({"draw", bank});
                                 return e.rc == 2 &&
                                                e.err == "vrbank draw: out of memory reading " +
                                                             bank + "\n"
                                            ? 0
                                            : 1;
                             }),
              0);
    EXPECT_EQ(
        ConPocaMemoria(
            kMargine,
            [&] {
                const auto e = Esegui({"generate", "--questions", "20000000", dir.File("g.dat")});
                return e.rc == 2 && e.err == "vrbank generate: out of memory\n" ? 0 : 1;
            }),
        0);
    EXPECT_EQ(ConPocaMemoria(
                  kMargine,
                  [&] {
                      return Programma({"generate", "--questions", "20000000", dir.File("g.dat")});
                  }),
              2);
    EXPECT_FALSE(std::filesystem::exists(dir.File("g.dat")));
    for (const auto& f : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(f.path().string().find(".tmp"), std::string::npos) << f.path();
}
