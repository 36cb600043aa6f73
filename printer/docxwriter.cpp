#include "docxwriter.h"

#include "docxparti.h"
#include "wddocument.h"

#include <QHash>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace quadrello {

namespace {

const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kR =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kRelPkg =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kWp =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kA = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kPic = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString kDocumento = QStringLiteral("word/document.xml");
// English Metric Units in a point, the unit of drawing sizes.
constexpr double kEmuPunto = 12700.0;

// Default template: Times New Roman 12, single spacing, no space around paragraphs.
constexpr double kCorpoNormale = 12.0;
const QString kCarattereNormale = QStringLiteral("Times New Roman");
// Cell padding the default table style gives at the sides, in points.
constexpr double kMargineCella = 5.4;

class Xml {
  public:
    Xml() : m_writer(&m_bytes) {
        m_writer.setAutoFormatting(false);
        m_writer.writeStartDocument(QStringLiteral("1.0"), true);
    }
    QXmlStreamWriter* operator->() { return &m_writer; }
    QXmlStreamWriter& w() { return m_writer; }
    QByteArray Finish() {
        m_writer.writeEndDocument();
        return m_bytes;
    }
    // <name w:val="value"/>
    void Val(const QString& sNome, const QString& sValore) {
        m_writer.writeEmptyElement(sNome);
        m_writer.writeAttribute(QStringLiteral("w:val"), sValore);
    }
    void Val(const QString& sNome, int nValore) { Val(sNome, QString::number(nValore)); }
    void OnOff(const QString& sNome, bool b) {
        m_writer.writeEmptyElement(sNome);
        if (!b) m_writer.writeAttribute(QStringLiteral("w:val"), QStringLiteral("0"));
    }

