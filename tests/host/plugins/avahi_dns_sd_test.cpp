#include "plugins/avahi_dns_sd.h"

#include "support/child_test.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

const QString kAvahiServiceType = QStringLiteral("_verdamira-sync._tcp");

// Starts a system bus and avahi-daemon in fresh network and mount namespaces (only loopback, with
// multicast on), then runs `child` of this program there, and stops both daemons when it ends (they
// outlive the namespace's shell otherwise).
const char* const kAvahiNamespaceScript = R"sh(set -e
trap 'avahi-daemon -k 2>/dev/null || true; [ -s "$WORK/dbus.pid" ] && kill "$(cat "$WORK/dbus.pid")" 2>/dev/null || true' EXIT
mount -t tmpfs tmpfs /run
mkdir -p /run/avahi-daemon /run/dbus
ip link set lo up
ip link set lo multicast on
cat > "$WORK/bus.conf" <<XML
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>unix:path=/run/dbus/system_bus_socket</listen><auth>EXTERNAL</auth>
<policy context="default"><allow user="*"/><allow own="*"/><allow send_destination="*"/>
<allow receive_sender="*"/></policy></busconfig>
XML
dbus-daemon --config-file="$WORK/bus.conf" --fork --print-pid=3 3>"$WORK/dbus.pid"
cat > "$WORK/avahi.conf" <<CONF
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
enable-dbus=yes
[publish]
publish-hinfo=no
publish-workstation=no
CONF
avahi-daemon -f "$WORK/avahi.conf" --no-drop-root --no-chroot --no-rlimits -D
for i in $(seq 1 50); do avahi-daemon --check && break; sleep 0.1; done
"$PROGRAM" --gtest_also_run_disabled_tests --gtest_filter="$CHILD"
)sh";

TEST(AvahiDnsSd, DISABLED_InTheNamespaceARegisteredServiceIsBrowsedWithItsAddressPortAndRecord) {
    AvahiDnsSd dnsSd;
    auto registration = dnsSd.registerService(QStringLiteral("Verdamira-abcdef01"), kAvahiServiceType, 4242,
                                              {{QStringLiteral("deviceId"), QByteArray("abcdef0123456789")}});
    ASSERT_TRUE(registration);
    std::vector<DnsSdService> found;
    for (int attempt = 0; attempt < 3 && found.empty(); ++attempt)
        found = dnsSd.browse(kAvahiServiceType, 3000);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].port, 4242);
    EXPECT_EQ(found[0].txt.value(QStringLiteral("deviceId")), QByteArray("abcdef0123456789"));
    EXPECT_FALSE(found[0].host.isEmpty());
    EXPECT_TRUE(found[0].host.startsWith(QStringLiteral("127."))) << found[0].host.toStdString();
    // Withdrawn: no longer found.
    registration.reset();
    EXPECT_TRUE(dnsSd.browse(kAvahiServiceType, 2000).empty());
}

TEST(AvahiDnsSd, ARealDaemonInANetworkNamespaceFindsWhatThePluginAdvertises) {
    for (const char* tool : {"avahi-daemon", "dbus-daemon", "unshare", "ip"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty() &&
            QStandardPaths::findExecutable(QString::fromLatin1(tool),
                                           {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                .isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QFile script(work.filePath(QStringLiteral("namespace.sh")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(kAvahiNamespaceScript);
    script.close();
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                {QStringLiteral("-n"), QStringLiteral("-m"), QStringLiteral("true")});
    probe.waitForFinished(5000);
    if (probe.exitCode() != 0)
        GTEST_SKIP() << "no network namespace may be made here (unshare needs CAP_SYS_ADMIN): "
                     << probe.readAllStandardError().toStdString();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WORK"), work.path());
    env.insert(QStringLiteral("PROGRAM"), QCoreApplication::applicationFilePath());
    env.insert(
        QStringLiteral("CHILD"),
        QStringLiteral(
            "AvahiDnsSd.DISABLED_InTheNamespaceARegisteredServiceIsBrowsedWithItsAddressPortAndRecord"));
    env.insert(QStringLiteral("PATH"),
               env.value(QStringLiteral("PATH")) + QStringLiteral(":/usr/sbin:/sbin"));
    env.remove(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("-n"), QStringLiteral("-m"), QStringLiteral("sh"), script.fileName()});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
} // namespace vd
