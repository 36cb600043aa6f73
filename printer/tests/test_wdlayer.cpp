#include "cerrore.h"
#include "supporto.h"
#include "wdapplication.h"

#include <QSize>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace quadrello;

using Supporto::Paragrafi;
using Supporto::Riga;
using Supporto::Tabelle;

namespace {

class WdLayerTest : public ::testing::Test {
  protected:
    QTemporaryDir tmp;
    WdApplication app{DocxOutput::Folder(tmp.path())};
    WdDocument& doc = app.Documents().Add();

    void Aggiungi(const QString& sTesto, const QString& sStile = QString()) {
        const WdParagraph p = doc.Content().Paragraphs().Add();
        p.Range().InsertBefore(sTesto);
        if (!sStile.isEmpty()) p.Range().ParagraphFormat().SetStyle(sStile);
    }
};

TEST_F(WdLayerTest, AppendedParagraphsFollowEachOtherAndTheFirstTakesTheEmptyStartingParagraph) {
    EXPECT_EQ(doc.Content().End(), 1);
    Aggiungi(QStringLiteral("uno"));
    Aggiungi(QStringLiteral("due"));
    const auto p = Paragrafi(doc);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].testo, QStringLiteral("uno"));
    EXPECT_EQ(p[1].testo, QStringLiteral("due"));
    // Each paragraph is its text and its mark.
    EXPECT_EQ(doc.Content().End(), 8);

    // An empty appended paragraph is a paragraph of its own: the next one does not replace it.
    Aggiungi(QString());
    Aggiungi(QStringLiteral("tre"));
    EXPECT_EQ(Paragrafi(doc).size(), 4u);
}

TEST_F(WdLayerTest, ConvertingFromTheMarkBeforeTheAppendedParagraphsTakesExactlyThem) {
    Aggiungi(QStringLiteral("prima"), QString());
    const int e0 = doc.Content().End();
    Aggiungi(QStringLiteral("a\tb\tc"));
    Aggiungi(QStringLiteral("d"));
    const int e1 = doc.Content().End();
    WdTable& t = doc.Range(e0 - 1, e1).ConvertToTable(u'\t');

    ASSERT_EQ(t.RowCount(), 2);
    ASSERT_EQ(t.ColumnCount(), 3);
    EXPECT_EQ(Riga(t, 1), (QStringList{"a", "b", "c"}));
    // A shorter row is filled with empty cells.
    EXPECT_EQ(Riga(t, 2), (QStringList{"d", "", ""}));
    const auto p = Paragrafi(doc);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].testo, QStringLiteral("prima"));
    // The document still ends with a paragraph, which the next append uses.
    EXPECT_TRUE(p[1].testo.isEmpty());
    Aggiungi(QStringLiteral("dopo"));
    ASSERT_EQ(Paragrafi(doc).size(), 2u);
    EXPECT_EQ(Paragrafi(doc)[1].testo, QStringLiteral("dopo"));
    // Positions count the table: cells with their marks and one mark per row.
    EXPECT_EQ(doc.Content().End(), 6 + (2 + 2 + 2 + 1) + (2 + 1 + 1 + 1) + 5);
}

TEST_F(WdLayerTest, ARangeStartingInsideAParagraphConvertsItAndAnEmptyMarkAloneGivesOneCell) {
    Aggiungi(QStringLiteral("x\ty"));
    Aggiungi(QStringLiteral("z"));
    WdTable& t = doc.Range(1, 2).ConvertToTable(u'\t');
    EXPECT_EQ(t.RowCount(), 1);
    EXPECT_EQ(Riga(t, 1), (QStringList{"x", "y"}));

    Aggiungi(QString());
    const int e = doc.Content().End();
    WdTable& vuota = doc.Range(e - 1, e).ConvertToTable(u'\t');
    EXPECT_EQ(vuota.RowCount(), 1);
    EXPECT_EQ(Riga(vuota, 1), QStringList{QString()});
}

