#include "modbatch.h"
#include "supporto.h"

#include "ccartelle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace quadrello;
using namespace Supporto;

namespace {

// What the batch mode does with a file given as the session: a session of either layout is
// printed, anything else is refused with status 2 and leaves no document.
struct CasoSessione {
    const char* nome;
    QByteArray contenuto;
    int esito;
    const char* messaggio; // on standard error; "" when it succeeds
    const char* domanda;   // a question text the document holds when it succeeds
};

class BatchSessioneTest : public ::testing::TestWithParam<CasoSessione> {};

TEST_P(BatchSessioneTest, OnlySessionsArePrinted) {
    const CasoSessione& c = GetParam();
    QTemporaryDir tmp;
    const QString sessione = tmp.filePath(QStringLiteral("x.test"));
    QFile f(sessione);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.contenuto);
    f.close();
    const QString out = tmp.filePath(QStringLiteral("out.docx"));
    QString errori;
    QTextStream err(&errori);
    const int esito =
        ModBatch::Esegui({QStringLiteral("Quadrello"), QStringLiteral("--output"), out, sessione},
                         comune::cCartelle(QStringLiteral(PRINTER_TEST_DATA)), err);
    EXPECT_EQ(esito, c.esito) << errori.toStdString();
    if (c.esito != 0) {
        EXPECT_TRUE(errori.contains(QString::fromUtf8(c.messaggio))) << errori.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        return;
    }
    EXPECT_TRUE(errori.isEmpty()) << errori.toStdString();
    QFile docx(out);
    ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
    const QByteArray documento = Parti(docx.readAll()).value(QStringLiteral("word/document.xml"));
    EXPECT_TRUE(documento.contains(c.domanda)) << c.domanda;
}

const CasoSessione kSessioni[] = {
    {"ByteCasuali", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe", 20), 2,
     "non è una sessione creata con Verinto", ""},
    {"IntestazioneSbagliata",
     "verinto orvalle SaveFile\r\nx|0|vr_tst.dat|0|0|False|True|0|0|1\r\n0\r\n1;2;\r\n00\r\n11\r\n",
     2, "non è una sessione", ""},
    {"FileVuoto", "", 2, "non è una sessione", ""},
    {"SoloIntestazione", "verinto ORVALLE SaveFile\r\n", 2, "è incompleta", ""},
    {"SenzaCodici", "verinto ORVALLE SaveFile\r\nx|0|vr_tst.dat|0|0|False|True|0|0|1\r\n0\r\n", 2,
     "è incompleta", ""},
    {"FormatoAttuale",
     "verinto ORVALLE SaveFile\r\nx|0|vr_tst.dat|0|0|False|True|0|0|1\r\n0\r\n1;2;\r\n00\r\n11\r\n",
     0, "", "1. Testo della domanda"},
    {"FormatoPrecedente",
     "__vr_dummyORVALLE SaveFile\r\nvr_tst.dat\r\n0\r\n1\r\n2;1;\r\n00\r\n11\r\n", 0, "",
     "2. Testo della domanda"},
};

INSTANTIATE_TEST_SUITE_P(File, BatchSessioneTest, ::testing::ValuesIn(kSessioni),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
