#pragma once

#include "cargomento.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A bank's topic list, in order of first appearance, each topic also reachable by its
// name (any letter case). It owns its topics; questions refer to them.
class cArgomenti {
  public:
    using Puntatore = std::shared_ptr<cArgomento>;

    // The topic of that name (any letter case) if there is one, else a new topic with
    // Codice = Count() + 1.
    Puntatore Add(std::string_view sDescrizione);

    // Position from 1; BankError when it names no topic.
    Puntatore Item(std::int32_t nIndice) const;
    // Topic name, any letter case; BankError when it names no topic.
    Puntatore Item(std::string_view sDescrizione) const;
    // Empty instead of an error.
    Puntatore Find(std::int32_t nIndice) const;

    std::int32_t Count() const { return static_cast<std::int32_t>(m_items.size()); }
    void Clear();

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

  private:
    std::vector<Puntatore> m_items;
    std::unordered_map<std::string, std::size_t> m_byName; // lower-cased name -> index
};
