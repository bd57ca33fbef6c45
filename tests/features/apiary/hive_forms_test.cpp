#include "data/tables/apiaries_table.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/honey_harvests_table.h"
#include "features/apiary/add_hive_screen.h"
#include "features/apiary/edit_hive_screen.h"
#include "features/apiary/hive_alerts_settings_screen.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/apiary/hive_texts.h"
#include "shared/choice_drop_down.h"
#include "support/garden_rows.h"
#include "support/modal_sequence.h"
#include "support/screen_window_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class HiveFormsTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        showRoot(new Page(QStringLiteral("Home")));
    }
    template <class W = QWidget> W* child(QWidget* in, const char* name) {
        W* w = nullptr;
        waitFor([&] { return (w = in->findChild<W*>(QString::fromLatin1(name))) != nullptr; }, 2000);
        return w;
    }
    QStringList visibleLabels(QWidget* in, const char* name) {
        QStringList out;
        for (auto* l : in->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (l->isVisibleTo(in))
                out << l->text();
        return out;
    }
    int visibleCount(QWidget* in, const char* name) {
        int n = 0;
        for (auto* w : in->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->isVisibleTo(in))
                ++n;
        return n;
    }
    std::optional<Hive> storedHive(const char* id) { return db().hives().findById(QString::fromLatin1(id)); }
    void refuse(const char* table) {
        db().execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 BEGIN "
                                    "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END")
                         .arg(QLatin1String(table)));
        db().execute(QStringLiteral("CREATE TRIGGER refuse_add_%1 BEFORE INSERT ON %1 BEGIN "
                                    "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END")
                         .arg(QLatin1String(table)));
    }
};

TEST_F(HiveFormsTest, AlertThresholdsStartFromTheProfileKeepTheirBoundsAndSave) {
    db().execute(QStringLiteral("UPDATE user_profile SET hive_varroa_alert_threshold = 1, "
                                "hive_brood_pattern_alert_min = 4"));
    auto* page = new HiveAlertsSettingsScreen(m_container.get());
    m_navigator->push(page);
    auto* varroa = child(page, "varroaStepper");
    ASSERT_NE(varroa, nullptr);
    const auto valueOf = [&](const char* name) {
        return child(page, name)->findChild<QLabel*>(QStringLiteral("stepValue"))->text();
    };
    const auto button = [&](const char* row, const char* which) {
        return child(page, row)->findChild<QToolButton*>(QString::fromLatin1(which));
    };
    EXPECT_EQ(valueOf("varroaStepper"), QStringLiteral("1"));
    EXPECT_EQ(valueOf("temperamentStepper"), QStringLiteral("4"));
    EXPECT_EQ(valueOf("staleStepper"), QStringLiteral("14 days"));
    EXPECT_EQ(valueOf("samplesStepper"), QStringLiteral("6 inspections"));
    EXPECT_EQ(valueOf("leadStepper"), QStringLiteral("8 weeks"));
    EXPECT_FALSE(button("varroaStepper", "stepDown")->isEnabled());
    EXPECT_FALSE(button("broodStepper", "stepUp")->isEnabled());
    button("varroaStepper", "stepUp")->click();
    button("staleStepper", "stepDown")->click();

    // A refused write says why, stays open and keeps the values.
    refuse("user_profile");
    child<QPushButton>(page, "hiveAlertsSave")->click();
    auto* error = child<QLabel>(page, "hiveAlertsError");
    ASSERT_TRUE(waitFor([&] { return error->isVisibleTo(page); }));
    EXPECT_TRUE(error->text().contains(QStringLiteral("readonly"))) << error->text().toStdString();
    EXPECT_EQ(m_navigator->top(), page);
    EXPECT_EQ(valueOf("varroaStepper"), QStringLiteral("2"));

    db().execute(QStringLiteral("DROP TRIGGER refuse_user_profile"));
    child<QPushButton>(page, "hiveAlertsSave")->click();
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != page; }));
    const auto row = db().selectFirst(QStringLiteral(
        "SELECT hive_varroa_alert_threshold AS v, hive_inspection_stale_days AS s FROM user_profile"));
    EXPECT_EQ(row->integer(QStringLiteral("v")), 2);
    EXPECT_EQ(row->integer(QStringLiteral("s")), 13);
}

