// Checks the advice we ship: the built-in disease and pest tables and the salt, nutrition and
// biologicals files, against each other and against the crop catalogue they advise on.
#include "data/reference/seed_file.h"
#include "data/services/advisories/biologicals_advisor.h"
#include "data/services/advisories/crop_salt_tolerance_service.h"
#include "data/services/advisories/nutrition_service.h"
#include "data/services/advisories/pest_catalogue.h"
#include "data/services/advisories/pest_profiles.h"
#include "data/services/advisories/public/disease_catalogue.h"
#include "platform/asset_folder.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;

// Crop words of advice that no shipped crop carries but users grow and name.
const QStringList kUserCropWords{
    QStringLiteral("quince"),    QStringLiteral("boxwood"),      QStringLiteral("fruit tree"),
    QStringLiteral("hawthorn"),  QStringLiteral("mountain ash"), QStringLiteral("amelanchier"),
    QStringLiteral("hollyhock"), QStringLiteral("orange"),       QStringLiteral("boysenberry"),
};

// The salt entry each shipped crop takes; a crop not listed takes none (buckwheat is no wheat,
// pear and pearl millet no pea, horseradish no radish).
// clang-format off
const std::vector<std::pair<const char*, const char*>> kReviewedSaltKeys{
    {"Tomato", "tomato"},
    {"Eggplant", "eggplant"},
    {"Sweet pepper", "pepper"},
    {"Hot pepper", "pepper"},
    {"Tabasco pepper", "pepper"},
    {"Litchi tomato", "tomato"},
    {"Potato", "potato"},
    {"Sweet potato", "sweet potato"},
    {"Cucumber", "cucumber"},
    {"Armenian cucumber", "cucumber"},
    {"Melon", "cantaloupe"},
    {"Summer squash", "zucchini"},
    {"Winter squash", "squash"},
    {"Squash (moschata)", "squash"},
    {"Sweet corn", "sweet corn"},
    {"Bush bean", "bean"},
    {"Pole bean", "bean"},
    {"Lima bean", "bean"},
    {"Runner bean", "bean"},
    {"Adzuki bean", "bean"},
    {"Mung bean", "mung bean"},
    {"Tepary bean", "bean"},
    {"Yardlong bean", "bean"},
    {"Winged bean", "bean"},
    {"Hyacinth bean", "bean"},
    {"Cowpea (southern pea)", "cowpea"},
    {"Peanut", "peanut"},
    {"Edamame", "soybean"},
    {"Fava bean", "fava bean"},
    {"Pigeon pea", "pea"},
    {"Pea", "pea"},
    {"Broccoli", "broccoli"},
    {"Chinese broccoli (gai lan)", "broccoli"},
    {"Cabbage", "cabbage"},
    {"Savoy cabbage", "cabbage"},
    {"Napa cabbage", "cabbage"},
    {"Turnip", "turnip"},
    {"Komatsuna", "spinach"},
    {"Radish", "radish"},
    {"Lettuce", "lettuce"},
    {"Celtuce", "lettuce"},
    {"Artichoke", "artichoke"},
    {"Spinach", "spinach"},
    {"Malabar spinach", "spinach"},
    {"New Zealand spinach", "spinach"},
    {"Beet", "beet"},
    {"Orach", "spinach"},
    {"Amaranth (leaf)", "spinach"},
    {"Carrot", "carrot"},
    {"Celery", "celery"},
    {"Onion", "onion"},
    {"Garlic", "garlic"},
    {"Softneck garlic", "garlic"},
    {"Serpent garlic", "garlic"},
    {"Elephant garlic", "garlic"},
    {"Scallion", "onion"},
    {"Peach", "peach"},
    {"Plum / pluot", "plum"},
    {"Apricot", "apricot"},
    {"Citrus (yuzu / satsuma)", "citrus"},
    {"Strawberry", "strawberry"},
    {"Blackberry", "blackberry"},
    {"Grape", "grape"},
    {"Asparagus", "asparagus"},
    {"Date palm", "date palm"},
    {"Guava", "guava"},
    {"Loquat", "plum"},
    {"Almond", "almond"},
    {"Sunflower", "sunflower"},
    {"Tithonia (mexican sunflower)", "sunflower"},
    {"Sweet pea", "pea"},
    {"Purple prairie clover", "clover"},
    {"Wheat", "wheat"},
    {"Barley", "barley"},
    {"Rye (grain)", "rye"},
    {"Sorghum", "sorghum"},
    {"Rice", "rice"},
    {"Field corn", "corn"},
    {"Cotton", "cotton"},
    {"Flax", "flax"},
    {"Crimson clover", "clover"},
    {"Clover (repens)", "clover"},
    {"Hairy vetch", "vetch"},
    {"Vetch", "vetch"},
    {"Cereal rye (cover)", "rye"},
    {"Sorghum-sudangrass", "sudangrass"},
    {"Alfalfa", "alfalfa"},
    {"Tall fescue", "tall fescue"},
    {"Bermudagrass", "bermudagrass"},
    {"Sugarcane", "sugarcane"},
    {"Jerusalem artichoke", "artichoke"},
};
const std::vector<std::tuple<const char*, const char*, const char*>> kReviewedBiologicals{
    {"Tomato", "am-fungi", "bacillus-qst713 bacillus-d747 streptomyces-lydicus trichoderma-t22 gliocladium streptomyces-k61 reynoutria"},
    {"Eggplant", "am-fungi", "bacillus-qst713"},
    {"Sweet pepper", "am-fungi", "bacillus-qst713 bacillus-d747 streptomyces-lydicus trichoderma-t22 gliocladium streptomyces-k61 reynoutria"},
    {"Hot pepper", "am-fungi", "bacillus-qst713 bacillus-d747 streptomyces-lydicus trichoderma-t22 gliocladium streptomyces-k61 reynoutria"},
    {"Tabasco pepper", "am-fungi", "bacillus-qst713 bacillus-d747 streptomyces-lydicus trichoderma-t22 gliocladium streptomyces-k61 reynoutria"},
    {"Ground cherry", "am-fungi", ""},
    {"Litchi tomato", "am-fungi", "bacillus-qst713 bacillus-d747 streptomyces-lydicus trichoderma-t22 gliocladium streptomyces-k61 reynoutria"},
    {"Potato", "am-fungi", "bacillus-qst713 bacillus-d747 coniothyrium"},
    {"Sweet potato", "am-fungi", "bacillus-qst713 bacillus-d747 coniothyrium"},
    {"Cucumber", "am-fungi", "bacillus-qst713 bacillus-d747 streptomyces-lydicus trichoderma-t22 gliocladium streptomyces-k61 reynoutria bacillus-pumilus ampelomyces"},
    {"Armenian cucumber", "am-fungi", "bacillus-qst713 bacillus-d747 streptomyces-lydicus trichoderma-t22 gliocladium streptomyces-k61 reynoutria bacillus-pumilus ampelomyces"},
    {"Bitter melon", "am-fungi", "bacillus-qst713 trichoderma-t22 reynoutria bacillus-pumilus ampelomyces"},
    {"Melon", "am-fungi", "bacillus-qst713 trichoderma-t22 reynoutria bacillus-pumilus ampelomyces"},
    {"Watermelon", "am-fungi", "bacillus-qst713 reynoutria ampelomyces"},
    {"Jelly melon", "am-fungi", "bacillus-qst713 trichoderma-t22 reynoutria bacillus-pumilus ampelomyces"},
    {"Summer squash", "am-fungi", "bacillus-qst713 bacillus-d747 reynoutria bacillus-pumilus ampelomyces"},
    {"Winter squash", "am-fungi", "bacillus-qst713 bacillus-d747 reynoutria bacillus-pumilus ampelomyces"},
    {"Squash (moschata)", "am-fungi", "bacillus-qst713 bacillus-d747 reynoutria bacillus-pumilus ampelomyces"},
    {"Pumpkin", "am-fungi", "bacillus-qst713 reynoutria bacillus-pumilus ampelomyces"},
    {"Wax gourd (winter melon)", "am-fungi", "bacillus-qst713 trichoderma-t22 reynoutria bacillus-pumilus ampelomyces"},
    {"Sweet corn", "am-fungi azospirillum", ""},
    {"Bush bean", "rhizobium-bean", "bacillus-qst713 trichoderma-t22 coniothyrium bacillus-pumilus"},
    {"Pole bean", "rhizobium-bean", "bacillus-qst713 trichoderma-t22 coniothyrium bacillus-pumilus"},
    {"Lima bean", "bradyrhizobium-cowpea", "bacillus-qst713 trichoderma-t22 coniothyrium bacillus-pumilus"},
    {"Runner bean", "rhizobium-bean", "bacillus-qst713 trichoderma-t22 coniothyrium bacillus-pumilus"},
    {"Adzuki bean", "bradyrhizobium-cowpea", "bacillus-qst713 trichoderma-t22 coniothyrium bacillus-pumilus"},
    {"Mung bean", "bradyrhizobium-cowpea", "bacillus-qst713 trichoderma-t22 coniothyrium bacillus-pumilus"},
    {"Tepary bean", "rhizobium-bean", "bacillus-qst713 trichoderma-t22 coniothyrium bacillus-pumilus"},
    {"Yardlong bean", "bradyrhizobium-cowpea", "bacillus-qst713 trichoderma-t22 coniothyrium bacillus-pumilus"},
    {"Winged bean", "bradyrhizobium-cowpea", "bacillus-qst713 trichoderma-t22 coniothyrium bacillus-pumilus"},
    {"Hyacinth bean", "bradyrhizobium-cowpea", "bacillus-qst713 trichoderma-t22 coniothyrium bacillus-pumilus"},
    {"Cowpea (southern pea)", "bradyrhizobium-cowpea", "coniothyrium"},
    {"Peanut", "bradyrhizobium-cowpea", ""},
    {"Edamame", "bradyrhizobium-soy", ""},
    {"Chickpea", "mesorhizobium-chickpea", ""},
    {"Lentil", "rhizobium-pea", ""},
    {"Fava bean", "rhizobium-pea", "bacillus-qst713 trichoderma-t22 coniothyrium bacillus-pumilus"},
    {"Pigeon pea", "bradyrhizobium-cowpea", "coniothyrium"},
    {"Pea", "rhizobium-pea", "coniothyrium"},
    {"Lettuce", "am-fungi", "bacillus-qst713 bacillus-d747 streptomyces-lydicus trichoderma-t22 gliocladium coniothyrium"},
    {"Spinach", "", "bacillus-d747 streptomyces-lydicus"},
    {"Malabar spinach", "", "bacillus-d747 streptomyces-lydicus"},
    {"New Zealand spinach", "", "bacillus-d747 streptomyces-lydicus"},
    {"Carrot", "am-fungi", "streptomyces-k61 coniothyrium"},
    {"Onion", "am-fungi", "bacillus-d747"},
    {"Garlic", "am-fungi", ""},
    {"Softneck garlic", "am-fungi", ""},
    {"Serpent garlic", "am-fungi", ""},
    {"Elephant garlic", "am-fungi", ""},
    {"Leek", "am-fungi", ""},
    {"Basil", "am-fungi", "bacillus-qst713 streptomyces-lydicus trichoderma-t22 gliocladium streptomyces-k61 bacillus-pumilus"},
    {"African blue basil", "am-fungi", "bacillus-qst713 streptomyces-lydicus trichoderma-t22 gliocladium streptomyces-k61 bacillus-pumilus"},
    {"Holy basil (tulsi)", "am-fungi", "bacillus-qst713 streptomyces-lydicus trichoderma-t22 gliocladium streptomyces-k61 bacillus-pumilus"},
    {"Apple", "am-fungi", "bacillus-qst713 aureobasidium ampelomyces"},
    {"Pear", "am-fungi", "bacillus-qst713 aureobasidium"},
    {"Asian pear", "am-fungi", "bacillus-qst713 aureobasidium"},
    {"Peach", "am-fungi", ""},
    {"Plum / pluot", "am-fungi", ""},
    {"Cherry", "am-fungi", ""},
    {"Fig", "am-fungi", ""},
    {"Citrus (yuzu / satsuma)", "am-fungi", ""},
    {"Strawberry", "am-fungi", "bacillus-qst713 bacillus-d747 streptomyces-lydicus trichoderma-t22 gliocladium reynoutria ampelomyces"},
    {"Grape", "am-fungi", "bacillus-qst713 bacillus-d747 reynoutria bacillus-pumilus ampelomyces"},
    {"Asparagus", "am-fungi", ""},
    {"Olive", "am-fungi", ""},
    {"Pecan", "ecto-fungi", ""},
    {"Hazelnut", "ecto-fungi", ""},
    {"Chestnut", "ecto-fungi", ""},
    {"Rose", "am-fungi", "bacillus-qst713 streptomyces-lydicus reynoutria ampelomyces"},
    {"Sweet pea", "rhizobium-pea", "coniothyrium"},
    {"Purple prairie clover", "rhizobium-clover", ""},
    {"Wheat", "azospirillum", ""},
    {"Pearl millet", "azospirillum", ""},
    {"Sorghum", "azospirillum", ""},
    {"Rice", "azospirillum", ""},
    {"Field corn", "am-fungi azospirillum", ""},
    {"Crimson clover", "rhizobium-clover", ""},
    {"Clover (repens)", "rhizobium-clover", ""},
    {"Hairy vetch", "rhizobium-pea", ""},
    {"Vetch", "rhizobium-pea", ""},
    {"Sunn hemp", "bradyrhizobium-cowpea", ""},
    {"Sorghum-sudangrass", "azospirillum", ""},
    {"Alfalfa", "sinorhizobium-alfalfa", ""},
    {"Oak", "ecto-fungi", ""},
};
// clang-format on

