/*
 * Tests for the DOCX output: the documents the batch mode writes, the part and relationship
 * registry, the writer's lengths, texts and tables, embedded pictures, and saving to a named file
 * or to a folder. Most tests build a document through ModBatch::Esegui into a per-test temporary
 * directory, split the package into named parts and inspect the XML with QXmlStreamReader or plain
 * substring checks. Some build a WdDocument directly and call DocxWriter, skipping the batch mode.
 * The last tests run external tools (python3 with the check-docx script, xmllint, soffice,
 * pdftotext) and skip themselves when those are not on the PATH.
 */
#include "cerrore.h"
#include "cquadrello.h"
#include "docxparti.h"
#include "docxwriter.h"
#include "modbatch.h"
#include "supporto.h"
#include "wdapplication.h"

#include "cdocumento.h"
#include "modencoding.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QXmlStreamReader>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quadrello;

using namespace Supporto;

namespace {

// Namespace URI of the WordprocessingML elements; the helpers match element names and read
// attributes only within it.
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// The text of every paragraph of document.xml, with tabs, line and page breaks as the
// characters the layer uses for them.
QStringList TestiParagrafi(const QByteArray& xml) {
    // One entry per closing w:p, so a paragraph nested in a table cell is listed in document order
    // like any other, and an empty paragraph yields an empty string.
    QStringList testi;
    QXmlStreamReader r(xml);
    QString corrente;
    while (!r.atEnd()) {
        r.readNext();
        // A start w:p resets the text; readElementText on w:t consumes the element up to its end
        // tag, so its characters are never seen twice.
        if (r.isStartElement() && r.namespaceUri() == kW) {
            const auto n = r.name();
            // A w:br with type "page" becomes a form feed; any other w:br, including one with no
            // type, becomes a vertical tab.
            if (n == QLatin1String("p"))
                corrente.clear();
            else if (n == QLatin1String("t"))
                corrente += r.readElementText();
            else if (n == QLatin1String("tab"))
                corrente += u'\t';
            else if (n == QLatin1String("br"))
                corrente +=
                    r.attributes().value(kW, QStringLiteral("type")) == QLatin1String("page")
                        ? u'\f'
                        : u'\v';
        } else if (r.isEndElement() && r.namespaceUri() == kW && r.name() == QLatin1String("p")) {
            // Only a closing w:p in the WordprocessingML namespace ends a paragraph, so text
            // outside any paragraph is never recorded.
            testi << corrente;
        }
    }
    // A parse error fails the calling test but still returns the paragraphs read so far.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return testi;
}

// Attribute values of every element of that local name, in document order.
QStringList Attributi(const QByteArray& xml, const QString& sElemento, const QString& sAttributo) {
    QStringList valori;
    QXmlStreamReader r(xml);
    // The element is matched by local name in any namespace, while the attribute is read only in
    // the w namespace; an element without it contributes an empty string.
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == sElemento)
            valori << r.attributes().value(kW, sAttributo).toString();
    return valori;
}

// Each test gets its own temporary directory, which QTemporaryDir removes when the fixture is
// destroyed.
class DocxTest : public ::testing::Test {
  protected:
    // Every output file, session and profile of a test is placed here, so the file counts checked
    // later see only what that test wrote.
    QTemporaryDir tmp;

