#include "plugins/avahi_dns_sd.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>

#include <arpa/inet.h>
#include <dns_sd.h>
#include <sys/select.h>

namespace {

enum class AvahiWait { processed, timedOut, failed };

// Waits for the reference's socket and hands what arrived to its callbacks.
AvahiWait avahiProcessOnce(DNSServiceRef ref, int waitMs) {
    const int fd = DNSServiceRefSockFD(ref);
    if (fd < 0)
        return AvahiWait::failed;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval timeout{waitMs / 1000, (waitMs % 1000) * 1000};
    const int ready = select(fd + 1, &readable, nullptr, nullptr, &timeout);
    if (ready == 0)
        return AvahiWait::timedOut;
    if (ready < 0)
        return AvahiWait::failed;
    return DNSServiceProcessResult(ref) == kDNSServiceErr_NoError ? AvahiWait::processed : AvahiWait::failed;
}

class AvahiRegistration : public vd::DnsSdRegistration {
public:
    explicit AvahiRegistration(DNSServiceRef ref)
        : m_ref(ref) {}
    ~AvahiRegistration() override { DNSServiceRefDeallocate(m_ref); }

private:
    DNSServiceRef m_ref;
};

struct AvahiRegisterState {
    bool done = false;
    bool ok = false;
};

void DNSSD_API avahiRegistered(DNSServiceRef, DNSServiceFlags, DNSServiceErrorType error, const char*,
                               const char*, const char*, void* context) {
    auto* state = static_cast<AvahiRegisterState*>(context);
    state->done = true;
    state->ok = error == kDNSServiceErr_NoError;
}

struct AvahiFound {
    uint32_t interfaceIndex;
    QByteArray name;
    QByteArray type;
    QByteArray domain;
};

void DNSSD_API avahiBrowsed(DNSServiceRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                            DNSServiceErrorType error, const char* name, const char* type, const char* domain,
                            void* context) {
    if (error != kDNSServiceErr_NoError || !(flags & kDNSServiceFlagsAdd))
        return;
    auto* found = static_cast<std::vector<AvahiFound>*>(context);
    found->push_back({interfaceIndex, name, type, domain});
}

struct AvahiResolved {
    bool done = false;
    vd::DnsSdService service;
};

void DNSSD_API avahiResolvedService(DNSServiceRef, DNSServiceFlags, uint32_t, DNSServiceErrorType error,
                                    const char*, const char* host, uint16_t port, uint16_t txtLength,
                                    const unsigned char* txt, void* context) {
    auto* resolved = static_cast<AvahiResolved*>(context);
    resolved->done = true;
    if (error != kDNSServiceErr_NoError)
        return;
    resolved->service.host = QString::fromUtf8(host);
    resolved->service.port = ntohs(port);
    const uint16_t count = TXTRecordGetCount(txtLength, txt);
    for (uint16_t i = 0; i < count; ++i) {
        char key[256];
        uint8_t valueLength = 0;
        const void* value = nullptr;
        if (TXTRecordGetItemAtIndex(txtLength, txt, i, sizeof key, key, &valueLength, &value) ==
            kDNSServiceErr_NoError)
            resolved->service.txt.insert(QString::fromUtf8(key),
                                         QByteArray(static_cast<const char*>(value), valueLength));
    }
}

struct AvahiAddress {
    bool done = false;
    QString address;
};

void DNSSD_API avahiAddressRecord(DNSServiceRef, DNSServiceFlags flags, uint32_t, DNSServiceErrorType error,
                                  const char*, uint16_t type, uint16_t, uint16_t length, const void* data,
                                  uint32_t, void* context) {
    auto* found = static_cast<AvahiAddress*>(context);
    if (error != kDNSServiceErr_NoError || !(flags & kDNSServiceFlagsAdd) || type != kDNSServiceType_A ||
        length != 4 || found->done)
        return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    found->address = QHostAddress(quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 |
                                  quint32(bytes[3]))
                         .toString();
    found->done = true;
}

// The IPv4 address of a ".local" host name: the system's resolver, else the daemon's own A
// record (a desktop without the mDNS resolver module cannot resolve those names otherwise).
QString avahiIpv4Of(const QString& host, uint32_t interfaceIndex) {
    for (const QHostAddress& candidate : QHostInfo::fromName(host).addresses())
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol)
            return candidate.toString();
    AvahiAddress found;
    DNSServiceRef query = nullptr;
    if (DNSServiceQueryRecord(&query, 0, interfaceIndex, host.toUtf8().constData(), kDNSServiceType_A,
                              kDNSServiceClass_IN, avahiAddressRecord, &found) != kDNSServiceErr_NoError ||
        !query)
        return {};
    QDeadlineTimer deadline(2000);
    while (!found.done && !deadline.hasExpired())
        if (avahiProcessOnce(query, int(std::max<qint64>(1, deadline.remainingTime()))) == AvahiWait::failed)
            break;
    DNSServiceRefDeallocate(query);
    return found.address;
}

} // namespace