struct ShippedCrop {
    QString name;
    QStringList aliases;
};

class ShippedAdvice : public ::testing::Test {
protected:
    static const std::vector<ShippedCrop>& crops() {
        static const std::vector<ShippedCrop> all = [] {
            ScopedAssetRoot root(AssetFolder::sourceFolder());
            const Json top = seed_file::loadObject(QStringLiteral("assets/seed/crops.json"));
            std::vector<ShippedCrop> out;
            for (const auto& c : top.at("crops")) {
                ShippedCrop crop{seed_file::text(c.at("name")), {}};
                if (c.contains("also_known_as") && c.at("also_known_as").is_string())
                    for (const QString& a : seed_file::text(c.at("also_known_as")).split(u','))
                        crop.aliases << a.trimmed();
                out.push_back(crop);
            }
            return out;
        }();
        return all;
    }
    // Names and aliases, lower case.
    static QStringList cropWords() {
        QStringList out;
        for (const auto& c : crops()) {
            out << c.name.toLower();
            for (const QString& a : c.aliases)
                out << a.toLower();
        }
        return out;
    }
    // A word reaches a crop when one contains the other, the rule of the disease and salt lookups.
    static bool reachesByContaining(const QString& word) {
        if (kUserCropWords.contains(word))
            return true;
        const QStringList words = cropWords();
        return std::any_of(words.begin(), words.end(),
                           [&](const QString& c) { return c.contains(word) || word.contains(c); });
    }
    static int sentences(const QString& text) {
        static const QRegularExpression end(QStringLiteral("[.!?](\\s|$)"));
        return static_cast<int>(text.count(end));
    }
    ScopedAssetRoot m_root{AssetFolder::sourceFolder()};
};

