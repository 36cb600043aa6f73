#include "cmodellostatistiche.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace {

struct cColonna {
    const char* Intestazione;
    int Larghezza; // twips
    const char* Tag;
};

constexpr std::array<cColonna, cModelloStatistiche::NumeroColonne> kColonne{{
    {"Codice", 850, "a"},
    {"Argomento", 1300, "a"},
    {"Testo", 4600, "a"},
    {"N.Vis", 750, "d"},
    {"N.OK", 750, "d"},
    {"N.Err", 750, "d"},
    {"E", 350, ""},
}};

bool Valida(int nColonna) {
    return nColonna >= 0 && nColonna < cModelloStatistiche::NumeroColonne;
}

bool Numerica(int nColonna) {
    return nColonna == cModelloStatistiche::ColCodice ||
           nColonna == cModelloStatistiche::ColVisualizzate ||
           nColonna == cModelloStatistiche::ColEsatte ||
           nColonna == cModelloStatistiche::ColSbagliate;
}

// The list compares the padded texts; for 0..999999 that is the numeric order, and only
// numbers outside it need their text.
int ConfrontaNumeri(std::int32_t a, std::int32_t b) {
    constexpr std::int32_t kMassimo = 999999;
    if (a >= 0 && b >= 0 && a <= kMassimo && b <= kMassimo) return (a > b) - (a < b);
    return cModelloStatistiche::NumeroAllineato(a).compare(cModelloStatistiche::NumeroAllineato(b));
}

// Case and accents do not decide the order of texts ("è" sorts with "e", "Roma" with
// "roma"), as in the lists of the desktop. A table covers the Latin letters; other
// characters are only case-folded.
constexpr char16_t kFineTabella = 0x0250;

const std::array<char16_t, kFineTabella>& TabellaPiegatura() {
    static const std::array<char16_t, kFineTabella> tabella = [] {
        std::array<char16_t, kFineTabella> t{};
        for (char16_t c = 0; c < kFineTabella; ++c) {
            QChar base(c);
            while (base.decompositionTag() == QChar::Canonical && !base.decomposition().isEmpty())
                base = base.decomposition().at(0);
            t[c] = base.toCaseFolded().unicode();
        }
        return t;
    }();
    return tabella;
}

QString Piega(const QString& s) {
    const auto& tabella = TabellaPiegatura();
    QString r(s.size(), Qt::Uninitialized);
    QChar* out = r.data();
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        *out++ = u < kFineTabella ? QChar(tabella[u]) : (c.isSurrogate() ? c : c.toCaseFolded());
    }
    return r;
}

} // namespace

cModelloStatistiche::cModelloStatistiche(QObject* pGenitore) : QAbstractTableModel(pGenitore) {}

QString cModelloStatistiche::NumeroAllineato(std::int64_t nNumero) {
    constexpr qsizetype kCampo = 6;
    QString s = QString::number(nNumero);
    if (s.size() < kCampo) s.prepend(QString(kCampo - s.size(), QLatin1Char(' ')));
    return s;
}

QString cModelloStatistiche::Intestazione(int nColonna) {
    return Valida(nColonna)
               ? QString::fromLatin1(kColonne[static_cast<std::size_t>(nColonna)].Intestazione)
               : QString();
}

int cModelloStatistiche::LarghezzaTwips(int nColonna) {
    return Valida(nColonna) ? kColonne[static_cast<std::size_t>(nColonna)].Larghezza : 0;
}

QString cModelloStatistiche::Tag(int nColonna) {
    return Valida(nColonna) ? QString::fromLatin1(kColonne[static_cast<std::size_t>(nColonna)].Tag)
                            : QString();
}

void cModelloStatistiche::Riempi(std::vector<cRiga> righe) {
    beginResetModel();
    m_voci.clear();
    m_voci.reserve(righe.size());
    for (auto& riga : righe)
        m_voci.push_back({std::move(riga), static_cast<int>(m_voci.size())});
    for (auto& chiavi : m_chiaviTesto)
        chiavi.clear();
    if (m_ordinato) OrdinaVoci();
    endResetModel();
}

QString cModelloStatistiche::Testo(int nRiga, int nColonna) const {
    if (nRiga < 0 || nRiga >= rowCount()) return {};
    const cRiga& r = Riga(nRiga);
    switch (nColonna) {
    case ColCodice:
        return NumeroAllineato(r.IDGazzetta);
    case ColArgomento:
        return r.Argomento;
    case ColTesto:
        return r.Testo;
    case ColVisualizzate:
        return NumeroAllineato(r.nVisualizzate);
    case ColEsatte:
        return NumeroAllineato(r.nEsatte);
    case ColSbagliate:
        return NumeroAllineato(r.nSbagliate);
    case ColErrata:
        return r.Segnata ? QStringLiteral("X") : QString();
    default:
        return {};
    }
}

void cModelloStatistiche::ImpostaOrdinato(bool bOrdinato) {
    if (bOrdinato == m_ordinato) return;
    m_ordinato = bOrdinato;
    if (m_ordinato) Ordina();
    emit OrdinamentoCambiato();
}

