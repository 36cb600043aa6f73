#include "cesasorter.h"
#include "cquesito.h"
#include "crecordbase.h"
#include "cvrsorter.h"

#include <algorithm>
#include <cstdio>

std::string ChiaveOrdine(std::int64_t nPrimario, std::int64_t nSecondario) {
    const auto clamp = [](std::int64_t v) { return std::clamp<std::int64_t>(v, 0, 9999999); };
    char buf[32];
    std::snprintf(buf, sizeof buf, "%07lld%07lld", static_cast<long long>(clamp(nPrimario)),
                  static_cast<long long>(clamp(nSecondario)));
    return buf;
}

std::string cVRSorter::GetOrder(const cQuesito& oQuesito) {
    if (oQuesito.Annullato()) return kChiaveSkip;
    const cRecordSpec r = (RecordBase && RecordBase->Initialized())
                              ? RecordBase->ReadRecord(oQuesito.Codice)
                              : cRecordSpec{};
    const bool segnata = r.Segnata();
    if (SoloErrate) {
        if (!segnata) return kChiaveSkip;
        return ChiaveOrdine(500000 - std::int64_t{r.nSbagliate}, r.nVisualizzate);
    }
    if (PrimaErrate) {
        if (segnata) return ChiaveOrdine(500000 - std::int64_t{r.nSbagliate}, r.nVisualizzate);
        return ChiaveOrdine(1000000, r.nVisualizzate);
    }
    return ChiaveOrdine(r.nVisualizzate, 0);
}

std::string cEsaSorter::GetOrder(const cQuesito& oQuesito) {
    if (!SetEsame) return kChiaveSkip;
    const std::int32_t argomento = oQuesito.Argomento ? oQuesito.Argomento->Codice : 0;
    const bool argomentoOk = SetEsame->IDArgomento == 0 || argomento == SetEsame->IDArgomento;
    const bool difficoltaOk =
        SetEsame->Difficolta == 0 || oQuesito.Difficolta == SetEsame->Difficolta;
    return argomentoOk && difficoltaOk ? ChiaveOrdine(1, 1) : kChiaveSkip;
}
