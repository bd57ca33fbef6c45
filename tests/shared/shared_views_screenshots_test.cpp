// Pictures of the shared views (fields, sheets, dialogs, the map, the home banners) for a person
// to look at: set VD_SCREENSHOTS to a folder and run this suite; without it the tests are skipped.
// Every view is built afresh for each of four looks: 1280 and 700 px wide, in English and in Arabic.
#include "data/db/garden_database.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "features/home/home_banners.h"
#include "features/home/home_services.h"
#include "features/links/pair_confirmation_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/animals/archive_animal_sheet.h"
#include "shared/animals/process_animal_dialog.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/charts/chart_style_toggle.h"
#include "shared/charts/toggleable_charts.h"
#include "shared/charts/weight_history_card.h"
#include "shared/chores/top_up_sheet.h"
#include "shared/chores/watered_sheet.h"
#include "shared/history/event_history_screen.h"
#include "shared/location/gps_field.h"
#include "shared/map/polygon_overlay.h"
#include "shared/map/slippy_map.h"
#include "shared/map/tile_fetcher.h"
#include "shared/setup/irrigation_step.h"
#include "shared/setup/wizard_controller.h"
#include "shared/treatments/treatment_picker_field.h"
#include "shared/treatments/treatments_reference_card.h"
#include "shared/ui_metrics.h"
#include "support/plant_container.h"
#include "support/screenshot_looks.h"
#include "support/temp_database.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

using Look = ScreenshotLook;

const GeoPoint kFarm{51.5, -0.12};

// A tile address nothing answers on: the map's offline look.
QString unreachableTiles() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/tile/{z}/{y}/{x}").arg(port);
}

void waitForOffline(SlippyMap* map) {
    EXPECT_TRUE(QTest::qWaitFor(
        [map] {
            map->repaint();
            return map->showsOfflineNotice();
        },
        5000));
    map->repaint();
}

struct LoggedEvent {
    QString what;
    QString detail;
    bool editable;
};
const StateProvider<std::vector<LoggedEvent>>& loggedEvents() {
    static const StateProvider<std::vector<LoggedEvent>> p(QStringLiteral("screenshotEvents"), [](Ref&) {
        return std::vector<LoggedEvent>{
            {QStringLiteral("Inspection"),
             QStringLiteral("Jun 3, 2026\nQueen seen, calm, eight frames of brood"), true},
            {QStringLiteral("Mite count: 2 per 100 bees"), QStringLiteral("May 28, 2026"), true},
            {QStringLiteral("Treatment: Apivar strips (2)"),
             QStringLiteral("May 2, 2026 · series of 1, 42 days"), false},
        };
    });
    return p;
}

class SharedViewsScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        folder = screenshotFolder();
        if (folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        ProviderContainer::setCurrent(container.get());
        temp.db().treatmentTypes().insert(TreatmentTypesCompanion{
            .id = QStringLiteral("apivar"),
            .name = QStringLiteral("Apivar strips"),
            .targetKind = TreatmentTargetKind::hive,
            .activeIngredient = QStringLiteral("Amitraz 500 mg per strip"),
            .typicalDosage = QStringLiteral("2 strips per brood box for 42–56 days"),
            .withdrawalPeriodDays = 14,
            .isOrganic = false,
            .defaultApplicationCount = 1,
            .defaultIntervalDays = 42,
            .source = SourceKind::preset,
            .notes = QStringLiteral("Remove honey supers first."),
            .sourcesJson = QStringLiteral(R"(["Product label 2024", "Honey Bee Health Coalition guide"])")});
        temp.db().treatmentTypes().insert(
            TreatmentTypesCompanion{.id = QStringLiteral("oxalic"),
                                    .name = QStringLiteral("Oxalic acid dribble"),
                                    .targetKind = TreatmentTargetKind::hive,
                                    .activeIngredient = QStringLiteral("Oxalic acid dihydrate 3.5 %"),
                                    .withdrawalPeriodDays = 0,
                                    .isOrganic = true,
                                    .source = SourceKind::preset});
    }
    void TearDown() override {
        LocalizationScope::clear();
        ProviderContainer::setCurrent(nullptr);
    }

    // A window of the look's size whose content is `make`'s widget under page margins.
    void shootPage(const QString& name, const std::function<QWidget*(QWidget* parent)>& make,
                   int height = 800) {
        for (const Look& look : kScreenshotLooks) {
            LocalizationScope::install(QString::fromLatin1(look.language));
            QWidget window;
            window.setAutoFillBackground(true);
            auto* column = new QVBoxLayout(&window);
            column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
            column->addWidget(make(&window));
            column->addStretch(1);
            window.resize(look.width, height);
            window.show();
            settleAll();
            afterShow(window);
            save(window.grab(), name, look);
        }
    }
    // A page that fills the window itself (its own margins and scrolling).
    void shootScreen(const QString& name, const std::function<QWidget*()>& make) {
        for (const Look& look : kScreenshotLooks) {
            LocalizationScope::install(QString::fromLatin1(look.language));
            std::unique_ptr<QWidget> screen(make());
            screen->resize(look.width, 800);
            screen->show();
            settleAll();
            save(screen->grab(), name, look);
        }
    }
    // A sheet's content in its sheet over a window of the look's size.
    void shootSheet(const QString& name, const std::function<QWidget*()>& make) {
        for (const Look& look : kScreenshotLooks) {
            LocalizationScope::install(QString::fromLatin1(look.language));
            QWidget window;
            window.resize(look.width, 800);
            window.show();
            BottomSheet sheet(make(), &window);
            sheet.show();
            settleAll();
            // The sheet is drawn in its window, over the scrim.
            save(window.grab(), name, look);
        }
    }
    // A dialog as it opens over a window of the look's size.
    void shootDialog(const QString& name, const std::function<QDialog*(QWidget* parent)>& make) {
        for (const Look& look : kScreenshotLooks) {
            LocalizationScope::install(QString::fromLatin1(look.language));
            QWidget window;
            window.resize(look.width, 800);
            window.show();
            std::unique_ptr<QDialog> dialog(make(&window));
            dialog->show();
            settleAll();
            save(window.grab(), name, look);
        }
    }
    void settleAll() {
        for (int i = 0; i < 3; ++i) {
            settle(*container);
            QApplication::processEvents();
        }
    }
    void save(const QPixmap& picture, const QString& name, const Look& look) {
        ASSERT_TRUE(picture.save(
            QDir(folder).filePath(name + u'-' + QString::fromLatin1(look.suffix) + QStringLiteral(".png"))));
    }

    QString folder;
    TempDatabase temp;
    std::unique_ptr<ProviderContainer> container = plantContainer(temp.path());
    ScopedClock clock{QDateTime(QDate(2026, 6, 10), QTime(9, 30))};
    std::function<void(QWidget&)> afterShow = [](QWidget&) {};
};

TEST_F(SharedViewsScreenshots, KitButtonsAndFields) {
    shootPage(QStringLiteral("kit"), [](QWidget* parent) {
        auto* body = new QWidget(parent);
        auto* column = new QVBoxLayout(body);
        column->setSpacing(spacing::m);
        for (const bool enabled : {true, false}) {
            auto* row = new QHBoxLayout;
            for (const ButtonRole role : {ButtonRole::filled, ButtonRole::tonal, ButtonRole::outlined,
                                          ButtonRole::outlinedDanger, ButtonRole::text, ButtonRole::danger}) {
                auto* b = kitButton(role, QStringLiteral("Save & close"), body, QStringLiteral("check"));
                b->setEnabled(enabled);
                row->addWidget(b);
            }
            row->addStretch(1);
            column->addLayout(row);
        }
        auto* compact = new QHBoxLayout;
        auto* later = kitButton(ButtonRole::text, QStringLiteral("Later"), body);
        setCompact(later);
        compact->addWidget(later);
        compact->addWidget(iconButton(QStringLiteral("settings"), QStringLiteral("Settings"),
                                      QStringLiteral("settings"), body));
        compact->addStretch(1);
        column->addLayout(compact);
        auto* combo = new QComboBox(body);
        combo->addItems(
            {QStringLiteral("Open ground"), QStringLiteral("Greenhouse"), QStringLiteral("Indoors")});
        column->addWidget(combo);
        auto* field = new QLineEdit(body);
        field->setPlaceholderText(QStringLiteral("Search crops"));
        column->addWidget(field);
        auto* scroll = new QScrollArea(body);
        auto* tall = new QLabel(QStringLiteral("A long list\n").repeated(40), scroll);
        scroll->setWidget(tall);
        scroll->setFixedHeight(160);
        column->addWidget(scroll);
        return body;
    });
}