TEST_F(ShippedAdvice, DiseaseEntriesAreWellFormedAndWithinTheirSentenceCounts) {
    static const QRegularExpression idForm(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)+$"));
    static const QRegularExpression slugForm(QStringLiteral("^([a-z0-9]+(-[a-z0-9]+)*)?$"));
    const QString site = QString::fromLatin1(kDiseaseFactSheetSite) + u'/';
    QSet<QString> ids;
    ASSERT_EQ(diseaseCatalogue().size(), 72u);
    for (const auto& e : diseaseCatalogue()) {
        const std::string id = e.id.toStdString();
        EXPECT_TRUE(idForm.match(e.id).hasMatch()) << id;
        EXPECT_FALSE(ids.contains(e.id)) << id;
        ids.insert(e.id);
        EXPECT_FALSE(e.commonName.isEmpty()) << id;
        if (e.eppoCode) {
            EXPECT_EQ(*e.eppoCode, e.eppoCode->toUpper()) << id;
        }
        EXPECT_TRUE(e.sourceUrl.startsWith(site)) << id;
        EXPECT_TRUE(slugForm.match(e.sourceUrl.mid(site.size())).hasMatch()) << id;
        EXPECT_EQ(e.leadDays, 14) << id;
        if (e.peakMonths) {
            EXPECT_FALSE(e.peakMonths->empty()) << id;
            for (int m : *e.peakMonths)
                EXPECT_TRUE(m >= 1 && m <= 12) << id;
        }
        const std::vector<std::tuple<const QStringList*, int, int>> ranges{
            {&e.symptoms, 1, 3},
            {&e.culturalControls, 1, 4},
            {&e.organicTreatments, 0, 3},
            {&e.conventionalTreatments, 0, 2},
        };
        for (const auto& [list, low, high] : ranges) {
            EXPECT_GE(list->size(), low) << id;
            EXPECT_LE(list->size(), high) << id;
            for (const QString& s : *list) {
                EXPECT_GE(sentences(s), 1) << id << ": " << s.toStdString();
                EXPECT_LE(sentences(s), 2) << id << ": " << s.toStdString();
            }
        }
        for (const QString& host : e.hostCrops) {
            EXPECT_EQ(host, host.toLower()) << id;
            EXPECT_TRUE(reachesByContaining(host)) << id << " host " << host.toStdString();
        }
    }
}