TEST_F(HiveFormsTest, EditNeedsANameFindsAYardByItsNameAndKeepsInputWhenRefused) {
    db().apiaries().insert(ApiariesCompanion{.id = QStringLiteral("y"), .name = QStringLiteral("North")});
    addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), std::nullopt);
    auto* form = new EditHiveScreen(*storedHive("h"), m_container.get());
    m_navigator->push(form);
    auto* name = child<QLineEdit>(form, "hiveNameField");
    auto* save = child<QPushButton>(form, "hiveSaveButton");
    name->setText(QStringLiteral("   "));
    EXPECT_FALSE(save->isEnabled());
    name->setText(QStringLiteral(" Alpha II "));
    EXPECT_TRUE(save->isEnabled());
    auto* yard = child<ChoiceDropDown>(form, "yardChoice");
    ASSERT_TRUE(waitFor([&] { return yard->count() == 3; }));
    Q_EMIT yard->chosen(2); // New yard
    QTest::keyClicks(child<QLineEdit>(form, "newYardName"), QStringLiteral(" north "));

    refuse("hives");
    save->click();
    auto* error = child<QLabel>(form, "hiveFormError");
    ASSERT_TRUE(waitFor([&] { return error->isVisibleTo(form); }));
    EXPECT_EQ(m_navigator->top(), form);
    EXPECT_EQ(name->text(), QStringLiteral(" Alpha II "));
    EXPECT_EQ(storedHive("h")->name, QStringLiteral("Alpha"));

    db().execute(QStringLiteral("DROP TRIGGER refuse_hives"));
    db().execute(QStringLiteral("DROP TRIGGER refuse_add_hives"));
    save->click();
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != form; }));
    EXPECT_EQ(storedHive("h")->name, QStringLiteral("Alpha II"));
    EXPECT_EQ(storedHive("h")->apiaryId, QStringLiteral("y"));
    EXPECT_EQ(db().apiaries().all().size(), 1u);
}

TEST_F(HiveFormsTest, ArchivingAsksAboutUnsavedEditsAndADismissedSheetWritesNothing) {
    addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), std::nullopt);
    auto* detail = new HiveDetailScreen(QStringLiteral("h"), m_container.get());
    m_navigator->push(detail);
    auto* form = new EditHiveScreen(*storedHive("h"), m_container.get());
    m_navigator->push(form);
    auto* archive = child<QPushButton>(form, "hiveArchiveButton");
    {
        // No edits: straight to the reasons; dismissing them writes nothing.
        ModalSequence answers({ModalSequence::reject()});
        archive->click();
        EXPECT_EQ(storedHive("h")->status, HiveStatus::active);
        EXPECT_EQ(m_navigator->top(), form);
    }
    child<QLineEdit>(form, "hiveNameField")->setText(QStringLiteral("Renamed"));
    {
        // Unsaved edits: asked first; "Keep editing" goes back to the form with them.
        ModalSequence answers({ModalSequence::reject()});
        archive->click();
        EXPECT_EQ(storedHive("h")->status, HiveStatus::active);
        EXPECT_EQ(child<QLineEdit>(form, "hiveNameField")->text(), QStringLiteral("Renamed"));
    }
    {
        ModalSequence answers({[](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); },
                               ModalSequence::click("archiveReason_diedOut")});
        archive->click();
        ASSERT_TRUE(waitFor([&] { return storedHive("h")->status == HiveStatus::archived; }));
    }
    EXPECT_EQ(storedHive("h")->archivedReason, ArchivedReason::diedOut);
    EXPECT_EQ(storedHive("h")->name, QStringLiteral("Alpha"));
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != form && m_navigator->top() != detail; }));
}

