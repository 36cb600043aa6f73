#include "cerrore.h"
#include "cquadrello.h"
#include "supporto.h"
#include "wdapplication.h"

#include "cdocumento.h"
#include "cp1252.h"
#include "modrandom.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quadrello;

using namespace Supporto;

namespace {

QString Visuale(const std::string& s) {
    return QString::fromStdString(Cp1252::ToUtf8(s));
}

// The builder reads its banks from the fixtures' folder and writes into a temporary one.
class CQuadrelloTest : public ::testing::Test {
  protected:
    QTemporaryDir tmp;
    QStringList aperti;
    CQuadrello printer{
        comune::cCartelle(QStringLiteral(PRINTER_TEST_DATA)),
        DocxOutput::Folder(tmp.filePath(QStringLiteral("Documenti")), [this](const QString& s) {
            aperti << s;
            return true;
        })};
    std::vector<std::pair<char, int>> eventi;

    void SetUp() override {
        QObject::connect(&printer, &CQuadrello::OnSetMax,
                         [this](int n) { eventi.emplace_back('M', n); });
        QObject::connect(&printer, &CQuadrello::OnSetCurrent,
                         [this](int n) { eventi.emplace_back('C', n); });
    }

    void Carica(const QString& sBanca, const QString& sCodici, bool bShuffle = false) {
        printer.CaricaQuesitiDaSessione(
            Sessione(tmp.path(), QStringLiteral("s.test"), sBanca, sCodici), bShuffle);
    }
    const WdDocument& Documento() const { return printer.Applicazione()->Document(1); }

    // The bank's own record of a question, as the fixture holds it.
    static cDocumento Banca(const QString& sNome) {
        cDocumento d;
        d.LoadFromText(QFile::encodeName(Dati(sNome)).toStdString());
        return d;
    }
};

// --- Question section: texts and styles for every option combination -----------------

struct Opzioni {
    const char* nome;
    int formato;
    bool argomenti, codici, difficolta;
    const char* testo; // question 1 of vr_tst (IDGazzetta 345, difficulty 2)
};

class OpzioniTest : public CQuadrelloTest, public ::testing::WithParamInterface<Opzioni> {};

TEST_P(OpzioniTest, FirstQuestionText) {
    const Opzioni& o = GetParam();
    Carica(QStringLiteral("vr_tst.dat"), QStringLiteral("1;2;3;"));
    printer.Formato = o.formato;
    printer.MostraArgomenti = o.argomenti;
    printer.MostraCodici = o.codici;
    printer.MostraDifficolta = o.difficolta;
    printer.Build();
    const QString atteso = QString::fromUtf8(o.testo);
    if (o.formato == 1) {
        const auto p = Paragrafi(Documento());
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p[0].testo, QStringLiteral("1. ") + atteso);
        EXPECT_EQ(p[0].stile, QStringLiteral("Domanda"));
    } else {
        const WdTable& t = *Tabelle(Documento()).at(0);
        EXPECT_EQ(t.Cell(2, 1).Text, QStringLiteral("1"));
        EXPECT_EQ(t.Cell(2, 2).Text, atteso);
    }
}

const Opzioni kOpzioni[] = {
    {"Righe_Nessuna", 1, false, false, false, "Testo della domanda"},
    {"Righe_Codici", 1, false, true, false, "Testo della domanda  (n.345)"},
    {"Righe_Tutte", 1, true, true, true,
     "Testo della domanda  (Diritto amministrativo, n.345, **)"},
    {"Righe_Argomenti", 1, true, false, false, "Testo della domanda  (Diritto amministrativo)"},
    {"Righe_Difficolta", 1, false, false, true, "Testo della domanda  (**)"},
    {"Righe_ArgomentiDifficolta", 1, true, false, true,
     "Testo della domanda  (Diritto amministrativo, **)"},
    {"Righe_CodiciDifficolta", 1, false, true, true, "Testo della domanda  (n.345, **)"},
    {"Righe_ArgomentiCodici", 1, true, true, false,
     "Testo della domanda  (Diritto amministrativo, n.345)"},
    {"Colonne_Nessuna", 2, false, false, false, "Testo della domanda"},
    {"Colonne_Codici", 2, false, true, false, "Testo della domanda  (n.345)"},
    {"Colonne_Tutte", 2, true, true, true,
     "Testo della domanda  (Diritto amministrativo, n.345, **)"},
    {"Colonne_ArgomentiDifficolta", 2, true, false, true,
     "Testo della domanda  (Diritto amministrativo, **)"},
};

