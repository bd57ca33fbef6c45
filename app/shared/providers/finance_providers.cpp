#include "shared/providers/finance_providers.h"

#include "data/reference/currency_by_country.h"
#include "data/services/finance/public/equipment_api.h"
#include "data/services/finance/public/finance_api.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

#include <QTimer>
#include <algorithm>

namespace vd {

namespace {

const FinanceApi& financeApiOf(Ref& ref) {
    return *ref.watch(faceProvider<FinanceApi>());
}

// The first instant of the month after the one `now` falls in, in the zone's calendar.
QDateTime financeNextMonthStart(const QDateTime& now, const QTimeZone& zone) {
    const QDate today = now.toTimeZone(zone).date();
    return QDateTime(QDate(today.year(), today.month(), 1).addMonths(1), QTime(0, 0), zone);
}

// Runs the stream's query again when a month begins in the zone's calendar, for as long as the
// build lives. A timer cannot wait a whole month, so it wakes at least every six hours and looks.
void financeRefreshAtMonthTurn(Ref& ref, const std::shared_ptr<QueryStreamBase>& stream, QTimeZone zone) {
    auto* timer = new QTimer(ref.qtContext());
    timer->setSingleShot(true);
    std::weak_ptr<QueryStreamBase> weak = stream;
    auto turn = std::make_shared<QDateTime>(financeNextMonthStart(Clock::now(), zone));
    const auto arm = [timer, turn] {
        constexpr qint64 kLongest = 6LL * 3600 * 1000;
        const qint64 left = Clock::now().msecsTo(*turn);
        timer->start(static_cast<int>(std::clamp<qint64>(left + 500, 500, kLongest)));
    };
    QObject::connect(timer, &QTimer::timeout, timer, [weak, turn, zone, arm] {
        const QDateTime now = Clock::now();
        if (now >= *turn) {
            *turn = financeNextMonthStart(now, zone);
            if (auto s = weak.lock())
                s->refresh();
        }
        arm();
    });
    arm();
}

std::optional<QString> financeCountryOf(const std::optional<UserProfileData>& profile) {
    return profile ? profile->countryCode : std::nullopt;
}

std::shared_ptr<QueryStream<FinanceTotals>> financeTotalsFor(Ref& ref, const std::optional<QString>& scope) {
    const auto zone = ref.watch(financeZoneProvider);
    if (!zone)
        return nullptr;
    auto stream = financeApiOf(ref).watchMonthTotals(*zone, scope);
    financeRefreshAtMonthTurn(ref, stream, *zone);
    return stream;
}

} // namespace

const Provider<QString> effectiveCurrencyProvider(QStringLiteral("effectiveCurrencyProvider"), [](Ref& ref) {
    const auto& loaded = ref.watch(userProfileProvider).valueOrNull();
    const std::optional<UserProfileData> profile = loaded ? *loaded : std::nullopt;
    return effectiveCurrencyCode(financeCountryOf(profile),
                                 profile ? profile->currencyCodeOverride : std::nullopt);
});

const Provider<std::optional<QTimeZone>>
    financeZoneProvider(QStringLiteral("financeZoneProvider"), [](Ref& ref) -> std::optional<QTimeZone> {
        const auto state = ref.watch(userProfileProvider);
        if (!state.hasValue())
            return std::nullopt;
        const auto& profile = state.value();
        if (profile && profile->timeZoneName) {
            QTimeZone zone(profile->timeZoneName->toUtf8());
            if (zone.isValid())
                return zone;
        }
        return QTimeZone::systemTimeZone();
    });

const StreamProvider<FinanceTotals> financeMonthTotalsProvider(QStringLiteral("financeMonthTotalsProvider"),
                                                               [](Ref& ref) {
                                                                   return financeTotalsFor(ref, std::nullopt);
                                                               });

const Family<StreamProvider<FinanceTotals>, std::optional<QString>> scopedFinanceMonthTotalsProvider(
    QStringLiteral("scopedFinanceMonthTotalsProvider"),
    [](Ref& ref, const std::optional<QString>& scope) { return financeTotalsFor(ref, scope); });

const Family<StreamProvider<std::vector<FinanceMonthNet>>, std::optional<QString>> financeMonthlyNetProvider(
    QStringLiteral("financeMonthlyNetProvider"),
    [](Ref& ref,
       const std::optional<QString>& scope) -> std::shared_ptr<QueryStream<std::vector<FinanceMonthNet>>> {
        const auto zone = ref.watch(financeZoneProvider);
        if (!zone)
            return nullptr;
        auto stream = financeApiOf(ref).watchMonthlyNet(*zone, ref.watch(effectiveCurrencyProvider), scope);
        financeRefreshAtMonthTurn(ref, stream, *zone);
        return stream;
    });

const Family<FutureProvider<FinanceHighlights>, FinanceRangeKey> financeHighlightsProvider(
    QStringLiteral("financeHighlightsProvider"),
    [](Ref& ref, const FinanceRangeKey& key) -> QFuture<FinanceHighlights> {
        const auto zone = ref.watch(financeZoneProvider);
        const QString currency = ref.watch(effectiveCurrencyProvider);
        return valueOrError(financeApiOf(ref).highlights(zone.value_or(QTimeZone::systemTimeZone()),
                                                         key.start, key.endExclusive, currency,
                                                         key.propertyId));
    },
    Lifetime::autoDispose);

const StreamProvider<std::vector<EquipmentData>>
    activeEquipmentListProvider(QStringLiteral("activeEquipmentListProvider"), [](Ref& ref) {
        return ref.watch(faceProvider<EquipmentApi>())->watchActiveList();
    });

const StreamProvider<std::vector<LivestockKind>>
    livestockOwnedKindsProvider(QStringLiteral("livestockOwnedKindsProvider"),
                                [](Ref& ref) -> std::shared_ptr<QueryStream<std::vector<LivestockKind>>> {
                                    const auto place = ref.watch(activePropertyIdProvider);
                                    if (!place.hasValue())
                                        return nullptr;
                                    return financeApiOf(ref).watchOwnedLivestockKinds(place.value());
                                });

} // namespace vd
