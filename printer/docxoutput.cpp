#include "docxoutput.h"

#include "cerrore.h"

#include "modfile.h"
#include "motivisistema.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>
#include <cerrno>

namespace quadrello {

namespace {

constexpr int kMaxProgressivo = 9999;

// The system's reason, in Italian.
[[noreturn]] void NonScritto(const QString& sPercorso, const QString& sMotivo) {
    throw cErrore(cErrore::kAccessoFile, QStringLiteral("Impossibile scrivere il documento %1: %2")
                                             .arg(QDir::toNativeSeparators(sPercorso),
                                                  comune::MotivoSistema::DaTesto(sMotivo)));
}

} // namespace

DocxOutput DocxOutput::DocumentsFolder() {
    DocxOutput out;
    out.m_documents = true;
    out.m_open = [](const QString& sPercorso) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(sPercorso));
    };
    return out;
}

DocxOutput DocxOutput::Folder(QString sCartella, Opener pOpen) {
    DocxOutput out;
    out.m_folder = std::move(sCartella);
    out.m_open = std::move(pOpen);
    return out;
}

DocxOutput DocxOutput::File(QString sPercorso) {
    DocxOutput out;
    out.m_file = std::move(sPercorso);
    return out;
}

QString DocxOutput::FileName(const QDateTime& quando, int nProgressivo) {
    QString name =
        QStringLiteral("Quiz Quadrello ") + quando.toString(QStringLiteral("dd-MM-yyyy"));
    if (nProgressivo > 1) name += QStringLiteral(" (%1)").arg(nProgressivo);
    return name + QStringLiteral(".docx");
}

QString DocxOutput::Save(const QByteArray& docx, const QDateTime& quando) const {
    if (!m_file.isEmpty()) {
        const comune::cEsito esito = comune::ModFile::Scrivi(m_file, docx);
        if (!esito) NonScritto(m_file, esito.Motivo);
        return QFileInfo(m_file).absoluteFilePath();
    }

    const QString folder = m_documents
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : m_folder;
    if (folder.isEmpty())
        throw cErrore(cErrore::kPercorsoNonTrovato,
                      QStringLiteral("Non è stata trovata la cartella dei documenti"));
    if (!QDir().mkpath(folder))
        throw cErrore(cErrore::kPercorsoNonTrovato,
                      QStringLiteral("Impossibile creare la cartella %1")
                          .arg(QDir::toNativeSeparators(folder)));

    // Written whole under a temporary name, then given the first free name: an earlier
    // test is never replaced, and a failure leaves nothing behind.
    QTemporaryFile temp(QDir(folder).filePath(QStringLiteral(".Quadrello-XXXXXX.part")));
    if (!temp.open()) NonScritto(folder, temp.errorString());
    // A short write (a full disk) shows only in the size once flushed, and only the system's
    // code says what it was (Qt calls it an "Unknown error").
    errno = 0;
    if (temp.write(docx) != docx.size() || !temp.flush() || temp.size() != docx.size()) {
        const int codice = errno;
        NonScritto(folder,
                   codice != 0 ? comune::MotivoSistema::DaCodice(codice) : temp.errorString());
    }
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    for (int n = 1; n <= kMaxProgressivo; ++n) {
        const QString target = QDir(folder).filePath(FileName(quando, n));
        if (QFileInfo::exists(target)) continue;
        if (temp.rename(target)) {
            temp.setAutoRemove(false);
            return target;
        }
        if (!QFileInfo::exists(target)) NonScritto(target, temp.errorString());
    }
    NonScritto(QDir(folder).filePath(FileName(quando, 1)),
               QStringLiteral("troppi documenti con lo stesso nome"));
}

} // namespace quadrello