  private:
    QByteArray m_bytes;
    QXmlStreamWriter m_writer;
};

bool LegalXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString JcValue(int n) {
    switch (n) {
    case 1:
        return QStringLiteral("center");
    case 2:
        return QStringLiteral("right");
    case 3:
        return QStringLiteral("both");
    default:
        return QStringLiteral("left");
    }
}

QString BorderValue(int n) {
    static const char* const names[] = {"none",   "single",  "dotted",     "dashSmallGap",
                                        "dashed", "dotDash", "dotDotDash", "double"};
    return QString::fromLatin1(names[std::clamp(n, 0, 7)]);
}

QString ColorValue(int n) {
    if (n == WdBorder::kAutomatico) return QStringLiteral("auto");
    // The word processor keeps colours as 0xBBGGRR.
    const int r = n & 0xFF, g = (n >> 8) & 0xFF, b = (n >> 16) & 0xFF;
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QHash<QString, QString> StyleIds(const WdDocument& doc) {
    QHash<QString, QString> ids{{WdStyle::kNormale, WdStyle::kNormale}};
    QSet<QString> used{WdStyle::kNormale, QStringLiteral("DefaultParagraphFont"),
                       QStringLiteral("TableNormal")};
    for (int i = 1; i <= doc.Styles().Count(); ++i) {
        const QString& name = doc.Styles().Item(i).NameLocal();
        QString id = DocxWriter::StyleId(name);
        if (id.isEmpty()) id = QStringLiteral("Stile");
        QString unique = id;
        for (int n = 2; used.contains(unique); ++n)
            unique = id + QString::number(n);
        used.insert(unique);
        ids.insert(name, unique);
    }
    return ids;
}

// What writing the body needs besides the document: the style ids, and the package, into
// which each picture goes once as an image part with its relationship.
struct Contesto {
    Contesto(QHash<QString, QString> sIds, DocxParti& oParti)
        : ids(std::move(sIds)), parti(oParti) {}

    QHash<QString, QString> ids;
    DocxParti& parti;
    QHash<const WdPicture*, QString> relazioni;
    QHash<QByteArray, QString> perContenuto;
    int immagini = 0;
    int disegni = 0;
    // Width a picture may take in the cell being written, in points (0: no limit).
    double limite = 0;

    QString Relazione(const WdPicture& picture) {
        if (const auto it = relazioni.find(&picture); it != relazioni.end()) return *it;
        // The same bytes from two files are one part.
        QString& id = perContenuto[picture.Data];
        if (id.isEmpty()) {
            const QString& ext = picture.Format;
            parti.Predefinito(ext, QStringLiteral("image/") + picture.Format);
            const QString nome = QStringLiteral("media/image%1.%2").arg(++immagini).arg(ext);
            parti.Aggiungi(QStringLiteral("word/") + nome, picture.Data,
                           QStringLiteral("image/") + picture.Format);
            id = parti.Relazione(kDocumento, kR + QStringLiteral("/image"), nome);
        }
        relazioni.insert(&picture, id);
        return id;
    }
};

QString Emu(double dPunti) {
    return QString::number(std::max<qint64>(1, std::llround(dPunti * kEmuPunto)));
}

// An inline picture: the drawing that shows the image part at the shape's size.
void WriteDrawing(Xml& x, const WdInlineShape& shape, Contesto& ctx) {
    const QString id = ctx.Relazione(shape.Picture());
    const QString n = QString::number(++ctx.disegni);
    // A picture wider than its table cell is drawn to fit it.
    const double scala = ctx.limite > 0 ? std::min(1.0, ctx.limite / shape.Width()) : 1.0;
    const QString cx = Emu(shape.Width() * scala), cy = Emu(shape.Height() * scala);
    x->writeStartElement(QStringLiteral("w:r"));
    x->writeStartElement(QStringLiteral("w:drawing"));
    x->writeStartElement(QStringLiteral("wp:inline"));
    for (const char* a : {"distT", "distB", "distL", "distR"})
        x->writeAttribute(QString::fromLatin1(a), QStringLiteral("0"));
    x->writeEmptyElement(QStringLiteral("wp:extent"));
    x->writeAttribute(QStringLiteral("cx"), cx);
    x->writeAttribute(QStringLiteral("cy"), cy);
    x->writeEmptyElement(QStringLiteral("wp:docPr"));
    x->writeAttribute(QStringLiteral("id"), n);
    x->writeAttribute(QStringLiteral("name"), QStringLiteral("Immagine ") + n);
    x->writeAttribute(QStringLiteral("descr"), shape.Picture().FileName);
    x->writeStartElement(QStringLiteral("wp:cNvGraphicFramePr"));
    x->writeEmptyElement(QStringLiteral("a:graphicFrameLocks"));
    x->writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
    x->writeEndElement();
    x->writeStartElement(QStringLiteral("a:graphic"));
    x->writeStartElement(QStringLiteral("a:graphicData"));
    x->writeAttribute(QStringLiteral("uri"), kPic);
    x->writeStartElement(QStringLiteral("pic:pic"));
    x->writeStartElement(QStringLiteral("pic:nvPicPr"));
    x->writeEmptyElement(QStringLiteral("pic:cNvPr"));
    x->writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
    x->writeAttribute(QStringLiteral("name"), shape.Picture().FileName);
    x->writeEmptyElement(QStringLiteral("pic:cNvPicPr"));
    x->writeEndElement(); // nvPicPr
    x->writeStartElement(QStringLiteral("pic:blipFill"));
    x->writeEmptyElement(QStringLiteral("a:blip"));
    x->writeAttribute(QStringLiteral("r:embed"), id);
    x->writeStartElement(QStringLiteral("a:stretch"));
    x->writeEmptyElement(QStringLiteral("a:fillRect"));
    x->writeEndElement();
    x->writeEndElement(); // blipFill
    x->writeStartElement(QStringLiteral("pic:spPr"));
    x->writeStartElement(QStringLiteral("a:xfrm"));
    x->writeEmptyElement(QStringLiteral("a:off"));
    x->writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    x->writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    x->writeEmptyElement(QStringLiteral("a:ext"));
    x->writeAttribute(QStringLiteral("cx"), cx);
    x->writeAttribute(QStringLiteral("cy"), cy);
    x->writeEndElement(); // xfrm
    x->writeStartElement(QStringLiteral("a:prstGeom"));
    x->writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    x->writeEmptyElement(QStringLiteral("a:avLst"));
    x->writeEndElement();
    x->writeEndElement(); // spPr
    x->writeEndElement(); // pic
    x->writeEndElement(); // graphicData
    x->writeEndElement(); // graphic
    x->writeEndElement(); // inline
    x->writeEndElement(); // drawing
    x->writeEndElement(); // r
}

// The runs of a paragraph: plain stretches, tabs, line and page breaks, and pictures.
void WriteRuns(Xml& x, const WdPara& para, Contesto& ctx) {
    bool aperto = false;
    QString pending;
    auto flush = [&] {
        if (pending.isEmpty()) return;
        x->writeStartElement(QStringLiteral("w:t"));
        x->writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        x->writeCharacters(pending);
        x->writeEndElement();
        pending.clear();
    };
    auto run = [&] {
        if (!aperto) x->writeStartElement(QStringLiteral("w:r"));
        aperto = true;
    };
    auto chiudi = [&] {
        flush();
        if (aperto) x->writeEndElement();
        aperto = false;
    };
    std::size_t shape = 0;
    const auto ucs4 = para.Text.toUcs4();
    for (qsizetype i = 0; i < ucs4.size(); ++i) {
        const char32_t c = ucs4[i];
        if (c == WdPara::kAncora.unicode()) {
            chiudi();
            if (shape < para.Shapes.size()) WriteDrawing(x, *para.Shapes[shape++], ctx);
        } else if (c == u'\t') {
            run();
            flush();
            x->writeEmptyElement(QStringLiteral("w:tab"));
        } else if (c == u'\f') {
            run();
            flush();
            x->writeEmptyElement(QStringLiteral("w:br"));
            x->writeAttribute(QStringLiteral("w:type"), QStringLiteral("page"));
        } else if (c == u'\v' || c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < ucs4.size() && ucs4[i + 1] == u'\n') ++i;
            run();
            flush();
            x->writeEmptyElement(QStringLiteral("w:br"));
        } else if (LegalXml(c)) {
            run();
            pending += QString::fromUcs4(&c, 1);
        }
    }
    chiudi();
}

void WriteParagraph(Xml& x, const WdPara& para, Contesto& ctx) {
    x->writeStartElement(QStringLiteral("w:p"));
    const bool styled = para.Style != WdStyle::kNormale;
    if (styled || para.Alignment || para.KeepWithNext || para.KeepTogether || para.SpaceBefore) {
        x->writeStartElement(QStringLiteral("w:pPr"));
        if (styled) x.Val(QStringLiteral("w:pStyle"), ctx.ids.value(para.Style));
        if (para.KeepWithNext) x.OnOff(QStringLiteral("w:keepNext"), *para.KeepWithNext);
        if (para.KeepTogether) x.OnOff(QStringLiteral("w:keepLines"), *para.KeepTogether);
        if (para.SpaceBefore) {
            x->writeEmptyElement(QStringLiteral("w:spacing"));
            x->writeAttribute(QStringLiteral("w:before"),
                              QString::number(DocxWriter::Twips(*para.SpaceBefore)));
        }
        if (para.Alignment) x.Val(QStringLiteral("w:jc"), JcValue(*para.Alignment));
        x->writeEndElement();
    }
    WriteRuns(x, para, ctx);
    x->writeEndElement();
}

// A border; sDistanza is the room between it and the text, in points (paragraph borders).
void WriteBorder(Xml& x, const QString& sNome, const WdBorder& border, bool bOmbra,
                 double dDistanza = 0) {
    x->writeEmptyElement(sNome);
    x->writeAttribute(QStringLiteral("w:val"), BorderValue(border.LineStyle()));
    x->writeAttribute(QStringLiteral("w:sz"),
                      QString::number(border.LineStyle() == 0 ? 0 : border.LineWidth()));
    x->writeAttribute(QStringLiteral("w:space"),
                      QString::number(static_cast<int>(std::lround(dDistanza))));
    x->writeAttribute(QStringLiteral("w:color"), ColorValue(border.Color()));
    if (bOmbra && border.LineStyle() != 0)
        x->writeAttribute(QStringLiteral("w:shadow"), QStringLiteral("1"));
}

void WriteWidth(Xml& x, const QString& sNome, int nTwips, const QString& sTipo) {
    x->writeEmptyElement(sNome);
    x->writeAttribute(QStringLiteral("w:w"), QString::number(nTwips));
    x->writeAttribute(QStringLiteral("w:type"), sTipo);
}

void WriteTable(Xml& x, const WdDocument& doc, const WdTable& table, Contesto& ctx) {
    const QList<double> widths = DocxWriter::ColumnWidths(doc, table);
    int total = 0;
    for (double w : widths)
        total += DocxWriter::Twips(w);

    x->writeStartElement(QStringLiteral("w:tbl"));
    x->writeStartElement(QStringLiteral("w:tblPr"));
    if (table.FitToContents())
        WriteWidth(x, QStringLiteral("w:tblW"), 0, QStringLiteral("auto"));
    else
        WriteWidth(x, QStringLiteral("w:tblW"), total, QStringLiteral("dxa"));
    if (table.Spacing() > 0)
        WriteWidth(x, QStringLiteral("w:tblCellSpacing"), DocxWriter::Twips(table.Spacing() / 2),
                   QStringLiteral("dxa"));
    x->writeStartElement(QStringLiteral("w:tblBorders"));
    static const std::pair<const char*, int> borders[] = {{"w:top", -1},     {"w:left", -2},
                                                          {"w:bottom", -3},  {"w:right", -4},
                                                          {"w:insideH", -5}, {"w:insideV", -6}};
    for (const auto& [name, index] : borders)
        WriteBorder(x, QString::fromLatin1(name), table.Border(index), table.Shadow());
    x->writeEndElement();
    x->writeEmptyElement(QStringLiteral("w:tblLayout"));
    x->writeAttribute(QStringLiteral("w:type"),
                      table.AllowAutoFit() ? QStringLiteral("autofit") : QStringLiteral("fixed"));
    const auto& paddings = table.Paddings();
    if (std::any_of(paddings.begin(), paddings.end(),
                    [](const auto& p) { return p.has_value(); })) {
        x->writeStartElement(QStringLiteral("w:tblCellMar"));
        static const char* const sides[] = {"w:top", "w:left", "w:bottom", "w:right"};
        for (int i = 0; i < 4; ++i)
            if (paddings[static_cast<std::size_t>(i)])
                WriteWidth(x, QString::fromLatin1(sides[i]),
                           DocxWriter::Twips(*paddings[static_cast<std::size_t>(i)]),
                           QStringLiteral("dxa"));
        x->writeEndElement();
    }
    x->writeEndElement(); // tblPr

    x->writeStartElement(QStringLiteral("w:tblGrid"));
    for (double w : widths) {
        x->writeEmptyElement(QStringLiteral("w:gridCol"));
        x->writeAttribute(QStringLiteral("w:w"), QString::number(DocxWriter::Twips(w)));
    }
    x->writeEndElement();

    const bool diagonals = table.Border(-7).LineStyle() != 0 || table.Border(-8).LineStyle() != 0;
    for (int r = 1; r <= table.RowCount(); ++r) {
        x->writeStartElement(QStringLiteral("w:tr"));
        if (!table.AllowBreakAcrossPages(r)) {
            x->writeStartElement(QStringLiteral("w:trPr"));
            x->writeEmptyElement(QStringLiteral("w:cantSplit"));
            x->writeEndElement();
        }
        const bool merged = table.Merged(r);
        for (int c = 1; c <= table.CellCount(r); ++c) {
            x->writeStartElement(QStringLiteral("w:tc"));
            x->writeStartElement(QStringLiteral("w:tcPr"));
            WriteWidth(x, QStringLiteral("w:tcW"),
                       merged ? total : DocxWriter::Twips(widths[c - 1]), QStringLiteral("dxa"));
            if (merged) x.Val(QStringLiteral("w:gridSpan"), table.ColumnCount());
            if (diagonals) {
                x->writeStartElement(QStringLiteral("w:tcBorders"));
                WriteBorder(x, QStringLiteral("w:tl2br"), table.Border(-7), table.Shadow());
                WriteBorder(x, QStringLiteral("w:tr2bl"), table.Border(-8), table.Shadow());
                x->writeEndElement();
            }
            x->writeEndElement(); // tcPr
            const auto& pad = table.Paddings();
            ctx.limite =
                std::max(1.0, (merged ? total / 20.0 : widths[c - 1]) -
                                  pad[1].value_or(kMargineCella) - pad[3].value_or(kMargineCella));
            WriteParagraph(x, table.Cell(r, c), ctx);
            ctx.limite = 0;
            x->writeEndElement(); // tc
        }
        x->writeEndElement(); // tr
    }
    x->writeEndElement(); // tbl
}

void WriteSection(Xml& x, const WdPageSetup& ps) {
    x->writeStartElement(QStringLiteral("w:sectPr"));
    static const char* const starts[] = {"continuous", "nextColumn", "nextPage", "evenPage",
                                         "oddPage"};
    x.Val(QStringLiteral("w:type"), QString::fromLatin1(starts[ps.SectionStart()]));
    x->writeEmptyElement(QStringLiteral("w:pgSz"));
    x->writeAttribute(QStringLiteral("w:w"), QString::number(DocxWriter::Twips(ps.PageWidth())));
    x->writeAttribute(QStringLiteral("w:h"), QString::number(DocxWriter::Twips(ps.PageHeight())));
    if (ps.Orientation() == 1)
        x->writeAttribute(QStringLiteral("w:orient"), QStringLiteral("landscape"));
    x->writeEmptyElement(QStringLiteral("w:pgMar"));
    x->writeAttribute(QStringLiteral("w:top"), QString::number(DocxWriter::Twips(ps.TopMargin())));
    x->writeAttribute(QStringLiteral("w:right"),
                      QString::number(DocxWriter::Twips(ps.RightMargin())));
    x->writeAttribute(QStringLiteral("w:bottom"),
                      QString::number(DocxWriter::Twips(ps.BottomMargin())));
    x->writeAttribute(QStringLiteral("w:left"),
                      QString::number(DocxWriter::Twips(ps.LeftMargin())));
    x->writeAttribute(QStringLiteral("w:header"),
                      QString::number(DocxWriter::Twips(ps.HeaderDistance())));
    x->writeAttribute(QStringLiteral("w:footer"),
                      QString::number(DocxWriter::Twips(ps.FooterDistance())));
    x->writeAttribute(QStringLiteral("w:gutter"), QString::number(DocxWriter::Twips(ps.Gutter())));
    if (ps.FirstPageTray() != 0 || ps.OtherPagesTray() != 0) {
        x->writeEmptyElement(QStringLiteral("w:paperSrc"));
        x->writeAttribute(QStringLiteral("w:first"), QString::number(ps.FirstPageTray()));
        x->writeAttribute(QStringLiteral("w:other"), QString::number(ps.OtherPagesTray()));
    }
    if (ps.LineNumbering().Active()) {
        x->writeEmptyElement(QStringLiteral("w:lnNumType"));
        x->writeAttribute(QStringLiteral("w:countBy"), QStringLiteral("1"));
    }
    static const char* const valigns[] = {"top", "center", "both", "bottom"};
    x.Val(QStringLiteral("w:vAlign"), QString::fromLatin1(valigns[ps.VerticalAlignment()]));
    if (ps.SuppressEndnotes()) x.OnOff(QStringLiteral("w:noEndnote"), true);
    if (ps.DifferentFirstPageHeaderFooter()) x.OnOff(QStringLiteral("w:titlePg"), true);
    if (ps.GutterPos() == 2) x.OnOff(QStringLiteral("w:rtlGutter"), true);
    x->writeEndElement();
}

QByteArray AppXml() {
    Xml x;
    x->writeStartElement(QStringLiteral("Properties"));
    x->writeDefaultNamespace(QStringLiteral(
        "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"));
    x->writeTextElement(QStringLiteral("Application"), QStringLiteral("Quadrello"));
    x->writeEndElement();
    return x.Finish();
}

// Width of a text in points, estimated on the generous side from the glyph widths of
// common sans-serif faces (a substitute font may be wider than the one named).
double TextWidth(const QString& sTesto, double dCorpo, bool bGrassetto) {
    double em = 0;
    for (const QChar c : sTesto) {
        if (c.isSpace())
            em += 0.3;
        else if (c.isUpper() || c == u'm' || c == u'w')
            em += 0.75;
        else if (c == u'i' || c == u'l' || c == u'j' || c == u't' || c == u'f' || c == u'.' ||
                 c == u',' || c == u'\'')
            em += 0.32;
        else
            em += 0.58;
    }
    return em * dCorpo * (bGrassetto ? 1.1 : 1.0) + 2.0;
}

} // namespace

