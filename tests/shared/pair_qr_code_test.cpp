#include "data/services/sync/public/pair_link.h"
#include "shared/pair_qr_code.h"

#include <gtest/gtest.h>
#include <qrcodegen.hpp>

namespace vd {
namespace {

TEST(PairQrCodeTest, DrawsTheLinksModulesAsQrcodegenEncodesThemInsideAWhiteMargin) {
    PairQrCode view(QStringLiteral("192.168.1.20"), 4512, QStringLiteral("012345"), 180);
    EXPECT_EQ(view.link(), QStringLiteral("verdamira://pair?ip=192.168.1.20&port=4512&code=012345"));
    EXPECT_EQ(view.sizeHint(), QSize(196, 196));

    const auto qr =
        qrcodegen::QrCode::encodeText(view.link().toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    const QImage image = view.render();
    const int n = qr.getSize();
    const double module = 180.0 / n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const QPoint centre(int(8 + (x + 0.5) * module), int(8 + (y + 0.5) * module));
            ASSERT_EQ(qGray(image.pixel(centre)) < 128, qr.getModule(x, y)) << x << "," << y;
        }
    for (int i = 0; i < 196; i += 7) {
        EXPECT_EQ(image.pixel(i, 3), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(3, i), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(i, 192), qRgb(255, 255, 255));
    }
}

} // namespace
} // namespace vd
