/*
 * Writes a whole file under a fresh temporary name beside its target and swaps it in by rename.
 * The constructor creates the temporary file exclusively, Scrivi appends, Conferma flushes, syncs,
 * closes, copies the target's permissions and renames, and Annulla (run by the destructor too)
 * closes and deletes any temporary file still named in m_temp. Only the first failure's text is
 * kept, and after it Scrivi and Conferma give up.
 */
#include "cscritturaatomica.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The stream must be flushed first: this syncs only what the C library has already handed to the
// system.
bool Sincronizza(std::FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(::fileno(file)) == 0;
#endif
}

// A rename is only durable once the folder that holds the name is synced too.
void SincronizzaCartella(const std::string& sPercorso) {
#ifndef _WIN32
    // A bare file name has no parent part, so its folder is the current one; a folder that cannot
    // be opened is simply left unsynced.
    std::string cartella = std::filesystem::path(sPercorso).parent_path().string();
    if (cartella.empty()) cartella = ".";
    const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)sPercorso;
#endif
}

// Sixteen hex digits, four per random draw, lowest nibble first: a draw of 0x1234ABCD adds "dcba".
std::string Suffisso() {
    static const char kCifre[] = "0123456789abcdef";
    std::random_device rd;
    std::string s = ".tmp-";
    for (int i = 0; i < 4; ++i) {
        const unsigned v = rd();
        for (int k = 0; k < 4; ++k)
            s += kCifre[(v >> (4 * k)) & 0xF];
    }
    return s;
}

} // namespace

cScritturaAtomica::cScritturaAtomica(std::string sPercorso) : m_percorso(std::move(sPercorso)) {
    // A fresh name each time, created exclusively: never someone else's file, never a
    // leftover of an earlier run.
    for (int tentativo = 0; tentativo < 8 && !m_file; ++tentativo) {
        m_temp = m_percorso + Suffisso();
        errno = 0;
        m_file = std::fopen(m_temp.c_str(), "wbx");
        // Only a name that is already taken is worth another try; any other failure ends the loop
        // at once.
        if (!m_file && errno != EEXIST) break;
    }
    if (!m_file) {
        Fallito(errno ? errno : EEXIST);
        m_temp.clear();
    }
}

cScritturaAtomica::~cScritturaAtomica() {
    Annulla();
}

void cScritturaAtomica::Fallito(int nErrno) {
    if (m_errore.empty()) m_errore = std::error_code(nErrno, std::generic_category()).message();
}

bool cScritturaAtomica::Scrivi(std::string_view sDati) {
    if (!m_file || !m_errore.empty()) return false;
    if (!sDati.empty() && std::fwrite(sDati.data(), 1, sDati.size(), m_file) != sDati.size()) {
        Fallito(errno ? errno : EIO);
        return false;
    }
    return true;
}

bool cScritturaAtomica::Conferma() {
    if (!m_file || !m_errore.empty()) {
        Annulla();
        return false;
    }
    errno = 0;
    // errno is saved before fclose, which may overwrite it, and fclose runs even after a failed
    // flush so the handle is always released.
    const bool scritto = std::fflush(m_file) == 0 && Sincronizza(m_file);
    const int errnoScrittura = errno;
    const bool chiuso = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!scritto || !chiuso) {
        Fallito(errnoScrittura ? errnoScrittura : (errno ? errno : EIO));
        Annulla();
        return false;
    }
    std::error_code ec;
    const auto stato = std::filesystem::status(m_percorso, ec);
    if (!ec && std::filesystem::exists(stato))
        std::filesystem::permissions(m_temp, stato.permissions(), ec);
    std::filesystem::rename(m_temp, m_percorso, ec);
    if (ec) {
        Fallito(ec.value());
        Annulla();
        return false;
    }
    // Cleared so Annulla and the destructor no longer delete this name, which is now the target.
    m_temp.clear();
    SincronizzaCartella(m_percorso);
    return true;
}

void cScritturaAtomica::Annulla() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty()) {
        std::error_code ec;
        std::filesystem::remove(m_temp, ec);
        m_temp.clear();
    }
}
