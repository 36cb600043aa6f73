#include "cdocumento.h"
#include "cscritturaatomica.h"
#include "tempfile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The names in the folder, so a leftover temporary file shows.
std::vector<std::string> Nomi(const fs::path& cartella) {
    std::vector<std::string> nomi;
    for (const auto& e : fs::directory_iterator(cartella))
        nomi.push_back(e.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

} // namespace

class ScritturaAtomica : public ::testing::Test {
  protected:
    TempDir dir;
    std::string file = dir.Write("a.dat", "vecchio");
};

TEST_F(ScritturaAtomica, SostituisceConservandoIPermessi) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    cScritturaAtomica s(file);
    ASSERT_TRUE(s.Aperta()) << s.Errore();
    EXPECT_EQ(s.PercorsoTemporaneo().rfind(file + ".tmp-", 0), 0u);
    EXPECT_TRUE(s.Scrivi("nuo"));
    EXPECT_TRUE(s.Scrivi("vo"));
    EXPECT_EQ(TempDir::Read(file), "vecchio"); // untouched until the commit
    ASSERT_TRUE(s.Conferma()) << s.Errore();
    EXPECT_EQ(TempDir::Read(file), "nuovo");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Nomi(dir.Path()), std::vector<std::string>{"a.dat"});
}

TEST_F(ScritturaAtomica, SenzaConfermaOConUnEccezioneNonResta) {
    {
        cScritturaAtomica s(file);
        s.Scrivi("mezzo");
    }
    EXPECT_THROW(
        {
            cScritturaAtomica s(file);
            s.Scrivi("mezzo");
            throw std::runtime_error("a metà");
        },
        std::runtime_error);
    EXPECT_EQ(TempDir::Read(file), "vecchio");
    EXPECT_EQ(Nomi(dir.Path()), std::vector<std::string>{"a.dat"});
}

TEST_F(ScritturaAtomica, CartellaMancante) {
    cScritturaAtomica s(dir.File("manca/x.dat"));
    EXPECT_FALSE(s.Aperta());
    EXPECT_FALSE(s.Errore().empty());
    EXPECT_FALSE(s.Scrivi("x"));
    EXPECT_FALSE(s.Conferma());
    EXPECT_EQ(Nomi(dir.Path()), std::vector<std::string>{"a.dat"});
}

// A write cut by the disk (here the file-size limit of a child process) fails at the
// commit at the latest, leaving the old file and no temporary one.
TEST_F(ScritturaAtomica, ScritturaTroncataLasciaIlVecchioFile) {
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limite);
        cScritturaAtomica s(file);
        s.Scrivi(std::string(100000, 'x'));
        _exit(!s.Conferma() && !s.Errore().empty() ? 0 : 1);
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0);
    EXPECT_EQ(TempDir::Read(file), "vecchio");
    EXPECT_EQ(Nomi(dir.Path()), std::vector<std::string>{"a.dat"});
}

// The bank writer: a value holding a line end cannot be written, since it would read
// back as other lines; nothing replaces the old file then.
TEST_F(ScritturaAtomica, BancaConUnaFineRigaNelTestoRifiutata) {
    cDocumento doc;
    std::string byte;
    doc.LoadFromText(dir.Write("b.dat", "AM:A\nQI:1,1,1,1\nQD:x\n"));
    ASSERT_TRUE(doc.SaveToBytes(byte));
    // An LF bank keeps a lone CR as text; written with CR LF it would end the line there.
    doc.LoadFromText(dir.Write("b.dat", "AM:A\nQI:1,1,1,1\nQD:x\ry\n"));
    EXPECT_EQ(doc.Quesiti().Item(1).Descrizione, "x\ry");
    EXPECT_FALSE(doc.SaveToBytes(byte));
    EXPECT_FALSE(doc.SaveToFile(file));
    doc.LoadFromText(dir.File("b.dat"));
    doc.Quesiti().Item(1).Descrizione = "x";
    doc.Argomenti().Add("B\nC");
    EXPECT_FALSE(doc.SaveToFile(file));
    EXPECT_EQ(TempDir::Read(file), "vecchio");
    EXPECT_EQ(Nomi(dir.Path()), (std::vector<std::string>{"a.dat", "b.dat"}));
}
