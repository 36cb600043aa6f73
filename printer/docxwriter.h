#pragma once

#include <QByteArray>
#include <QString>

namespace quadrello {

class DocxParti;
class WdDocument;
class WdTable;

// Writes a document of the word-processor layer as an Office Open XML package (.docx):
// content types, relationships, main document with its pictures, styles, settings, core
// and application properties. Texts lose only what XML cannot hold (control characters other than
// tab, line and page breaks); blanks are kept as they are.
class DocxWriter {
  public:
    // The whole package. Failure: cErrore.
    static QByteArray Write(const WdDocument& doc);

    // The parts, for tests.
    static QByteArray DocumentXml(const WdDocument& doc);
    // The main document, its pictures added to parti as image parts with their relationships.
    static QByteArray DocumentXml(const WdDocument& doc, DocxParti& parti);
    static QByteArray StylesXml(const WdDocument& doc);
    static QByteArray SettingsXml(const WdDocument& doc);
    static QByteArray CoreXml(const WdDocument& doc);

    // Points to twentieths of a point, the unit of most lengths in the format.
    static int Twips(double dPunti);
    // A style's identifier: its name without blanks and punctuation.
    static QString StyleId(const QString& sNome);
    // Column widths in points as written to the table grid: set widths, an estimate of the
    // contents for a table that fits its contents, equal shares of the text width otherwise.
    static QList<double> ColumnWidths(const WdDocument& doc, const WdTable& table);
};

} // namespace quadrello
