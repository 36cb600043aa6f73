#include "docxparti.h"

#include "cerrore.h"
#include "zippackage.h"

#include <QXmlStreamWriter>

namespace quadrello {

namespace {

const QString kRelPkg =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

QString Estensione(const QString& sNome) {
    const auto punto = sNome.lastIndexOf(u'.');
    const auto barra = sNome.lastIndexOf(u'/');
    return punto > barra ? sNome.mid(punto + 1).toLower() : QString();
}

} // namespace

DocxParti::DocxParti() {
    Predefinito(QStringLiteral("rels"), kTipoRelazioni);
    Predefinito(QStringLiteral("xml"), QStringLiteral("application/xml"));
}

void DocxParti::Predefinito(const QString& sEstensione, const QString& sTipo) {
    const QString ext = sEstensione.toLower();
    for (const auto& [e, t] : m_predefiniti)
        if (e == ext) {
            if (t != sTipo)
                throw cErrore(cErrore::kArgomentoNonValido,
                              QStringLiteral("Due tipi per l'estensione %1").arg(ext));
            return;
        }
    m_predefiniti.append({ext, sTipo});
}

void DocxParti::Aggiungi(const QString& sNome, QByteArray dati, const QString& sTipo) {
    if (sNome.isEmpty() || sNome.startsWith(u'/') || Contiene(sNome))
        throw cErrore(cErrore::kArgomentoNonValido,
                      QStringLiteral("Nome di parte non valido o già in uso: %1").arg(sNome));
    m_parti.append({sNome, std::move(dati)});
    const QString ext = Estensione(sNome);
    for (const auto& [e, t] : m_predefiniti)
        if (e == ext && t == sTipo) return;
    m_sostituzioni.append({QLatin1Char('/') + sNome, sTipo});
}

QString DocxParti::Relazione(const QString& sSorgente, const QString& sTipo,
                             const QString& sDestinazione) {
    if (!m_sorgenti.contains(sSorgente)) m_sorgenti.append(sSorgente);
    int n = 1;
    for (const auto& r : m_relazioni)
        n += r.sorgente == sSorgente;
    const QString id = QStringLiteral("rId%1").arg(n);
    m_relazioni.append({sSorgente, id, sTipo, sDestinazione});
    return id;
}

bool DocxParti::Contiene(const QString& sNome) const {
    for (const auto& p : m_parti)
        if (p.nome == sNome) return true;
    return false;
}

QString DocxParti::NomeRelazioni(const QString& sSorgente) {
    const auto barra = sSorgente.lastIndexOf(u'/');
    return sSorgente.left(barra + 1) + QStringLiteral("_rels/") + sSorgente.mid(barra + 1) +
           QStringLiteral(".rels");
}

QByteArray DocxParti::ContentTypesXml() const {
    QByteArray bytes;
    QXmlStreamWriter x(&bytes);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("Types"));
    x.writeDefaultNamespace(
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    for (const auto& [ext, tipo] : m_predefiniti) {
        x.writeEmptyElement(QStringLiteral("Default"));
        x.writeAttribute(QStringLiteral("Extension"), ext);
        x.writeAttribute(QStringLiteral("ContentType"), tipo);
    }
    for (const auto& [parte, tipo] : m_sostituzioni) {
        x.writeEmptyElement(QStringLiteral("Override"));
        x.writeAttribute(QStringLiteral("PartName"), parte);
        x.writeAttribute(QStringLiteral("ContentType"), tipo);
    }
    x.writeEndElement();
    x.writeEndDocument();
    return bytes;
}

QByteArray DocxParti::RelazioniXml(const QString& sSorgente) const {
    QByteArray bytes;
    QXmlStreamWriter x(&bytes);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("Relationships"));
    x.writeDefaultNamespace(kRelPkg);
    for (const auto& r : m_relazioni) {
        if (r.sorgente != sSorgente) continue;
        x.writeEmptyElement(QStringLiteral("Relationship"));
        x.writeAttribute(QStringLiteral("Id"), r.id);
        x.writeAttribute(QStringLiteral("Type"), r.tipo);
        x.writeAttribute(QStringLiteral("Target"), r.destinazione);
    }
    x.writeEndElement();
    x.writeEndDocument();
    return bytes;
}

QByteArray DocxParti::Pacchetto() const {
    ZipPackage zip;
    zip.Add(QStringLiteral("[Content_Types].xml"), ContentTypesXml());
    for (const QString& sorgente : m_sorgenti)
        zip.Add(sorgente.isEmpty() ? QStringLiteral("_rels/.rels") : NomeRelazioni(sorgente),
                RelazioniXml(sorgente));
    for (const auto& p : m_parti)
        zip.Add(p.nome, p.dati);
    return zip.Finish();
}

} // namespace quadrello
