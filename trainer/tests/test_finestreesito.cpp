#include "ccartelle.h"
#include "cquesito.h"
#include "frmbrano.h"
#include "frmimmaginedyn.h"
#include "frmmessage.h"
#include "modencoding.h"
#include "modscala.h"
#include "twips.h"

#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

using namespace verinto;

namespace {

int Px(int nTwips) {
    return comune::TwipsInPixel(nTwips);
}

// Shows a dialog modally, runs a check on it once it is open, then presses a key on it;
// returns the dialog's result.
int EseguiConTasto(QDialog& d, Qt::Key tasto, const std::function<void()>& controllo = {}) {
    QTimer::singleShot(0, &d, [&] {
        if (controllo) controllo();
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, tasto);
    });
    return d.exec();
}

} // namespace

// --- Outcome window -------------------------------------------------------------------------

struct CasoEsito {
    const char* nome;
    int corretta, data;
    Colore banda;
    const char* riga1;
    const char* riga2;
};

class Esito : public ::testing::TestWithParam<CasoEsito> {};

TEST_P(Esito, BandaETesti) {
    const CasoEsito& c = GetParam();
    const frmMessage::cEsito e = frmMessage::Esito(c.corretta, c.data);
    EXPECT_EQ(e.Banda, c.banda);
    EXPECT_EQ(e.Riga1, QString::fromUtf8(c.riga1));
    EXPECT_EQ(e.Riga2, QString::fromUtf8(c.riga2));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Esito,
    ::testing::Values(CasoEsito{"Esatta", 3, 3, ColoreRGB(192, 255, 192), "Risposta esatta!", ""},
                      CasoEsito{"ErrataC", 3, 1, ColoreRGB(255, 32, 32), "Risposta errata!",
                                "La risposta corretta è la 'C'"},
                      CasoEsito{"ErrataA", 1, 4, ColoreRGB(255, 32, 32), "Risposta errata!",
                                "La risposta corretta è la 'A'"},
                      CasoEsito{"ErrataE", 5, 2, ColoreRGB(255, 32, 32), "Risposta errata!",
                                "La risposta corretta è la 'E'"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(FrmMessage, SopraLaFinestraDelTestEscEInvioLaChiudono) {
    QWidget principale;
    principale.setGeometry(100, 80, 900, 700);
    principale.show();
    frmMessage esito(&principale);
    esito.MainForm = &principale;
    esito.RispostaCorretta = 3;
    esito.RispostaData = 1;
    EXPECT_EQ(esito.windowTitle(), QStringLiteral("Esito risposta"));
    EXPECT_EQ(esito.size(), QSize(Px(2595), Px(1575)));
    const int r = EseguiConTasto(esito, Qt::Key_Escape, [&] {
        EXPECT_EQ(esito.pos(), principale.frameGeometry().topLeft() + QPoint(Px(100), Px(3200)));
        EXPECT_EQ(esito.lbRiga1->text(), QStringLiteral("Risposta errata!"));
        EXPECT_EQ(esito.lbRiga2->text(), QStringLiteral("La risposta corretta è la 'C'"));
        EXPECT_EQ(esito.picBand->palette().color(QPalette::Window), QColor(255, 32, 32));
        EXPECT_TRUE(esito.cmdOK->isDefault());
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(esito.MainForm, nullptr);

    frmMessage giusta(&principale);
    giusta.MainForm = &principale;
    giusta.RispostaCorretta = giusta.RispostaData = 2;
    EXPECT_EQ(EseguiConTasto(giusta, Qt::Key_Return,
                             [&] { EXPECT_EQ(giusta.lbRiga2->text(), QString()); }),
              QDialog::Accepted);
}

// --- Passage and explanation ----------------------------------------------------------------

struct CasoBrano {
    const char* nome;
    const char* spiegazione;
    const char* brano;
    const char* testo;
    const char* caption;
    bool conSpiegazione = true; // the question answered, or its correct answer shown
};

class Brano : public ::testing::TestWithParam<CasoBrano> {};

TEST_P(Brano, TestoEDidascalia) {
    const CasoBrano& c = GetParam();
    cQuesito q;
    q.Hint = ModEncoding::EncodeText(c.spiegazione);
    q.Brano = ModEncoding::EncodeText(c.brano);
    const frmBrano::cContenuto contenuto = frmBrano::Contenuto(q, c.conSpiegazione);
    EXPECT_EQ(contenuto.Testo, QString::fromUtf8(c.testo));
    EXPECT_EQ(contenuto.Caption, QString::fromUtf8(c.caption));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Brano,
    ::testing::Values(
        CasoBrano{"Entrambi", "La spiegazione.", "Il brano.", "La spiegazione.\r\n\r\nIl brano.",
                  "Brano"},
        CasoBrano{"SoloSpiegazione", "Solo questa.", "", "Solo questa.\r\n\r\n", "Spiegazione"},
        CasoBrano{"SoloBrano", "", "Un<br>brano", "Un\r\nbrano", "Brano"},
        CasoBrano{"Nessuno", "", "", "", "Brano / Spiegazione"},
        // Before the answer the passage comes alone.
        CasoBrano{"EntrambiPrimaDellaRisposta", "La spiegazione.", "Il brano.", "Il brano.",
                  "Brano", false},
        CasoBrano{"SoloBranoPrimaDellaRisposta", "", "Il brano.", "Il brano.", "Brano", false},
        // What the candidate asked for by name.
        CasoBrano{"SoloSpiegazionePrimaDellaRisposta", "Solo questa.", "", "Solo questa.\r\n\r\n",
                  "Spiegazione", false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(FrmBrano, MostraIlTestoEscChiude) {
    cQuesito q;
    q.Hint = ModEncoding::EncodeText("Prima riga.");
    q.Brano = ModEncoding::EncodeText("Il brano &amp; il resto.");
    frmBrano brano;
    brano.Quesito = &q;
    EXPECT_EQ(brano.size(), QSize(Px(8745), Px(5340)));
    const int r = EseguiConTasto(brano, Qt::Key_Escape, [&] {
        EXPECT_EQ(brano.windowTitle(), QStringLiteral("Brano"));
        EXPECT_EQ(brano.txtTesto->toPlainText(),
                  QStringLiteral("Prima riga.\n\nIl brano & il resto."));
        EXPECT_EQ(brano.txtTesto->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(brano.Quesito, nullptr);

    frmBrano primaDellaRisposta;
    primaDellaRisposta.Quesito = &q;
    primaDellaRisposta.ConSpiegazione = false;
    EseguiConTasto(primaDellaRisposta, Qt::Key_Escape, [&] {
        EXPECT_EQ(primaDellaRisposta.windowTitle(), QStringLiteral("Brano"));
        EXPECT_EQ(primaDellaRisposta.txtTesto->toPlainText(),
                  QStringLiteral("Il brano & il resto."));
    });
}

// --- Picture --------------------------------------------------------------------------------

struct CasoMisure {
    const char* nome;
    int larghezza, altezza;
    frmImmagineDyn::cMisure misure;
};

class Misure : public ::testing::TestWithParam<CasoMisure> {};

TEST_P(Misure, FinestraAttornoAllImmagine) {
    const frmImmagineDyn::cMisure m =
        frmImmagineDyn::AdattaFinestra(GetParam().larghezza, GetParam().altezza, 435);
    EXPECT_EQ(m.Larghezza, GetParam().misure.Larghezza);
    EXPECT_EQ(m.Altezza, GetParam().misure.Altezza);
    EXPECT_EQ(m.TopChiudi, GetParam().misure.TopChiudi);
    EXPECT_EQ(m.TopChiudi, 60 + GetParam().altezza + 140); // 140 twips under the picture
}

INSTANTIATE_TEST_SUITE_P(Casi, Misure,
                         ::testing::Values(CasoMisure{"Stretta", 1000, 500, {2040, 1735, 700}},
                                           CasoMisure{"QuasiMinima", 1799, 500, {2040, 1735, 700}},
                                           CasoMisure{"Minima", 1800, 500, {2040, 1735, 700}},
                                           CasoMisure{"Media", 3000, 1500, {3240, 2735, 1700}},
                                           CasoMisure{"Grande", 4080, 4500, {4320, 5735, 4700}}),
                         [](const auto& info) { return std::string(info.param.nome); });

class Immagine : public ::testing::TestWithParam<int> {};

// Official number 123 has a picture in tests/data/img; 124 is not a picture; 999 is missing.
TEST_P(Immagine, CaricataOPannelloVuotoSenzaMessaggio) {
    cQuesito q;
    q.IDGazzetta = GetParam();
    frmImmagineDyn finestra(comune::cCartelle(QStringLiteral(TRAINER_TEST_DATA))
                                .Trova(QStringLiteral("vr.dat"))
                                .Immagini);
    finestra.Quesito = &q;
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Immagine"));
    const int r = EseguiConTasto(finestra, Qt::Key_Escape, [&] {
        EXPECT_EQ(finestra.pos(), QPoint(Px(1245), Px(1635)));
        const bool esiste = GetParam() == 123;
        EXPECT_EQ(finestra.ImmagineCaricata(), esiste);
        const QSize pannello = esiste ? QSize(200, 100) : QSize(Px(4080), Px(4500));
        EXPECT_EQ(finestra.picImg->size(), pannello);
        if (!esiste) {
            EXPECT_TRUE(
                finestra.picImg->text().contains(QStringLiteral("dom%1.gif").arg(GetParam())));
        }
        const QLabel* p = finestra.picImg;
        const QPushButton* b = finestra.cmdChiudi;
        EXPECT_NEAR(b->y(), p->y() + p->height() + Px(140), 2);
        EXPECT_TRUE(finestra.rect().contains(b->geometry()));
        EXPECT_TRUE(finestra.rect().contains(p->geometry()));
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(finestra.Quesito, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Casi, Immagine, ::testing::Values(123, 124, 999),
                         [](const auto& info) { return "Dom" + std::to_string(info.param); });

TEST(FrmImmagineDyn, PercorsoDallaCartellaEDalNumeroUfficiale) {
    cQuesito q;
    q.IDGazzetta = 45;
    q.Immagine = ModEncoding::EncodeText("altro.gif"); // the marker never names the file
    const comune::cCartelle cartelle(QStringLiteral("/prog"));
    EXPECT_EQ(
        frmImmagineDyn::PercorsoImmagine(cartelle.Trova(QStringLiteral("vr.dat")).Immagini, q),
        QStringLiteral("/prog/img/dom45.gif"));
}

// At the runner's scale the picture, the window around it and its place grow with the layout.
TEST(FrmImmagineDyn, InScalaConIlQuiz) {
    cQuesito q;
    q.IDGazzetta = 123; // a 200 x 100 picture
    frmImmagineDyn finestra(comune::cCartelle(QStringLiteral(TRAINER_TEST_DATA))
                                .Trova(QStringLiteral("vr.dat"))
                                .Immagini);
    ModScala::ScalaFinestra(&finestra, 1.5);
    finestra.Scala = 1.5;
    finestra.Quesito = &q;
    EseguiConTasto(finestra, Qt::Key_Escape, [&] {
        EXPECT_EQ(finestra.picImg->size(), QSize(300, 150));
        EXPECT_EQ(finestra.pos(), QPoint(Px(1868), Px(2453)));
        EXPECT_NEAR(finestra.cmdChiudi->height(), Px(653), 1);
        EXPECT_NEAR(finestra.cmdChiudi->y(),
                    finestra.picImg->y() + finestra.picImg->height() + Px(210), 3);
        EXPECT_TRUE(finestra.rect().contains(finestra.cmdChiudi->geometry()));
    });
}

TEST(FrmMessage, InScalaSullaBandaDelQuiz) {
    QWidget quiz;
    quiz.setGeometry(100, 50, 1600, 900);
    quiz.show();
    frmMessage esito;
    ModScala::ScalaFinestra(&esito, 2.0);
    esito.MainForm = &quiz;
    esito.Scala = 2.0;
    esito.Origine = QPoint(40, 0); // the page centred 40 pixels in
    esito.RispostaCorretta = 1;
    esito.RispostaData = 2;
    EseguiConTasto(esito, Qt::Key_Escape, [&] {
        EXPECT_EQ(esito.size(), QSize(Px(2595) * 2, Px(1575) * 2));
        EXPECT_EQ(esito.pos(), quiz.frameGeometry().topLeft() + QPoint(40 + Px(200), Px(6400)));
        EXPECT_EQ(esito.lbRiga1->font().pointSizeF(), 28.5);
        EXPECT_EQ(esito.cmdOK->width(), Px(1365) * 2);
    });
}

struct CasoImportata {
    const char* nome;
    std::vector<const char*> file; // pictures in img/, each with its own size
    const char* mostrata;          // the one shown
};

class ImmagineImportata : public ::testing::TestWithParam<CasoImportata> {};

// An imported bank brings its pictures as PNG or JPEG: they are shown like the GIF ones,
// and a GIF of the same number comes first.
TEST_P(ImmagineImportata, TrovataPerEstensione) {
    const CasoImportata& c = GetParam();
    QTemporaryDir cartella;
    const QDir img(cartella.filePath(QStringLiteral("img")));
    ASSERT_TRUE(img.mkpath(QStringLiteral(".")));
    QSize attesa;
    int lato = 40;
    for (const char* nome : c.file) {
        const QString file = QString::fromLatin1(nome);
        QSize dimensione(lato, lato / 2);
        if (file.endsWith(QLatin1String(".gif"))) { // Qt reads GIF but cannot write it
            ASSERT_TRUE(QFile::copy(QStringLiteral(TRAINER_TEST_DATA "/img/dom123.gif"),
                                    img.filePath(file)));
            dimensione = QSize(200, 100);
        } else {
            QImage immagine(dimensione, QImage::Format_RGB32);
            immagine.fill(Qt::darkGreen);
            ASSERT_TRUE(immagine.save(img.filePath(file),
                                      file.endsWith(QLatin1String(".png")) ? "PNG" : "JPG"))
                << nome;
        }
        if (file == QLatin1String(c.mostrata)) attesa = dimensione;
        lato += 20;
    }
    cQuesito q;
    q.IDGazzetta = 7;
    EXPECT_EQ(frmImmagineDyn::PercorsoImmagine(img.path(), q),
              img.filePath(QString::fromLatin1(c.mostrata)));
    frmImmagineDyn finestra(img.path());
    finestra.Quesito = &q;
    EseguiConTasto(finestra, Qt::Key_Escape, [&] {
        EXPECT_TRUE(finestra.ImmagineCaricata());
        EXPECT_EQ(finestra.picImg->size(), attesa);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ImmagineImportata,
    ::testing::Values(CasoImportata{"Png", {"dom7.png"}, "dom7.png"},
                      CasoImportata{"Jpg", {"dom7.jpg"}, "dom7.jpg"},
                      CasoImportata{"Jpeg", {"dom7.jpeg"}, "dom7.jpeg"},
                      CasoImportata{"GifPrimaDelPng", {"dom7.png", "dom7.gif"}, "dom7.gif"},
                      CasoImportata{"PngPrimaDelJpg", {"dom7.jpg", "dom7.png"}, "dom7.png"}),
    [](const auto& info) { return std::string(info.param.nome); });
