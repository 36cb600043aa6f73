#include "bankreader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace BankReader {
namespace {

// Cuts a stream of blocks into lines. The first line end met decides for the whole
// stream: LF (a CR before it is dropped, so CR LF and LF files read alike), or else CR
// alone. A CR that is the last byte of a block is decided by the next block's first byte.
class cDivisore {
  public:
    cDivisore(const fRiga& f, const fRigaLunga& fLunga, std::size_t nRigaMassima)
        : m_f(f), m_fLunga(fLunga), m_max(nRigaMassima) {}

    // False when a handler asked to stop.
    bool Blocco(const char* p, const char* const end) {
        if (p == end) return true;
        if (m_fine == eFine::Ignota) {
            if (m_crInCoda) {
                // The stream's first CR ended the last block: an LF now makes it CR LF.
                if (*p == '\n') {
                    m_fine = eFine::LF; // the LF at p closes the pending line
                    m_crInCoda = false;
                } else {
                    m_fine = eFine::CR;
                    if (!ChiudiSospesa(p, p)) return false;
                }
            } else if (!Decidi(p, end)) {
                return true;
            }
        }
        const char sep = m_fine == eFine::LF ? '\n' : '\r';
        if (m_saltaLF) {
            m_saltaLF = false;
            if (*p == '\n') ++p;
        }
        while (p < end) {
            const auto* e =
                static_cast<const char*>(std::memchr(p, sep, static_cast<std::size_t>(end - p)));
            if (!e) break;
            if (!(m_lunghezza > 0 ? ChiudiSospesa(p, e) : Diretta(p, e))) return false;
            p = e + 1;
            if (m_fine == eFine::CR) {
                if (p == end)
                    m_saltaLF = true;
                else if (*p == '\n')
                    ++p;
            }
        }
        Accumula(p, end);
        return true;
    }

    // The last line, when it has no end.
    void Fine() {
        if (m_crInCoda || m_lunghezza > 0) ChiudiSospesa(nullptr, nullptr);
    }

  private:
    enum class eFine { Ignota, LF, CR };

    // Decides the line end from this block when it can; false when the whole block went
    // into the pending line (no line end yet, or only a CR at its very end).
    bool Decidi(const char* p, const char* end) {
        const auto n = static_cast<std::size_t>(end - p);
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', n));
        const auto* cr = static_cast<const char*>(
            std::memchr(p, '\r', lf ? static_cast<std::size_t>(lf - p) : n));
        if (!cr) {
            if (lf) {
                m_fine = eFine::LF;
                return true;
            }
            Accumula(p, end);
            return false;
        }
        if (cr + 1 == end) {
            Accumula(p, cr);
            m_crInCoda = true;
            return false;
        }
        m_fine = cr[1] == '\n' ? eFine::LF : eFine::CR;
        return true;
    }

    bool Diretta(const char* from, const char* to) {
        if (m_fine == eFine::LF && to > from && to[-1] == '\r') --to;
        const auto n = static_cast<std::size_t>(to - from);
        if (n > m_max) return Lunga(std::string_view(from, std::min(n, kInizioRigaLunga)), n);
        return m_f(std::string_view(from, n), ++m_numero);
    }

    void Accumula(const char* from, const char* to) {
        const auto n = static_cast<std::size_t>(to - from);
        if (n == 0) return;
        m_lunghezza += n;
        m_ultimoCR = to[-1] == '\r';
        // Kept whole up to one byte over the limit (a CR that an LF line end drops);
        // beyond, only the first bytes for the report.
        if (!m_troppo && m_lunghezza > m_max + 1) {
            m_troppo = true;
            m_sospesa.resize(std::min(m_sospesa.size(), kInizioRigaLunga));
            m_sospesa.shrink_to_fit();
        }
        if (m_troppo) {
            if (m_sospesa.size() < kInizioRigaLunga)
                m_sospesa.append(from, std::min(n, kInizioRigaLunga - m_sospesa.size()));
        } else {
            m_sospesa.append(from, to);
        }
    }

