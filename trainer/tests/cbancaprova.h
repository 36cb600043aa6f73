#pragma once

#include "crecordspec.h"
#include "modencoding.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

// A program folder with a small bank file (plain texts scrambled as the bank keeps them)
// and, when asked, its statistics file written byte by byte.
class cBancaProva {
  public:
    struct cDomanda {
        std::int32_t IDGazzetta;
        std::int32_t Argomento; // topic code, from 1
        std::int32_t Difficolta;
        std::string Testo; // plain Windows-1252
    };

    QTemporaryDir Cartella;
    QString NomeBanca = QStringLiteral("vr_prova.dat");

    QString Percorso(const QString& sNome) const { return QDir(Cartella.path()).filePath(sNome); }
    QString PercorsoRec() const { return Percorso(NomeBanca + QStringLiteral(".rec")); }

    void ScriviBanca(const std::vector<std::string>& argomenti,
                     const std::vector<cDomanda>& domande) const {
        std::string testo;
        for (const auto& a : argomenti)
            testo += "AM:" + a + "\r\n";
        for (const auto& d : domande) {
            testo += "QI:" + std::to_string(d.IDGazzetta) + "," + std::to_string(d.Argomento) +
                     "," + std::to_string(d.Difficolta) + ",1\r\n";
            testo += "QD:" + ModEncoding::EncodeText(d.Testo) + "\r\n";
            for (int r = 1; r <= 4; ++r)
                testo += "R" + std::to_string(r) + ":" +
                         ModEncoding::EncodeText("risposta " + std::to_string(r)) + "\r\n";
        }
        Scrivi(Percorso(NomeBanca), QByteArray::fromStdString(testo));
    }

    static QByteArray Record(const cRecordSpec& r) {
        QByteArray b;
        for (const std::int32_t v :
             {r.nVisualizzate, r.nTralasciate, r.nEsatte, r.nSbagliate, r.bnUltimoEsito})
            for (int k = 0; k < 4; ++k)
                b.append(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF));
        return b;
    }
    static QByteArray Records(const std::vector<cRecordSpec>& records) {
        QByteArray b;
        for (const auto& r : records)
            b += Record(r);
        return b;
    }
    void ScriviRecord(const std::vector<cRecordSpec>& records) const {
        Scrivi(PercorsoRec(), Records(records));
    }
    QByteArray LeggiRec() const {
        QFile f(PercorsoRec());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void Scrivi(const QString& sPercorso, const QByteArray& dati) {
        QFile f(sPercorso);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(dati);
    }
};