INSTANTIATE_TEST_SUITE_P(Combinazioni, OpzioniTest, ::testing::ValuesIn(kOpzioni),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CQuadrelloTest, RowsLayoutListsEachQuestionWithItsLetteredAnswers) {
    Carica(QStringLiteral("vr_tst.dat"), QStringLiteral("5;1;"));
    printer.Formato = 1;
    printer.Build();
    const cDocumento banca = Banca(QStringLiteral("vr_tst.dat"));
    const auto p = Paragrafi(Documento());
    // Two questions of four answer lines each, the page break, the empty paragraph, and
    // (after the grid) the paragraph every document ends with.
    ASSERT_EQ(p.size(), 2u * 5 + 3);
    int i = 0;
    for (const int codice : {5, 1}) {
        const cQuesito& q = *banca.Quesiti().ItemByCodice(codice);
        const auto& domanda = p[static_cast<std::size_t>(i * 5)];
        EXPECT_TRUE(domanda.testo.startsWith(QStringLiteral("%1. ").arg(i + 1)))
            << domanda.testo.toStdString();
        EXPECT_EQ(domanda.stile, QStringLiteral("Domanda"));
        for (int k = 1; k <= 4; ++k) {
            const auto& risposta = p[static_cast<std::size_t>(i * 5 + k)];
            EXPECT_EQ(risposta.testo, QString(QChar(u'A' + k - 1)) + QStringLiteral(") ") +
                                          Visuale(q.VisualRisposta(k)));
            EXPECT_EQ(risposta.stile, QStringLiteral("Risposta"));
        }
        ++i;
    }
    // Question 5 has three answers in a four-answer bank: its fourth line is the bare letter.
    EXPECT_EQ(p[4].testo, QStringLiteral("D) "));
    EXPECT_EQ(p[10].testo, QStringLiteral("\f"));
    EXPECT_EQ(p[11].testo, QString());
}

TEST_F(CQuadrelloTest, LineBreaksInQuestionsAndAnswersBecomeTwoSpaces) {
    Carica(QStringLiteral("vr_tst.dat"), QStringLiteral("2;"));
    printer.Formato = 1;
    printer.Build();
    const auto p = Paragrafi(Documento());
    EXPECT_EQ(p[0].testo, QStringLiteral("1. Prima riga  seconda riga"));
    EXPECT_EQ(p[1].testo, QStringLiteral("A) Uno  due"));
    EXPECT_EQ(CQuadrello::FlattenLineBreaks(QStringLiteral("a\nb\rc\r\nd")),
              QStringLiteral("a b c  d"));
}

TEST_F(CQuadrelloTest, DifficultyOutsideOneToThreeGivesNoStarsButKeepsTheSeparator) {
    Carica(QStringLiteral("vr_tst.dat"), QStringLiteral("3;4;"));
    printer.Formato = 1;
    printer.MostraCodici = true;
    printer.MostraDifficolta = true;
    printer.Build();
    const auto p = Paragrafi(Documento());
    EXPECT_EQ(p[0].testo, QStringLiteral("1. Domanda senza difficoltà  (n.347, )"));
    EXPECT_EQ(p[5].testo, QStringLiteral("2. Domanda di difficoltà fuori scala  (n.348, )"));
}

// --- Columns layout: header row by answer count -----------------------------------------

struct Intestazione {
    const char* banca;
    int risposte;
    QStringList celle;
};

class IntestazioneTest : public CQuadrelloTest,
                         public ::testing::WithParamInterface<Intestazione> {};

TEST_P(IntestazioneTest, HeaderRowAndColumnStyles) {
    Carica(QString::fromLatin1(GetParam().banca), QStringLiteral("1;2;3;"));
    printer.Formato = 2;
    printer.Build();
    const WdTable& t = *Tabelle(Documento()).at(0);
    EXPECT_EQ(Riga(t, 1), GetParam().celle);
    ASSERT_EQ(t.RowCount(), 4);
    for (int c = 1; c <= t.ColumnCount(); ++c)
        EXPECT_EQ(t.Cell(1, c).Style, QStringLiteral("HeaderTab"));
    EXPECT_EQ(t.Cell(2, 1).Style, QStringLiteral("NumeroDom"));
    EXPECT_EQ(t.Cell(2, 2).Style, QStringLiteral("Domanda"));
    for (int c = 3; c <= t.ColumnCount(); ++c)
        EXPECT_EQ(t.Cell(3, c).Style,
                  c <= 2 + GetParam().risposte ? QStringLiteral("Risposta") : WdStyle::kNormale);
    for (int r = 1; r <= t.RowCount(); ++r)
        EXPECT_FALSE(t.AllowBreakAcrossPages(r));
    EXPECT_TRUE(t.FitToContents());
    const auto cm = [](double d) { return WdApplication::CentimetersToPoints(d); };
    EXPECT_EQ(t.Paddings()[0], cm(0.1));
    EXPECT_EQ(t.Paddings()[1], cm(0.12));
    for (int b = -1; b >= -6; --b) {
        EXPECT_EQ(t.Border(b).LineStyle(), 1);
        EXPECT_EQ(t.Border(b).LineWidth(), 4);
        EXPECT_EQ(t.Border(b).Color(), WdBorder::kAutomatico);
    }
    EXPECT_EQ(t.Border(-7).LineStyle(), 0);
    EXPECT_EQ(t.Border(-8).LineStyle(), 0);
    // The question rows carry the number, the question and one cell per answer.
    const cDocumento banca = Banca(QString::fromLatin1(GetParam().banca));
    const cQuesito& q = *banca.Quesiti().ItemByCodice(3);
    EXPECT_EQ(t.Cell(4, 1).Text, QStringLiteral("3"));
    for (int k = 1; k <= GetParam().risposte; ++k)
        EXPECT_EQ(t.Cell(4, 2 + k).Text, Visuale(q.VisualRisposta(k)));
}