    // The pending line, completed by [from, to).
    bool ChiudiSospesa(const char* from, const char* to) {
        Accumula(from, to);
        std::uint64_t lunghezza = m_lunghezza;
        if (m_fine == eFine::LF && m_ultimoCR) {
            --lunghezza;
            // Over the limit only the first bytes are kept: the CR is among them when the
            // whole line is that short.
            if (!m_troppo || m_lunghezza <= kInizioRigaLunga) m_sospesa.pop_back();
        }
        bool avanti;
        if (m_troppo || lunghezza > m_max) {
            if (m_sospesa.size() > kInizioRigaLunga) m_sospesa.resize(kInizioRigaLunga);
            avanti = Lunga(m_sospesa, lunghezza);
        } else {
            avanti = m_f(m_sospesa, ++m_numero);
        }
        m_sospesa.clear();
        if (m_troppo) m_sospesa.shrink_to_fit();
        m_lunghezza = 0;
        m_troppo = m_ultimoCR = m_crInCoda = false;
        return avanti;
    }

    bool Lunga(std::string_view inizio, std::uint64_t lunghezza) {
        ++m_numero;
        return m_fLunga ? m_fLunga(inizio, lunghezza, m_numero) : true;
    }

    const fRiga& m_f;
    const fRigaLunga& m_fLunga;
    const std::size_t m_max;
    eFine m_fine = eFine::Ignota;
    std::string m_sospesa;         // the line cut by the end of a block
    std::uint64_t m_lunghezza = 0; // its whole length so far
    bool m_troppo = false;         // over the limit: m_sospesa holds its first bytes only
    bool m_ultimoCR = false;       // its last byte so far is a CR
    bool m_crInCoda = false;       // undecided: the stream's first CR ended the last block
    bool m_saltaLF = false;        // CR mode: an LF right after a CR belongs to it
    std::int64_t m_numero = 0;

  public:
    std::int64_t Numero() const { return m_numero; }
};

} // namespace

eEsito ForEachLine(const std::string& sNomeFile, const fRiga& f, const fRigaLunga& fLunga,
                   const cOpzioni& opzioni) {
    try {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(sNomeFile.c_str(), "rb"),
                                                             &std::fclose);
        if (!file) return eEsito::Illeggibile;
        std::vector<char> buffer(std::max<std::size_t>(opzioni.Blocco, 1));
        cDivisore divisore(f, fLunga, opzioni.RigaMassima);
        for (;;) {
            const std::size_t letti = std::fread(buffer.data(), 1, buffer.size(), file.get());
            if (letti == 0) break;
            if (!divisore.Blocco(buffer.data(), buffer.data() + letti)) return eEsito::Letto;
        }
        divisore.Fine();
        return std::ferror(file.get()) && divisore.Numero() == 0 ? eEsito::Illeggibile
                                                                 : eEsito::Letto;
    } catch (const std::bad_alloc&) {
        return eEsito::MemoriaEsaurita;
    }
}

eEsito ForEachLineInBytes(std::string_view sDati, const fRiga& f, const fRigaLunga& fLunga,
                          const cOpzioni& opzioni) {
    try {
        const std::size_t blocco = std::max<std::size_t>(opzioni.Blocco, 1);
        cDivisore divisore(f, fLunga, opzioni.RigaMassima);
        for (std::size_t da = 0; da < sDati.size(); da += blocco) {
            const std::size_t n = std::min(blocco, sDati.size() - da);
            if (!divisore.Blocco(sDati.data() + da, sDati.data() + da + n)) return eEsito::Letto;
        }
        divisore.Fine();
        return eEsito::Letto;
    } catch (const std::bad_alloc&) {
        return eEsito::MemoriaEsaurita;
    }
}

} // namespace BankReader
