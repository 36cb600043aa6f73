/*
 * Scores a question as the better of answering and leaving it blank, turns the pass mark into a
 * needed share of right answers, and checks a scoring before use.
 */
#include "cpunteggio.h"

#include <algorithm>
#include <cmath>

double cPunteggio::PuntiQuesito(double p) const {
    return std::max(p * Esatta + (1.0 - p) * Errata, NonData);
}

std::optional<double> cPunteggio::QuotaSoglia() const {
    if (!Soglia || QuesitiProva < 1 || Esatta <= Errata) return std::nullopt;
    // Solves Soglia = QuesitiProva * (q * Esatta + (1 - q) * Errata) for q: 30 questions,
    // +1/0/-0.25 and 21 points give (0.7 + 0.25) / 1.25 = 0.76.
    const double q = (*Soglia / QuesitiProva - Errata) / (Esatta - Errata);
    return std::clamp(q, 0.0, 1.0);
}

std::string cPunteggio::Verifica() const {
    if (!std::isfinite(Esatta) || !std::isfinite(NonData) || !std::isfinite(Errata))
        return "i punti devono essere numeri";
    if (Esatta <= NonData || Esatta <= Errata)
        return "una risposta esatta deve valere più di una risposta non data e di una errata";
    if (QuesitiProva < 1 || QuesitiProva > kMaxQuesitiProva)
        return "la prova deve avere da 1 a 1000 quesiti";
    if (Soglia && (!std::isfinite(*Soglia) || *Soglia < 0 || *Soglia > Massimo()))
        return "la soglia deve essere tra 0 e il punteggio massimo della prova";
    return {};
}