TEST_F(SharedViewsScreenshots, KitDropDownOpen) {
    // The open list is a window of its own: the picture is of the whole screen.
    QWidget window;
    window.resize(640, 400);
    auto* column = new QVBoxLayout(&window);
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("Open ground"), QStringLiteral("Greenhouse"), QStringLiteral("Indoors"),
                     QStringLiteral("Low tunnel")});
    column->addWidget(combo);
    column->addStretch(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    combo->showPopup();
    QTest::qWait(300);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::qWait(100);
    QScreen* screen = window.screen();
    save(screen->grabWindow(0, 0, 0, 700, 450), QStringLiteral("kit-dropdown"), kScreenshotLooks[0]);
    combo->hidePopup();
}

TEST_F(SharedViewsScreenshots, LocationField) {
    // With a point: the status line, the satellite map offline (no tile server answers) and its chrome.
    const QString tiles = unreachableTiles();
    afterShow = [tiles](QWidget& window) {
        auto* field = window.findChild<GpsField*>();
        TileLayer layer = satelliteTileLayer();
        layer.urlTemplate = tiles;
        field->map()->setTileLayer(layer);
        waitForOffline(field->map());
    };
    shootPage(QStringLiteral("location-field"), [](QWidget* parent) {
        return new GpsField(
            kFarm.latitude, kFarm.longitude, [](auto, auto) {}, parent);
    });
    // Without one, after asking for the position on a computer with no location service.
    afterShow = [](QWidget& window) {
        auto* field = window.findChild<GpsField*>();
        field->findChild<QLineEdit*>(QStringLiteral("gpsSearchBox"))
            ->setText(QStringLiteral("12 Mill Lane, Ashford"));
        field->setLocationSource(nullptr);
        field->useCurrentLocation();
        EXPECT_TRUE(QTest::qWaitFor([field] { return !field->isCapturing(); }, 3000));
        QApplication::processEvents();
    };
    shootPage(QStringLiteral("location-field-empty"), [](QWidget* parent) {
        return new GpsField(
            std::nullopt, std::nullopt, [](auto, auto) {}, parent);
    });
}

TEST_F(SharedViewsScreenshots, MapOffline) {
    QTemporaryDir cache;
    TileFetcher fetcher(cache.path());
    const QString tiles = unreachableTiles();
    afterShow = [](QWidget& window) { waitForOffline(window.findChild<SlippyMap*>()); };
    shootPage(QStringLiteral("map-offline"), [&](QWidget* parent) {
        auto* map = new SlippyMap(parent, &fetcher);
        TileLayer layer = satelliteTileLayer();
        layer.urlTemplate = tiles;
        map->setTileLayer(layer);
        map->setCornerRadius(radius::medium);
        map->setFixedHeight(360);
        map->setCamera(kFarm, 18);
        map->setPin(kFarm);
        return map;
    });
}

