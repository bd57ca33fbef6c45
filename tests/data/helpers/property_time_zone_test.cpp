#include "data/helpers/property_time_zone.h"

#include "platform/clock.h"

#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Pins the device zone and the property zone, and restores both afterwards.
class PropertyTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedTz_ = qgetenv("TZ");
        hadTz_ = qEnvironmentVariableIsSet("TZ");
    }
    void TearDown() override {
        PropertyTimeZone::clear();
        if (hadTz_)
            qputenv("TZ", savedTz_);
        else
            qunsetenv("TZ");
        tzset();
    }
    static void setDeviceZone(const char* zone) {
        qputenv("TZ", zone);
        tzset();
    }
    static QDateTime utc(int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
    }

    QByteArray savedTz_;
    bool hadTz_ = false;
};

TEST_F(PropertyTimeZoneTest, UnknownOrEmptyNamesLeaveNoZone) {
    const ScopedClock clock(utc(2026, 6, 10, 20, 0));
    for (const std::optional<QString>& name :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("Mars/Olympus_Mons"),
          std::optional<QString>("  ")}) {
        PropertyTimeZone::set(QString("Asia/Karachi"));
        ASSERT_TRUE(PropertyTimeZone::zone());
        PropertyTimeZone::set(name);
        EXPECT_FALSE(PropertyTimeZone::zone()) << name.value_or("(nothing)").toStdString();
        EXPECT_EQ(propertyNow(), Clock::now());
        EXPECT_EQ(propertyNow().timeSpec(), Qt::LocalTime);
    }
}

// Links and legacy names of the tz database are real zones too; only zone.tab lacks them.
TEST_F(PropertyTimeZoneTest, EveryNameTheTzDatabaseResolvesIsKept) {
    const ScopedClock clock(utc(2026, 1, 10, 12, 0)); // winter: no daylight saving on either side
    struct Case {
        const char* name;
        int offsetSeconds;
    };
    const Case cases[] = {
        {"Etc/UTC", 0},
        {"GMT", 0},
        {"Etc/GMT+5", -5 * 3600}, // POSIX sign: five hours behind
        {"Asia/Calcutta", 19800},
        {"Europe/Kiev", 7200},
        {"US/Eastern", -5 * 3600},
        {"America/Buenos_Aires", -3 * 3600},
        {"Europe/Paris", 3600},
    };
    for (const auto& c : cases) {
        PropertyTimeZone::set(QString::fromLatin1(c.name));
        ASSERT_TRUE(PropertyTimeZone::zone()) << c.name;
        EXPECT_EQ(propertyNow().offsetFromUtc(), c.offsetSeconds) << c.name;
    }
    // Not a zone name at all: nothing outside the tz database is read.
    for (const char* bad : {"../../etc/passwd", "/etc/localtime", "Europe/../Paris"}) {
        PropertyTimeZone::set(QString::fromLatin1(bad));
        EXPECT_FALSE(PropertyTimeZone::zone()) << bad;
    }
}

TEST_F(PropertyTimeZoneTest, PropertyAheadOfTheDeviceHasItsOwnDate) {
    setDeviceZone("UTC");
    PropertyTimeZone::set(QString("Asia/Karachi")); // five hours ahead, no DST
    const ScopedClock clock(utc(2026, 6, 10, 20, 0));
    EXPECT_EQ(Clock::now().toLocalTime().date(), QDate(2026, 6, 10));
    EXPECT_EQ(propertyNow().date(), QDate(2026, 6, 11));
    EXPECT_EQ(propertyNow().time(), QTime(1, 0));
    EXPECT_EQ(dateOnly(propertyNow()),
              QDateTime(QDate(2026, 6, 11), QTime(12, 0), QTimeZone("Asia/Karachi")));
    // A plain local time gives the device's date, at noon in the property zone.
    const QDateTime localLate(QDate(2026, 6, 10), QTime(23, 30));
    EXPECT_EQ(dateOnly(localLate), QDateTime(QDate(2026, 6, 10), QTime(12, 0), QTimeZone("Asia/Karachi")));
    // The same instant read in the property zone.
    const QDateTime moved = asPropertyTime(localLate);
    EXPECT_EQ(moved, localLate);
    EXPECT_EQ(moved.date(), QDate(2026, 6, 11));
    EXPECT_EQ(moved.time(), QTime(4, 30));
}