TEST_F(ShippedAdvice, VirusesAndDisordersGetNoSprays) {
    for (const char* id : {"tomato-blossom-end-rot", "general-mosaic-virus", "tomato-spotted-wilt-virus",
                           "bean-common-mosaic", "rose-rosette-virus", "carrot-aster-yellows"}) {
        const auto* e = findDisease(QString::fromLatin1(id));
        ASSERT_NE(e, nullptr) << id;
        EXPECT_TRUE(e->organicTreatments.isEmpty()) << id;
        EXPECT_TRUE(e->conventionalTreatments.isEmpty()) << id;
    }
}

TEST_F(ShippedAdvice, PestTablesAreConsistent) {
    QSet<qint64> taxa;
    for (const auto& p : pestCatalogue()) {
        EXPECT_GT(p.taxonId, 0);
        EXPECT_FALSE(taxa.contains(p.taxonId)) << p.taxonId;
        taxa.insert(p.taxonId);
        EXPECT_TRUE(
            (QStringList{QStringLiteral("Insecta"), QStringLiteral("Arachnida"), QStringLiteral("Mollusca")})
                .contains(p.taxonClass))
            << p.name.toStdString();
        if (p.carriesDiseaseId) {
            EXPECT_NE(findDisease(*p.carriesDiseaseId), nullptr) << p.name.toStdString();
        }
        for (const QString& host : p.hostCrops)
            EXPECT_TRUE(reachesByContaining(host)) << p.name.toStdString() << " host " << host.toStdString();
    }
    QSet<QString> names;
    for (const auto& p : pestProfiles()) {
        const std::string name = p.commonName.toStdString();
        EXPECT_FALSE(names.contains(p.commonName)) << name;
        names.insert(p.commonName);
        EXPECT_FALSE(p.latinNames.isEmpty()) << name;
        EXPECT_GE(sentences(p.advice), 3) << name;
        EXPECT_LE(sentences(p.advice), 6) << name;
        const QHash<QString, QString> sites{
            {QStringLiteral("UC IPM"), QStringLiteral("https://ipm.ucanr.edu/")},
            {QStringLiteral("Penn State Extension"), QStringLiteral("https://extension.psu.edu/")},
            {QStringLiteral("Cornell IPM"), QStringLiteral("https://cals.cornell.edu/")},
            {QStringLiteral("UGA Extension"), QStringLiteral("https://extension.uga.edu/")},
            {QStringLiteral("NC State Extension"), QStringLiteral("https://content.ces.ncsu.edu/")},
            {QStringLiteral("CABI"), QStringLiteral("https://www.cabidigitallibrary.org/")},
            {QStringLiteral("Dhofar University"), QStringLiteral("https://www.du.edu.om/")},
        };
        ASSERT_TRUE(sites.contains(p.sourceName)) << name;
        EXPECT_TRUE(p.sourceUrl.startsWith(sites.value(p.sourceName)))
            << name << ": page of another publisher";
        for (const QString& host : p.hostCrops) {
            EXPECT_EQ(host, host.toLower()) << name;
            EXPECT_TRUE(reachesByContaining(host)) << name << " host " << host.toStdString();
        }
    }
}