TEST_F(SharedViewsScreenshots, TreatmentPicker) {
    shootPage(
        QStringLiteral("treatments"),
        [this](QWidget* parent) {
            auto* scroll = new QScrollArea(parent);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            auto* body = new QWidget;
            auto* column = new QVBoxLayout(body);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(spacing::l);
            auto* sourced =
                new TreatmentPickerField(TreatmentTargetKind::hive, {}, {}, body, container.get());
            settle(*container);
            sourced->setSelection(QStringLiteral("apivar"));
            auto* unsourced =
                new TreatmentPickerField(TreatmentTargetKind::hive, {}, {}, body, container.get());
            settle(*container);
            unsourced->setSelection(QStringLiteral("oxalic"));
            auto* card = new TreatmentsReferenceCard(TreatmentTargetKind::hive,
                                                     AppLocalizations::ofOrTemplate().treatmentsVarroaTitle(),
                                                     body, container.get());
            settle(*container);
            card->setExpanded(true);
            column->addWidget(sourced);
            column->addWidget(unsourced);
            column->addWidget(card);
            column->addStretch(1);
            scroll->setWidget(body);
            scroll->setMinimumHeight(1100);
            return scroll;
        },
        1200);
}

TEST_F(SharedViewsScreenshots, EventHistory) {
    shootScreen(QStringLiteral("event-history"), [this] {
        return new EventHistoryScreen(QStringLiteral("Hive events"), loggedEvents(),
                                      std::function([](QWidget*, ConsumerRef&, const LoggedEvent& e) {
                                          EventHistoryEntry entry{
                                              QStringLiteral("hive"), e.what, e.detail,
                                              QStringLiteral("This event will be removed."),
                                              [] { return QtFuture::makeReadyFuture(); }};
                                          if (e.editable)
                                              entry.onEdit = [] {};
                                          return entry;
                                      }),
                                      QStringLiteral("No events logged yet"), nullptr, container.get());
    });
}

TEST_F(SharedViewsScreenshots, ChoreSheets) {
    shootSheet(QStringLiteral("top-up-sheet"), [] {
        return new TopUpSheet({QStringLiteral("grass"), QStringLiteral("Feed top-up"), QStringLiteral("lb"),
                               QStringLiteral("Manage diet")});
    });
    shootSheet(QStringLiteral("top-up-sheet-plain"), [] {
        return new TopUpSheet({QStringLiteral("water_drop"), QStringLiteral("Waterer refilled")});
    });
    shootSheet(QStringLiteral("watered-sheet"), [] {
        return new WateredSheet(
            {{QStringLiteral("p1"), QStringLiteral("Tomatoes · Raised bed 2"), 0.5},
             {QStringLiteral("p2"), QStringLiteral("Basil"), 0.25},
             {QStringLiteral("p3"), QStringLiteral("Runner beans along the south fence"), 0.75}},
            Units::metric);
    });
    shootSheet(QStringLiteral("watered-sheet-everything"),
               [] { return new WateredSheet({}, Units::imperial); });
}

TEST_F(SharedViewsScreenshots, AnimalDialogs) {
    shootSheet(QStringLiteral("archive-animal-sheet"), [] {
        return new ArchiveAnimalSheet(QDateTime(QDate(2025, 8, 14), QTime(12, 0)), [](ArchivedReason r) {
            switch (r) {
            case ArchivedReason::deceased:
                return QStringLiteral("Died");
            case ArchivedReason::predated:
                return QStringLiteral("Taken by a predator");
            case ArchivedReason::escaped:
                return QStringLiteral("Escaped");
            case ArchivedReason::sold:
                return QStringLiteral("Sold");
            case ArchivedReason::gaveAway:
                return QStringLiteral("Gave away");
            default:
                return QString();
            }
        });
    });
    shootDialog(QStringLiteral("process-animal-dialog"), [](QWidget* parent) {
        auto* dialog = new ProcessAnimalDialog(6, AnimalNoun::birds(), parent);
        // Five of the six, so the note on the one that stays shows.
        if (auto* minus = dialog->findChild<QAbstractButton*>(QStringLiteral("processMinus")))
            minus->click();
        return dialog;
    });
    shootDialog(QStringLiteral("process-animal-dialog-one"),
                [](QWidget* parent) { return new ProcessAnimalDialog(1, AnimalNoun::animals(), parent); });
}

