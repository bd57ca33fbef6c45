#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string>

namespace vd::test {

// Runs a test in one local time zone (TZ) and restores the previous one.
class LocalZone {
public:
    explicit LocalZone(const char* tz) {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~LocalZone() {
        if (m_old.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_old.c_str(), 1);
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::string m_old;
};

// The zones a test that computes dates, weeks, windows or "today" runs in. Each breaks a
// different shortcut: a day is not always 24 hours, does not always start at 00:00, and the
// date here is not the date in UTC.
inline constexpr const char* kZoneTable[] = {
    "Europe/Berlin", // the suite's own zone: clocks change at 02:00
    "UTC",
    "America/New_York",    // behind UTC, clocks change on other dates than in Europe
    "America/Santiago",    // clocks change at midnight: some days have no 00:00
    "Asia/Kolkata",        // +05:30, no clock changes
    "Australia/Lord_Howe", // summer time is 30 minutes
    "Pacific/Kiritimati",  // +14: its date is a day ahead of most of the world
};

// "America/New_York" -> "America_New_York", for the test's name.
inline std::string zoneTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Sets the zone of the running parameterized test before anything of the fixture is built.
struct ZoneOfTheParameter {
    LocalZone zone{::testing::WithParamInterface<const char*>::GetParam()};
};

// A fixture whose tests run once in each zone of the table, the zone set before `Fixture` is:
//   class FooZones : public test::InEveryZone<FooTest> {};
//   TEST_P(FooZones, ...) { ... }
//   VD_IN_EVERY_ZONE(FooZones);
template <class Fixture = ::testing::Test>
class InEveryZone : private ZoneOfTheParameter,
                    public Fixture,
                    public ::testing::WithParamInterface<const char*> {
protected:
    static const char* zoneName() { return GetParam(); }
};

} // namespace vd::test

#define VD_IN_EVERY_ZONE(Fixture)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Zones, Fixture, ::testing::ValuesIn(::vd::test::kZoneTable),                    \
                             ::vd::test::zoneTestName)
