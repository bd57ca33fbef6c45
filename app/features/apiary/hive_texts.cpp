#include "features/apiary/hive_texts.h"

#include "data/enums/enum_support.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/public/inspection_frames.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "l10n/message_format.h"
#include "shared/animals/poultry_labels.h"

#include <cmath>

namespace vd {

namespace {

using l10n::MessageId;

const AppLocalizations& hiveL10n() {
    return AppLocalizations::ofOrTemplate();
}

template <class E, std::size_t N> QString hiveLabelOf(const MessageId (&table)[N], E value) {
    const int i = enumIndex(value);
    return i >= 0 && i < static_cast<int>(N) ? hiveL10n().text(table[i]) : QString();
}

constexpr MessageId kHiveTypes[] = {MessageId::hiveTypeLangstroth, MessageId::hiveTypeTopBar,
                                    MessageId::hiveTypeWarre, MessageId::hiveTypeFlow,
                                    MessageId::hiveTypeOther};
constexpr MessageId kHiveEvents[] = {MessageId::hiveEventSwarmed,       MessageId::hiveEventAbsconded,
                                     MessageId::hiveEventDiedOff,       MessageId::hiveEventRequeened,
                                     MessageId::hiveEventMiteCount,     MessageId::hiveEventFed,
                                     MessageId::hiveEventSuperedAdded,  MessageId::hiveEventSuperedRemoved,
                                     MessageId::hiveEventCombined,      MessageId::hiveEventSplit,
                                     MessageId::hiveEventTreatedManual, MessageId::hiveEventEquipmentChanged,
                                     MessageId::hiveEventOther};
constexpr const char* kHiveEventIcons[] = {
    "flight_takeoff", "flight_takeoff",          "heart_broken", "swap_horiz", "pest_control", "restaurant",
    "add_box",        "indeterminate_check_box", "merge_type",   "call_split", "medication",   "build",
    "event_note"};
constexpr MessageId kHiveFeeds[] = {MessageId::hiveFeedSyrup1to1, MessageId::hiveFeedSyrup2to1,
                                    MessageId::hiveFeedFondant,   MessageId::hiveFeedDrySugar,
                                    MessageId::hiveFeedPollenSub, MessageId::hiveFeedOther};
constexpr MessageId kHiveFeedUnits[] = {MessageId::hiveFeedUnitQuart, MessageId::hiveFeedUnitGallon,
                                        MessageId::hiveFeedUnitLiter, MessageId::hiveFeedUnitPound,
                                        MessageId::hiveFeedUnitKilogram};
constexpr MessageId kHiveHoneyUnits[] = {MessageId::hiveHoneyUnitLb, MessageId::hiveHoneyUnitKg,
                                         MessageId::hiveHoneyUnitGallon, MessageId::hiveHoneyUnitLiter};
constexpr MessageId kHiveFrameSizes[] = {MessageId::hiveFrameSizeDeep, MessageId::hiveFrameSizeMedium,
                                         MessageId::hiveFrameSizeShallow};
constexpr MessageId kHiveColors[] = {
    MessageId::hiveHoneyColorWaterWhite, MessageId::hiveHoneyColorExtraWhite,
    MessageId::hiveHoneyColorWhite,      MessageId::hiveHoneyColorExtraLightAmber,
    MessageId::hiveHoneyColorLightAmber, MessageId::hiveHoneyColorAmber,
    MessageId::hiveHoneyColorDarkAmber};
constexpr MessageId kHiveTris[] = {MessageId::hiveTriYes, MessageId::hiveTriNo, MessageId::hiveTriUnknown};
constexpr MessageId kHiveOrigins[] = {
    MessageId::hiveOriginVirginAfterSwarm, MessageId::hiveOriginSupersedure,
    MessageId::hiveOriginSplitFromHive,    MessageId::hiveOriginSwarmCapture,
    MessageId::hiveOriginPurchased,        MessageId::hiveOriginRaised,
    MessageId::hiveOriginUnknown};
constexpr MessageId kHiveEndReasons[] = {
    MessageId::hiveEndReasonSuperseded, MessageId::hiveEndReasonReplacedByKeeper,
    MessageId::hiveEndReasonLost, MessageId::hiveEndReasonDied, MessageId::hiveEndReasonSwarmed};
constexpr MessageId kHivePurposes[] = {MessageId::hivePurposePollination, MessageId::hivePurposeHoneyFlow,
                                       MessageId::hivePurposeOverwinter, MessageId::hivePurposeMating,
                                       MessageId::hivePurposeOther};
constexpr MessageId kHiveBreeds[] = {MessageId::hiveBreedItalian,   MessageId::hiveBreedCarniolan,
                                     MessageId::hiveBreedCaucasian, MessageId::hiveBreedGerman,
                                     MessageId::hiveBreedRussian,   MessageId::hiveBreedBuckfast,
                                     MessageId::hiveBreedOther};
constexpr MessageId kHiveMarks[] = {MessageId::hiveMarkWhite, MessageId::hiveMarkYellow,
                                    MessageId::hiveMarkRed, MessageId::hiveMarkGreen,
                                    MessageId::hiveMarkBlue};
constexpr MessageId kHiveSuns[] = {MessageId::hiveSunFullSun, MessageId::hiveSunPartialSun,
                                   MessageId::hiveSunDappledShade, MessageId::hiveSunShade};
constexpr MessageId kHiveWinds[] = {MessageId::hiveWindSheltered, MessageId::hiveWindModerate,
                                    MessageId::hiveWindExposed};
constexpr MessageId kHiveReasons[] = {
    MessageId::hiveReasonNeverInspected, MessageId::hiveReasonStale, MessageId::hiveReasonHighVarroa,
    MessageId::hiveReasonPoorBrood,      MessageId::hiveReasonHot,   MessageId::hiveReasonQueenless};

} // namespace

QString HiveTexts::type(HiveType v) {
    return hiveLabelOf(kHiveTypes, v);
}
QString HiveTexts::event(HiveEventType v) {
    return hiveLabelOf(kHiveEvents, v);
}
QString HiveTexts::eventIcon(HiveEventType v) {
    return QString::fromLatin1(kHiveEventIcons[enumIndex(v)]);
}
QString HiveTexts::feed(FeedType v) {
    return hiveLabelOf(kHiveFeeds, v);
}
QString HiveTexts::feedUnit(FeedUnit v) {
    return hiveLabelOf(kHiveFeedUnits, v);
}
QString HiveTexts::honeyUnit(HoneyUnit v) {
    return hiveLabelOf(kHiveHoneyUnits, v);
}
QString HiveTexts::frameSize(FrameSize v) {
    return hiveLabelOf(kHiveFrameSizes, v);
}
QString HiveTexts::honeyColor(HoneyColor v) {
    return hiveLabelOf(kHiveColors, v);
}
QString HiveTexts::tri(TriBool v) {
    return hiveLabelOf(kHiveTris, v);
}
QString HiveTexts::origin(QueenOrigin v) {
    return hiveLabelOf(kHiveOrigins, v);
}
QString HiveTexts::endReason(QueenEndReason v) {
    return hiveLabelOf(kHiveEndReasons, v);
}
QString HiveTexts::purpose(HiveMovePurpose v) {
    return hiveLabelOf(kHivePurposes, v);
}
QString HiveTexts::breed(BeeBreed v) {
    return hiveLabelOf(kHiveBreeds, v);
}
QString HiveTexts::mark(QueenMarkColor v) {
    return hiveLabelOf(kHiveMarks, v);
}
QString HiveTexts::sun(SunExposure v) {
    return hiveLabelOf(kHiveSuns, v);
}
QString HiveTexts::wind(WindExposure v) {
    return hiveLabelOf(kHiveWinds, v);
}
QString HiveTexts::reason(HiveAttentionReason v) {
    return hiveLabelOf(kHiveReasons, v);
}

QString HiveTexts::archivedReason(ArchivedReason reason) {
    const AppLocalizations& t = hiveL10n();
    switch (reason) {
    case ArchivedReason::diedOut:
        return t.hiveArchiveDiedOut();
    case ArchivedReason::combined:
        return t.hiveArchiveCombined();
    case ArchivedReason::sold:
        return t.hiveArchiveSold();
    case ArchivedReason::relocated:
        return t.hiveArchiveRelocated();
    default:
        // A reason the hive's archive sheet does not offer (brought by a sync or a restore) is
        // still worded, as other records word it.
        return PoultryLabels::archivedReason(reason);
    }
}

QString HiveTexts::chip(const HiveAttention& attention) {
    if (attention.reasons.empty())
        return {};
    const AppLocalizations& t = hiveL10n();
    switch (attention.reasons.front()) {
    case HiveAttentionReason::neverInspected:
        return t.hiveChipNew();
    case HiveAttentionReason::staleInspection:
        return attention.daysSinceInspection ? t.hiveChipLastSeen(*attention.daysSinceInspection)
                                             : t.hiveChipOverdue();
    case HiveAttentionReason::highVarroa:
        return t.hiveChipMites();
    case HiveAttentionReason::poorBroodPattern:
        return t.hiveChipBrood();
    case HiveAttentionReason::hotTemperament:
        return t.hiveChipHot();
    case HiveAttentionReason::possiblyQueenless:
        return t.hiveChipQueenless();
    }
    return {};
}

QString HiveTexts::date(const QDateTime& at) {
    return DateFormats::yMMMd(asPropertyTime(at));
}

QString HiveTexts::shortDate(const QDateTime& at) {
    return DateFormats::format(asPropertyTime(at), DateFormats::Skeleton::MMMd);
}

QString HiveTexts::exactDecimal(double value) {
    QString text = QString::number(value, 'g', 17);
    // The shortest form that reads back to the same double.
    for (int precision = 1; precision <= 17; ++precision) {
        const QString candidate = QString::number(value, 'g', precision);
        if (candidate.toDouble() == value) {
            text = candidate;
            break;
        }
    }
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QString HiveTexts::amount(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return exactDecimal(value);
}

QString HiveTexts::queenAgeYears(const QDateTime& introduced, const QDateTime& now) {
    const qint64 days = introduced.daysTo(now);
    return QString::number(static_cast<double>(days) / 365.0, 'f', 1);
}

QString HiveTexts::dot() {
    return QStringLiteral("  \u00B7  ");
}

QString HiveTexts::feedSummary(const HiveEvent& event) {
    QStringList parts;
    if (event.value) {
        QString part = amount(*event.value);
        if (event.feedUnit)
            part += u' ' + feedUnit(*event.feedUnit);
        parts << part;
    }
    if (event.feedType)
        parts << feed(*event.feedType);
    return parts.join(dot());
}

QString HiveTexts::eventSubtitle(const HiveEvent& event) {
    QString text = date(event.occurredAt);
    QString detail;
    if (event.eventType == HiveEventType::fed)
        detail = feedSummary(event);
    else if (event.value)
        detail = hiveL10n().hiveEventValue(exactDecimal(*event.value));
    if (!detail.isEmpty())
        text += dot() + detail;
    if (event.notes && !event.notes->isEmpty())
        text += u'\n' + *event.notes;
    return text;
}

QString HiveTexts::harvestTitle(const HoneyHarvest& harvest) {
    return QString::number(harvest.weight, 'f', 1) + u' ' + honeyUnit(harvest.unit);
}

QString HiveTexts::harvestSubtitle(const HoneyHarvest& harvest) {
    const AppLocalizations& t = hiveL10n();
    QStringList parts{date(harvest.harvestedAt)};
    if (harvest.framesPulled) {
        const int n = static_cast<int>(*harvest.framesPulled);
        parts << (harvest.frameSize ? t.hiveSizedFrameCount(n, frameSize(*harvest.frameSize))
                                    : t.hiveFrameCount(n));
    }
    if (harvest.color)
        parts << honeyColor(*harvest.color);
    return parts.join(dot());
}

QString HiveTexts::inspectionSummary(const HiveInspection& inspection) {
    const AppLocalizations& t = hiveL10n();
    QStringList parts;
    if (inspection.queenSeen)
        parts << t.hiveSummaryQueen(tri(*inspection.queenSeen));
    if (inspection.queenCellsSeen == TriBool::yes)
        parts << (inspection.queenCellsCount
                      ? t.hiveSummaryCells(static_cast<int>(*inspection.queenCellsCount))
                      : t.hiveSummaryCellsSeen());
    if (const auto brood = InspectionFrames::text(inspection.framesOfBroodExact, inspection.framesOfBrood))
        parts << t.hiveSummaryBrood(*brood);
    if (const auto honey = InspectionFrames::text(inspection.framesOfHoneyExact, inspection.framesOfHoney))
        parts << t.hiveSummaryHoney(*honey);
    if (inspection.notes && !inspection.notes->isEmpty())
        parts << u'"' + *inspection.notes + u'"';
    return parts.isEmpty() ? t.hiveSummaryEmpty() : parts.join(dot());
}

} // namespace vd
