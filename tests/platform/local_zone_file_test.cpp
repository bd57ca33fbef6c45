#include "platform/local_zone_file.h"
#include "support/local_zone.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace vd {
namespace {

// Unsets TZ for one test (the machine's own zone) and puts the suite's zone back after.
class WithoutTz {
public:
    WithoutTz() {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        unsetenv("TZ");
        tzset();
    }
    ~WithoutTz() {
        if (m_old.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_old.c_str(), 1);
        tzset();
    }

private:
    std::string m_old;
};

// Local wall times of instants around both clock changes of a northern and a southern year.
QStringList localTimes() {
    QStringList out;
    for (const qint64 secs : {1'700'000'000LL, 1'711'846'800LL, 1'729'990'800LL, 1'743'296'400LL, 0LL})
        out << QDateTime::fromSecsSinceEpoch(secs, Qt::LocalTime).toString(Qt::ISODate);
    return out;
}

TEST(LocalZoneFile, AZoneSetInTzIsLeftAlone) {
    const test::LocalZone zone("Asia/Kolkata");
    LocalZoneFile::pin();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("Asia/Kolkata"));
}

TEST(LocalZoneFile, WithoutTzTheMachinesZoneStaysTheSame) {
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        GTEST_SKIP() << "no zone file on this machine";
    WithoutTz unset;
    const QStringList times = localTimes();
    const QByteArray zoneId = QTimeZone::systemTimeZoneId();
    LocalZoneFile::pin();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    EXPECT_EQ(localTimes(), times);
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), zoneId);
}

} // namespace
} // namespace vd
