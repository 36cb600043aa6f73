#include "cargomenti.h"

#include "bankerror.h"

#include <algorithm>

namespace {

std::string Key(std::string_view s) {
    std::string k(s);
    std::transform(k.begin(), k.end(), k.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return k;
}

} // namespace

cArgomenti::Puntatore cArgomenti::Add(std::string_view sDescrizione) {
    auto key = Key(sDescrizione);
    if (const auto it = m_byName.find(key); it != m_byName.end()) return m_items[it->second];
    auto topic = std::make_shared<cArgomento>();
    topic->Codice = Count() + 1;
    topic->Descrizione = std::string(sDescrizione);
    m_byName.emplace(std::move(key), m_items.size());
    m_items.push_back(std::move(topic));
    return m_items.back();
}

cArgomenti::Puntatore cArgomenti::Find(std::int32_t nIndice) const {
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
