#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <memory>

namespace quadrello {

// A picture file embedded in a document: its bytes as read, its format ("gif", "png" or
// "jpeg", from the contents, not the name), its name and its size in pixels.
struct WdPicture {
    // Larger files and pictures are refused rather than held in memory.
    static constexpr qint64 kMaxByte = 32 * 1024 * 1024;
    static constexpr int kMaxLato = 16384;
    static constexpr qint64 kMaxPixel = 40'000'000;

    QByteArray Data;
    QString Format;
    QString FileName;
    QSize Pixels;

    // Reads and checks a picture file (it must decode). Failure: cErrore.
    static std::shared_ptr<const WdPicture> FromFile(const QString& sPercorso);
    // Natural size in points: 96 pixels an inch.
    double NaturalWidth() const { return Pixels.width() * 0.75; }
    double NaturalHeight() const { return Pixels.height() * 0.75; }
};

// A picture in the text, one position long. Its size is in points; with the aspect ratio
// locked (as it is when added), setting one side scales the other.
class WdInlineShape {
  public:
    explicit WdInlineShape(std::shared_ptr<const WdPicture> pPicture);

    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void SetWidth(double d);
    void SetHeight(double d);
    bool LockAspectRatio() const { return m_lock; }
    void SetLockAspectRatio(bool b) { m_lock = b; }
    const WdPicture& Picture() const { return *m_picture; }
    const std::shared_ptr<const WdPicture>& PictureData() const { return m_picture; }

  private:
    std::shared_ptr<const WdPicture> m_picture;
    double m_width;
    double m_height;
    bool m_lock = true;
};

} // namespace quadrello
