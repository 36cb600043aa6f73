#pragma once

#include "crecordspec.h"
#include "diariorecord.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// The per-bank statistics file: no header, record n (from 1) at bytes (n-1)*20 .. n*20-1,
// five little-endian 32-bit integers. Every change goes to the file at once, one record
// at a time; no record is kept between calls (reads only share the stream's buffer).
//
// Records are old or new, never torn: each write goes first to the side journal
// (DiarioRecord, the file's name plus ".wal"), then in place, then the journal is emptied.
// Opening the file, and every write, first completes an entry a crash left in the journal
// (or discards one cut short). The journal stays beside the file, empty, between writes.
class cRecordBase {
  public:
    static constexpr std::int64_t kLunghezzaRecord = cRecordSpec::kByte;

    cRecordBase() = default;
    ~cRecordBase() { CloseRecordBase(); }
    cRecordBase(const cRecordBase&) = delete;
    cRecordBase& operator=(const cRecordBase&) = delete;

    // False (and nothing opened) when a file of that name exists or it cannot be created.
    // A journal left beside a file that is no longer there is discarded.
    bool CreateNew(const std::string& sNewFileName);
    // False (and nothing created) when no file of that name exists or it cannot be opened
    // for reading and writing (for reading only with bSolaLettura: then writes fail, the
    // journal is left as it is and reads show the record it holds).
    bool OpenExisting(const std::string& sExistingFileName, bool bSolaLettura = false);
    void CloseRecordBase();

    // Bytes past the end of the file read as zeros. BankError when no file is open or
    // nPosition < 1.
    cRecordSpec ReadRecord(std::int32_t nPosition) const;
    // Writes the record's 20 bytes at its offset, through the journal; past the end the
    // file grows and the gap reads as zeros. Returns false when the write failed (when the
    // journal holds it, the record still lands whole at the next open or write, and reads
    // show it meanwhile). BankError as above.
    bool WriteRecord(std::int32_t nPosition, const cRecordSpec& oRecord);
    bool ClearRecord(std::int32_t nPosition) { return WriteRecord(nPosition, cRecordSpec{}); }
    // Adds zero records at the end until the file holds nRecord records; for a new file,
    // whose zeros need no journal (cut short, the missing records read as zeros anyway).
    bool Estendi(std::int32_t nRecord);

    const std::string& FileName() const { return m_fileName; }
    bool Initialized() const { return m_file != nullptr; }

  private:
    bool Apri(const std::string& sPath, const char* sModo, bool bSolaLettura);
    void Verifica(std::int32_t nPosition) const;
    bool ScriviInPosto(const DiarioRecord::cVoce& voce);
    std::string LeggiDiario() const;
    void SvuotaDiario();
    // Completes or discards what the journal holds. False when an entry is there that
    // could not be written in place (it stays, for the next try).
    bool Recupera();

    std::FILE* m_file = nullptr;
    std::FILE* m_diario = nullptr; // opened at the first write, unbuffered
    std::string m_fileName;
    std::string m_nomeDiario;
    bool m_solaLettura = false;
    // An entry of the journal not yet in place (read-only file, or its write failed).
    std::optional<DiarioRecord::cVoce> m_sospesa;
};

// The statistics file name of a bank file name: the name with ".rec" appended.
inline std::string NomeFileRec(const std::string& sNomeFileBanca) {
    return sNomeFileBanca + ".rec";
}
