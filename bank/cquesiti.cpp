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
    Indice();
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
    const auto it = Indice().find(nCodice);
    return it == m_byCodice.end() ? nullptr : m_items[it->second].get();
}

cQuesiti::Puntatore cQuesiti::SharedByCodice(std::int32_t nCodice) const {
    const auto it = Indice().find(nCodice);
    return it == m_byCodice.end() ? nullptr : m_items[it->second];
}

void cQuesiti::Reserve(std::size_t n) {
    m_items.reserve(n);
}

void cQuesiti::AppendDistinto(const Puntatore& oQuesito) {
    m_items.push_back(oQuesito);
    m_indiceValido = false;
}

const std::unordered_map<std::int32_t, std::size_t>& cQuesiti::Indice() const {
    if (!m_indiceValido) {
        m_byCodice.clear();
        m_byCodice.reserve(m_items.size());
        for (std::size_t i = 0; i < m_items.size(); ++i)
            m_byCodice.emplace(m_items[i]->Codice, i);
        m_indiceValido = true;
    }
    return m_byCodice;
}

void cQuesiti::Clear() {
    m_items.clear();
    m_byCodice.clear();
    m_indiceValido = true;
}

namespace {

// One digit per question, whatever the number: a value of two characters (10, -1) would
// shift the digits of every later question. A value no digit holds is written as 0.
char Cifra(std::int32_t n) {
    return n >= 0 && n <= 9 ? static_cast<char>('0' + n) : '0';
}

} // namespace

std::string cQuesiti::RisposteDate() const {
    std::string s;
    s.reserve(m_items.size());
    for (const auto& q : m_items)
        s += Cifra(q->RispostaData);
    return s;
}

std::string cQuesiti::RisposteCorrette() const {
    std::string s;
    s.reserve(m_items.size());
    for (const auto& q : m_items)
        s += Cifra(q->RispostaCorretta);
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
        out.AppendDistinto(m_items[static_cast<std::size_t>(i)]);
    return out;
}

cQuesiti cQuesiti::EliminaQuesitiAnnullati() const {
    cQuesiti out;
    out.Reserve(m_items.size());
    for (const auto& q : m_items)
        if (!q->Annullato()) out.AppendDistinto(q);
    return out;
}

cQuesiti cQuesiti::EliminaQuesitiInutilizzabili(std::int32_t nNumRisposte) const {
    cQuesiti out;
    out.Reserve(m_items.size());
    for (const auto& q : m_items)
        if (q->Utilizzabile(nNumRisposte)) out.AppendDistinto(q);
    return out;
}

cQuesiti cQuesiti::GetRangeGazzetta(std::int32_t nPrimoID, std::int32_t nUltimoID) const {
    if (nUltimoID <= 0) nUltimoID = 999999;
    cQuesiti out;
    out.Reserve(m_items.size());
    for (const auto& q : m_items)
        if (q->IDGazzetta >= nPrimoID && q->IDGazzetta <= nUltimoID && !q->Annullato())
            out.AppendDistinto(q);
    return out;
}

cQuesiti cQuesiti::FilterByArgomento(const cArgomento* oArgomento) const {
    cQuesiti out;
    out.Reserve(m_items.size());
    for (const auto& q : m_items)
        if (q->Argomento.get() == oArgomento) out.AppendDistinto(q);
    return out;
}

cQuesiti cQuesiti::GetRandomized(IQuesitoSorter* pSorter) const {
    ModRandom::Randomize();

    // One row per item: the strategy's key (16 characters, blank-padded) and the random
    // number (five zero-filled digits), compared as text. Both are packed big-endian into
    // integers, which compare exactly as the texts do; the row keeps the item's position.
    struct Riga {
        std::uint64_t order1, order2;
        std::uint32_t random;
        std::uint32_t indice;
    };
    const auto pack = [](const std::array<char, 16>& col, std::size_t from) {
        std::uint64_t v = 0;
        for (std::size_t k = 0; k < 8; ++k)
            v = (v << 8) | static_cast<unsigned char>(col[from + k]);
        return v;
    };
    static const auto kSkip = Column<16>("_SKIP_");
    std::vector<Riga> righe;
    righe.reserve(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const cQuesito& q = *m_items[i];
        if (!pSorter && q.Annullato()) continue;
        Riga riga{};
        riga.random = static_cast<std::uint32_t>(std::lround(ModRandom::Rnd() * 99000.0));
        riga.indice = static_cast<std::uint32_t>(i);
        if (pSorter) {
            const auto order = Column<16>(pSorter->GetOrder(q));
            if (order == kSkip) continue;
            riga.order1 = pack(order, 0);
            riga.order2 = pack(order, 8);
        }
        righe.push_back(riga);
    }

    std::sort(righe.begin(), righe.end(), [](const Riga& a, const Riga& b) {
        if (a.order1 != b.order1) return a.order1 < b.order1;
        if (a.order2 != b.order2) return a.order2 < b.order2;
        return a.random < b.random;
    });

    cQuesiti out;
    out.Reserve(righe.size());
    for (const auto& riga : righe)
        out.AppendDistinto(m_items[riga.indice]);
    return out;
}

void cQuesiti::ShuffleAnswers() {
    ModRandom::Randomize();
    for (const auto& q : m_items)
        q->ShuffleAnswers(NumRisposteLista);
}
