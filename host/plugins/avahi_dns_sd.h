#pragma once

#include "platform/dns_sd_plugin.h"

// DNS-SD through Avahi's Bonjour-compatible dns_sd.h. Browsing resolves each service and looks its
// host name up to an IPv4 address, so the application only ever dials an address literal.
class AvahiDnsSd : public vd::DnsSdPlugin {
public:
    std::unique_ptr<vd::DnsSdRegistration> registerService(const QString& instanceName,
                                                           const QString& serviceType, quint16 port,
                                                           const QMap<QString, QByteArray>& txt) override;
    std::vector<vd::DnsSdService> browse(const QString& serviceType, int waitMs) override;
};
