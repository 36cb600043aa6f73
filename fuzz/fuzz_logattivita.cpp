// Any bytes as an activity log, in both date orders: what comes out is well formed, and the
// progress computed over it stays within its bounds.
#include "candamento.h"
#include "cdocumento.h"
#include "clogattivita.h"
#include "cprogressiargomenti.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static const cDocumento documento = [] {
        cDocumento d;
        const auto argomento = d.Argomenti().Add("Argomento");
        for (std::int32_t c = 1; c <= 5; ++c)
            d.Quesiti().Add(c).Argomento = argomento;
        return d;
    }();
    for (const eOrdineData ordine : {eOrdineData::GiornoMese, eOrdineData::MeseGiorno}) {
        const cLogAttivita log = cLogAttivita::Leggi(input, {"vr_prova.dat", ordine});
        for (const cRispostaLog& r : log.Risposte) {
            if (r.Codice < 1 || r.Test < -1 || r.Test >= static_cast<std::int32_t>(log.Test.size()))
                std::abort();
            if (r.Momento.Secondi < 0 || r.Momento.Secondi >= 86400) std::abort();
        }
        if ((log.RigheNonRiconosciute == 0) != (log.PrimaRigaNonRiconosciuta == 0)) std::abort();
        for (const auto raggruppa :
             {cAndamento::eRaggruppamento::Giorno, cAndamento::eRaggruppamento::Test})
            for (const cAndamento::cPunto& p : cAndamento::Calcola(log, documento, 0, raggruppa))
                if (p.Risposte < 1 || p.Esatte > p.Risposte || p.MediaMobile < 0 ||
                    p.MediaMobile > 1)
                    std::abort();
        for (const auto& s : cProgressiArgomenti::Stime(documento, nullptr, log))
            if (s.P < 0 || s.P > 1) std::abort();
    }
    (void)LeggiMomento(input, eOrdineData::GiornoMese);
    return 0;
}
