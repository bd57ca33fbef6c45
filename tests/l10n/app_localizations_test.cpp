#include "l10n/app_localizations.h"
#include "platform/asset_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace vd {
namespace {

struct CountCase {
    const char* language;
    int count;
    std::function<QString(const AppLocalizations&, int)> message;
    const char* expected;
};

const auto plantingCount = [](const AppLocalizations& t, int n) { return t.varietyMergePlantingCount(n); };
const auto restorePlantings = [](const AppLocalizations& t, int n) {
    return t.wizardRestoreCountPlantings(n);
};
const auto mergeConfirm = [](const AppLocalizations& t, int n) { return t.varietyMergeConfirm(n); };
const auto mergeDone = [](const AppLocalizations& t, int n) { return t.varietyMergeDone(n); };

TEST(AppLocalizationsTest, CountedMessagesFollowTheTablesOwnPluralRules) {
    const std::vector<CountCase> cases{
        // English: the explicit zero form wins over the English rule (which says other).
        {"en", 0, mergeConfirm, "Keep all as they are"},
        {"en", 1, mergeConfirm, "Merge 1"},
        {"en", 7, mergeConfirm, "Merge 7"},
        {"en", 0, restorePlantings, "0 plantings"},
        {"en", 1, mergeDone, "Merged 1 duplicate variety."},
        {"en", 21, mergeDone, "Merged 21 duplicate varieties."},
        // French puts 0 in "one": English one/other texts give the one form for 0.
        {"fr", 0, restorePlantings, "0 planting"},
        {"fr", 1, restorePlantings, "1 planting"},
        {"fr", 2, restorePlantings, "2 plantings"},
        {"fr", 0, plantingCount, "aucune plantation"}, // explicit zero form
        {"fr", 0, mergeDone, "0 variété en double fusionnée."},
        {"fr", 1000000, restorePlantings, "1000000 plantings"}, // "many" falls back to other
        {"es", 0, restorePlantings, "0 plantings"},
        {"es", 1, mergeDone, "Se fusionó 1 variedad duplicada."},
        // Arabic: English texts with one/other only; zero, two, few and many fall back to other.
        {"ar", 0, restorePlantings, "0 plantings"},
        {"ar", 1, restorePlantings, "1 planting"},
        {"ar", 2, restorePlantings, "2 plantings"},
        {"ar", 3, restorePlantings, "3 plantings"},
        {"ar", 11, restorePlantings, "11 plantings"},
        // Arabic's own counted texts use all six forms.
        {"ar", 0, plantingCount, "لا زراعات"},
        {"ar", 1, plantingCount, "زراعة واحدة"},
        {"ar", 2, plantingCount, "زراعتان"},
        {"ar", 3, plantingCount, "3 زراعات"},
        {"ar", 10, plantingCount, "10 زراعات"},
        {"ar", 103, plantingCount, "103 زراعات"},
        {"ar", 11, plantingCount, "11 زراعة"},
        {"ar", 99, plantingCount, "99 زراعة"},
        {"ar", 100, plantingCount, "100 زراعة"},
        // varietyMergeDone has no zero form in Arabic: the zero category takes other.
        {"ar", 0, mergeDone, "تم دمج 0 صنف مكرر."},
        {"ar", 2, mergeDone, "تم دمج صنفين مكررين."},
    };
    for (const auto& c : cases) {
        const auto& table = lookupAppLocalizations(QString::fromLatin1(c.language));
        EXPECT_EQ(c.message(table, c.count), QString::fromUtf8(c.expected))
            << c.language << " count " << c.count;
    }
}

struct CountedMessage {
    const char* key;
    std::function<QString(const AppLocalizations&, int)> text;
};

// Every message that shows a count of things: one thing is never written in the plural form
// (checked in English and Arabic; a French word such as "mois" is the same in both).
const std::vector<CountedMessage>& countedMessages() {
    static const std::vector<CountedMessage> messages{
        {"inspectionSupersNote", [](const AppLocalizations& t, int n) { return t.inspectionSupersNote(n); }},
        {"inspectionSupersAsk", [](const AppLocalizations& t, int n) { return t.inspectionSupersAsk(n); }},
        {"queenCellCountTooMany",
         [](const AppLocalizations& t, int n) { return t.queenCellCountTooMany(n); }},
        {"inspectFollowUpReminderBody",
         [](const AppLocalizations& t, int n) { return t.inspectFollowUpReminderBody(n); }},
        {"geneticsBlended",
         [](const AppLocalizations& t, int n) {
             return t.geneticsBlended(QStringLiteral("own"), n, QStringLiteral("inherited"));
         }},
        {"geneticsIndependent", [](const AppLocalizations& t, int n) { return t.geneticsIndependent(n); }},
        {"miteCheckManyTitle", [](const AppLocalizations& t, int n) { return t.miteCheckManyTitle(n); }},
        {"feedNudgeMonths", [](const AppLocalizations& t, int n) { return t.feedNudgeMonths(n); }},
        {"feedNudgeWeeks", [](const AppLocalizations& t, int n) { return t.feedNudgeWeeks(n); }},
        {"breedingDueSoonBody",
         [](const AppLocalizations& t, int n) {
             return t.breedingDueSoonBody(QStringLiteral("name"), QStringLiteral("date"),
                                          QStringLiteral("kind"), n);
         }},
        {"varroaAfterOnly", [](const AppLocalizations& t, int n) { return t.varroaAfterOnly(n); }},
        {"varroaMites", [](const AppLocalizations& t, int n) { return t.varroaMites(n); }},
        {"varroaLastInspection",
         [](const AppLocalizations& t, int n) { return t.varroaLastInspection(QStringLiteral("date"), n); }},
        {"varroaOverdueSubtitle",
         [](const AppLocalizations& t, int n) { return t.varroaOverdueSubtitle(n); }},
        {"honeyFrames", [](const AppLocalizations& t, int n) { return t.honeyFrames(n); }},
        {"honeyHarvests", [](const AppLocalizations& t, int n) { return t.honeyHarvests(n); }},
        {"honeyPdfMonofloral",
         [](const AppLocalizations& t, int n) {
             return t.honeyPdfMonofloral(QStringLiteral("amount"), QStringLiteral("unit"), n, 0);
         }},
        {"mushroomSpawnRunLogsBody",
         [](const AppLocalizations& t, int n) { return t.mushroomSpawnRunLogsBody(n); }},
        {"mushroomSpawnRunOtherBody",
         [](const AppLocalizations& t, int n) { return t.mushroomSpawnRunOtherBody(n); }},
        {"mushroomEndOfRunBody", [](const AppLocalizations& t,
                                    int n) { return t.mushroomEndOfRunBody(QStringLiteral("method"), n); }},
        {"mushroomSpentBody", [](const AppLocalizations& t, int n) { return t.mushroomSpentBody(n); }},
        {"hiveMitesTitle", [](const AppLocalizations& t, int n) { return t.hiveMitesTitle(n); }},
        {"hiveSummaryCells", [](const AppLocalizations& t, int n) { return t.hiveSummaryCells(n); }},
        {"breedFinderAll", [](const AppLocalizations& t, int n) { return t.breedFinderAll(n); }},
        {"breedPlanningCount",
         [](const AppLocalizations& t, int n) { return t.breedPlanningCount(n, QStringLiteral("kinds")); }},
        {"compostDaysAgo", [](const AppLocalizations& t, int n) { return t.compostDaysAgo(n); }},
        {"cropNamesApply", [](const AppLocalizations& t, int n) { return t.cropNamesApply(n); }},
        {"cropNamesDone", [](const AppLocalizations& t, int n) { return t.cropNamesDone(n); }},
        {"cropNamesSummary", [](const AppLocalizations& t, int n) { return t.cropNamesSummary(n, n); }},
        {"storesLineFrames",
         [](const AppLocalizations& t, int n) { return t.storesLineFrames(n, QStringLiteral("weight")); }},
        {"hiveTrendsCardMitesSampled",
         [](const AppLocalizations& t, int n) { return t.hiveTrendsCardMitesSampled(n, n); }},
        {"dashboardDaysDays", [](const AppLocalizations& t, int n) { return t.dashboardDaysDays(n); }},
        {"dashboardAllUnitsZonesTrack",
         [](const AppLocalizations& t, int n) { return t.dashboardAllUnitsZonesTrack(n); }},
        {"dashboardPlantsRainfedPlantsRunning",
         [](const AppLocalizations& t, int n) { return t.dashboardPlantsRainfedPlantsRunning(n); }},
        {"insightsPriorYearTotal",
         [](const AppLocalizations& t, int n) { return t.insightsPriorYearTotal(2025, n); }},
        {"insightsDaysValue", [](const AppLocalizations& t, int n) { return t.insightsDaysValue(n); }},
        {"irrigationTankProjectedDays",
         [](const AppLocalizations& t, int n) { return t.irrigationTankProjectedDays(n); }},
        {"irrigationDaysAgo", [](const AppLocalizations& t, int n) { return t.irrigationDaysAgo(n); }},
        {"irrigationPlotsSelected",
         [](const AppLocalizations& t, int n) { return t.irrigationPlotsSelected(n); }},
        {"irrigationPlantsSelected",
         [](const AppLocalizations& t, int n) { return t.irrigationPlantsSelected(n); }},
        {"relocationBirdCount", [](const AppLocalizations& t, int n) { return t.relocationBirdCount(n); }},
        {"relocationStaying", [](const AppLocalizations& t, int n) { return t.relocationStaying(n, n); }},
        {"relocationReadOnly", [](const AppLocalizations& t, int n) { return t.relocationReadOnly(n, n); }},
        {"relocationBringHives", [](const AppLocalizations& t, int n) { return t.relocationBringHives(n); }},
        {"relocationBringBirds", [](const AppLocalizations& t, int n) { return t.relocationBringBirds(n); }},
        {"relocationBringPlants",
         [](const AppLocalizations& t, int n) { return t.relocationBringPlants(n); }},
        {"relocationMoved", [](const AppLocalizations& t, int n) { return t.relocationMoved(n); }},
        {"manageCropsAppliedMerged",
         [](const AppLocalizations& t, int n) { return t.manageCropsAppliedMerged(n); }},
        {"planningPlanRowsPlantings",
         [](const AppLocalizations& t, int n) { return t.planningPlanRowsPlantings(n); }},
        {"planningDaysToMaturity",
         [](const AppLocalizations& t, int n) { return t.planningDaysToMaturity(n); }},
        {"planningPlantingsNeedPlot",
         [](const AppLocalizations& t, int n) { return t.planningPlantingsNeedPlot(n); }},
        {"plantsCountActivePlantings",
         [](const AppLocalizations& t, int n) { return t.plantsCountActivePlantings(n); }},
        {"plantsVarietiesCount", [](const AppLocalizations& t, int n) { return t.plantsVarietiesCount(n); }},
        {"plantsActiveInPlotCount",
         [](const AppLocalizations& t, int n) { return t.plantsActiveInPlotCount(n); }},
        {"plantsCareFedTimesYear",
         [](const AppLocalizations& t, int n) { return t.plantsCareFedTimesYear(n, 2025); }},
        {"plantsCareLogItEntries",
         [](const AppLocalizations& t, int n) { return t.plantsCareLogItEntries(n); }},
        {"plantsCareCountTargets",
         [](const AppLocalizations& t, int n) { return t.plantsCareCountTargets(n); }},
        {"plantsPlotPlantsCount",
         [](const AppLocalizations& t, int n) { return t.plantsPlotPlantsCount(n); }},
        {"reminderSuccessionDueToday",
         [](const AppLocalizations& t, int n) {
             return t.reminderSuccessionDueToday(QStringLiteral("crop"), n);
         }},
        {"reminderSuccessionAutoMuted",
         [](const AppLocalizations& t, int n) { return t.reminderSuccessionAutoMuted(n, 14); }},
        {"reminderRainfedTitleMany",
         [](const AppLocalizations& t, int n) { return t.reminderRainfedTitleMany(n); }},
        {"reminderFeedTitleMany",
         [](const AppLocalizations& t, int n) { return t.reminderFeedTitleMany(n); }},
        {"fieldAtMostChars", [](const AppLocalizations& t, int n) { return t.fieldAtMostChars(n); }},
        {"fertigationHintAveragedMl",
         [](const AppLocalizations& t, int n) {
             return t.fertigationHintAveragedMl(n, QStringLiteral("average"), QStringLiteral("recommended"));
         }},
        {"fertigationHintAveragedCups",
         [](const AppLocalizations& t, int n) {
             return t.fertigationHintAveragedCups(n, QStringLiteral("average"),
                                                  QStringLiteral("recommended"));
         }},
        {"syncConsentIncoming",
         [](const AppLocalizations& t, int n) { return t.syncConsentIncoming(n, QStringLiteral("keys")); }},
        {"syncConsentOutgoing",
         [](const AppLocalizations& t, int n) { return t.syncConsentOutgoing(n, QStringLiteral("keys")); }},
        {"wizardRestoreDoneText",
         [](const AppLocalizations& t, int n) { return t.wizardRestoreDoneText(n); }},
        {"reminderCompostTurnBody",
         [](const AppLocalizations& t, int n) {
             return t.reminderCompostTurnBody(n, QStringLiteral("method"), n);
         }},
        {"reminderRotationTitleMany",
         [](const AppLocalizations& t, int n) {
             return t.reminderRotationTitleMany(QStringLiteral("season"), n);
         }},
        {"reminderRotationGroupLine",
         [](const AppLocalizations& t, int n) {
             return t.reminderRotationGroupLine(QStringLiteral("plot"), n);
         }},
        {"reminderCapacityTitleMany",
         [](const AppLocalizations& t, int n) { return t.reminderCapacityTitleMany(n); }},
        {"eggHistoryHeader", [](const AppLocalizations& t, int n) { return t.eggHistoryHeader(n, n); }},
        {"incubationTrackerLine",
         [](const AppLocalizations& t, int n) {
             return t.incubationTrackerLine(QStringLiteral("kind"), n, QStringLiteral("date"));
         }},
        {"incubationTrackerLineNoDate",
         [](const AppLocalizations& t, int n) {
             return t.incubationTrackerLineNoDate(QStringLiteral("kind"), n);
         }},
        {"plantsPlotTimelineCheckInsight",
         [](const AppLocalizations& t, int n) { return t.plantsPlotTimelineCheckInsight(n); }},
        {"reportsLimitedWeatherData",
         [](const AppLocalizations& t, int n) { return t.reportsLimitedWeatherData(n); }},
        {"backupCountItemsDeviceArent",
         [](const AppLocalizations& t, int n) { return t.backupCountItemsDeviceArent(n); }},
        {"backupCountItemsNotSnapshot",
         [](const AppLocalizations& t, int n) { return t.backupCountItemsNotSnapshot(n); }},
    };
    return messages;
}

TEST(AppLocalizationsTest, OneThingIsNeverCountedInThePlural) {
    for (const char* language : {"en", "ar"}) {
        const auto& table = lookupAppLocalizations(QString::fromLatin1(language));
        for (const auto& m : countedMessages()) {
            const QString seven = m.text(table, 7);
            ASSERT_TRUE(seven.contains(u'7')) << language << ' ' << m.key << ": " << seven.toStdString();
            EXPECT_NE(m.text(table, 1).toStdString(), QString(seven).replace(u'7', u'1').toStdString())
                << language << ' ' << m.key << ": " << m.text(table, 1).toStdString();
            for (int n : {0, 2, 5, 11, 100})
                EXPECT_FALSE(m.text(table, n).contains(u'{')) << language << ' ' << m.key << ' ' << n;
        }
    }
}

// The counts the screens name, at 0, 1, 2, 5, 11 and 100, in English and in Arabic (whose own
// texts take all six forms, and whose English copies take one and other).
TEST(AppLocalizationsTest, CountsTakeTheFormsOfTheirLanguage) {
    const auto supers = [](const AppLocalizations& t, int n) { return t.inspectionSupersAsk(n); };
    const auto inspections = [](const AppLocalizations& t, int n) {
        return t.geneticsBlended(QStringLiteral("40"), n, QStringLiteral("60"));
    };
    const auto hives = [](const AppLocalizations& t, int n) { return t.miteCheckManyTitle(n); };
    const auto mites = [](const AppLocalizations& t, int n) { return t.varroaMites(n); };
    const auto weeks = [](const AppLocalizations& t, int n) { return t.feedNudgeWeeks(n); };
    const auto eggs = [](const AppLocalizations& t, int n) { return t.eggHistoryHeader(n, n); };
    struct Case {
        const char* language;
        std::function<QString(const AppLocalizations&, int)> text;
        std::array<const char*, 6> expected; // at 0, 1, 2, 5, 11, 100
    };
    const std::vector<Case> cases{
        {"en",
         supers,
         {"Update this hive's equipment to 0 supers?", "Update this hive's equipment to 1 super?",
          "Update this hive's equipment to 2 supers?", "Update this hive's equipment to 5 supers?",
          "Update this hive's equipment to 11 supers?", "Update this hive's equipment to 100 supers?"}},
        {"ar",
         supers,
         {"Update this hive's equipment to 0 supers?", "Update this hive's equipment to 1 super?",
          "Update this hive's equipment to 2 supers?", "Update this hive's equipment to 5 supers?",
          "Update this hive's equipment to 11 supers?", "Update this hive's equipment to 100 supers?"}},
        {"en",
         inspections,
         {"Blended: 40% from this queen (0 inspections) · 60% inherited. Inheritance fades as she earns her "
          "own data.",
          "Blended: 40% from this queen (1 inspection) · 60% inherited. Inheritance fades as she earns her "
          "own data.",
          "Blended: 40% from this queen (2 inspections) · 60% inherited. Inheritance fades as she earns her "
          "own data.",
          "Blended: 40% from this queen (5 inspections) · 60% inherited. Inheritance fades as she earns her "
          "own data.",
          "Blended: 40% from this queen (11 inspections) · 60% inherited. Inheritance fades as she earns her "
          "own data.",
          "Blended: 40% from this queen (100 inspections) · 60% inherited. Inheritance fades as she earns "
          "her own "
          "data."}},
        {"en",
         eggs,
         {"0 entries · 0 eggs total", "1 entry · 1 egg total", "2 entries · 2 eggs total",
          "5 entries · 5 eggs total", "11 entries · 11 eggs total", "100 entries · 100 eggs total"}},
        {"en",
         hives,
         {"Check 0 hives for mites", "Check 1 hive for mites", "Check 2 hives for mites",
          "Check 5 hives for mites", "Check 11 hives for mites", "Check 100 hives for mites"}},
        {"ar",
         hives,
         {"افحص 0 خلية بحثًا عن الفاروا", "افحص خلية واحدة بحثًا عن الفاروا", "افحص خليتين بحثًا عن الفاروا",
          "افحص 5 خلايا بحثًا عن الفاروا", "افحص 11 خلية بحثًا عن الفاروا", "افحص 100 خلية بحثًا عن الفاروا"}},
        {"ar", mites, {"0 حلمة", "حلمة واحدة", "حلمتان", "5 حلمات", "11 حلمة", "100 حلمة"}},
        {"ar", weeks, {"0 أسبوع", "أسبوع واحد", "أسبوعان", "5 أسابيع", "11 أسبوعًا", "100 أسبوع"}},
        {"en", weeks, {"0 weeks", "1 week", "2 weeks", "5 weeks", "11 weeks", "100 weeks"}},
    };
    const std::array<int, 6> counts{0, 1, 2, 5, 11, 100};
    for (const auto& c : cases) {
        const auto& table = lookupAppLocalizations(QString::fromLatin1(c.language));
        for (std::size_t i = 0; i < counts.size(); ++i)
            EXPECT_EQ(c.text(table, counts[i]), QString::fromUtf8(c.expected[i]))
                << c.language << ' ' << counts[i];
    }
}

TEST(AppLocalizationsTest, PluralFallbackChain) {
    struct Case {
        const char* locale;
        int count;
        QStringList forms;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"ar", 2, {"few", "other"}, "few"}, // two falls back to few before other
        {"ar", 2, {"one", "other"}, "other"},
        {"ar", 5, {"few", "other"}, "few"},
        {"ar", 12, {"many", "other"}, "many"},
        {"fr", 0, {"zero", "one", "other"}, "zero"}, // the exact-0 form beats the category
        {"fr", 0, {"one", "other"}, "one"},
        {"en", 2, {"two", "other"}, "two"}, // exact 2 even where English has no "two" category
        {"en", 0, {"one", "other"}, "other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageFormat::pluralFormFor(c.locale, c.count, c.forms), QLatin1String(c.expected))
            << c.locale << ' ' << c.count;
}

TEST(AppLocalizationsTest, MessagesWithSeveralPlaceholdersAndSelect) {
    const auto& en = lookupAppLocalizations(QStringLiteral("en"));
    EXPECT_EQ(en.hivesBucketSubtitle("14.06", 0, true),
              QStringLiteral("14.06\" tall · 0 calibration points (uncalibrated)"));
    EXPECT_EQ(en.hivesBucketSubtitle("9.5", 1, false), QStringLiteral("9.5\" tall · 1 calibration point"));
    EXPECT_EQ(en.livestockDewormedCount(2, " this year"), QStringLiteral("Dewormed 2 times this year."));
    EXPECT_EQ(en.settingsAppliedCropsAndVarieties(1, 3), QStringLiteral("Added 1 crop and 3 varieties"));
    EXPECT_EQ(en.biodiversitySyncedObservations("Jan 5", 1, " (offline)"),
              QStringLiteral("Synced Jan 5 — 1 observation cached (offline)."));
    EXPECT_EQ(en.varietyMergeKeeps("Roma"), QStringLiteral("Keeps \"Roma\""));
    EXPECT_EQ(en.wizardRestoreCountLivestock(1), QStringLiteral("1 livestock"));
}

TEST(AppLocalizationsTest, TranslationStateOfTheTables) {
    const auto& ar = lookupAppLocalizations(QStringLiteral("ar"));
    const auto& fr = lookupAppLocalizations(QStringLiteral("fr"));
    const auto& es = lookupAppLocalizations(QStringLiteral("es"));
    EXPECT_EQ(ar.varietyMergeTitle(), QStringLiteral("أصناف مكررة"));
    EXPECT_EQ(ar.settingsTitle(), QStringLiteral("Settings")); // untranslated: the English text
    EXPECT_EQ(fr.settingsTitle(), QStringLiteral("Paramètres"));
    EXPECT_EQ(es.settingsWeekStartMonday(), QStringLiteral("Lunes"));
    EXPECT_EQ(fr.settingsShowHijriDates(), QStringLiteral("Show Hijri dates"));
}

TEST(AppLocalizationsTest, RestoreCountersByTableName) {
    const auto& en = lookupAppLocalizations(QStringLiteral("en"));
    for (const auto& [name, expected] : std::vector<std::pair<QString, QString>>{{"plantings", "2 plantings"},
                                                                                 {"hives", "2 hives"},
                                                                                 {"flocks", "2 flocks"},
                                                                                 {"birds", "2 birds"},
                                                                                 {"livestock", "2 livestock"},
                                                                                 {"reminders", "2 reminders"},
                                                                                 {"photos", "2 photos"}}) {
        const auto counter = en.restoreCountFor(name);
        ASSERT_TRUE(counter) << name.toStdString();
        EXPECT_EQ(counter(2), expected);
    }
    EXPECT_FALSE(en.restoreCountFor("weather_samples"));
}

TEST(AppLocalizationsTest, LookupByLanguageCodeAlone) {
    EXPECT_EQ(lookupAppLocalizations(QLocale("fr_CA")).localeName(), "fr");
    EXPECT_EQ(lookupAppLocalizations(QStringLiteral("es-MX")).localeName(), "es");
    EXPECT_EQ(lookupAppLocalizations(QStringLiteral("ar_EG")).localeName(), "ar");
    try {
        lookupAppLocalizations(QStringLiteral("de_DE"));
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("de_DE"), std::string::npos);
    }
    EXPECT_EQ(AppLocalizations::supportedLanguages(), (QStringList{"ar", "en", "es", "fr"}));
}

// The four tables must hold the same messages, each using exactly the template's placeholders.
TEST(AppLocalizationsTest, TablesHaveTheSameKeysAndPlaceholders) {
    std::vector<std::set<std::string>> keySets;
    const QDir tables((vd::AssetFolder::sourceFolder() + QStringLiteral("/../app/l10n")));
    for (const char* lang : {"ar", "en", "es", "fr"}) {
        // The main table and one table per area folder are merged per language.
        QStringList files{tables.filePath(QStringLiteral("app_%1.json").arg(QLatin1String(lang)))};
        for (const QString& area : tables.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFile::exists(
                    tables.filePath(area + QStringLiteral("/app_%1.json").arg(QLatin1String(lang)))))
                files << tables.filePath(area + QStringLiteral("/app_%1.json").arg(QLatin1String(lang)));
        std::set<std::string> keys;
        for (const QString& path : files) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const auto json = nlohmann::json::parse(file.readAll().toStdString());
            EXPECT_EQ(json.value("@@locale", ""), lang) << path.toStdString();
            for (const auto& [key, value] : json.items())
                if (key[0] != '@')
                    keys.insert(key);
        }
        keySets.push_back(keys);
    }
    for (std::size_t i = 1; i < keySets.size(); ++i)
        EXPECT_EQ(keySets[i], keySets[0]);
    EXPECT_EQ(keySets[0].size(), static_cast<std::size_t>(l10n::kMessageCount));

