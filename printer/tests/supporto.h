#pragma once

#include "cinterazionefinta.h"
#include "filesessione.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace quadrello {
class WdDocument;
struct WdPara;
class WdTable;
} // namespace quadrello

// Helpers shared by the printer's tests.
namespace Supporto {

QString Dati(const QString& sNome);

// A session file in sCartella: the header, a settings line naming sBanca, position 0,
// the codes line as given, and empty answer lines. CR LF, as the trainer writes it.
QString Sessione(const QString& sCartella, const QString& sNome, const QString& sBanca,
                 const QString& sCodici,
                 const QString& sIntestazione = comune::FileSessione::kIntestazione);
// "1;2;...;n;"
QString PrimiCodici(int n);

// The parts of a zip package held in memory.
QMap<QString, QByteArray> Parti(const QByteArray& zip);

// Body paragraphs (text and style) and tables of a document, in order.
struct Paragrafo {
    QString testo;
    QString stile;
};
std::vector<Paragrafo> Paragrafi(const quadrello::WdDocument& doc);
// The body paragraphs themselves, with their direct formatting and pictures.
std::vector<const quadrello::WdPara*> ParagrafiCorpo(const quadrello::WdDocument& doc);
std::vector<const quadrello::WdTable*> Tabelle(const quadrello::WdDocument& doc);
QStringList Riga(const quadrello::WdTable& t, int nRiga);

// Runs a program without a shell; exit code, -1 when it could not start.
int Esegui(const QString& sProgramma, const QStringList& argomenti, QString* pUscita = nullptr,
           int nMs = 120000);

} // namespace Supporto
