// GIFT, the multiple-choice subset: "::title::text{=right ~wrong #feedback ####general}",
// "$CATEGORY:" lines, "//" comment lines, backslash escapes, [html]/[moodle]/[plain]/
// [markdown] text formats.
#include "lettori.h"

#include "codifica.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Formati {
namespace {

std::string_view Rifila(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool UgualeNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != b[i]) return false;
    }
    return true;
}

// A question block with its escapes: which characters stand for themselves.
class cBlocco {
  public:
    cBlocco(std::string testo, std::int64_t nRiga) : Testo(std::move(testo)), Riga(nRiga) {
        m_escape.assign(Testo.size() + 1, false);
        for (std::size_t i = 0; i < Testo.size(); ++i) {
            if (Testo[i] == '\\' && !m_escape[i]) m_escape[i + 1] = true;
            if (Testo[i] == '\n') m_inizioRiga.push_back(i + 1);
        }
    }

    // Position of the first c from i that is special (not escaped, not an escape itself).
    std::size_t Trova(char c, std::size_t i, std::size_t fine) const {
        for (; i < fine; ++i)
            if (Speciale(i, c)) return i;
        return std::string::npos;
    }
    std::size_t TrovaUltimo(char c, std::size_t inizio, std::size_t fine) const {
        for (std::size_t i = fine; i > inizio; --i)
            if (Speciale(i - 1, c)) return i - 1;
        return std::string::npos;
    }
    std::size_t TrovaSequenza(std::string_view seq, std::size_t i, std::size_t fine) const {
        for (; i + seq.size() <= fine; ++i) {
            bool ok = true;
            for (std::size_t k = 0; k < seq.size() && ok; ++k)
                ok = Speciale(i + k, seq[k]);
            if (ok) return i;
        }
        return std::string::npos;
    }
    bool Speciale(std::size_t i, char c) const { return Testo[i] == c && !m_escape[i]; }
    std::int64_t RigaDi(std::size_t i) const {
        const auto dopo = std::upper_bound(m_inizioRiga.begin(), m_inizioRiga.end(), i);
        return Riga + (dopo - m_inizioRiga.begin());
    }

    // The text from inizio to fine with the escapes resolved.
    std::string Senza(std::size_t inizio, std::size_t fine) const {
        std::string out;
        for (std::size_t i = inizio; i < fine; ++i) {
            if (Testo[i] == '\\' && !m_escape[i] && i + 1 < fine) {
                const char n = Testo[i + 1];
                if (n == 'n') {
                    out.push_back('\n');
                    ++i;
                    continue;
                }
                if (std::string_view("~=#{}:\\").find(n) != std::string_view::npos) continue;
            }
            out.push_back(Testo[i]);
        }
        return out;
    }

    std::string Testo;
    std::int64_t Riga;

  private:
    std::vector<bool> m_escape;
    std::vector<std::size_t> m_inizioRiga; // where each line after the first begins
};

// The text format a text starts with, removed from it.
std::optional<eTipoTesto> Formato(std::string& s) {
    const std::string_view r = Rifila(s);
    for (const auto& [nome, tipo] :
         {std::pair<std::string_view, eTipoTesto>{"[html]", eTipoTesto::Html},
          {"[moodle]", eTipoTesto::HtmlAcapo},
          {"[plain]", eTipoTesto::Semplice},
          {"[markdown]", eTipoTesto::Semplice}}) {
        if (r.substr(0, nome.size()) == nome) {
            s = std::string(r.substr(nome.size()));
            return tipo;
        }
    }
    return std::nullopt;
}

struct cRispostaGift {
    bool Tilde = false; // marked "~" (wrong unless its weight says otherwise)
    bool Giusta = false;
    std::optional<double> Peso;
    std::size_t Inizio = 0, Fine = 0; // the text, without the marker and the weight
    std::size_t FineTesto = 0;        // where its feedback begins (or Fine)
};

class cLettoreGift {
  public:
    explicit cLettoreGift(cContesto& c) : m_ctx(c) {}

