#pragma once

#include <QDialog>
#include <QString>

class cQuesito;
class QLabel;
class QPushButton;

namespace verinto {

// The picture of the question on screen: dom<official number> of the bank's pictures folder
// (.gif, else .png, .jpg or .jpeg, as an imported bank may have them), the window fitted
// around it.
class frmImmagineDyn : public QDialog {
    Q_OBJECT
  public:
    explicit frmImmagineDyn(QString sCartellaImmagini, QWidget* pGenitore = nullptr);

    // Set before showing.
    const cQuesito* Quesito = nullptr;
    // The runner's scale: the picture and the window grow and shrink with the layout.
    double Scala = 1.0;

    QLabel* picImg = nullptr;
    QPushButton* cmdChiudi = nullptr;

    // Path of a question's picture: the first of dom<N>.gif, .png, .jpg, .jpeg that exists,
    // else dom<N>.gif (which the empty panel then names).
    static QString PercorsoImmagine(const QString& sCartellaImmagini, const cQuesito& oQuesito);

    // Outer size of the window and top of the button, in twips, for a picture panel of that
    // size.
    struct cMisure {
        int Larghezza = 0;
        int Altezza = 0;
        int TopChiudi = 0;
    };
    static cMisure AdattaFinestra(int nLarghezzaImmagine, int nAltezzaImmagine, int nAltezzaChiudi);

    // Frame of a fixed dialog (borders and caption), in twips: the client area is the outer
    // size less this.
    static constexpr int kCorniceLarghezza = 90;
    static constexpr int kCorniceAltezza = 400;

    // False when the picture could not be loaded (the panel then stays empty).
    bool ImmagineCaricata() const { return m_caricata; }

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

  private:
    void CaricaImmagine();
    void Adatta();

    QString m_cartella;
    bool m_mostrato = false;
    bool m_caricata = false;
};

} // namespace verinto
