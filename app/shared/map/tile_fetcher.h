#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <deque>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace vd {

// Downloads map tiles and keeps them: decoded in memory for the views, and the answers on disk
// (QNetworkDiskCache) so a tile seen once draws again without the network. One fetcher serves
// every map of the process; tests make their own with a temporary cache folder.
class TileFetcher : public QObject {
    Q_OBJECT
public:
    enum class State { missing, loading, ready, failed };

    // An empty folder means the user's cache folder ("map-tiles" inside it).
    explicit TileFetcher(const QString& cacheDirectory = {}, QObject* parent = nullptr);
    ~TileFetcher() override;
    static TileFetcher& shared();

    // The decoded tile while it is held in memory, else nullptr.
    const QImage* image(const QUrl& url) const;
    State state(const QUrl& url) const;
    // Asks for these tiles, the most wanted first; queued requests that are no longer wanted are
    // dropped. A failed tile is asked for again only after the retry pause.
    void want(const std::vector<QUrl>& urls, const QByteArray& userAgent);
    // True after a request that reached no server (offline, refused, timed out), until a tile arrives.
    bool unreachable() const { return m_unreachable; }

    // Silence limit: no byte for this long ends a request.
    void setRequestTimeout(int ms) { m_timeoutMs = ms; }
    // Overall limit: a tile not complete after this long is given up, however slowly it trickles.
    void setRequestDeadline(int ms) { m_deadlineMs = ms; }
    void setRetryPause(int ms) { m_retryPauseMs = ms; }
    int inFlight() const { return static_cast<int>(m_running.size()); }

Q_SIGNALS:
    void tileReady(const QUrl& url);
    void tileFailed(const QUrl& url);
    void reachabilityChanged(bool unreachable);

private:
    void startNext();
    void finished(QNetworkReply* reply);
    void setUnreachable(bool unreachable);

    QNetworkAccessManager* m_network;
    QCache<QUrl, QImage> m_images;
    QHash<QUrl, qint64> m_failedAt; // monotonic milliseconds of the failure
    QSet<QUrl> m_running;
    std::deque<QUrl> m_queue;
    QByteArray m_userAgent;
    QElapsedTimer m_clock;
    int m_timeoutMs = 10000;
    int m_deadlineMs = 30000;
    int m_retryPauseMs = 30000;
    bool m_unreachable = false;
};

} // namespace vd