    // A document built by the batch mode from the fixture session.
    QString Costruisci(int nFormato, QStringList opzioni = {}) {
        const QString out = tmp.filePath(QStringLiteral("formato%1.docx").arg(nFormato));
        QString errori;
        QTextStream err(&errori);
        // The first argument stands for the program name; the layout number goes to --layout and
        // extra options come before the session file.
        const int esito =
            ModBatch::Esegui(QStringList{QStringLiteral("Quadrello"), QStringLiteral("--output"),
                                         out, QStringLiteral("--layout"), QString::number(nFormato)}
                                 << opzioni << Dati(QStringLiteral("sei_domande.test")),
                             comune::cCartelle(QStringLiteral(PRINTER_TEST_DATA)), err);
        // The path is returned even when the batch mode fails, so a later Leggi returns an empty
        // array and the checks fail on content too.
        EXPECT_EQ(esito, 0) << errori.toStdString();
        return out;
    }
    // A document built by the batch mode from a session of the fixtures' bank sBanca.
    QString CostruisciDa(const QString& sBanca, const QString& sCodici, int nFormato,
                         QStringList opzioni = {}) {
        // The session is written into the temporary directory, and the output name combines the
        // bank and layout so several builds in one test do not overwrite each other.
        const QString sessione = Sessione(tmp.path(), QStringLiteral("s.test"), sBanca, sCodici);
        const QString out = tmp.filePath(QStringLiteral("%1-%2.docx").arg(sBanca).arg(nFormato));
        QString errori;
        QTextStream err(&errori);
        const int esito =
            ModBatch::Esegui(QStringList{QStringLiteral("Quadrello"), QStringLiteral("--output"),
                                         out, QStringLiteral("--layout"), QString::number(nFormato)}
                                 << opzioni << sessione,
                             comune::cCartelle(QStringLiteral(PRINTER_TEST_DATA)), err);
        EXPECT_EQ(esito, 0) << errori.toStdString();
        return out;
    }
    // Returns an empty array when the file cannot be opened, which the callers treat as a mismatch
    // rather than as an error.
    static QByteArray Leggi(const QString& sPercorso) {
        QFile f(sPercorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Every listed part must exist and parse completely as XML, then key entries of the content types,
// relationships and properties are checked as literal text.
TEST_F(DocxTest, PackageHoldsEveryPartWithItsTypeAndRelationship) {
    const auto parti = Parti(Leggi(Costruisci(1)));
    for (const char* nome :
         {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
          "word/styles.xml", "word/settings.xml", "docProps/core.xml", "docProps/app.xml"}) {
        ASSERT_TRUE(parti.contains(QString::fromLatin1(nome))) << nome;
        // Reading through to the end is enough to surface any well-formedness error in the part.
        QXmlStreamReader r(parti.value(QString::fromLatin1(nome)));
        while (!r.atEnd())
            r.readNext();
        EXPECT_FALSE(r.hasError()) << nome << ": " << r.errorString().toStdString();
    }
    // The main document's type must be an Override, since its content type is not a default for
    // the xml extension.
    const QByteArray tipi = parti.value(QStringLiteral("[Content_Types].xml"));
    EXPECT_TRUE(
        tipi.contains("PartName=\"/word/document.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\""));
    EXPECT_TRUE(
        parti.value(QStringLiteral("_rels/.rels")).contains("Target=\"word/document.xml\""));
    EXPECT_TRUE(parti.value(QStringLiteral("word/_rels/document.xml.rels"))
                    .contains("Target=\"styles.xml\""));

    // The core properties carry the subject, the creator taken from CQuadrello::kSitoEditore and a
    // description that begins with the program's name.
    const QByteArray core = parti.value(QStringLiteral("docProps/core.xml"));
    EXPECT_TRUE(core.contains("<dc:subject>Quiz a risposta multipla</dc:subject>"));
    EXPECT_TRUE(
        core.contains("<dc:creator>" + CQuadrello::kSitoEditore.toUtf8() + "</dc:creator>"));
    EXPECT_TRUE(core.contains("<dc:description>Documento creato con Quadrello"));
    // Both elements must be present in settings.xml for the condition to pass.
    const QByteArray settings = parti.value(QStringLiteral("word/settings.xml"));
    EXPECT_TRUE(settings.contains("<w:hideSpellingErrors/>") &&
                settings.contains("<w:hideGrammaticalErrors/>"));
}

TEST_F(DocxTest, LengthsAreWrittenInTheFormatsUnits) {
    // Twips are twentieths of a point, so a length in centimetres goes through points first.
    const auto cm = [](double d) {
        return DocxWriter::Twips(WdApplication::CentimetersToPoints(d));
    };
    // 21 cm is about 595.28 pt, that is 11905.5 twips, which must round up to 11906; 29.7 cm
    // likewise gives 16838.
    EXPECT_EQ(cm(21), 11906);
    EXPECT_EQ(cm(29.7), 16838);
    // 1.2 cm is about 34.02 pt, or 680.3 twips, so 680; 1 cm gives 566.9, rounded to 567.
    EXPECT_EQ(cm(1.2), 680);
    EXPECT_EQ(cm(1), 567);
    EXPECT_EQ(cm(1.25), 709);

    // Layout 2 is used here; its section properties must hold exactly one page size and one set of
    // margins, in twips.
    const auto parti = Parti(Leggi(Costruisci(2)));
    const QByteArray doc = parti.value(QStringLiteral("word/document.xml"));
    EXPECT_EQ(Attributi(doc, QStringLiteral("pgSz"), QStringLiteral("w")), QStringList{"11906"});
    EXPECT_EQ(Attributi(doc, QStringLiteral("pgSz"), QStringLiteral("h")), QStringList{"16838"});
    EXPECT_EQ(Attributi(doc, QStringLiteral("pgMar"), QStringLiteral("top")), QStringList{"680"});
    EXPECT_EQ(Attributi(doc, QStringLiteral("pgMar"), QStringLiteral("left")), QStringList{"567"});
    // The header distance of 709 twips corresponds to 1.25 cm, as computed by cm(1.25) above.
    EXPECT_EQ(Attributi(doc, QStringLiteral("pgMar"), QStringLiteral("header")),
              QStringList{"709"});
    // Paddings: 0.1 cm above the question rows, 0.15 cm in the grid, 0.12 cm at the sides.
    EXPECT_TRUE(doc.contains("<w:tblCellMar><w:top w:w=\"57\" w:type=\"dxa\"/><w:left w:w=\"68\" "
                             "w:type=\"dxa\"/><w:bottom w:w=\"57\" w:type=\"dxa\"/>"));
    // Traced: 0.1 cm gives 56.7 twips (57), 0.15 cm gives 85.0 (85) and 0.12 cm gives 68.0 (68).
    EXPECT_TRUE(doc.contains("<w:tblCellMar><w:top w:w=\"85\" w:type=\"dxa\"/><w:left w:w=\"68\" "
                             "w:type=\"dxa\"/><w:bottom w:w=\"85\" w:type=\"dxa\"/>"));
    // The grid's columns (six questions: six pairs): 32 pt for numbers, 20 pt for letters.
    const QStringList griglia =
        Attributi(doc, QStringLiteral("gridCol"), QStringLiteral("w")).mid(6);
    // Dropping the first six gridCol widths must leave exactly twelve, so the document holds
    // eighteen in all.
    ASSERT_EQ(griglia.size(), 12);
    // Columns alternate 640 and 400 twips, that is 32 pt and 20 pt at 20 twips per point, starting
    // with a number column.
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(griglia[c], c % 2 == 0 ? QStringLiteral("640") : QStringLiteral("400"));

    const QByteArray stili = parti.value(QStringLiteral("word/styles.xml"));
    EXPECT_TRUE(stili.contains("<w:name w:val=\"Risposta\"/>"));
    // Font sizes are in half-points: 16 is 8 pt, italic, and 20 below is 10 pt.
    EXPECT_TRUE(stili.contains("<w:i/><w:iCs/><w:sz w:val=\"16\"/>"));
    EXPECT_TRUE(stili.contains("<w:sz w:val=\"20\"/>")); // HeaderTab, 10 pt

    // Layout 1 writes its own paragraph styles: a 480-twip left indent with a 230-twip hanging
    // first line, 6 pt before and 1 pt after, and justified text.
    const QByteArray righe = Parti(Leggi(Costruisci(1))).value(QStringLiteral("word/styles.xml"));
    EXPECT_TRUE(righe.contains("<w:ind w:left=\"480\" w:hanging=\"230\"/>"));
    EXPECT_TRUE(righe.contains("<w:spacing w:before=\"120\" w:after=\"20\"/>"));
    EXPECT_TRUE(righe.contains("<w:jc w:val=\"both\"/>"));
}

TEST_F(DocxTest, TextsSurviveEscapingKeepBlanksAndLoseOnlyWhatXmlCannotHold) {
    WdApplication app(DocxOutput::Folder(tmp.path()));
    WdDocument& doc = app.Documents().Add();
    const QString testo =
        QStringLiteral("  due spazi & <tag> \"virgolette\" 'apici'  àèìòù €  fine  ");
    // Characters XML 1.0 cannot hold (0x01, 0x1F and U+FFFE) must disappear, while tab, vertical
    // tab and form feed must come back as w:tab and w:br elements.
    const QString controlli = QStringLiteral("a") + QChar(1) + QStringLiteral("b") + QChar(0x1F) +
                              QChar(0xFFFE) + QStringLiteral("c\td\ve\ff");
    // The empty string is added too, to check that an empty paragraph is still written.
    for (const QString& t : {testo, controlli, QString()})
        doc.Content().Paragraphs().Add().Range().InsertBefore(t);
    const int e0 = doc.Content().End();
    doc.Content().Paragraphs().Add().Range().InsertBefore(QStringLiteral("x\t\ty"));
    // Splitting on tabs, "x\t\ty" gives three cells, the middle one empty.
    doc.Range(e0 - 1, doc.Content().End()).ConvertToTable(u'\t');

    const QByteArray xml = DocxWriter::DocumentXml(doc);
    const QStringList testi = TestiParagrafi(xml);
    // Three plain paragraphs, three table cells and one more paragraph after the cells.
    ASSERT_EQ(testi.size(), 3 + 3 + 1);
    EXPECT_EQ(testi[0], testo);
    // Only the three forbidden characters are lost; the ones TestiParagrafi turns back into \t, \v
    // and \f remain in place.
    EXPECT_EQ(testi[1], QStringLiteral("abc\td\ve\ff"));
    EXPECT_EQ(testi[2], QString());
    EXPECT_EQ(testi.mid(3, 3), (QStringList{"x", "", "y"}));

    // Every table cell: its properties first, a paragraph last; every paragraph: its
    // properties first; the section last in the body.
    QXmlStreamReader r(xml);
    // pila holds the names of the open elements; figliPerLivello holds, for each open element, the
    // names of its direct children so far, with an extra bottom level for the document itself.
    QStringList pila, figli;
    std::vector<QStringList> figliPerLivello(1);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // A start element is recorded as a child of the current level, then opens a new, empty
            // level of its own.
            figliPerLivello.back() << r.name().toString();
            pila << r.name().toString();
            figliPerLivello.emplace_back();
        } else if (r.isEndElement()) {
            // At an end element its list of children is complete, so the ordering rules below are
            // checked on it before it is discarded.
            const QString nome = pila.takeLast();
            const QStringList f = figliPerLivello.back();
            figliPerLivello.pop_back();
            if (nome == QLatin1String("tc")) {
                // At least two children are needed so that tcPr first and p last are distinct
                // elements.
                ASSERT_GE(f.size(), 2);
                EXPECT_EQ(f.first(), QStringLiteral("tcPr"));
                EXPECT_EQ(f.last(), QStringLiteral("p"));
            } else if (nome == QLatin1String("p") || nome == QLatin1String("r")) {
                // For both w:p and w:r, a pPr or rPr may only be the first child; mid(1) skips
                // that first position.
                EXPECT_FALSE(f.mid(1).contains(QStringLiteral("pPr")) ||
                             f.mid(1).contains(QStringLiteral("rPr")));
            } else if (nome == QLatin1String("tbl")) {
                EXPECT_EQ(f.mid(0, 2), (QStringList{"tblPr", "tblGrid"}));
            } else if (nome == QLatin1String("body")) {
                EXPECT_EQ(f.last(), QStringLiteral("sectPr"));
            }
        }
    }
    // Leading and trailing blanks in the first text survive only if its w:t is marked to preserve
    // spaces.
    EXPECT_TRUE(xml.contains("xml:space=\"preserve\""));
}

TEST_F(DocxTest, ATableFittingItsContentsStaysWithinTheTextWidth) {
    WdApplication app(DocxOutput::Folder(tmp.path()));
    WdDocument& doc = app.Documents().Add();
    // Margins of 1 cm on both sides set the text width that the fitted columns must stay within.
    doc.PageSetup().SetLeftMargin(WdApplication::CentimetersToPoints(1));
    doc.PageSetup().SetRightMargin(WdApplication::CentimetersToPoints(1));
    const QString lunga = QStringLiteral("Una domanda molto lunga ").repeated(12);
    const QString risposta = QStringLiteral("una risposta di media lunghezza");
    const int e0 = doc.Content().End();
    for (const QString& riga : {QStringLiteral("N.\tDomanda\tA\tB\tC"),
                                QStringLiteral("1\t") + lunga + QStringLiteral("\t") + risposta +
                                    QStringLiteral("\tsì\tno"),
                                QStringLiteral("2\tBreve\tx\ty\tz")})
        doc.Content().Paragraphs().Add().Range().InsertBefore(riga);
    WdTable& t = doc.Range(e0 - 1, doc.Content().End()).ConvertToTable(u'\t');
    // Fitting to contents makes ColumnWidths derive each column's width from its cells rather than
    // from the page.
    t.AutoFitBehavior(WdTable::kAdattaContenuto);

    // Widths are in points, the same unit as TextWidth, so they can be summed and compared
    // directly.
    const QList<double> larghe = DocxWriter::ColumnWidths(doc, t);
    double somma = 0;
    for (double w : larghe)
        somma += w;
    // The 0.01 pt tolerance allows for rounding in the width arithmetic.
    EXPECT_LE(somma, doc.PageSetup().TextWidth() + 0.01);
    // The widest column must be the second, the one holding the repeated long question.
    EXPECT_EQ(std::max_element(larghe.begin(), larghe.end()) - larghe.begin(), 1);
    // The third column, with the medium-length answer, must be wider than the fourth, which holds
    // only short words.
    EXPECT_GT(larghe[2], larghe[3]);

    // Short contents keep their own widths and leave the rest of the line free.
    const int e1 = doc.Content().End();
    doc.Content().Paragraphs().Add().Range().InsertBefore(QStringLiteral("1\tA"));
    WdTable& piccola = doc.Range(e1 - 1, doc.Content().End()).ConvertToTable(u'\t');
    piccola.AutoFitBehavior(WdTable::kAdattaContenuto);
    const QList<double> strette = DocxWriter::ColumnWidths(doc, piccola);
    // Two cells of one or two characters each must take less than a quarter of the text width, so
    // no column is stretched to fill the line.
    EXPECT_LT(strette[0] + strette[1], doc.PageSetup().TextWidth() / 4);
}

TEST_F(DocxTest, EarlierDocumentsAreNeverReplacedAndNothingIsLeftHalfWritten) {
    const QDateTime quando(QDate(2026, 3, 12), QTime(10, 0));
    const DocxOutput cartella = DocxOutput::Folder(tmp.path());
    // Both saves use the same moment, so the second must get a numbered name instead of replacing
    // the first.
    const QString primo = cartella.Save(QByteArrayLiteral("uno"), quando);
    const QString secondo = cartella.Save(QByteArrayLiteral("due"), quando);
    // The folder name is built from the date in day-month-year form; a name already taken gets "
    // (2)" before the extension.
    EXPECT_EQ(QFileInfo(primo).fileName(), QStringLiteral("Quiz Quadrello 12-03-2026.docx"));
    EXPECT_EQ(QFileInfo(secondo).fileName(), QStringLiteral("Quiz Quadrello 12-03-2026 (2).docx"));
    EXPECT_EQ(Leggi(primo), QByteArrayLiteral("uno"));
    EXPECT_EQ(Leggi(secondo), QByteArrayLiteral("due"));
    // Hidden files are counted too, so a temporary file left behind by a save would show up here.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A named file is replaced whole.
    const QString fisso = tmp.filePath(QStringLiteral("fisso.docx"));
    // Saving twice to the same named file must leave only the second content, with no numbered
    // copy.
    DocxOutput::File(fisso).Save(QByteArrayLiteral("vecchio"), quando);
    DocxOutput::File(fisso).Save(QByteArrayLiteral("nuovo"), quando);
    EXPECT_EQ(Leggi(fisso), QByteArrayLiteral("nuovo"));

    // A folder that cannot exist: a clear failure and no file anywhere.
    const DocxOutput impossibile =
        DocxOutput::Folder(tmp.filePath(QStringLiteral("fisso.docx/sotto")));
    // The folder lies under a regular file, so it can never be created and the save must throw
    // kPercorsoNonTrovato.
    try {
        impossibile.Save(QByteArrayLiteral("x"), quando);
        FAIL() << "written";
    } catch (const cErrore& e) {
        EXPECT_EQ(e.Numero, cErrore::kPercorsoNonTrovato);
    }
    // Three files: the two dated ones and fisso.docx; the failed save added nothing.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// --- Whole questions, pictures ---------------------------------------------------------------

// The on/off value of a paragraph property element: present without w:val, or with a value
// other than "0" and "false".
bool Acceso(const QXmlStreamReader& r) {
    // An element without w:val counts as on; only "0" and "false" turn it off.
    const auto v = r.attributes().value(kW, QStringLiteral("val"));
    return v.isEmpty() || (v != QLatin1String("0") && v != QLatin1String("false"));
}

// keepNext and keepLines of every paragraph of document.xml, its own or its style's, with
// its text.
struct Tenuta {
    QString testo;
    // conSeguente holds keepNext, unito holds keepLines.
    bool conSeguente, unito;
};
std::vector<Tenuta> Tenute(const QByteArray& documento, const QByteArray& stili) {
    // Per style id, the keepNext and keepLines values found in styles.xml, both false when the
    // style has neither.
    QHash<QString, std::pair<bool, bool>> perStile;
    QXmlStreamReader s(stili);
    QString stile;
    while (!s.atEnd()) {
        // Each keepNext or keepLines is credited to the style whose w:style element was last
        // opened.
        if (s.readNext() != QXmlStreamReader::StartElement) continue;
        if (s.name() == QLatin1String("style"))
            stile = s.attributes().value(kW, QStringLiteral("styleId")).toString();
        else if (s.name() == QLatin1String("keepNext"))
            perStile[stile].first = Acceso(s);
        else if (s.name() == QLatin1String("keepLines"))
            perStile[stile].second = Acceso(s);
    }
    std::vector<Tenuta> tenute;
    QXmlStreamReader r(documento);
    // The paragraph's own values, when it has them: 0 off, 1 on, -1 none.
    int proprio = -1, righe = -1;
    Tenuta corrente{};
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto n = r.name();
            if (n == QLatin1String("p")) {
                corrente = Tenuta{};
                proprio = righe = -1;
            } else if (n == QLatin1String("pStyle")) {
                // A style id missing from styles.xml gives false for both values.
                const auto valori =
                    perStile.value(r.attributes().value(kW, QStringLiteral("val")).toString());
                corrente.conSeguente = valori.first;
                corrente.unito = valori.second;
            } else if (n == QLatin1String("keepNext")) {
                proprio = Acceso(r) ? 1 : 0;
            } else if (n == QLatin1String("keepLines")) {
                righe = Acceso(r) ? 1 : 0;
            } else if (n == QLatin1String("t")) {
                corrente.testo += r.readElementText();
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("p")) {
            // The paragraph's own keepNext and keepLines, when present, override its style's; they
            // are applied at the end of the paragraph, whatever order pStyle and the values came
            // in.
            if (proprio >= 0) corrente.conSeguente = proprio == 1;
            if (righe >= 0) corrente.unito = righe == 1;
            tenute.push_back(corrente);
        }
    }
    return tenute;
}

TEST_F(DocxTest, EachQuestionKeepsWithItsAnswersUpToTheLastOne) {
    const auto parti = Parti(Leggi(Costruisci(1)));
    const auto tenute = Tenute(parti.value(QStringLiteral("word/document.xml")),
                               parti.value(QStringLiteral("word/styles.xml")));
    // A question paragraph starts with its number and a dot; an answer starts with a letter from A
    // to D and a parenthesis.
    const QRegularExpression domanda(QStringLiteral("^\\d+\\. "));
    const QRegularExpression risposta(QStringLiteral("^([A-D])\\) "));
    int domande = 0, risposte = 0;
    for (const Tenuta& t : tenute) {
        SCOPED_TRACE(t.testo.toStdString());
        // A question must keep with the next paragraph and keep its lines together, so it is never
        // split from its first answer.
        if (domanda.match(t.testo).hasMatch()) {
            ++domande;
            EXPECT_TRUE(t.conSeguente);
            EXPECT_TRUE(t.unito);
        } else if (const auto m = risposta.match(t.testo); m.hasMatch()) {
            ++risposte;
            // The bank has four answers: D, the last, lets the page break after it.
            EXPECT_EQ(t.conSeguente, m.captured(1) != QLatin1String("D"));
            EXPECT_TRUE(t.unito);
        } else {
            // Any paragraph that is neither a question nor an answer must not hold the next
            // paragraph to it.
            EXPECT_FALSE(t.conSeguente);
        }
    }
    // Six questions with four answers each give 24 answer paragraphs.
    EXPECT_EQ(domande, 6);
    EXPECT_EQ(risposte, 24);
}

TEST_F(DocxTest, APictureIsEmbeddedWithItsPartRelationshipAndContentType) {
    for (const int formato : {1, 2}) {
        SCOPED_TRACE(formato);
        // The same picture question is built in both layouts; SCOPED_TRACE labels each failure
        // with its layout.
        const auto parti = Parti(
            Leggi(CostruisciDa(QStringLiteral("vr_ext.dat"), QStringLiteral("5;1;"), formato)));
        const QByteArray gif = Leggi(Dati(QStringLiteral("img/dom505.gif")));
        ASSERT_FALSE(gif.isEmpty());
        // The media part must hold the picture file's bytes unchanged.
        EXPECT_EQ(parti.value(QStringLiteral("word/media/image1.gif")), gif);

        const QByteArray rels = parti.value(QStringLiteral("word/_rels/document.xml.rels"));
        // The captured relationship id must be the one the drawing refers to through r:embed.
        const auto rel = QRegularExpression(
                             QStringLiteral("<Relationship Id=\"(rId\\d+)\" Type=\"http://"
                                            "schemas.openxmlformats.org/officeDocument/2006/"
                                            "relationships/image\" Target=\"media/image1.gif\"/>"))
                             .match(QString::fromUtf8(rels));
        ASSERT_TRUE(rel.hasMatch()) << rels.toStdString();
        const QByteArray documento = parti.value(QStringLiteral("word/document.xml"));
        EXPECT_TRUE(documento.contains("r:embed=\"" + rel.captured(1).toUtf8() + "\""));
        // Exactly one drawing, so the picture is not repeated.
        EXPECT_EQ(documento.count("<w:drawing>"), 1);
        EXPECT_TRUE(parti.value(QStringLiteral("[Content_Types].xml"))
                        .contains("<Default Extension=\"gif\" ContentType=\"image/gif\"/>"));
        // The picture is not linked: no relationship leaves the package.
        EXPECT_FALSE(rels.contains("TargetMode"));
    }
}

// One case for the picture test: its name, the file to write, the Qt format to write it in, and
// the part and content type the package must use.
struct Formato {
    const char* nome;
    const char* file;    // the picture's file name
    const char* salvato; // the format it is written in
    const char* parte;   // the image part in the package
    const char* tipo;    // its content type
};

// Runs the picture test once for each Formato in INSTANTIATE_TEST_SUITE_P below.
class FormatoImmagineTest : public DocxTest, public ::testing::WithParamInterface<Formato> {};

// The picture goes in as it is, typed by its contents whatever its name says.
TEST_P(FormatoImmagineTest, IsEmbeddedAsItIsWithItsContentType) {
    const Formato& f = GetParam();
    // A 40×30 red image is saved under the case's file name in the case's format.
    QImage immagine(40, 30, QImage::Format_RGB32);
    immagine.fill(Qt::red);
    const QString file = tmp.filePath(QString::fromLatin1(f.file));
    ASSERT_TRUE(immagine.save(file, f.salvato));
    WdApplication app(DocxOutput::Folder(tmp.path()));
    WdDocument& doc = app.Documents().Add();
    doc.Content().Paragraphs().Add().Range().InlineShapes().AddPicture(file);
    // DocxWriter::Write gives the package bytes directly, without saving through DocxOutput.
    const auto parti = Parti(DocxWriter::Write(doc));
    // The image part must hold the saved file byte for byte, so nothing is re-encoded.
    EXPECT_EQ(parti.value(QString::fromLatin1(f.parte)), Leggi(file));
    // The Default entry uses the suffix of the expected part name, so a JPEG named .png must still
    // be registered as jpeg.
    EXPECT_TRUE(parti.value(QStringLiteral("[Content_Types].xml"))
                    .contains(QStringLiteral("<Default Extension=\"%1\" ContentType=\"%2\"/>")
                                  .arg(QFileInfo(QString::fromLatin1(f.parte)).suffix(),
                                       QString::fromLatin1(f.tipo))
                                  .toUtf8()));
}

// The third case saves JPEG data under a .png name; the part and its type must still say jpeg.
INSTANTIATE_TEST_SUITE_P(
    Formati, FormatoImmagineTest,
    ::testing::Values(Formato{"Png", "a.png", "PNG", "word/media/image1.png", "image/png"},
                      Formato{"Jpeg", "a.jpg", "JPG", "word/media/image1.jpeg", "image/jpeg"},
                      Formato{"JpegChiamatoPng", "b.png", "JPG", "word/media/image1.jpeg",
                              "image/jpeg"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(DocxTest, OnePictureShownTwiceIsOnePart) {
    WdApplication app(DocxOutput::Folder(tmp.path()));
    WdDocument& doc = app.Documents().Add();
    // The same picture is added twice with widths of 50 and 51 points.
    for (int i = 0; i < 2; ++i) {
        const WdParagraph p = doc.Content().Paragraphs().Add();
        p.Range()
            .InlineShapes()
            .AddPicture(Dati(QStringLiteral("img/dom505.gif")))
            .SetWidth(50 + i);
    }
    const auto parti = Parti(DocxWriter::Write(doc));
    int immagini = 0;
    // Every part under word/media/ counts as one picture.
    for (auto it = parti.begin(); it != parti.end(); ++it)
        immagini += it.key().startsWith(QStringLiteral("word/media/"));
    EXPECT_EQ(immagini, 1);
    const QByteArray documento = parti.value(QStringLiteral("word/document.xml"));
    // Both drawings must refer to the same relationship id, rId3.
    EXPECT_EQ(documento.count("r:embed=\"rId3\""), 2);
    // Each shows at its own size: 50 and 51 points in English Metric Units.
    EXPECT_TRUE(documento.contains("<wp:extent cx=\"635000\""));
    EXPECT_TRUE(documento.contains("<wp:extent cx=\"647700\""));
}

TEST_F(DocxTest, TheRegistryNumbersRelationshipsPerSourceAndTypesEveryPart) {
    DocxParti parti;
    // An empty source stands for the package root; ids are numbered separately for each source, so
    // both the root and word/d.xml begin at rId1.
    EXPECT_EQ(parti.Relazione(QString(), QStringLiteral("t/doc"), QStringLiteral("word/d.xml")),
              QStringLiteral("rId1"));
    EXPECT_EQ(parti.Relazione(QStringLiteral("word/d.xml"), QStringLiteral("t/img"),
                              QStringLiteral("media/a.png")),
              QStringLiteral("rId1"));
    EXPECT_EQ(parti.Relazione(QStringLiteral("word/d.xml"), QStringLiteral("t/img"),
                              QStringLiteral("media/b.png")),
              QStringLiteral("rId2"));
    // The extension is registered as "PNG" but later written in lower case, and "png" below counts
    // as the same extension.
    parti.Predefinito(QStringLiteral("PNG"), QStringLiteral("image/png"));
    parti.Aggiungi(QStringLiteral("word/media/a.png"), "a", QStringLiteral("image/png"));
    parti.Aggiungi(QStringLiteral("word/d.xml"), "<d/>", QStringLiteral("application/x-d+xml"));
    // A part of a plain xml type needs no Override.
    parti.Aggiungi(QStringLiteral("custom/x.xml"), "<x/>", QStringLiteral("application/xml"));
    // Adding a part name already used, or one starting with a slash, must throw
    // kArgomentoNonValido.
    for (const auto& [nome, tipo] : {std::pair{"word/d.xml", "t"}, std::pair{"/word/e.xml", "t"}}) {
        try {
            parti.Aggiungi(QString::fromLatin1(nome), "", QString::fromLatin1(tipo));
            ADD_FAILURE() << nome;
        } catch (const cErrore& e) {
            EXPECT_EQ(e.Numero, cErrore::kArgomentoNonValido);
        }
    }
    // A second, different content type for an extension already registered must throw.
    try {
        parti.Predefinito(QStringLiteral("png"), QStringLiteral("image/x-png"));
        ADD_FAILURE() << "two types for one extension";
    } catch (const cErrore&) {
    }

    const QString tipi = QString::fromUtf8(parti.ContentTypesXml());
    EXPECT_TRUE(
        tipi.contains(QStringLiteral("<Default Extension=\"png\" ContentType=\"image/png\"/>")));
    EXPECT_TRUE(tipi.contains(QStringLiteral(
        "<Override PartName=\"/word/d.xml\" ContentType=\"application/x-d+xml\"/>")));
    // Only word/d.xml needs an Override: a.png is covered by the Default and custom/x.xml has the
    // plain xml type.
    EXPECT_EQ(tipi.count(QStringLiteral("<Override ")), 1);
    // The package must also hold the generated content types and the relationship parts of both
    // sources.
    const auto pacchetto = Parti(parti.Pacchetto());
    EXPECT_EQ(pacchetto.keys(),
              (QStringList{"[Content_Types].xml", "_rels/.rels", "custom/x.xml",
                           "word/_rels/d.xml.rels", "word/d.xml", "word/media/a.png"}));
    const QByteArray rels = pacchetto.value(QStringLiteral("word/_rels/d.xml.rels"));
    // The relationships of word/d.xml list only its own targets; the root relationship to
    // word/d.xml goes in _rels/.rels.
    EXPECT_TRUE(rels.contains("Id=\"rId2\" Type=\"t/img\" Target=\"media/b.png\""));
    EXPECT_FALSE(rels.contains("word/d.xml"));
}

TEST_F(DocxTest, AMergedRowIsWrittenAsOneCellSpanningTheGrid) {
    // A session with passages, built in layout 2, where a passage row spans the table.
    const auto parti =
        Parti(Leggi(CostruisciDa(QStringLiteral("vr_ext.dat"), QStringLiteral("1;2;3;4;"), 2)));
    const QString documento = QString::fromUtf8(parti.value(QStringLiteral("word/document.xml")));
    // The tempered pattern stays within a single w:tr, so the captured text is only the row
    // holding the passage title; the dash in it is an en dash.
    const auto riga =
        QRegularExpression(QStringLiteral("<w:tr>((?:(?!</w:tr>).)*Brano per i "
                                          "quesiti n. 2\u20134(?:(?!</w:tr>).)*)</w:tr>"))
            .match(documento);
    ASSERT_TRUE(riga.hasMatch());
    // The row must consist of one cell spanning six grid columns and containing a line break.
    EXPECT_EQ(riga.captured(1).count(QStringLiteral("<w:tc>")), 1);
    EXPECT_TRUE(riga.captured(1).contains(QStringLiteral("<w:gridSpan w:val=\"6\"/>")));
    EXPECT_TRUE(riga.captured(1).contains(QStringLiteral("<w:br/>")));
}

// A full disk, as a file size limit makes it: the failure names its reason in Italian and the
// earlier file stays (a named file) or nothing is left (a folder).
class DiscoPienoTest : public DocxTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DiscoPienoTest, IsReportedInItalianAndLeavesNoHalfDocument) {
    // true writes to a named file, false to a folder.
    const bool fisso = GetParam();
    const QString file = tmp.filePath(QStringLiteral("fisso.docx"));
    const QString cartella = tmp.filePath(QStringLiteral("Documenti"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    // An earlier file is written before the limit is set; the failing save must leave it
    // untouched.
    DocxOutput::File(file).Save(QByteArrayLiteral("documento di prima"), QDateTime());
    const DocxOutput uscita = fisso ? DocxOutput::File(file) : DocxOutput::Folder(cartella);
    const QByteArray grande(64 * 1024, 'x');
    // The size limit is set only in the child process, so the parent can still read and list files
    // after the child ends.
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        // Ignoring SIGXFSZ makes a write beyond the limit fail with an error instead of killing
        // the child, so the exception path is exercised.
        std::signal(SIGXFSZ, SIG_IGN);
        // A limit of 1024 bytes, both soft and hard, against a 64 KiB payload, is sure to fail
        // during the write.
        rlimit limite{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limite);
        // Exit codes: 0 for an Italian description, 2 for a description in English or an unknown
        // error, and 1 when Save did not throw.
        int codice = 1;
        try {
            uscita.Save(grande, QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        } catch (const cErrore& e) {
            const bool italiano = e.Descrizione.contains(QStringLiteral("file troppo grande")) &&
                                  !e.Descrizione.contains(QStringLiteral("File too large")) &&
                                  !e.Descrizione.contains(QStringLiteral("Unknown error"));
            if (!italiano) fprintf(stderr, "%s\n", e.Descrizione.toUtf8().constData());
            codice = italiano ? 0 : 2;
        }
        // _exit ends the child without running the parent's exit handlers or the test framework's
        // teardown a second time.
        _exit(codice);
    }
    int esito = 0;
    waitpid(figlio, &esito, 0);
    ASSERT_TRUE(WIFEXITED(esito));
    EXPECT_EQ(WEXITSTATUS(esito), 0);
    // The earlier file must keep its content whether the failed save targeted it or the folder.
    EXPECT_EQ(Leggi(file), QByteArrayLiteral("documento di prima"));
    EXPECT_TRUE(QDir(cartella).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Only fisso.docx may remain among the files; Documenti is a directory, so it is not counted.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("fisso.docx")});
}

// Names each case after its output: the named file or the documents folder.
INSTANTIATE_TEST_SUITE_P(Uscite, DiscoPienoTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "FileIndicato" : "CartellaDeiDocumenti");
});

// --- The documents as other programs see them ------------------------------------------

bool Disponibile(const QString& sProgramma) {
    // Looks the program up on the PATH only.
    return !QStandardPaths::findExecutable(sProgramma).isEmpty();
}

TEST_F(DocxTest, CheckDocxFindsBothLayoutsClean) {
    const QString check = QStringLiteral(CHECK_DOCX);
    // The check-docx script path comes from CHECK_DOCX; the test skips unless the script, python3
    // and xmllint are all present.
    if (!QFileInfo::exists(check) || !Disponibile(QStringLiteral("python3")) ||
        !Disponibile(QStringLiteral("xmllint")))
        GTEST_SKIP() << "check-docx, python3 or xmllint not available";
    for (const int formato : {1, 2}) {
        for (const QStringList& opzioni :
             {QStringList{}, QStringList{"--topics", "--difficulty", "--no-numbers"}}) {
            // Each layout is checked without options and again with topics, difficulty and no
            // numbers.
            const QString docx = Costruisci(formato, opzioni);
            QString uscita;
            // The exit status of the script decides the result; its output is printed only on
            // failure.
            EXPECT_EQ(Esegui(QStringLiteral("python3"), {check, docx}, &uscita), 0)
                << uscita.toStdString();
        }
        // With passages, a picture, a missing and a broken one.
        const QString docx =
            CostruisciDa(QStringLiteral("vr_ext.dat"), QStringLiteral("1;2;3;4;5;6;7;8;"), formato);
        QString uscita;
        EXPECT_EQ(Esegui(QStringLiteral("python3"), {check, docx}, &uscita), 0)
            << uscita.toStdString();
    }
}

TEST_F(DocxTest, LibreOfficeShowsBothLayoutsOnA4WithTheQuestions) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) not installed";
    // A user profile of its own inside the temporary directory keeps soffice apart from any other
    // instance and profile.
    const QString profilo = QUrl::fromLocalFile(tmp.filePath(QStringLiteral("profilo"))).toString();
    for (const int formato : {1, 2}) {
        const QString docx = Costruisci(formato);
        const QString uscita = tmp.filePath(QStringLiteral("out%1").arg(formato));
        // Each layout is converted twice, to PDF for the page size and to UTF-8 text for the
        // contents.
        for (const char* filtro : {"pdf", "txt:Text (encoded):UTF8"}) {
            QString log;
            ASSERT_EQ(
                Esegui(soffice,
                       {QStringLiteral("-env:UserInstallation=") + profilo,
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                        QString::fromLatin1(filtro), QStringLiteral("--outdir"), uscita, docx},
                       &log, 240000),
                0)
                << log.toStdString();
        }
        const QString base = QDir(uscita).filePath(QFileInfo(docx).completeBaseName());
        const QByteArray pdf = Leggi(base + QStringLiteral(".pdf"));
        // The first MediaBox in the PDF gives the page width and height in points.
        const auto box =
            QRegularExpression(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+))"))
                .match(QString::fromLatin1(pdf));
        ASSERT_TRUE(box.hasMatch());
        EXPECT_NEAR(box.captured(1).toDouble(), 595.3, 1.0);
        EXPECT_NEAR(box.captured(2).toDouble(), 841.9, 1.0);
        const QString testo = QString::fromUtf8(Leggi(base + QStringLiteral(".txt")));
        // Layout 1 numbers the question text and layout 2 does not.
        EXPECT_TRUE(testo.contains(formato == 1 ? QStringLiteral("1. Testo della domanda  (n.345)")
                                                : QStringLiteral("Testo della domanda  (n.345)")))
            << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("Quale simbolo indica \"e\" in R&S?")));
    }
}

