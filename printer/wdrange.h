#pragma once

#include "wdpara.h"

#include <QChar>
#include <QString>
#include <memory>

namespace quadrello {

class WdDocument;
class WdTable;
class WdRange;

// A paragraph returned by Paragraphs.Add; its range follows later edits.
class WdParagraph {
  public:
    WdParagraph(WdDocument* pDoc, std::weak_ptr<WdPara> pPara)
        : m_doc(pDoc), m_para(std::move(pPara)) {}
    WdRange Range() const;

  private:
    WdDocument* m_doc;
    std::weak_ptr<WdPara> m_para;
};

// A stretch of the document between two positions. Every body paragraph takes its text
// length plus one position for its mark; a table takes each cell's text plus one, and one
// more per row. A range does not follow later edits, except its own InsertBefore.
class WdRange {
  public:
    class ParagraphsAccess {
      public:
        explicit ParagraphsAccess(WdRange& r) : m_range(r) {}
        // A new empty paragraph after the range; on the whole document, at its end.
        WdParagraph Add();

      private:
        WdRange& m_range;
    };
    class InlineShapesAccess {
      public:
        explicit InlineShapesAccess(WdRange& r) : m_range(r) {}
        // AddPicture(file, LinkToFile false, SaveWithDocument true): the picture is read now,
        // embedded in the document and placed at the start of the range, which then also
        // covers it. A missing file or one that is no GIF, PNG or JPEG picture: cErrore.
        WdInlineShape& AddPicture(const QString& sFileName);

      private:
        WdRange& m_range;
    };

    static constexpr int kInterruzionePagina = 7;

    WdRange(WdDocument* pDoc, int nStart, int nEnd);

    int Start() const { return m_start; }
    int End() const { return m_end; }

    ParagraphsAccess Paragraphs() { return ParagraphsAccess(*this); }
    InlineShapesAccess InlineShapes() { return InlineShapesAccess(*this); }
    // Inserts at the start of the range, which then also covers the new text. Character 1,
    // which marks pictures, is left out.
    void InsertBefore(const QString& sTesto);
    WdFormatTarget ParagraphFormat() const;
    // Type 7: the range (inside one paragraph, its mark excepted) becomes a page break.
    void InsertBreak(int nTipo);
    // Each body paragraph the range covers becomes a row, its parts between separators the
    // cells; shorter rows are filled with empty cells. A range that starts on a paragraph
    // mark begins with the next paragraph.
    WdTable& ConvertToTable(QChar cSeparatore);
    void Select() const;

  private:
    // The paragraph (of the body or of a table cell) holding position nPos, its block and
    // the offset of nPos in its text.
    struct Posto {
        WdPara* para;
        std::size_t block;
        int offset;
    };
    Posto Locate(int nPos) const;

    WdDocument* m_doc;
    int m_start;
    int m_end;
};

} // namespace quadrello
