/*
 * Tests turning a quiz file chosen by the user into a personal profile. The file may be a bank,
 * its plain source, Aiken text, CSV or Moodle XML. cProfiliPersonali::LeggiFile reads it into a
 * cFileProfilo that carries its problems, and Aggiungi checks the code, writes the bank and its
 * pictures under the user folder's banche/<code>/ and records the entry in the settings. Every
 * test works in a fixture with a temporary program folder, user folder and INI file. Results are
 * checked through cCartelle::Trova, Elenco, the files on disk, or a cStato loaded by ModAvvio.
 * Failure cases check that nothing is left half-added, and Rimuovi is checked with and without
 * deleting the statistics kept beside the bank.
 */
#include "cinterazionefinta.h"
#include "costruzionetest.h"
#include "cprofilipersonali.h"
#include "cstato.h"
#include "modavvio.h"
#include "modencoding.h"
#include "modsessione.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace verinto;

namespace {

// Creates any missing parent folders first, so tests can write straight into img/ or banche/
// paths. A failed ASSERT in this void helper only returns from the helper, so the calling test
// still goes on.
void Scrivi(const QString& sPercorso, const QByteArray& dati) {
    QDir().mkpath(QFileInfo(sPercorso).absolutePath());
    QFile f(sPercorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << sPercorso.toStdString();
    f.write(dati);
}

// Gives an empty array when the file cannot be opened, so a check on a missing picture fails as a
// content mismatch rather than here.
QByteArray Contenuto(const QString& sPercorso) {
    QFile f(sPercorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A bank file: one topic, the questions (official number, text, picture mark) with four
// answers, the first right. An empty text makes a question no program can use.
struct cQuesitoDat {
    int Numero;
    std::string Testo;
    std::string Immagine;
};
QByteArray BancaDat(const std::vector<cQuesitoDat>& quesiti, const std::string& sExtra = {}) {
    std::string t = "AM:Generale\r\n" + sExtra;
    for (const auto& q : quesiti) {
        t += "QI:" + std::to_string(q.Numero) + ",1,0,1\r\n";
        t += "QD:" + ModEncoding::EncodeText(q.Testo) + "\r\n";
        // The IM line is written only for a non-empty mark; the picture tests use it to say which
        // question numbers have a dom<number> picture to copy.
        if (!q.Immagine.empty()) t += "IM:" + q.Immagine + "\r\n";
        for (int r = 1; r <= 4; ++r)
            t += "R" + std::to_string(r) + ":" +
                 ModEncoding::EncodeText("risposta " + std::to_string(r)) + "\r\n";
    }
    return QByteArray::fromStdString(t);
}

// A bank's plain source, as its author writes it (Windows-1252: "è" is 0xE8).
const char* const kSorgente = "AM:Generale\r\nQI:1,1,0,2\r\nQD:Quanto fa 2+2?\r\nR1:3\r\nR2:4\r\n"
                              "R3:5\r\nR4:6\r\nQI:2,1,0,1\r\nQD:Qual \xE8 la capitale?\r\n"
                              "R1:Roma\r\nR2:Milano\r\nR3:Napoli\r\nR4:Torino\r\n";

const char* const kAiken = "Quanto fa 2+2?\nA) 3\nB) 4\nC) 5\nD) 6\nANSWER: B\n\n"
                           "Qual è la capitale d'Italia?\nA) Roma\nB) Milano\nC) Napoli\n"
                           "D) Torino\nANSWER: A\n";
// The second question has only three options, so reading fails with RisposteMancanti unless
// opzioni.Completa is set.
const char* const kAikenTreRisposte = "Quanto fa 2+2?\nA) 3\nB) 4\nC) 5\nD) 6\nANSWER: B\n\n"
                                      "Qual è la capitale d'Italia?\nA) Roma\nB) Milano\n"
                                      "C) Napoli\nANSWER: A\n";
const char* const kAikenOmega = "Che lettera è Ω?\nA) omega\nB) alfa\nC) beta\nD) gamma\n"
                                "ANSWER: A\n";

// A trainer's folders: the program's (bundled banks) and the user's data folder.
class ProfiliPersonali : public ::testing::Test {
  protected:
    // Members are built in declaration order, and each one below uses an earlier one, so this
    // order must stay. They are all built before SetUp runs, so the two folders do not exist yet
    // when cCartelle and cProfiliPersonali are constructed.
    QTemporaryDir cartella;
    QString programma = cartella.filePath(QStringLiteral("programma"));
    QString utente = cartella.filePath(QStringLiteral("utente"));
    QSettings impostazioni{cartella.filePath(QStringLiteral("impostazioni.ini")),
                           QSettings::IniFormat};
    comune::cCartelle cartelle{programma, utente};
    cProfiliPersonali profili{impostazioni, cartelle};

    void SetUp() override {
        QDir().mkpath(programma);
        QDir().mkpath(utente);
    }
    QString File(const QString& sNome) const { return cartella.filePath(sNome); }
    // Expected profile layout: banche/<code in lower case>/, for example code "QRS" gives
    // banche/qrs/vr_qrs.dat.
    QString Personale(const QString& sRelativo) const {
        return QDir(utente).filePath(QStringLiteral("banche/") + sRelativo);
    }
    // The name's extension is what the cases vary to pick a format: .dat, .txt, .csv, .xml, or
    // .bin for an unknown one.
    cFileProfilo Leggi(const QString& sNome, const QByteArray& dati,
                       const Formati::cOpzioniImport& opzioni = {}) {
        Scrivi(File(sNome), dati);
        return cProfiliPersonali::LeggiFile(File(sNome), opzioni);
    }
    // Codes come back upper-cased and in Elenco's order, so adding "qrs" is checked as "QRS".
    QStringList Codici() const {
        QStringList c;
        for (const auto& p : profili.Elenco())
            c << p.Codice;
        return c;
    }
    // Joins all problem texts with newlines so a single contains() can search every problem at
    // once.
    static QString Problemi(const cFileProfilo& f) {
        QStringList t;
        for (const auto& p : f.Problemi)
            t << p.Testo;
        return t.join(QLatin1Char('\n'));
    }
};

} // namespace

// --- Codes -------------------------------------------------------------------------------

struct cCasoCodice {
    const char* Nome;
    const char* Codice;
    // Checked with contains(), so it only needs to be a distinctive piece of the reason text.
    const char* Motivo; // part of the reason; empty: accepted
};
// Makes gtest name a failing case by its Nome instead of dumping the struct's bytes.
void PrintTo(const cCasoCodice& c, std::ostream* os) {
    *os << c.Nome;
}

class CodiceProfilo : public ProfiliPersonali, public ::testing::WithParamInterface<cCasoCodice> {};

TEST_P(CodiceProfilo, AccettatoORifiutatoConIlMotivo) {
    // One personal profile already there, and a bank of the user's own named like a code.
    ASSERT_TRUE(profili.Aggiungi(Leggi(QStringLiteral("a.dat"), BancaDat({{1, "uno", {}}})),
                                 QStringLiteral("XYZ"), QStringLiteral("Mio"), false));
    // A bank named vr_abc.dat in the program folder makes code ABC collide with an existing file
    // name, even though no profile uses that code.
    Scrivi(QDir(programma).filePath(QStringLiteral("vr_abc.dat")), BancaDat({{1, "uno", {}}}));

    // ControllaCodice returns an empty string when the code is accepted and a reason otherwise.
    const QString motivo = profili.ControllaCodice(QString::fromUtf8(GetParam().Codice));
    if (*GetParam().Motivo == 0)
        EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
    else
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(GetParam().Motivo))) << motivo.toStdString();
}

// " qrs " being accepted shows the code is trimmed and compared without case. "ÀBC" fails like
// "Q1S", so accented letters do not count as letters. "xyz" fails only because the test first
// added XYZ, and "iam" is one of the built-in profile codes.
INSTANTIATE_TEST_SUITE_P(
    Casi, CodiceProfilo,
    ::testing::Values(
        cCasoCodice{"TreLettere", "QRS", ""}, cCasoCodice{"MinuscoleEBianchi", " qrs ", ""},
        cCasoCodice{"Due", "QR", "tre lettere"}, cCasoCodice{"Quattro", "QRST", "tre lettere"},
        cCasoCodice{"Cifra", "Q1S", "tre lettere"}, cCasoCodice{"Accentata", "ÀBC", "tre lettere"},
        cCasoCodice{"Vuoto", "", "tre lettere"},
        cCasoCodice{"DellElenco", "iam", "di un concorso dell'elenco"},
        cCasoCodice{"Personale", "xyz", "già di un concorso personale"},
        cCasoCodice{"BancaGiaPresente", "ABC", "Esiste già una banca vr_abc.dat"}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(DescrizioneProfilo, NonVuota) {
    // A description of blanks only gets a reason, the same as an empty one would; any visible text
    // is accepted.
    EXPECT_FALSE(cProfiliPersonali::ControllaDescrizione(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(cProfiliPersonali::ControllaDescrizione(QStringLiteral("Mio")).isEmpty());
}

// --- Reading a file ----------------------------------------------------------------------

struct cCasoFile {
    const char* Nome;
    const char* File;
    QByteArray Dati;
    bool Completa, Sostituisci;
    bool Riuscito;
    // Checked only when Riuscito is true; failing cases put 0 here.
    int Quesiti;          // when it succeeds
    const char* Problema; // part of some problem; empty: none
    // Completa and Sostituisci do not clear these flags: the completed and replaced cases still
    // expect them true while the read succeeds.
    bool RisposteMancanti, CaratteriMancanti;
};
void PrintTo(const cCasoFile& c, std::ostream* os) {
    *os << c.Nome;
}

class FileProfilo : public ProfiliPersonali, public ::testing::WithParamInterface<cCasoFile> {};

TEST_P(FileProfilo, LettoEAggiuntoSoloSeRiuscito) {
    const cCasoFile& c = GetParam();
    Formati::cOpzioniImport opzioni;
    opzioni.Completa = c.Completa;
    opzioni.Sostituisci = c.Sostituisci;
    // Problems and success are separate: a read can succeed and still report warnings or ignored
    // lines.
    const cFileProfilo f = Leggi(QString::fromUtf8(c.File), c.Dati, opzioni);
    EXPECT_EQ(f.Riuscito, c.Riuscito) << Problemi(f).toStdString();
    EXPECT_EQ(f.RisposteMancanti, c.RisposteMancanti);
    EXPECT_EQ(f.CaratteriMancanti, c.CaratteriMancanti);
    if (*c.Problema == 0)
        EXPECT_TRUE(f.Problemi.empty()) << Problemi(f).toStdString();
    else
        EXPECT_TRUE(Problemi(f).contains(QString::fromUtf8(c.Problema)))
            << Problemi(f).toStdString();
    // Every problem names the file it is about.
    for (const auto& p : f.Problemi)
        EXPECT_TRUE(p.Testo.startsWith(QString::fromUtf8(c.File))) << p.Testo.toStdString();

    // Aggiungi is called even after a failed read, to check that it refuses that result itself.
    const comune::cEsito esito =
        profili.Aggiungi(f, QStringLiteral("qrs"), QStringLiteral("Il mio concorso"), false);
    EXPECT_EQ(esito.Riuscito, c.Riuscito) << esito.Motivo.toStdString();
    if (c.Riuscito) {
        EXPECT_EQ(f.Quesiti, c.Quesiti);
        EXPECT_EQ(Codici(), QStringList{QStringLiteral("QRS")});
        // Trova looks the bank up by file name alone and must reach the personal folder.
        const comune::cFileBanca banca = cartelle.Trova(QStringLiteral("vr_qrs.dat"));
        ASSERT_TRUE(banca.Trovata);
        EXPECT_EQ(banca.Banca, Personale(QStringLiteral("qrs/vr_qrs.dat")));
        cDocumento letta;
        // Reading the written bank back through cDocumento proves it is a loadable bank with the
        // same question count, not just a copied file.
        letta.LoadFromText(QFile::encodeName(banca.Banca).toStdString());
        EXPECT_EQ(letta.Quesiti().Count(), c.Quesiti);
    } else {
        // Nothing half-added: no profile, no folder.
        EXPECT_TRUE(Codici().isEmpty());
        // A failed add leaves neither a settings entry nor the profile folder.
        EXPECT_FALSE(QFileInfo::exists(Personale(QStringLiteral("qrs"))));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, FileProfilo,
    ::testing::Values(
        cCasoFile{"BancaDat", "mia.dat", BancaDat({{1, "uno", {}}, {2, "due", {}}}), false, false,
                  true, 2, "", false, false},
        cCasoFile{"BancaDatMaiuscola", "MIA.DAT", BancaDat({{1, "uno", {}}}), false, false, true, 1,
                  "", false, false},
        cCasoFile{"BancaDatConRigaIgnorata", "mia.dat",
                  BancaDat({{1, "uno", {}}, {2, "due", {}}}, "XX:strana\r\n"), false, false, true,
                  2, "mia.dat:2: riga ignorata: etichetta sconosciuta", false, false},
        cCasoFile{"BancaDatSenzaQuesitiUtilizzabili", "mia.dat", BancaDat({{1, "", {}}}), false,
                  false, false, 0, "alcun quesito utilizzabile", false, false},
        cCasoFile{"BancaDatVuota", "mia.dat", QByteArray(), false, false, false, 0,
                  "alcun quesito utilizzabile", false, false},
        cCasoFile{"BancaDatConBOM", "mia.dat", "\xEF\xBB\xBF" + BancaDat({{1, "uno", {}}}), false,
                  false, false, 0, "mia.dat:1: il file inizia con un segno di ordine dei byte",
                  false, false},
        cCasoFile{"SorgenteInChiaro", "mia.dat", kSorgente, false, false, true, 2,
                  "mia.dat: avviso: è il sorgente in chiaro", false, false},
        cCasoFile{"Aiken", "quiz.txt", kAiken, false, false, true, 2, "", false, false},
        cCasoFile{"AikenConRisposteMancanti", "quiz.txt", kAikenTreRisposte, false, false, false, 0,
                  "quiz.txt:", true, false},
        cCasoFile{"AikenCompletato", "quiz.txt", kAikenTreRisposte, true, false, true, 2, "", false,
                  false},
        cCasoFile{"AikenConCaratteriFuori", "quiz.txt", kAikenOmega, false, false, false, 0,
                  "quiz.txt:1:", false, true},
        cCasoFile{"AikenConCaratteriSostituiti", "quiz.txt", kAikenOmega, false, true, true, 1,
                  "avviso", false, true},
        cCasoFile{"Csv", "quiz.csv",
                  "domanda;a;b;c;d;esatta\r\n\"Quanto fa 2+2; circa?\";3;4;5;6;B\r\n", false, false,
                  true, 1, "", false, false},
        cCasoFile{"CsvSenzaDomanda", "quiz.csv", "a;b;c;d;esatta\r\n3;4;5;6;B\r\n", false, false,
                  false, 0, "quiz.csv:1:", false, false},
        cCasoFile{"Ignoto", "quiz.bin", QByteArray("\x01\x02\x03", 3), false, false, false, 0,
                  "quiz.bin", false, false}),
    [](const auto& info) { return std::string(info.param.Nome); });

// The plain source is turned into a real bank: cDocumento reads it back with both questions. The
// Windows-1252 0xE8 byte survives unchanged, and the second question's first answer is still
// "Roma".
TEST_F(ProfiliPersonali, SorgenteInChiaroCifratoComeUnaBanca) {
    const cFileProfilo f = Leggi(QStringLiteral("mia.dat"), kSorgente);
    ASSERT_TRUE(f.Riuscito) << Problemi(f).toStdString();
    ASSERT_TRUE(profili.Aggiungi(f, QStringLiteral("SOR"), QStringLiteral("Sorgente"), false));
    cDocumento letta;
    letta.LoadFromText(
        QFile::encodeName(Personale(QStringLiteral("sor/vr_sor.dat"))).toStdString());
    ASSERT_EQ(letta.Quesiti().Count(), 2);
    EXPECT_EQ(letta.Quesiti().Item(1).VisualDescrizione(), "Quanto fa 2+2?");
    EXPECT_EQ(letta.Quesiti().Item(2).VisualDescrizione(), "Qual \xE8 la capitale?");
    EXPECT_EQ(letta.Quesiti().Item(2).VisualRisposta(1), "Roma");
}

TEST_F(ProfiliPersonali, FileCheNonEsiste) {
    // Called straight on a path that was never written, with the default options.
    const cFileProfilo f = cProfiliPersonali::LeggiFile(File(QStringLiteral("manca.dat")));
    EXPECT_FALSE(f.Riuscito);
    EXPECT_TRUE(Problemi(f).contains(QStringLiteral("non esiste"))) << Problemi(f).toStdString();
}

// --- Pictures ----------------------------------------------------------------------------

struct cCasoImmagini {
    const char* Nome;
    const char* File;
    QByteArray Dati;
};
void PrintTo(const cCasoImmagini& c, std::ostream* os) {
    *os << c.Nome;
}

class ImmaginiProfilo : public ProfiliPersonali,
                        public ::testing::WithParamInterface<cCasoImmagini> {};

TEST_P(ImmaginiProfilo, CopiateNellaCartellaDelProfilo) {
    // The pictures beside the file, in its img/ folder, as a bank or an export keeps them.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + "disegno";
    const QByteArray gif = "GIF89a-altro";
    Scrivi(File(QStringLiteral("img/dom7.png")), png);
    Scrivi(File(QStringLiteral("img/dom8.gif")), gif);
    // A picture of no question of the file stays where it is.
    Scrivi(File(QStringLiteral("img/dom99.gif")), gif);
    // Both parameter files sit in the temporary folder, so their pictures are in the same img/
    // folder beside them.
    const cFileProfilo f = Leggi(QString::fromUtf8(GetParam().File), GetParam().Dati);
    ASSERT_TRUE(f.Riuscito) << Problemi(f).toStdString();
    ASSERT_TRUE(profili.Aggiungi(f, QStringLiteral("PIC"), QStringLiteral("Figure"), false));
    // A second profile with pictures of the same numbers: each keeps its own.
    Scrivi(File(QStringLiteral("img/dom7.png")), "altro disegno");
    const cFileProfilo h = Leggi(QStringLiteral("altra.dat"), BancaDat({{7, "sette", "S"}}));
    ASSERT_TRUE(profili.Aggiungi(h, QStringLiteral("ALT"), QStringLiteral("Altre"), false));

    const comune::cFileBanca banca = cartelle.Trova(QStringLiteral("vr_pic.dat"));
    ASSERT_TRUE(banca.Trovata);
    // Trova reports the profile's own img folder as where the bank's pictures live.
    EXPECT_EQ(banca.Immagini, Personale(QStringLiteral("pic/img")));
    EXPECT_EQ(Contenuto(Personale(QStringLiteral("pic/img/dom7.png"))), png);
    EXPECT_EQ(Contenuto(Personale(QStringLiteral("pic/img/dom8.gif"))), gif);
    // Question 9 has no picture mark and no question 99 exists, so only dom7 and dom8 are copied.
    EXPECT_FALSE(QFileInfo::exists(Personale(QStringLiteral("pic/img/dom99.gif"))));
    EXPECT_EQ(Contenuto(Personale(QStringLiteral("alt/img/dom7.png"))), "altro disegno");
}

// This CSV uses commas where the other CSV case uses semicolons, and adds numero and immagine
// columns. This gives the same numbers 7, 8 and 9 as the .dat case, with pictures for 7 and 8
// only.
INSTANTIATE_TEST_SUITE_P(
    Casi, ImmaginiProfilo,
    ::testing::Values(
        cCasoImmagini{"BancaDat", "figure.dat",
                      BancaDat({{7, "sette", "S"}, {8, "otto", "S"}, {9, "nove", {}}})},
        cCasoImmagini{"Csv", "figure.csv",
                      "domanda,a,b,c,d,esatta,numero,immagine\r\n"
                      "Sette?,1,2,3,4,A,7,S\r\nOtto?,1,2,3,4,B,8,S\r\nNove?,1,2,3,4,C,9,\r\n"}),
    [](const auto& info) { return std::string(info.param.Nome); });

// Moodle XML carries its picture inside the question as base64. The image has to be decoded and
// saved as dom<question name>.png, giving dom101.png here, in the profile's img folder.
TEST_F(ProfiliPersonali, ImmagineDiMoodleNellaCartellaDelProfilo) {
    const char* const kPng =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5E"
        "rkJggg==";
    const QByteArray xml =
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
                   "<question type=\"multichoice\"><name><text>101</text></name>\n"
                   "<questiontext format=\"html\"><text><![CDATA[<p>Quale segnale?</p>"
                   "<img src=\"@@PLUGINFILE@@/stop.png\">]]></text>\n"
                   "<file name=\"stop.png\" path=\"/\" encoding=\"base64\">") +
        kPng +
        "</file></questiontext>\n<single>true</single>\n"
        "<answer fraction=\"0\"><text>Dare precedenza</text></answer>\n"
        "<answer fraction=\"100\"><text>Fermarsi</text></answer>\n"
        "<answer fraction=\"0\"><text>Divieto di sosta</text></answer>\n"
        "</question>\n</quiz>\n";
    const cFileProfilo f = Leggi(QStringLiteral("corso.xml"), xml);
    ASSERT_TRUE(f.Riuscito) << Problemi(f).toStdString();
    ASSERT_TRUE(profili.Aggiungi(f, QStringLiteral("MOO"), QStringLiteral("Corso"), false));
    EXPECT_EQ(Contenuto(Personale(QStringLiteral("moo/img/dom101.png"))),
              QByteArray::fromBase64(kPng));
    // Nothing is written beside the file chosen.
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("img"))));
}

// --- The catalogue -----------------------------------------------------------------------

TEST_F(ProfiliPersonali, ElencatiDopoISetteNellOrdineDiAggiunta) {
    // Added with a lower-case code and a description padded with blanks, to see both normalised in
    // the loaded list.
    ASSERT_TRUE(profili.Aggiungi(Leggi(QStringLiteral("a.txt"), kAiken), QStringLiteral("zzz"),
                                 QStringLiteral("Ultimo per nome"), false));
    ASSERT_TRUE(profili.Aggiungi(Leggi(QStringLiteral("b.dat"), BancaDat({{1, "uno", {}}})),
                                 QStringLiteral("AAA"), QStringLiteral(" Primo per nome "), false));
    // Entries no program wrote are left out, not shown.
    impostazioni.setValue(QStringLiteral("Profili/3/Codice"), QStringLiteral("IAM"));
    impostazioni.setValue(QStringLiteral("Profili/3/Descrizione"), QStringLiteral("Doppione"));
    impostazioni.setValue(QStringLiteral("Profili/size"), 3);

    comune::cInterazioneFinta interazione;
    cStato stato(cartelle, impostazioni, interazione);
    ModAvvio::CaricaConcorsi(stato);
    // Nine entries: the seven built-in profiles (ISI last), then ZZZ and AAA in the order they
    // were added, not sorted by code or description.
    ASSERT_EQ(stato.gConcorsi.size(), 9u);
    EXPECT_EQ(stato.gConcorsi[6].Codice, "ISI");
    EXPECT_EQ(stato.gConcorsi[7].Codice, "ZZZ");
    EXPECT_EQ(stato.gConcorsi[7].NomeFile, "vr_zzz.dat");
    EXPECT_EQ(stato.gConcorsi[8].Codice, "AAA");
    // The stored description " Primo per nome " comes back trimmed.
    EXPECT_EQ(stato.gConcorsi[8].Descrizione, "Primo per nome");
    // The "ORVALLE" keys are not touched.
    EXPECT_FALSE(impostazioni.childGroups().contains(QStringLiteral("ORVALLE")));
}

// --- Removing ----------------------------------------------------------------------------

struct cCasoRimozione {
    const char* Nome;
    bool EliminaDati;
};
void PrintTo(const cCasoRimozione& c, std::ostream* os) {
    *os << c.Nome;
}

class RimozioneProfilo : public ProfiliPersonali,
                         public ::testing::WithParamInterface<cCasoRimozione> {};

TEST_P(RimozioneProfilo, BancaEImmaginiViaStatisticheSoloSeChiesto) {
    // A picture for question 7 beside the input file, so the profile being removed has an img
    // folder to delete.
    Scrivi(File(QStringLiteral("img/dom7.gif")), "GIF89a");
    ASSERT_TRUE(profili.Aggiungi(
        Leggi(QStringLiteral("a.dat"), BancaDat({{7, "sette", "S"}, {8, "otto", {}}})),
        QStringLiteral("RIM"), QStringLiteral("Da togliere"), false));
    ASSERT_TRUE(profili.Aggiungi(Leggi(QStringLiteral("b.txt"), kAiken), QStringLiteral("RES"),
                                 QStringLiteral("Resta"), false));
    const QString rec = Personale(QStringLiteral("rim/vr_rim.dat.rec"));
    const QString log = Personale(QStringLiteral("rim/vr_rim.log"));
    // Statistics files placed by hand beside the bank, as a profile in use would have them.
    Scrivi(rec, QByteArray(40, '\0'));
    Scrivi(log, "riga\r\n");
    ASSERT_TRUE(profili.DatiPresenti(QStringLiteral("rim")));

    // Codes are matched without case: the profile is added as "RIM" and removed as "rim".
    const comune::cEsito esito = profili.Rimuovi(QStringLiteral("rim"), GetParam().EliminaDati);
    ASSERT_TRUE(esito) << esito.Motivo.toStdString();
    EXPECT_EQ(Codici(), QStringList{QStringLiteral("RES")});
    EXPECT_FALSE(QFileInfo::exists(Personale(QStringLiteral("rim/vr_rim.dat"))));
    EXPECT_FALSE(QFileInfo::exists(Personale(QStringLiteral("rim/img"))));
    EXPECT_FALSE(cartelle.Trova(QStringLiteral("vr_rim.dat")).Trovata);
    // The bank and its pictures always go. The .rec and .log files, and so the profile folder,
    // stay unless EliminaDati is set.
    EXPECT_EQ(QFileInfo::exists(rec), !GetParam().EliminaDati);
    EXPECT_EQ(QFileInfo::exists(log), !GetParam().EliminaDati);
    EXPECT_EQ(profili.DatiPresenti(QStringLiteral("RIM")), !GetParam().EliminaDati);
    // -1 once the statistics are deleted; 2 while the kept 40-byte .rec file stays.
    EXPECT_EQ(profili.QuesitiRegistrati(QStringLiteral("rim")), GetParam().EliminaDati ? -1 : 2);
    EXPECT_EQ(QFileInfo::exists(Personale(QStringLiteral("rim"))), !GetParam().EliminaDati);
    EXPECT_TRUE(cartelle.Trova(QStringLiteral("vr_res.dat")).Trovata);

    // The same code can be given again; the statistics kept go with it only when asked.
    for (const bool tieni : {true, false}) {
        if (profili.Esiste(QStringLiteral("RIM"))) {
            ASSERT_TRUE(profili.Rimuovi(QStringLiteral("RIM"), false));
        }
        ASSERT_TRUE(profili.Aggiungi(Leggi(QStringLiteral("c.txt"), kAiken), QStringLiteral("RIM"),
                                     QStringLiteral("Di nuovo"), tieni));
        EXPECT_EQ(QFileInfo::exists(rec), tieni && !GetParam().EliminaDati);
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, RimozioneProfilo,
                         ::testing::Values(cCasoRimozione{"TenendoLeStatistiche", false},
                                           cCasoRimozione{"EliminandoLeStatistiche", true}),
                         [](const auto& info) { return std::string(info.param.Nome); });

TEST_F(ProfiliPersonali, RimozioneDiUnCodiceNonPersonale) {
    // IAM is a built-in code, so removing it is refused with a reason even when data deletion is
    // asked.
    const comune::cEsito esito = profili.Rimuovi(QStringLiteral("IAM"), true);
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.Motivo.contains(QStringLiteral("non è un concorso personale")));
}

// --- Failures ----------------------------------------------------------------------------

TEST_F(ProfiliPersonali, CartellaImpossibileNienteAggiunto) {
    // The user's data folder holds a file where the profiles' folder would go.
    Scrivi(QDir(utente).filePath(QStringLiteral("banche")), "non una cartella");
    // A plain file named banche makes it impossible to create the profiles' folder, so the add
    // must fail before any settings entry is written.
    const comune::cEsito esito = profili.Aggiungi(
        Leggi(QStringLiteral("a.txt"), kAiken), QStringLiteral("QRS"), QStringLiteral("X"), false);
    ASSERT_FALSE(esito);
    EXPECT_TRUE(esito.Motivo.contains(QStringLiteral("impossibile creare la cartella")))
        << esito.Motivo.toStdString();
    EXPECT_TRUE(Codici().isEmpty());
}

TEST_F(ProfiliPersonali, ImmagineEstraneaNellaCartellaNienteAggiunto) {
    // A picture of that number left in the profile's folder by hand, with other content.
    Scrivi(Personale(QStringLiteral("qrs/img/dom7.gif")), "GIF89a-estranea");
    Scrivi(File(QStringLiteral("img/dom7.gif")), "GIF89a-nostra");
    const comune::cEsito esito =
        profili.Aggiungi(Leggi(QStringLiteral("a.dat"), BancaDat({{7, "sette", "S"}})),
                         QStringLiteral("QRS"), QStringLiteral("X"), false);
    ASSERT_FALSE(esito);
    EXPECT_TRUE(esito.Motivo.contains(QStringLiteral("dom7.gif"))) << esito.Motivo.toStdString();
    EXPECT_TRUE(Codici().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Personale(QStringLiteral("qrs/vr_qrs.dat"))));
    EXPECT_EQ(Contenuto(Personale(QStringLiteral("qrs/img/dom7.gif"))), "GIF89a-estranea");
}

// --- A test on a personal profile --------------------------------------------------------

namespace {

// A do-nothing start screen for CaricaSessioneDaFile: Valori returns whatever the test puts in
// valori, and every other call is empty or returns null.
class cSchermoFinto : public ISchermoStart {
  public:
    cValoriStart valori;
    cValoriStart Valori() const override { return valori; }
    QWidget* Finestra() override { return nullptr; }
    void EseguiEstrazioneModale() override {}
    void ImpostaSessioneCaricata(bool) override {}
    void RiavviaImpostazioni() override {}
    void ChiudiEApriQuiz() override {}
};

} // namespace

TEST_F(ProfiliPersonali, SessioneSalvataERipresaConStatisticheAccanto) {
    ASSERT_TRUE(profili.Aggiungi(Leggi(QStringLiteral("quiz.txt"), kAiken), QStringLiteral("MIO"),
                                 QStringLiteral("Mio"), false));
    comune::cInterazioneFinta interazione;
    // Each cStato is built fresh with the built-in and personal profiles loaded, and both the
    // profile and data file names point at the personal bank.
    const auto nuovo = [&] {
        auto s = std::make_unique<cStato>(cartelle, impostazioni, interazione);
        ModAvvio::CaricaConcorsi(*s);
        s->gNomeFileConcorso = s->gNomeFileDati = QStringLiteral("vr_mio.dat");
        return s;
    };
    auto stato = nuovo();
    stato->gRegistraErrate = true;
    // gRegistraErrate is set before drawing the questions; the check below expects the .rec file
    // beside the personal bank once they are drawn.
    cCostruzioneTest(*stato).EstraiQuesiti();
    ASSERT_EQ(stato->gQuesiti.Count(), 2);
    // Only question 1 gets its correct answer, so a resumed session must report exactly one right
    // answer.
    stato->gQuesiti.Item(1).RispostaData = stato->gQuesiti.Item(1).RispostaCorretta;
    std::vector<int> codici;
    for (const auto& q : stato->gQuesiti)
        codici.push_back(q->Codice);
    // The statistics live beside the personal bank.
    EXPECT_TRUE(QFileInfo::exists(Personale(QStringLiteral("mio/vr_mio.dat.rec"))));

    const QString sessione = File(QStringLiteral("mio.test"));
    ASSERT_TRUE(ModSessione::ScriviSessione(*stato, sessione, 2));
    // The session names the bank by file name alone, between "|" separators, so on loading it has
    // to be found again through cCartelle.
    EXPECT_TRUE(Contenuto(sessione).contains("|vr_mio.dat|"));

    stato = nuovo();
    cSchermoFinto schermo;
    // The stub screen answers the loader with all topics.
    schermo.valori.Argomenti = {QStringLiteral("TUTTI GLI ARGOMENTI")};
    ASSERT_TRUE(ModSessione::CaricaSessioneDaFile(*stato, schermo, sessione))
        << interazione.Testi().join('|').toStdString();
    std::vector<int> ripresi;
    for (const auto& q : stato->gQuesiti)
        ripresi.push_back(q->Codice);
    // The same question codes come back in the same order, so the resumed test is the one that was
    // saved.
    EXPECT_EQ(ripresi, codici);
    EXPECT_EQ(stato->gRipresaEsatte, 1);
    EXPECT_EQ(stato->gQuesiti.Item(1).RispostaData, stato->gQuesiti.Item(1).RispostaCorretta);
}

TEST_F(ProfiliPersonali, ImpostazioniNonScrivibiliNienteAggiunto) {
    // Settings whose file cannot be written: its folder is a file.
    Scrivi(File(QStringLiteral("bloccata")), "un file");
    // The settings path lies under a plain file, so the settings cannot be saved and the add must
    // be undone.
    QSettings bloccate(File(QStringLiteral("bloccata/impostazioni.ini")), QSettings::IniFormat);
    cProfiliPersonali personali(bloccate, cartelle);
    const comune::cEsito esito = personali.Aggiungi(
        Leggi(QStringLiteral("a.txt"), kAiken), QStringLiteral("QRS"), QStringLiteral("X"), false);
    ASSERT_FALSE(esito);
    EXPECT_TRUE(esito.Motivo.contains(QStringLiteral("impossibile salvare le impostazioni")))
        << esito.Motivo.toStdString();
    EXPECT_TRUE(personali.Elenco().empty());
    // Failing to save the settings also removes the profile folder already made for the bank.
    EXPECT_FALSE(QFileInfo::exists(Personale(QStringLiteral("qrs"))));
}
