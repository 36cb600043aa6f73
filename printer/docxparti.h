#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quadrello {

// The parts of a package with their content types and the relationships between them, as
// the writer makes them: content types by extension (Default) or by part (Override),
// relationship ids numbered in the order each source's relationships are added.
class DocxParti {
  public:
    static inline const QString kTipoRelazioni =
        QStringLiteral("application/vnd.openxmlformats-package.relationships+xml");

    DocxParti();

    // The content type of every part whose name ends in ".sEstensione" (without its own).
    void Predefinito(const QString& sEstensione, const QString& sTipo);
    // A part (name without the leading "/") with its content type; an Override is written
    // unless its extension already gives that type.
    void Aggiungi(const QString& sNome, QByteArray dati, const QString& sTipo);
    // A relationship from sSorgente ("" for the package itself) to sDestinazione, relative to
    // the source's folder. Returns its id ("rId1", "rId2", ... per source).
    QString Relazione(const QString& sSorgente, const QString& sTipo, const QString& sDestinazione);

    bool Contiene(const QString& sNome) const;
    QByteArray ContentTypesXml() const;
    // The relationship part of a source ("" for "_rels/.rels").
    QByteArray RelazioniXml(const QString& sSorgente) const;
    // The whole zip package: content types, relationships, then the parts as added.
    // Failure: cErrore.
    QByteArray Pacchetto() const;

    static QString NomeRelazioni(const QString& sSorgente);

  private:
    struct Parte {
        QString nome;
        QByteArray dati;
    };
    struct Rel {
        QString sorgente, id, tipo, destinazione;
    };
    QList<std::pair<QString, QString>> m_predefiniti;
    QList<std::pair<QString, QString>> m_sostituzioni;
    QList<Parte> m_parti;
    QList<Rel> m_relazioni;
    QList<QString> m_sorgenti;
};

} // namespace quadrello
