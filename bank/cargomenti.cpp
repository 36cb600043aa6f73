/*
 * Keeps the topics in a vector in order of addition, with a map from each case-folded name to its
 * vector index. Because Add returns the existing entry when a name matches in any letter case,
 * each topic's Codice equals its position from 1. Find returns null for a position that names no
 * topic, while Item throws BankError. Clear empties both containers together, since the map's
 * values are only meaningful as indices into the vector.
 */
#include "cargomenti.h"

#include "bankerror.h"

#include <array>

namespace {

// Letter case folded across the whole Windows-1252 alphabet: A-Z, the accented capitals
// À-Þ (not ×, whose place in the lower half holds ÷), and Š, Œ, Ž, Ÿ.
constexpr std::array<unsigned char, 256> TabellaMinuscole() {
    // Starts as the identity, so every byte that the loops and assignments below leave alone maps
    // to itself.
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = static_cast<unsigned char>(c + 0x20);
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) t[c] = static_cast<unsigned char>(c + 0x20);
    t[0x8A] = 0x9A; // Š š
    t[0x8C] = 0x9C; // Œ œ
    t[0x8E] = 0x9E; // Ž ž
    t[0x9F] = 0xFF; // Ÿ ÿ
    return t;
}
constexpr auto kMinuscole = TabellaMinuscole();

// Folds byte by byte through the table, so the key always has the same length as the name.
std::string Key(std::string_view s) {
    std::string k(s);
    for (auto& c : k)
        c = static_cast<char>(kMinuscole[static_cast<unsigned char>(c)]);
    return k;
}

} // namespace

cArgomenti::Puntatore cArgomenti::Add(std::string_view sDescrizione) {
    auto key = Key(sDescrizione);
    // A name that is already known returns its first topic, and that topic keeps the spelling it
    // was first added with.
    if (const auto it = m_byName.find(key); it != m_byName.end()) return m_items[it->second];
    auto topic = std::make_shared<cArgomento>();
    // Count() + 1 is read before push_back, so it is the new topic's position: the third topic
    // gets 3.
    topic->Codice = Count() + 1;
    topic->Descrizione = std::string(sDescrizione);
    // m_items.size() is taken before push_back, so it is the index the topic is about to occupy.
    m_byName.emplace(std::move(key), m_items.size());
    m_items.push_back(std::move(topic));
    return m_items.back();
}

cArgomenti::Puntatore cArgomenti::Find(std::int32_t nIndice) const {
    // With 3 topics, 0 and 4 both give null and 1 to 3 give entries 0 to 2.
    if (nIndice < 1 || nIndice > Count()) return nullptr;
    return m_items[static_cast<std::size_t>(nIndice - 1)];
}

cArgomenti::Puntatore cArgomenti::Item(std::int32_t nIndice) const {
    if (auto topic = Find(nIndice)) return topic;
    throw BankError("cArgomenti: no topic at position " + std::to_string(nIndice));
}

cArgomenti::Puntatore cArgomenti::Item(std::string_view sDescrizione) const {
    const auto it = m_byName.find(Key(sDescrizione));
    if (it == m_byName.end())
        throw BankError("cArgomenti: no topic named " + std::string(sDescrizione));
    return m_items[it->second];
}

void cArgomenti::Clear() {
    m_items.clear();
    m_byName.clear();
}
