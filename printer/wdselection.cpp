#include "wdselection.h"

#include "wddocument.h"
#include "wdtable.h"

namespace quadrello {

void WdSelection::SelectRange(WdDocument* pDoc, int nStart, int nEnd) {
    m_kind = Kind::Range;
    m_doc = pDoc;
    m_table = nullptr;
    m_styles = &pDoc->Styles();
    m_start = nStart;
    m_end = nEnd;
}

void WdSelection::SelectRow(WdTable* pTable, const WdStyles& styles, int nRiga) {
    m_kind = Kind::Row;
    m_table = pTable;
    m_styles = &styles;
    m_index = nRiga;
}

void WdSelection::SelectColumn(WdTable* pTable, const WdStyles& styles, int nColonna) {
    m_kind = Kind::Column;
    m_table = pTable;
    m_styles = &styles;
    m_index = nColonna;
}

WdFormatTarget WdSelection::ParagraphFormat() const {
    std::vector<WdPara*> paragraphs;
    switch (m_kind) {
    case Kind::Nothing:
        throw cErrore(cErrore::kNonDisponibile, QStringLiteral("Non c'è nessuna selezione"));
    case Kind::Range:
        return m_doc->Range(m_start, m_end).ParagraphFormat();
    case Kind::Row:
        for (int c = 1; c <= m_table->CellCount(m_index); ++c)
            paragraphs.push_back(&m_table->Cell(m_index, c));
        break;
    case Kind::Column:
        for (int r = 1; r <= m_table->RowCount(); ++r)
            paragraphs.push_back(&m_table->Cell(r, m_index));
        break;
    }
    return WdFormatTarget(std::move(paragraphs), *m_styles);
}

} // namespace quadrello
