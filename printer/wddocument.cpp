#include "wddocument.h"

#include <algorithm>

namespace quadrello {

int WdDocument::Block::Length() const {
    return paragraph ? static_cast<int>(paragraph->Text.size()) + 1 : table->Length();
}

const QStringList& WdDocument::PropertyNames() {
    static const QStringList names{QStringLiteral("Title"),      QStringLiteral("Subject"),
                                   QStringLiteral("Author"),     QStringLiteral("Keywords"),
                                   QStringLiteral("Comments"),   QStringLiteral("Category"),
                                   QStringLiteral("Last author")};
    return names;
}

WdDocument::WdDocument(WdApplication* pApp)
    : m_app(pApp), m_created(QDateTime::currentDateTimeUtc()) {
    auto first = std::make_shared<WdPara>();
    first->Placeholder = true;
    first->BlockIndex = 0;
    m_blocks.push_back(Block{std::move(first), nullptr});
}

WdDocumentProperty& WdDocument::BuiltInDocumentProperties(const QString& sNome) {
    for (const auto& name : PropertyNames())
        if (name.compare(sNome, Qt::CaseInsensitive) == 0) return m_properties[name];
    throw cErrore(cErrore::kArgomentoNonValido,
                  QStringLiteral("Proprietà del documento sconosciuta: %1").arg(sNome));
}

const QString& WdDocument::Property(const QString& sNome) const {
    static const QString empty;
    const auto it = m_properties.find(sNome);
    return it == m_properties.end() ? empty : it->second.Value();
}

int WdDocument::BlockStart(std::size_t nBlocco) const {
    if (m_starts.size() < m_blocks.size()) m_starts.resize(m_blocks.size());
    if (m_validStarts == 0 && !m_blocks.empty()) {
        m_starts[0] = 0;
        m_validStarts = 1;
    }
    while (m_validStarts <= nBlocco) {
        m_starts[m_validStarts] =
            m_starts[m_validStarts - 1] + m_blocks[m_validStarts - 1].Length();
        ++m_validStarts;
    }
    return m_starts[nBlocco];
}

int WdDocument::End() const {
    const std::size_t last = m_blocks.size() - 1;
    return BlockStart(last) + m_blocks[last].Length();
}

std::size_t WdDocument::BlockAt(int nPos) const {
    const std::size_t last = m_blocks.size() - 1;
    BlockStart(last);
    const auto it = std::upper_bound(
        m_starts.begin(), m_starts.begin() + static_cast<std::ptrdiff_t>(last + 1), nPos);
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, it - m_starts.begin() - 1));
}

std::shared_ptr<WdPara> WdDocument::InsertParagraph(std::size_t nPrima) {
    auto para = std::make_shared<WdPara>();
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(nPrima), Block{para, nullptr});
    m_validStarts = std::min(m_validStarts, nPrima);
    Renumber(nPrima);
    return para;
}

void WdDocument::Renumber(std::size_t nDa) {
    for (std::size_t i = nDa; i < m_blocks.size(); ++i)
        if (m_blocks[i].paragraph) m_blocks[i].paragraph->BlockIndex = static_cast<int>(i);
}

WdTable& WdDocument::MakeTable(std::size_t nPrimo, std::size_t nUltimo,
                               std::vector<std::vector<WdPara>> celle) {
    for (std::size_t i = nPrimo; i <= nUltimo; ++i)
        m_blocks[i].paragraph->BlockIndex = -1;
    auto table = std::make_unique<WdTable>(this, std::move(celle));
    WdTable& ref = *table;
    m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(nPrimo + 1),
                   m_blocks.begin() + static_cast<std::ptrdiff_t>(nUltimo + 1));
    m_blocks[nPrimo] = Block{nullptr, std::move(table)};
    m_validStarts = std::min(m_validStarts, nPrimo);
    // The document always ends with a paragraph.
    if (nPrimo + 1 == m_blocks.size()) InsertParagraph(m_blocks.size())->Placeholder = true;
    Renumber(nPrimo);
    return ref;
}

std::size_t WdDocument::BlockOf(const WdTable* pTable) const {
    for (std::size_t i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i].table.get() == pTable) return i;
    throw cErrore(cErrore::kElementoInesistente, QStringLiteral("La tabella non esiste più"));
}

} // namespace quadrello
