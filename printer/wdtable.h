#pragma once

#include "wdborder.h"
#include "wdpara.h"

#include <array>
#include <optional>
#include <vector>

namespace quadrello {

class WdDocument;

// A table of the document: rows of cells (one paragraph each), the grid's column widths,
// cell paddings, borders and layout behaviour. Made by WdRange::ConvertToTable.
class WdTable {
  public:
    // Border indices: -1 top, -2 left, -3 bottom, -4 right, -5 inside horizontal,
    // -6 inside vertical, -7 diagonal down, -8 diagonal up.
    static constexpr int kBordi = 8;
    // AutoFitBehavior: 0 fixed widths, 1 fit to contents, 2 fit to the window.
    static constexpr int kAdattaContenuto = 1;

    class RowsAccess {
      public:
        explicit RowsAccess(WdTable& t) : m_table(t) {}
        int Count() const { return static_cast<int>(m_table.m_cells.size()); }
        void SetAllowBreakAcrossPages(bool b) {
            m_table.m_allowBreak.assign(m_table.m_cells.size(), b);
        }
        // Rows(n).Select()
        void Select(int nRiga);
        // Rows(n).Cells.Merge(): the row becomes one cell across the table; the texts of the
        // other cells follow the first one's, each on a line of its own.
        void MergeCells(int nRiga);

      private:
        WdTable& m_table;
    };
    class ColumnsAccess {
      public:
        explicit ColumnsAccess(WdTable& t) : m_table(t) {}
        int Count() const { return m_table.ColumnCount(); }
        // Columns(n).Select(). Like the word processor, refused once a row has merged cells.
        void Select(int nColonna);
        // Columns(n).SetWidth(points, ruler style): only style 0, "no other column changes".
        // Refused too once a row has merged cells.
        void SetWidth(int nColonna, double dPunti, int nRulerStyle);

      private:
        WdTable& m_table;
    };
    class BordersAccess {
      public:
        explicit BordersAccess(WdTable& t) : m_table(t) {}
        WdBorder& Item(int nIndice);
        void SetShadow(bool b) { m_table.m_shadow = b; }

      private:
        WdTable& m_table;
    };

    WdTable(WdDocument* pDoc, std::vector<std::vector<WdPara>> cells);

    RowsAccess Rows() { return RowsAccess(*this); }
    ColumnsAccess Columns() { return ColumnsAccess(*this); }
    BordersAccess Borders() { return BordersAccess(*this); }

    void SetTopPadding(double d) { m_padding[0] = Padding(d, "TopPadding"); }
    void SetLeftPadding(double d) { m_padding[1] = Padding(d, "LeftPadding"); }
    void SetBottomPadding(double d) { m_padding[2] = Padding(d, "BottomPadding"); }
    void SetRightPadding(double d) { m_padding[3] = Padding(d, "RightPadding"); }
    void SetSpacing(double d) {
        m_spacing = WdValue::Controlla(d, 0.0, WdValue::kMaxPunti, "Spacing");
    }
    void SetAllowAutoFit(bool b) { m_allowAutoFit = b; }
    void AutoFitBehavior(int n);

    // The model, for the writer and for tests.
    int RowCount() const { return static_cast<int>(m_cells.size()); }
    int ColumnCount() const {
        return m_cells.empty() ? 0 : static_cast<int>(m_cells.front().size());
    }
    // A merged row has one cell, the first, spanning every column.
    bool Merged(int nRiga) const { return m_merged.at(static_cast<std::size_t>(nRiga - 1)); }
    int CellCount(int nRiga) const { return Merged(nRiga) ? 1 : ColumnCount(); }
    const WdPara& Cell(int nRiga, int nColonna) const {
        return m_cells.at(static_cast<std::size_t>(nRiga - 1))
            .at(static_cast<std::size_t>(nColonna - 1));
    }
    WdPara& Cell(int nRiga, int nColonna) {
        return m_cells.at(static_cast<std::size_t>(nRiga - 1))
            .at(static_cast<std::size_t>(nColonna - 1));
    }
    bool AllowBreakAcrossPages(int nRiga) const {
        return m_allowBreak.at(static_cast<std::size_t>(nRiga - 1));
    }
    // Width set on a column, in points; none: the writer decides.
    std::optional<double> ColumnWidth(int nColonna) const {
        return m_widths.at(static_cast<std::size_t>(nColonna - 1));
    }
    // Top, left, bottom, right; none: the default of 0 above and below, 5.4 pt at the sides.
    const std::array<std::optional<double>, 4>& Paddings() const { return m_padding; }
    double Spacing() const { return m_spacing; }
    bool AllowAutoFit() const { return m_allowAutoFit; }
    bool FitToContents() const { return m_fitContents; }
    const WdBorder& Border(int nIndice) const {
        return m_borders.at(static_cast<std::size_t>(BorderSlot(nIndice)));
    }
    bool Shadow() const { return m_shadow; }
    // Length in document positions: every cell's text and end mark, and a mark per row.
    int Length() const;

  private:
    static double Padding(double d, const char* sNome) {
        return WdValue::Controlla(d, 0.0, WdValue::kMaxPunti, sNome);
    }
    static int BorderSlot(int nIndice);
    void CheckColumn(int nColonna) const;
    void CheckNoMergedRows() const;

    WdDocument* m_doc;
    std::vector<std::vector<WdPara>> m_cells;
    std::vector<bool> m_allowBreak;
    std::vector<bool> m_merged;
    std::vector<std::optional<double>> m_widths;
    std::array<std::optional<double>, 4> m_padding;
    double m_spacing = 0;
    bool m_allowAutoFit = false;
    bool m_fitContents = false;
    std::array<WdBorder, kBordi> m_borders;
    bool m_shadow = false;
};

} // namespace quadrello
