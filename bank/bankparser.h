#pragma once

#include "bankreader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The reading rules of the bank file, shared by the document loader and `vrbank check`:
// the parser decides what each line means and hands it to a sink.
namespace BankParser {

enum class eCampo { QD, NO, LE, HI, IM, R1, R2, R3, R4, R5 };

enum class eScarto {
    TagSconosciuto, // not one of the tags, letter case included
    PrimaDiQI,      // a question line before the first QI line
    NRNonNumerico,
    NRFuoriIntervallo, // outside 1-5: the record has five answer slots
    TroppoLunga,       // longer than BankReader::kRigaMassima: not text of a bank
};

struct CampiQI {
    std::optional<std::int32_t> IDGazzetta, Argomento, Difficolta, RispostaCorretta;
    std::int32_t NumeroCampi = 0;
};

class ISink {
  public:
    virtual ~ISink() = default;
    virtual void Argomento(std::string_view sNome, std::int64_t nRiga) = 0;
    virtual void NumRisposte(std::int32_t nValore, std::int64_t nRiga) = 0;
    // nCodice counts every QI line from 1, bad ones included.
    virtual void Quesito(std::int32_t nCodice, const CampiQI& campi, std::int64_t nRiga) = 0;
    virtual void Campo(eCampo campo, std::string_view sValore, std::int64_t nRiga) = 0;
    virtual void Scartata(eScarto, std::string_view, std::int64_t) {}
};

// Parses one line (without its line end).
class cParser {
  public:
    explicit cParser(ISink& sink) : m_sink(sink) {}
    void Riga(std::string_view sRiga, std::int64_t nRiga);
    // A line over the length limit, of which only the first bytes were kept.
    void RigaLunga(std::string_view sInizio, std::int64_t nRiga);

  private:
    ISink& m_sink;
    std::int32_t m_contatoreQI = 0;
};

// Reads the whole file (or the bytes) through the sink; never throws.
BankReader::eEsito ParseFile(const std::string& sNomeFile, ISink& sink,
                             const BankReader::cOpzioni& opzioni = {});
BankReader::eEsito ParseBytes(std::string_view sDati, ISink& sink,
                              const BankReader::cOpzioni& opzioni = {});

std::string_view DescriviScarto(eScarto motivo);

} // namespace BankParser