    for (int t = 0; t < l10n::kTableCount; ++t) {
        for (int m = 0; m < l10n::kMessageCount; ++m) {
            const QString text = QString::fromUtf8(l10n::kMessageTexts[t][m]);
            const auto parsed = MessageFormat::parse(text);
            ASSERT_TRUE(parsed) << l10n::kTableLocales[t] << ' ' << l10n::kMessageKeys[m];
            auto used = parsed->placeholderNames();
            auto declared =
                QString::fromLatin1(l10n::kMessagePlaceholders[m]).split(u',', Qt::SkipEmptyParts);
            used.sort();
            declared.sort();
            EXPECT_EQ(used, declared) << l10n::kTableLocales[t] << ' ' << l10n::kMessageKeys[m];
        }
    }
}

// The program runs on a desktop, on one local network: its texts speak of clicks and this
// computer, not of taps, phones or a Wi-Fi the other computer may not be on.
TEST(AppLocalizationsTest, TheTextsSpeakToADesktop) {
    const QRegularExpression phoneWords(
        QStringLiteral(
            "\\btap(s|ped|ping)? (for|to|on|here)\\b|your phone|\\ba phone\\b|same wi-?fi|over wi-?fi|"
            "pair a new device"),
        QRegularExpression::CaseInsensitiveOption);
    for (int t = 0; t < l10n::kTableCount; ++t)
        for (int m = 0; m < l10n::kMessageCount; ++m) {
            const QString text = QString::fromUtf8(l10n::kMessageTexts[t][m]);
            EXPECT_FALSE(phoneWords.match(text).hasMatch())
                << l10n::kTableLocales[t] << ' ' << l10n::kMessageKeys[m] << ": " << text.toStdString();
        }
}

TEST(MessageFormatTest, RejectsBrokenSyntax) {
    for (const char* broken : {"{count, plural, one{x}}", // no other form
                               "{count, plural, six{x} other{y}}", "{name", "text}",
                               "{count, choice, other{x}}", "{, plural, other{x}}"})
        EXPECT_FALSE(MessageFormat::parse(QString::fromLatin1(broken))) << broken;
    const auto plain = MessageFormat::parse(QStringLiteral("Won't # change"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->format("en", {}), QStringLiteral("Won't # change"));
}

} // namespace
} // namespace vd
