#include "crecordbase.h"

#include "bankerror.h"

#include <algorithm>
#include <array>
#include <filesystem>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

bool Exists(const std::string& sPath) {
    std::error_code ec;
    return std::filesystem::exists(sPath, ec);
}

long Offset(std::int32_t nPosition) {
    return static_cast<long>((nPosition - std::int64_t{1}) * cRecordBase::kLunghezzaRecord);
}

} // namespace

bool cRecordBase::Apri(const std::string& sPath, const char* sModo, bool bSolaLettura) {
    CloseRecordBase();
    std::error_code ec;
    if (std::filesystem::is_directory(sPath, ec)) return false;
    m_file = std::fopen(sPath.c_str(), sModo);
    if (!m_file) return false;
    m_fileName = sPath;
    m_nomeDiario = DiarioRecord::NomeFile(sPath);
    m_solaLettura = bSolaLettura;
    // An entry that cannot be written in place now stays for the next write; reads show it.
    Recupera();
    return true;
}

bool cRecordBase::CreateNew(const std::string& sNewFileName) {
    if (Exists(sNewFileName)) return false;
    std::error_code ec;
    std::filesystem::remove(DiarioRecord::NomeFile(sNewFileName), ec);
    // "x": never replaces a file that appeared in the meantime.
    return Apri(sNewFileName, "w+bx", false);
}

bool cRecordBase::OpenExisting(const std::string& sExistingFileName, bool bSolaLettura) {
    if (!Exists(sExistingFileName)) return false;
    return Apri(sExistingFileName, bSolaLettura ? "rb" : "r+b", bSolaLettura);
}

void cRecordBase::CloseRecordBase() {
    if (m_diario) {
        std::fclose(m_diario);
        m_diario = nullptr;
    }
    m_sospesa.reset();
    if (!m_file) return;
    std::fclose(m_file);
    m_file = nullptr;
    m_fileName.clear();
    m_nomeDiario.clear();
}

void cRecordBase::Verifica(std::int32_t nPosition) const {
    if (!m_file) throw BankError("cRecordBase: no statistics file open");
    if (nPosition < 1)
        throw BankError("cRecordBase: record position below 1: " + std::to_string(nPosition));
}

cRecordSpec cRecordBase::ReadRecord(std::int32_t nPosition) const {
    Verifica(nPosition);
    if (m_sospesa && m_sospesa->nPosition == nPosition) return m_sospesa->Record;
    cRecordSpec::Byte b{};
    if (std::fseek(m_file, Offset(nPosition), SEEK_SET) == 0) {
        // A short read (past the end of the file) leaves zeros.
        [[maybe_unused]] const std::size_t letti = std::fread(b.data(), 1, b.size(), m_file);
    }
    std::clearerr(m_file);
    return cRecordSpec::DaByte(b.data());
}

bool cRecordBase::ScriviInPosto(const DiarioRecord::cVoce& voce) {
    const auto b = voce.Record.InByte();
    if (std::fseek(m_file, Offset(voce.nPosition), SEEK_SET) != 0) return false;
    // Flushed at once: the record's 20 bytes reach the file in one write, nothing waits.
    const bool ok =
        std::fwrite(b.data(), 1, b.size(), m_file) == b.size() && std::fflush(m_file) == 0;
    std::clearerr(m_file);
    return ok;
}

std::string cRecordBase::LeggiDiario() const {
    // One byte more than an entry: a longer journal is not one of ours.
    std::array<char, DiarioRecord::kLunghezza + 1> b{};
    std::size_t letti = 0;
    if (m_diario) {
        if (std::fseek(m_diario, 0, SEEK_SET) == 0)
            letti = std::fread(b.data(), 1, b.size(), m_diario);
        std::clearerr(m_diario);
    } else if (std::FILE* f = std::fopen(m_nomeDiario.c_str(), "rb")) {
        letti = std::fread(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    return std::string(b.data(), letti);
}

void cRecordBase::SvuotaDiario() {
#ifndef _WIN32
    if (m_diario && ::ftruncate(::fileno(m_diario), 0) == 0) return;
#endif
    std::error_code ec;
    std::filesystem::resize_file(m_nomeDiario, 0, ec);
}

bool cRecordBase::Recupera() {
    const std::string dati = LeggiDiario();
    if (dati.empty()) {
        m_sospesa.reset();
        return true;
    }
    const auto voce = DiarioRecord::Decodifica(dati);
    if (m_solaLettura) {
        m_sospesa = voce;
        return true;
    }
    // A whole entry is written in place (again, if the crash came after that); anything
    // else is an entry cut short, whose record in place was never touched.
    if (voce && !ScriviInPosto(*voce)) {
        m_sospesa = voce;
        return false;
    }
    m_sospesa.reset();
    SvuotaDiario();
    return true;
}

bool cRecordBase::WriteRecord(std::int32_t nPosition, const cRecordSpec& oRecord) {
    Verifica(nPosition);
    if (m_solaLettura) return false;
    if (!Recupera()) return false;
    const DiarioRecord::cVoce voce{nPosition, oRecord};
    if (!m_diario) {
        m_diario = std::fopen(m_nomeDiario.c_str(), "r+b");
        if (!m_diario) m_diario = std::fopen(m_nomeDiario.c_str(), "w+b");
        // Unbuffered: the entry reaches the file in one write, and every read sees the file.
        if (m_diario) std::setvbuf(m_diario, nullptr, _IONBF, 0);
    }
    // A folder where no journal can be made: the record goes in place as it always did.
    if (!m_diario) return ScriviInPosto(voce);

    const auto entry = DiarioRecord::Codifica(voce);
    const bool registrata = std::fseek(m_diario, 0, SEEK_SET) == 0 &&
                            std::fwrite(entry.data(), 1, entry.size(), m_diario) == entry.size();
    std::clearerr(m_diario);
    if (!registrata) {
        SvuotaDiario();
        return false;
    }
    if (!ScriviInPosto(voce)) {
        m_sospesa = voce;
        return false;
    }
    // Should emptying fail, the entry only writes this same record again.
    SvuotaDiario();
    return true;
}

bool cRecordBase::Estendi(std::int32_t nRecord) {
    if (!m_file) throw BankError("cRecordBase: no statistics file open");
    if (m_solaLettura) return false;
    if (std::fseek(m_file, 0, SEEK_END) != 0) return false;
    const long fine = std::ftell(m_file);
    const long voluta = static_cast<long>(std::max<std::int64_t>(nRecord, 0) * kLunghezzaRecord);
    static const std::array<char, 1 << 16> kZeri{};
    bool ok = fine >= 0;
    for (long scritti = fine; ok && scritti < voluta;) {
        const auto n = static_cast<std::size_t>(
            std::min<long>(voluta - scritti, static_cast<long>(kZeri.size())));
        ok = std::fwrite(kZeri.data(), 1, n, m_file) == n;
        scritti += static_cast<long>(n);
    }
    ok = std::fflush(m_file) == 0 && ok;
    std::clearerr(m_file);
    return ok;
}
