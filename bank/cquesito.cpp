#include "cquesito.h"

#include "bankerror.h"
#include "modencoding.h"
#include "modrandom.h"
#include "textnumber.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace {

void CheckLettera(std::int32_t nLettera) {
    if (nLettera < 1 || nLettera > cQuesito::kMaxRisposte)
        throw BankError("cQuesito: answer number out of range: " + std::to_string(nLettera));
}

void AssignNumber(std::int32_t& member, std::string_view field) {
    if (const auto value = ParseInt32(field)) member = *value;
}

} // namespace

const std::string& cQuesito::Risposta(std::int32_t nLettera) const {
    CheckLettera(nLettera);
    return m_risposte[static_cast<std::size_t>(nLettera - 1)];
}

void cQuesito::SetRisposta(std::int32_t nLettera, std::string sValore) {
    CheckLettera(nLettera);
    m_risposte[static_cast<std::size_t>(nLettera - 1)] = std::move(sValore);
}

std::string cQuesito::Serial() const {
    const char nul = '\0';
    std::string s = std::to_string(Codice);
    s += nul;
    s += Descrizione;
    s += nul;
    s += std::to_string(RispostaCorretta);
    s += nul;
    s += std::to_string(RispostaData);
    s += nul;
    s += std::to_string(Difficolta);
    for (const auto& risposta : m_risposte) {
        s += nul;
        s += risposta;
    }
    s += nul;
    s += std::to_string(IDGazzetta);
    return s;
}

void cQuesito::SetSerial(const std::string& sValore) {
    std::vector<std::string_view> fields;
    std::string_view rest(sValore);
    for (;;) {
        const auto pos = rest.find('\0');
        fields.push_back(rest.substr(0, pos));
        if (pos == std::string_view::npos) break;
        rest.remove_prefix(pos + 1);
    }
    const auto field = [&](std::size_t i) -> const std::string_view* {
        return i < fields.size() ? &fields[i] : nullptr;
    };
    if (auto f = field(0)) AssignNumber(Codice, *f);
    if (auto f = field(1)) Descrizione = std::string(*f);
    if (auto f = field(2)) AssignNumber(RispostaCorretta, *f);
    if (auto f = field(3)) AssignNumber(RispostaData, *f);
    if (auto f = field(4)) AssignNumber(Difficolta, *f);
    for (std::size_t k = 0; k < m_risposte.size(); ++k)
        if (auto f = field(5 + k)) m_risposte[k] = std::string(*f);
    if (auto f = field(10)) AssignNumber(IDGazzetta, *f);
}

std::unique_ptr<cQuesito> cQuesito::GetClone() const {
    auto clone = std::make_unique<cQuesito>();
    clone->SetSerial(Serial());
    return clone;
}

void cQuesito::ShuffleAnswers(std::int32_t nNumRisposte) {
    if (nNumRisposte <= 0) return;
    const std::int32_t n = std::min(nNumRisposte, kMaxRisposte);
    // The answers, correct and given answer as they were before the shuffle; a used-flag
    // per old answer.
    auto prima = std::move(m_risposte);
    m_risposte = {};
    for (std::int32_t k = n; k < kMaxRisposte; ++k)
        m_risposte[static_cast<std::size_t>(k)] = std::move(prima[static_cast<std::size_t>(k)]);
    const std::int32_t corretta = RispostaCorretta;
    const std::int32_t data = RispostaData;
    std::array<bool, kMaxRisposte + 1> used{};
    for (std::int32_t p = 1; p <= n; ++p) {
        std::int32_t k = 0;
        do {
            // floor(r * 256) mod 8 + 1; r >= 0, so truncation is the floor.
            k = static_cast<std::int32_t>(ModRandom::Rnd() * 256.0) % 8 + 1;
        } while (k > n || used[static_cast<std::size_t>(k)]);
        m_risposte[static_cast<std::size_t>(p - 1)] =
            std::move(prima[static_cast<std::size_t>(k - 1)]);
        used[static_cast<std::size_t>(k)] = true;
        if (corretta == k) RispostaCorretta = p;
        if (data == k) RispostaData = p;
    }
}

std::string cQuesito::VisualDescrizione() const {
    return ModEncoding::VisualText(Descrizione);
}
std::string cQuesito::VisualNote() const {
    return ModEncoding::VisualText(Note);
}
std::string cQuesito::VisualHint() const {
    return ModEncoding::VisualText(Hint);
}
std::string cQuesito::VisualBrano() const {
    return ModEncoding::VisualText(Brano);
}
std::string cQuesito::VisualRisposta(std::int32_t nLettera) const {
    return ModEncoding::VisualText(Risposta(nLettera));
}
