#include "features/plants/catalogue/network_image_view.h"

#include "support/local_http_server.h"
#include "support/test_images.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vd {
namespace {

class NetworkImage : public ::testing::Test {
protected:
    NetworkImageView::State load(const QString& url) {
        NetworkImageView view;
        view.resize(200, 120);
        QSignalSpy settled(&view, &NetworkImageView::settled);
        view.setUrl(url, 200);
        if (view.state() == NetworkImageView::State::loading) {
            EXPECT_TRUE(settled.wait(8000)) << url.toStdString();
        }
        return view.state();
    }
    QString at(const char* path) { return m_server.url(QString::fromLatin1(path)).toString(); }
    test::LocalHttpServer m_server;
};

TEST_F(NetworkImage, ShowsAPictureAndRefusesEverythingElse) {
    m_server.on(QStringLiteral("/leaf.jpg"),
                {.body = test::twoToneJpeg(640, 400), .contentType = "image/jpeg"});
    m_server.on(QStringLiteral("/page"), {.body = "<html>not a picture</html>", .contentType = "text/html"});
    m_server.on(QStringLiteral("/huge"),
                {.body = "x", .contentType = "image/jpeg", .declaredLength = 100'000'000});
    m_server.on(QStringLiteral("/gone"), {.status = 404});
    EXPECT_EQ(load(at("/leaf.jpg")), NetworkImageView::State::ready);
    EXPECT_EQ(load(at("/page")), NetworkImageView::State::failed);
    EXPECT_EQ(load(at("/huge")), NetworkImageView::State::failed);
    EXPECT_EQ(load(at("/gone")), NetworkImageView::State::failed);
    EXPECT_EQ(load(QStringLiteral("file:///etc/passwd")), NetworkImageView::State::failed);
    EXPECT_EQ(load(QStringLiteral("ftp://example.org/a.jpg")), NetworkImageView::State::failed);
}

} // namespace
} // namespace vd
