#include "crecordbase.h"
#include "diariorecord.h"
#include "tempfile.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

cRecordSpec Tutti(std::int32_t v) {
    return {v, v, v, v, v};
}

std::string Byte(const DiarioRecord::Voce& v) {
    return {reinterpret_cast<const char*>(v.data()), v.size()};
}

std::string Voce(std::int32_t n, const cRecordSpec& r) {
    return Byte(DiarioRecord::Codifica({n, r}));
}

std::string RecordByte(const cRecordSpec& r) {
    const auto b = r.InByte();
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

} // namespace

TEST(DiarioRecord, CodificaEDecodifica) {
    EXPECT_EQ(DiarioRecord::Crc32("123456789"), 0xCBF43926u); // the standard check value
    for (const std::int32_t n : {1, 2, 205, 410, 1000000, INT32_MAX - 1}) {
        const DiarioRecord::cVoce voce{n, {n, -1, 7, INT32_MAX, 2}};
        const std::string b = Byte(DiarioRecord::Codifica(voce));
        ASSERT_EQ(b.size(), DiarioRecord::kLunghezza);
        EXPECT_EQ(b.substr(0, 4), "VRJ1");
        EXPECT_EQ(b.substr(12, 20), RecordByte(voce.Record)); // the record as the file holds it
        const auto letta = DiarioRecord::Decodifica(b);
        ASSERT_TRUE(letta) << n;
        EXPECT_EQ(*letta, voce);
    }
}

// Anything but one whole entry is no entry: cut short by a crash at any byte, any bit
// changed, a byte more, an offset where no record starts or past the last possible record.
TEST(DiarioRecord, SoloUnaVoceInteraVale) {
    const std::string b = Voce(205, Tutti(9));
    for (std::size_t n = 0; n < b.size(); ++n)
        EXPECT_FALSE(DiarioRecord::Decodifica(b.substr(0, n))) << "cut at " << n;
    for (std::size_t i = 0; i < b.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string c = b;
            c[i] = static_cast<char>(c[i] ^ (1 << bit));
            EXPECT_FALSE(DiarioRecord::Decodifica(c)) << "byte " << i << " bit " << bit;
        }
    EXPECT_FALSE(DiarioRecord::Decodifica(b + '\0'));

    // Well-formed entries with a checksum that fits, but offsets no record has.
    const auto conOffset = [](std::uint64_t offset) {
        auto v = DiarioRecord::Codifica({1, Tutti(1)});
        for (int k = 0; k < 8; ++k)
            v[4 + k] = static_cast<unsigned char>(offset >> (8 * k));
        const std::uint32_t crc = DiarioRecord::Crc32(Byte(v).substr(0, 32));
        for (int k = 0; k < 4; ++k)
            v[32 + k] = static_cast<unsigned char>(crc >> (8 * k));
        return Byte(v);
    };
    EXPECT_TRUE(DiarioRecord::Decodifica(conOffset(40)));
    EXPECT_FALSE(DiarioRecord::Decodifica(conOffset(41)));
    EXPECT_FALSE(DiarioRecord::Decodifica(conOffset(std::uint64_t{INT32_MAX} * 20)));
    EXPECT_FALSE(DiarioRecord::Decodifica(conOffset(~std::uint64_t{0} - 15)));
}

// A statistics file of three records (1, 2, 3 in every field) with record 2 in the state a
// crash left it, and its journal in the state the crash left that.
struct CasoDiario {
    const char* nome;
    std::string diario;       // journal bytes; "-" for no journal file at all
    std::string record2;      // bytes of record 2 in place
    std::int32_t posizione;   // the record to look at afterwards
    cRecordSpec atteso;       // what it must read
    std::uintmax_t lunghezza; // file length after opening for writing
};

class StatoDelDiario : public ::testing::TestWithParam<CasoDiario> {
  protected:
    TempDir dir;
    std::string rec = dir.File("s.rec");
    std::string wal = DiarioRecord::NomeFile(rec);

    void Prepara() {
        const auto& c = GetParam();
        dir.Write("s.rec", RecordByte(Tutti(1)) + c.record2 + RecordByte(Tutti(3)));
        if (c.diario != "-") dir.Write("s.rec.wal", c.diario);
    }
};

