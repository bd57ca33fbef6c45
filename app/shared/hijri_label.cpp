/*
 * Turns a Gregorian day into a translated Hijri label with ICU's Umm al-Qura calendar. The day
 * goes in as an instant in UTC, comes back as year, month and day numbers, and the month number
 * picks the translated name. An unusable calendar, a failed ICU call or a year beyond the table
 * gives no label instead of a wrong one.
 */
#include "shared/hijri_label.h"

#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QTimeZone>
#include <memory>
#include <string_view>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace vd {

namespace {

// The month's transliterated name (the tables give the same name in every language).
QString monthName(const AppLocalizations& t, int month) {
    // ICU counts months from 0, so Ramadan, the ninth month, is 8.
    switch (month) {
    case 0:
        return t.hijriMuharram();
    case 1:
        return t.hijriSafar();
    case 2:
        return t.hijriRabiAlAwwal();
    case 3:
        return t.hijriRabiAlThani();
    case 4:
        return t.hijriJumadaAlAwwal();
    case 5:
        return t.hijriJumadaAlThani();
    case 6:
        return t.hijriRajab();
    case 7:
        return t.hijriShaaban();
    case 8:
        return t.hijriRamadan();
    case 9:
        return t.hijriShawwal();
    case 10:
        return t.hijriDhuAlQidah();
    case 11:
        return t.hijriDhuAlHijjah();
    }
    return {};
}

// ICU's Umm al-Qura table covers these years; outside it ICU silently switches to the
// arithmetic calendar, which is not the Umm al-Qura date.
constexpr int kFirstTableYear = 1300;
constexpr int kLastTableYear = 1600;

} // namespace

std::optional<QString> hijriLabel(const QDate& date, bool show) {
    if (!show || !date.isValid())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of the time zone. Its type is checked afterwards because ICU
    // can return a different calendar without reporting an error.
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone("Etc/UTC"), icu::Locale("en@calendar=islamic-umalqura"), status));
    if (U_FAILURE(status) || !calendar || std::string_view(calendar->getType()) != "islamic-umalqura")
        return std::nullopt;
    // Noon, with the calendar in UTC too, keeps the day the same whatever the device's time zone.
    const QDateTime noonUtc(date, QTime(12, 0), Qt::UTC);
    calendar->setTime(static_cast<UDate>(noonUtc.toMSecsSinceEpoch()), status);
    const int year = calendar->get(UCAL_EXTENDED_YEAR, status);
    const int month = calendar->get(UCAL_MONTH, status);
    const int day = calendar->get(UCAL_DATE, status);
    // ICU calls do nothing once the status holds a failure, so one check covers all four.
    if (U_FAILURE(status) || year < kFirstTableYear || year > kLastTableYear || month < 0 || month > 11)
        return std::nullopt;
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.hijriDate(day, monthName(t, month), year);
}

} // namespace vd
