#include "bankerror.h"
#include "cdocumento.h"
#include "crecordbase.h"
#include "tempfile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::int32_t Le32(const std::string& bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (std::size_t k = 0; k < 4; ++k)
        u |= std::uint32_t{static_cast<unsigned char>(bytes[at + k])} << (8 * k);
    return static_cast<std::int32_t>(u);
}

cRecordSpec Record(std::int32_t v, std::int32_t t, std::int32_t e, std::int32_t s, std::int32_t u) {
    cRecordSpec r;
    r.nVisualizzate = v;
    r.nTralasciate = t;
    r.nEsatte = e;
    r.nSbagliate = s;
    r.bnUltimoEsito = u;
    return r;
}

} // namespace

class RecordBase : public ::testing::Test {
  protected:
    TempDir dir;
    cRecordBase rb;
};

TEST_F(RecordBase, DisposizioneDeiByte) {
    ASSERT_TRUE(rb.CreateNew(dir.File("s.rec")));
    EXPECT_TRUE(rb.Initialized());
    EXPECT_EQ(rb.FileName(), dir.File("s.rec"));
    ASSERT_TRUE(rb.WriteRecord(2, Record(1, 0, 1, 0, 0)));
    ASSERT_TRUE(rb.WriteRecord(3, Record(-1, 0x01020304, 7, 500001, 2)));
    rb.CloseRecordBase();
    EXPECT_FALSE(rb.Initialized());
    EXPECT_EQ(rb.FileName(), "");

    const std::string bytes = TempDir::Read(dir.File("s.rec"));
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes.substr(0, 20), std::string(20, '\0')); // the gap reads as zeros
    const std::int32_t attesi[] = {1, 0, 1, 0, 0, -1, 0x01020304, 7, 500001, 2};
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(Le32(bytes, 20 + 4 * i), attesi[i]) << i;
    EXPECT_EQ(static_cast<unsigned char>(bytes[44]), 0x04u); // little-endian
}

TEST_F(RecordBase, LetturaOltreLaFineEScritturaCheAllunga) {
    ASSERT_TRUE(rb.CreateNew(dir.File("s.rec")));
    for (int n = 1; n <= 3; ++n)
        rb.ClearRecord(n);
    EXPECT_EQ(rb.ReadRecord(10), cRecordSpec{});
    EXPECT_EQ(std::filesystem::file_size(dir.File("s.rec")), 60u);
    ASSERT_TRUE(rb.WriteRecord(10, Record(5, 0, 3, 2, 2)));
    EXPECT_EQ(std::filesystem::file_size(dir.File("s.rec")), 200u);
    EXPECT_EQ(rb.ReadRecord(10), Record(5, 0, 3, 2, 2));
    EXPECT_EQ(rb.ReadRecord(7), cRecordSpec{});
    // A record cut short at the end of the file reads its missing bytes as zeros.
    rb.CloseRecordBase();
    std::filesystem::resize_file(dir.File("s.rec"), 190);
    ASSERT_TRUE(rb.OpenExisting(dir.File("s.rec")));
    EXPECT_EQ(rb.ReadRecord(10), Record(5, 0, 3, 0, 0));
}

TEST_F(RecordBase, AperturaCreazioneEErroriDelChiamante) {
    const std::string esistente = dir.Write("e.rec", "12345");
    EXPECT_FALSE(rb.CreateNew(esistente));
    EXPECT_EQ(TempDir::Read(esistente), "12345");
    EXPECT_FALSE(rb.OpenExisting(dir.File("manca.rec")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("manca.rec")));
    EXPECT_FALSE(rb.Initialized());
    EXPECT_THROW(rb.ReadRecord(1), BankError);
    EXPECT_THROW(rb.WriteRecord(1, cRecordSpec{}), BankError);

    ASSERT_TRUE(rb.OpenExisting(esistente));
    EXPECT_THROW(rb.ReadRecord(0), BankError);
    EXPECT_THROW(rb.WriteRecord(-2, Record(1, 1, 1, 1, 1)), BankError);
    EXPECT_EQ(TempDir::Read(esistente), "12345");

    // Opening a second file closes the first.
    ASSERT_TRUE(rb.CreateNew(dir.File("b.rec")));
    EXPECT_EQ(rb.FileName(), dir.File("b.rec"));
    EXPECT_FALSE(rb.OpenExisting(dir.Path().string())); // a folder
    EXPECT_FALSE(rb.Initialized());
}