TEST_F(SharedViewsScreenshots, PairingDialog) {
    const ParsedPair pair{QStringLiteral("192.168.1.20"), 8765, QStringLiteral("ABC123")};
    shootDialog(QStringLiteral("pairing-dialog"),
                [&](QWidget* parent) { return new PairConfirmationDialog(pair, true, parent); });
    shootDialog(QStringLiteral("pairing-dialog-unavailable"),
                [&](QWidget* parent) { return new PairConfirmationDialog(pair, false, parent); });
}

TEST_F(SharedViewsScreenshots, WizardIrrigationStep) {
    // A drip system, so the schedule and the soil show; the soil drop-down with the focus.
    afterShow = [](QWidget& window) {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        if (auto* soil = window.findChild<QComboBox*>(QStringLiteral("soilTypeList")))
            soil->setFocus();
        QApplication::processEvents();
    };
    shootPage(QStringLiteral("wizard-irrigation"), [this](QWidget* parent) {
        container->notifier(wizardControllerProvider).setIrrigationType(IrrigationType::drip);
        auto* step = new IrrigationStep({[] {}, [] {}}, *container, parent);
        step->setMinimumHeight(740);
        return step;
    });
}

TEST_F(SharedViewsScreenshots, ChartsWithTheStyleToggle) {
    const QDate day(2026, 6, 1);
    const auto charts = [this, day](QWidget* parent) {
        auto* body = new QWidget(parent);
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(spacing::l);
        std::vector<WeightPoint> weights;
        for (int week = 0; week < 8; ++week)
            weights.push_back({QDateTime(day.addDays(7 * week), QTime(9, 0)), QStringLiteral("kg"),
                               20.0 + 0.4 * week - (week % 3 == 0 ? 0.6 : 0.0)});
        column->addWidget(new WeightHistoryCard(weights, QStringLiteral("Weight"), body, container.get()));
        auto* header = new QHBoxLayout;
        header->addWidget(new QLabel(QStringLiteral("Mites per 100 bees"), body));
        header->addStretch(1);
        header->addWidget(new ChartStyleToggle(body, container.get()));
        column->addLayout(header);
        column->addWidget(new ToggleableSeverityChart(
            {1, 2, std::nullopt, 3, 5, 2, 1},
            [](int v) { return v > 3 ? activeColorScheme().error : activeColorScheme().primary; }, 120, 6,
            body, container.get()));
        return body;
    };
    shootPage(QStringLiteral("charts-bars"), charts);
    // The same after a click on the line segment.
    afterShow = [](QWidget& window) {
        window.findChild<QToolButton*>(QStringLiteral("chartStyleLine"))->click();
        QApplication::processEvents();
    };
    shootPage(QStringLiteral("charts-line"), charts);
}

TEST_F(SharedViewsScreenshots, HomeBanners) {
    const HomeServices saved = HomeServices::instance();
    HomeServices::instance().checkForUpdate = [](UpdatesApi&) {
        return QtFuture::makeReadyFuture(
            Result<std::optional<HomeServices::UpdateOffer>>(std::optional<HomeServices::UpdateOffer>(
                {QStringLiteral("0.4.0"), QStringLiteral("https://example.org/download")})));
    };
    HomeServices::instance().shouldShowDirectInstallNotice = [](UpdatesApi&) {
        return QtFuture::makeReadyFuture(Result<bool>(true));
    };
    HomeServices::instance().openInstalledApps = [] {};
    HomeServices::instance().remindersMayBeBlocked = [](NotificationsApi&) {
        return QtFuture::makeReadyFuture(Result<bool>(true));
    };
    afterShow = [](QWidget& window) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window.findChild<QWidget*>(QStringLiteral("updateBanner"))->isVisible(); }, 3000));
    };
    // The banners' answers are kept for the life of a container: a fresh one for each look.
    std::vector<std::unique_ptr<ProviderContainer>> containers;
    shootPage(QStringLiteral("home-banners"), [&](QWidget* parent) {
        containers.push_back(plantContainer(temp.path()));
        return new HomeBanners(parent, containers.back().get());
    });
    HomeServices::instance() = saved;
}

} // namespace
} // namespace vd
