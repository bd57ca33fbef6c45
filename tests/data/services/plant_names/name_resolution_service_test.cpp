#include "data/services/plant_names/name_resolution_service.h"

#include "data/services/inaturalist/inat_fakes.h"
#include "data/tables/crops_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {

struct NameResolutionServiceTestAccess {
    static bool isLatinShape(const QString& name) { return NameResolutionService::_isLatinShape(name); }
    static std::optional<NameResolutionService::Direction> directionFor(const Crop& crop) {
        return NameResolutionService::_directionFor(crop);
    }
};

namespace {

using Direction = NameResolutionService::Direction;

Crop crop(const char* name, std::optional<QString> latin = std::nullopt) {
    Crop c;
    c.name = QString::fromUtf8(name);
    c.latinName = std::move(latin);
    return c;
}

TEST(NameResolutionShapes, LatinShapeAndDirectionFollowTheStoredNames) {
    for (const char* name : {"Solanum lycopersicum", "Brassica oleracea var capitata", "Allium cepa x y"})
        EXPECT_TRUE(NameResolutionServiceTestAccess::isLatinShape(QString::fromUtf8(name))) << name;
    for (const char* name :
         {"Solanum", "Solanum Lycopersicum", "A b c d e", "Tomato", "solanum lycopersicum"})
        EXPECT_FALSE(NameResolutionServiceTestAccess::isLatinShape(QString::fromUtf8(name))) << name;

    struct Case {
        Crop crop;
        std::optional<Direction> direction;
    };
    const std::vector<Case> cases{
        {crop("Solanum lycopersicum"), Direction::latinToCommon},
        {crop("Solanum lycopersicum", QStringLiteral("Solanum lycopersicum")), Direction::latinToCommon},
        {crop("Solanum lycopersicum", QStringLiteral("Solanum esculentum")), std::nullopt},
        {crop("Tomato", QStringLiteral("Solanum lycopersicum")), std::nullopt},
        {crop("Tomato", QStringLiteral("")), Direction::commonToLatin},
        {crop("Tomato"), Direction::commonToLatin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameResolutionServiceTestAccess::directionFor(c.crop), c.direction)
            << c.crop.name.toStdString();
}

class NameResolution : public ::testing::Test {
protected:
    GardenDatabase& db() { return m_db.db(); }
    void answer(const QString& q, const char* body, int status = 200) { m_answers[q] = {status, body}; }
    Crop stored(const QString& id) { return *db().crops().findById(id); }

    ScopedClock m_clock{QDateTime::fromSecsSinceEpoch(1'781'000'000)};
    test::TempDatabase m_db;
    test::InatFakes m_fakes;
    std::map<QString, std::pair<int, QByteArray>> m_answers;

    void SetUp() override {
        m_fakes.handle(QStringLiteral("/taxa"), [this](const test::LocalHttpServer::Request& r) {
            const auto found =
                m_answers.find(r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded));
            if (found == m_answers.end())
                return test::LocalHttpServer::Route{.body = R"({"results":[]})"};
            return test::LocalHttpServer::Route{.status = found->second.first, .body = found->second.second};
        });
    }
};

TEST_F(NameResolution, ExactMatchesFillTheMissingNameAndOthersChangeNothing) {
    test::addPlantCrop(db(), {.id = QStringLiteral("a"), .name = QStringLiteral("Solanum lycopersicum")});
    test::addPlantCrop(db(), {.id = QStringLiteral("b"), .name = QStringLiteral("Basil")});
    test::addPlantCrop(db(), {.id = QStringLiteral("c"), .name = QStringLiteral("Tomato")});
    test::addPlantCrop(db(), {.id = QStringLiteral("d"), .name = QStringLiteral("Kale")});
    test::addPlantCrop(db(), {.id = QStringLiteral("e"), .name = QStringLiteral("Okra")});
    test::addPlantCrop(db(), {.id = QStringLiteral("f"), .name = QStringLiteral("Leek")});
    answer(QStringLiteral("Solanum lycopersicum"),
           R"({"results":[{"id":55,"name":"Solanum lycopersicum","preferred_common_name":"Tomato"}]})");
    answer(QStringLiteral("Basil"),
           R"({"results":[{"id":56,"name":"Ocimum basilicum","preferred_common_name":"basil"}]})");
    answer(
        QStringLiteral("Tomato"),
        R"({"results":[{"id":55,"name":"Solanum lycopersicum","preferred_common_name":"Garden Tomato"}]})");
    answer(QStringLiteral("Kale"), R"({"error":"not found"})", 404);
    answer(QStringLiteral("Okra"), R"({"error":"down"})", 500);
    answer(QStringLiteral("Leek"), "not json");

    NameResolutionService service(db());
    EXPECT_TRUE(service.hasPending());
    EXPECT_EQ(service.fillExactMatches(), 2);

    const Crop tomato = stored(QStringLiteral("a"));
    EXPECT_EQ(tomato.name, QStringLiteral("Tomato"));
    EXPECT_EQ(tomato.latinName, QStringLiteral("Solanum lycopersicum"));
    EXPECT_EQ(tomato.source, SourceKind::api);
    EXPECT_EQ(tomato.sourceRef, QStringLiteral("inat:55"));
    const Crop basil = stored(QStringLiteral("b"));
    EXPECT_EQ(basil.name, QStringLiteral("Basil"));
    EXPECT_EQ(basil.latinName, QStringLiteral("Ocimum basilicum"));
    EXPECT_EQ(basil.source, SourceKind::preset);
    EXPECT_FALSE(stored(QStringLiteral("c")).latinName);
    EXPECT_EQ(m_fakes.count(QStringLiteral("/taxa")), 6);
    EXPECT_EQ(
        m_fakes.server().lastRequest()->query.queryItemValue(QStringLiteral("rank"), QUrl::FullyDecoded),
        QStringLiteral("species,subspecies,variety,genus"));
}

TEST_F(NameResolution, NothingPendingWhenEveryCropHasBothNames) {
    test::addPlantCrop(db(), {.id = QStringLiteral("c"),
                              .name = QStringLiteral("Tomato"),
                              .latinName = QStringLiteral("Solanum lycopersicum")});
    EXPECT_FALSE(NameResolutionService(db()).hasPending());
}

TEST_F(NameResolution, OfflineTheRunAsksOnceAndEndsWithNothingChanged) {
    m_fakes.on(QStringLiteral("/taxa"), {.drop = true});
    for (const char* name : {"Basil", "Kale", "Okra"})
        test::addPlantCrop(db(), {.id = QString::fromUtf8(name), .name = QString::fromUtf8(name)});
    EXPECT_EQ(NameResolutionService(db()).fillExactMatches(), 0);
    EXPECT_LE(m_fakes.total(), 2); // one unanswered request, which Qt tries once more
}

} // namespace
} // namespace vd
