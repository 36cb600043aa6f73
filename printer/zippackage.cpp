#include "zippackage.h"

#include "cerrore.h"

#include "motivisistema.h"

#include <memory>
#include <zip.h>

namespace quadrello {

namespace {

// libzip's reason, in Italian.
[[noreturn]] void Fallito(const QString& sCosa, const char* sMotivo) {
    throw cErrore(cErrore::kErroreInterno,
                  QStringLiteral("Impossibile comporre il pacchetto del documento (%1): %2")
                      .arg(sCosa, comune::MotivoSistema::DaTesto(
                                      QString::fromLocal8Bit(sMotivo ? sMotivo : ""))));
}

struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

} // namespace

QByteArray ZipPackage::Finish() const {
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> buffer(
        zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) Fallito(QStringLiteral("buffer"), zip_error_strerror(&error));
    // Kept past zip_close, which would otherwise free it.
    zip_source_keep(buffer.get());
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (!archive) Fallito(QStringLiteral("apertura"), zip_error_strerror(&error));

    for (const auto& [name, data] : m_parts) {
        zip_source_t* part =
            zip_source_buffer(archive, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        if (!part || zip_file_add(archive, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8) < 0) {
            if (part) zip_source_free(part);
            const QString reason = QString::fromLocal8Bit(zip_strerror(archive));
            zip_discard(archive);
            Fallito(name, reason.toLocal8Bit().constData());
        }
    }
    if (zip_close(archive) < 0) {
        const QString reason = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        Fallito(QStringLiteral("chiusura"), reason.toLocal8Bit().constData());
    }

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer.get(), &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        zip_source_open(buffer.get()) < 0)
        Fallito(QStringLiteral("lettura"), zip_error_strerror(zip_source_error(buffer.get())));
    QByteArray out(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer.get(), out.data(), stat.size);
    zip_source_close(buffer.get());
    if (read != static_cast<zip_int64_t>(stat.size))
        Fallito(QStringLiteral("lettura"), zip_error_strerror(zip_source_error(buffer.get())));
    return out;
}

} // namespace quadrello
