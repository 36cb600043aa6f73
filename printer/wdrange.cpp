#include "wdrange.h"

#include "wdapplication.h"
#include "wddocument.h"

#include <algorithm>

namespace quadrello {

namespace {

[[noreturn]] void NonDisponibile(const QString& sCosa) {
    throw cErrore(cErrore::kNonDisponibile,
                  QStringLiteral("Operazione non disponibile: %1").arg(sCosa));
}

// Every paragraph of the blocks from nPrimo to nUltimo with its span [start, end), the
// end including its mark.
struct Span {
    WdPara* para;
    int start;
    int end;
};

} // namespace

WdRange WdParagraph::Range() const {
    const auto para = m_para.lock();
    if (!para || para->BlockIndex < 0)
        NonDisponibile(QStringLiteral("il paragrafo non esiste più"));
    const int start = m_doc->BlockStart(static_cast<std::size_t>(para->BlockIndex));
    return WdRange(m_doc, start, start + static_cast<int>(para->Text.size()) + 1);
}

WdRange::WdRange(WdDocument* pDoc, int nStart, int nEnd)
    : m_doc(pDoc), m_start(nStart), m_end(nEnd) {
    if (nStart < 0 || nEnd < nStart || nEnd > pDoc->End())
        throw cErrore(cErrore::kValoreFuoriIntervallo,
                      QStringLiteral("Intervallo non valido: %1-%2").arg(nStart).arg(nEnd));
}

WdParagraph WdRange::ParagraphsAccess::Add() {
    WdDocument& doc = *m_range.m_doc;
    std::shared_ptr<WdPara> para;
    if (m_range.m_end >= doc.End()) {
        const auto& last = doc.m_blocks.back().paragraph;
        if (last && last->Placeholder)
            para = last;
        else
            para = doc.InsertParagraph(doc.m_blocks.size());
    } else {
        para = doc.InsertParagraph(doc.BlockAt(std::max(m_range.m_start, m_range.m_end - 1)) + 1);
    }
    para->Placeholder = false;
    return WdParagraph(&doc, para);
}

WdRange::Posto WdRange::Locate(int nPos) const {
    const std::size_t b = m_doc->BlockAt(nPos);
    auto& block = m_doc->m_blocks[b];
    int offset = nPos - m_doc->BlockStart(b);
    if (block.paragraph)
        return {block.paragraph.get(), b,
                std::min(offset, static_cast<int>(block.paragraph->Text.size()))};
    WdTable& table = *block.table;
    for (int r = 1; r <= table.RowCount(); ++r) {
        for (int c = 1; c <= table.CellCount(r); ++c) {
            WdPara& cell = table.Cell(r, c);
            const int len = static_cast<int>(cell.Text.size()) + 1;
            if (offset < len) return {&cell, b, std::min(offset, len - 1)};
            offset -= len;
        }
        if (offset-- == 0) NonDisponibile(QStringLiteral("inserimento sulla fine di una riga"));
    }
    NonDisponibile(QStringLiteral("inserimento fuori dalla tabella"));
}

void WdRange::InsertBefore(const QString& sTesto) {
    QString testo = sTesto;
    testo.remove(WdPara::kAncora);
    if (testo.isEmpty()) return;
    const Posto posto = Locate(m_start);
    posto.para->Text.insert(posto.offset, testo);
    posto.para->Placeholder = false;
    m_doc->Changed(posto.block);
    m_end += static_cast<int>(testo.size());
}

WdInlineShape& WdRange::InlineShapesAccess::AddPicture(const QString& sFileName) {
    WdRange& r = m_range;
    const Posto posto = r.Locate(r.m_start);
    auto shape = std::make_shared<WdInlineShape>(WdPicture::FromFile(sFileName));
    WdPara& para = *posto.para;
    const auto prima = para.Text.left(posto.offset).count(WdPara::kAncora);
    para.Text.insert(posto.offset, WdPara::kAncora);
    para.Shapes.insert(para.Shapes.begin() + prima, shape);
    para.Placeholder = false;
    r.m_doc->Changed(posto.block);
    ++r.m_end;
    return *shape;
}

WdFormatTarget WdRange::ParagraphFormat() const {
    std::vector<WdPara*> paragraphs;
    const std::size_t first = m_doc->BlockAt(m_start);
    const std::size_t last = m_doc->BlockAt(std::max(m_start, m_end - 1));
    auto touched = [&](int ps, int pe) {
        return m_start == m_end ? (ps <= m_start && m_start < pe) : (ps < m_end && pe > m_start);
    };
    for (std::size_t b = first; b <= last; ++b) {
        const auto& block = m_doc->m_blocks[b];
        int pos = m_doc->BlockStart(b);
        if (block.paragraph) {
            paragraphs.push_back(block.paragraph.get());
            continue;
        }
        for (int r = 1; r <= block.table->RowCount(); ++r) {
            for (int c = 1; c <= block.table->CellCount(r); ++c) {
                WdPara& cell = block.table->Cell(r, c);
                const int len = static_cast<int>(cell.Text.size()) + 1;
                if (touched(pos, pos + len)) paragraphs.push_back(&cell);
                pos += len;
            }
            ++pos;
        }
    }
    return WdFormatTarget(std::move(paragraphs), m_doc->Styles());
}

void WdRange::InsertBreak(int nTipo) {
    if (nTipo != kInterruzionePagina)
        throw cErrore(cErrore::kValoreFuoriIntervallo,
                      QStringLiteral("Tipo di interruzione non gestito: %1").arg(nTipo));
    const std::size_t b = m_doc->BlockAt(m_start);
    const auto& para = m_doc->m_blocks[b].paragraph;
    const int start = m_doc->BlockStart(b);
    const int len = para ? static_cast<int>(para->Text.size()) : 0;
    if (!para || m_end > start + len + 1)
        NonDisponibile(QStringLiteral("interruzione di pagina fuori da un paragrafo"));
    const int from = std::min(m_start - start, len);
    const int to = std::min(m_end - start, len);
    // Pictures in the replaced stretch go with it.
    const auto prima = para->Text.left(from).count(WdPara::kAncora);
    const auto tolte = para->Text.mid(from, to - from).count(WdPara::kAncora);
    para->Shapes.erase(para->Shapes.begin() + prima, para->Shapes.begin() + prima + tolte);
    para->Text.replace(from, to - from, QChar(u'\f'));
    para->Placeholder = false;
    m_doc->Changed(b);
    m_end = start + from + 1;
}

WdTable& WdRange::ConvertToTable(QChar cSeparatore) {
    std::vector<Span> spans;
    const std::size_t first = m_doc->BlockAt(m_start);
    const std::size_t last = m_doc->BlockAt(std::max(m_start, m_end - 1));
    std::size_t from = last + 1;
    std::size_t to = first;
    for (std::size_t b = first; b <= last; ++b) {
        const auto& block = m_doc->m_blocks[b];
        if (!block.paragraph)
            NonDisponibile(QStringLiteral("conversione di testo che contiene una tabella"));
        const int ps = m_doc->BlockStart(b);
        const int pe = ps + block.Length();
        if (ps < m_end && pe - 1 > m_start) {
            from = std::min(from, b);
            to = std::max(to, b);
        }
    }
    // Nothing but a mark: the paragraph of that mark.
    if (from > to) from = to = first;

    std::vector<std::vector<WdPara>> rows;
    std::size_t columns = 1;
    for (std::size_t b = from; b <= to; ++b) {
        const WdPara& para = *m_doc->m_blocks[b].paragraph;
        std::vector<WdPara> row;
        auto shape = para.Shapes.begin();
        for (const QString& part : para.Text.split(cSeparatore)) {
            WdPara cell;
            cell.Text = part;
            cell.Style = para.Style;
            cell.Alignment = para.Alignment;
            cell.KeepWithNext = para.KeepWithNext;
            cell.KeepTogether = para.KeepTogether;
            cell.SpaceBefore = para.SpaceBefore;
            const auto n = part.count(WdPara::kAncora);
            cell.Shapes.assign(shape, shape + n);
            shape += n;
            row.push_back(std::move(cell));
        }
        columns = std::max(columns, row.size());
        rows.push_back(std::move(row));
    }
    for (auto& row : rows) {
        while (row.size() < columns) {
            WdPara cell;
            cell.Style = row.front().Style;
            cell.Alignment = row.front().Alignment;
            row.push_back(std::move(cell));
        }
    }
    return m_doc->MakeTable(from, to, std::move(rows));
}

void WdRange::Select() const {
    m_doc->Application().Selection().SelectRange(m_doc, m_start, m_end);
}

} // namespace quadrello
