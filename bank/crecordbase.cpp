#include "crecordbase.h"

#include "bankerror.h"

#include <array>
#include <filesystem>

namespace {

using Bytes = std::array<unsigned char, cRecordBase::kLunghezzaRecord>;

void Put(Bytes& b, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t k = 0; k < 4; ++k)
        b[at + k] = static_cast<unsigned char>(u >> (8 * k));
}

std::int32_t Get(const Bytes& b, std::size_t at) {
    std::uint32_t u = 0;
    for (std::size_t k = 0; k < 4; ++k)
        u |= std::uint32_t{b[at + k]} << (8 * k);
    return static_cast<std::int32_t>(u);
}

bool Exists(const std::string& sPath) {
    std::error_code ec;
    return std::filesystem::exists(sPath, ec);
}

} // namespace

bool cRecordBase::Apri(const std::string& sPath, const char* sModo) {
    CloseRecordBase();
    std::error_code ec;
    if (std::filesystem::is_directory(sPath, ec)) return false;
    m_file = std::fopen(sPath.c_str(), sModo);
    if (!m_file) return false;
    m_fileName = sPath;
    return true;
}

bool cRecordBase::CreateNew(const std::string& sNewFileName) {
    if (Exists(sNewFileName)) return false;
    // "x": never replaces a file that appeared in the meantime.
    return Apri(sNewFileName, "w+bx");
}

bool cRecordBase::OpenExisting(const std::string& sExistingFileName, bool bSolaLettura) {
    if (!Exists(sExistingFileName)) return false;
    return Apri(sExistingFileName, bSolaLettura ? "rb" : "r+b");
}

void cRecordBase::CloseRecordBase() {
    if (!m_file) return;
    std::fclose(m_file);
    m_file = nullptr;
    m_fileName.clear();
}

void cRecordBase::Verifica(std::int32_t nPosition) const {
    if (!m_file) throw BankError("cRecordBase: no statistics file open");
    if (nPosition < 1)
        throw BankError("cRecordBase: record position below 1: " + std::to_string(nPosition));
}

cRecordSpec cRecordBase::ReadRecord(std::int32_t nPosition) const {
    Verifica(nPosition);
    Bytes b{};
    if (std::fseek(m_file, static_cast<long>((nPosition - 1) * kLunghezzaRecord), SEEK_SET) == 0)
        std::fread(b.data(), 1, b.size(), m_file); // a short read leaves zeros
    std::clearerr(m_file);
    cRecordSpec r;
    r.nVisualizzate = Get(b, 0);
    r.nTralasciate = Get(b, 4);
    r.nEsatte = Get(b, 8);
    r.nSbagliate = Get(b, 12);
    r.bnUltimoEsito = Get(b, 16);
    return r;
}

bool cRecordBase::WriteRecord(std::int32_t nPosition, const cRecordSpec& oRecord) {
    Verifica(nPosition);
    Bytes b{};
    Put(b, 0, oRecord.nVisualizzate);
    Put(b, 4, oRecord.nTralasciate);
    Put(b, 8, oRecord.nEsatte);
    Put(b, 12, oRecord.nSbagliate);
    Put(b, 16, oRecord.bnUltimoEsito);
    if (std::fseek(m_file, static_cast<long>((nPosition - 1) * kLunghezzaRecord), SEEK_SET) != 0)
        return false;
    // Flushed at once: the record's 20 bytes reach the file in one write, nothing waits.
    const bool ok =
        std::fwrite(b.data(), 1, b.size(), m_file) == b.size() && std::fflush(m_file) == 0;
    std::clearerr(m_file);
    return ok;
}
