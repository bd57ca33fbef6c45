#include "data/tables/reminders_table.h"
#include "shared/fertigation/mark_refilled_dialog.h"
#include "shared/providers/database_provider.h"

#include "composition/apis.h"
#include "data/fertigation_unit_key.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "platform/clock.h"
#include "shared/error_box.h"
#include "shared/fertigation/fertigation_calibration_hint.h"
#include "shared/outlined_field.h"
#include "support/captured_crash_log.h"
#include "support/garden_rows.h"
#include "support/modal_driver.h"
#include "support/plant_container.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"
#include "support/wait_until.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vd {
namespace {

const QTimeZone kZone("America/New_York");
const QDateTime kRefillNow(QDate(2026, 2, 16), QTime(10, 45), kZone);

class MarkRefilledDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        PropertyTimeZone::set(QStringLiteral("America/New_York"));
        test::addGardenProfile(temp.db(), {.units = units()});
        test::addProperty(temp.db(), QStringLiteral("home"));
        temp.db().irrigationZones().insert(IrrigationZonesCompanion{.id = QStringLiteral("z"),
                                                                    .propertyId = QStringLiteral("home"),
                                                                    .name = QStringLiteral("Front"),
                                                                    .irrigationType = IrrigationType::drip,
                                                                    .irrigationMinutesPerRun = 30,
                                                                    .irrigationRunsPerWeek = 3});
        setup.id = QStringLiteral("s");
        setup.propertyId = QStringLiteral("home");
        setup.name = QStringLiteral("Tomato");
        setup.attachedUnitKey = FertigationUnitKey::forIrrigationZone(QStringLiteral("z")).toString();
        setup.tankGal = 1;
        setup.dilutionRatio = 180;
        setup.systemFlowGph = 60;
        setup.fertilizerForm = FertilizerForm::waterSoluble;
        setup.fertilizerLabel = QStringLiteral("20-20-20");
        setup.coverageSqft = 2000;
        setup.isEnabled = true;
        setup.createdAt = kRefillNow.addDays(-30);
        setup.updatedAt = setup.createdAt;
        temp.db().fertigationSetups().insert(setup.toCompanion());
        container = test::plantContainer(temp.path());
        db = container->read(databaseProvider);
        apis = container->read(apisProvider);
    }
    void TearDown() override {
        container.reset();
        PropertyTimeZone::clear();
    }
    virtual Units units() const { return Units::imperial; }

    static FertigationRecommendation rec(std::optional<double> cups, std::optional<double> lb) {
        FertigationRecommendation r;
        r.daysPerTank = 14;
        r.nextRefillAt = kRefillNow.addDays(3);
        r.doseCups = cups;
        r.doseLb = lb;
        return r;
    }
    static QLineEdit* field(QWidget* dialog, const char* name) {
        return dialog->findChild<QLineEdit*>(QLatin1String(name));
    }
    static QPushButton* button(QWidget* dialog, const char* name) {
        return dialog->findChild<QPushButton*>(QLatin1String(name));
    }
    static QString error(QWidget* dialog) {
        return dialog->findChild<ErrorBox*>(QStringLiteral("refillError"))->text();
    }
    std::vector<FertigationEvent> events() { return temp.db().fertigationEvents().select(); }

    ScopedClock clock{kRefillNow};
    test::TempDatabase temp;
    FertigationSetup setup{};
    std::unique_ptr<ProviderContainer> container;
    std::shared_ptr<GardenDatabase> db;
    std::shared_ptr<const Apis> apis;
};

