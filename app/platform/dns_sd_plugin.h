#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

namespace vd {

// A service seen on the local network, resolved to its host name and port.
struct DnsSdService {
    QString instanceName;
    QString host;
    quint16 port = 0;
    QMap<QString, QByteArray> txt;
};

// An advertisement; it is withdrawn when the object goes.
class DnsSdRegistration {
public:
    virtual ~DnsSdRegistration() = default;
};

// DNS-SD (multicast DNS service discovery), from the host (Avahi on Linux).
class DnsSdPlugin {
public:
    virtual ~DnsSdPlugin() = default;
    // Advertises until the registration is dropped; nothing when it could not be registered.
    virtual std::unique_ptr<DnsSdRegistration> registerService(const QString& instanceName,
                                                               const QString& serviceType, quint16 port,
                                                               const QMap<QString, QByteArray>& txt) = 0;
    // The services of the type found within the wait, each resolved, in the order first seen.
    // Blocks the calling thread; an error ends the wait with what was found.
    virtual std::vector<DnsSdService> browse(const QString& serviceType, int waitMs) = 0;
};

} // namespace vd