TEST_P(StatoDelDiario, AperturaCompletaOScarta) {
    const auto& c = GetParam();
    Prepara();
    cRecordBase rb;
    ASSERT_TRUE(rb.OpenExisting(rec));
    EXPECT_EQ(rb.ReadRecord(c.posizione), c.atteso);
    EXPECT_EQ(rb.ReadRecord(1), Tutti(1));
    EXPECT_EQ(rb.ReadRecord(3), Tutti(3));
    rb.CloseRecordBase();
    // In the file itself, and the journal emptied.
    const std::string dopo = TempDir::Read(rec);
    EXPECT_EQ(dopo.size(), c.lunghezza);
    EXPECT_EQ(dopo.substr((c.posizione - 1) * 20, 20), RecordByte(c.atteso));
    if (c.diario != "-")
        EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    else
        EXPECT_FALSE(std::filesystem::exists(wal)); // opening creates no journal
}

// Read-only: the reads show what the journal will give, and nothing is written.
TEST_P(StatoDelDiario, SolaLetturaMostraSenzaScrivere) {
    const auto& c = GetParam();
    Prepara();
    const std::string prima = TempDir::Read(rec);
    cRecordBase rb;
    ASSERT_TRUE(rb.OpenExisting(rec, true));
    EXPECT_EQ(rb.ReadRecord(c.posizione), c.atteso);
    EXPECT_FALSE(rb.WriteRecord(1, Tutti(5)));
    rb.CloseRecordBase();
    EXPECT_EQ(TempDir::Read(rec), prima);
    if (c.diario != "-") {
        EXPECT_EQ(TempDir::Read(wal), c.diario);
    }
}

const std::string kVecchio = RecordByte(Tutti(2));
const std::string kNuovo = RecordByte(Tutti(20));

INSTANTIATE_TEST_SUITE_P(
    Stati, StatoDelDiario,
    ::testing::Values(
        CasoDiario{"NessunDiario", "-", kVecchio, 2, Tutti(2), 60},
        CasoDiario{"DiarioVuoto", "", kVecchio, 2, Tutti(2), 60},
        CasoDiario{"VoceInteraRecordNonScritto", Voce(2, Tutti(20)), kVecchio, 2, Tutti(20), 60},
        CasoDiario{"VoceInteraRecordScritto", Voce(2, Tutti(20)), kNuovo, 2, Tutti(20), 60},
        CasoDiario{"VoceInteraRecordStrappato", Voce(2, Tutti(20)),
                   kNuovo.substr(0, 8) + kVecchio.substr(8), 2, Tutti(20), 60},
        CasoDiario{"VoceTroncata", Voce(2, Tutti(20)).substr(0, 20), kVecchio, 2, Tutti(2), 60},
        CasoDiario{"ChecksumErrato", Voce(2, Tutti(20)).substr(0, 35) + "\x7F", kVecchio, 2,
                   Tutti(2), 60},
        CasoDiario{"VoceOltreLaFine", Voce(10, Tutti(20)), kVecchio, 10, Tutti(20), 200},
        CasoDiario{"FileEstraneo", std::string(100, 'x'), kVecchio, 2, Tutti(2), 60}),
    [](const auto& info) { return std::string(info.param.nome); });

class Diario : public ::testing::Test {
  protected:
    TempDir dir;
    std::string rec = dir.File("s.rec");
    std::string wal = DiarioRecord::NomeFile(rec);
};

TEST_F(Diario, OgniScritturaPassaDalDiarioELoLasciaVuoto) {
    cRecordBase rb;
    ASSERT_TRUE(rb.CreateNew(rec));
    EXPECT_FALSE(std::filesystem::exists(wal));
    ASSERT_TRUE(rb.WriteRecord(2, Tutti(4)));
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    EXPECT_EQ(TempDir::Read(rec), std::string(20, '\0') + RecordByte(Tutti(4)));
}

// An entry left by a writer that died is completed by the next write of anyone, before
// that write's own entry replaces it.
TEST_F(Diario, LaProssimaScritturaCompletaLaVoceRimasta) {
    cRecordBase rb;
    ASSERT_TRUE(rb.CreateNew(rec));
    ASSERT_TRUE(rb.WriteRecord(3, Tutti(3)));
    dir.Write("s.rec.wal", Voce(1, Tutti(7)));
    ASSERT_TRUE(rb.WriteRecord(2, Tutti(8)));
    EXPECT_EQ(TempDir::Read(rec),
              RecordByte(Tutti(7)) + RecordByte(Tutti(8)) + RecordByte(Tutti(3)));
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
}

// A journal beside a statistics file that is no longer there belongs to no new file.
TEST_F(Diario, CreateNewScartaIlDiarioDiUnFileSparito) {
    dir.Write("s.rec.wal", Voce(1, Tutti(7)));
    cRecordBase rb;
    ASSERT_TRUE(rb.CreateNew(rec));
    EXPECT_EQ(rb.ReadRecord(1), cRecordSpec{});
    EXPECT_EQ(std::filesystem::file_size(rec), 0u);
}

