#pragma once

#include <QImage>
#include <QWidget>

namespace vd {

// The pairing link of a waiting device as a QR code: `size` by `size` logical pixels inside a
// white square with a margin of 8 on every side, so that a phone camera reads it on any theme.
class PairQrCode : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 8;

    PairQrCode(QString host, int port, QString code, int size, QWidget* parent = nullptr);

    QString link() const { return m_link; }
    QSize sizeHint() const override { return {m_size + 2 * kMargin, m_size + 2 * kMargin}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The module grid of the link: true for a dark module.
    static std::vector<std::vector<bool>> modules(const QString& link);
    // The picture as drawn, at one device pixel per logical pixel.
    QImage render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintOn(QPainter& painter) const;

    QString m_link;
    int m_size;
    std::vector<std::vector<bool>> m_modules;
};

} // namespace vd
