#include "cinterazionefinta.h"
#include "cprofilipersonali.h"
#include "cstato.h"
#include "frmnuovoconcorso.h"
#include "frmproblemifile.h"
#include "frmselconcorso.h"
#include "modavvio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace verinto;

namespace {

// Acts on the next dialog of type T once it is shown (a modal dialog blocks the test until
// it closes, so the act is queued before the click that opens it).
template <typename T> void AlProssimo(std::function<void(T&)> fAzione, bool* pFatto) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fAzione, pFatto] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<T*>(w);
            if (!d || !d->isVisible()) continue;
            timer->stop();
            timer->deleteLater();
            *pFatto = true;
            fAzione(*d);
            return;
        }
    });
    timer->start();
}

class SelConcorsoProfili : public ::testing::Test {
  protected:
    QTemporaryDir cartella;
    QString programma = cartella.filePath(QStringLiteral("programma"));
    QString utente = cartella.filePath(QStringLiteral("utente"));
    QSettings impostazioni{cartella.filePath(QStringLiteral("impostazioni.ini")),
                           QSettings::IniFormat};
    comune::cInterazioneFinta interazione;
    cStato stato{comune::cCartelle(programma, utente), impostazioni, interazione};

    void SetUp() override {
        QDir().mkpath(programma);
        ModAvvio::CaricaConcorsi(stato);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
    }
    QString Scrivi(const QString& sNome, const QByteArray& dati) {
        QFile f(cartella.filePath(sNome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
        return f.fileName();
    }
    static QStringList Righe(const frmSelConcorso& f) {
        QStringList r;
        for (int i = 0; i < f.lvLista->topLevelItemCount(); ++i)
            r << f.lvLista->topLevelItem(i)->text(0).trimmed();
        return r;
    }
};

} // namespace

TEST_F(SelConcorsoProfili, AggiuntaConRiprovaCodiceRifiutatoERimozione) {
    frmSelConcorso f(stato);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.cmdAggiungi->text(), "Aggiungi concorso…");
    EXPECT_FALSE(f.cmdRimuovi->isEnabled()) << "IAM is one of the edition's";

    // Cancelling the file dialog changes nothing.
    f.cmdAggiungi->click();
    ASSERT_EQ(interazione.dialoghi.size(), 1u);
    EXPECT_FALSE(interazione.dialoghi[0].salva);
    EXPECT_TRUE(interazione.dialoghi[0].filtro.contains(QStringLiteral("*.dat")));
    EXPECT_TRUE(interazione.dialoghi[0].filtro.contains(QStringLiteral("*.csv")));
    EXPECT_EQ(Righe(f).size(), 7);

    // A spreadsheet whose second question has three answers: not added as it is, added once
    // the user asks to complete the answers.
    interazione.file.push_back(Scrivi(QStringLiteral("Diritto.csv"),
                                      "domanda;a;b;c;d;esatta\r\n"
                                      "Quanto fa 2+2?;3;4;5;6;B\r\n"
                                      "Capitale d'Italia?;Roma;Milano;Napoli;;A\r\n"));
    bool problemiVisti = false, riprovaVista = false, datiVisti = false;
    QStringList problemi;
    AlProssimo<frmProblemiFile>(
        [&](frmProblemiFile& d) {
            for (int i = 0; i < d.lstProblemi->count(); ++i)
                problemi << d.lstProblemi->item(i)->text();
            EXPECT_TRUE(d.chkCompleta->isVisible());
            EXPECT_FALSE(d.chkSostituisci->isVisible());
            EXPECT_FALSE(d.cmdContinua->isEnabled());
            d.chkCompleta->click();
            EXPECT_EQ(d.cmdContinua->text(), "Riprova");
            ASSERT_TRUE(d.cmdContinua->isEnabled());
            // The second reading succeeds with no problem: the code and description follow.
            AlProssimo<frmNuovoConcorso>(
                [&](frmNuovoConcorso& n) {
                    EXPECT_EQ(n.txtDescrizione->text(), "Diritto");
                    EXPECT_TRUE(n.lblFile->text().contains(QStringLiteral("2 quesiti")));
                    QTest::keyClicks(n.txtCodice, QStringLiteral("iam"));
                    EXPECT_EQ(n.txtCodice->text(), "IAM");
                    n.cmdOK->click();
                    EXPECT_TRUE(n.isVisible());
                    EXPECT_TRUE(n.lblErrore->text().contains(QStringLiteral("dell'elenco")));
                    n.txtCodice->clear();
                    QTest::keyClicks(n.txtCodice, QStringLiteral("dir4"));
                    EXPECT_EQ(n.txtCodice->text(), "DIR");
                    n.txtDescrizione->setText(QStringLiteral("Diritto amministrativo"));
                    n.cmdOK->click();
                    // Still open would block the test: close it, the checks below then fail.
                    EXPECT_FALSE(n.isVisible()) << n.lblErrore->text().toStdString();
                    if (n.isVisible()) n.reject();
                    datiVisti = true;
                },
                &riprovaVista);
            d.cmdContinua->click();
        },
        &problemiVisti);
    f.cmdAggiungi->click();
    ASSERT_TRUE(problemiVisti);
    ASSERT_TRUE(datiVisti);
    EXPECT_TRUE(problemi.join('\n').contains(QStringLiteral("Diritto.csv:3:")))
        << problemi.join('\n').toStdString();
    ASSERT_EQ(Righe(f).size(), 8);
    EXPECT_EQ(Righe(f).last(), "DIR");
    EXPECT_EQ(f.lvLista->currentItem()->text(1), "Diritto amministrativo");
    EXPECT_TRUE(f.cmdRimuovi->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(QDir(utente).filePath(QStringLiteral("banche/dir/vr_dir.dat"))));
    EXPECT_EQ(stato.gConcorsi.back().NomeFile, "vr_dir.dat");

