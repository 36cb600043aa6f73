#pragma once

#include "wdvalue.h"

namespace quadrello {

// One border of a table or of a paragraph. Line styles 0 none, 1 single, 2 dotted, 3 dashed (small
// gaps), 4 dashed (large gaps), 5 dot-dash, 6 dot-dot-dash, 7 double; widths in eighths of a point
// (2 = 1/4 pt ... 48 = 6 pt); colour -16777216 automatic or 0xBBGGRR.
class WdBorder {
  public:
    static constexpr int kAutomatico = -16777216;

    void SetLineStyle(int n) { m_lineStyle = WdValue::Controlla(n, 0, 7, "Border.LineStyle"); }
    void SetLineWidth(int n) {
        for (int w : {2, 4, 6, 8, 12, 18, 24, 36, 48})
            if (n == w) {
                m_lineWidth = n;
                return;
            }
        WdValue::Controlla(n, 1, 0, "Border.LineWidth");
    }
    void SetColor(int n) {
        if (n != kAutomatico) WdValue::Controlla(n, 0, 0xFFFFFF, "Border.Color");
        m_color = n;
    }

    int LineStyle() const { return m_lineStyle; }
    int LineWidth() const { return m_lineWidth; }
    int Color() const { return m_color; }

  private:
    int m_lineStyle = 0;
    int m_lineWidth = 4;
    int m_color = kAutomatico;
};

} // namespace quadrello