TEST_F(ShippedAdvice, SaltTableIsPlausibleAndEveryKeyReachesACrop) {
    const Json top = seed_file::loadObject(QString::fromLatin1(CropSaltToleranceService::kFile));
    const QStringList ratings{QStringLiteral("sensitive"), QStringLiteral("moderatelySensitive"),
                              QStringLiteral("moderatelyTolerant"), QStringLiteral("tolerant")};
    for (const auto& [key, value] : top.at("crops").items()) {
        const QString k = QString::fromStdString(key);
        EXPECT_FALSE(k.trimmed().isEmpty()) << "an empty key would match every crop";
        EXPECT_EQ(k, k.toLower().trimmed()) << key;
        const double threshold = value.at("eceThreshold").get<double>();
        EXPECT_TRUE(threshold >= 0.5 && threshold <= 12) << key;
        if (value.contains("slopePctPerDsm") && !value.at("slopePctPerDsm").is_null()) {
            const double slope = value.at("slopePctPerDsm").get<double>();
            EXPECT_TRUE(slope >= 1 && slope <= 35) << key;
        }
        EXPECT_TRUE(ratings.contains(seed_file::text(value.at("rating")))) << key;
        EXPECT_TRUE(reachesByContaining(k)) << key;
    }
}

TEST_F(ShippedAdvice, EachShippedCropTakesItsReviewedSaltEntry) {
    const Json top = seed_file::loadObject(QString::fromLatin1(CropSaltToleranceService::kFile));
    QHash<QString, QString> reviewed;
    for (const auto& [name, key] : kReviewedSaltKeys)
        reviewed.insert(QString::fromUtf8(name), QString::fromLatin1(key));
    CropSaltToleranceService salt;
    for (const auto& crop : crops()) {
        const auto found = salt.forCrop(crop.name, crop.aliases);
        const auto it = reviewed.constFind(crop.name);
        ASSERT_EQ(found.has_value(), it != reviewed.constEnd()) << crop.name.toStdString();
        if (!found)
            continue;
        const auto& entry = top.at("crops").at(it->toStdString());
        EXPECT_DOUBLE_EQ(found->eceThreshold, entry.at("eceThreshold").get<double>())
            << crop.name.toStdString();
        EXPECT_EQ(found->rating, seed_file::text(entry.at("rating"))) << crop.name.toStdString();
    }
}

