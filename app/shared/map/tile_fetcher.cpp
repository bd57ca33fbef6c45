#include "shared/map/tile_fetcher.h"

#include "platform/private_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace vd {

namespace {
constexpr int kMaxParallel = 6;
constexpr qint64 kTileCacheBytes = 256LL * 1024 * 1024;
constexpr int kMemoryCacheKiB = 48 * 1024;

QString defaultCacheDirectory() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return QDir(base.isEmpty() ? QDir::tempPath() : base).filePath(QStringLiteral("map-tiles"));
}
} // namespace

TileFetcher::TileFetcher(const QString& cacheDirectory, QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_images(kMemoryCacheKiB) {
    auto* cache = new QNetworkDiskCache(m_network);
    const QString folder = cacheDirectory.isEmpty() ? defaultCacheDirectory() : cacheDirectory;
    // The tiles show where the user's land is: owner-only, the folders the cache lays out too.
    PrivateFiles::makeFolder(folder);
    cache->setCacheDirectory(folder);
    PrivateFiles::makeFolderTree(folder);
    cache->setMaximumCacheSize(kTileCacheBytes);
    m_network->setCache(cache);
    m_clock.start();
}

TileFetcher::~TileFetcher() = default;

TileFetcher& TileFetcher::shared() {
    static QPointer<TileFetcher> fetcher;
    if (!fetcher)
        fetcher = new TileFetcher({}, QCoreApplication::instance());
    return *fetcher;
}

const QImage* TileFetcher::image(const QUrl& url) const {
    return m_images.object(url);
}

TileFetcher::State TileFetcher::state(const QUrl& url) const {
    if (m_images.contains(url))
        return State::ready;
    if (m_running.contains(url))
        return State::loading;
    if (m_failedAt.contains(url))
        return State::failed;
    return std::find(m_queue.begin(), m_queue.end(), url) != m_queue.end() ? State::loading : State::missing;
}

void TileFetcher::want(const std::vector<QUrl>& urls, const QByteArray& userAgent) {
    m_userAgent = userAgent;
    m_queue.clear();
    const qint64 now = m_clock.elapsed();
    for (const QUrl& url : urls) {
        if (m_images.contains(url) || m_running.contains(url))
            continue;
        if (const auto it = m_failedAt.constFind(url); it != m_failedAt.constEnd()) {
            if (now - *it < m_retryPauseMs)
                continue;
            m_failedAt.erase(it);
        }
        m_queue.push_back(url);
    }
    startNext();
}

void TileFetcher::startNext() {
    while (m_running.size() < kMaxParallel && !m_queue.empty()) {
        const QUrl url = m_queue.front();
        m_queue.pop_front();
        QNetworkRequest request(url);
        // Our fetcher has no User-Agent of its own, so the layer's is always the one sent.
        if (!m_userAgent.isEmpty())
            request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setTransferTimeout(m_timeoutMs);
        m_running.insert(url);
        QNetworkReply* reply = m_network->get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
        // The transfer timeout restarts with every byte; this one does not.
        QTimer::singleShot(m_deadlineMs, reply, [reply] {
            if (reply->isRunning())
                reply->abort();
        });
    }
}

void TileFetcher::finished(QNetworkReply* reply) {
    reply->deleteLater();
    const QUrl url = reply->request().url();
    m_running.remove(url);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool reachedServer =
        status.isValid() || reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    QImage image;
    if (reply->error() == QNetworkReply::NoError)
        image = QImage::fromData(reply->readAll());
    if (!image.isNull()) {
        const int costKiB = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
        m_images.insert(url, new QImage(std::move(image)), costKiB);
        setUnreachable(false);
        Q_EMIT tileReady(url);
    } else {
        m_failedAt.insert(url, m_clock.elapsed());
        // A server that answers (a missing tile, an error page) is reachable all the same.
        setUnreachable(!reachedServer);
        Q_EMIT tileFailed(url);
    }
    startNext();
}

void TileFetcher::setUnreachable(bool unreachable) {
    if (m_unreachable == unreachable)
        return;
    m_unreachable = unreachable;
    Q_EMIT reachabilityChanged(unreachable);
}

} // namespace vd
