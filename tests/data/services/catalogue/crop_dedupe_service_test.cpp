#include "data/services/catalogue/crop_dedupe_service.h"

#include "data/services/plants/public/catalogue_matches.h"
#include "support/catalogue_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Canned answers; records what it was asked.
class CannedPresenter : public DedupePresenter {
public:
    bool alive = true;
    bool goneAfterAsking = false;
    std::optional<bool> answer;
    QStringList asked;

    bool mounted() const override { return alive; }
    std::optional<bool> askCrop(const QString& typed, const Crop& existing) override {
        return ask(typed + QStringLiteral(" ~ ") + existing.name);
    }
    std::optional<bool> askVariety(const QString& typed, const Variety& existing) override {
        return ask(typed + QStringLiteral(" ~ ") + existing.name);
    }

private:
    std::optional<bool> ask(const QString& what) {
        asked << what;
        if (goneAfterAsking)
            alive = false;
        return answer;
    }
};

class CropDedupe : public ::testing::Test {
protected:
    CropDedupe() {
        test::addCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        test::addCrop(db(), {.id = QStringLiteral("bas"), .name = QStringLiteral("Basil")});
        for (const auto& [id, name, isDefault] :
             std::vector<std::tuple<const char*, const char*, bool>>{{"tom-u", "Unspecified", true},
                                                                     {"tom-cp", "Cherokee Purple", false},
                                                                     {"tom-roma", "Roma", false},
                                                                     {"tom-cel", "Celebrity", false}})
            test::addVariety(db(), {.id = QString::fromLatin1(id),
                                    .cropId = QStringLiteral("tom"),
                                    .name = QString::fromLatin1(name),
                                    .isDefault = isDefault});
    }
    GardenDatabase& db() { return m_db.db(); }
    CropDedupeService service() {
        return CropDedupeService(db(), [this] { return QStringLiteral("new-%1").arg(++m_ids); });
    }
    std::int64_t varieties() { return test::countOf(db(), QStringLiteral("SELECT COUNT(*) FROM varieties")); }
    std::int64_t crops() { return test::countOf(db(), QStringLiteral("SELECT COUNT(*) FROM crops")); }

    test::TempDatabase m_db;
    int m_ids = 0;
};

