#pragma once

#include "crecordspec.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The per-bank statistics file: no header, record n (from 1) at bytes (n-1)*20 .. n*20-1,
// five little-endian 32-bit integers. Every change goes to the file at once, one record
// at a time; no record is kept between calls (reads only share the stream's buffer).
class cRecordBase {
  public:
    static constexpr std::int64_t kLunghezzaRecord = 20;

    cRecordBase() = default;
    ~cRecordBase() { CloseRecordBase(); }
    cRecordBase(const cRecordBase&) = delete;
    cRecordBase& operator=(const cRecordBase&) = delete;

    // False (and nothing opened) when a file of that name exists or it cannot be created.
    bool CreateNew(const std::string& sNewFileName);
    // False (and nothing created) when no file of that name exists or it cannot be opened
    // for reading and writing (for reading only with bSolaLettura: then writes fail).
    bool OpenExisting(const std::string& sExistingFileName, bool bSolaLettura = false);
    void CloseRecordBase();

    // Bytes past the end of the file read as zeros. BankError when no file is open or
    // nPosition < 1.
    cRecordSpec ReadRecord(std::int32_t nPosition) const;
    // Writes the record's 20 bytes at its offset in one write; past the end the file grows
    // and the gap reads as zeros. Returns false when the write failed. BankError as above.
    bool WriteRecord(std::int32_t nPosition, const cRecordSpec& oRecord);
    bool ClearRecord(std::int32_t nPosition) { return WriteRecord(nPosition, cRecordSpec{}); }

    const std::string& FileName() const { return m_fileName; }
    bool Initialized() const { return m_file != nullptr; }

  private:
    bool Apri(const std::string& sPath, const char* sModo);
    void Verifica(std::int32_t nPosition) const;

    std::FILE* m_file = nullptr;
    std::string m_fileName;
};

// The statistics file name of a bank file name: the name with ".rec" appended.
inline std::string NomeFileRec(const std::string& sNomeFileBanca) {
    return sNomeFileBanca + ".rec";
}