TEST_F(WdLayerTest, StylesAndAlignmentReachTheSelectedColumnOrRowOnly) {
    doc.Styles().Add(QStringLiteral("Col"));
    doc.Styles().Add(QStringLiteral("Testa"));
    const int e0 = doc.Content().End();
    Aggiungi(QStringLiteral("h1\th2"));
    Aggiungi(QStringLiteral("a\tb"));
    WdTable& t = doc.Range(e0 - 1, doc.Content().End()).ConvertToTable(u'\t');
    t.Columns().Select(2);
    app.Selection().ParagraphFormat().SetStyle(QStringLiteral("Col"));
    app.Selection().ParagraphFormat().SetAlignment(2);
    t.Rows().Select(1);
    app.Selection().ParagraphFormat().SetStyle(QStringLiteral("Testa"));

    EXPECT_EQ(t.Cell(1, 1).Style, QStringLiteral("Testa"));
    // A style applied later drops the direct alignment.
    EXPECT_EQ(t.Cell(1, 2).Style, QStringLiteral("Testa"));
    EXPECT_FALSE(t.Cell(1, 2).Alignment.has_value());
    EXPECT_EQ(t.Cell(2, 1).Style, WdStyle::kNormale);
    EXPECT_EQ(t.Cell(2, 2).Style, QStringLiteral("Col"));
    EXPECT_EQ(t.Cell(2, 2).Alignment, 2);
}

TEST_F(WdLayerTest, APageBreakReplacesTheParagraphText) {
    doc.Content().Paragraphs().Add().Range().InsertBreak(WdRange::kInterruzionePagina);
    Aggiungi(QStringLiteral("dopo"));
    const auto p = Paragrafi(doc);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].testo, QStringLiteral("\f"));
}

TEST_F(WdLayerTest, WidthsAreKeptUntilTheTableFitsItsContents) {
    const int e0 = doc.Content().End();
    Aggiungi(QStringLiteral("1\tA"));
    WdTable& t = doc.Range(e0 - 1, doc.Content().End()).ConvertToTable(u'\t');
    t.SetAllowAutoFit(false);
    t.Columns().SetWidth(1, 32, 0);
    EXPECT_EQ(t.ColumnWidth(1), 32.0);
    EXPECT_FALSE(t.ColumnWidth(2).has_value());
    t.AutoFitBehavior(WdTable::kAdattaContenuto);
    EXPECT_TRUE(t.FitToContents());
    EXPECT_TRUE(t.AllowAutoFit());
    EXPECT_FALSE(t.ColumnWidth(1).has_value());
}

// Calls the word processor refuses, with the number it refuses them with; the document
// is left as it was.
TEST_F(WdLayerTest, APictureTakesOnePositionAndGoesWithItsCellIntoTheTable) {
    const QString gif = Supporto::Dati(QStringLiteral("img/dom505.gif"));
    const int e0 = doc.Content().End();
    Aggiungi(QStringLiteral("x\ty"));
    const int fine = doc.Content().End();
    WdRange davanti = doc.Range(e0 + 1, e0 + 1);
    WdInlineShape& shape = davanti.InlineShapes().AddPicture(gif);
    EXPECT_EQ(davanti.End(), e0 + 2);
    EXPECT_EQ(doc.Content().End(), fine + 1);
    EXPECT_EQ(shape.Picture().Pixels, QSize(240, 230));
    // The marking character cannot be typed in: it would stand for a picture that is not there.
    doc.Range(e0 - 1, e0 - 1).InsertBefore(QStringLiteral("z") + WdPara::kAncora);
    const auto p = Supporto::ParagrafiCorpo(doc);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]->Text, QStringLiteral("zx\t") + WdPara::kAncora + QStringLiteral("y"));
    ASSERT_EQ(p[0]->Shapes.size(), 1u);

    // With the aspect locked, one side scales the other.
    shape.SetWidth(90);
    EXPECT_DOUBLE_EQ(shape.Height(), 86.25);

    WdTable& t = doc.Range(0, doc.Content().End()).ConvertToTable(u'\t');
    EXPECT_TRUE(t.Cell(1, 1).Shapes.empty());
    ASSERT_EQ(t.Cell(1, 2).Shapes.size(), 1u);
    EXPECT_EQ(t.Cell(1, 2).Shapes[0].get(), &shape);
    EXPECT_EQ(t.Cell(1, 2).Text, WdPara::kAncora + QStringLiteral("y"));
}