TEST_F(MarkRefilledDialogTest, TheRecommendedLineInBothUnits) {
    FertigationSetup unlabelled = setup;
    unlabelled.fertilizerLabel = std::nullopt;
    const struct {
        const FertigationSetup* setup;
        std::optional<FertigationRecommendation> rec;
        UnitSystem units;
        const char* line;
    } cases[] = {
        {&setup, rec(4.0, 1.6), Units::imperial, "Recommended: 4.0 cups (~1.60 lb) of 20-20-20."},
        {&setup, rec(4.0, 1.6), std::nullopt, "Recommended: 4.0 cups (~1.60 lb) of 20-20-20."},
        {&setup, rec(4.0, 1.6), Units::metric, "Recommended: 946 mL (~726 g) of 20-20-20."},
        {&unlabelled, rec(2.0, std::nullopt), Units::imperial, "Recommended: 2.0 cups of your fertilizer."},
        {&setup, rec(std::nullopt, 1.0), Units::imperial, ""},
        {&setup, std::nullopt, Units::imperial, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkRefilledDialog::recommendedLine(*c.setup, c.rec, c.units), QString::fromUtf8(c.line));
}

TEST_F(MarkRefilledDialogTest, FieldsStartWithTheRecommendationOrEmpty) {
    MarkRefilledDialog withRec(apis->fertilizer, setup, rec(4.0, 1.6), Units::imperial, nullptr);
    EXPECT_EQ(field(&withRec, "refillVolume")->text(), QStringLiteral("4.0"));
    EXPECT_EQ(field(&withRec, "refillWeight")->text(), QStringLiteral("1.60"));
    EXPECT_TRUE(withRec.findChild<QLabel*>(QStringLiteral("refillRecommended")));
    MarkRefilledDialog metric(apis->fertilizer, setup, rec(4.0, 1.6), Units::metric, nullptr);
    EXPECT_EQ(field(&metric, "refillVolume")->text(), QStringLiteral("946"));
    EXPECT_EQ(field(&metric, "refillWeight")->text(), QStringLiteral("726"));
    MarkRefilledDialog bare(apis->fertilizer, setup, std::nullopt, Units::imperial, nullptr);
    EXPECT_TRUE(field(&bare, "refillVolume")->text().isEmpty());
    EXPECT_TRUE(field(&bare, "refillWeight")->text().isEmpty());
    EXPECT_FALSE(bare.findChild<QLabel*>(QStringLiteral("refillRecommended")));
}

TEST_F(MarkRefilledDialogTest, MetricMillilitresAreStoredAsCupsAndTextIsUnmeasured) {
    MarkRefilledDialog dialog(apis->fertilizer, setup, std::nullopt, Units::metric, nullptr);
    field(&dialog, "refillVolume")->setText(QStringLiteral(" 500 "));
    field(&dialog, "refillWeight")->setText(QStringLiteral("abc"));
    button(&dialog, "refillConfirm")->click();
    test::drainData();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_NEAR(*events()[0].quantityCups, 2.1134, 1e-4);
    EXPECT_FALSE(events()[0].quantityLb);
    EXPECT_EQ(temp.db().reminders().count(), 1) << "the next refill is planned";
}

TEST_F(MarkRefilledDialogTest, ALoggedRefillPlansOneReminderThreeDaysBeforeTheTankRunsEmpty) {
    MarkRefilledDialog dialog(apis->fertilizer, setup, rec(4.0, 1.6), Units::imperial, nullptr);
    button(&dialog, "refillConfirm")->click();
    test::drainData();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const auto logged = events();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].type, FertigationEventType::refilled);
    EXPECT_EQ(logged[0].occurredAt, kRefillNow);
    EXPECT_EQ(logged[0].quantityCups, 4.0);
    // 14 days a tank from 2026-02-16 10:45: empty 2026-03-02, so reminded 2026-02-27, week 9.
    EXPECT_EQ(temp.db().reminders().count(), 1);
    const auto reminders = test::remindersKeyed(temp.db(), QStringLiteral("fertigation-s-2026-W9"));
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].scheduledFor, QDateTime(QDate(2026, 2, 27), QTime(10, 45), kZone));
}

