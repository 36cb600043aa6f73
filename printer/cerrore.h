#pragma once

#include <QString>
#include <exception>
#include <string>

namespace quadrello {

// A failure with a number and a description, as the printer reports it to the user
// ("... : number - description"). Raised by the word-processor layer and the builder.
class cErrore : public std::exception {
  public:
    // Numbers used by the printer.
    static constexpr int kArgomentoNonValido = 5;
    static constexpr int kErroreInterno = 51;
    static constexpr int kFileNonTrovato = 53;
    static constexpr int kFineFile = 62;
    static constexpr int kAccessoFile = 75;
    static constexpr int kFormatoNonValido = 321;
    static constexpr int kPercorsoNonTrovato = 76;
    static constexpr int kOggettoNonCreato = 429;
    static constexpr int kValoreFuoriIntervallo = 4608;
    static constexpr int kNonDisponibile = 4605;
    static constexpr int kElementoInesistente = 5941;

    cErrore(int nNumero, QString sDescrizione)
        : Numero(nNumero), Descrizione(std::move(sDescrizione)), m_what(Descrizione.toStdString()) {
    }

    const char* what() const noexcept override { return m_what.c_str(); }

    int Numero;
    QString Descrizione;

  private:
    std::string m_what;
};

} // namespace quadrello
