#include "data/services/plant_names/crop_name_suggestions.h"

#include "data/services/inaturalist/inat_fakes.h"
#include "data/services/plant_names/name_resolution_service.h"
#include "platform/http_client.h"
#include "support/plant_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using Direction = NameResolutionService::Direction;

class CropNameSuggestionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_fakes.handle(QStringLiteral("/taxa"), [this](const test::LocalHttpServer::Request& r) {
            const auto found =
                m_answers.find(r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded));
            if (found == m_answers.end())
                return test::LocalHttpServer::Route{.body = R"({"results":[]})"};
            return found->second;
        });
    }
    GardenDatabase& db() { return m_db.db(); }
    void crop(const char* id, const char* name, std::optional<QString> latin = std::nullopt) {
        test::addPlantCrop(
            db(), {.id = QString::fromUtf8(id), .name = QString::fromUtf8(name), .latinName = latin});
    }
    CropNameSuggestion lookUp(const QString& id) {
        for (const CropNameSuggestion& row : CropNameSuggestions::scan(db()))
            if (row.crop.id == id) {
                HttpClient client(NameResolutionService::defaultOptions());
                return CropNameSuggestions::lookUp(client, row);
            }
        ADD_FAILURE() << "no row for " << id.toStdString();
        return {};
    }

    test::TempDatabase m_db;
    test::InatFakes m_fakes;
    std::map<QString, test::LocalHttpServer::Route> m_answers;
};

TEST_F(CropNameSuggestionsTest, TheScanTakesCropsWithANameToFind) {
    crop("a", "Solanum lycopersicum");
    crop("b", "Solanum lycopersicum", QStringLiteral("Solanum lycopersicum"));
    crop("c", "Solanum lycopersicum", QStringLiteral("Solanum esculentum"));
    crop("d", "Tomato", QStringLiteral("  "));
    crop("e", "Tomato", QStringLiteral("Solanum lycopersicum"));
    crop("f", "Sweet potato");
    std::map<QString, Direction> found;
    for (const CropNameSuggestion& row : CropNameSuggestions::scan(db())) {
        found[row.crop.id] = row.direction;
        EXPECT_FALSE(row.selected);
    }
    const std::map<QString, Direction> expected{{QStringLiteral("a"), Direction::latinToCommon},
                                                {QStringLiteral("b"), Direction::latinToCommon},
                                                {QStringLiteral("d"), Direction::commonToLatin},
                                                {QStringLiteral("f"), Direction::latinToCommon}};
    EXPECT_EQ(found, expected);
}

TEST_F(CropNameSuggestionsTest, EachAnswerGivesASuggestionOrSaysWhyNot) {
    const struct {
        const char* name;
        std::optional<QString> latin;
        test::LocalHttpServer::Route answer;
        std::optional<QString> proposed;
        std::optional<QString> note;
    } cases[] = {
        {"Solanum lycopersicum",
         std::nullopt,
         {.body = R"({"results":[{"name":"Solanum lycopersicum","preferred_common_name":" Tomato "}]})"},
         QStringLiteral("Tomato"),
         std::nullopt},
        {"Basil",
         std::nullopt,
         {.body = R"({"results":[{"name":"Ocimum basilicum"}]})"},
         QStringLiteral("Ocimum basilicum"),
         std::nullopt},
        {"Allium cepa",
         std::nullopt,
         {.body = R"({"results":[{"name":"Allium cepa"}]})"},
         std::nullopt,
         QStringLiteral("No common name on file at iNat")},
        {"Kale",
         std::nullopt,
         {.status = 404, .body = R"({"error":"gone"})"},
         std::nullopt,
         QStringLiteral("No iNat match")},
        {"Okra",
         std::nullopt,
         {.status = 500, .body = R"({"error":"down"})"},
         std::nullopt,
         QStringLiteral("No iNat match")},
        {"Leek",
         std::nullopt,
         {.body = R"({"results":[7]})"},
         std::nullopt,
         QStringLiteral("Unexpected response shape")},
        {"Chard",
         std::nullopt,
         {.body = R"({"results":[{"preferred_common_name":"Chard"}]})"},
         std::nullopt,
         QStringLiteral("No scientific name returned")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QStringLiteral("c%1").arg(++n);
        crop(id.toUtf8().constData(), c.name, c.latin);
        m_answers[QString::fromUtf8(c.name)] = c.answer;
        const CropNameSuggestion row = lookUp(id);
        EXPECT_EQ(row.proposed, c.proposed);
        EXPECT_EQ(row.note, c.note);
        EXPECT_EQ(row.selected, c.proposed.has_value());
    }
}

TEST_F(CropNameSuggestionsTest, AnUnreachableServiceIsTheRowsNote) {
    m_fakes.on(QStringLiteral("/taxa"), {.drop = true});
    crop("k", "Kale");
    const CropNameSuggestion row = lookUp(QStringLiteral("k"));
    EXPECT_FALSE(row.hasSuggestion());
    ASSERT_TRUE(row.note);
    EXPECT_TRUE(row.note->startsWith(QStringLiteral("Lookup failed: "))) << row.note->toStdString();
}

TEST_F(CropNameSuggestionsTest, ApplyingWritesOnlyTheTickedRows) {
    crop("a", " Allium porrum ");
    crop("b", "Basil");
    crop("c", "Chard");
    m_answers[QStringLiteral("Allium porrum")] = {.body =
                                                      R"({"results":[{"preferred_common_name":"Leek"}]})"};
    m_answers[QStringLiteral("Basil")] = {.body = R"({"results":[{"name":"Ocimum basilicum"}]})"};
    m_answers[QStringLiteral("Chard")] = {.body = R"({"results":[{"name":"Beta vulgaris"}]})"};
    std::vector<CropNameSuggestion> rows{lookUp(QStringLiteral("a")), lookUp(QStringLiteral("b")),
                                         lookUp(QStringLiteral("c"))};
    rows[2].selected = false;
    EXPECT_EQ(CropNameSuggestions::apply(db(), rows), 2);
    const Crop leek = *db().crops().findById(QStringLiteral("a"));
    EXPECT_EQ(leek.name, QStringLiteral("Leek"));
    // No "name" in the answer: the old trimmed name becomes the Latin one.
    EXPECT_EQ(leek.latinName, QStringLiteral("Allium porrum"));
    const Crop basil = *db().crops().findById(QStringLiteral("b"));
    EXPECT_EQ(basil.name, QStringLiteral("Basil"));
    EXPECT_EQ(basil.latinName, QStringLiteral("Ocimum basilicum"));
    EXPECT_FALSE(db().crops().findById(QStringLiteral("c"))->latinName);
}

} // namespace
} // namespace vd
