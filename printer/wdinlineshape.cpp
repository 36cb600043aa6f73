#include "wdinlineshape.h"

#include "wdvalue.h"

#include "motivisistema.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace quadrello {

namespace {

[[noreturn]] void Illeggibile(const QString& sPercorso, const QString& sMotivo) {
    throw cErrore(cErrore::kArgomentoNonValido, QStringLiteral("Immagine non leggibile %1: %2")
                                                    .arg(QDir::toNativeSeparators(sPercorso),
                                                         comune::MotivoSistema::DaTesto(sMotivo)));
}

} // namespace

std::shared_ptr<const WdPicture> WdPicture::FromFile(const QString& sPercorso) {
    const QFileInfo info(sPercorso);
    if (!info.isFile())
        throw cErrore(
            cErrore::kFileNonTrovato,
            QStringLiteral("Il file %1 non esiste").arg(QDir::toNativeSeparators(sPercorso)));
    if (info.size() > kMaxByte) Illeggibile(sPercorso, QStringLiteral("file troppo grande"));
    QFile file(sPercorso);
    if (!file.open(QIODevice::ReadOnly)) Illeggibile(sPercorso, file.errorString());
    auto picture = std::make_shared<WdPicture>();
    picture->Data = file.read(kMaxByte + 1);
    if (file.error() != QFileDevice::NoError) Illeggibile(sPercorso, file.errorString());
    if (picture->Data.size() > kMaxByte)
        Illeggibile(sPercorso, QStringLiteral("file troppo grande"));

    QBuffer buffer(&picture->Data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (format != "gif" && format != "png" && format != "jpeg" && format != "jpg")
        Illeggibile(sPercorso, QStringLiteral("formato non gestito (GIF, PNG o JPEG)"));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > kMaxLato || size.height() > kMaxLato ||
        qint64(size.width()) * size.height() > kMaxPixel)
        Illeggibile(sPercorso, QStringLiteral("dimensioni non valide"));
    // The whole picture must decode, or the word processor would show a broken one.
    if (reader.read().isNull()) Illeggibile(sPercorso, reader.errorString());

    picture->Format = format == "jpg" ? QStringLiteral("jpeg") : QString::fromLatin1(format);
    picture->FileName = info.fileName();
    picture->Pixels = size;
    return picture;
}

WdInlineShape::WdInlineShape(std::shared_ptr<const WdPicture> pPicture)
    : m_picture(std::move(pPicture)), m_width(m_picture->NaturalWidth()),
      m_height(m_picture->NaturalHeight()) {}

void WdInlineShape::SetWidth(double d) {
    const double w = WdValue::Controlla(d, 0.1, WdValue::kMaxPunti, "InlineShape.Width");
    if (m_lock) m_height = std::max(0.1, m_height * w / m_width);
    m_width = w;
}

void WdInlineShape::SetHeight(double d) {
    const double h = WdValue::Controlla(d, 0.1, WdValue::kMaxPunti, "InlineShape.Height");
    if (m_lock) m_width = std::max(0.1, m_width * h / m_height);
    m_height = h;
}

} // namespace quadrello
