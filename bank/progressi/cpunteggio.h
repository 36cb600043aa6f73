#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The scoring of an official test: points for a right, a blank and a wrong answer, the
// number of questions of the test and an optional pass mark in points.
//
// Expected points of one question: with p the chance of answering it right, answering is
// worth p * Esatta + (1 - p) * Errata on average and leaving it blank NonData; a sensible
// candidate does the better of the two, so the question is worth the larger. A test of
// QuesitiProva questions drawn from a topic is worth QuesitiProva times the mean of that
// over the topic's questions.
struct cPunteggio {
    double Esatta = 1.0;
    double NonData = 0.0;
    double Errata = 0.0;
    std::int32_t QuesitiProva = 30;
    std::optional<double> Soglia; // pass mark in points; none: no pass mark

    static constexpr std::int32_t kMaxQuesitiProva = 1000;

    double PuntiQuesito(double p) const;
    // The best score of a test: every question right.
    double Massimo() const { return QuesitiProva * Esatta; }
    // The share of right answers that reaches the pass mark when every question is
    // answered, clamped to [0, 1]; none without a pass mark.
    std::optional<double> QuotaSoglia() const;
    // Empty when the scoring is usable, else the reason in Italian (UTF-8): a right answer must be
    // worth more than a blank and than a wrong one, the test needs 1 to 1000 questions, the
    // pass mark lies between 0 and the best score.
    std::string Verifica() const;
};