TEST_F(WdLayerTest, APageBreakOverAPictureTakesThePictureAway) {
    Aggiungi(QStringLiteral("ab"));
    doc.Range(1, 1).InlineShapes().AddPicture(Supporto::Dati(QStringLiteral("img/dom505.gif")));
    doc.Range(0, 3).InsertBreak(WdRange::kInterruzionePagina);
    const auto p = Supporto::ParagrafiCorpo(doc);
    EXPECT_EQ(p[0]->Text, QStringLiteral("\f"));
    EXPECT_TRUE(p[0]->Shapes.empty());
}

TEST_F(WdLayerTest, AMergedRowIsOneCellAcrossTheTable) {
    doc.Styles().Add(QStringLiteral("Brano"));
    const int e0 = doc.Content().End();
    Aggiungi(QStringLiteral("a\tb\tc"));
    Aggiungi(QStringLiteral("nota\tbrano"));
    Aggiungi(QStringLiteral("d\te\tf"));
    WdTable& t = doc.Range(e0 - 1, doc.Content().End()).ConvertToTable(u'\t');
    const int prima = doc.Content().End();
    t.Rows().MergeCells(2);
    EXPECT_TRUE(t.Merged(2));
    EXPECT_EQ(t.CellCount(2), 1);
    EXPECT_EQ(t.CellCount(1), 3);
    EXPECT_EQ(t.Cell(2, 1).Text, QStringLiteral("nota\vbrano"));
    // Three cells with their marks became one: "nota", "brano" and an empty one, 4 + 5 + 0
    // characters and 3 marks, against 10 characters and one mark.
    EXPECT_EQ(doc.Content().End(), prima - 1);
    t.Rows().Select(2);
    app.Selection().ParagraphFormat().SetStyle(QStringLiteral("Brano"));
    EXPECT_EQ(t.Cell(2, 1).Style, QStringLiteral("Brano"));
    EXPECT_EQ(t.Cell(3, 1).Style, WdStyle::kNormale);
    // Like the word processor, single columns are out of reach once a row is merged.
    for (const auto& chiamata : std::vector<std::function<void()>>{
             [&] { t.Columns().Select(1); }, [&] { t.Columns().SetWidth(1, 20, 0); }}) {
        try {
            chiamata();
            ADD_FAILURE() << "accepted";
        } catch (const cErrore& e) {
            EXPECT_EQ(e.Numero, cErrore::kNonDisponibile);
        }
    }
}

struct Rifiuto {
    const char* nome;
    int numero;
    std::function<void(WdApplication&, WdDocument&, WdTable&)> chiamata;
};

class WdRifiutiTest : public WdLayerTest, public ::testing::WithParamInterface<Rifiuto> {};

TEST_P(WdRifiutiTest, IsRefusedWithItsNumber) {
    doc.Styles().Add(QStringLiteral("Esiste"));
    const int e0 = doc.Content().End();
    Aggiungi(QStringLiteral("a\tb"));
    WdTable& t = doc.Range(e0 - 1, doc.Content().End()).ConvertToTable(u'\t');
    const int fine = doc.Content().End();
    try {
        GetParam().chiamata(app, doc, t);
        FAIL() << "accepted";
    } catch (const cErrore& e) {
        EXPECT_EQ(e.Numero, GetParam().numero) << e.Descrizione.toStdString();
    }
    EXPECT_EQ(doc.Content().End(), fine);
    EXPECT_EQ(Riga(t, 1), (QStringList{"a", "b"}));
    EXPECT_EQ(t.Cell(1, 1).Style, WdStyle::kNormale);
}