    void Categoria(std::string_view riga, std::int64_t nRiga) {
        // "$CATEGORY: $course$/top/Storia/Antica": the last element; "//" is a slash.
        std::string percorso(Rifila(riga.substr(10)));
        std::vector<std::string> elementi(1);
        for (std::size_t i = 0; i < percorso.size(); ++i) {
            if (percorso[i] == '/' && i + 1 < percorso.size() && percorso[i + 1] == '/') {
                elementi.back() += '/';
                ++i;
            } else if (percorso[i] == '/') {
                elementi.emplace_back();
            } else {
                elementi.back() += percorso[i];
            }
        }
        m_argomento.reset();
        for (auto it = elementi.rbegin(); it != elementi.rend(); ++it) {
            const std::string_view e = Rifila(*it);
            if (e.empty() || e == "top" || (e.front() == '$' && e.back() == '$')) continue;
            m_argomento = m_ctx.NomeArgomento(e, nRiga);
            break;
        }
    }

    void Blocco(const cBlocco& b) {
        const std::size_t n = b.Testo.size();
        std::size_t i = 0;
        while (i < n && (b.Testo[i] == ' ' || b.Testo[i] == '\t' || b.Testo[i] == '\n'))
            ++i;
        std::optional<std::int32_t> numero;
        if (b.TrovaSequenza("::", i, i + 2) == i) {
            const std::size_t chiude = b.TrovaSequenza("::", i + 2, n);
            if (chiude == std::string::npos) {
                m_ctx.Errore(b.Riga, "titolo non chiuso: manca il secondo \"::\"");
                return;
            }
            const std::string titolo = b.Senza(i + 2, chiude);
            const std::string_view t = Rifila(titolo);
            std::int32_t valore = 0;
            const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), valore);
            if (!t.empty() && ec == std::errc{} && p == t.data() + t.size() && valore >= 0 &&
                t.front() != '-')
                numero = valore;
            i = chiude + 2;
        }
        const std::size_t apre = b.Trova('{', i, n);
        if (apre == std::string::npos) {
            m_ctx.Avviso(b.Riga,
                         "testo senza risposte tra { }: non \xC3\xA8 una domanda, tralasciato");
            return;
        }
        const std::size_t chiude = b.TrovaUltimo('}', apre + 1, n);
        if (chiude == std::string::npos) {
            m_ctx.Errore(b.RigaDi(apre), "manca la } che chiude le risposte");
            return;
        }
        std::string prima = b.Senza(i, apre);
        const std::string dopo = b.Senza(chiude + 1, n);
        const auto formato = Formato(prima);
        const eTipoTesto tipo = formato.value_or(eTipoTesto::HtmlAcapo);
        if (!Rifila(dopo).empty())
            prima = std::string(Rifila(prima)) + " _____ " + std::string(Rifila(dopo));

        // The answers: what is between the braces.
        std::size_t a = apre + 1, z = chiude;
        while (a < z && (b.Testo[a] == ' ' || b.Testo[a] == '\t' || b.Testo[a] == '\n'))
            ++a;
        const std::string_view interno = Rifila(std::string_view(b.Testo).substr(a, z - a));
        if (interno.empty()) return Tralascia(b, "saggio (risposta aperta)");
        if (interno.front() == '#') return Tralascia(b, "numerica");
        {
            const std::size_t cancelletto = b.Trova('#', a, z);
            const std::string_view vf = Rifila(std::string_view(b.Testo).substr(
                a, (cancelletto == std::string::npos ? z : cancelletto) - a));
            if (UgualeNoCase(vf, "T") || UgualeNoCase(vf, "F") || UgualeNoCase(vf, "TRUE") ||
                UgualeNoCase(vf, "FALSE"))
                return Tralascia(b, "vero/falso");
        }
        std::size_t fineRisposte = z;
        std::optional<std::size_t> generale;
        if (const std::size_t g = b.TrovaSequenza("####", a, z); g != std::string::npos) {
            fineRisposte = g;
            generale = g + 4;
        }
        std::vector<cRispostaGift> risposte;
        for (std::size_t k = a; k < fineRisposte; ++k) {
            if (b.Speciale(k, '=') || b.Speciale(k, '~')) {
                if (!risposte.empty()) risposte.back().Fine = k;
                risposte.push_back(
                    {b.Testo[k] == '~', b.Testo[k] == '=', std::nullopt, k + 1, fineRisposte, 0});
            } else if (risposte.empty() &&
                       !(b.Testo[k] == ' ' || b.Testo[k] == '\t' || b.Testo[k] == '\n')) {
                m_ctx.Errore(b.RigaDi(k), "testo inatteso tra { e la prima risposta (= o ~)");
                return;
            }
        }
        if (risposte.empty()) {
            m_ctx.Errore(b.RigaDi(apre), "nessuna risposta (= o ~) tra { }");
            return;
        }
        bool tilde = false, parziale = false, abbinamento = false, commenti = false;
        for (auto& r : risposte) {
            // "%50%" after the marker: a weight in percent.
            std::size_t t = r.Inizio;
            while (t < r.Fine && (b.Testo[t] == ' ' || b.Testo[t] == '\t'))
                ++t;
            if (t < r.Fine && b.Speciale(t, '%')) {
                const std::size_t chiusoPeso = b.Trova('%', t + 1, r.Fine);
                if (chiusoPeso != std::string::npos) {
                    std::string peso = b.Testo.substr(t + 1, chiusoPeso - t - 1);
                    for (auto& c : peso)
                        if (c == ',') c = '.';
                    double valore = 0;
                    const auto [p, ec] =
                        std::from_chars(peso.data(), peso.data() + peso.size(), valore);
                    if (ec == std::errc{} && p == peso.data() + peso.size()) {
                        r.Peso = valore;
                        r.Inizio = chiusoPeso + 1;
                    }
                }
            }
            if (r.Peso) {
                if (*r.Peso >= 100)
                    r.Giusta = true;
                else if (*r.Peso > 0)
                    parziale = true;
                else
                    r.Giusta = false;
            }
            tilde = tilde || r.Tilde;
            const std::size_t commento = b.Trova('#', r.Inizio, r.Fine);
            r.FineTesto = commento == std::string::npos ? r.Fine : commento;
            if (commento != std::string::npos && !Rifila(b.Senza(commento + 1, r.Fine)).empty())
                commenti = true;
            abbinamento =
                abbinamento || b.TrovaSequenza("->", r.Inizio, r.FineTesto) != std::string::npos;
        }
        if (abbinamento) return Tralascia(b, "ad abbinamento");
        if (parziale) return Tralascia(b, "con punteggi parziali (pi\xC3\xB9 risposte giuste)");
        int giuste = 0, esatta = 0;
        for (std::size_t k = 0; k < risposte.size(); ++k)
            if (risposte[k].Giusta) {
                ++giuste;
                esatta = static_cast<int>(k) + 1;
            }
        if (!tilde) return Tralascia(b, "a risposta breve (solo risposte =)");
        if (giuste > 1) return Tralascia(b, "con pi\xC3\xB9 risposte esatte");
        if (giuste == 0) {
            m_ctx.Errore(b.Riga, "nessuna risposta esatta: segnarne una con =");
            return;
        }

        cDomandaLetta d;
        d.Riga = b.Riga;
        d.Numero = numero;
        d.Argomento = m_argomento;
        d.Esatta = esatta;
        cEsitoHtml esito;
        d.Testo = m_ctx.Testo(prima, tipo, b.RigaDi(i), &esito);
        for (const auto& r : risposte) {
            std::string testo = b.Senza(r.Inizio, r.FineTesto);
            const eTipoTesto suo = Formato(testo).value_or(tipo);
            d.Risposte.push_back(m_ctx.Testo(testo, suo, b.RigaDi(r.Inizio), &esito));
        }
        if (generale) {
            std::string spiegazione = b.Senza(*generale, z);
            const eTipoTesto suo = Formato(spiegazione).value_or(tipo);
            d.Spiegazione = m_ctx.Testo(spiegazione, suo, b.RigaDi(*generale), &esito);
        }
        // Pictures of a GIFT text live elsewhere (a course's files, the web): none is fetched.
        if (!esito.Immagini.empty()) esito.TagTolti.push_back("img");
        m_ctx.AvvisaTolti(b.Riga, esito);
        if (commenti)
            m_ctx.Avviso(b.Riga, "i commenti alle singole risposte (#) non hanno posto nella "
                                 "banca: tralasciati");
        m_ctx.Domande.push_back(std::move(d));
    }

  private:
    void Tralascia(const cBlocco& b, std::string_view tipo) {
        m_ctx.Avviso(b.Riga,
                     "domanda " + std::string(tipo) +
                         ", non a scelta multipla con una sola risposta esatta: tralasciata");
    }

    cContesto& m_ctx;
    std::optional<std::string> m_argomento;
};