INSTANTIATE_TEST_SUITE_P(
    Risposte, IntestazioneTest,
    ::testing::Values(Intestazione{"vr_tre.dat", 3, {"N.", "Domanda", "A", "B", "C"}},
                      Intestazione{"vr_tst.dat", 4, {"N.", "Domanda", "A", "B", "C", "D"}},
                      Intestazione{"vr_cin.dat", 5, {"N.", "Domanda", "A", "B", "C", "D", "E"}}),
    [](const auto& info) { return std::to_string(info.param.risposte); });

// --- Answer grid and progress -----------------------------------------------------------

struct Griglia {
    int domande;
    int formato;
};

class GrigliaTest : public CQuadrelloTest, public ::testing::WithParamInterface<Griglia> {};

TEST_P(GrigliaTest, TenPairsPerRowAndProgressAtTheWrittenPoints) {
    const int n = GetParam().domande;
    Carica(QStringLiteral("vr_tst.dat"), PrimiCodici(n));
    printer.Formato = GetParam().formato;
    printer.Build();

    const auto tabelle = Tabelle(Documento());
    const WdTable& g = *tabelle.back();
    ASSERT_EQ(g.RowCount(), (n + 9) / 10);
    ASSERT_EQ(g.ColumnCount(), 20);
    const cDocumento banca = Banca(QStringLiteral("vr_tst.dat"));
    for (int k = 1; k <= n; ++k) {
        const int r = (k - 1) / 10 + 1, c = ((k - 1) % 10) * 2 + 1;
        EXPECT_EQ(g.Cell(r, c).Text, QString::number(k));
        EXPECT_EQ(g.Cell(r, c + 1).Text,
                  QString(QChar(u'A' + banca.Quesiti().ItemByCodice(k)->RispostaCorretta - 1)));
    }
    for (int k = n + 1; k <= g.RowCount() * 10; ++k) {
        const int r = (k - 1) / 10 + 1, c = ((k - 1) % 10) * 2 + 1;
        EXPECT_TRUE(g.Cell(r, c).Text.isEmpty() && g.Cell(r, c + 1).Text.isEmpty());
    }
    for (int c = 1; c <= 20; ++c) {
        const bool numero = c % 2 == 1;
        EXPECT_EQ(g.Cell(1, c).Style,
                  numero ? QStringLiteral("Griglia domanda") : QStringLiteral("Griglia risposta"));
        EXPECT_EQ(g.Cell(1, c).Alignment, numero ? 2 : 0);
        EXPECT_EQ(g.ColumnWidth(c), numero ? 32.0 : 20.0);
    }
    EXPECT_FALSE(g.AllowAutoFit());
    EXPECT_TRUE(g.AllowBreakAcrossPages(1));
    EXPECT_EQ(g.Paddings()[0], WdApplication::CentimetersToPoints(0.15));

    std::vector<std::pair<char, int>> attesi{{'M', n}, {'C', 0}};
    for (int i = 1; i <= n; ++i)
        attesi.emplace_back('C', i);
    attesi.insert(attesi.end(), {{'C', n}, {'M', n}, {'C', 0}});
    for (int k = 10; k <= n; k += 10)
        attesi.emplace_back('C', k);
    attesi.emplace_back('C', n);
    EXPECT_EQ(eventi, attesi);
}

INSTANTIATE_TEST_SUITE_P(Domande, GrigliaTest,
                         ::testing::Values(Griglia{10, 1}, Griglia{23, 1}, Griglia{10, 2},
                                           Griglia{23, 2}),
                         [](const auto& info) {
                             return std::to_string(info.param.domande) + "_formato" +
                                    std::to_string(info.param.formato);
                         });

// --- Loading --------------------------------------------------------------------------------

TEST_F(CQuadrelloTest, WrongHeaderLeavesNoQuestionsAndTheDocumentIsStillBuilt) {
    // The header compares exactly; the trainer's older layout is not printed either.
    for (const char* intestazione : {"__vr_dummyORVALLE SaveFile", "verinto orvalle SaveFile"}) {
        printer.CaricaQuesitiDaSessione(
            Sessione(tmp.path(), QStringLiteral("x.test"), QStringLiteral("vr_tst.dat"),
                     QStringLiteral("1;2;"), QString::fromLatin1(intestazione)),
            true);
        EXPECT_EQ(printer.Quesiti().Count(), 0);
        EXPECT_EQ(printer.Quesiti().NumRisposteLista, -1);
    }
    printer.Formato = 2;
    printer.Build();
    const auto tabelle = Tabelle(Documento());
    ASSERT_EQ(tabelle.size(), 2u);
    EXPECT_EQ(tabelle[0]->RowCount(), 1);
    EXPECT_EQ(Riga(*tabelle[0], 1), (QStringList{"N.", "Domanda", "A", "B", "C"}));
    EXPECT_EQ(tabelle[1]->RowCount(), 1);
    EXPECT_EQ(Riga(*tabelle[1], 1), QStringList{QString()});
    EXPECT_EQ(Paragrafi(Documento()).front().testo, QStringLiteral("\f"));
}