// The record cannot go in place (the file-size limit of a child process): the write
// reports failure, and the record lands whole when the file is opened again.
TEST_F(Diario, ScritturaInPostoFallitaCompletataAllaRiapertura) {
    {
        cRecordBase rb;
        ASSERT_TRUE(rb.CreateNew(rec));
        ASSERT_TRUE(rb.WriteRecord(1, Tutti(1)));
    }
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limite);
        cRecordBase rb;
        if (!rb.OpenExisting(rec)) _exit(3);
        const bool scritto = rb.WriteRecord(100, Tutti(9)); // bytes 1980-1999: over the limit
        const bool mostrato = rb.ReadRecord(100) == Tutti(9);
        _exit(!scritto && mostrato ? 0 : 1);
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    ASSERT_TRUE(WIFEXITED(stato));
    ASSERT_EQ(WEXITSTATUS(stato), 0);
    EXPECT_EQ(std::filesystem::file_size(rec), 20u);
    EXPECT_GT(std::filesystem::file_size(wal), 0u);

    cRecordBase rb;
    ASSERT_TRUE(rb.OpenExisting(rec));
    EXPECT_EQ(rb.ReadRecord(100), Tutti(9));
    EXPECT_EQ(std::filesystem::file_size(rec), 2000u);
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
}

// A writer killed 100 times while it rewrites records, half of them records that cross a
// 4 KiB page (the kernel cuts such a write when the kill arrives): after each kill, opening
// the file leaves every record old or new, none torn.
TEST_F(Diario, CentoUccisioniNessunRecordStrappato) {
    constexpr std::int32_t kRecord = 1100;
    std::vector<std::int32_t> aCavallo, interni;
    for (std::int32_t n = 1; n <= kRecord; ++n) {
        const std::int64_t inizio = (n - 1) * std::int64_t{20};
        ((inizio / 4096 != (inizio + 19) / 4096) ? aCavallo : interni).push_back(n);
    }
    ASSERT_EQ(aCavallo.front(), 205);
    {
        cRecordBase rb;
        ASSERT_TRUE(rb.CreateNew(rec));
        ASSERT_TRUE(rb.Estendi(kRecord));
    }
    std::mt19937 rng(18);
    int strappati = 0, vociTrovate = 0;
    for (int uccisione = 0; uccisione < 100; ++uccisione) {
        int tubo[2];
        ASSERT_EQ(pipe(tubo), 0);
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            close(tubo[0]);
            cRecordBase scrittore;
            if (!scrittore.OpenExisting(rec)) _exit(3);
            std::int32_t valore = uccisione * 10000000;
            for (std::size_t i = 0;; ++i) {
                const std::int32_t n = i % 2 == 0 ? aCavallo[(i / 2) % aCavallo.size()]
                                                  : interni[(i / 2 * 7) % interni.size()];
                scrittore.WriteRecord(n, Tutti(++valore));
                if (i == 0 && write(tubo[1], "x", 1) != 1) _exit(4);
            }
        }
        close(tubo[1]);
        char c = 0;
        ASSERT_EQ(read(tubo[0], &c, 1), 1); // the first record is written
        close(tubo[0]);
        usleep(static_cast<useconds_t>(rng() % 3000));
        kill(figlio, SIGKILL);
        int stato = 0;
        waitpid(figlio, &stato, 0);
        ASSERT_TRUE(WIFSIGNALED(stato));

        if (std::filesystem::file_size(wal) > 0) ++vociTrovate;
        {
            cRecordBase lettore;
            ASSERT_TRUE(lettore.OpenExisting(rec));
        }
        const std::string byte = TempDir::Read(rec);
        ASSERT_EQ(byte.size(), kRecord * 20u);
        for (std::int32_t n = 1; n <= kRecord; ++n) {
            const cRecordSpec r = cRecordSpec::DaByte(
                reinterpret_cast<const unsigned char*>(byte.data()) + (n - 1) * 20);
            if (!(r == Tutti(r.nVisualizzate))) {
                ++strappati;
                ADD_FAILURE() << "kill " << uccisione << ": record " << n << " torn";
            }
        }
    }
    EXPECT_EQ(strappati, 0);
    // The kills did come while entries were in the journal, so recovery was exercised.
    EXPECT_GT(vociTrovate, 0);
}