TEST_F(HiveFormsTest, TheHivePageListsTheNewestRecordsWithTheirSummaries) {
    addHive(db(), QStringLiteral("h"), QStringLiteral("Alpha"), std::nullopt);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 6; ++i)
        db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i%1").arg(i),
                                                               .hiveId = QStringLiteral("h"),
                                                               .inspectedAt = now.addDays(-i),
                                                               .varroaCount = i});
    for (int i = 0; i < 5; ++i)
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("m%1").arg(i),
                                                     .hiveId = QStringLiteral("h"),
                                                     .eventType = HiveEventType::miteCount,
                                                     .occurredAt = now.addDays(-10 - i),
                                                     .value = 2.0});
    for (int i = 0; i < 16; ++i)
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("e%1").arg(i),
                                                     .hiveId = QStringLiteral("h"),
                                                     .eventType = HiveEventType::requeened,
                                                     .occurredAt = now.addDays(-i),
                                                     .value = 3.0});
    db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = QStringLiteral("hv"),
                                                       .hiveId = QStringLiteral("h"),
                                                       .harvestedAt = now,
                                                       .weight = 12.34,
                                                       .unit = HoneyUnit::lb,
                                                       .framesPulled = 1,
                                                       .frameSize = FrameSize::medium,
                                                       .color = HoneyColor::lightAmber});
    auto* page = new HiveDetailScreen(QStringLiteral("h"), m_container.get());
    m_navigator->push(page);
    ASSERT_TRUE(waitFor([&] { return visibleCount(page, "hiveEventRow") == 15; }));
    EXPECT_EQ(visibleCount(page, "hiveInspectionRow"), 5);
    EXPECT_EQ(visibleCount(page, "hiveMiteRow"), 10);
    EXPECT_EQ(visibleCount(page, "hiveViewAllEvents"), 1);
    const QString today = HiveTexts::date(now);
    EXPECT_TRUE(visibleLabels(page, "recordSubtitle").contains(today + QStringLiteral("  ·  value 3.0")));
    EXPECT_TRUE(visibleLabels(page, "recordTitle").contains(QStringLiteral("12.3 lb")));
    EXPECT_TRUE(visibleLabels(page, "recordSubtitle")
                    .contains(today + QStringLiteral("  ·  1 medium frame  ·  Light Amber")));

    // Folding a section folds it on every hive.
    child<QPushButton>(page, "collapse_events")->click();
    ASSERT_TRUE(waitFor([&] { return visibleCount(page, "hiveEventRow") == 0; }));
    auto* other = new HiveDetailScreen(QStringLiteral("h"), m_container.get());
    m_navigator->push(other);
    ASSERT_TRUE(waitFor([&] { return visibleCount(other, "hiveInspectionRow") == 5; }));
    EXPECT_EQ(visibleCount(other, "hiveEventRow"), 0);
    child<QPushButton>(other, "collapse_events")->click();
}

TEST_F(HiveFormsTest, APickedDayReadsBackTheSameInFarZones) {
    for (const char* zone : {"Pacific/Kiritimati", "UTC"}) {
        // The profile's zone is the one the screens apply.
        db().execute(QStringLiteral("UPDATE user_profile SET time_zone_name = ?"),
                     {QString::fromLatin1(zone)});
        m_container->invalidate(userProfileProvider);
        auto profile = m_container->listen(userProfileProvider,
                                           [](const AsyncValue<std::optional<UserProfileData>>&) {});
        ASSERT_TRUE(waitFor([&] {
            const auto z = PropertyTimeZone::zone();
            return z && z->id() == QByteArray(zone);
        })) << zone;
        db().execute(QStringLiteral("DELETE FROM hives"));
        auto* form = new AddHiveScreen(m_container.get());
        m_navigator->push(form);
        const QString shown = child<QPushButton>(form, "hiveEstablishedButton")->text();
        child<QLineEdit>(form, "hiveNameField")->setText(QStringLiteral("Zone hive"));
        child<QPushButton>(form, "hiveSaveButton")->click();
        ASSERT_TRUE(waitFor([&] { return m_navigator->top() != form; })) << zone;
        const Hive stored = db().hives().all().front();
        EXPECT_EQ(QStringLiteral("Established: ") + HiveTexts::date(stored.establishedDate), shown) << zone;
        EXPECT_EQ(asPropertyTime(stored.establishedDate).time(), QTime(12, 0)) << zone;
    }
}

} // namespace
} // namespace vd
