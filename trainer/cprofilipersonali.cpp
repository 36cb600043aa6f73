/*
 * Manages the user's own competition profiles: a list of code and description pairs kept as a
 * QSettings array, each with a bank file in a per-code folder under the user's data folder.
 * LeggiFile only reads: a .dat bank is checked (and scrambled first when it is a plain source),
 * any other file goes through the format import, and pictures from an img/ folder beside the file
 * are added. Aggiungi validates the code and description, writes the bank with a read-back check,
 * then stores the longer list, undoing what it created when a step fails. Rimuovi deletes the bank
 * before it touches the settings.
 */
#include "cprofilipersonali.h"

#include "ansi.h"
#include "bankreader.h"
#include "ccartelle.h"
#include "ccontrollobanca.h"
#include "crecordspec.h"
#include "modavvio.h"
#include "modencoding.h"
#include "modfile.h"
#include "motivisistema.h"
#include "trovaimmagine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <set>

namespace verinto {

namespace {

// The path in Qt's local 8-bit file-name encoding, for the helpers that take a std::string path.
std::string NomeLocale(const QString& sPercorso) {
    return QFile::encodeName(sPercorso).toStdString();
}

// The length is passed, so the whole string is converted and not only up to a first NUL byte.
QString DaUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Only exactly three capitals A to Z pass: "abc" and "AB1" fail, so callers normalize the code
// first.
bool CodiceDiTreLettere(const QString& sCodice) {
    if (sCodice.size() != 3) return false;
    for (const QChar c : sCodice)
        if (c < u'A' || c > u'Z') return false;
    return true;
}

// A problem of the bank check, in Italian.
QString Descrivi(const cControlloBanca::cProblema& p) {
    using T = cControlloBanca::eTipo;
    // Numero and Altro mean something different for each type: a field count, a field index, a
    // topic number, an official number or a line number.
    switch (p.Tipo) {
    case T::CampiQI:
        return QStringLiteral("la riga QI ha %1 campi, ne servono 4 (numero ufficiale, "
                              "argomento, difficoltà, risposta esatta)")
            .arg(p.Numero);
    case T::CampoQI: {
        static const char* const nomi[] = {"numero ufficiale", "argomento", "difficoltà",
                                           "risposta esatta"};
        // Numero is the index of the bad field, 0 to 3; an index outside that range prints the raw
        // number instead of reading past the table.
        const QString nome = p.Numero >= 0 && p.Numero < 4 ? QString::fromUtf8(nomi[p.Numero])
                                                           : QString::number(p.Numero);
        return QStringLiteral("il campo %1 della riga QI non è un numero").arg(nome);
    }
    case T::ArgomentoMancante:
        return QStringLiteral("l'argomento %1 della riga QI non esiste (argomenti finora: %2)")
            .arg(p.Numero)
            .arg(p.Altro);
    case T::RigaScartata: {
        QString motivo;
        switch (p.Scarto) {
        case BankParser::eScarto::TagSconosciuto:
            motivo = QStringLiteral("etichetta sconosciuta");
            break;
        case BankParser::eScarto::PrimaDiQI:
            motivo = QStringLiteral("riga di un quesito prima di ogni riga QI");
            break;
        case BankParser::eScarto::NRNonNumerico:
            motivo = QStringLiteral("il valore di NR non è un numero");
            break;
        case BankParser::eScarto::NRFuoriIntervallo:
            motivo = QStringLiteral("il valore di NR non è tra 1 e 5");
            break;
        case BankParser::eScarto::TroppoLunga:
            motivo = QStringLiteral("riga troppo lunga per una banca");
            break;
        }
        // The excerpt is bank text, so it is turned from ANSI to a QString before quoting.
        return QStringLiteral("riga ignorata: %1 (\"%2\")").arg(motivo, comune::DaAnsi(p.Estratto));
    }
    case T::RispostaFuori:
        return QStringLiteral("la risposta esatta %1 non è tra 1 e %2").arg(p.Numero).arg(p.Altro);
    case T::TestoVuoto:
        return QStringLiteral("il testo del quesito è vuoto");
    case T::RispostaVuota:
        return QStringLiteral("la risposta R%1 è vuota").arg(p.Numero);
    case T::NumeroRipetuto:
        return QStringLiteral("avviso: il numero ufficiale %1 è ripetuto (prima alla riga %2)")
            .arg(p.Numero)
            .arg(p.Altro);
    case T::Tabulazione:
        return QStringLiteral("avviso: un testo contiene una tabulazione, stampata come spazio");
    case T::FileVuoto:
        return QStringLiteral("il file è vuoto");
    case T::NessunQuesito:
        return QStringLiteral("la banca non ha quesiti (nessuna riga QI)");
    }
    // Reached only for a value outside the named cases, which gives an empty description.
    return {};
}

// Whether a bank file is a plain source: some text of a question holds a character a
// scrambled text never does.
bool SorgenteInChiaro(std::string_view sBanca) {
    static const std::string_view kTesti[] = {"QD:", "R1:", "R2:", "R3:", "R4:", "R5:"};
    bool chiaro = false;
    // Only the text lines (QD:, R1: to R5:) are scanned. One character that is neither '-' nor in
    // ModEncoding::kAlfabeto marks the file as plain, and returning false stops the scan there. A
    // fully scrambled file is read to the end and gives false.
    BankReader::ForEachLineInBytes(sBanca, [&](std::string_view riga, std::int64_t) {
        if (std::find(std::begin(kTesti), std::end(kTesti), BankReader::Tag(riga)) !=
            std::end(kTesti))
            for (const char c : BankReader::Value(riga))
                if (c != '-' && ModEncoding::kAlfabeto.find(c) == std::string_view::npos)
                    chiaro = true;
        return !chiaro;
    });
    return chiaro;
}

// A plain source scrambled line by line, as vrbank convert writes it.
std::string Cifrata(std::string_view sBanca) {
    std::string cifrata;
    // Twice the input is only a capacity estimate. Every line goes through ConvertPlainLine and
    // ends in CRLF, so a last line without a break gains one.
    cifrata.reserve(sBanca.size() * 2);
    BankReader::ForEachLineInBytes(sBanca, [&](std::string_view riga, std::int64_t) {
        cifrata += ModEncoding::ConvertPlainLine(riga);
        cifrata += "\r\n";
        return true;
    });
    return cifrata;
}

// The pictures of the bank's questions in the img/ folder beside the source file, for the
// questions that have one and whose picture the import did not carry.
void ImmaginiAccanto(const QString& sOrigine, Formati::cRisultatoImport& import) {
    // The img folder is looked for in the source file's absolute directory. When there is no such
    // folder, nothing is added.
    const QString cartella = QFileInfo(sOrigine).absoluteDir().filePath(QStringLiteral("img"));
    if (!QFileInfo(cartella).isDir()) return;
    // These are the official numbers whose picture the import already carries. Found pictures are
    // added to the set too, so two questions with the same number read one picture only once.
    std::set<std::int32_t> presenti;
    for (const auto& im : import.Immagini)
        presenti.insert(im.IDGazzetta);
    const cQuesiti& quesiti = import.Banca.Quesiti();
    // Questions are indexed from 1 to Count inclusive.
    for (std::int32_t i = 1; i <= quesiti.Count(); ++i) {
        const cQuesito& q = quesiti.Item(i);
        // Questions that name no picture, have no positive official number, or already have their
        // picture are skipped.
        if (q.Immagine.empty() || q.IDGazzetta <= 0 || presenti.count(q.IDGazzetta)) continue;
        const std::string trovata = TrovaImmagine(NomeLocale(cartella), q.IDGazzetta);
        if (trovata.empty()) continue;
        QFile file(QFile::decodeName(QByteArray::fromStdString(trovata)));
        // A picture that is found but cannot be opened is skipped without a problem being
        // reported.
        if (!file.open(QIODevice::ReadOnly)) continue;
        Formati::cImmagine im;
        im.IDGazzetta = q.IDGazzetta;
        // The extension is lowercased: a found file x.PNG is stored with extension "png".
        im.Estensione = QFileInfo(file.fileName()).suffix().toLower().toStdString();
        im.Dati = file.readAll().toStdString();
        import.Immagini.push_back(std::move(im));
        presenti.insert(q.IDGazzetta);
    }
}

} // namespace

QString cProfiloPersonale::NomeFile() const {
    // For example, code "ABC" gives "vr_abc.dat".
    return QStringLiteral("vr_") + Codice.toLower() + QStringLiteral(".dat");
}

cProfiliPersonali::cProfiliPersonali(QSettings& oImpostazioni, const comune::cCartelle& oCartelle)
    : m_impostazioni(oImpostazioni), m_cartelle(oCartelle) {}

std::vector<cProfiloPersonale> cProfiliPersonali::Elenco() const {
    std::vector<cProfiloPersonale> profili;
    // Entries that fail the checks are only skipped here. Memorizza rewrites the whole group from
    // a list built by Elenco, so they drop out of the settings at the next save.
    const int n = m_impostazioni.beginReadArray(kGruppo);
    for (int i = 0; i < n; ++i) {
        m_impostazioni.setArrayIndex(i);
        cProfiloPersonale p{
            Normalizza(m_impostazioni.value(QStringLiteral("Codice")).toString()),
            m_impostazioni.value(QStringLiteral("Descrizione")).toString().trimmed()};
        // The first entry with a code wins, and later entries with the same code are left out.
        const bool ripetuto = std::any_of(profili.begin(), profili.end(),
                                          [&](const auto& q) { return q.Codice == p.Codice; });
        if (!CodiceDiTreLettere(p.Codice) || ModAvvio::CodiceEdizione(p.Codice) || ripetuto ||
            p.Descrizione.isEmpty())
            continue;
        profili.push_back(std::move(p));
    }
    m_impostazioni.endArray();
    return profili;
}

bool cProfiliPersonali::Esiste(const QString& sCodice) const {
    // The stored list is read again on each call.
    const QString codice = Normalizza(sCodice);
    for (const cProfiloPersonale& p : Elenco())
        if (p.Codice == codice) return true;
    return false;
}

QString cProfiliPersonali::Normalizza(const QString& sCodice) {
    return sCodice.trimmed().toUpper();
}

QString cProfiliPersonali::ControllaCodice(const QString& sCodice) const {
    const QString codice = Normalizza(sCodice);
    // The rules are checked in order, and the first one that fails gives the message.
    if (!CodiceDiTreLettere(codice))
        return QStringLiteral("Il codice deve essere di tre lettere, dalla A alla Z.");
    if (ModAvvio::CodiceEdizione(codice))
        return QStringLiteral("Il codice %1 è di un concorso dell'elenco: sceglierne un altro.")
            .arg(codice);
    if (Esiste(codice))
        return QStringLiteral("Il codice %1 è già di un concorso personale: sceglierne un altro.")
            .arg(codice);
    const cProfiloPersonale p{codice, {}};
    // The last rule looks for a bank named vr_<code>.dat wherever the folder resolver searches, so
    // a bank file already present blocks the code even without a profile.
    if (const comune::cFileBanca f = m_cartelle.Trova(p.NomeFile()); f.Trovata)
        return QStringLiteral("Esiste già una banca %1 (%2): scegliere un altro codice.")
            .arg(p.NomeFile(), QDir::toNativeSeparators(f.Banca));
    return {};
}

QString cProfiliPersonali::ControllaDescrizione(const QString& sDescrizione) {
    if (sDescrizione.trimmed().isEmpty()) return QStringLiteral("Scrivere una descrizione.");
    return {};
}

cFileProfilo cProfiliPersonali::LeggiFile(const QString& sFile,
                                          const Formati::cOpzioniImport& oOpzioni) {
    // Every outcome goes into f.Problemi. Riuscito stays false on each early return.
    cFileProfilo f;
    f.Origine = sFile;
    f.Opzioni = oOpzioni;
    const QString nome = QFileInfo(sFile).fileName();
    // Whether the file is a bank is decided only by its extension, in any letter case.
    f.BancaVerinto =
        QFileInfo(sFile).suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0;
    // A line number above 0 gives "name:line: text", and 0 gives "name: text", for example
    // "banca.dat:12: il testo del quesito è vuoto".
    const auto problema = [&](std::int64_t nRiga, const QString& sTesto, bool bAvviso) {
        f.Problemi.push_back({nRiga > 0
                                  ? QStringLiteral("%1:%2: %3").arg(nome).arg(nRiga).arg(sTesto)
                                  : QStringLiteral("%1: %2").arg(nome, sTesto),
                              bAvviso});
    };
    if (!QFileInfo(sFile).isFile()) {
        problema(0, QStringLiteral("il file non esiste o non è un file"), false);
        return f;
    }

    // Read here, so the problems name the file as the user knows it, without its folder.
    QFile file(sFile);
    if (!file.open(QIODevice::ReadOnly)) {
        problema(0,
                 QStringLiteral("impossibile leggere il file: %1")
                     .arg(comune::MotivoSistema::DaTesto(file.errorString())),
                 false);
        return f;
    }
    // The size is checked before reading, so an oversized file is never loaded. Shifting right by
    // 20 shows the limit in whole MB, rounded down.
    if (static_cast<std::uintmax_t>(file.size()) > Formati::kMaxDimensione) {
        problema(0,
                 QStringLiteral("il file è troppo grande (più di %1 MB)")
                     .arg(Formati::kMaxDimensione >> 20),
                 false);
        return f;
    }
    const QByteArray dati = file.readAll();
    // readAll gives no failure signal of its own, so the device error is checked after it.
    if (file.error() != QFileDevice::NoError) {
        problema(0,
                 QStringLiteral("impossibile leggere il file: %1")
                     .arg(comune::MotivoSistema::DaTesto(file.errorString())),
                 false);
        return f;
    }

    if (f.BancaVerinto) {
        std::string banca(dati.constData(), std::size_t(dati.size()));
        // rfind with position 0 tests for a prefix; any of the three byte-order marks refuses the
        // file.
        if (banca.rfind("\xEF\xBB\xBF", 0) == 0 || banca.rfind("\xFF\xFE", 0) == 0 ||
            banca.rfind("\xFE\xFF", 0) == 0) {
            problema(1,
                     QStringLiteral("il file inizia con un segno di ordine dei byte (BOM) e la "
                                    "sua prima riga andrebbe persa: una banca è un testo "
                                    "Windows-1252 senza BOM"),
                     false);
            return f;
        }
        // A bank's plain source (texts readable) is scrambled here as vrbank convert does.
        if (SorgenteInChiaro(banca)) {
            // From here on, the check and the load see the scrambled form. The notice is a
            // warning, so it does not block adding the file.
            banca = Cifrata(banca);
            problema(0,
                     QStringLiteral("avviso: è il sorgente in chiaro di una banca: i testi sono "
                                    "stati cifrati come fa «vrbank convert»"),
                     true);
        }
        cControlloBanca controllo;
        // A false result from the check is reported as lack of memory.
        if (!controllo.ControllaDati(banca)) {
            problema(0, QStringLiteral("memoria insufficiente per leggere il file"), false);
            return f;
        }
        // The trainer skips what the check finds; the bank is usable while some question is.
        const bool utilizzabile = controllo.QuesitiUtilizzabili() > 0;
        for (const auto& p : controllo.Problemi())
            problema(p.Riga, Descrivi(p), utilizzabile);
        if (!utilizzabile)
            problema(0, QStringLiteral("la banca non ha alcun quesito utilizzabile"), false);
        // The counts are filled even for an unusable bank, so the caller can show them.
        f.Quesiti = controllo.QuesitiUtilizzabili();
        f.Argomenti = controllo.Argomenti();
        if (!utilizzabile) return f;
        f.Import.Banca.LoadFromBytes(banca);
        // Success is taken from the loaded bank's own question count, not from the check.
        f.Riuscito = f.Import.Banca.Quesiti().Count() > 0;
    } else {
        f.Import =
            Formati::ImportaDati(std::string_view(dati.constData(), std::size_t(dati.size())),
                                 nome.toStdString(), oOpzioni);
        // The import's problems keep their own warning or error weight. The two flags below tell
        // the caller that another attempt with other options could mend the file.
        for (const auto& p : f.Import.Problemi)
            f.Problemi.push_back({DaUtf8(p.Testo()), p.Avviso});
        f.RisposteMancanti = f.Import.RisposteMancanti;
        f.CaratteriMancanti = f.Import.CaratteriMancanti;
        f.Riuscito = f.Import.Riuscito();
        f.Quesiti = f.Import.Banca.Quesiti().Count();
        f.Argomenti = f.Import.Banca.Argomenti().Count();
        // This makes sure a failed import always carries at least one message.
        if (!f.Riuscito && f.Problemi.empty())
            problema(0, QStringLiteral("il file non contiene alcun quesito"), false);
    }
    // Neighbouring pictures are looked for only when a bank can be added.
    if (f.Riuscito) ImmaginiAccanto(sFile, f.Import);
    return f;
}

QString cProfiliPersonali::Cartella(const QString& sCodice) const {
    const cProfiloPersonale p{Normalizza(sCodice), {}};
    // Only the path is built; the folder may not exist.
    return QDir(m_cartelle.CartellaUtente())
        .filePath(comune::cCartelle::CartellaPersonale(p.NomeFile()));
}

bool cProfiliPersonali::DatiPresenti(const QString& sCodice) const {
    const cProfiloPersonale p{Normalizza(sCodice), {}};
    const QDir cartella(Cartella(sCodice));
    // The files looked for are vr_<code>.dat.rec and vr_<code>.log. The profile itself need not be
    // listed, so data kept from a removed profile is found.
    return QFileInfo::exists(cartella.filePath(p.NomeFile() + QStringLiteral(".rec"))) ||
           QFileInfo::exists(cartella.filePath(QStringLiteral("vr_") + p.Codice.toLower() +
                                               QStringLiteral(".log")));
}

std::int64_t cProfiliPersonali::QuesitiRegistrati(const QString& sCodice) const {
    const cProfiloPersonale p{Normalizza(sCodice), {}};
    const QFileInfo rec(QDir(Cartella(sCodice)).filePath(p.NomeFile() + QStringLiteral(".rec")));
    if (!rec.isFile()) return -1;
    // Integer division by the record size: a file of ten records plus a partial one counts 10.
    return rec.size() / std::int64_t(cRecordSpec::kByte);
}

comune::cEsito cProfiliPersonali::Memorizza(const std::vector<cProfiloPersonale>& profili) {
    // The group is removed first, so a shorter list leaves no stale entries behind it. The result
    // of writing the settings is returned.
    m_impostazioni.remove(kGruppo);
    m_impostazioni.beginWriteArray(kGruppo, static_cast<int>(profili.size()));
    for (int i = 0; i < static_cast<int>(profili.size()); ++i) {
        m_impostazioni.setArrayIndex(i);
        m_impostazioni.setValue(QStringLiteral("Codice"), profili[std::size_t(i)].Codice);
        m_impostazioni.setValue(QStringLiteral("Descrizione"), profili[std::size_t(i)].Descrizione);
    }
    m_impostazioni.endArray();
    return comune::ModFile::SalvaImpostazioni(m_impostazioni);
}

comune::cEsito cProfiliPersonali::Aggiungi(const cFileProfilo& oFile, const QString& sCodice,
                                           const QString& sDescrizione, bool bTieniDati) {
    // The user folder, the code, the description and the read file are checked in that order,
    // before anything is created.
    if (m_cartelle.CartellaUtente().isEmpty())
        return comune::cEsito::Fallito(
            QStringLiteral("la cartella dei dati dell'utente non è nota"));
    if (const QString motivo = ControllaCodice(sCodice); !motivo.isEmpty())
        return comune::cEsito::Fallito(motivo);
    if (const QString motivo = ControllaDescrizione(sDescrizione); !motivo.isEmpty())
        return comune::cEsito::Fallito(motivo);
    if (!oFile.Riuscito)
        return comune::cEsito::Fallito(
            QStringLiteral("il file ha dei problemi: nessun concorso aggiunto"));

    const cProfiloPersonale profilo{Normalizza(sCodice), sDescrizione.trimmed()};
    const QString cartella = Cartella(profilo.Codice);
    // This records whether the folder existed before. The undo then removes only a folder this
    // call created, so an existing folder holding kept statistics survives.
    const bool cartellaNuova = !QFileInfo::exists(cartella);
    if (!QDir().mkpath(cartella))
        return comune::cEsito::Fallito(QStringLiteral("impossibile creare la cartella %1")
                                           .arg(QDir::toNativeSeparators(cartella)));
    const auto annullaCartella = [&] {
        if (cartellaNuova) QDir(cartella).removeRecursively();
    };

    const QString banca = QDir(cartella).filePath(profilo.NomeFile());
    std::string errore;
    // The bank written must read back as a bank the trainer can use.
    const auto verifica = [](const std::string& sScritto, std::string& sErrore) {
        cControlloBanca controllo;
        if (controllo.Controlla(sScritto) && controllo.QuesitiUtilizzabili() > 0) return true;
        sErrore = "la banca scritta non si rilegge";
        return false;
    };
    if (!Formati::ScriviBanca(oFile.Import, NomeLocale(banca), errore, verifica)) {
        annullaCartella();
        return comune::cEsito::Fallito(comune::MotivoSistema::DaTesto(DaUtf8(errore)));
    }

    // The profile is stored only after its bank is written. If saving fails, the bank, its img/
    // folder and a new folder are removed, the list without the profile is written back, and the
    // first error is returned.
    std::vector<cProfiloPersonale> profili = Elenco();
    profili.push_back(profilo);
    if (comune::cEsito esito = Memorizza(profili); !esito) {
        QFile::remove(banca);
        QDir(QDir(cartella).filePath(QStringLiteral("img"))).removeRecursively();
        annullaCartella();
        profili.pop_back();
        Memorizza(profili);
        return esito;
    }
    // Old data is deleted only after the profile is stored. For vr_abc.dat, the statistics file is
    // vr_abc.dat.rec, and completeBaseName gives vr_abc for the log vr_abc.log.
    if (!bTieniDati) {
        QFile::remove(banca + QStringLiteral(".rec"));
        QFile::remove(
            QDir(cartella).filePath(QFileInfo(banca).completeBaseName() + QStringLiteral(".log")));
    }
    return comune::cEsito::Fatto();
}

comune::cEsito cProfiliPersonali::Rimuovi(const QString& sCodice, bool bEliminaDati) {
    const QString codice = Normalizza(sCodice);
    std::vector<cProfiloPersonale> profili = Elenco();
    const auto it = std::find_if(profili.begin(), profili.end(),
                                 [&](const cProfiloPersonale& p) { return p.Codice == codice; });
    if (it == profili.end())
        return comune::cEsito::Fallito(
            QStringLiteral("%1 non è un concorso personale").arg(codice));
    const cProfiloPersonale profilo = *it;
    const QDir cartella(Cartella(codice));
    const QString banca = cartella.filePath(profilo.NomeFile());

    // The bank goes first: while it cannot be deleted the profile stays as it was.
    QFile fileBanca(banca);
    // A missing bank is not an error. When the bank cannot be deleted, the call returns before the
    // list changes.
    if (fileBanca.exists() && !fileBanca.remove())
        return comune::cEsito::Fallito(
            QStringLiteral("impossibile eliminare %1: %2")
                .arg(QDir::toNativeSeparators(banca),
                     comune::MotivoSistema::DaTesto(fileBanca.errorString())));
    profili.erase(it);
    // When saving fails here, the bank is already gone but the profile stays listed.
    if (comune::cEsito esito = Memorizza(profili); !esito) return esito;

    // Files that cannot be deleted are collected and reported together, after the profile has
    // already left the list.
    QStringList rimasti;
    QDir immagini(cartella.filePath(QStringLiteral("img")));
    // The pictures are always deleted, whatever bEliminaDati says.
    if (immagini.exists() && !immagini.removeRecursively())
        rimasti << QDir::toNativeSeparators(immagini.path());
    if (bEliminaDati) {
        for (const QString& file :
             {banca + QStringLiteral(".rec"),
              cartella.filePath(QFileInfo(banca).completeBaseName() + QStringLiteral(".log"))}) {
            QFile f(file);
            if (f.exists() && !f.remove()) rimasti << QDir::toNativeSeparators(file);
        }
    }
    // The folder goes when nothing of the profile is left in it.
    if (cartella.exists() && cartella.isEmpty()) QDir().rmdir(cartella.path());
    if (!rimasti.isEmpty())
        return comune::cEsito::Fallito(
            QStringLiteral("il concorso è stato rimosso, ma non è stato possibile eliminare: %1")
                .arg(rimasti.join(QStringLiteral(", "))));
    return comune::cEsito::Fatto();
}

} // namespace verinto
