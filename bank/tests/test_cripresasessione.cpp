#include "cripresasessione.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Six candidate questions (codes 1-6) of a four-answer bank, answers "t1".."t4" in stored
// order, the correct one at the position the code gives (1, 2, 3, 4, 1, 2).
cQuesiti Candidati() {
    cQuesiti l;
    l.NumRisposteLista = 4;
    for (int c = 1; c <= 6; ++c) {
        cQuesito& q = l.Add(c);
        for (int k = 1; k <= 4; ++k)
            q.SetRisposta(k, "t" + std::to_string(k));
        q.RispostaCorretta = (c - 1) % 4 + 1;
    }
    return l;
}

std::string Sessione(const std::string& codici, const std::string& date,
                     const std::string& corrette, const std::string& numero = "0") {
    return "verinto ORVALLE SaveFile\r\nx|0|vr_prova.dat|0|" + numero +
           "|True|True|0|0|1\r\n1\r\n" + codici + "\r\n" + date + "\r\n" + corrette + "\r\n";
}

std::vector<int> Codici(const cQuesiti& l) {
    std::vector<int> c;
    for (const auto& q : l)
        c.push_back(q->Codice);
    return c;
}

} // namespace

struct CasoRifiuto {
    const char* nome;
    std::string file;
    std::string errore; // the start of the reason given
};

class RipresaRifiutata : public ::testing::TestWithParam<CasoRifiuto> {};

