#include "shared/hijri_label.h"

#include <QDateTime>
#include <QTimeZone>
#include <array>
#include <memory>
#include <string_view>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace vd {

namespace {

// The same transliterated names in every interface language.
constexpr std::array<const char*, 12> kMonthNames{
    "Muharram", "Safar",    "Rabi' Al-Awwal", "Rabi' Al-Thani", "Jumada Al-Awwal", "Jumada Al-Thani",
    "Rajab",    "Sha'aban", "Ramadan",        "Shawwal",        "Dhu Al-Qi'dah",   "Dhu Al-Hijjah"};

// ICU's Umm al-Qura table covers these years; outside it ICU silently switches to the
// arithmetic calendar, which is not the Umm al-Qura date.
constexpr int kFirstTableYear = 1300;
constexpr int kLastTableYear = 1600;

} // namespace

std::optional<QString> hijriLabel(const QDate& date, bool show) {
    if (!show || !date.isValid())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone("Etc/UTC"), icu::Locale("en@calendar=islamic-umalqura"), status));
    if (U_FAILURE(status) || !calendar || std::string_view(calendar->getType()) != "islamic-umalqura")
        return std::nullopt;
    const QDateTime noonUtc(date, QTime(12, 0), Qt::UTC);
    calendar->setTime(static_cast<UDate>(noonUtc.toMSecsSinceEpoch()), status);
    const int year = calendar->get(UCAL_EXTENDED_YEAR, status);
    const int month = calendar->get(UCAL_MONTH, status);
    const int day = calendar->get(UCAL_DATE, status);
    if (U_FAILURE(status) || year < kFirstTableYear || year > kLastTableYear || month < 0 || month > 11)
        return std::nullopt;
    return QString::number(day) + u' ' + QString::fromLatin1(kMonthNames[static_cast<std::size_t>(month)]) +
           u' ' + QString::number(year);
}

} // namespace vd
