#include "data/services/catalogue/lifecycle_rule_cloner.h"

#include "data/tables/care_templates_table.h"
#include "data/tables/crops_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "platform/asset_folder.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;

class LifecycleRuleClonerTest : public ::testing::Test {
protected:
    LifecycleRuleClonerTest()
        : m_scope(m_dir.path()) {
        QDir(m_dir.path()).mkpath(QStringLiteral("seed"));
    }

    void SetUp() override {
        ship(Json::array({crop("tomato", 2), crop("Basil", 1), crop("Carrot", 0), crop("Apple", 1)}));
        addCrop("t", "Tomato", "tmpl-t");
        addRule("tmpl-t", "r1", "Sow tomatoes");
        addCrop("b", "Basil", "tmpl-b"); // a template without rules
        addCrop("p", "Pepper", std::nullopt);
        addCrop("k", "kale", "tmpl-k");
        addRule("tmpl-k", "r2", "Sow kale");
    }

    static Json crop(const char* name, int rules) {
        Json list = Json::array();
        for (int i = 0; i < rules; ++i)
            list.push_back(Json{{"action", i == 0 ? "sowIndoor" : "not-an-action"},
                                {"reference", "lastFrost"},
                                {"offset_min_days", -10 * i},
                                {"offset_max_days", 5},
                                {"label", "Step"},
                                {"notes", i == 0 ? Json("First") : Json()}});
        return Json{{"name", name}, {"category", "vegetable"}, {"is_perennial", false}, {"rules", list}};
    }
    void ship(const Json& crops) {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("seed/crops.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(Json{{"crops", crops}}.dump()));
    }
    void removeCatalogue() { QFile::remove(QDir(m_dir.path()).filePath(QStringLiteral("seed/crops.json"))); }
    void addCrop(const char* id, const char* name, std::optional<const char*> templateId) {
        if (templateId)
            db().execute(QStringLiteral("INSERT INTO care_templates (id, name) VALUES (?, 'care')"),
                         {QString::fromLatin1(*templateId)});
        db().execute(
            QStringLiteral("INSERT INTO crops (id, name, default_care_template_id) VALUES (?, ?, ?)"),
            {QString::fromLatin1(id), QString::fromLatin1(name),
             templateId ? SqlValue(QString::fromLatin1(*templateId)) : SqlValue()});
    }
    void addRule(const char* templateId, const char* id, const char* label) {
        db().execute(QStringLiteral("INSERT INTO lifecycle_rules (id, care_template_id, action, reference, "
                                    "offset_min_days, offset_max_days, recurrence, label) "
                                    "VALUES (?, ?, 'harvestWindowOpen', 'plantDate', 60, 80, 'once', ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(templateId), QString::fromLatin1(label)});
    }
    static QStringList describe(const std::vector<CalendarDonor>& donors) {
        QStringList out;
        for (const auto& d : donors)
            out << QStringLiteral("%1 %2 %3")
                       .arg(d.name, d.fromDatabase ? QStringLiteral("db") : QStringLiteral("file"))
                       .arg(d.ruleCount);
        return out;
    }
    int rulesOf(const QString& templateId) {
        return static_cast<int>(
            db().lifecycleRules().count(QStringLiteral("\"care_template_id\" = ?"), {templateId}));
    }
    GardenDatabase& db() { return temp.db(); }

    test::TempDatabase temp;

private:
    QTemporaryDir m_dir;
    ScopedAssetRoot m_scope;
};

TEST_F(LifecycleRuleClonerTest, ListsStoredAndCatalogueDonorsSortedCaseInsensitively) {
    LifecycleRuleCloner cloner(db());
    // The stored Tomato hides the catalogue's tomato; the stored Basil has no rules, so the
    // catalogue's Basil is offered; Carrot lends nothing.
    EXPECT_EQ(describe(cloner.listDonors(QStringLiteral("p"))),
              (QStringList{QStringLiteral("Apple file 1"), QStringLiteral("Basil file 1"),
                           QStringLiteral("kale db 1"), QStringLiteral("Tomato db 1")}));
    // The target is never a stored donor, but its own catalogue entry is offered.
    EXPECT_EQ(describe(cloner.listDonors(QStringLiteral("t"))),
              (QStringList{QStringLiteral("Apple file 1"), QStringLiteral("Basil file 1"),
                           QStringLiteral("kale db 1"), QStringLiteral("tomato file 2")}));
}

TEST_F(LifecycleRuleClonerTest, PreviewsDraftsFromEitherKindOfDonor) {
    LifecycleRuleCloner cloner(db());
    const auto stored = cloner.previewDonorRules({QStringLiteral("Tomato"), true, 1, QStringLiteral("t")});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], (DraftRule{LifecycleAction::harvestWindowOpen, LifecycleReference::plantDate, 60, 80,
                                    QStringLiteral("Sow tomatoes"), std::nullopt}));
    const auto shipped = cloner.previewDonorRules({QStringLiteral(" TOMATO "), false, 2, std::nullopt});
    ASSERT_EQ(shipped.size(), 2u);
    EXPECT_EQ(shipped[0], (DraftRule{LifecycleAction::sowIndoor, LifecycleReference::lastFrost, 0, 5,
                                     QStringLiteral("Step"), QStringLiteral("First")}));
    EXPECT_EQ(shipped[1].action, LifecycleAction::other);
    EXPECT_TRUE(
        cloner.previewDonorRules({QStringLiteral("Gone"), true, 1, QStringLiteral("missing")}).empty());
    EXPECT_TRUE(cloner.previewDonorRules({QStringLiteral("Nowhere"), false, 1, std::nullopt}).empty());
}

TEST_F(LifecycleRuleClonerTest, AMalformedCatalogueRuleFailsThePreview) {
    Json broken = crop("Leek", 1);
    broken["rules"][0].erase("label");
    Json fractional = crop("Onion", 1);
    fractional["rules"][0]["offset_min_days"] = 1.5;
    ship(Json::array({broken, fractional}));
    LifecycleRuleCloner cloner(db());
    EXPECT_ANY_THROW(cloner.previewDonorRules({QStringLiteral("Leek"), false, 1, std::nullopt}));
    EXPECT_ANY_THROW(cloner.previewDonorRules({QStringLiteral("Onion"), false, 1, std::nullopt}));
}

TEST_F(LifecycleRuleClonerTest, CloningCreatesATemplateOnceAndAddsToExistingRules) {
    LifecycleRuleCloner cloner(db());
    EXPECT_FALSE(cloner.cropHasCalendar(QStringLiteral("p")));
    const auto drafts = cloner.previewDonorRules({QStringLiteral("tomato"), false, 2, std::nullopt});
    EXPECT_EQ(cloner.cloneInto(QStringLiteral("p"), drafts), 2);
    const auto pepper = *db().crops().findById(QStringLiteral("p"));
    ASSERT_TRUE(pepper.defaultCareTemplateId);
    const auto tmpl = *db().careTemplates().findById(*pepper.defaultCareTemplateId);
    EXPECT_EQ(tmpl.name, QStringLiteral("Pepper care"));
    EXPECT_EQ(tmpl.source, CareTemplateSource::user);
    EXPECT_TRUE(cloner.cropHasCalendar(QStringLiteral("p")));

    // A second clone reuses the template and adds copies.
    EXPECT_EQ(cloner.cloneInto(QStringLiteral("p"), drafts), 2);
    EXPECT_EQ(db().crops().findById(QStringLiteral("p"))->defaultCareTemplateId,
              pepper.defaultCareTemplateId);
    EXPECT_EQ(rulesOf(*pepper.defaultCareTemplateId), 4);
    EXPECT_EQ(db().careTemplates().count(), 4);
    const auto rules = db().lifecycleRules().select(QStringLiteral("\"care_template_id\" = ?"),
                                                    {*pepper.defaultCareTemplateId});
    EXPECT_EQ(rules.front().recurrence, Recurrence::annual);
}

TEST_F(LifecycleRuleClonerTest, NothingToCloneOrNoCropWritesNothing) {
    LifecycleRuleCloner cloner(db());
    const DraftRule draft{
        LifecycleAction::prune, LifecycleReference::budBreak, 0, 7, QStringLiteral("Prune"), {}};
    EXPECT_EQ(cloner.cloneInto(QStringLiteral("p"), {}), 0);
    EXPECT_EQ(cloner.cloneInto(QStringLiteral("missing"), {draft}), 0);
    EXPECT_EQ(db().lifecycleRules().count(), 2);
    EXPECT_EQ(db().careTemplates().count(), 3);
    EXPECT_FALSE(cloner.cropHasCalendar(QStringLiteral("b"))); // a template without rules
    EXPECT_FALSE(cloner.cropHasCalendar(QStringLiteral("missing")));
}

TEST_F(LifecycleRuleClonerTest, AFailedCloneLeavesNoTemplateOrRule) {
    LifecycleRuleCloner cloner(db());
    // The database refuses the second rule, after the template and the first rule were written.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON lifecycle_rules "
                                "WHEN NEW.label = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const DraftRule good{
        LifecycleAction::prune, LifecycleReference::budBreak, 0, 7, QStringLiteral("ok"), {}};
    const DraftRule bad{
        LifecycleAction::prune, LifecycleReference::budBreak, 0, 7, QStringLiteral("bad"), {}};
    EXPECT_ANY_THROW(cloner.cloneInto(QStringLiteral("p"), {good, bad}));
    EXPECT_FALSE(db().crops().findById(QStringLiteral("p"))->defaultCareTemplateId);
    EXPECT_EQ(db().careTemplates().count(), 3);
    EXPECT_EQ(db().lifecycleRules().count(), 2);
}

TEST_F(LifecycleRuleClonerTest, AMissingCatalogueFailsTheListAndIsReadAgainLater) {
    LifecycleRuleCloner cloner(db());
    removeCatalogue();
    EXPECT_ANY_THROW(cloner.listDonors(QStringLiteral("p")));
    ship(Json::array({crop("Apple", 1)}));
    EXPECT_EQ(cloner.listDonors(QStringLiteral("p")).size(), 3u);
    // Once read, the catalogue is kept for the cloner's lifetime.
    removeCatalogue();
    EXPECT_EQ(cloner.listDonors(QStringLiteral("p")).size(), 3u);
}

} // namespace
} // namespace vd