bool RigaVuota(std::string_view riga) {
    return Rifila(riga).empty();
}

bool Commento(std::string_view riga) {
    return Rifila(riga).substr(0, 2) == "//";
}

std::string EscapeGift(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (std::string_view("~=#{}:\\").find(c) != std::string_view::npos) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

// An answer or an explanation as GIFT HTML text. A leading "%" would read as a weight
// ("%50%") and a leading "[" as a text format ("[html]"): each is written as its entity,
// which the HTML text turns back into the character.
std::string TestoGift(const std::string& sTesto) {
    std::string html = MarcaturaInHtml(sTesto);
    const std::size_t primo = html.find_first_not_of(" \t");
    if (primo != std::string::npos && (html[primo] == '%' || html[primo] == '['))
        html.replace(primo, 1, html[primo] == '%' ? "&#37;" : "&#91;");
    return EscapeGift(html);
}

} // namespace

bool SembraGift(std::string_view sTesto) {
    if (sTesto.find('{') == std::string_view::npos || sTesto.find('}') == std::string_view::npos)
        return false;
    for (std::size_t inizio = 0; inizio < sTesto.size();) {
        const std::size_t fine = std::min(sTesto.find('\n', inizio), sTesto.size());
        const std::string_view riga = Rifila(sTesto.substr(inizio, fine - inizio));
        if (riga.substr(0, 2) == "::" || riga.substr(0, 10) == "$CATEGORY:" ||
            riga.substr(0, 1) == "=" || riga.substr(0, 1) == "~" ||
            riga.find("{=") != std::string_view::npos || riga.find("{~") != std::string_view::npos)
            return true;
        inizio = fine + 1;
    }
    return false;
}