TEST_F(RecordBase, FileOCartellaDiSolaLettura) {
    namespace fs = std::filesystem;
    const std::string sola = dir.Write("ro.rec", std::string(20, '\0'));
    const auto cartella = dir.Path() / "ro";
    fs::create_directory(cartella);
    fs::permissions(sola, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    fs::permissions(cartella,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::replace);
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_exec,
                    fs::perm_options::replace);

    // Root ignores permissions, so the checks run in a child that drops to an unprivileged user.
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        cRecordBase r;
        const bool apre = r.OpenExisting(sola);
        const bool crea = r.CreateNew((cartella / "x.rec").string());
        _exit(!apre && !crea && !r.Initialized() && !fs::exists(cartella / "x.rec") ? 0 : 1);
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    fs::permissions(cartella, fs::perms::owner_all, fs::perm_options::replace);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0);
}

TEST_F(RecordBase, InizializzaUnRecordAZeroPerDomanda) {
    cDocumento doc;
    doc.LoadFromText(dir.Write("b.dat", "AM:A\r\nQI:1,1,1,1\r\nQI:2,1,1,1\r\nQI:3,1,1,1\r\n"));
    const std::string rec = dir.Write("b.dat.rec", std::string(100, 'x')); // replaced
    std::filesystem::permissions(rec, std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    doc.InitializeRecordBase(rec);
    EXPECT_EQ(TempDir::Read(rec), std::string(60, '\0'));
    doc.InitializeRecordBase(dir.File("manca/x.rec")); // unwritable path: nothing, no crash
}

// A process killed in the middle of a long run of writes leaves every record it was not
// writing intact and the file a whole number of records long.
TEST_F(RecordBase, UnProcessoUccisoNonRovinaGliAltriRecord) {
    const std::string file = dir.File("kill.rec");
    {
        cRecordBase pronto;
        ASSERT_TRUE(pronto.CreateNew(file));
        ASSERT_TRUE(pronto.WriteRecord(1, Record(11, 22, 33, 44, 2)));
    }
    constexpr int kRecord = 500;
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        cRecordBase scrittore;
        if (!scrittore.OpenExisting(file)) _exit(3);
        for (std::int32_t giro = 1;; ++giro)
            for (std::int32_t n = 2; n <= kRecord; ++n)
                scrittore.WriteRecord(n, Record(giro, giro, giro, giro, giro));
    }
    // Let it write past the end and then many times over, then kill it mid-run.
    for (int i = 0; i < 20000 && std::filesystem::file_size(file) < kRecord * 20; ++i)
        usleep(1000);
    usleep(50000);
    kill(figlio, SIGKILL);
    int stato = 0;
    waitpid(figlio, &stato, 0);
    ASSERT_TRUE(WIFSIGNALED(stato));

    const auto size = std::filesystem::file_size(file);
    EXPECT_EQ(size % 20, 0u);
    cRecordBase lettore;
    ASSERT_TRUE(lettore.OpenExisting(file));
    EXPECT_EQ(lettore.ReadRecord(1), Record(11, 22, 33, 44, 2));
    for (std::int32_t n = 2; n <= static_cast<std::int32_t>(size / 20); ++n) {
        const cRecordSpec r = lettore.ReadRecord(n);
        EXPECT_TRUE(r.nVisualizzate == r.nTralasciate && r.nTralasciate == r.nEsatte &&
                    r.nEsatte == r.nSbagliate && r.nSbagliate == r.bnUltimoEsito)
            << "record " << n << " torn";
    }
}
