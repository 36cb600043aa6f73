#include "cinterazioneqt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace {

using comune::cInterazioneQt;

// Runs fControllo on the message box once it is open, then presses nTasto on it.
QMessageBox::StandardButton ApriETasto(QMessageBox::StandardButtons ePulsanti,
                                       QMessageBox::StandardButton ePredefinito, Qt::Key nTasto,
                                       const std::function<void(QMessageBox&)>& fControllo) {
    bool controllato = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        fControllo(*box);
        controllato = true;
        QTest::keyClick(box, nTasto);
        if (box->isVisible()) box->done(QMessageBox::NoButton); // the key did nothing
    });
    cInterazioneQt interazione;
    const auto risposta = interazione.Messaggio(nullptr, QStringLiteral("Attenzione!"),
                                                QStringLiteral("Vuoi uscire?"),
                                                QMessageBox::Question, ePulsanti, ePredefinito);
    EXPECT_TRUE(controllato);
    return risposta;
}

QStringList Testi(const QMessageBox& box) {
    QStringList testi;
    for (const QAbstractButton* b : box.buttons())
        testi << b->text();
    testi.sort();
    return testi;
}

struct CasoPulsanti {
    const char* nome;
    QMessageBox::StandardButtons pulsanti;
    QMessageBox::StandardButton predefinito;
    QStringList testi;
};

class Pulsanti : public ::testing::TestWithParam<CasoPulsanti> {};

