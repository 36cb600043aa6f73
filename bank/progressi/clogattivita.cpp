/*
 * Parses the trainer's activity log text into tests and answers. Leggi splits the bytes into lines
 * and keeps only lines behind "DOM:". It tells a test line from an answer line by its field count.
 * Each line's date and time go through LeggiMomento: the time after the last blank and the date
 * before it become a cMomento of civil day and second. A test line naming another bank makes the
 * following answer lines counted rather than kept, until a test line of this bank; LeggiFile reads
 * a whole file and hands it to Leggi.
 */
#include "clogattivita.h"

#include "textnumber.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

bool Spazio(char c) {
    return c == ' ' || c == '\t';
}

// Trims spaces and tabs from both ends; an all-blank view comes back empty.
std::string_view Pulisci(std::string_view s) {
    while (!s.empty() && Spazio(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Spazio(s.back()))
        s.remove_suffix(1);
    return s;
}

bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

// Letters of a month name: ASCII ones, and the high bytes of accented ones.
bool Lettera(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

// ASCII only: the high bytes of accented letters are compared as they are.
char Minuscola(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A run of one or two digits as a number.
std::optional<int> DueCifre(std::string_view s) {
    // The size is at most 2, so checking the first and last character checks every one.
    if (s.empty() || s.size() > 2 || !Cifra(s.front()) || !Cifra(s.back())) return std::nullopt;
    return s.size() == 1 ? s[0] - '0' : (s[0] - '0') * 10 + (s[1] - '0');
}

// "18:09:05", "18.09.05" or without seconds: the second of the day.
std::optional<std::int32_t> LeggiOra(std::string_view s) {
    // Parts missing at the end stay 0, so "18:09" gives 18*3600 + 9*60 = 65340, and "18:09:05"
    // gives 65345.
    std::array<int, 3> parti{0, 0, 0};
    std::size_t n = 0;
    while (true) {
        const std::size_t fine = s.find_first_of(":.");
        // A fourth part fails here, before it is parsed; an empty part, as in "18::05", fails in
        // DueCifre.
        if (n == parti.size()) return std::nullopt;
        const auto valore = DueCifre(s.substr(0, fine));
        if (!valore) return std::nullopt;
        parti[n++] = *valore;
        if (fine == std::string_view::npos) break;
        s.remove_prefix(fine + 1);
    }
    // An hour alone is not a time; hours go up to 23, minutes and seconds up to 59.
    if (n < 2 || parti[0] > 23 || parti[1] > 59 || parti[2] > 59) return std::nullopt;
    return parti[0] * 3600 + parti[1] * 60 + parti[2];
}

// The month of an English or Italian name or abbreviation (as the C and Italian locales
// write them), 0 when none.
unsigned Mese(std::string_view sNome) {
    static constexpr std::array<std::string_view, 12> kInglese{
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    static constexpr std::array<std::string_view, 12> kItaliano{
        "gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
    // Only the first three letters are compared, so "December" or "dicembre" also give 12. "feb"
    // and "nov" match in both tables with the same month.
    if (sNome.size() < 3) return 0;
    const std::string tre{Minuscola(sNome[0]), Minuscola(sNome[1]), Minuscola(sNome[2])};
    for (unsigned m = 0; m < 12; ++m)
        if (tre == kInglese[m] || tre == kItaliano[m]) return m + 1;
    return 0;
}

// A number of the date and how many digits it had: a four-digit run is what marks the year.
struct cNumero {
    int Valore = 0;
    std::size_t Cifre = 0;
};

std::optional<std::int32_t> Giorno(int nAnno, int nMese, int nGiorno) {
    // The range checks come first, so the chrono types get only values they hold. ok() then
    // rejects a day the month lacks, such as 30 February. The result counts days from 1970-01-01.
    if (nAnno < 1900 || nAnno > 9999 || nMese < 1 || nMese > 12 || nGiorno < 1 || nGiorno > 31)
        return std::nullopt;
    const std::chrono::year_month_day data{std::chrono::year{nAnno},
                                           std::chrono::month{static_cast<unsigned>(nMese)},
                                           std::chrono::day{static_cast<unsigned>(nGiorno)}};
    if (!data.ok()) return std::nullopt;
    return static_cast<std::int32_t>(std::chrono::sys_days{data}.time_since_epoch().count());
}

// The date part: three numbers with the year first or last, or two numbers and a month
// name; any other character separates.
std::optional<std::int32_t> LeggiData(std::string_view s, eOrdineData eOrdine) {
    std::array<cNumero, 3> numeri{};
    std::size_t nNumeri = 0;
    unsigned meseNome = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        if (Cifra(s[i])) {
            std::size_t j = i;
            while (j < s.size() && Cifra(s[j]))
                ++j;
            // More than three numbers, or a run of more than four digits, is no date.
            if (nNumeri == numeri.size() || j - i > 4) return std::nullopt;
            int valore = 0;
            for (std::size_t k = i; k < j; ++k)
                valore = valore * 10 + (s[k] - '0');
            numeri[nNumeri++] = {valore, j - i};
            i = j;
        } else if (Lettera(s[i])) {
            std::size_t j = i;
            while (j < s.size() && Lettera(s[j]))
                ++j;
            // A second word, even another month name, rejects the date, and so does a word that is
            // no month.
            if (meseNome != 0) return std::nullopt;
            meseNome = Mese(s.substr(i, j - i));
            if (meseNome == 0) return std::nullopt;
            i = j;
        } else {
            ++i;
        }
    }

    if (meseNome != 0) {
        if (nNumeri != 2) return std::nullopt;
        // With a month name, the four-digit number is the year wherever it stands: "3 Dec 2009"
        // gives year 2009, day 3.
        const cNumero& anno = numeri[0].Cifre == 4 ? numeri[0] : numeri[1];
        const cNumero& giorno = numeri[0].Cifre == 4 ? numeri[1] : numeri[0];
        if (anno.Cifre != 4 || giorno.Cifre > 2) return std::nullopt;
        return Giorno(anno.Valore, static_cast<int>(meseNome), giorno.Valore);
    }
    if (nNumeri != 3) return std::nullopt;
    // With the year first, as in "2009-12-03", the date is read as year, month, day whatever
    // eOrdine says.
    if (numeri[0].Cifre == 4 && numeri[1].Cifre <= 2 && numeri[2].Cifre <= 2)
        return Giorno(numeri[0].Valore, numeri[1].Valore, numeri[2].Valore);
    if (numeri[2].Cifre != 4 || numeri[0].Cifre > 2 || numeri[1].Cifre > 2) return std::nullopt;
    const int a = numeri[0].Valore, b = numeri[1].Valore;
    // With the year last, eOrdine decides only when both numbers could be a month. "13/4/2009" and
    // "4/13/2009" are both 13 April. "12/3/2009" is 12 March with GiornoMese and 3 December with
    // MeseGiorno. When both numbers are above 12, Giorno fails.
    bool giornoPrima = eOrdine == eOrdineData::GiornoMese;
    if (a > 12 && b <= 12) giornoPrima = true;
    if (b > 12 && a <= 12) giornoPrima = false;
    return giornoPrima ? Giorno(numeri[2].Valore, b, a) : Giorno(numeri[2].Valore, a, b);
}

// The file name without any folder, for comparing bank names.
std::string_view NomeSenzaCartella(std::string_view s) {
    const std::size_t barra = s.find_last_of("/\\");
    return barra == std::string_view::npos ? s : s.substr(barra + 1);
}

// Compares base names after trimming, ignoring ASCII case, so "banche/Fisica.dat" matches
// "fisica.dat".
bool StessoNome(std::string_view a, std::string_view b) {
    a = NomeSenzaCartella(Pulisci(a));
    b = NomeSenzaCartella(Pulisci(b));
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Minuscola(a[i]) != Minuscola(b[i])) return false;
    return true;
}

} // namespace

// Unlike Giorno, nothing is range-checked here.
std::int32_t GiornoCivile(int nAnno, unsigned nMese, unsigned nGiorno) {
    const std::chrono::year_month_day data{std::chrono::year{nAnno}, std::chrono::month{nMese},
                                           std::chrono::day{nGiorno}};
    return static_cast<std::int32_t>(std::chrono::sys_days{data}.time_since_epoch().count());
}

void DataCivile(std::int32_t nGiorno, int& nAnno, unsigned& nMese, unsigned& nGiornoMese) {
    const std::chrono::year_month_day data{std::chrono::sys_days{std::chrono::days{nGiorno}}};
    nAnno = static_cast<int>(data.year());
    nMese = static_cast<unsigned>(data.month());
    nGiornoMese = static_cast<unsigned>(data.day());
}

std::optional<cMomento> LeggiMomento(std::string_view sTesto, eOrdineData eOrdine) {
    sTesto = Pulisci(sTesto);
    // The time is the last blank-separated word and the date is everything before it; a text with
    // no blank gives nothing.
    const std::size_t spazio = sTesto.find_last_of(" \t");
    if (spazio == std::string_view::npos) return std::nullopt;
    const auto secondi = LeggiOra(sTesto.substr(spazio + 1));
    if (!secondi) return std::nullopt;
    const auto giorno = LeggiData(Pulisci(sTesto.substr(0, spazio)), eOrdine);
    if (!giorno) return std::nullopt;
    return cMomento{*giorno, *secondi};
}

cLogAttivita cLogAttivita::Leggi(std::string_view sTesto, const cOpzioni& oOpzioni) {
    cLogAttivita log;
    bool altroProfilo = false;
    std::int32_t testCorrente = -1;
    std::size_t riga = 0;
    std::vector<std::string_view> campi;

    // riga counts every line, blank ones included, so the line numbers stored match the file's
    // own.
    while (!sTesto.empty()) {
        const std::size_t fine = sTesto.find('\n');
        std::string_view linea = sTesto.substr(0, fine);
        sTesto.remove_prefix(fine == std::string_view::npos ? sTesto.size() : fine + 1);
        ++riga;
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        if (Pulisci(linea).empty()) continue;

        const auto nonCapita = [&] {
            ++log.RigheNonRiconosciute;
            if (log.PrimaRigaNonRiconosciuta == 0) log.PrimaRigaNonRiconosciuta = riga;
        };
        // The prefix must start the line exactly: a leading blank or a lower-case "dom:" makes the
        // line unrecognised.
        if (linea.substr(0, 4) != "DOM:") {
            nonCapita();
            continue;
        }
        linea.remove_prefix(4);
        campi.clear();
        // Splits on every "|" with no trimming, so an empty field still counts, and a stray "|"
        // moves the count away from 3 or 10.
        while (true) {
            const std::size_t barra = linea.find('|');
            campi.push_back(linea.substr(0, barra));
            if (barra == std::string_view::npos) break;
            linea.remove_prefix(barra + 1);
        }

        if (campi.size() == 3) {
            const auto momento = LeggiMomento(campi[0], oOpzioni.Ordine);
            const auto codice = ParseInt32(campi[1]);
            const std::string_view esito = Pulisci(campi[2]);
            // A malformed answer line counts as unrecognised even inside another bank's run,
            // because the validity check comes first.
            if (!momento || !codice || *codice < 1 || (esito != "0" && esito != "1")) {
                nonCapita();
            } else if (altroProfilo) {
                ++log.RigheAltroProfilo;
            } else {
                // Answers attach to the last accepted test of this bank. An unrecognised test line
                // changes neither testCorrente nor altroProfilo, so the answers after it join the
                // test before it.
                log.Risposte.push_back({*momento, *codice, esito == "1", testCorrente});
            }
        } else if (campi.size() == 10) {
            const auto momento = LeggiMomento(campi[0], oOpzioni.Ordine);
            const auto argomento = ParseInt32(campi[1]);
            const std::string_view banca = Pulisci(campi[2]);
            if (!momento || !argomento || *argomento < 0 || banca.empty()) {
                nonCapita();
            } else if (!oOpzioni.Banca.empty() && !StessoNome(banca, oOpzioni.Banca)) {
                altroProfilo = true;
                ++log.RigheAltroProfilo;
            } else {
                altroProfilo = false;
                // Fields 5 to 9 are not read; order and number become -1 when ParseInt32 gives no
                // value.
                log.Test.push_back({*momento, *argomento, ParseInt32(campi[3]).value_or(-1),
                                    ParseInt32(campi[4]).value_or(-1), riga});
                testCorrente = static_cast<std::int32_t>(log.Test.size()) - 1;
            }
        } else {
            nonCapita();
        }
    }
    return log;
}

cLogAttivita cLogAttivita::LeggiFile(const std::string& sPercorso, const cOpzioni& oOpzioni) {
    // A folder or a device under that name is no log.
    std::error_code errore;
    // The error_code overload keeps a missing path or a filesystem error from throwing; either one
    // gives the empty log.
    if (!std::filesystem::is_regular_file(sPercorso, errore)) return {};
    // The file is opened at its end so that tellg gives the size; the buffer is sized once, then
    // reading starts over from 0.
    std::ifstream file(sPercorso, std::ios::binary | std::ios::ate);
    if (!file) return {};
    const std::streamoff dimensione = file.tellg();
    if (dimensione < 0) return {};
    std::string testo(static_cast<std::size_t>(dimensione), '\0');
    file.seekg(0);
    file.read(testo.data(), dimensione);
    // A file that shrank meanwhile: what was read.
    testo.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    // A failed stream gives the empty log with FileTrovato false, as a missing file does.
    if (file.bad()) return {};
    cLogAttivita log = Leggi(testo, oOpzioni);
    log.FileTrovato = true;
    return log;
}