TEST_F(ShippedAdvice, BiologicalsAreWellFormedAndReachShippedCrops) {
    const Json top = seed_file::loadObject(QString::fromLatin1(BiologicalsAdvisor::kFile));
    QSet<QString> ids;
    for (const char* list : {"biocontrol_pesticides", "soil_inoculants", "biofungicides"}) {
        for (const auto& e : top.at(list)) {
            const QString id = seed_file::text(e.at("id"));
            EXPECT_FALSE(ids.contains(id)) << id.toStdString();
            ids.insert(id);
            if (e.contains("target_pest_keywords")) {
                for (const auto& k : e.at("target_pest_keywords"))
                    EXPECT_FALSE(seed_file::text(k).isEmpty())
                        << id.toStdString() << ": would match every pest";
            }
            if (e.contains("target_crops"))
                for (const auto& t : e.at("target_crops")) {
                    const QString target = seed_file::text(t).toLower();
                    const QStringList words = cropWords();
                    const bool reaches = kUserCropWords.contains(target) ||
                                         std::any_of(words.begin(), words.end(), [&](const QString& w) {
                                             return BiologicalsAdvisor::matchScore(w, {target}) > 0;
                                         });
                    EXPECT_TRUE(reaches) << id.toStdString() << " target " << target.toStdString();
                }
        }
    }
    BiologicalsAdvisor advisor;
    EXPECT_FALSE(advisor.biocontrolsForPest(QStringLiteral("Squash vine borer")).empty());
}

