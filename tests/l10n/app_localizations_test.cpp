#include "l10n/app_localizations.h"
#include "platform/asset_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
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