TEST(NameSimilarity, ScoresOneMinusEditsOverTheLongerName) {
    struct Case {
        const char* a;
        const char* b;
        double expected;
    };
    for (const Case& c : std::vector<Case>{{"cherokee purple", "cherokee purpel", 0.8667},
                                           {"roma", "romas", 0.8},
                                           {"celebrity", "celebrities", 0.7273},
                                           {"same", "same", 1.0},
                                           {"", "x", 0.0}})
        EXPECT_NEAR(nameSimilarity(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected, 1e-4)
            << c.a << " / " << c.b;
}

TEST_F(CropDedupe, OffersANearVarietyAndCreatesOnlyBelowTheThreshold) {
    struct Case {
        const char* typed;
        const char* offered; // nothing: no dialog
    };
    for (const Case& c : std::vector<Case>{{"Cherokee Purpel", "Cherokee Purple"},
                                           {"Romas", "Roma"},
                                           {"Celebrities", nullptr},
                                           {"Unspecifed", nullptr}}) {
        CannedPresenter presenter;
        presenter.answer = false;
        const auto before = varieties();
        const auto got =
            service().resolveOrCreateVariety(QStringLiteral("tom"), QString::fromLatin1(c.typed), presenter);
        ASSERT_FALSE(got.failed()) << got.error.toStdString();
        EXPECT_TRUE(got.created) << c.typed;
        EXPECT_EQ(varieties(), before + 1) << c.typed;
        if (c.offered)
            EXPECT_EQ(presenter.asked, QStringList{QString::fromLatin1(c.typed) + QStringLiteral(" ~ ") +
                                                   QString::fromLatin1(c.offered)});
        else
            EXPECT_TRUE(presenter.asked.isEmpty()) << c.typed;
    }
    const auto stored = db().varieties().findById(QStringLiteral("new-1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, QStringLiteral("Cherokee Purpel"));
    EXPECT_EQ(stored->source, SourceKind::user);
    EXPECT_FALSE(stored->isDefault);
}

TEST_F(CropDedupe, ReusesTheSameNameAndAnAcceptedNearOne) {
    CannedPresenter presenter;
    EXPECT_EQ(
        service()
            .resolveOrCreateVariety(QStringLiteral("tom"), QStringLiteral("  cherokee purple "), presenter)
            .varietyId,
        QStringLiteral("tom-cp"));
    EXPECT_EQ(service()
                  .resolveOrCreateVariety(QStringLiteral("tom"), QStringLiteral("unspecified"), presenter)
                  .varietyId,
              QStringLiteral("tom-u"));
    EXPECT_TRUE(presenter.asked.isEmpty());
    presenter.answer = true;
    EXPECT_EQ(
        service().resolveOrCreateVariety(QStringLiteral("tom"), QStringLiteral("Romas"), presenter).varietyId,
        QStringLiteral("tom-roma"));
    EXPECT_EQ(varieties(), 4);
}

TEST_F(CropDedupe, ADismissedVarietyDialogCreatesButAGoneViewCreatesNothing) {
    CannedPresenter dismissed; // answer stays none
    EXPECT_TRUE(
        service().resolveOrCreateVariety(QStringLiteral("tom"), QStringLiteral("Romas"), dismissed).created);

    CannedPresenter gone;
    gone.alive = false;
    EXPECT_FALSE(service()
                     .resolveOrCreateVariety(QStringLiteral("tom"), QStringLiteral("Brandywine"), gone)
                     .varietyId);
    CannedPresenter leavesWhileAsked;
    leavesWhileAsked.goneAfterAsking = true;
    leavesWhileAsked.answer = false;
    EXPECT_FALSE(service()
                     .resolveOrCreateVariety(QStringLiteral("tom"), QStringLiteral("Cherokee Purpel"),
                                             leavesWhileAsked)
                     .varietyId);
    EXPECT_EQ(varieties(), 5);
}

TEST_F(CropDedupe, ACropIsOfferedThroughTheNameMatcher) {
    const auto all = db().crops().select({});
    CannedPresenter presenter;
    presenter.answer = true;
    const auto used = service().resolveOrCreateCrop(presenter, all, QStringLiteral(" tomatoes "));
    ASSERT_TRUE(used.crop);
    EXPECT_EQ(used.crop->id, QStringLiteral("tom"));
    EXPECT_FALSE(used.created);
    EXPECT_EQ(presenter.asked, QStringList{QStringLiteral("tomatoes ~ Tomato")});

    CannedPresenter dismissed;
    EXPECT_FALSE(service().resolveOrCreateCrop(dismissed, all, QStringLiteral("Tomato")).crop);
    EXPECT_EQ(crops(), 2);

    CannedPresenter addNew;
    addNew.answer = false;
    const auto added = service().resolveOrCreateCrop(addNew, all, QStringLiteral("Tomato"));
    ASSERT_TRUE(added.crop);
    EXPECT_TRUE(added.created);
    EXPECT_EQ(added.crop->source, SourceKind::user);
    EXPECT_EQ(added.crop->plantUse, PlantUse::vegetable);

    CannedPresenter unrelated;
    EXPECT_TRUE(service().resolveOrCreateCrop(unrelated, all, QStringLiteral("Okra")).created);
    EXPECT_TRUE(unrelated.asked.isEmpty());
}

TEST_F(CropDedupe, ABlankNameOrAGoneViewCreatesNoCrop) {
    const auto all = db().crops().select({});
    CannedPresenter presenter;
    EXPECT_FALSE(service().resolveOrCreateCrop(presenter, all, QStringLiteral("   ")).crop);
    presenter.alive = false;
    EXPECT_FALSE(service().resolveOrCreateCrop(presenter, all, QStringLiteral("Okra")).crop);
    EXPECT_EQ(crops(), 2);
}

} // namespace
} // namespace vd