// A bank of nQuestions with texts of every length, from one line to a whole paragraph, so that
// page breaks fall anywhere inside the questions.
QString BancaVaria(const QString& sCartella, int nDomande) {
    // Words that the random phrases are drawn from.
    static const char* const parole[] = {"comune",    "termine",      "procedimento", "atto",
                                         "dirigente", "responsabile", "ufficio",      "legge",
                                         "giorni",    "istanza",      "accesso",      "bilancio"};
    // A fixed seed makes the bank identical on every run, so a failure can be reproduced.
    std::mt19937 caso(16);
    const auto frase = [&](int nMin, int nMax) {
        std::string s;
        const int n = std::uniform_int_distribution<int>(nMin, nMax)(caso);
        for (int i = 0; i < n; ++i)
            s += std::string(i ? " " : "") + parole[caso() % std::size(parole)];
        return s;
    };
    cDocumento banca;
    banca.SetNumRisposte(4);
    const auto argomento = banca.Argomenti().Add("Argomento");
    for (int c = 1; c <= nDomande; ++c) {
        cQuesito& q = banca.Quesiti().Add(c);
        q.Argomento = argomento;
        q.IDGazzetta = c;
        q.Difficolta = 1;
        // The correct answer cycles through 2, 3, 4 and 1: for example question 4 gives 1 + 0 = 1.
        q.RispostaCorretta = 1 + c % 4;
        // Every seventh question may reach 120 words, and every fifth one has answers of up to 60
        // words, so some questions run past a page.
        q.Descrizione = ModEncoding::EncodeText(frase(4, c % 7 == 0 ? 120 : 40) + "?");
        for (int k = 1; k <= 4; ++k)
            q.SetRisposta(k, ModEncoding::EncodeText(frase(1, c % 5 == 0 ? 60 : 15)));
    }
    const QString nome = QStringLiteral("vr_var.dat");
    // Only the file name is returned; the session names the bank by it, and the batch mode is
    // given this folder to find it.
    EXPECT_TRUE(banca.SaveToFile(QFile::encodeName(QDir(sCartella).filePath(nome)).toStdString()));
    return nome;
}

