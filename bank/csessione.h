#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A session file read into its parts, without judging whether it fits the bank in use.
// Lines end in CR LF (LF or CR alone are accepted); texts are Windows-1252 bytes.
struct cSessione {
    static constexpr std::string_view kIntestazione = "verinto ORVALLE SaveFile";
    static constexpr std::string_view kIntestazioneVecchia = "__vr_dummyORVALLE SaveFile";

    enum class eEsito {
        Ok,
        NonSessione, // the first line is neither header
        Illeggibile, // shorter than the header and the bank name
    };

    eEsito Esito = eEsito::Illeggibile;
    bool Vecchia = false; // the older layout
    std::string NomeFileBanca;
    // The first failure found after the bank name (a missing line, a field that is not a
    // number or not a truth value), empty when none. Callers check the bank name first.
    std::string Errore;

    std::vector<std::string> Campi; // the settings line split at "|" (current layout)
    std::int32_t IndiceArgomento = 0;
    std::int32_t Ordine = 0;
    std::int32_t NumeroQuesiti = 0;
    // Field 9, the first official number of an "Originale come da gazzetta" test as it was
    // built; nothing when absent or not a number (an error only for that order).
    std::optional<std::int32_t> NumeroIniziale;
    bool NonMescolare = false;
    bool RegistraErrate = true;
    std::int32_t Posizione = 0;
    std::vector<std::string> Codici; // the code line split at ";" (the last element is empty)
    std::string RisposteDate;
    std::string RisposteCorrette;

    // A recovery copy is a session of the current layout with one more line, which readers
    // of sessions never reach: "Ripresa|" + the running score's denominator + "|" + the time
    // left as hh:mm:ss, empty when the test has no time limit.
    static constexpr std::string_view kEtichettaRipresa = "Ripresa";
    struct cStatoRipresa {
        std::int32_t Passate = 0;
        std::int64_t SecondiRimasti = -1; // -1: no time limit
        bool operator==(const cStatoRipresa&) const = default;
    };
    // Line 7 when it is such a line; nothing otherwise (or in the older layout).
    std::optional<cStatoRipresa> Ripresa;
    static std::string RigaRipresa(const cStatoRipresa& oStato);
    static std::optional<cStatoRipresa> LeggiRigaRipresa(std::string_view sRiga);

    // Reads the bytes of a session file; never throws.
    static cSessione Leggi(std::string_view sTesto);
};
