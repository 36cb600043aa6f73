#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A whole file written beside its target and put in the target's place only once all of it
// is on disk (flushed and synced): until then the old file stays as it was, and a crash or a
// power cut leaves either the old file or the new one, never a mix. A write that is not
// committed removes its temporary file, also when an exception unwinds past it.
class cScritturaAtomica {
  public:
    explicit cScritturaAtomica(std::string sPercorso);
    ~cScritturaAtomica();
    cScritturaAtomica(const cScritturaAtomica&) = delete;
    cScritturaAtomica& operator=(const cScritturaAtomica&) = delete;

    // False when the temporary file could not be created (Errore() says why).
    bool Aperta() const { return m_file != nullptr; }
    // Appends bytes; false (and every later call false) after a failure.
    bool Scrivi(std::string_view sDati);
    // Flushes and syncs the file, gives it the old file's permissions, renames it over the
    // target and syncs the folder. False on any failure, with the old file untouched.
    bool Conferma();
    // Drops what was written; the target stays as it was.
    void Annulla();

    // The reason of the first failure (the system's description), empty when none.
    const std::string& Errore() const { return m_errore; }
    const std::string& PercorsoTemporaneo() const { return m_temp; }

  private:
    void Fallito(int nErrno);

    std::string m_percorso;
    std::string m_temp;
    std::FILE* m_file = nullptr;
    std::string m_errore;
};