TEST_F(DocxTest, LibreOfficeStartsNoPageOfALongTestWithAnAnswerLine) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext not installed";
    // Two hundred questions give enough pages for breaks to fall inside questions.
    const QString banca = BancaVaria(tmp.path(), 200);
    const QString sessione =
        Sessione(tmp.path(), QStringLiteral("lunga.test"), banca, PrimiCodici(200));
    const QString docx = tmp.filePath(QStringLiteral("lunga.docx"));
    QString errori;
    QTextStream err(&errori);
    // The folders are the temporary directory rather than the fixture data, so the generated bank
    // is the one found.
    ASSERT_EQ(ModBatch::Esegui({QStringLiteral("Quadrello"), QStringLiteral("--output"), docx,
                                QStringLiteral("--layout"), QStringLiteral("1"), sessione},
                               comune::cCartelle(tmp.path()), err),
              0)
        << errori.toStdString();

    const QString profilo = QUrl::fromLocalFile(tmp.filePath(QStringLiteral("profilo"))).toString();
    QString log;
    ASSERT_EQ(Esegui(soffice,
                     {QStringLiteral("-env:UserInstallation=") + profilo,
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      QStringLiteral("pdf"), QStringLiteral("--outdir"), tmp.path(), docx},
                     &log, 240000),
              0)
        << log.toStdString();
    const QString pdf = tmp.filePath(QStringLiteral("lunga.pdf"));
    const QString txt = tmp.filePath(QStringLiteral("lunga.txt"));
    ASSERT_EQ(Esegui(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, txt}, &log),
              0)
        << log.toStdString();

    // Pages end with a form feed; the last pages hold the answer grid.
    const QStringList pagine = QString::fromUtf8(Leggi(txt)).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GT(pagine.size(), 5);
    const QRegularExpression risposta(QStringLiteral("^[A-D]\\) "));
    const QRegularExpression domanda(QStringLiteral("^\\d+\\. "));
    int inizioDomanda = 0;
    for (int n = 0; n < pagine.size(); ++n) {
        QString prima;
        // The first line with any non-blank character stands for the start of the page.
        for (const QString& riga : pagine[n].split(u'\n'))
            if (!riga.trimmed().isEmpty()) {
                prima = riga.trimmed();
                break;
            }
        // No page may begin with an answer, since every answer keeps with the question before it.
        EXPECT_FALSE(risposta.match(prima).hasMatch())
            << "page " << n + 1 << " starts with " << prima.toStdString();
        // At most two pages may begin with something other than a question.
        inizioDomanda += domanda.match(prima).hasMatch();
    }
    // Every page of questions starts with one.
    EXPECT_GE(inizioDomanda, pagine.size() - 2);
}

} // namespace
