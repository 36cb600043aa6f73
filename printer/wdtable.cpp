#include "wdtable.h"

#include "wdapplication.h"
#include "wddocument.h"

#include <algorithm>

namespace quadrello {

WdTable::WdTable(WdDocument* pDoc, std::vector<std::vector<WdPara>> cells)
    : m_doc(pDoc), m_cells(std::move(cells)), m_allowBreak(m_cells.size(), true),
      m_merged(m_cells.size(), false), m_widths(static_cast<std::size_t>(ColumnCount())) {
    // A converted table gets a single half-point grid, as the word processor draws it.
    for (int i = -1; i >= -6; --i)
        m_borders[static_cast<std::size_t>(BorderSlot(i))].SetLineStyle(1);
}

int WdTable::BorderSlot(int nIndice) {
    if (nIndice > -1 || nIndice < -kBordi)
        throw cErrore(cErrore::kElementoInesistente,
                      QStringLiteral("Bordo inesistente: %1").arg(nIndice));
    return -nIndice - 1;
}

void WdTable::CheckColumn(int nColonna) const {
    if (nColonna < 1 || nColonna > ColumnCount())
        throw cErrore(cErrore::kElementoInesistente,
                      QStringLiteral("Colonna inesistente: %1").arg(nColonna));
}

void WdTable::CheckNoMergedRows() const {
    if (std::find(m_merged.begin(), m_merged.end(), true) != m_merged.end())
        throw cErrore(cErrore::kNonDisponibile,
                      QStringLiteral("Impossibile accedere alle singole colonne: la tabella ha "
                                     "celle unite"));
}

int WdTable::Length() const {
    int length = 0;
    for (int r = 1; r <= RowCount(); ++r) {
        for (int c = 1; c <= CellCount(r); ++c)
            length += static_cast<int>(Cell(r, c).Text.size()) + 1;
        ++length;
    }
    return length;
}

void WdTable::AutoFitBehavior(int n) {
    WdValue::Controlla(n, 0, 2, "AutoFitBehavior");
    m_fitContents = n == kAdattaContenuto;
    m_allowAutoFit = n != 0;
    if (n != 0) std::fill(m_widths.begin(), m_widths.end(), std::nullopt);
}

void WdTable::RowsAccess::Select(int nRiga) {
    if (nRiga < 1 || nRiga > Count())
        throw cErrore(cErrore::kElementoInesistente,
                      QStringLiteral("Riga inesistente: %1").arg(nRiga));
    m_table.m_doc->Application().Selection().SelectRow(&m_table, m_table.m_doc->Styles(), nRiga);
}

void WdTable::RowsAccess::MergeCells(int nRiga) {
    if (nRiga < 1 || nRiga > Count())
        throw cErrore(cErrore::kElementoInesistente,
                      QStringLiteral("Riga inesistente: %1").arg(nRiga));
    if (m_table.Merged(nRiga)) return;
    auto& row = m_table.m_cells[static_cast<std::size_t>(nRiga - 1)];
    WdPara& first = row.front();
    for (std::size_t c = 1; c < row.size(); ++c) {
        WdPara& cell = row[c];
        if (!cell.Text.isEmpty()) {
            if (!first.Text.isEmpty()) first.Text += u'\v';
            first.Text += cell.Text;
            for (auto& shape : cell.Shapes)
                first.Shapes.push_back(std::move(shape));
        }
        cell.Text.clear();
        cell.Shapes.clear();
    }
    m_table.m_merged[static_cast<std::size_t>(nRiga - 1)] = true;
    m_table.m_doc->Changed(m_table.m_doc->BlockOf(&m_table));
}

void WdTable::ColumnsAccess::Select(int nColonna) {
    m_table.CheckColumn(nColonna);
    m_table.CheckNoMergedRows();
    m_table.m_doc->Application().Selection().SelectColumn(&m_table, m_table.m_doc->Styles(),
                                                          nColonna);
}

void WdTable::ColumnsAccess::SetWidth(int nColonna, double dPunti, int nRulerStyle) {
    m_table.CheckColumn(nColonna);
    m_table.CheckNoMergedRows();
    WdValue::Controlla(nRulerStyle, 0, 0, "SetWidth RulerStyle");
    m_table.m_widths[static_cast<std::size_t>(nColonna - 1)] =
        WdValue::Controlla(dPunti, 1.0, WdValue::kMaxPunti, "Width");
}

WdBorder& WdTable::BordersAccess::Item(int nIndice) {
    return m_table.m_borders[static_cast<std::size_t>(BorderSlot(nIndice))];
}

} // namespace quadrello
