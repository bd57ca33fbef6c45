#include "features/plants/catalogue/network_image_view.h"

#include "platform/private_files.h"
#include "shared/icons.h"
#include "shared/open_link.h"
#include "shared/theme.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QTimer>

namespace vd {

namespace {
constexpr int kTransferTimeoutMs = 20000;
constexpr qint64 kDiskCacheBytes = 128LL * 1024 * 1024;
} // namespace

NetworkImageView::NetworkImageView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("networkImage"));
    auto* spinner = new QTimer(this);
    connect(spinner, &QTimer::timeout, this, [this] {
        if (m_state == State::loading) {
            m_spin = (m_spin + 30) % 360;
            update();
        }
    });
    spinner->start(80);
}

NetworkImageView::~NetworkImageView() {
    if (m_reply)
        m_reply->abort();
}

QNetworkAccessManager& NetworkImageView::network() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        auto* cache = new QNetworkDiskCache(manager);
        const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        const QString folder =
            QDir(base.isEmpty() ? QDir::tempPath() : base).filePath(QStringLiteral("plant-images"));
        PrivateFiles::makeFolder(folder);
        cache->setCacheDirectory(folder);
        PrivateFiles::makeFolderTree(folder);
        cache->setMaximumCacheSize(kDiskCacheBytes);
        manager->setCache(cache);
    }
    return *manager;
}

void NetworkImageView::setUrl(const QString& url, int decodeWidth) {
    if (m_reply)
        m_reply->abort();
    m_image = QImage();
    m_decodeWidth = decodeWidth;
    if (!isOpenableLink(url)) {
        setState(State::failed);
        return;
    }
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // A redirect may not leave the web for a local file or another scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    m_reply = network().get(request);
    setState(State::loading);
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply] {
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (declared > kMaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > kMaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void NetworkImageView::finish(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply.clear();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl finalUrl = reply->url();
    if (reply->error() != QNetworkReply::NoError || status >= 400 || !isOpenableLink(finalUrl.toString())) {
        setState(State::failed);
        return;
    }
    const QByteArray bytes = reply->readAll();
    if (bytes.size() > kMaxBytes) {
        setState(State::failed);
        return;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kDecodeLimitMiB);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && m_decodeWidth > 0 && full.width() > m_decodeWidth)
        reader.setScaledSize(QSize(m_decodeWidth, qMax(1, full.height() * m_decodeWidth / full.width())));
    m_image = reader.read();
    setState(m_image.isNull() ? State::failed : State::ready);
}

void NetworkImageView::setState(State state) {
    m_state = state;
    update();
    if (state == State::ready || state == State::failed)
        Q_EMIT settled();
}

void NetworkImageView::paintEvent(QPaintEvent*) {
    const auto& s = activeColorScheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    p.setClipPath(clip);
    p.fillRect(rect(), s.surfaceContainerHigh);
    if (m_state == State::ready) {
        const QSize scaled = m_image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        p.drawImage(target, m_image);
        return;
    }
    if (m_state == State::failed) {
        const int side = qMin(40, qMin(width(), height()) / 2);
        p.drawPixmap(QRect(width() / 2 - side / 2, height() / 2 - side / 2, side, side),
                     Icons::pixmap(QStringLiteral("broken_image"), side, s.outline));
        return;
    }
    if (m_state == State::loading) {
        const int side = qMin(32, qMin(width(), height()) / 2);
        QPen pen(s.primary, 3);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawArc(QRect(width() / 2 - side / 2, height() / 2 - side / 2, side, side), -m_spin * 16, 270 * 16);
    }
}

} // namespace vd
