#pragma once

#include "imessaggi.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class WdDocument;
class WdTable;

// Helpers shared by the printer's tests.
namespace Supporto {

QString Dati(const QString& sNome);

// A session file in sCartella: the header, a settings line naming sBanca, position 0,
// the codes line as given, and empty answer lines. CR LF, as the trainer writes it.
QString Sessione(const QString& sCartella, const QString& sNome, const QString& sBanca,
                 const QString& sCodici,
                 const QString& sIntestazione = QStringLiteral("verinto ORVALLE SaveFile"));
// "1;2;...;n;"
QString PrimiCodici(int n);

// The parts of a zip package held in memory.
QMap<QString, QByteArray> Parti(const QByteArray& zip);

// Body paragraphs (text and style) and tables of a document, in order.
struct Paragrafo {
    QString testo;
    QString stile;
};
std::vector<Paragrafo> Paragrafi(const WdDocument& doc);
std::vector<const WdTable*> Tabelle(const WdDocument& doc);
QStringList Riga(const WdTable& t, int nRiga);

// Runs a program without a shell; exit code, -1 when it could not start.
int Esegui(const QString& sProgramma, const QStringList& argomenti, QString* pUscita = nullptr,
           int nMs = 120000);

} // namespace Supporto

// Scripted message boxes: records what was asked, answers as queued (else the default).
class cMessaggiFinti : public IMessaggi {
  public:
    struct Domanda {
        QString titolo, testo;
        QMessageBox::Icon icona;
        QMessageBox::StandardButtons pulsanti;
        QMessageBox::StandardButton predefinito;
    };
    std::vector<Domanda> domande;
    std::deque<QMessageBox::StandardButton> risposte;

    QMessageBox::StandardButton Messaggio(QWidget*, const QString& sTitolo, const QString& sTesto,
                                          QMessageBox::Icon eIcona,
                                          QMessageBox::StandardButtons ePulsanti,
                                          QMessageBox::StandardButton ePredefinito) override {
        domande.push_back({sTitolo, sTesto, eIcona, ePulsanti, ePredefinito});
        if (risposte.empty())
            return ePredefinito != QMessageBox::NoButton ? ePredefinito : QMessageBox::Ok;
        const auto r = risposte.front();
        risposte.pop_front();
        return r;
    }
};