int DocxWriter::Twips(double dPunti) {
    return static_cast<int>(std::lround(dPunti * 20.0));
}

QString DocxWriter::StyleId(const QString& sNome) {
    QString id;
    for (const QChar c : sNome)
        if (c.isLetterOrNumber()) id += c;
    return id;
}

QList<double> DocxWriter::ColumnWidths(const WdDocument& doc, const WdTable& table) {
    const int columns = table.ColumnCount();
    const double available = std::max(36.0, doc.PageSetup().TextWidth());
    QList<double> widths(columns, available / std::max(1, columns));
    if (!table.FitToContents()) {
        for (int c = 1; c <= columns; ++c)
            if (const auto w = table.ColumnWidth(c)) widths[c - 1] = *w;
        return widths;
    }

    // Fit to contents: each column as wide as its longest line; when the whole does not fit
    // the text width, the room is shared in proportion to those widths, but no column gets
    // less than its longest word (so the long question texts get the most room).
    const auto& pad = table.Paddings();
    const double sides = pad[1].value_or(kMargineCella) + pad[3].value_or(kMargineCella);
    QList<double> most(columns, sides), least(columns, sides);
    for (int r = 1; r <= table.RowCount(); ++r) {
        // A row merged across the table fits whatever widths the others give.
        if (table.Merged(r)) continue;
        for (int c = 1; c <= columns; ++c) {
            const WdPara& cell = table.Cell(r, c);
            const WdStyle* style = doc.Styles().Find(cell.Style);
            const double size =
                style && style->Font().Size() ? *style->Font().Size() : kCorpoNormale;
            const bool bold = style && style->Font().Bold().value_or(false);
            QString testo = cell.Text;
            testo.remove(WdPara::kAncora);
            double longest = 0, line = 0;
            for (const QString& riga : testo.split(u'\v')) {
                line = std::max(line, TextWidth(riga, size, bold));
                for (const QString& word : riga.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    longest = std::max(longest, TextWidth(word, size, bold));
            }
            // A picture asks for its width but, unlike a word, can be drawn smaller.
            double picture = 0;
            for (const auto& shape : cell.Shapes)
                picture = std::max(picture, shape->Width());
            most[c - 1] = std::max(most[c - 1], std::max({line, longest, picture}) + sides + 1);
            least[c - 1] = std::max(least[c - 1], longest + sides + 1);
        }
    }
    double sumMost = 0, sumLeast = 0;
    for (int c = 0; c < columns; ++c) {
        sumMost += most[c];
        sumLeast += least[c];
    }
    if (sumMost <= available) return most;
    if (sumLeast >= available) return least;
    QList<bool> minimo(columns, false);
    for (bool cambiato = true; cambiato;) {
        cambiato = false;
        double resto = available, somma = 0;
        for (int c = 0; c < columns; ++c) {
            if (minimo[c])
                resto -= least[c];
            else
                somma += most[c];
        }
        for (int c = 0; c < columns; ++c) {
            if (minimo[c]) continue;
            widths[c] = most[c] * resto / somma;
            if (widths[c] < least[c]) minimo[c] = cambiato = true;
        }
    }
    for (int c = 0; c < columns; ++c)
        if (minimo[c]) widths[c] = least[c];
    return widths;
}

QByteArray DocxWriter::DocumentXml(const WdDocument& doc) {
    DocxParti parti;
    return DocumentXml(doc, parti);
}

QByteArray DocxWriter::DocumentXml(const WdDocument& doc, DocxParti& parti) {
    Contesto ctx(StyleIds(doc), parti);
    Xml x;
    x->writeStartElement(QStringLiteral("w:document"));
    x->writeAttribute(QStringLiteral("xmlns:w"), kW);
    x->writeAttribute(QStringLiteral("xmlns:r"), kR);
    x->writeAttribute(QStringLiteral("xmlns:wp"), kWp);
    x->writeAttribute(QStringLiteral("xmlns:a"), kA);
    x->writeAttribute(QStringLiteral("xmlns:pic"), kPic);
    x->writeStartElement(QStringLiteral("w:body"));
    for (const auto& block : doc.Blocks()) {
        if (block.paragraph)
            WriteParagraph(x, *block.paragraph, ctx);
        else
            WriteTable(x, doc, *block.table, ctx);
    }
    WriteSection(x, doc.PageSetup());
    x->writeEndElement();
    x->writeEndElement();
    return x.Finish();
}

QByteArray DocxWriter::StylesXml(const WdDocument& doc) {
    const auto ids = StyleIds(doc);
    Xml x;
    x->writeStartElement(QStringLiteral("w:styles"));
    x->writeAttribute(QStringLiteral("xmlns:w"), kW);

    auto fonts = [&](const QString& sNome) {
        x->writeEmptyElement(QStringLiteral("w:rFonts"));
        for (const char* a : {"w:ascii", "w:eastAsia", "w:hAnsi", "w:cs"})
            x->writeAttribute(QString::fromLatin1(a), sNome);
    };
    auto size = [&](double dPunti) {
        const QString hp = QString::number(static_cast<int>(std::lround(dPunti * 2)));
        x.Val(QStringLiteral("w:sz"), hp);
        x.Val(QStringLiteral("w:szCs"), hp);
    };

    x->writeStartElement(QStringLiteral("w:docDefaults"));
    x->writeStartElement(QStringLiteral("w:rPrDefault"));
    x->writeStartElement(QStringLiteral("w:rPr"));
    fonts(kCarattereNormale);
    size(kCorpoNormale);
    x->writeEmptyElement(QStringLiteral("w:lang"));
    x->writeAttribute(QStringLiteral("w:val"), QStringLiteral("it-IT"));
    x->writeAttribute(QStringLiteral("w:eastAsia"), QStringLiteral("it-IT"));
    x->writeAttribute(QStringLiteral("w:bidi"), QStringLiteral("ar-SA"));
    x->writeEndElement();
    x->writeEndElement();
    x->writeStartElement(QStringLiteral("w:pPrDefault"));
    x->writeStartElement(QStringLiteral("w:pPr"));
    x->writeEmptyElement(QStringLiteral("w:spacing"));
    x->writeAttribute(QStringLiteral("w:after"), QStringLiteral("0"));
    x->writeAttribute(QStringLiteral("w:line"), QStringLiteral("240"));
    x->writeAttribute(QStringLiteral("w:lineRule"), QStringLiteral("auto"));
    x->writeEndElement();
    x->writeEndElement();
    x->writeEndElement(); // docDefaults

    auto begin = [&](const char* sTipo, const QString& sId, const QString& sNome,
                     bool bPredefinito) {
        x->writeStartElement(QStringLiteral("w:style"));
        x->writeAttribute(QStringLiteral("w:type"), QString::fromLatin1(sTipo));
        if (bPredefinito)
            x->writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
        else
            x->writeAttribute(QStringLiteral("w:customStyle"), QStringLiteral("1"));
        x->writeAttribute(QStringLiteral("w:styleId"), sId);
        x.Val(QStringLiteral("w:name"), sNome);
    };
    begin("paragraph", WdStyle::kNormale, WdStyle::kNormale, true);
    x->writeEmptyElement(QStringLiteral("w:qFormat"));
    x->writeEndElement();
    begin("character", QStringLiteral("DefaultParagraphFont"),
          QStringLiteral("Default Paragraph Font"), true);
    x.Val(QStringLiteral("w:uiPriority"), 1);
    x->writeEmptyElement(QStringLiteral("w:semiHidden"));
    x->writeEmptyElement(QStringLiteral("w:unhideWhenUsed"));
    x->writeEndElement();
    begin("table", QStringLiteral("TableNormal"), QStringLiteral("Normal Table"), true);
    x.Val(QStringLiteral("w:uiPriority"), 99);
    x->writeEmptyElement(QStringLiteral("w:semiHidden"));
    x->writeEmptyElement(QStringLiteral("w:unhideWhenUsed"));
    x->writeStartElement(QStringLiteral("w:tblPr"));
    WriteWidth(x, QStringLiteral("w:tblInd"), 0, QStringLiteral("dxa"));
    x->writeStartElement(QStringLiteral("w:tblCellMar"));
    WriteWidth(x, QStringLiteral("w:top"), 0, QStringLiteral("dxa"));
    WriteWidth(x, QStringLiteral("w:left"), Twips(kMargineCella), QStringLiteral("dxa"));
    WriteWidth(x, QStringLiteral("w:bottom"), 0, QStringLiteral("dxa"));
    WriteWidth(x, QStringLiteral("w:right"), Twips(kMargineCella), QStringLiteral("dxa"));
    x->writeEndElement();
    x->writeEndElement();
    x->writeEndElement();

    for (int i = 1; i <= doc.Styles().Count(); ++i) {
        const WdStyle& style = doc.Styles().Item(i);
        begin("paragraph", ids.value(style.NameLocal()), style.NameLocal(), false);
        x.Val(QStringLiteral("w:basedOn"), WdStyle::kNormale);
        if (!style.NextParagraphStyle().isEmpty())
            x.Val(QStringLiteral("w:next"), ids.value(style.NextParagraphStyle()));
        x->writeEmptyElement(QStringLiteral("w:qFormat"));

        const WdParagraphFormat& pf = style.ParagraphFormat();
        const bool box = pf.Borders().Enable();
        const bool shading = pf.Shading().BackgroundPatternColor() != WdBorder::kAutomatico;
        if (pf.SpaceBefore() || pf.SpaceAfter() || pf.LeftIndent() || pf.FirstLineIndent() ||
            pf.Alignment() || pf.KeepWithNext() || pf.KeepTogether() || box || shading) {
            x->writeStartElement(QStringLiteral("w:pPr"));
            if (pf.KeepWithNext()) x.OnOff(QStringLiteral("w:keepNext"), *pf.KeepWithNext());
            if (pf.KeepTogether()) x.OnOff(QStringLiteral("w:keepLines"), *pf.KeepTogether());
            if (box) {
                x->writeStartElement(QStringLiteral("w:pBdr"));
                static const std::pair<const char*, int> sides[] = {
                    {"w:top", -1}, {"w:left", -2}, {"w:bottom", -3}, {"w:right", -4}};
                for (const auto& [name, index] : sides)
                    WriteBorder(x, QString::fromLatin1(name), pf.Borders().Item(index), false,
                                pf.Borders().DistanceFromText(index));
                x->writeEndElement();
            }
            if (shading) {
                x->writeEmptyElement(QStringLiteral("w:shd"));
                x->writeAttribute(QStringLiteral("w:val"), QStringLiteral("clear"));
                x->writeAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
                x->writeAttribute(QStringLiteral("w:fill"),
                                  ColorValue(pf.Shading().BackgroundPatternColor()));
            }
            if (pf.SpaceBefore() || pf.SpaceAfter()) {
                x->writeEmptyElement(QStringLiteral("w:spacing"));
                if (pf.SpaceBefore())
                    x->writeAttribute(QStringLiteral("w:before"),
                                      QString::number(Twips(*pf.SpaceBefore())));
                if (pf.SpaceAfter())
                    x->writeAttribute(QStringLiteral("w:after"),
                                      QString::number(Twips(*pf.SpaceAfter())));
            }
            if (pf.LeftIndent() || pf.FirstLineIndent()) {
                x->writeEmptyElement(QStringLiteral("w:ind"));
                if (pf.LeftIndent())
                    x->writeAttribute(QStringLiteral("w:left"),
                                      QString::number(Twips(*pf.LeftIndent())));
                if (const auto first = pf.FirstLineIndent()) {
                    if (*first < 0)
                        x->writeAttribute(QStringLiteral("w:hanging"),
                                          QString::number(Twips(-*first)));
                    else
                        x->writeAttribute(QStringLiteral("w:firstLine"),
                                          QString::number(Twips(*first)));
                }
            }
            if (pf.Alignment()) x.Val(QStringLiteral("w:jc"), JcValue(*pf.Alignment()));
            x->writeEndElement();
        }
        const WdFont& font = style.Font();
        if (font.Name() || font.Bold() || font.Italic() || font.Size()) {
            x->writeStartElement(QStringLiteral("w:rPr"));
            if (font.Name()) fonts(*font.Name());
            if (font.Bold()) {
                x.OnOff(QStringLiteral("w:b"), *font.Bold());
                x.OnOff(QStringLiteral("w:bCs"), *font.Bold());
            }
            if (font.Italic()) {
                x.OnOff(QStringLiteral("w:i"), *font.Italic());
                x.OnOff(QStringLiteral("w:iCs"), *font.Italic());
            }
            if (font.Size()) size(*font.Size());
            x->writeEndElement();
        }
        x->writeEndElement();
    }
    x->writeEndElement();
    return x.Finish();
}

QByteArray DocxWriter::SettingsXml(const WdDocument& doc) {
    const WdPageSetup& ps = doc.PageSetup();
    Xml x;
    x->writeStartElement(QStringLiteral("w:settings"));
    x->writeAttribute(QStringLiteral("xmlns:w"), kW);
    x->writeEmptyElement(QStringLiteral("w:zoom"));
    x->writeAttribute(QStringLiteral("w:percent"), QStringLiteral("100"));
    if (ps.MirrorMargins()) x.OnOff(QStringLiteral("w:mirrorMargins"), true);
    if (ps.GutterPos() == 1) x.OnOff(QStringLiteral("w:gutterAtTop"), true);
    if (!doc.ShowSpellingErrors()) x.OnOff(QStringLiteral("w:hideSpellingErrors"), true);
    if (!doc.ShowGrammaticalErrors()) x.OnOff(QStringLiteral("w:hideGrammaticalErrors"), true);
    x.Val(QStringLiteral("w:defaultTabStop"), 708);
    if (ps.OddAndEvenPagesHeaderFooter()) x.OnOff(QStringLiteral("w:evenAndOddHeaders"), true);
    if (ps.BookFoldRevPrinting()) x.OnOff(QStringLiteral("w:bookFoldRevPrinting"), true);
    if (ps.BookFoldPrinting()) {
        x.OnOff(QStringLiteral("w:bookFoldPrinting"), true);
        if (ps.BookFoldPrintingSheets() > 0)
            x.Val(QStringLiteral("w:bookFoldPrintingSheets"), ps.BookFoldPrintingSheets());
    }
    x.Val(QStringLiteral("w:characterSpacingControl"), QStringLiteral("doNotCompress"));
    if (ps.TwoPagesOnOne()) x.OnOff(QStringLiteral("w:printTwoOnOne"), true);
    x->writeStartElement(QStringLiteral("w:compat"));
    x->writeEmptyElement(QStringLiteral("w:compatSetting"));
    x->writeAttribute(QStringLiteral("w:name"), QStringLiteral("compatibilityMode"));
    x->writeAttribute(QStringLiteral("w:uri"),
                      QStringLiteral("http://schemas.microsoft.com/office/word"));
    x->writeAttribute(QStringLiteral("w:val"), QStringLiteral("15"));
    x->writeEndElement();
    x->writeEndElement();
    return x.Finish();
}

QByteArray DocxWriter::CoreXml(const WdDocument& doc) {
    Xml x;
    x->writeStartElement(QStringLiteral("cp:coreProperties"));
    x->writeAttribute(
        QStringLiteral("xmlns:cp"),
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"));
    x->writeAttribute(QStringLiteral("xmlns:dc"),
                      QStringLiteral("http://purl.org/dc/elements/1.1/"));
    x->writeAttribute(QStringLiteral("xmlns:dcterms"), QStringLiteral("http://purl.org/dc/terms/"));
    x->writeAttribute(QStringLiteral("xmlns:xsi"),
                      QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    const std::pair<const char*, const char*> items[] = {
        {"Title", "dc:title"},          {"Subject", "dc:subject"},
        {"Author", "dc:creator"},       {"Keywords", "cp:keywords"},
        {"Comments", "dc:description"}, {"Last author", "cp:lastModifiedBy"},
        {"Category", "cp:category"}};
    for (const auto& [property, element] : items) {
        const QString& value = doc.Property(QString::fromLatin1(property));
        if (value.isEmpty()) continue;
        QString clean;
        for (const char32_t c : value.toUcs4())
            if (LegalXml(c)) clean += QString::fromUcs4(&c, 1);
        x->writeTextElement(QString::fromLatin1(element), clean);
    }
    const QString when = doc.Created().toUTC().toString(Qt::ISODate);
    for (const char* element : {"dcterms:created", "dcterms:modified"}) {
        x->writeStartElement(QString::fromLatin1(element));
        x->writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("dcterms:W3CDTF"));
        x->writeCharacters(when);
        x->writeEndElement();
    }
    x->writeEndElement();
    return x.Finish();
}

QByteArray DocxWriter::Write(const WdDocument& doc) {
    DocxParti parti;
    parti.Relazione(QString(), kR + QStringLiteral("/officeDocument"), kDocumento);
    parti.Relazione(QString(), kRelPkg + QStringLiteral("/metadata/core-properties"),
                    QStringLiteral("docProps/core.xml"));
    parti.Relazione(QString(), kR + QStringLiteral("/extended-properties"),
                    QStringLiteral("docProps/app.xml"));
    parti.Relazione(kDocumento, kR + QStringLiteral("/styles"), QStringLiteral("styles.xml"));
    parti.Relazione(kDocumento, kR + QStringLiteral("/settings"), QStringLiteral("settings.xml"));
    // The body registers its pictures (parts, relationships, content types) as it goes.
    const QByteArray documento = DocumentXml(doc, parti);
    parti.Aggiungi(
        kDocumento, documento,
        QStringLiteral(
            "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
    parti.Aggiungi(
        QStringLiteral("word/styles.xml"), StylesXml(doc),
        QStringLiteral(
            "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"));
    parti.Aggiungi(
        QStringLiteral("word/settings.xml"), SettingsXml(doc),
        QStringLiteral(
            "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"));
    parti.Aggiungi(QStringLiteral("docProps/core.xml"), CoreXml(doc),
                   QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
    parti.Aggiungi(
        QStringLiteral("docProps/app.xml"), AppXml(),
        QStringLiteral("application/vnd.openxmlformats-officedocument.extended-properties+xml"));
    return parti.Pacchetto();
}

} // namespace quadrello