TEST_F(CQuadrelloTest, ShuffleOffKeepsTheBankLettersAndShuffleOnKeepsEachLetterOnItsAnswer) {
    const cDocumento banca = Banca(QStringLiteral("vr_tst.dat"));
    Carica(QStringLiteral("vr_tst.dat"), PrimiCodici(25), false);
    for (const auto& q : printer.Quesiti()) {
        const cQuesito& originale = *banca.Quesiti().ItemByCodice(q->Codice);
        EXPECT_EQ(q->RispostaCorretta, originale.RispostaCorretta);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(q->Risposta(k), originale.Risposta(k));
    }

    ModRandom::FixSeed(7);
    Carica(QStringLiteral("vr_tst.dat"), PrimiCodici(25), true);
    ModRandom::FixSeed(std::nullopt);
    int spostate = 0;
    for (const auto& q : printer.Quesiti()) {
        const cQuesito& originale = *banca.Quesiti().ItemByCodice(q->Codice);
        EXPECT_EQ(q->Risposta(q->RispostaCorretta), originale.Risposta(originale.RispostaCorretta));
        spostate += q->RispostaCorretta != originale.RispostaCorretta;
    }
    EXPECT_GT(spostate, 0);
}

TEST_F(CQuadrelloTest, CodesAreTakenInTheirOrderSkippingEmptyNonNumericAndRepeatedOnes) {
    Carica(QStringLiteral("vr_tst.dat"), QStringLiteral("7; 3;x;;7;1;"));
    ASSERT_EQ(printer.Quesiti().Count(), 3);
    EXPECT_EQ(printer.Quesiti().Item(1).Codice, 7);
    EXPECT_EQ(printer.Quesiti().Item(2).Codice, 3);
    EXPECT_EQ(printer.Quesiti().Item(3).Codice, 1);
    EXPECT_EQ(printer.Quesiti().NumRisposteLista, 4);
}

struct Fallimento {
    const char* nome;
    const char* banca;
    const char* codici;
    int numero;
    const char* testo;
};

class FallimentoTest : public CQuadrelloTest, public ::testing::WithParamInterface<Fallimento> {};