void LeggiGift(std::string_view sTesto, cContesto& contesto) {
    cLettoreGift lettore(contesto);
    std::string blocco;
    std::int64_t rigaBlocco = 0;
    const auto chiudi = [&] {
        if (!blocco.empty()) lettore.Blocco(cBlocco(std::move(blocco), rigaBlocco));
        blocco.clear();
    };
    std::int64_t numero = 1;
    for (std::size_t inizio = 0; inizio < sTesto.size(); ++numero) {
        const std::size_t fine = std::min(sTesto.find('\n', inizio), sTesto.size());
        const std::string_view riga = sTesto.substr(inizio, fine - inizio);
        inizio = fine + 1;
        if (Commento(riga)) continue;
        if (RigaVuota(riga)) {
            chiudi();
        } else if (Rifila(riga).substr(0, 10) == "$CATEGORY:") {
            chiudi();
            lettore.Categoria(Rifila(riga), numero);
        } else {
            if (blocco.empty())
                rigaBlocco = numero;
            else
                blocco += '\n';
            blocco += riga;
        }
    }
    chiudi();
}

std::string ScriviGift(const cDocumento& banca, std::vector<cProblema>& avvisi) {
    std::string out = "// Domande esportate da Verinto\r\n\r\n";
    const cArgomento* ultimo = nullptr;
    bool primo = true;
    std::size_t senzaPosto = 0;
    for (const auto& d : DomandeDa(banca, avvisi)) {
        const cQuesito& q = *d.Quesito;
        if (primo || q.Argomento.get() != ultimo) {
            primo = false;
            ultimo = q.Argomento.get();
            std::string nome;
            for (const char c : Da1252(d.Argomento))
                nome += c == '/' ? std::string("//") : std::string(1, c);
            out += "$CATEGORY: $course$/top/" + nome + "\r\n\r\n";
        }
        out += "::" + std::to_string(q.IDGazzetta) + "::[html]" +
               EscapeGift(MarcaturaInHtml(d.Testo)) + " {\r\n";
        for (std::size_t k = 0; k < d.Risposte.size(); ++k) {
            out += static_cast<std::int32_t>(k + 1) == q.RispostaCorretta ? "\t=" : "\t~";
            out += TestoGift(d.Risposte[k]) + "\r\n";
        }
        if (!d.Spiegazione.empty()) out += "\t####" + TestoGift(d.Spiegazione) + "\r\n";
        out += "}\r\n\r\n";
        if (!d.Brano.empty() || !d.Segno.empty()) ++senzaPosto;
    }
    if (senzaPosto > 0)
        avvisi.push_back({{},
                          0,
                          std::to_string(senzaPosto) +
                              " domande hanno un brano o un'immagine: GIFT non ha posto per loro "
                              "(n\xC3\xA9 per difficolt\xC3\xA0 e annullamento)",
                          true});
    return out;
}

} // namespace Formati
