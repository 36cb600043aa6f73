#pragma once

#include "cinterazionefinta.h"
#include "cquiz.h"
#include "cstato.h"
#include "ivistaquiz.h"
#include "modencoding.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace verinto {

// A window that only records what the runner asks of it. Closing it closes the runner, as
// the real window does.
class cVistaFinta : public IVistaQuiz {
  public:
    cQuiz* Quiz = nullptr;
    std::vector<std::pair<int, int>> Esiti; // (correct, given) of every outcome window
    std::vector<int> Brani, Immagini;       // Codice of every material window
    std::vector<bool> ConSpiegazione;       // of every passage window
    std::vector<bool> TracciamentoDurante;  // tracking state while a material window was open
    int Lampeggi = 0, Chiusure = 0, Aggiornamenti = 0, Colorazioni = 0;
    int TemiApplicati = 0, NumRisposteAdattate = 0;
    bool Tracciamento = false, Conteggio = false, TempoPosizionato = false, TempoVisibile = false;
    std::function<void()> DuranteEsito; // runs while the outcome window is open

    QWidget* Finestra() override { return nullptr; }
    void Aggiorna() override { ++Aggiornamenti; }
    void ColoraRisposte() override { ++Colorazioni; }
    void ImpostaTracciamento(bool b) override { Tracciamento = b; }
    void ImpostaConteggio(bool b) override { Conteggio = b; }
    void ApplicaTema() override { ++TemiApplicati; }
    void AdattaNumeroRisposte(int n) override { NumRisposteAdattate = n; }
    void PosizionaTempo(bool b) override {
        TempoPosizionato = true;
        TempoVisibile = b;
    }
    void LampeggiaRispDopo() override { ++Lampeggi; }
    void MostraEsito(int nCorretta, int nData) override {
        Esiti.emplace_back(nCorretta, nData);
        if (DuranteEsito) DuranteEsito();
    }
    void MostraBrano(const cQuesito& q, bool bConSpiegazione) override {
        Brani.push_back(q.Codice);
        ConSpiegazione.push_back(bConSpiegazione);
        TracciamentoDurante.push_back(Tracciamento);
    }
    void MostraImmagine(const cQuesito& q) override {
        Immagini.push_back(q.Codice);
        TracciamentoDurante.push_back(Tracciamento);
    }
    void ChiudiFinestra() override {
        ++Chiusure;
        if (Quiz) Quiz->Chiudi();
    }
};

// A program folder with a bank of nDomande questions in memory (question c: official
// number 100 + c, correct answer ((c - 1) mod nRisposte) + 1, easy), its statistics file
// created and open, a user data folder "dati" for the recovery copy, and a fresh shared
// state around it.
class cQuizProva {
  public:
    static constexpr const char* kBanca = "vr_prova.dat";

    explicit cQuizProva(int nDomande, int nRisposte = 4)
        : impostazioni(QDir(cartella.path()).filePath(QStringLiteral("impostazioni.ini")),
                       QSettings::IniFormat),
          stato(comune::cCartelle(cartella.path()), impostazioni, interazione) {
        stato.gTitolo = QStringLiteral("Concorso di prova");
        stato.gNomeFileDati = QString::fromLatin1(kBanca);
        stato.gTema = stato.gTemi.Item(1);
        stato.Adesso = [] { return QDateTime(QDate(2010, 3, 4), QTime(18, 9, 5)); };
        stato.CartellaDatiUtente = Percorso(QStringLiteral("dati"));

        auto doc = std::make_unique<cDocumento>();
        doc->SetNumRisposte(nRisposte);
        auto argomento = doc->Argomenti().Add("Diritto amministrativo");
        for (int c = 1; c <= nDomande; ++c) {
            cQuesito& q = doc->Quesiti().Add(c);
            q.IDGazzetta = 100 + c;
            q.Argomento = argomento;
            q.Difficolta = 1;
            q.RispostaCorretta = (c - 1) % nRisposte + 1;
            q.Descrizione = ModEncoding::EncodeText("Domanda " + std::to_string(c) + "?");
            for (int k = 1; k <= nRisposte; ++k)
                q.SetRisposta(k, ModEncoding::EncodeText("Risposta " + std::to_string(k) +
                                                         " della domanda " + std::to_string(c)));
        }
        doc->InitializeRecordBase(PercorsoRec().toStdString());
        stato.gRecordBase = std::make_unique<cRecordBase>();
        stato.gRecordBase->OpenExisting(PercorsoRec().toStdString());
        stato.gQuesiti = doc->Quesiti();
        stato.gDocumento = std::move(doc);
    }

    void Avvia() {
        quiz = std::make_unique<cQuiz>(stato, vista);
        vista.Quiz = quiz.get();
        quiz->InizializzaTest();
    }

    QString Percorso(const QString& sNome) const { return QDir(cartella.path()).filePath(sNome); }
    QString PercorsoRec() const {
        return Percorso(QString::fromLatin1(kBanca) + QStringLiteral(".rec"));
    }
    QString PercorsoLog() const { return Percorso(QStringLiteral("vr_prova.log")); }
    QString PercorsoCopia() const { return Percorso(QStringLiteral("dati/ripresa_vr_prova.test")); }

    cQuesito& Domanda(int n) { return stato.gQuesiti.Item(n); }
    // A record as the file holds it now (read through a separate handle).
    cRecordSpec Record(int nCodice) const {
        cRecordBase base;
        base.OpenExisting(PercorsoRec().toStdString());
        return base.ReadRecord(nCodice);
    }
    void ScriviRecord(int nCodice, const cRecordSpec& r) {
        stato.gRecordBase->WriteRecord(nCodice, r);
    }
    QByteArray Log() const { return Leggi(PercorsoLog()); }
    QByteArray Rec() const { return Leggi(PercorsoRec()); }
    QByteArray Copia() const { return Leggi(PercorsoCopia()); }
    static QByteArray Leggi(const QString& sPercorso) {
        QFile f(sPercorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList Messaggi() const { return interazione.Testi(); }
    const QString& Punteggio() const { return quiz->Schermo().lbContaRisposte; }

    QTemporaryDir cartella;
    QSettings impostazioni;
    comune::cInterazioneFinta interazione;
    cStato stato;
    cVistaFinta vista;
    std::unique_ptr<cQuiz> quiz;
};

} // namespace verinto