TEST_P(FallimentoTest, IsReportedAndLeavesNoQuestions) {
    const Fallimento& f = GetParam();
    Carica(QStringLiteral("vr_tst.dat"), QStringLiteral("1;"));
    ASSERT_EQ(printer.Quesiti().Count(), 1);
    try {
        Carica(QString::fromUtf8(f.banca), QString::fromUtf8(f.codici));
        FAIL() << "loaded";
    } catch (const cErrore& e) {
        EXPECT_EQ(e.Numero, f.numero);
        EXPECT_TRUE(e.Descrizione.contains(QString::fromUtf8(f.testo)))
            << e.Descrizione.toStdString();
    }
    EXPECT_EQ(printer.Quesiti().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sessioni, FallimentoTest,
    ::testing::Values(
        Fallimento{"BancaMancante", "vr_nessuna.dat", "1;", cErrore::kFileNonTrovato,
                   "vr_nessuna.dat non si trova"},
        Fallimento{"CodiceAssente", "vr_tst.dat", "1;999;", cErrore::kElementoInesistente,
                   "Il quesito 999"},
        // However far out of range, a code that names no question is refused the same way.
        Fallimento{"CodiceEnorme", "vr_tst.dat", "1;99999999999;", cErrore::kElementoInesistente,
                   "Il quesito 99999999999 elencato nella sessione non si trova"},
        Fallimento{"CodiceNegativo", "vr_tst.dat", "-1;", cErrore::kElementoInesistente,
                   "Il quesito -1 elencato"},
        Fallimento{"CodiceZero", "vr_tst.dat", "1; +0 ;", cErrore::kElementoInesistente,
                   "Il quesito +0 elencato"},
        Fallimento{"RisaleLaCartella", "../data/vr_tst.dat", "1;", cErrore::kArgomentoNonValido,
                   "semplice nome"},
        Fallimento{"Cartella", "sub/vr_tst.dat", "1;", cErrore::kArgomentoNonValido,
                   "semplice nome"},
        Fallimento{"CartellaWindows", "..\\vr_tst.dat", "1;", cErrore::kArgomentoNonValido,
                   "semplice nome"},
        Fallimento{"Assoluto", "/etc/passwd", "1;", cErrore::kArgomentoNonValido, "semplice nome"},
        Fallimento{"DuePunti", "..", "1;", cErrore::kArgomentoNonValido, "semplice nome"},
        Fallimento{"Vuoto", "  ", "1;", cErrore::kArgomentoNonValido, "semplice nome"},
        Fallimento{"UnaCartella", "sub", "1;", cErrore::kFileNonTrovato, "non si trova"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CQuadrelloTest, UnreadableOrShortSessionsAreReported) {
    try {
        printer.CaricaQuesitiDaSessione(tmp.filePath(QStringLiteral("manca.test")), false);
        FAIL();
    } catch (const cErrore& e) {
        EXPECT_EQ(e.Numero, cErrore::kFileNonTrovato);
        EXPECT_TRUE(e.Descrizione.contains(QStringLiteral("Impossibile leggere la sessione")));
    }
    QFile corta(tmp.filePath(QStringLiteral("corta.test")));
    ASSERT_TRUE(corta.open(QIODevice::WriteOnly));
    corta.write("verinto ORVALLE SaveFile\r\nx|0|vr_tst.dat\r\n");
    corta.close();
    try {
        printer.CaricaQuesitiDaSessione(corta.fileName(), false);
        FAIL();
    } catch (const cErrore& e) {
        EXPECT_EQ(e.Numero, cErrore::kFineFile);
    }
}

// --- Document set-up and output --------------------------------------------------------------

TEST_F(CQuadrelloTest, StylesPageAndPropertiesOfTheDocument) {
    for (const int formato : {1, 2, 0}) {
        CQuadrello p(comune::cCartelle(QStringLiteral(PRINTER_TEST_DATA)),
                     DocxOutput::Folder(tmp.path()));
        p.Formato = formato;
        p.Build();
        const WdDocument& doc = p.Applicazione()->Document(1);
        QStringList nomi;
        for (int i = 1; i <= doc.Styles().Count(); ++i)
            nomi << doc.Styles().Item(i).NameLocal();
        const QStringList attesi =
            formato == 1 ? QStringList{"Titolo documento", "Domanda", "Risposta", "Griglia domanda",
                                       "Griglia risposta"}
            : formato == 2
                ? QStringList{"Titolo documento", "HeaderTab",       "NumeroDom",       "Domanda",
                              "Risposta",         "Griglia domanda", "Griglia risposta"}
                : QStringList{"Titolo documento", "Griglia domanda", "Griglia risposta"};
        EXPECT_EQ(nomi, attesi);
        for (int i = 1; i <= doc.Styles().Count(); ++i) {
            EXPECT_EQ(doc.Styles().Item(i).Font().Name(), QStringLiteral("Arial"));
            EXPECT_EQ(doc.Styles().Item(i).NextParagraphStyle(), WdStyle::kNormale);
        }
        if (formato == 1) {
            const WdStyle& risposta = *doc.Styles().Find(QStringLiteral("Risposta"));
            EXPECT_EQ(risposta.ParagraphFormat().LeftIndent(), 24.0);
            EXPECT_EQ(risposta.ParagraphFormat().FirstLineIndent(), -11.5);
            const WdStyle& domanda = *doc.Styles().Find(QStringLiteral("Domanda"));
            EXPECT_EQ(domanda.Font().Bold(), true);
            EXPECT_EQ(domanda.ParagraphFormat().Alignment(), 3);
        }
        if (formato == 2) {
            EXPECT_EQ(doc.Styles().Find(QStringLiteral("Risposta"))->Font().Italic(), true);
        }

        const WdPageSetup& ps = doc.PageSetup();
        const auto cm = [](double d) { return WdApplication::CentimetersToPoints(d); };
        EXPECT_DOUBLE_EQ(ps.PageWidth(), cm(21));
        EXPECT_DOUBLE_EQ(ps.PageHeight(), cm(29.7));
        EXPECT_DOUBLE_EQ(ps.TopMargin(), cm(1.2));
        EXPECT_DOUBLE_EQ(ps.LeftMargin(), cm(1));
        EXPECT_DOUBLE_EQ(ps.HeaderDistance(), cm(1.25));
        EXPECT_EQ(ps.SectionStart(), 2);
        EXPECT_EQ(doc.Property(QStringLiteral("Subject")),
                  QStringLiteral("Quiz a risposta multipla"));
        EXPECT_EQ(doc.Property(QStringLiteral("Author")), CQuadrello::kSitoEditore);
        EXPECT_EQ(
            doc.Property(QStringLiteral("Comments")),
            QStringLiteral("Documento creato con Quadrello, scaricabile dal sito ") +
                CQuadrello::kSitoEditore +
                QStringLiteral(", il portale gratuito per la preparazione ai concorsi pubblici"));
        EXPECT_FALSE(doc.ShowGrammaticalErrors());
        EXPECT_FALSE(doc.ShowSpellingErrors());
        EXPECT_TRUE(doc.AttachedTemplate().Saved());
        EXPECT_TRUE(p.Applicazione()->Visible());
        EXPECT_EQ(p.Applicazione()->Selection().Start(), 0);
        EXPECT_EQ(p.Applicazione()->Selection().End(), 0);
    }
}

TEST_F(CQuadrelloTest, TheBuiltDocumentIsWrittenAndOpened) {
    Carica(QStringLiteral("vr_tst.dat"), QStringLiteral("1;2;"));
    printer.Formato = 1;
    printer.Build();
    ASSERT_FALSE(printer.PercorsoDocumento().isEmpty());
    EXPECT_TRUE(QFileInfo(printer.PercorsoDocumento()).isFile());
    EXPECT_EQ(QFileInfo(printer.PercorsoDocumento()).absolutePath(),
              QDir(tmp.filePath(QStringLiteral("Documenti"))).absolutePath());
    EXPECT_EQ(aperti, QStringList{printer.PercorsoDocumento()});
    EXPECT_TRUE(printer.DocumentoAperto());
}

TEST_F(CQuadrelloTest, ADocumentThatCannotBeWrittenFailsTheBuildAndLeavesNothing) {
    QFile ostacolo(tmp.filePath(QStringLiteral("file")));
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    ostacolo.close();
    CQuadrello p(comune::cCartelle(QStringLiteral(PRINTER_TEST_DATA)),
                 DocxOutput::Folder(tmp.filePath(QStringLiteral("file/Documenti"))));
    p.CaricaQuesitiDaSessione(Sessione(tmp.path(), QStringLiteral("s.test"),
                                       QStringLiteral("vr_tst.dat"), QStringLiteral("1;")),
                              false);
    p.Formato = 1;
    try {
        p.Build();
        FAIL() << "built";
    } catch (const cErrore& e) {
        EXPECT_EQ(e.Numero, cErrore::kPercorsoNonTrovato);
    }
    EXPECT_TRUE(p.PercorsoDocumento().isEmpty());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(),
              2); // "file" and "s.test"
}

// --- Whole questions on a page --------------------------------------------------------------

TEST_F(CQuadrelloTest, RowsLayoutKeepsEachQuestionWithItsAnswersAndEachParagraphWhole) {
    Carica(QStringLiteral("vr_tst.dat"), QStringLiteral("1;2;3;"));
    printer.Formato = 1;
    printer.Build();
    const WdDocument& doc = Documento();
    const WdParagraphFormat& domanda =
        doc.Styles().Find(QStringLiteral("Domanda"))->ParagraphFormat();
    const WdParagraphFormat& risposta =
        doc.Styles().Find(QStringLiteral("Risposta"))->ParagraphFormat();
    EXPECT_EQ(domanda.KeepWithNext(), true);
    EXPECT_EQ(domanda.KeepTogether(), true);
    EXPECT_EQ(risposta.KeepTogether(), true);
    EXPECT_NE(risposta.KeepWithNext(), true);

    const auto p = ParagrafiCorpo(doc);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(p[static_cast<std::size_t>(i * 5)]->KeepWithNext.has_value());
        // Answers A to C keep with the next one; D, the last, lets the page break after it.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(p[static_cast<std::size_t>(i * 5 + k)]->KeepWithNext.value_or(false), k < 4)
                << "question " << i + 1 << " answer " << k;
    }
}

// --- Passages ---------------------------------------------------------------------------------

const QString kBrano = QStringLiteral("Il brano condiviso dai quesiti.\vSeconda riga del brano.");

struct CasoBrano {
    const char* nome;
    int formato;
    const char* codici;
    int posizione;     // print number of the first question using the passage
    const char* nota;  // "" when the passage serves one question
    const char* testo; // the passage as printed
};

class BranoTest : public CQuadrelloTest, public ::testing::WithParamInterface<CasoBrano> {};

TEST_P(BranoTest, IsPrintedOnceBeforeItsFirstQuestion) {
    const CasoBrano& b = GetParam();
    Carica(QStringLiteral("vr_ext.dat"), QString::fromLatin1(b.codici));
    printer.Formato = b.formato;
    printer.Build();
    const QString nota = QString::fromUtf8(b.nota);
    const QString testo = QString::fromUtf8(b.testo);
    const WdDocument& doc = Documento();
    ASSERT_TRUE(doc.Styles().Find(QStringLiteral("Brano")));

    if (b.formato == 1) {
        const auto p = Paragrafi(doc);
        std::vector<std::size_t> brani;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (p[i].stile == QStringLiteral("Brano")) brani.push_back(i);
        ASSERT_EQ(brani.size(), 1u);
        const std::size_t i = brani[0];
        EXPECT_EQ(p[i].testo, testo);
        ASSERT_LT(i + 1, p.size());
        EXPECT_TRUE(p[i + 1].testo.startsWith(QStringLiteral("%1. ").arg(b.posizione)))
            << p[i + 1].testo.toStdString();
        EXPECT_EQ(p[i + 1].stile, QStringLiteral("Domanda"));
        const auto corpo = ParagrafiCorpo(doc);
        if (nota.isEmpty()) {
            EXPECT_TRUE(i == 0 || p[i - 1].stile != QStringLiteral("Nota brano"));
            // Alone, the passage keeps its distance from the answer lines above.
            EXPECT_EQ(corpo[i]->SpaceBefore, 8.0);
        } else {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(p[i - 1].testo, nota);
            EXPECT_EQ(p[i - 1].stile, QStringLiteral("Nota brano"));
        }
        const WdParagraphFormat& pf = doc.Styles().Find(QStringLiteral("Brano"))->ParagraphFormat();
        EXPECT_TRUE(pf.Borders().Enable());
        EXPECT_NE(pf.Shading().BackgroundPatternColor(), WdBorder::kAutomatico);
        EXPECT_EQ(pf.KeepWithNext(), true);
        EXPECT_LT(*doc.Styles().Find(QStringLiteral("Brano"))->Font().Size(), 8.0);
    } else {
        const WdTable& t = *Tabelle(doc).at(0);
        std::vector<int> unite;
        for (int r = 1; r <= t.RowCount(); ++r)
            if (t.Merged(r)) unite.push_back(r);
        ASSERT_EQ(unite.size(), 1u);
        const int r = unite[0];
        EXPECT_EQ(t.Cell(r, 1).Text, nota.isEmpty() ? testo : nota + u'\v' + testo);
        EXPECT_EQ(t.Cell(r, 1).Style, QStringLiteral("Brano"));
        EXPECT_EQ(t.CellCount(r), 1);
        EXPECT_EQ(t.Cell(r + 1, 1).Text, QString::number(b.posizione));
        EXPECT_FALSE(t.AllowBreakAcrossPages(r));
        // Every question row still has its number, its text and one cell per answer.
        for (int q = 2; q <= t.RowCount(); ++q) {
            if (q != r) {
                EXPECT_FALSE(t.Cell(q, 1).Text.isEmpty()) << "row " << q;
            }
        }
    }
}

const CasoBrano kBrani[] = {
    {"Righe_TreQuesitiDiSeguito", 1, "1;2;3;4;5;", 2, "Brano per i quesiti n. 2\u20134",
     "Il brano condiviso dai quesiti.\vSeconda riga del brano."},
    {"Righe_TreQuesitiSparsi", 1, "3;1;2;5;4;", 1, "Brano per i quesiti n. 1, 3, 5",
     "Il brano condiviso dai quesiti.\vSeconda riga del brano."},
    {"Righe_DueDiSeguitoEUnoDopo", 1, "2;3;1;4;", 1, "Brano per i quesiti n. 1\u20132, 4",
     "Il brano condiviso dai quesiti.\vSeconda riga del brano."},
    {"Righe_UnSoloQuesito", 1, "1;8;", 2, "", "Un brano per un solo quesito."},
    {"Colonne_TreQuesitiDiSeguito", 2, "1;2;3;4;5;", 2, "Brano per i quesiti n. 2\u20134",
     "Il brano condiviso dai quesiti.\vSeconda riga del brano."},
    {"Colonne_UnSoloQuesito", 2, "8;1;", 1, "", "Un brano per un solo quesito."},
};

INSTANTIATE_TEST_SUITE_P(Brani, BranoTest, ::testing::ValuesIn(kBrani),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CQuadrelloTest, WithoutPassagesAndPicturesTheQuestionsArePrintedAsBefore) {
    Carica(QStringLiteral("vr_ext.dat"), QStringLiteral("2;3;5;"));
    printer.Formato = 1;
    printer.StampaBraniImmagini = false;
    printer.Build();
    const auto p = Paragrafi(Documento());
    // Three questions of five lines, the page break, the empty paragraph, the final one.
    ASSERT_EQ(p.size(), 3u * 5 + 3);
    EXPECT_EQ(p[10].testo, QStringLiteral("3. Il segnale raffigurato indica:"));
    EXPECT_EQ(p[11].testo, QStringLiteral("A) Prima"));
    for (const auto* para : ParagrafiCorpo(Documento()))
        EXPECT_TRUE(para->Shapes.empty());
    for (const char* stile : {"Brano", "Nota brano", "Immagine"})
        EXPECT_FALSE(Documento().Styles().Find(QString::fromLatin1(stile))) << stile;
}

// --- Pictures ---------------------------------------------------------------------------------

TEST_F(CQuadrelloTest, PicturesGoBelowTheQuestionAndUnreadableOnesLeaveANote) {
    Carica(QStringLiteral("vr_ext.dat"), QStringLiteral("5;6;7;"));
    printer.Formato = 1;
    printer.Build();
    const auto p = ParagrafiCorpo(Documento());
    // Question, picture line, four answers.
    ASSERT_GE(p.size(), 18u);
    EXPECT_TRUE(p[0]->Text.startsWith(QStringLiteral("1. Il segnale raffigurato indica:")));
    EXPECT_EQ(p[1]->Style, QStringLiteral("Immagine"));
    EXPECT_EQ(p[1]->Text, QString(WdPara::kAncora));
    ASSERT_EQ(p[1]->Shapes.size(), 1u);
    const WdInlineShape& shape = *p[1]->Shapes[0];
    EXPECT_EQ(shape.Picture().Format, QStringLiteral("gif"));
    EXPECT_EQ(shape.Picture().FileName, QStringLiteral("dom505.gif"));
    // 240 x 230 pixels at 96 to the inch, small enough to keep its size.
    EXPECT_DOUBLE_EQ(shape.Width(), 180.0);
    EXPECT_DOUBLE_EQ(shape.Height(), 172.5);
    EXPECT_TRUE(p[2]->Text.startsWith(QStringLiteral("A) ")));
    EXPECT_EQ(p[7]->Text, QStringLiteral("[immagine non disponibile: dom506.gif]"));
    EXPECT_EQ(p[13]->Text, QStringLiteral("[immagine non disponibile: dom507.gif]"));
    EXPECT_TRUE(p[7]->Shapes.empty() && p[13]->Shapes.empty());
    EXPECT_TRUE(QFileInfo(printer.PercorsoDocumento()).isFile());
}

TEST_F(CQuadrelloTest, InTheTableLayoutThePictureSitsInTheQuestionCell) {
    Carica(QStringLiteral("vr_ext.dat"), QStringLiteral("1;5;6;"));
    printer.Formato = 2;
    printer.Build();
    const WdTable& t = *Tabelle(Documento()).at(0);
    ASSERT_EQ(t.ColumnCount(), 6);
    const WdPara& cella = t.Cell(3, 2);
    EXPECT_EQ(cella.Text, QStringLiteral("Il segnale raffigurato indica:\v") + WdPara::kAncora);
    ASSERT_EQ(cella.Shapes.size(), 1u);
    EXPECT_LE(cella.Shapes[0]->Width(), Documento().PageSetup().TextWidth() / 3 + 1e-9);
    EXPECT_EQ(t.Cell(3, 3).Text, QStringLiteral("Prima"));
    EXPECT_EQ(
        t.Cell(4, 2).Text,
        QStringLiteral("Domanda con immagine mancante\v[immagine non disponibile: dom506.gif]"));
    EXPECT_TRUE(t.Cell(2, 2).Shapes.empty());
}

struct Misura {
    const char* nome;
    int formato;
    int larghezza, altezza; // pixels
};

class MisuraTest : public ::testing::TestWithParam<Misura> {};

// A picture larger than its room shrinks to the room, keeping its proportions; a small one
// keeps its size. The room: the text width (less the indent) in rows, a third of it in the
// table, and a third of the page height in both.
TEST_P(MisuraTest, PictureFitsItsRoom) {
    const Misura& m = GetParam();
    QTemporaryDir cartella;
    ASSERT_TRUE(QFile::copy(Dati(QStringLiteral("vr_ext.dat")),
                            cartella.filePath(QStringLiteral("vr_ext.dat"))));
    ASSERT_TRUE(QDir(cartella.path()).mkdir(QStringLiteral("img")));
    QImage immagine(m.larghezza, m.altezza, QImage::Format_RGB32);
    immagine.fill(Qt::darkBlue);
    // A PNG is found when there is no GIF of that number.
    ASSERT_TRUE(immagine.save(cartella.filePath(QStringLiteral("img/dom505.png"))));

    CQuadrello p(comune::cCartelle(cartella.path()),
                 DocxOutput::Folder(cartella.filePath(QStringLiteral("out"))));
    p.CaricaQuesitiDaSessione(Sessione(cartella.path(), QStringLiteral("s.test"),
                                       QStringLiteral("vr_ext.dat"), QStringLiteral("5;")),
                              false);
    p.Formato = m.formato;
    p.Build();
    const WdDocument& doc = p.Applicazione()->Document(1);
    const WdInlineShape* shape = nullptr;
    if (m.formato == 1) {
        for (const auto* para : ParagrafiCorpo(doc))
            if (!para->Shapes.empty()) shape = para->Shapes[0].get();
    } else {
        const auto& shapes = Tabelle(doc).at(0)->Cell(2, 2).Shapes;
        if (!shapes.empty()) shape = shapes[0].get();
    }
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Picture().Format, QStringLiteral("png"));
    const double larghezza =
        m.formato == 1 ? doc.PageSetup().TextWidth() - 12 : doc.PageSetup().TextWidth() / 3;
    const double altezza = doc.PageSetup().PageHeight() / 3;
    const double naturale = m.larghezza * 0.75, naturaleAlta = m.altezza * 0.75;
    const double scala = std::min({1.0, larghezza / naturale, altezza / naturaleAlta});
    EXPECT_NEAR(shape->Width(), naturale * scala, 0.01);
    EXPECT_NEAR(shape->Height(), naturaleAlta * scala, 0.01);
    EXPECT_LE(shape->Width(), larghezza + 0.01);
    EXPECT_LE(shape->Height(), altezza + 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Immagini, MisuraTest,
    ::testing::Values(Misura{"Righe_Piccola", 1, 100, 80}, Misura{"Righe_Larga", 1, 2000, 200},
                      Misura{"Righe_Alta", 1, 200, 2000}, Misura{"Colonne_Piccola", 2, 100, 80},
                      Misura{"Colonne_Larga", 2, 1200, 300}, Misura{"Colonne_Alta", 2, 150, 2000}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Tabs in texts ----------------------------------------------------------------------------

TEST_F(CQuadrelloTest, ATabInAQuestionOrAnswerAddsNoTableCell) {
    Carica(QStringLiteral("vr_tab.dat"), QStringLiteral("1;2;"));
    printer.Formato = 2;
    printer.MostraCodici = true;
    printer.Build();
    const auto tabelle = Tabelle(Documento());
    const WdTable& t = *tabelle.at(0);
    ASSERT_EQ(t.ColumnCount(), 6);
    EXPECT_EQ(Riga(t, 2), (QStringList{"1", "Prima parte della domanda  (n.601)", "uno due", "tre",
                                       "quattro cinque", "sei"}));
    EXPECT_EQ(Riga(t, 3), (QStringList{"2", "Seconda domanda  (n.602)", "a", "b", "c", "d"}));
    // The key still gives C for question 1: the right answer stays under its letter.
    EXPECT_EQ(Riga(*tabelle.back(), 1).mid(0, 4), (QStringList{"1", "C", "2", "B"}));
    EXPECT_EQ(CQuadrello::FlattenTabs(QStringLiteral("a\tb\t\tc")), QStringLiteral("a b  c"));
}

} // namespace
