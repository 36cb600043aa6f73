#include "cquesiti.h"

#include "bankerror.h"
#include "iquesitosorter.h"
#include "modrandom.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Fixed-width text columns, padded with spaces on the right.
template <std::size_t N> std::array<char, N> Column(std::string_view s) {
    std::array<char, N> col;
    col.fill(' ');
    std::memcpy(col.data(), s.data(), std::min(N, s.size()));
    return col;
}

std::int32_t DigitAt(std::string_view sValore, std::size_t i, const char* sOperazione) {
    if (i >= sValore.size() || sValore[i] < '0' || sValore[i] > '9')
        throw BankError(std::string("cQuesiti.") + sOperazione + ": no digit for item " +
                        std::to_string(i + 1));
    return sValore[i] - '0';
}

} // namespace

cQuesito& cQuesiti::Add(std::int32_t nCodice) {
    auto oQuesito = std::make_shared<cQuesito>();
    oQuesito->Codice = nCodice;
    return AddObject(std::move(oQuesito));
}

cQuesito& cQuesiti::AddObject(Puntatore oQuesito) {
    if (!oQuesito) throw BankError("cQuesiti.AddObject: no record");
    const auto [it, inserted] = m_byCodice.emplace(oQuesito->Codice, m_items.size());
    if (!inserted)
        throw BankError("cQuesiti.AddObject: duplicate key cod" + std::to_string(oQuesito->Codice));
    m_items.push_back(std::move(oQuesito));
    return *m_items.back();
}

cQuesiti::Puntatore cQuesiti::Shared(std::int32_t nIndice) const {
    if (nIndice < 1 || nIndice > Count())
        throw BankError("cQuesiti.Item: no item at position " + std::to_string(nIndice));
    return m_items[static_cast<std::size_t>(nIndice - 1)];
}

cQuesito& cQuesiti::Item(std::int32_t nIndice) const {
    return *Shared(nIndice);
}

cQuesito& cQuesiti::Item(std::string_view sChiave) const {
    const std::string key = Lower(sChiave);
    if (key.size() > 3 && key.compare(0, 3, "cod") == 0) {
        std::int32_t codice = 0;
        const char* first = key.data() + 3;
        const char* last = key.data() + key.size();
        const auto [end, ec] = std::from_chars(first, last, codice);
        // Only the exact key form "cod" + decimal names an item.
        if (ec == std::errc{} && end == last && key == "cod" + std::to_string(codice))
            if (auto* oQuesito = ItemByCodice(codice)) return *oQuesito;
    }
    throw BankError("cQuesiti.Item: no item with key " + std::string(sChiave));
}

cQuesito* cQuesiti::ItemByCodice(std::int32_t nCodice) const {
    const auto it = m_byCodice.find(nCodice);
    return it == m_byCodice.end() ? nullptr : m_items[it->second].get();
}

cQuesiti::Puntatore cQuesiti::SharedByCodice(std::int32_t nCodice) const {
    const auto it = m_byCodice.find(nCodice);
    return it == m_byCodice.end() ? nullptr : m_items[it->second];
}

void cQuesiti::Reserve(std::size_t n) {
    m_items.reserve(n);
    m_byCodice.reserve(n);
}

void cQuesiti::Clear() {
    m_items.clear();
    m_byCodice.clear();
}

std::string cQuesiti::RisposteDate() const {
    std::string s;
    for (const auto& q : m_items)
        s += std::to_string(q->RispostaData);
    return s;
}

std::string cQuesiti::RisposteCorrette() const {
    std::string s;
    for (const auto& q : m_items)
        s += std::to_string(q->RispostaCorretta);
    return s;
}

void cQuesiti::SetRisposteDate(std::string_view sValore) {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->RispostaData = DigitAt(sValore, i, "RisposteDate");
}

