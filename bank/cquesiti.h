#pragma once

#include "cquesito.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IQuesitoSorter;

// An ordered list of shared question records, each also reachable by its key "cod" +
// Codice. Selection operations return new lists over the same records.
class cQuesiti {
  public:
    using Puntatore = std::shared_ptr<cQuesito>;

    // A new empty record with this Codice, appended. BankError if the Codice is taken.
    cQuesito& Add(std::int32_t nCodice);
    // Appends an existing record. BankError (list unchanged) if its Codice is taken.
    cQuesito& AddObject(Puntatore oQuesito);

    // Position from 1, or the key "cod" + Codice (any letter case). BankError when it
    // names no item.
    cQuesito& Item(std::int32_t nIndice) const;
    cQuesito& Item(std::string_view sChiave) const;
    Puntatore Shared(std::int32_t nIndice) const;
    // The item with this Codice, or nullptr.
    cQuesito* ItemByCodice(std::int32_t nCodice) const;
    Puntatore SharedByCodice(std::int32_t nCodice) const;

    std::int32_t Count() const { return static_cast<std::int32_t>(m_items.size()); }
    void Clear();

    // Enumeration yields the shared records in list order.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    std::int32_t NumRisposteLista = 0;

    // One digit per item: RispostaData / RispostaCorretta (0 for a value outside 0-9).
    std::string RisposteDate() const;
    std::string RisposteCorrette() const;
    // Item i gets the digit at position i. A text too short or a non-digit: BankError at
    // that item; the items before it keep their new values.
    void SetRisposteDate(std::string_view sValore);
    // Moves the correct answer of every answered item back to the stored position.
    void SetRisposteCorretteFix(std::string_view sValore);
    std::int32_t NumRisposteEsatte() const;

    cQuesiti GetFirstN(std::int32_t nQuanti) const;
    cQuesiti EliminaQuesitiAnnullati() const;
    // The items fit for a test of a bank with nNumRisposte answers (cQuesito::Utilizzabile).
    cQuesiti EliminaQuesitiInutilizzabili(std::int32_t nNumRisposte) const;
    // IDGazzetta within [PrimoID, UltimoID] (UltimoID <= 0 means 999999), not annulled.
    cQuesiti GetRangeGazzetta(std::int32_t nPrimoID, std::int32_t nUltimoID) const;
    // Items whose topic is that very object; nullptr: items without topic.
    cQuesiti FilterByArgomento(const cArgomento* oArgomento) const;
    // Random order (annulled items left out) or, with a strategy, grouped by its keys.
    cQuesiti GetRandomized(IQuesitoSorter* pSorter = nullptr) const;

    // Re-seeds from the time of day and shuffles every item with NumRisposteLista.
    void ShuffleAnswers();

  private:
    void Reserve(std::size_t n);
    // Appends an item of another list of this kind, whose codes are already distinct.
    void AppendDistinto(const Puntatore& oQuesito);
    // The key index, built when first needed: selections that only append never pay for it.
    const std::unordered_map<std::int32_t, std::size_t>& Indice() const;

    std::vector<Puntatore> m_items;
    mutable std::unordered_map<std::int32_t, std::size_t> m_byCodice;
    mutable bool m_indiceValido = true;
};