const Rifiuto kRifiuti[] = {
    {"StileSconosciuto", cErrore::kElementoInesistente,
     [](WdApplication& a, WdDocument&, WdTable& t) {
         t.Columns().Select(1);
         a.Selection().ParagraphFormat().SetStyle(QStringLiteral("Manca"));
     }},
    {"StileDoppio", cErrore::kArgomentoNonValido,
     [](WdApplication&, WdDocument& d, WdTable&) { d.Styles().Add(QStringLiteral("Esiste")); }},
    {"ColonnaInesistente", cErrore::kElementoInesistente,
     [](WdApplication&, WdDocument&, WdTable& t) { t.Columns().Select(3); }},
    {"RigaInesistente", cErrore::kElementoInesistente,
     [](WdApplication&, WdDocument&, WdTable& t) { t.Rows().Select(0); }},
    {"BordoInesistente", cErrore::kElementoInesistente,
     [](WdApplication&, WdDocument&, WdTable& t) { t.Borders().Item(-9); }},
    {"SpessoreBordo", cErrore::kValoreFuoriIntervallo,
     [](WdApplication&, WdDocument&, WdTable& t) { t.Borders().Item(-1).SetLineWidth(5); }},
    {"CorpoNullo", cErrore::kValoreFuoriIntervallo,
     [](WdApplication&, WdDocument& d, WdTable&) {
         d.Styles().Add(QStringLiteral("S")).Font().SetSize(0);
     }},
    {"Allineamento", cErrore::kValoreFuoriIntervallo,
     [](WdApplication& a, WdDocument&, WdTable& t) {
         t.Columns().Select(1);
         a.Selection().ParagraphFormat().SetAlignment(4);
     }},
    {"MargineNegativo", cErrore::kValoreFuoriIntervallo,
     [](WdApplication&, WdDocument& d, WdTable&) { d.PageSetup().SetLeftMargin(-1); }},
    {"IntervalloOltreLaFine", cErrore::kValoreFuoriIntervallo,
     [](WdApplication&, WdDocument& d, WdTable&) { d.Range(0, d.Content().End() + 1); }},
    {"TabellaInTabella", cErrore::kNonDisponibile,
     [](WdApplication&, WdDocument& d, WdTable&) { d.Range(0, 2).ConvertToTable(u'\t'); }},
    {"ProprietaSconosciuta", cErrore::kArgomentoNonValido,
     [](WdApplication&, WdDocument& d, WdTable&) {
         d.BuiltInDocumentProperties(QStringLiteral("Colore"));
     }},
    {"LarghezzaNulla", cErrore::kValoreFuoriIntervallo,
     [](WdApplication&, WdDocument&, WdTable& t) { t.Columns().SetWidth(1, 0, 0); }},
    {"ImmagineMancante", cErrore::kFileNonTrovato,
     [](WdApplication&, WdDocument& d, WdTable&) {
         d.Range(0, 0).InlineShapes().AddPicture(Supporto::Dati(QStringLiteral("img/nessuna.gif")));
     }},
    {"FileCheNonEImmagine", cErrore::kArgomentoNonValido,
     [](WdApplication&, WdDocument& d, WdTable&) {
         d.Range(0, 0).InlineShapes().AddPicture(Supporto::Dati(QStringLiteral("img/dom507.gif")));
     }},
    {"CartellaComeImmagine", cErrore::kFileNonTrovato,
     [](WdApplication&, WdDocument& d, WdTable&) {
         d.Range(0, 0).InlineShapes().AddPicture(Supporto::Dati(QStringLiteral("img")));
     }},
    {"BordoDiParagrafo", cErrore::kElementoInesistente,
     [](WdApplication&, WdDocument& d, WdTable&) {
         d.Styles().Add(QStringLiteral("S")).ParagraphFormat().Borders().Item(-5);
     }},
    {"ColoreDiSfondo", cErrore::kValoreFuoriIntervallo,
     [](WdApplication&, WdDocument& d, WdTable&) {
         d.Styles()
             .Add(QStringLiteral("S"))
             .ParagraphFormat()
             .Shading()
             .SetBackgroundPatternColor(0x1000000);
     }},
    {"RigaDaUnireInesistente", cErrore::kElementoInesistente,
     [](WdApplication&, WdDocument&, WdTable& t) { t.Rows().MergeCells(2); }},
};

INSTANTIATE_TEST_SUITE_P(Chiamate, WdRifiutiTest, ::testing::ValuesIn(kRifiuti),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