TEST_F(MarkRefilledDialogTest, ARefusedOrFailedSaveShowsWhyAndKeepsWhatWasTyped) {
    MarkRefilledDialog dialog(apis->fertilizer, setup, std::nullopt, Units::imperial, nullptr);
    field(&dialog, "refillVolume")->setText(QStringLiteral("-2"));
    button(&dialog, "refillConfirm")->click();
    EXPECT_EQ(error(&dialog), QStringLiteral("An amount poured can't be negative."));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(events().empty());

    test::CapturedCrashLog crashes;
    temp.db().execute(QStringLiteral("CREATE TRIGGER no_refills BEFORE INSERT ON fertigation_events "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    field(&dialog, "refillVolume")->setText(QStringLiteral("3.5"));
    button(&dialog, "refillConfirm")->click();
    EXPECT_FALSE(button(&dialog, "refillConfirm")->isEnabled()) << "one write per press";
    test::drainData();
    EXPECT_EQ(error(&dialog), QStringLiteral("Couldn't save the refill. Please try again."));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(field(&dialog, "refillVolume")->text(), QStringLiteral("3.5"));
    EXPECT_TRUE(button(&dialog, "refillConfirm")->isEnabled());
    EXPECT_TRUE(button(&dialog, "refillCancel")->isEnabled());
    EXPECT_EQ(temp.db().reminders().count(), 0) << "no reminder work after a failed refill";

    temp.db().execute(QStringLiteral("DROP TRIGGER no_refills"));
    button(&dialog, "refillConfirm")->click();
    test::drainData();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "trying again works";
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(MarkRefilledDialogTest, AReminderThatCannotBePlannedIsShownAndTheRefillStillCounts) {
    test::CapturedCrashLog crashes;
    temp.db().execute(QStringLiteral("CREATE TRIGGER no_reminders BEFORE INSERT ON reminders "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    MarkRefilledDialog dialog(apis->fertilizer, setup, std::nullopt, Units::imperial, nullptr);
    button(&dialog, "refillConfirm")->click();
    test::drainData();
    EXPECT_EQ(events().size(), 1u);
    EXPECT_TRUE(error(&dialog).startsWith(QStringLiteral("The refill is logged")));
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "the message stays until it was read";
    EXPECT_EQ(button(&dialog, "refillConfirm")->text(), QStringLiteral("Done"));
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "however it closes, a refill was logged";
    EXPECT_EQ(events().size(), 1u) << "Done stores nothing twice";
}

TEST_F(MarkRefilledDialogTest, TheDialogAnswersWhetherARefillWasLogged) {
    QWidget host;
    host.resize(800, 600);
    for (const bool log : {false, true}) {
        test::ModalDriver driver([log](QWidget* modal) {
            field(modal, "refillVolume")->setText(QStringLiteral("4"));
            button(modal, log ? "refillConfirm" : "refillCancel")->click();
        });
        auto result = std::make_shared<std::optional<bool>>();
        auto run = [](QWidget* ctx, ProviderContainer* c, FertigationSetup s,
                      std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            *out = co_await showMarkRefilledDialog(ctx, c, s, rec(4.0, 1.6));
        };
        run(&host, container.get(), setup, result);
        ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 3000));
        EXPECT_TRUE(driver.fired());
        EXPECT_EQ(**result, log);
        EXPECT_EQ(events().size(), log ? 1u : 0u) << "cancel writes nothing";
    }
}

class MetricRefillDialogTest : public MarkRefilledDialogTest {
protected:
    Units units() const override { return Units::metric; }
};

TEST_F(MetricRefillDialogTest, TheProfilesUnitsNameTheFields) {
    QWidget host;
    QString volumeLabel;
    test::ModalDriver driver([&](QWidget* modal) {
        volumeLabel = modal->findChild<OutlinedField*>()->label();
        button(modal, "refillCancel")->click();
    });
    auto done = std::make_shared<bool>(false);
    auto run = [](QWidget* ctx, ProviderContainer* c, FertigationSetup s,
                  std::shared_ptr<bool> out) -> QCoro::Task<> {
        co_await showMarkRefilledDialog(ctx, c, s);
        *out = true;
    };
    const auto profile =
        container->listen(userProfileProvider, [](const AsyncValue<std::optional<UserProfileData>>&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->readAsync(userProfileProvider).hasValue(); }, 2000));
    run(&host, container.get(), setup, done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, 3000));
    EXPECT_EQ(volumeLabel, QStringLiteral("Millilitres added"));
}

class CalibrationHintTest : public MarkRefilledDialogTest {
protected:
    void addRefills(std::initializer_list<std::optional<double>> cups) {
        int n = 0;
        for (const auto& c : cups)
            temp.db().fertigationEvents().insert(
                FertigationEventsCompanion{.id = QStringLiteral("e%1").arg(++n),
                                           .setupId = setup.id,
                                           .type = FertigationEventType::refilled,
                                           .occurredAt = kRefillNow.addDays(-n),
                                           .quantityCups = c});
    }
};

TEST_F(CalibrationHintTest, ThreeRefillsAQuarterOverOfferToMatchTheDose) {
    addRefills({5.0, std::nullopt, 5.0, 5.0});
    test::settle(*container);
    FertigationCalibrationHint hint(setup, rec(4.0, 1.6), container.get());
    test::settle(*container);
    ASSERT_FALSE(hint.isHidden());
    EXPECT_EQ(
        hint.findChild<QLabel*>(QStringLiteral("calibrationText"))->text(),
        QStringLiteral("Your last 3 refills averaged 5.0 cups — the current recommendation is 4.0 cups."));
    QSignalSpy updated(&hint, &FertigationCalibrationHint::doseRateUpdated);
    hint.findChild<QPushButton*>(QStringLiteral("calibrationAdjust"))->click();
    test::drainData();
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(temp.db().fertigationSetups().findById(setup.id)->doseLbPer1000Sqft, 1.0);

    CalibrationAdvice metric{3, 5.0, 4.0};
    EXPECT_EQ(FertigationCalibrationHint::hintText(metric, Units::metric),
              QStringLiteral("Your last 3 refills averaged 1183 mL — the current recommendation is 946 mL."));
}

TEST_F(CalibrationHintTest, TwoMeasuredRefillsOrNoCupsShowNothing) {
    addRefills({5.0, std::nullopt, 5.0});
    FertigationCalibrationHint fewRefills(setup, rec(4.0, 1.6), container.get());
    addRefills({});
    FertigationCalibrationHint noRecommendation(setup, std::nullopt, container.get());
    test::settle(*container);
    EXPECT_TRUE(fewRefills.isHidden());
    EXPECT_TRUE(noRecommendation.isHidden());
}

} // namespace
} // namespace vd