// The buttons read Italian and Enter presses the default the caller asked for.
TEST_P(Pulsanti, InItalianoEInvioPremeIlPredefinito) {
    const CasoPulsanti& c = GetParam();
    const auto risposta =
        ApriETasto(c.pulsanti, c.predefinito, Qt::Key_Return, [&](QMessageBox& b) {
            EXPECT_EQ(b.windowTitle(), QStringLiteral("Attenzione!"));
            EXPECT_EQ(b.text(), QStringLiteral("Vuoi uscire?"));
            EXPECT_EQ(Testi(b), c.testi);
            ASSERT_NE(b.defaultButton(), nullptr);
            EXPECT_EQ(b.standardButton(b.defaultButton()), c.predefinito);
        });
    EXPECT_EQ(risposta, c.predefinito);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Pulsanti,
    ::testing::Values(
        CasoPulsanti{"SiNoConNo",
                     QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::No,
                     {QStringLiteral("&No"), QStringLiteral("&Sì")}},
        CasoPulsanti{"SiNoConSi",
                     QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::Yes,
                     {QStringLiteral("&No"), QStringLiteral("&Sì")}},
        CasoPulsanti{"SiNoAnnulla",
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                     QMessageBox::Cancel,
                     {QStringLiteral("&No"), QStringLiteral("&Sì"), QStringLiteral("Annulla")}},
        CasoPulsanti{"SoloOK", QMessageBox::Ok, QMessageBox::Ok, {QStringLiteral("OK")}},
        CasoPulsanti{"RiprovaAnnulla",
                     QMessageBox::Retry | QMessageBox::Cancel,
                     QMessageBox::Retry,
                     {QStringLiteral("&Riprova"), QStringLiteral("Annulla")}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The access key of a button presses it: S (or Alt+S) answers yes, N (or Alt+N) no, whichever
// button is the default.
TEST(InterazioneQt, TastiDiAccesso) {
    for (const auto predefinito : {QMessageBox::No, QMessageBox::Yes})
        for (const auto modificatore : {Qt::AltModifier, Qt::NoModifier})
            for (const auto& [tasto, atteso] :
                 {std::pair{Qt::Key_S, QMessageBox::Yes}, std::pair{Qt::Key_N, QMessageBox::No}}) {
                bool chiusoDalTasto = false;
                QTimer::singleShot(0, [&, tasto = tasto] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!box) return;
                    box->activateWindow();
                    if (!QTest::qWaitForWindowActive(box)) return box->reject();
                    QTest::keyClick(box, tasto, modificatore);
                    // A mnemonic clicks its button with a short animation.
                    chiusoDalTasto = QTest::qWaitFor([box] { return !box->isVisible(); }, 5000);
                    if (!chiusoDalTasto) box->reject(); // the key did nothing: fail, do not hang
                });
                cInterazioneQt interazione;
                const auto risposta = interazione.Messaggio(
                    nullptr, QStringLiteral("Quadrello.ORVALLE"), QStringLiteral("Vuoi uscire?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, predefinito);
                EXPECT_TRUE(chiusoDalTasto)
                    << (modificatore == Qt::AltModifier ? "Alt+" : "") << char(tasto);
                EXPECT_EQ(risposta, atteso);
            }
}

struct CasoCartella {
    const char* nome;
    bool ricordataEsiste, documentiEsiste;
    const char* attesa; // "ricordata", "documenti" or "casa"
};

class CartellaIniziale : public ::testing::TestWithParam<CasoCartella> {};

// A file dialog never opens in a folder that is gone: the last one used, else the documents
// folder, else home.
TEST_P(CartellaIniziale, LUltimaUsataOIDocumenti) {
    const CasoCartella& c = GetParam();
    QTemporaryDir radice;
    const QString ricordata = radice.filePath(QStringLiteral("sessioni"));
    const QString documenti = radice.filePath(QStringLiteral("Documenti"));
    if (c.ricordataEsiste) {
        ASSERT_TRUE(QDir().mkpath(ricordata));
    }
    if (c.documentiEsiste) {
        ASSERT_TRUE(QDir().mkpath(documenti));
    }
    const QString attesa = QString::fromLatin1(c.attesa) == QLatin1String("ricordata") ? ricordata
                           : QString::fromLatin1(c.attesa) == QLatin1String("documenti")
                               ? documenti
                               : QStringLiteral("/casa");
    EXPECT_EQ(cInterazioneQt::CartellaIniziale(ricordata, documenti, QStringLiteral("/casa")),
              attesa);
}

INSTANTIATE_TEST_SUITE_P(Casi, CartellaIniziale,
                         ::testing::Values(CasoCartella{"Ricordata", true, true, "ricordata"},
                                           CasoCartella{"RicordataSparita", false, true,
                                                        "documenti"},
                                           CasoCartella{"NienteDocumenti", false, false, "casa"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The folder of the file chosen is where the next dialog opens, also after a restart.
TEST(InterazioneQt, IDialoghiRicordanoLUltimaCartella) {
    QTemporaryDir radice;
    const QString cartella = radice.filePath(QStringLiteral("prove"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString scelto = QDir(cartella).filePath(QStringLiteral("test1.test"));
    QFile(scelto).open(QIODevice::WriteOnly);
    QSettings impostazioni(radice.filePath(QStringLiteral("v.ini")), QSettings::IniFormat);

    QString aperta;
    auto scegli = [&](const QString& sFile) {
        QTimer::singleShot(0, [&, sFile] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialogo) return;
            aperta = dialogo->directory().absolutePath();
            dialogo->selectFile(sFile);
            QMetaObject::invokeMethod(dialogo, "accept", Qt::DirectConnection);
        });
    };
    {
        cInterazioneQt interazione(&impostazioni);
        scegli(scelto);
        EXPECT_EQ(interazione.ApriFile(nullptr, QStringLiteral("Apri"), QStringLiteral("*.test")),
                  scelto);
        EXPECT_NE(aperta, cartella);
    }
    cInterazioneQt dopo(&impostazioni);
    const QString nuovo = QDir(cartella).filePath(QStringLiteral("nuovo.test"));
    scegli(nuovo);
    EXPECT_EQ(dopo.SalvaFile(nullptr, QStringLiteral("Registra sessione"),
                             QStringLiteral("*.test")),
              nuovo);
    EXPECT_EQ(aperta, QFileInfo(cartella).absoluteFilePath());
}

} // namespace
