/*
 * Classifies each line by its three-character tag and makes exactly one sink call for it: AM and
 * NR lines go straight through, QI lines are split into their numeric fields, answer-field tags
 * reach Campo only once a QI line has been seen, and anything else is reported through Scartata.
 * ParseFile and ParseBytes build a fresh cParser for each read, so the QI counter restarts at
 * zero, and their handlers always return true, so the parser never stops a read. DescriviScarto
 * words each skip reason in English.
 */
#include "bankparser.h"

#include "bankreader.h"
#include "textnumber.h"

namespace BankParser {

void cParser::Riga(std::string_view sRiga, std::int64_t nRiga) {
    using namespace BankReader;
    const std::string_view tag = Tag(sRiga);
    const std::string_view value = Value(sRiga);

    if (tag == "AM:") {
        m_sink.Argomento(value, nRiga);
        return;
    }
    if (tag == "NR:") {
        // No value from ParseInt32 means a not-numeric skip; a number such as 0 or 6 means an
        // out-of-range skip; in both cases NumRisposte is not called.
        const auto n = ParseInt32(value);
        if (!n)
            m_sink.Scartata(eScarto::NRNonNumerico, sRiga, nRiga);
        else if (*n < 1 || *n > 5)
            m_sink.Scartata(eScarto::NRFuoriIntervallo, sRiga, nRiga);
        else
            m_sink.NumRisposte(*n, nRiga);
        return;
    }
    if (tag == "QI:") {
        CampiQI campi;
        // The slots follow the field order of the QI line, so field i lands in slots[i].
        std::optional<std::int32_t>* slots[] = {&campi.IDGazzetta, &campi.Argomento,
                                                &campi.Difficolta, &campi.RispostaCorretta};
        std::string_view rest = value;
        // Every comma-separated field is counted, even past the fourth, but only the first four
        // are parsed: "7,2,,3" counts 4 with Difficolta from an empty field, "7,2" counts 2 and
        // leaves the last two slots empty, and an empty value still counts 1.
        for (int i = 0;; ++i) {
            const auto comma = rest.find(',');
            if (i < 4) *slots[i] = ParseInt32(rest.substr(0, comma));
            ++campi.NumeroCampi;
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        // Pre-incremented so the first QI line gets code 1; lines with bad fields are numbered
        // too.
        m_sink.Quesito(++m_contatoreQI, campi, nRiga);
        return;
    }

    // Answer lines are most of a bank: recognised first, by their characters.
    std::optional<eCampo> campo;
    // The size test matters because Tag returns a shorter line whole, so a line like "R1" falls
    // through to the unknown-tag skip.
    if (tag.size() == 3 && tag[2] == ':') {
        // Relies on R1 to R5 being consecutive in eCampo: "R3:" gives R1 plus 2.
        if (tag[0] == 'R' && tag[1] >= '1' && tag[1] <= '5')
            campo = static_cast<eCampo>(static_cast<int>(eCampo::R1) + (tag[1] - '1'));
        else if (tag == "QD:")
            campo = eCampo::QD;
        else if (tag == "HI:")
            campo = eCampo::HI;
        else if (tag == "LE:")
            campo = eCampo::LE;
        else if (tag == "NO:")
            campo = eCampo::NO;
        else if (tag == "IM:")
            campo = eCampo::IM;
    }
    if (campo) {
        if (m_contatoreQI == 0)
            m_sink.Scartata(eScarto::PrimaDiQI, sRiga, nRiga);
        else
            m_sink.Campo(*campo, value, nRiga);
        return;
    }
    m_sink.Scartata(eScarto::TagSconosciuto, sRiga, nRiga);
}

void cParser::RigaLunga(std::string_view sInizio, std::int64_t nRiga) {
    m_sink.Scartata(eScarto::TroppoLunga, sInizio, nRiga);
}

namespace {

// Binds one parser to the sink for the whole read; the long-line length argument is not used.
template <class fLeggi> BankReader::eEsito Analizza(ISink& sink, fLeggi leggi) {
    cParser parser(sink);
    return leggi(
        [&](std::string_view riga, std::int64_t numero) {
            parser.Riga(riga, numero);
            return true;
        },
        [&](std::string_view inizio, std::uint64_t, std::int64_t numero) {
            parser.RigaLunga(inizio, numero);
            return true;
        });
}

} // namespace

BankReader::eEsito ParseFile(const std::string& sNomeFile, ISink& sink,
                             const BankReader::cOpzioni& opzioni) {
    return Analizza(sink, [&](const auto& fRiga, const auto& fLunga) {
        return BankReader::ForEachLine(sNomeFile, fRiga, fLunga, opzioni);
    });
}

BankReader::eEsito ParseBytes(std::string_view sDati, ISink& sink,
                              const BankReader::cOpzioni& opzioni) {
    return Analizza(sink, [&](const auto& fRiga, const auto& fLunga) {
        return BankReader::ForEachLineInBytes(sDati, fRiga, fLunga, opzioni);
    });
}

std::string_view DescriviScarto(eScarto motivo) {
    switch (motivo) {
    case eScarto::TagSconosciuto:
        return "unknown tag";
    case eScarto::PrimaDiQI:
        return "question line before any QI line";
    case eScarto::NRNonNumerico:
        return "NR value is not a number";
    case eScarto::NRFuoriIntervallo:
        return "NR value outside 1-5";
    case eScarto::TroppoLunga:
        return "line longer than 1 MiB";
    }
    // Reached only for a value outside the listed enumerators.
    return "skipped";
}

} // namespace BankParser