// A file whose lines do not fit is refused with the reason, and no question is touched.
TEST_P(RipresaRifiutata, ErroreENienteCambiato) {
    const cQuesiti candidati = Candidati();
    const auto r = cRipresaSessione::Riprendi(cSessione::Leggi(GetParam().file), candidati, 4);
    EXPECT_EQ(r.Esito, cRipresaSessione::eEsito::Errore);
    EXPECT_EQ(r.Errore.rfind(GetParam().errore, 0), 0u) << r.Errore;
    EXPECT_EQ(r.Quesiti.Count(), 0);
    for (const auto& q : candidati) {
        EXPECT_EQ(q->RispostaData, 0);
        EXPECT_EQ(q->Risposta(q->RispostaCorretta), "t" + std::to_string(q->RispostaCorretta));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, RipresaRifiutata,
    ::testing::Values(
        // A digit above the answer count opened the runner on "TEST COMPLETATO!".
        CasoRifiuto{"CifraSopraIlNumeroDiRisposte", Sessione("1;2;3;4;5;", "39999", "12341"),
                    "la risposta data del quesito 2 non è una cifra da 0 a 4"},
        CasoRifiuto{"CinqueSuQuattroRisposte", Sessione("1;", "5", "1"),
                    "la risposta data del quesito 1"},
        CasoRifiuto{"NonUnaCifra", Sessione("1;2;", "1x", "12"),
                    "la risposta data del quesito 2 non è una cifra"},
        CasoRifiuto{"SegnoMeno", Sessione("1;2;", "-1", "12"), "la risposta data del quesito 1"},
        CasoRifiuto{"OltreICodici", Sessione("1;", "1 ", "1"), "la risposta data del quesito 2"},
        CasoRifiuto{"EsattaSopraIlNumeroDiRisposte", Sessione("1;2;", "10", "19"),
                    "la posizione della risposta esatta del quesito 2"},
        CasoRifiuto{"CifreMancanti", Sessione("1;2;3;", "12", "123"),
                    "mancano le risposte salvate del quesito 3"},
        CasoRifiuto{"VecchioCodiceNonCandidato",
                    "__vr_dummyORVALLE SaveFile\r\nvr_prova.dat\r\n0\r\n1\r\n1;9;3;4;5;6;\r\n"
                    "000000\r\n123412\r\n",
                    "il quesito 2 dell'elenco salvato non si trova fra i quesiti estratti"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(RipresaSessione, NessunCodiceFraICandidatiEVuota) {
    const auto r =
        cRipresaSessione::Riprendi(cSessione::Leggi(Sessione("7;8;", "00", "11")), Candidati(), 4);
    EXPECT_EQ(r.Esito, cRipresaSessione::eEsito::Vuota);
    EXPECT_EQ(r.Quesiti.Count(), 0);
}

// The saved order, each question with the digits saved at its own place (a skipped code
// shifts nothing), and every saved answer with its saved verdict although the answers were
// shuffled again.
TEST(RipresaSessione, OrdineCifreEVerdettiComeSalvati) {
    cQuesiti candidati = Candidati();
    // Shuffled again: question 3's correct answer now stands at 1, question 5's at 4.
    candidati.ItemByCodice(3)->SetRisposta(1, "t3");
    candidati.ItemByCodice(3)->SetRisposta(3, "t1");
    candidati.ItemByCodice(3)->RispostaCorretta = 1;
    candidati.ItemByCodice(5)->SetRisposta(4, "t1");
    candidati.ItemByCodice(5)->SetRisposta(1, "t4");
    candidati.ItemByCodice(5)->RispostaCorretta = 4;
    // Saved: 3 answered right (3), 9 gone, 5 answered wrong (2, correct at 1), 2 unanswered.
    const auto r = cRipresaSessione::Riprendi(
        cSessione::Leggi(Sessione("3;9;5;2;", "3020", "3412")), candidati, 4);
    ASSERT_EQ(r.Esito, cRipresaSessione::eEsito::Ripresa) << r.Errore;
    EXPECT_EQ(Codici(r.Quesiti), (std::vector<int>{3, 5, 2}));
    const cQuesito& tre = *r.Quesiti.ItemByCodice(3);
    EXPECT_EQ(tre.RispostaData, 3);
    EXPECT_EQ(tre.RispostaCorretta, 3);
    EXPECT_EQ(tre.Risposta(3), "t3"); // the correct text back at its saved place
    const cQuesito& cinque = *r.Quesiti.ItemByCodice(5);
    EXPECT_EQ(cinque.RispostaData, 2);
    EXPECT_EQ(cinque.RispostaCorretta, 1);
    EXPECT_EQ(cinque.Risposta(1), "t1");
    EXPECT_EQ(candidati.ItemByCodice(2)->RispostaData, 0);
    EXPECT_EQ(r.Esatte, 1);
    EXPECT_EQ(r.Quesiti.RisposteDate(), "320");
}

// A candidate whose correct answer names no answer of the bank is skipped like a code that
// is no candidate; the questions after it keep their own digits.
TEST(RipresaSessione, CandidatoConEsattaFuoriIntervalloSaltato) {
    cQuesiti candidati = Candidati();
    candidati.ItemByCodice(2)->RispostaCorretta = 10;
    candidati.ItemByCodice(4)->RispostaCorretta = -1;
    const auto r = cRipresaSessione::Riprendi(
        cSessione::Leggi(Sessione("1;2;3;4;", "1203", "1234")), candidati, 4);
    ASSERT_EQ(r.Esito, cRipresaSessione::eEsito::Ripresa) << r.Errore;
    EXPECT_EQ(Codici(r.Quesiti), (std::vector<int>{1, 3}));
    EXPECT_EQ(r.Quesiti.RisposteDate(), "10");
    EXPECT_EQ(candidati.ItemByCodice(2)->RispostaData, 0);
}

// Resumed, saved again and resumed again: the same questions, answers and verdicts.
TEST(RipresaSessione, RipresaSalvataERipresaUguale) {
    cQuesiti candidati = Candidati();
    const auto prima = cRipresaSessione::Riprendi(
        cSessione::Leggi(Sessione("6;1;4;", "214", "214", "2")), candidati, 4);
    ASSERT_EQ(prima.Esito, cRipresaSessione::eEsito::Ripresa) << prima.Errore;
    EXPECT_EQ(Codici(prima.Quesiti), (std::vector<int>{6, 1}));
    std::string codici;
    for (const auto& q : prima.Quesiti)
        codici += std::to_string(q->Codice) + ";";
    const auto dopo =
        cRipresaSessione::Riprendi(cSessione::Leggi(Sessione(codici, prima.Quesiti.RisposteDate(),
                                                             prima.Quesiti.RisposteCorrette())),
                                   Candidati(), 4);
    ASSERT_EQ(dopo.Esito, cRipresaSessione::eEsito::Ripresa) << dopo.Errore;
    EXPECT_EQ(Codici(dopo.Quesiti), Codici(prima.Quesiti));
    EXPECT_EQ(dopo.Quesiti.RisposteDate(), prima.Quesiti.RisposteDate());
    EXPECT_EQ(dopo.Esatte, prima.Esatte);
    for (const auto& q : dopo.Quesiti)
        EXPECT_EQ(q->Risposta(q->RispostaData),
                  prima.Quesiti.ItemByCodice(q->Codice)->Risposta(q->RispostaData));
}

// Field 9, the start number of an official-order test, is read; not being a number is an
// error only for that order, where it decides the questions.
TEST(RipresaSessione, NumeroInizialeDelCampoNove) {
    const auto riga = [](const std::string& ordine, const std::string& iniziale) {
        return cSessione::Leggi("verinto ORVALLE SaveFile\r\nx|1|vr_prova.dat|" + ordine +
                                "|0|False|True|0|0|" + iniziale + "\r\n1\r\n1;\r\n0\r\n1\r\n");
    };
    EXPECT_EQ(riga("3", "303").NumeroIniziale, 303);
    EXPECT_EQ(riga("3", "303").Errore, "");
    EXPECT_FALSE(riga("0", "x").NumeroIniziale);
    EXPECT_EQ(riga("0", "x").Errore, "");
    EXPECT_EQ(riga("3", "x").Errore, "numero iniziale non numerico: \"x\"");
}