std::unique_ptr<vd::DnsSdRegistration> AvahiDnsSd::registerService(const QString& instanceName,
                                                                   const QString& serviceType, quint16 port,
                                                                   const QMap<QString, QByteArray>& txt) {
    TXTRecordRef record;
    TXTRecordCreate(&record, 0, nullptr);
    for (auto it = txt.begin(); it != txt.end(); ++it)
        TXTRecordSetValue(&record, it.key().toUtf8().constData(),
                          uint8_t(std::min<qsizetype>(it.value().size(), 255)), it.value().constData());
    AvahiRegisterState state;
    DNSServiceRef ref = nullptr;
    const auto error = DNSServiceRegister(
        &ref, 0, 0, instanceName.toUtf8().constData(), serviceType.toUtf8().constData(), nullptr, nullptr,
        htons(port), TXTRecordGetLength(&record), TXTRecordGetBytesPtr(&record), avahiRegistered, &state);
    TXTRecordDeallocate(&record);
    if (error != kDNSServiceErr_NoError || !ref)
        return nullptr;
    QDeadlineTimer deadline(3000);
    while (!state.done && !deadline.hasExpired())
        if (avahiProcessOnce(ref, int(deadline.remainingTime())) != AvahiWait::processed)
            break;
    if (!state.ok) {
        DNSServiceRefDeallocate(ref);
        return nullptr;
    }
    return std::make_unique<AvahiRegistration>(ref);
}

std::vector<vd::DnsSdService> AvahiDnsSd::browse(const QString& serviceType, int waitMs) {
    std::vector<vd::DnsSdService> out;
    std::vector<AvahiFound> found;
    DNSServiceRef browser = nullptr;
    if (DNSServiceBrowse(&browser, 0, 0, serviceType.toUtf8().constData(), nullptr, avahiBrowsed, &found) !=
            kDNSServiceErr_NoError ||
        !browser)
        return out;
    QDeadlineTimer deadline(waitMs);
    // An error of the daemon ends the wait with what was found.
    while (!deadline.hasExpired())
        if (avahiProcessOnce(browser, int(std::max<qint64>(1, deadline.remainingTime()))) ==
            AvahiWait::failed)
            break;
    DNSServiceRefDeallocate(browser);
    for (const AvahiFound& service : found) {
        AvahiResolved resolved;
        resolved.service.instanceName = QString::fromUtf8(service.name);
        DNSServiceRef resolver = nullptr;
        if (DNSServiceResolve(&resolver, 0, service.interfaceIndex, service.name.constData(),
                              service.type.constData(), service.domain.constData(), avahiResolvedService,
                              &resolved) != kDNSServiceErr_NoError ||
            !resolver)
            continue;
        // The answer may take more than one round of the daemon's socket.
        QDeadlineTimer resolving(2000);
        while (!resolved.done && !resolving.hasExpired())
            if (avahiProcessOnce(resolver, int(std::max<qint64>(1, resolving.remainingTime()))) ==
                AvahiWait::failed)
                break;
        DNSServiceRefDeallocate(resolver);
        if (!resolved.done || resolved.service.host.isEmpty())
            continue;
        // The host name to an IPv4 address: the application dials address literals only.
        const QString address = avahiIpv4Of(resolved.service.host, service.interfaceIndex);
        if (address.isEmpty())
            continue;
        resolved.service.host = address;
        const auto seen = std::find_if(out.begin(), out.end(), [&](const vd::DnsSdService& s) {
            return s.instanceName == resolved.service.instanceName;
        });
        if (seen == out.end())
            out.push_back(resolved.service);
        else
            *seen = resolved.service;
    }
    return out;
}
