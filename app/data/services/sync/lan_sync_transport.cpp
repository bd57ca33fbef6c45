#include "data/services/sync/lan_sync_transport.h"

#include "data/services/sync/public/pair_link.h"
#include "platform/service_settings.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace vd {

LanSyncTransport::Answer LanSyncTransport::send(const QString& host, quint16 port, const QByteArray& method,
                                                const QByteArray& path,
                                                const QList<QPair<QByteArray, QByteArray>>& headers,
                                                QByteArray body, int receiveTimeoutMs, int connectTimeoutMs) {
    const QString where =
        QString::fromLatin1(method) + u' ' + host + u':' + QString::number(port) + QString::fromLatin1(path);
    const QHostAddress address(host);
    if (!isLocalNetworkAddress(host) || (ServiceSettings::loopbackOnly() && !address.isLoopback()))
        throw LanTransportError(LanTransportError::Kind::notAllowed,
                                where + QStringLiteral(": not a local address"));

    QTcpSocket socket;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    socket.connectToHost(address, port);
    timer.start(connectTimeoutMs);
    loop.exec();
    if (socket.state() != QAbstractSocket::ConnectedState) {
        if (socket.error() == QAbstractSocket::ConnectionRefusedError)
            throw LanTransportError(LanTransportError::Kind::refused, where + QStringLiteral(": refused"));
        if (timedOut)
            throw LanTransportError(LanTransportError::Kind::connectTimeout,
                                    where + QStringLiteral(": no connection"));
        throw LanTransportError(LanTransportError::Kind::broken,
                                where + QStringLiteral(": ") + socket.errorString());
    }

    QByteArray request =
        method + ' ' + path + " HTTP/1.1\r\nHost: " + host.toLatin1() + ':' + QByteArray::number(port) +
        "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto& [name, value] : headers)
        request += name + ": " + value + "\r\n";
    request += "\r\n";
    socket.write(request);
    // Written as it is (no joined copy), and not kept here once the socket has it.
    socket.write(body);
    body = QByteArray();

    QByteArray received;
    qint64 headerEnd = -1;
    qint64 length = -1;
    bool closed = false;
    QObject::disconnect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, [&] {
        closed = true;
        loop.quit();
    });
    const auto complete = [&] {
        return headerEnd >= 0 && length >= 0 && received.size() - headerEnd >= length;
    };
    // One limit for the whole answer, however steadily it trickles.
    timer.start(receiveTimeoutMs);
    while (!complete()) {
        if (socket.bytesAvailable() == 0 && socket.state() == QAbstractSocket::ConnectedState)
            loop.exec();
        received += socket.readAll();
        if (received.size() > kMaxAnswerBytes + 64 * 1024)
            throw LanTransportError(LanTransportError::Kind::tooLarge,
                                    where + QStringLiteral(": answer too large"));
        if (headerEnd < 0) {
            const qsizetype end = received.indexOf("\r\n\r\n");
            if (end >= 0) {
                headerEnd = end + 4;
                for (const QByteArray& line : received.left(end).split('\n').mid(1)) {
                    const qsizetype colon = line.indexOf(':');
                    if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
                        bool ok = false;
                        length = line.mid(colon + 1).trimmed().toLongLong(&ok);
                        if (!ok || length < 0 || length > kMaxAnswerBytes)
                            throw LanTransportError(LanTransportError::Kind::tooLarge,
                                                    where + QStringLiteral(": answer too large"));
                    }
                }
                if (length < 0)
                    length = 0;
            }
        }
        if (complete())
            break;
        if (timedOut)
            throw LanTransportError(LanTransportError::Kind::receiveTimeout,
                                    where + QStringLiteral(": no answer"));
        if (closed || socket.state() != QAbstractSocket::ConnectedState) {
            received += socket.readAll();
            if (complete())
                break;
            throw LanTransportError(LanTransportError::Kind::broken,
                                    where + QStringLiteral(": connection closed"));
        }
    }
    timer.stop();
    const QList<QByteArray> statusLine = received.left(received.indexOf("\r\n")).split(' ');
    bool ok = false;
    const int status = statusLine.value(1).toInt(&ok);
    if (!ok)
        throw LanTransportError(LanTransportError::Kind::broken,
                                where + QStringLiteral(": not an HTTP answer"));
    return {status, received.mid(headerEnd, length)};
}

} // namespace vd