    // Removing asks first; "No" keeps it.
    interazione.risposte = {QMessageBox::No};
    f.cmdRimuovi->click();
    ASSERT_EQ(interazione.domande.size(), 1u);
    EXPECT_EQ(interazione.domande[0].predefinito, QMessageBox::No);
    EXPECT_TRUE(interazione.domande[0].testo.contains(QStringLiteral("Diritto amministrativo")));
    EXPECT_EQ(Righe(f).size(), 8);

    // With statistics there, a second question: keep them (the default) or delete them.
    const QString rec = QDir(utente).filePath(QStringLiteral("banche/dir/vr_dir.dat.rec"));
    {
        QFile r(rec);
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        r.write(QByteArray(60, '\0')); // three records: not of this two-question bank
    }
    interazione.risposte = {QMessageBox::Yes, QMessageBox::No};
    f.cmdRimuovi->click();
    ASSERT_EQ(interazione.domande.size(), 3u);
    EXPECT_EQ(interazione.domande[2].predefinito, QMessageBox::No);
    EXPECT_TRUE(interazione.domande[2].testo.contains(QStringLiteral("statistiche")));
    EXPECT_EQ(Righe(f).size(), 7);
    EXPECT_FALSE(f.cmdRimuovi->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(rec));
    EXPECT_FALSE(QFileInfo::exists(QDir(utente).filePath(QStringLiteral("banche/dir/vr_dir.dat"))));
    EXPECT_TRUE(cProfiliPersonali(impostazioni, stato.Cartelle).Elenco().empty());

    // The same code again: the statistics kept count three questions, the bank two, so
    // keeping them is not the default; taking the default deletes them.
    interazione.file.push_back(cartella.filePath(QStringLiteral("Diritto.csv")));
    bool problemiDiNuovo = false, datiDiNuovo = false;
    AlProssimo<frmProblemiFile>(
        [&](frmProblemiFile& d) {
            d.chkCompleta->click();
            AlProssimo<frmNuovoConcorso>(
                [&](frmNuovoConcorso& n) {
                    QTest::keyClicks(n.txtCodice, QStringLiteral("DIR"));
                    n.cmdOK->click();
                    if (n.isVisible()) n.reject();
                },
                &datiDiNuovo);
            d.cmdContinua->click();
        },
        &problemiDiNuovo);
    interazione.risposte.clear();
    f.cmdAggiungi->click();
    ASSERT_TRUE(datiDiNuovo);
    ASSERT_EQ(interazione.domande.size(), 4u);
    EXPECT_EQ(interazione.domande[3].predefinito, QMessageBox::No);
    EXPECT_TRUE(interazione.domande[3].testo.contains(QStringLiteral("contano 3 quesiti")))
        << interazione.domande[3].testo.toStdString();
    EXPECT_EQ(Righe(f).last(), "DIR");
    EXPECT_FALSE(QFileInfo::exists(rec));
}

TEST_F(SelConcorsoProfili, FileCheNonSiPuoAggiungereSoloChiudi) {
    frmSelConcorso f(stato);
    f.show();
    interazione.file.push_back(Scrivi(QStringLiteral("vuoto.txt"), "solo una riga\n"));
    bool visto = false;
    AlProssimo<frmProblemiFile>(
        [&](frmProblemiFile& d) {
            EXPECT_GE(d.lstProblemi->count(), 1);
            EXPECT_FALSE(d.cmdContinua->isVisible());
            EXPECT_EQ(d.cmdAnnulla->text(), "Chiudi");
            d.cmdAnnulla->click();
        },
        &visto);
    f.cmdAggiungi->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(Righe(f).size(), 7);
    EXPECT_FALSE(QFileInfo::exists(QDir(utente).filePath(QStringLiteral("banche"))));
}
