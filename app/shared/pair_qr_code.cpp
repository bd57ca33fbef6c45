#include "shared/pair_qr_code.h"

#include "data/services/sync/public/pair_link.h"

#include <QPainter>
#include <QPainterPath>
#include <qrcodegen.hpp>

namespace vd {

PairQrCode::PairQrCode(QString host, int port, QString code, int size, QWidget* parent)
    : QWidget(parent)
    , m_link(buildPairUri(code, host, port))
    , m_size(size)
    , m_modules(modules(m_link)) {
    setFixedSize(sizeHint());
    setAccessibleName(m_link);
}

std::vector<std::vector<bool>> PairQrCode::modules(const QString& link) {
    // Medium correction: any reader decodes it and the code stays small enough for 160 pixels.
    const auto qr = qrcodegen::QrCode::encodeText(link.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    std::vector<std::vector<bool>> out(std::size_t(qr.getSize()),
                                       std::vector<bool>(std::size_t(qr.getSize())));
    for (int y = 0; y < qr.getSize(); ++y)
        for (int x = 0; x < qr.getSize(); ++x)
            out[std::size_t(y)][std::size_t(x)] = qr.getModule(x, y);
    return out;
}

QImage PairQrCode::render() const {
    QImage image(sizeHint(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintOn(painter);
    return image;
}

void PairQrCode::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintOn(painter);
}

void PairQrCode::paintOn(QPainter& painter) const {
    painter.fillRect(QRect(QPoint(0, 0), sizeHint()), Qt::white);
    const int n = int(m_modules.size());
    if (n == 0)
        return;
    const double module = double(m_size) / n;
    QPainterPath dark;
    dark.setFillRule(Qt::WindingFill);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (m_modules[std::size_t(y)][std::size_t(x)])
                dark.addRect(QRectF(kMargin + x * module, kMargin + y * module, module, module));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(dark, Qt::black);
}

} // namespace vd