void cModelloStatistiche::ClicIntestazione(int nColonna) {
    if (!Valida(nColonna)) return;
    if (m_ordinato && m_chiave == nColonna) {
        m_direzione = m_direzione == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        m_ordinato = false;
        m_direzione =
            Tag(nColonna).contains(QLatin1Char('a')) ? Qt::AscendingOrder : Qt::DescendingOrder;
        m_chiave = nColonna;
        m_ordinato = true;
    }
    Ordina();
    emit OrdinamentoCambiato();
}

void cModelloStatistiche::sort(int nColonna, Qt::SortOrder eDirezione) {
    if (!Valida(nColonna)) return;
    m_ordinato = true;
    m_chiave = nColonna;
    m_direzione = eDirezione;
    Ordina();
    emit OrdinamentoCambiato();
}

void cModelloStatistiche::PreparaChiavi() {
    if (m_chiave != ColArgomento && m_chiave != ColTesto) return;
    auto& chiavi = m_chiaviTesto[m_chiave == ColArgomento ? 0 : 1];
    if (chiavi.size() == m_voci.size()) return;
    chiavi.assign(m_voci.size(), QString());
    QHash<QString, QString> argomenti; // few topics, many rows: fold each once
    for (const cVoce& v : m_voci) {
        auto& chiave = chiavi[static_cast<std::size_t>(v.Posizione)];
        if (m_chiave == ColTesto) {
            chiave = Piega(v.Dati.Testo);
            continue;
        }
        auto trovata = argomenti.constFind(v.Dati.Argomento);
        if (trovata == argomenti.constEnd())
            trovata = argomenti.insert(v.Dati.Argomento, Piega(v.Dati.Argomento));
        chiave = *trovata;
    }
}

bool cModelloStatistiche::Precede(const cVoce& a, const cVoce& b) const {
    int c = 0;
    switch (m_chiave) {
    case ColCodice:
        c = ConfrontaNumeri(a.Dati.IDGazzetta, b.Dati.IDGazzetta);
        break;
    case ColVisualizzate:
        c = ConfrontaNumeri(a.Dati.nVisualizzate, b.Dati.nVisualizzate);
        break;
    case ColEsatte:
        c = ConfrontaNumeri(a.Dati.nEsatte, b.Dati.nEsatte);
        break;
    case ColSbagliate:
        c = ConfrontaNumeri(a.Dati.nSbagliate, b.Dati.nSbagliate);
        break;
    case ColErrata:
        c = int(a.Dati.Segnata) - int(b.Dati.Segnata);
        break;
    case ColArgomento:
    case ColTesto: {
        const auto& chiavi = m_chiaviTesto[m_chiave == ColArgomento ? 0 : 1];
        c = chiavi[static_cast<std::size_t>(a.Posizione)].compare(
            chiavi[static_cast<std::size_t>(b.Posizione)]);
        if (c == 0) {
            const bool argomento = m_chiave == ColArgomento;
            c = (argomento ? a.Dati.Argomento : a.Dati.Testo)
                    .compare(argomento ? b.Dati.Argomento : b.Dati.Testo);
        }
        break;
    }
    default:
        break;
    }
    if (c != 0) return m_direzione == Qt::AscendingOrder ? c < 0 : c > 0;
    return a.Posizione < b.Posizione; // equal texts keep list order, in both directions
}

void cModelloStatistiche::OrdinaVoci() {
    PreparaChiavi();
    std::sort(m_voci.begin(), m_voci.end(),
              [this](const cVoce& a, const cVoce& b) { return Precede(a, b); });
}

void cModelloStatistiche::Ordina() {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistenti = persistentIndexList();
    std::vector<int> posizioni;
    posizioni.reserve(static_cast<std::size_t>(persistenti.size()));
    for (const QModelIndex& i : persistenti)
        posizioni.push_back(m_voci[static_cast<std::size_t>(i.row())].Posizione);

    OrdinaVoci();

    if (!persistenti.isEmpty()) {
        std::vector<int> riga(m_voci.size());
        for (std::size_t r = 0; r < m_voci.size(); ++r)
            riga[static_cast<std::size_t>(m_voci[r].Posizione)] = static_cast<int>(r);
        QModelIndexList nuovi;
        nuovi.reserve(persistenti.size());
        for (qsizetype k = 0; k < persistenti.size(); ++k)
            nuovi << index(riga[static_cast<std::size_t>(posizioni[static_cast<std::size_t>(k)])],
                           persistenti[k].column());
        changePersistentIndexList(persistenti, nuovi);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int cModelloStatistiche::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(m_voci.size());
}

int cModelloStatistiche::columnCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : NumeroColonne;
}

QVariant cModelloStatistiche::data(const QModelIndex& indice, int nRuolo) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (nRuolo) {
    case Qt::DisplayRole:
        return Testo(indice.row(), indice.column());
    case Qt::ToolTipRole:
        // The text column is too narrow for most questions.
        if (indice.column() == ColTesto) return Riga(indice.row()).Testo;
        return {};
    case Qt::TextAlignmentRole:
        if (Numerica(indice.column()))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (indice.column() == ColErrata) return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant cModelloStatistiche::headerData(int nSezione, Qt::Orientation eOrientamento,
                                         int nRuolo) const {
    if (eOrientamento != Qt::Horizontal || !Valida(nSezione)) return {};
    if (nRuolo == Qt::DisplayRole) return Intestazione(nSezione);
    return {};
}
