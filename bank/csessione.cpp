#include "csessione.h"

#include "selezionequesiti.h"
#include "textnumber.h"

namespace {

// Any of CR LF, CR or LF ends a line, and a final break adds no empty line, so "a\r\n\r\nb" gives
// "a", "" and "b".
std::vector<std::string_view> Righe(std::string_view s) {
    std::vector<std::string_view> righe;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n') continue;
        righe.push_back(s.substr(start, i - start));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < s.size()) righe.push_back(s.substr(start));
    return righe;
}

// Always yields at least one part: "1;2;" gives "1", "2" and "", and empty text gives one empty
// part.
std::vector<std::string> Dividi(std::string_view s, char sep) {
    std::vector<std::string> parti;
    for (;;) {
        const auto pos = s.find(sep);
        parti.emplace_back(s.substr(0, pos));
        if (pos == std::string_view::npos) return parti;
        s.remove_prefix(pos + 1);
    }
}

} // namespace

cSessione cSessione::Leggi(std::string_view sTesto) {
    cSessione s;
    const auto righe = Righe(sTesto);
    // Empty text leaves Esito as Illeggibile.
    if (righe.empty()) return s;
    if (righe[0] == kIntestazione)
        s.Vecchia = false;
    else if (righe[0] == kIntestazioneVecchia)
        s.Vecchia = true;
    else {
        s.Esito = eEsito::NonSessione;
        return s;
    }
    // A header alone is still Illeggibile, since Esito becomes Ok only once the line after the
    // header exists.
    if (righe.size() < 2) return s;

    // Each step records the first failure and stops; values read before it stay.
    const auto riga = [&](std::size_t n) -> const std::string_view* {
        // n counts from 1. Past the end, the first missing line is recorded, and every later call
        // also yields nothing.
        if (n <= righe.size()) return &righe[n - 1];
        if (s.Errore.empty())
            s.Errore = "il file termina alla riga " + std::to_string(righe.size());
        return nullptr;
    };
    // After an earlier failure nothing more is parsed. A failed field keeps its default, and only
    // its first 40 characters are quoted.
    const auto numero = [&](std::string_view testo, const char* cosa, std::int32_t& dove) {
        if (!s.Errore.empty()) return;
        if (const auto v = ParseInt32(testo))
            dove = *v;
        else
            s.Errore =
                std::string(cosa) + " non numerico: \"" + std::string(testo.substr(0, 40)) + "\"";
    };
    const auto vero = [&](std::string_view testo, const char* cosa, bool& dove) {
        if (!s.Errore.empty()) return;
        // Exact, case-sensitive match only.
        if (testo == "True" || testo == "False")
            dove = testo == "True";
        else
            s.Errore = std::string(cosa) + " non è True o False";
    };

    s.Esito = eEsito::Ok;
    std::size_t prossima = 3;
    if (s.Vecchia) {
        s.NomeFileBanca = std::string(righe[1]);
        if (const auto* r = riga(3)) numero(*r, "argomento", s.IndiceArgomento);
        s.RegistraErrate = true;
        prossima = 4;
    } else {
        s.Campi = Dividi(righe[1], '|');
        // The bank name is still taken when the third field exists, so callers can check it first;
        // no later line is read.
        if (s.Campi.size() < 10) {
            s.NomeFileBanca = s.Campi.size() > 2 ? s.Campi[2] : std::string();
            s.Errore = "la riga delle impostazioni ha " + std::to_string(s.Campi.size()) +
                       " campi invece di 10";
            return s;
        }
        s.NomeFileBanca = s.Campi[2];
        numero(s.Campi[1], "argomento", s.IndiceArgomento);
        numero(s.Campi[3], "ordine", s.Ordine);
        numero(s.Campi[4], "numero di quesiti", s.NumeroQuesiti);
        vero(s.Campi[5], "ordine delle risposte", s.NonMescolare);
        vero(s.Campi[6], "registrazione delle risposte errate", s.RegistraErrate);
        // Not an error by itself; only the order check below makes a missing value one.
        s.NumeroIniziale = ParseInt32(s.Campi[9]);
        // The start number decides which questions an official-order test holds.
        if (s.Errore.empty() && s.Ordine == OrdineGazzetta && !s.NumeroIniziale)
            s.Errore = "numero iniziale non numerico: \"" + s.Campi[9].substr(0, 40) + "\"";
    }
    if (const auto* r = riga(prossima)) numero(*r, "posizione", s.Posizione);
    if (const auto* r = riga(prossima + 1)) s.Codici = Dividi(*r, ';');
    if (const auto* r = riga(prossima + 2)) s.RisposteDate = std::string(*r);
    if (const auto* r = riga(prossima + 3)) s.RisposteCorrette = std::string(*r);
    // Line 7, only a recovery copy has it.
    if (!s.Vecchia && righe.size() > prossima + 3)
        s.Ripresa = LeggiRigaRipresa(righe[prossima + 3]);
    return s;
}

// 12 passed with 3725 seconds left gives "Ripresa|12|01:02:05", and hours are not capped at two
// digits. With no time limit the third field is left empty.
std::string cSessione::RigaRipresa(const cStatoRipresa& oStato) {
    std::string riga = std::string(kEtichettaRipresa) + "|" + std::to_string(oStato.Passate) + "|";
    if (oStato.SecondiRimasti < 0) return riga;
    const auto dueCifre = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return riga + dueCifre(oStato.SecondiRimasti / 3600) + ":" +
           dueCifre(oStato.SecondiRimasti / 60 % 60) + ":" + dueCifre(oStato.SecondiRimasti % 60);
}

// The inverse of RigaRipresa: it needs exactly three fields and a non-negative count. Minutes and
// seconds must be 0..59 and hours any non-negative number; any other text yields nothing.
std::optional<cSessione::cStatoRipresa> cSessione::LeggiRigaRipresa(std::string_view sRiga) {
    const auto campi = Dividi(sRiga, '|');
    if (campi.size() != 3 || campi[0] != kEtichettaRipresa) return std::nullopt;
    const auto passate = ParseInt32(campi[1]);
    if (!passate || *passate < 0) return std::nullopt;
    cStatoRipresa stato{*passate, -1};
    if (campi[2].empty()) return stato;
    const auto parti = Dividi(campi[2], ':');
    if (parti.size() != 3) return std::nullopt;
    const auto ore = ParseInt32(parti[0]), minuti = ParseInt32(parti[1]),
               secondi = ParseInt32(parti[2]);
    if (!ore || !minuti || !secondi || *ore < 0 || *minuti < 0 || *minuti > 59 || *secondi < 0 ||
        *secondi > 59)
        return std::nullopt;
    // Hours are widened first, so a large hour count cannot overflow 32 bits.
    stato.SecondiRimasti = std::int64_t{*ore} * 3600 + *minuti * 60 + *secondi;
    return stato;
}
