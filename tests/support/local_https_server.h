#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

namespace vd::test {

// A small HTTPS server on 127.0.0.1 with a given certificate, in its own thread: each request is
// answered 200 with the body set for its path (404 for other paths), then the connection closes.
//
//   auto ca = TestCertificateAuthority::make();
//   LocalHttpsServer server(ca.serverPem, ca.serverKeyPem);
//   server.on("/api/x", R"([{"D0": 10}])");
//   ScopedServiceOverride scope("usdmDataServices", server.url());
class LocalHttpsServer {
public:
    LocalHttpsServer(const QByteArray& certificatePem, const QByteArray& keyPem);
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    QUrl url() const;
    void on(const QString& path, const QByteArray& body);
    // Requests answered (after a completed handshake), for one path.
    int count(const QString& path) const;
    QUrlQuery lastQuery() const;

    // Called on the server thread.
    QByteArray answer(const QString& path, const QUrlQuery& query);

private:
    class Thread;
    mutable QMutex m_mutex;
    QMap<QString, QByteArray> m_routes;
    QMap<QString, int> m_counts;
    QUrlQuery m_lastQuery;
    std::unique_ptr<Thread> m_thread;
};

} // namespace vd::test
