#pragma once

#include "bankreader.h"
#include "cargomenti.h"
#include "cquesiti.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A question bank in memory: topics, the master list of questions (which owns the
// records) and the answer count. Reads and writes the tagged bank file.
class cDocumento {
  public:
    cDocumento() { Clear(); }

    const cArgomenti& Argomenti() const { return m_argomenti; }
    cArgomenti& Argomenti() { return m_argomenti; }
    const cQuesiti& Quesiti() const { return m_quesiti; }
    cQuesiti& Quesiti() { return m_quesiti; }

    std::int32_t NumRisposte() const { return m_numRisposte; }
    // Also sets the master list's answer count. Outside 1-5: BankError, nothing changed.
    void SetNumRisposte(std::int32_t nValore);

    // Replaces the whole content by the bank file's. A file that cannot be read leaves
    // the document empty; bad lines and fields are skipped. bSenzaTesti keeps topics,
    // answer count and the numbers of the QI lines only (for drawing without showing).
    // Never throws: memory running out while reading also leaves the document empty.
    BankReader::eEsito LoadFromText(const std::string& sNomeFile, bool bSenzaTesti = false,
                                    const BankReader::cOpzioni& opzioni = {});
    // The same from the bytes of a bank file.
    BankReader::eEsito LoadFromBytes(std::string_view sDati, bool bSenzaTesti = false,
                                     const BankReader::cOpzioni& opzioni = {});
    // Replaces the topic list by the file's topic block; questions stay.
    void LoadArgomentiFromText(const std::string& sNomeFile);
    void LoadArgomentiFromBytes(std::string_view sDati);
    // Writes the bank in the writer's order, replacing the file only once all of it is on
    // disk. False on any failure (and then the old file, if any, is left as it was).
    bool SaveToFile(const std::string& sNomeFile) const;
    // The bytes SaveToFile writes. False, with sOut unspecified, when the bank cannot be
    // written: a question without topic, or a value holding a line end.
    bool SaveToBytes(std::string& sOut) const;
    // The same, handed out in pieces to fScrivi (false from it stops the writing).
    bool Scrivi(const std::function<bool(std::string_view)>& fScrivi) const;

    // Official numbers of the first and last question of the topic's first contiguous
    // run; both 0 when it has none.
    void GetRangePerArgomento(const cArgomento* oArgomento, std::int32_t& nPrimoID,
                              std::int32_t& nUltimoID) const;

    void Clear();

    // Creates the bank's statistics file at sNomeFile: one zero record per question,
    // replacing any file there (and dropping any journal of the old one). Each step goes on
    // when the one before failed.
    void InitializeRecordBase(const std::string& sNomeFile) const;

  private:
    cArgomenti m_argomenti;
    cQuesiti m_quesiti;
    std::int32_t m_numRisposte = 4;
};
