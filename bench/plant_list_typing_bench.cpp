// Typing into the plant list's search over a garden of 10,000 plantings, on the real screen: the
// time from one letter to the list laid out and painted again, against the floor of the same
// per-letter job by the shortest means: one contains() per planting over their search texts.
#include "data/services/plants/planting_queries.h"
#include "features/plants/plant_list_filters.h"
#include "features/plants/plant_list_model.h"
#include "features/plants/plant_list_screen.h"
#include "features/plants/plant_providers.h"
#include "l10n/localization_scope.h"
#include "plant_garden.h"
#include "shared/navigator.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListView>

using namespace vd;
using namespace vd::bench;

namespace {

// Lets the screen's own deferred work (a pending search, the view's layout) run out.
void drain(ProviderContainer& container, QListView* list) {
    settle(container);
    list->doItemsLayout();
    list->viewport()->repaint();
}

void BM_PlantListTypingALetter(benchmark::State& state) {
    Garden garden;
    LocalizationScope::install(QStringLiteral("en"));
    auto container = containerOn(garden.path);
    PlantListScreen screen(container.get());
    screen.resize(1280, 800);
    screen.show();
    QDeadlineTimer loaded(30'000);
    while (screen.model()->rowCount() == 0 && !loaded.hasExpired())
        settle(*container);
    if (screen.model()->rowCount() == 0) {
        state.SkipWithError("the list did not load");
        return;
    }
    auto* search = screen.findChild<QLineEdit*>(QStringLiteral("plantSearch"));
    auto* list = screen.findChild<QListView*>(QStringLiteral("plantList"));
    search->setFocus();
    const QString typed = QStringLiteral("crop 12");
    std::vector<QString> texts;
    for (const auto& item : PlantingQueries(garden.db).allPlantings(QStringLiteral("home")))
        texts.push_back(searchTextOf(item));
    double typingSeconds = 0, floorSeconds = 0;
    int letters = 0;
    for (auto _ : state) {
        search->clear();
        drain(*container, list);
        for (const QChar c : typed) {
            const auto start = std::chrono::steady_clock::now();
            search->insert(QString(c));
            drain(*container, list);
            typingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            PlantListFilters filters;
            filters.setSearch(search->text());
            const auto floorStart = std::chrono::steady_clock::now();
            int hits = 0;
            for (const auto& text : texts)
                hits += text.contains(filters.search) ? 1 : 0;
            benchmark::DoNotOptimize(hits);
            floorSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count();
            ++letters;
        }
        // "crop 12" matches crops 12 and 120 to 129, three varieties each; crop 120's plantings are
        // all archived and stay hidden. The list reads its later windows as it scrolls.
        for (QDeadlineTimer end(10'000); screen.model()->canFetchMore({}) && !end.hasExpired();
             settle(*container))
            screen.model()->fetchMore({});
        if (screen.model()->rowCount() != 10 * 3)
            state.SkipWithError("wrong tiles after typing");
    }
    state.counters["ms_per_letter"] = typingSeconds * 1e3 / letters;
    state.counters["floor_ms"] = floorSeconds * 1e3 / letters;
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? typingSeconds / floorSeconds : 0;
    state.counters["plantings"] = kPlantings;
    LocalizationScope::clear();
}
BENCHMARK(BM_PlantListTypingALetter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