void cQuesiti::SetRisposteCorretteFix(std::string_view sValore) {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const std::int32_t c = DigitAt(sValore, i, "RisposteCorretteFix");
        cQuesito& q = *m_items[i];
        if (q.RispostaCorretta == c || q.RispostaData == 0) continue;
        // Positions outside the answer slots cannot be swapped; the item keeps its answers.
        if (c < 1 || c > cQuesito::kMaxRisposte || q.RispostaCorretta < 1 ||
            q.RispostaCorretta > cQuesito::kMaxRisposte)
            continue;
        std::string corretta = q.Risposta(q.RispostaCorretta);
        q.SetRisposta(q.RispostaCorretta, q.Risposta(c));
        q.SetRisposta(c, std::move(corretta));
        q.RispostaCorretta = c;
    }
}

std::int32_t cQuesiti::NumRisposteEsatte() const {
    return static_cast<std::int32_t>(
        std::count_if(m_items.begin(), m_items.end(),
                      [](const auto& q) { return q->RispostaData == q->RispostaCorretta; }));
}

cQuesiti cQuesiti::GetFirstN(std::int32_t nQuanti) const {
    cQuesiti out;
    out.Reserve(static_cast<std::size_t>(std::clamp(nQuanti, 0, Count())));
    for (std::int32_t i = 0; i < std::min(nQuanti, Count()); ++i)
        out.AddObject(m_items[static_cast<std::size_t>(i)]);
    return out;
}

cQuesiti cQuesiti::EliminaQuesitiAnnullati() const {
    cQuesiti out;
    out.Reserve(m_items.size());
    for (const auto& q : m_items)
        if (!q->Annullato()) out.AddObject(q);
    return out;
}

cQuesiti cQuesiti::GetRangeGazzetta(std::int32_t nPrimoID, std::int32_t nUltimoID) const {
    if (nUltimoID <= 0) nUltimoID = 999999;
    cQuesiti out;
    out.Reserve(m_items.size());
    for (const auto& q : m_items)
        if (q->IDGazzetta >= nPrimoID && q->IDGazzetta <= nUltimoID && !q->Annullato())
            out.AddObject(q);
    return out;
}

cQuesiti cQuesiti::FilterByArgomento(const cArgomento* oArgomento) const {
    cQuesiti out;
    out.Reserve(m_items.size());
    for (const auto& q : m_items)
        if (q->Argomento.get() == oArgomento) out.AddObject(q);
    return out;
}

cQuesiti cQuesiti::GetRandomized(IQuesitoSorter* pSorter) const {
    ModRandom::Randomize();

    struct Riga {
        std::array<char, 16> order; // only with a strategy
        std::array<char, 8> random;
        std::int32_t codice;
    };
    std::vector<Riga> righe;
    righe.reserve(m_items.size());
    for (const auto& q : m_items) {
        if (!pSorter && q->Annullato()) continue;
        Riga riga{};
        // Five zero-filled digits (00000 to 99000), then spaces.
        auto r = std::lround(ModRandom::Rnd() * 99000.0);
        riga.random.fill(' ');
        for (int d = 4; d >= 0; --d, r /= 10) riga.random[static_cast<std::size_t>(d)] = static_cast<char>('0' + r % 10);
        riga.order = Column<16>(pSorter ? pSorter->GetOrder(*q) : std::string());
        riga.codice = q->Codice;
        righe.push_back(riga);
    }

    std::sort(righe.begin(), righe.end(), [](const Riga& a, const Riga& b) {
        if (const int c = std::memcmp(a.order.data(), b.order.data(), a.order.size())) return c < 0;
        return std::memcmp(a.random.data(), b.random.data(), a.random.size()) < 0;
    });

    static const auto kSkip = Column<16>("_SKIP_");
    cQuesiti out;
    out.Reserve(righe.size());
    for (const auto& riga : righe) {
        if (pSorter && riga.order == kSkip) continue;
        const auto it = m_byCodice.find(riga.codice);
        if (it != m_byCodice.end()) out.AddObject(m_items[it->second]);
    }
    return out;
}

void cQuesiti::ShuffleAnswers() {
    ModRandom::Randomize();
    for (const auto& q : m_items)
        q->ShuffleAnswers(NumRisposteLista);
}
