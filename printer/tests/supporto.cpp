#include "supporto.h"

#include "wddocument.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <zip.h>

namespace Supporto {

using quadrello::WdDocument;
using quadrello::WdPara;
using quadrello::WdTable;

QString Dati(const QString& sNome) {
    return QDir(QStringLiteral(PRINTER_TEST_DATA)).filePath(sNome);
}

QString Sessione(const QString& sCartella, const QString& sNome, const QString& sBanca,
                 const QString& sCodici, const QString& sIntestazione) {
    const QString path = QDir(sCartella).filePath(sNome);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    const int n = static_cast<int>(sCodici.count(QLatin1Char(';')));
    const QStringList righe{
        sIntestazione,
        QStringLiteral("12/03/2026 10.00.00|0|%1|0|0|False|True|0|0|1").arg(sBanca),
        QStringLiteral("0"),
        sCodici,
        QString(n, QLatin1Char('0')),
        QString(n, QLatin1Char('1'))};
    f.write(righe.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return path;
}

QString PrimiCodici(int n) {
    QString s;
    for (int i = 1; i <= n; ++i)
        s += QString::number(i) + QLatin1Char(';');
    return s;
}

QMap<QString, QByteArray> Parti(const QByteArray& zip) {
    QMap<QString, QByteArray> parti;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src =
        zip_source_buffer_create(zip.constData(), static_cast<zip_uint64_t>(zip.size()), 0, &error);
    if (!src) return parti;
    zip_t* archive = zip_open_from_source(src, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(src);
        return parti;
    }
    const zip_int64_t n = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
        zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!f) continue;
        QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        if (read == static_cast<zip_int64_t>(st.size))
            parti.insert(QString::fromUtf8(st.name), data);
    }
    zip_close(archive);
    return parti;
}

std::vector<Paragrafo> Paragrafi(const WdDocument& doc) {
    std::vector<Paragrafo> out;
    for (const auto& b : doc.Blocks())
        if (b.paragraph) out.push_back({b.paragraph->Text, b.paragraph->Style});
    return out;
}

std::vector<const WdPara*> ParagrafiCorpo(const WdDocument& doc) {
    std::vector<const WdPara*> out;
    for (const auto& b : doc.Blocks())
        if (b.paragraph) out.push_back(b.paragraph.get());
    return out;
}

std::vector<const WdTable*> Tabelle(const WdDocument& doc) {
    std::vector<const WdTable*> out;
    for (const auto& b : doc.Blocks())
        if (b.table) out.push_back(b.table.get());
    return out;
}

QStringList Riga(const WdTable& t, int nRiga) {
    QStringList celle;
    for (int c = 1; c <= t.ColumnCount(); ++c)
        celle << t.Cell(nRiga, c).Text;
    return celle;
}

int Esegui(const QString& sProgramma, const QStringList& argomenti, QString* pUscita, int nMs) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(sProgramma, argomenti);
    if (!p.waitForStarted() || !p.waitForFinished(nMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (pUscita) *pUscita = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace Supporto