TEST_F(ShippedAdvice, EachShippedCropTakesItsReviewedBiologicals) {
    QHash<QString, std::pair<QString, QString>> reviewed;
    for (const auto& [name, inoculants, biofungicides] : kReviewedBiologicals)
        reviewed.insert(QString::fromUtf8(name),
                        {QString::fromLatin1(inoculants), QString::fromLatin1(biofungicides)});
    BiologicalsAdvisor advisor;
    for (const auto& crop : crops()) {
        const auto found = advisor.forCrop(crop.name);
        QStringList inoculants, biofungicides;
        for (const auto& e : found.inoculants)
            inoculants << e.id;
        for (const auto& e : found.biofungicides)
            biofungicides << e.id;
        const auto expected = reviewed.value(crop.name);
        EXPECT_EQ(inoculants.join(u' '), expected.first) << crop.name.toStdString();
        EXPECT_EQ(biofungicides.join(u' '), expected.second) << crop.name.toStdString();
    }
}

TEST_F(ShippedAdvice, NutritionIsKeyedByShippedNamesWithPlausibleFigures) {
    const QStringList cardKeys{
        QStringLiteral("energy_kcal"),   QStringLiteral("carbs_g"),      QStringLiteral("protein_g"),
        QStringLiteral("fat_g"),         QStringLiteral("fiber_g"),      QStringLiteral("sugars_g"),
        QStringLiteral("vitamin_c_mg"),  QStringLiteral("vitamin_a_iu"), QStringLiteral("folate_ug"),
        QStringLiteral("potassium_mg"),  QStringLiteral("calcium_mg"),   QStringLiteral("magnesium_mg"),
        QStringLiteral("phosphorus_mg"), QStringLiteral("iron_mg"),      QStringLiteral("zinc_mg"),
    };
    QSet<QString> names;
    for (const auto& c : crops())
        names.insert(c.name);
    const auto all = NutritionService::all();
    EXPECT_GE(all.size(), 80);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const std::string name = it.key().toStdString();
        EXPECT_TRUE(names.contains(it.key())) << name << " is not a shipped crop name";
        EXPECT_GT(it->fdcId, 100000) << name;
        EXPECT_FALSE(it->matchedDescription.isEmpty()) << name;
        for (const auto& [key, amount] : it->nutrients) {
            EXPECT_TRUE(cardKeys.contains(key)) << name << " " << key.toStdString();
            EXPECT_GE(amount, 0) << name << " " << key.toStdString();
        }
        const double carbs = it->value(QStringLiteral("carbs_g")).value_or(0);
        const double protein = it->value(QStringLiteral("protein_g")).value_or(0);
        const double fat = it->value(QStringLiteral("fat_g")).value_or(0);
        EXPECT_LE(carbs + protein + fat, 100) << name;
        EXPECT_LE(it->value(QStringLiteral("fiber_g")).value_or(0), carbs + 0.5) << name;
        EXPECT_LE(it->value(QStringLiteral("sugars_g")).value_or(0), carbs + 0.5) << name;
        if (const auto kcal = it->value(QStringLiteral("energy_kcal"))) {
            // Atwater factors; food-specific factors and fibre keep real figures within this band.
            const double estimate = 4 * carbs + 4 * protein + 9 * fat;
            EXPECT_NEAR(*kcal, estimate, std::max(12.0, estimate * 0.3)) << name;
        }
        EXPECT_LE(it->value(QStringLiteral("potassium_mg")).value_or(0), 2000) << name;
        EXPECT_LE(it->value(QStringLiteral("iron_mg")).value_or(0), 20) << name;
        EXPECT_LE(it->value(QStringLiteral("zinc_mg")).value_or(0), 10) << name;
        EXPECT_LE(it->value(QStringLiteral("vitamin_c_mg")).value_or(0), 250) << name;
    }
}

} // namespace
} // namespace vd