TEST_F(PropertyTimeZoneTest, SameDayGivesEqualDates) {
    for (const char* zone : {"", "America/Chicago"}) {
        PropertyTimeZone::set(QString(zone));
        EXPECT_EQ(dateOnly(QDateTime(QDate(2026, 3, 8), QTime(0, 5))),
                  dateOnly(QDateTime(QDate(2026, 3, 8), QTime(23, 55))))
            << zone;
        EXPECT_EQ(dateOnly(QDateTime(QDate(2026, 3, 8), QTime(0, 5))).time(), QTime(12, 0));
    }
}

TEST_F(PropertyTimeZoneTest, AcrossDaylightSavingChanges) {
    setDeviceZone("Europe/Berlin");
    PropertyTimeZone::set(QString("America/Chicago"));
    struct Case {
        QDateTime clock;
        QDate date;
        QTime time;
        int offsetHours;
    };
    // Chicago moves to daylight time at 02:00 on 8 March 2026 and back at 02:00 on 1 November.
    const std::vector<Case> cases{
        {utc(2026, 3, 8, 7, 30), {2026, 3, 8}, {1, 30}, -6},
        {utc(2026, 3, 8, 8, 30), {2026, 3, 8}, {3, 30}, -5},
        {utc(2026, 11, 1, 6, 30), {2026, 11, 1}, {1, 30}, -5},
        {utc(2026, 11, 1, 7, 30), {2026, 11, 1}, {1, 30}, -6},
        {utc(2026, 3, 29, 0, 30), {2026, 3, 28}, {19, 30}, -5}, // Berlin's own change: no effect
    };
    for (const auto& c : cases) {
        const ScopedClock clock(c.clock);
        const QDateTime now = propertyNow();
        EXPECT_EQ(now.date(), c.date) << c.clock.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(now.time(), c.time) << c.clock.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(now.offsetFromUtc(), c.offsetHours * 3600);
        EXPECT_EQ(now, c.clock);
    }
    // Noon of the change day is in daylight time: 17:00 UTC, against 18:00 UTC the day before.
    EXPECT_EQ(dateOnly(QDate(2026, 3, 8)).toUTC(), utc(2026, 3, 8, 17, 0));
    EXPECT_EQ(dateOnly(QDate(2026, 3, 7)).toUTC(), utc(2026, 3, 7, 18, 0));
}

TEST_F(PropertyTimeZoneTest, LocalNoonWithoutAZoneAcrossTheDevicesChange) {
    setDeviceZone("Europe/Berlin");
    PropertyTimeZone::clear();
    // Berlin moves to summer time on 29 March 2026.
    EXPECT_EQ(dateOnly(QDate(2026, 3, 28)).toUTC(), utc(2026, 3, 28, 11, 0));
    EXPECT_EQ(dateOnly(QDate(2026, 3, 29)).toUTC(), utc(2026, 3, 29, 10, 0));
    const QDateTime t(QDate(2026, 3, 29), QTime(1, 0));
    EXPECT_EQ(asPropertyTime(t), t);
    EXPECT_EQ(asPropertyTime(t).timeSpec(), Qt::LocalTime);
}

TEST_F(PropertyTimeZoneTest, FutureDatesUseTheDevicesToday) {
    setDeviceZone("UTC");
    PropertyTimeZone::set(QString("Asia/Karachi"));
    // Late evening on the device: the property is already on the 11th, the device still on the 10th.
    const ScopedClock clock(utc(2026, 6, 10, 21, 0));
    const QDateTime today(QDate(2026, 6, 10), QTime(8, 0));
    EXPECT_FALSE(isFutureDate(today));
    EXPECT_TRUE(isFutureDate(today.addDays(1)));
    EXPECT_FALSE(isFutureDate(today.addDays(-1)));
}

TEST_F(PropertyTimeZoneTest, ChangingTheZoneTakesEffectAtOnce) {
    const ScopedClock clock(utc(2026, 6, 10, 22, 0));
    PropertyTimeZone::set(QString("America/Chicago"));
    EXPECT_EQ(propertyNow().date(), QDate(2026, 6, 10));
    PropertyTimeZone::set(QString("Asia/Tokyo"));
    EXPECT_EQ(propertyNow().date(), QDate(2026, 6, 11));
}

} // namespace
} // namespace vd
