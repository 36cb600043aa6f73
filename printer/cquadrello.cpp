#include "cquadrello.h"

#include "cerrore.h"
#include "wdapplication.h"

#include "ansi.h"
#include "cdocumento.h"
#include "csessione.h"
#include "filesessione.h"
#include "trovaimmagine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace quadrello {

namespace {

constexpr QChar kTab = u'\t';

// Each property step of the document's set-up is tried on its own: one the word
// processor refuses is skipped and the next one runs.
template <class F> void Passo(F&& f) {
    try {
        f();
    } catch (const cErrore&) {
    }
}

double Cm(double d) {
    return WdApplication::CentimetersToPoints(d);
}

// An optional sign and decimal digits only.
bool Numerico(const QByteArray& s) {
    const qsizetype inizio = !s.isEmpty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (s.size() == inizio) return false;
    for (qsizetype i = inizio; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// What a style is for besides the layout: every document, or only documents with passages
// or with pictures to print.
enum class eUso { Sempre, Brani, Immagini };

struct DefinizioneStile {
    const char* nome;
    int formato; // 0: every layout
    double corpo;
    bool grassetto;
    std::optional<bool> corsivo;
    std::optional<double> rientroSinistro, rientroPrimaRiga, spazioPrima, spazioDopo;
    std::optional<int> allineamento;
    // A question and its answers stay on one page: every line of each together, and each
    // with the next up to the last answer (that one is set per paragraph).
    bool unito = false, conSeguente = false;
    eUso uso = eUso::Sempre;
    bool riquadro = false; // a box with a light background
};

// Grey of the passages' background (0xBBGGRR).
constexpr int kSfondoBrano = 0xEEEEEE;

const DefinizioneStile kStili[] = {
    {"Titolo documento", 0, 16, false, {}, {}, {}, 0, 14, {}},
    {"Domanda", 1, 8, true, {}, 0, {}, 6, 1, 3, true, true},
    {"Risposta", 1, 8, false, {}, 24, -11.5, 0, 1, 0, true},
    {"HeaderTab", 2, 10, true, {}, {}, {}, {}, {}, 1},
    {"NumeroDom", 2, 8, false, {}, {}, {}, {}, {}, 0},
    {"Domanda", 2, 8, false, {}, {}, {}, {}, {}, 0},
    {"Risposta", 2, 8, false, true, {}, {}, {}, {}, 0},
    {"Griglia domanda", 0, 8, false, {}, {}, {}, {}, {}, 0},
    {"Griglia risposta", 0, 8, false, true, {}, {}, {}, {}, 0},
    {"Nota brano", 1, 7.5, true, {}, 0, {}, 8, 0, 0, true, true, eUso::Brani, true},
    {"Brano", 1, 7.5, false, {}, 0, {}, 0, 0, 0, false, true, eUso::Brani, true},
    {"Brano", 2, 7.5, false, {}, {}, {}, {}, {}, 0, false, true, eUso::Brani},
    {"Immagine", 1, 8, false, {}, 12, {}, 2, 2, 0, true, true, eUso::Immagini},
};

} // namespace

CQuadrello::CQuadrello(comune::cCartelle oCartelle, DocxOutput output, QObject* pParent)
    : QObject(pParent), m_cartelle(std::move(oCartelle)), m_output(std::move(output)) {}

CQuadrello::~CQuadrello() = default;

QString CQuadrello::PercorsoDocumento() const {
    return m_documento ? m_documento->FullName() : QString();
}

bool CQuadrello::DocumentoAperto() const {
    return m_documento && m_documento->Opened();
}

void CQuadrello::CaricaQuesitiDaSessione(const QString& sNomeFile, bool bShuffle) {
    m_quesiti.Clear();
    m_quesiti.NumRisposteLista = -1;
    try {
        Carica(sNomeFile);
    } catch (...) {
        m_quesiti.Clear();
        m_quesiti.NumRisposteLista = -1;
        throw;
    }
    if (bShuffle) m_quesiti.ShuffleAnswers();
}

void CQuadrello::Carica(const QString& sNomeFile) {
    const QString sessione = QDir::toNativeSeparators(sNomeFile);
    const comune::FileSessione::cLettura file = comune::FileSessione::Leggi(sNomeFile);
    if (!file.Esito)
        throw cErrore(QFileInfo::exists(sNomeFile) ? cErrore::kAccessoFile
                                                   : cErrore::kFileNonTrovato,
                      QStringLiteral("Impossibile leggere la sessione %1: %2")
                          .arg(sessione, file.Esito.Motivo));

    // The wizard prints only the current layout and takes anything else for an empty test;
    // batch use refuses what is no session and prints the older layout too.
    const cSessione& letta = file.Sessione;
    if (LetturaRigorosa &&
        (letta.Esito == cSessione::eEsito::NonSessione || QFileInfo(sNomeFile).size() == 0))
        throw cErrore(
            cErrore::kFormatoNonValido,
            QStringLiteral("Il file %1 non è una sessione creata con Verinto").arg(sessione));
    if (!LetturaRigorosa && (letta.Esito == cSessione::eEsito::NonSessione ||
                             (letta.Esito == cSessione::eEsito::Ok && letta.Vecchia)))
        return;
    if (letta.Esito != cSessione::eEsito::Ok || letta.Codici.empty())
        throw cErrore(LetturaRigorosa ? cErrore::kFormatoNonValido : cErrore::kFineFile,
                      QStringLiteral("La sessione %1 è incompleta (%2)")
                          .arg(sessione, letta.Errore.empty()
                                             ? QStringLiteral("mancano delle righe")
                                             : QString::fromUtf8(letta.Errore)));

    const QString nomeBanca = comune::DaAnsi(letta.NomeFileBanca).trimmed();
    if (!comune::cCartelle::NomeSemplice(nomeBanca))
        throw cErrore(cErrore::kArgomentoNonValido,
                      QStringLiteral("La sessione %1 indica come file dei quesiti \"%2\", che non "
                                     "è un semplice nome di file")
                          .arg(sessione, nomeBanca));
    const comune::cFileBanca fileBanca = m_cartelle.Trova(nomeBanca);
    const QString& banca = fileBanca.Banca;
    const QFileInfo infoBanca(banca);
    if (!infoBanca.isFile() || !infoBanca.isReadable())
        throw cErrore(
            cErrore::kFileNonTrovato,
            QStringLiteral("Il file dei quesiti %1 non si trova in nessuna delle cartelle delle "
                           "banche (%2)")
                .arg(nomeBanca, m_cartelle.CartelleCercate()));

    m_cartellaImmagini = fileBanca.Immagini;
    cDocumento documento;
    documento.LoadFromText(QFile::encodeName(banca).toStdString());
    m_quesiti.NumRisposteLista = documento.NumRisposte();
    for (const std::string& elemento : letta.Codici) {
        // Empty and non-numeric elements are skipped; a number that names no question of the
        // bank, however large, is refused.
        const QByteArray testoCodice = QByteArray::fromStdString(elemento).trimmed();
        if (!Numerico(testoCodice)) continue;
        bool valido = false;
        const std::int32_t codice = testoCodice.toInt(&valido);
        auto quesito = valido ? documento.Quesiti().SharedByCodice(codice) : nullptr;
        if (!quesito)
            throw cErrore(
                cErrore::kElementoInesistente,
                QStringLiteral(
                    "Il quesito %1 elencato nella sessione non si trova nel file dei quesiti %2")
                    .arg(QString::fromLatin1(testoCodice), nomeBanca));
        // A code listed twice is printed once.
        if (!m_quesiti.ItemByCodice(codice)) m_quesiti.AddObject(std::move(quesito));
    }
}

QString CQuadrello::FlattenLineBreaks(QString sTesto) {
    sTesto.replace(QChar(10), QChar(u' '));
    sTesto.replace(QChar(13), QChar(u' '));
    return sTesto;
}

QString CQuadrello::LetteraRisposta(int nRisposta) {
    if (nRisposta < 1 || nRisposta > cQuesito::kMaxRisposte) return QStringLiteral("?");
    return QString(QChar(u'A' + nRisposta - 1));
}

QString CQuadrello::FormatQuestion(int n, const cQuesito& oQuesito, bool bNumerata) const {
    QString testo = FlattenLineBreaks(comune::DaAnsi(oQuesito.VisualDescrizione()));
    if (bNumerata) testo = QString::number(n) + QStringLiteral(". ") + testo;
    if (!MostraArgomenti && !MostraCodici && !MostraDifficolta) return testo;

    testo += QStringLiteral("  (");
    if (MostraArgomenti) {
        if (oQuesito.Argomento) testo += comune::DaAnsi(oQuesito.Argomento->Descrizione);
        if (MostraCodici || MostraDifficolta) testo += QStringLiteral(", ");
    }
    if (MostraCodici) {
        testo += QStringLiteral("n.") + QString::number(oQuesito.IDGazzetta);
        if (MostraDifficolta) testo += QStringLiteral(", ");
    }
    if (MostraDifficolta && oQuesito.Difficolta >= 1 && oQuesito.Difficolta <= 3)
        testo += QString(oQuesito.Difficolta, QChar(u'*'));
    return testo + QStringLiteral(")");
}

WdApplication& CQuadrello::GetWordApplication() {
    if (!m_app) m_app = std::make_unique<WdApplication>(m_output);
    return *m_app;
}

void CQuadrello::DefineStyles(WdDocument& doc) {
    for (const auto& d : kStili) {
        if (d.formato != 0 && d.formato != Formato) continue;
        if ((d.uso == eUso::Brani && !m_conBrani) || (d.uso == eUso::Immagini && !m_conImmagini))
            continue;
        WdStyle* stile = nullptr;
        Passo([&] { stile = &doc.Styles().Add(QString::fromUtf8(d.nome)); });
        if (!stile) continue;
        Passo([&] { stile->Font().SetName(QStringLiteral("Arial")); });
        Passo([&] { stile->Font().SetBold(d.grassetto); });
        Passo([&] { stile->Font().SetSize(d.corpo); });
        if (d.corsivo) Passo([&] { stile->Font().SetItalic(*d.corsivo); });
        WdParagraphFormat& pf = stile->ParagraphFormat();
        if (d.rientroSinistro) Passo([&] { pf.SetLeftIndent(*d.rientroSinistro); });
        if (d.rientroPrimaRiga) Passo([&] { pf.SetFirstLineIndent(*d.rientroPrimaRiga); });
        if (d.spazioPrima) Passo([&] { pf.SetSpaceBefore(*d.spazioPrima); });
        if (d.spazioDopo) Passo([&] { pf.SetSpaceAfter(*d.spazioDopo); });
        if (d.allineamento) Passo([&] { pf.SetAlignment(*d.allineamento); });
        if (d.unito) Passo([&] { pf.SetKeepTogether(true); });
        if (d.conSeguente) Passo([&] { pf.SetKeepWithNext(true); });
        if (d.riquadro) {
            Passo([&] { pf.Borders().SetEnable(true); });
            Passo([&] { pf.Borders().SetDistanceFromTop(3); });
            Passo([&] { pf.Borders().SetDistanceFromBottom(3); });
            Passo([&] { pf.Borders().SetDistanceFromLeft(4); });
            Passo([&] { pf.Borders().SetDistanceFromRight(4); });
        }
        if (d.uso == eUso::Brani)
            Passo([&] { pf.Shading().SetBackgroundPatternColor(kSfondoBrano); });
        Passo([&] { stile->SetNextParagraphStyle(WdStyle::kStileNormale); });
    }
}

void CQuadrello::SetupPage(WdDocument& doc) {
    WdPageSetup& ps = doc.PageSetup();
    Passo([&] { ps.LineNumbering().SetActive(false); });
    Passo([&] { ps.SetOrientation(0); });
    Passo([&] { ps.SetTopMargin(Cm(1.2)); });
    Passo([&] { ps.SetBottomMargin(Cm(1.2)); });
    Passo([&] { ps.SetLeftMargin(Cm(1)); });
    Passo([&] { ps.SetRightMargin(Cm(1)); });
    Passo([&] { ps.SetGutter(Cm(0)); });
    Passo([&] { ps.SetHeaderDistance(Cm(1.25)); });
    Passo([&] { ps.SetFooterDistance(Cm(1.25)); });
    Passo([&] { ps.SetPageWidth(Cm(21)); });
    Passo([&] { ps.SetPageHeight(Cm(29.7)); });
    Passo([&] { ps.SetFirstPageTray(0); });
    Passo([&] { ps.SetOtherPagesTray(0); });
    Passo([&] { ps.SetSectionStart(2); });
    Passo([&] { ps.SetOddAndEvenPagesHeaderFooter(false); });
    Passo([&] { ps.SetDifferentFirstPageHeaderFooter(false); });
    Passo([&] { ps.SetVerticalAlignment(0); });
    Passo([&] { ps.SetSuppressEndnotes(false); });
    Passo([&] { ps.SetMirrorMargins(false); });
    Passo([&] { ps.SetTwoPagesOnOne(false); });
    Passo([&] { ps.SetBookFoldPrinting(false); });
    Passo([&] { ps.SetBookFoldRevPrinting(false); });
    Passo([&] { ps.SetBookFoldPrintingSheets(1); });
    Passo([&] { ps.SetGutterPos(0); });
}

void CQuadrello::SetDocumentProperties(WdDocument& doc) {
    Passo([&] {
        doc.BuiltInDocumentProperties(QStringLiteral("Subject"))
            .SetValue(QStringLiteral("Quiz a risposta multipla"));
    });
    Passo([&] { doc.BuiltInDocumentProperties(QStringLiteral("Author")).SetValue(kSitoEditore); });
    Passo([&] {
        doc.BuiltInDocumentProperties(QStringLiteral("Comments"))
            .SetValue(
                QStringLiteral("Documento creato con Quadrello, scaricabile dal sito ") +
                kSitoEditore +
                QStringLiteral(", il portale gratuito per la preparazione ai concorsi pubblici"));
    });
    Passo([&] { doc.SetShowGrammaticalErrors(false); });
    Passo([&] { doc.SetShowSpellingErrors(false); });
}

void CQuadrello::SetBorder(WdTable& table, int nIndice) {
    Passo([&] { table.Borders().Item(nIndice).SetLineStyle(1); });
    Passo([&] { table.Borders().Item(nIndice).SetLineWidth(4); });
    Passo([&] { table.Borders().Item(nIndice).SetColor(WdBorder::kAutomatico); });
}

void CQuadrello::SetTableBorders(WdTable& table) {
    for (const int indice : {-2, -4, -1, -3, -5, -6})
        Passo([&] { SetBorder(table, indice); });
    for (const int indice : {-7, -8})
        Passo([&] { table.Borders().Item(indice).SetLineStyle(0); });
    Passo([&] { table.Borders().SetShadow(false); });
}

// Paddings above and below as given, 0.12 cm at the sides, no spacing between cells.
void CQuadrello::SetCellSpacing(WdTable& table, double dCmVerticale) {
    table.SetTopPadding(Cm(dCmVerticale));
    table.SetBottomPadding(Cm(dCmVerticale));
    table.SetLeftPadding(Cm(0.12));
    table.SetRightPadding(Cm(0.12));
    table.SetSpacing(0);
}

WdParagraph CQuadrello::AddParagraph(WdDocument& doc, const QString& sTesto,
                                     const QString& sStile) {
    const WdParagraph paragrafo = doc.Content().Paragraphs().Add();
    paragrafo.Range().InsertBefore(sTesto);
    if (!sStile.isEmpty()) paragrafo.Range().ParagraphFormat().SetStyle(sStile);
    return paragrafo;
}

void CQuadrello::AddPageBreak(WdDocument& doc) {
    doc.Content().Paragraphs().Add().Range().InsertBreak(WdRange::kInterruzionePagina);
}

QString CQuadrello::FlattenTabs(QString sTesto) {
    return sTesto.replace(kTab, QChar(u' '));
}

QString CQuadrello::NotaBrano(const QList<int>& numeri) {
    QStringList tratti;
    for (qsizetype i = 0; i < numeri.size();) {
        qsizetype j = i;
        while (j + 1 < numeri.size() && numeri[j + 1] == numeri[j] + 1)
            ++j;
        tratti << (j == i ? QString::number(numeri[i])
                          : QStringLiteral("%1\u2013%2").arg(numeri[i]).arg(numeri[j]));
        i = j + 1;
    }
    return QStringLiteral("Brano per i quesiti n. ") + tratti.join(QStringLiteral(", "));
}

QString CQuadrello::FileImmagine(const cQuesito& oQuesito) const {
    if (m_cartellaImmagini.isEmpty()) return QString();
    const std::string trovato =
        TrovaImmagine(QFile::encodeName(m_cartellaImmagini).toStdString(), oQuesito.IDGazzetta);
    return QFile::decodeName(QByteArray::fromStdString(trovato));
}

QString CQuadrello::TestoBrano(const cQuesito& oQuesito) const {
    if (oQuesito.Brano.empty()) return QString();
    // Line breaks of a passage are kept as lines; CR LF is one break.
    QString testo = comune::DaAnsi(oQuesito.VisualBrano()).trimmed();
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\v"));
    testo.replace(QChar(13), QChar(u'\v'));
    testo.replace(QChar(10), QChar(u'\v'));
    return testo;
}

QMap<int, QList<int>> CQuadrello::Brani() const {
    QMap<int, QList<int>> brani;
    if (!StampaBraniImmagini) return brani;
    QHash<QString, int> primo;
    int i = 0;
    for (const auto& q : m_quesiti) {
        ++i;
        const QString testo = TestoBrano(*q);
        if (testo.isEmpty()) continue;
        const int p = primo.value(testo, 0);
        if (p == 0) primo.insert(testo, i);
        brani[p == 0 ? i : p].append(i);
    }
    return brani;
}

void CQuadrello::AddPicture(WdDocument& doc, int nPos, const cQuesito& oQuesito,
                            double dLarghezza) {
    const QString file = FileImmagine(oQuesito);
    const double altezza = doc.PageSetup().PageHeight() / 3;
    try {
        if (file.isEmpty())
            throw cErrore(cErrore::kFileNonTrovato, QStringLiteral("immagine non trovata"));
        WdInlineShape& shape = doc.Range(nPos, nPos).InlineShapes().AddPicture(file);
        const double scala = std::min({1.0, dLarghezza / shape.Width(), altezza / shape.Height()});
        if (scala < 1) shape.SetWidth(shape.Width() * scala);
    } catch (const cErrore&) {
        const QString nome = file.isEmpty() ? QStringLiteral("dom%1.gif").arg(oQuesito.IDGazzetta)
                                            : QFileInfo(file).fileName();
        doc.Range(nPos, nPos)
            .InsertBefore(QStringLiteral("[immagine non disponibile: %1]").arg(nome));
    }
}

void CQuadrello::BuildRows(WdDocument& doc) {
    const int risposte = m_quesiti.NumRisposteLista;
    const auto brani = Brani();
    const double larghezza = doc.PageSetup().TextWidth() - 12;
    int i = 0;
    for (const auto& q : m_quesiti) {
        emit OnSetCurrent(++i);
        if (const auto brano = brani.find(i); brano != brani.end()) {
            if (brano->size() > 1)
                AddParagraph(doc, NotaBrano(*brano), QStringLiteral("Nota brano"));
            const WdParagraph p = AddParagraph(doc, TestoBrano(*q), QStringLiteral("Brano"));
            // Alone, the passage keeps its distance from the answers above.
            if (brano->size() == 1) p.Range().ParagraphFormat().SetSpaceBefore(8);
        }
        AddParagraph(doc, FormatQuestion(i, *q, true), QStringLiteral("Domanda"));
        if (StampaBraniImmagini && !q->Immagine.empty()) {
            const WdParagraph p = AddParagraph(doc, QString(), QStringLiteral("Immagine"));
            AddPicture(doc, p.Range().Start(), *q, larghezza);
        }
        for (int k = 1; k <= risposte; ++k) {
            const WdParagraph p =
                AddParagraph(doc,
                             LetteraRisposta(k) + QStringLiteral(") ") +
                                 FlattenLineBreaks(comune::DaAnsi(q->VisualRisposta(k))),
                             QStringLiteral("Risposta"));
            if (k < risposte) p.Range().ParagraphFormat().SetKeepWithNext(true);
        }
    }
}

void CQuadrello::BuildTable(WdDocument& doc) {
    WdApplication& app = GetWordApplication();
    const int risposte = m_quesiti.NumRisposteLista;
    const auto brani = Brani();
    // Beside the answers' columns a picture takes at most a third of the text width.
    const double larghezza = doc.PageSetup().TextWidth() / 3;
    QList<int> righeBrano;

    const int e0 = doc.Content().End();
    QString intestazione = QStringLiteral("N.\tDomanda\tA\tB\tC");
    if (risposte > 3) intestazione += QStringLiteral("\tD");
    if (risposte > 4) intestazione += QStringLiteral("\tE");
    AddParagraph(doc, intestazione, QString());
    int riga = 1, i = 0;
    for (const auto& q : m_quesiti) {
        emit OnSetCurrent(++i);
        if (const auto brano = brani.find(i); brano != brani.end()) {
            // Note and passage in two cells, joined when the row is merged.
            QString testo = FlattenTabs(TestoBrano(*q));
            if (brano->size() > 1) testo = NotaBrano(*brano) + kTab + testo;
            AddParagraph(doc, testo, QString());
            righeBrano << ++riga;
        }
        const QString domanda =
            QString::number(i) + kTab + FlattenTabs(FormatQuestion(i, *q, false));
        QString testo = domanda;
        const bool immagine = StampaBraniImmagini && !q->Immagine.empty();
        if (immagine) testo += QChar(u'\v');
        for (int k = 1; k <= risposte; ++k)
            testo += kTab + FlattenTabs(FlattenLineBreaks(comune::DaAnsi(q->VisualRisposta(k))));
        const WdParagraph p = AddParagraph(doc, testo, QString());
        if (immagine)
            AddPicture(doc, p.Range().Start() + static_cast<int>(domanda.size()) + 1, *q,
                       larghezza);
        ++riga;
    }
    const int e1 = doc.Content().End();
    WdTable& tabella = doc.Range(e0 - 1, e1).ConvertToTable(kTab);
    SetCellSpacing(tabella, 0.1);
    tabella.Rows().SetAllowBreakAcrossPages(false);
    tabella.Columns().Select(1);
    app.Selection().ParagraphFormat().SetStyle(QStringLiteral("NumeroDom"));
    tabella.Columns().Select(2);
    app.Selection().ParagraphFormat().SetStyle(QStringLiteral("Domanda"));
    for (int j = 3; j <= 2 + risposte; ++j) {
        tabella.Columns().Select(j);
        app.Selection().ParagraphFormat().SetStyle(QStringLiteral("Risposta"));
    }
    tabella.Rows().Select(1);
    app.Selection().ParagraphFormat().SetStyle(QStringLiteral("HeaderTab"));
    // A passage is one cell across the table, kept with the question below it.
    for (const int r : righeBrano) {
        tabella.Rows().MergeCells(r);
        tabella.Rows().Select(r);
        app.Selection().ParagraphFormat().SetStyle(QStringLiteral("Brano"));
    }
    doc.Range(0, 0).Select();
    tabella.AutoFitBehavior(WdTable::kAdattaContenuto);
    SetTableBorders(tabella);
}

void CQuadrello::Build() {
    WdApplication& app = GetWordApplication();
    WdDocument& doc = app.Documents().Add();
    m_documento = &doc;
    m_conBrani = !Brani().isEmpty() && (Formato == 1 || Formato == 2);
    m_conImmagini = false;
    if (StampaBraniImmagini && Formato == 1)
        for (const auto& q : m_quesiti)
            m_conImmagini = m_conImmagini || !q->Immagine.empty();
    DefineStyles(doc);
    SetupPage(doc);
    SetDocumentProperties(doc);

    const int n = m_quesiti.Count();
    emit OnSetMax(n);
    emit OnSetCurrent(0);

    if (Formato == 1)
        BuildRows(doc);
    else if (Formato == 2)
        BuildTable(doc);

    emit OnSetCurrent(n);
    AddPageBreak(doc);
    AddParagraph(doc, QString(), QString());

    emit OnSetMax(n);
    emit OnSetCurrent(0);
    const int e0 = doc.Content().End();
    QString riga;
    for (int k = 1; k <= n; ++k) {
        riga +=
            QString::number(k) + kTab + LetteraRisposta(m_quesiti.Item(k).RispostaCorretta) + kTab;
        if (k % 10 == 0) {
            emit OnSetCurrent(k);
            riga.chop(1);
            AddParagraph(doc, riga, QString());
            riga.clear();
        }
    }
    if (!riga.isEmpty()) {
        riga.chop(1);
        AddParagraph(doc, riga, QString());
    }

    emit OnSetCurrent(n);
    const int e1 = doc.Content().End();
    WdTable& griglia = doc.Range(e0 - 1, e1).ConvertToTable(kTab);
    SetCellSpacing(griglia, 0.15);
    griglia.Rows().SetAllowBreakAcrossPages(true);
    griglia.SetAllowAutoFit(false);
    for (int j = 1; j <= griglia.Columns().Count(); ++j) {
        const bool numero = j % 2 == 1;
        griglia.Columns().Select(j);
        app.Selection().ParagraphFormat().SetStyle(numero ? QStringLiteral("Griglia domanda")
                                                          : QStringLiteral("Griglia risposta"));
        app.Selection().ParagraphFormat().SetAlignment(numero ? 2 : 0);
        griglia.Columns().SetWidth(j, numero ? 32 : 20, 0);
    }

    doc.Range(0, 0).Select();
    app.SetVisible(true);
    doc.AttachedTemplate().SetSaved(true);
}

} // namespace quadrello
