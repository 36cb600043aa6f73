#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A moment of the activity log: the civil day (days since 1970-01-01) and the second of
// that day. Compared as written in the log, local time.
struct cMomento {
    std::int32_t Giorno = 0;
    std::int32_t Secondi = 0;
    bool operator==(const cMomento&) const = default;
};

// Which of two numbers comes first in a date like 03/04/2024 when neither is above 12.
enum class eOrdineData { GiornoMese, MeseGiorno };

// The date and time text the trainer writes at the head of each log line: the locale's
// short date with a four-digit year ("03/12/2009", "12/3/2009", "03.12.2009",
// "2009-12-03", "3 Dec 2009", ...) and the time "18:09:05" (or "18.09.05"). Nothing
// when the text is not such a moment.
std::optional<cMomento> LeggiMomento(std::string_view sTesto, eOrdineData eOrdine);
// The civil day of a date, and back (year, month 1-12, day 1-31).
std::int32_t GiornoCivile(int nAnno, unsigned nMese, unsigned nGiorno);
void DataCivile(std::int32_t nGiorno, int& nAnno, unsigned& nMese, unsigned& nGiornoMese);

// One test started, as its log line says (the settings line behind "DOM:").
struct cTestLog {
    cMomento Momento;
    std::int32_t Argomento = 0; // 0 all topics, k the k-th topic
    std::int32_t Ordine = -1;   // order code; -1 when the field is not a number
    std::int32_t Numero = -1;   // number of questions, 0 all; -1 when not a number
    std::size_t Riga = 0;       // line number in the log, from 1
};

// One answer given in the runner.
struct cRispostaLog {
    cMomento Momento;
    std::int32_t Codice = 0; // the question's record number in its bank
    bool Esatta = false;
    std::int32_t Test = -1; // index into Test of the test it belongs to; -1 before any
};

// The activity log of one bank read into tests and answers. The trainer writes two kinds
// of line, both behind "DOM:": a test line (ten fields joined by "|": date and time, topic,
// bank file name, order, number, keep-order, record-wrong, hours, minutes, first number)
// and an answer line (three fields: date and time, question code, "1" right or "0"
// wrong). Lines of neither form are skipped and counted; so are the lines of another
// bank: a test line that names another bank file, and the answer lines that follow it up
// to the next test line of this bank. Never throws on its input.
class cLogAttivita {
  public:
    struct cOpzioni {
        // The bank file name (no folder) whose lines are wanted, any letter case; empty
        // takes every line.
        std::string Banca;
        eOrdineData Ordine = eOrdineData::GiornoMese;
    };

    std::vector<cTestLog> Test;
    std::vector<cRispostaLog> Risposte; // in log order
    std::size_t RigheNonRiconosciute = 0;
    std::size_t RigheAltroProfilo = 0;
    std::size_t PrimaRigaNonRiconosciuta = 0; // line number, 0 when every line was understood
    bool FileTrovato = false;                 // LeggiFile only

    // The log's bytes (Windows-1252 text, CR LF or LF line ends).
    static cLogAttivita Leggi(std::string_view sTesto, const cOpzioni& oOpzioni);
    // The log file; a missing or unreadable file gives an empty log with FileTrovato false.
    static cLogAttivita LeggiFile(const std::string& sPercorso, const cOpzioni& oOpzioni);
};
