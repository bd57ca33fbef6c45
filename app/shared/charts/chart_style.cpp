#include "shared/charts/chart_style.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "shared/data_call.h"
#include "shared/failure_reason.h"
#include "shared/providers/app_providers.h"

#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

namespace vd {

ChartStyle chartStyleFromStored(const std::optional<QString>& stored) {
    return stored && *stored == QLatin1String("line") ? ChartStyle::line : ChartStyle::bar;
}

ChartStyle ChartStyleController::build(Ref& ref) {
    m_db = ref.watch(databaseProvider);
    m_chosen = false;
    auto db = m_db;
    // The answer lands on a later turn of the event loop, after build() has returned: a state set
    // while build() runs would be replaced by what it returns.
    callData(
        ref.qtContext(),
        [db]() -> std::optional<QString> {
            const auto entry = CacheStore(*db).read(CacheStore::kChartStyle);
            if (!entry || !entry->value.is_string())
                return std::nullopt;
            return QString::fromStdString(entry->value.get<std::string>());
        },
        [this](std::optional<QString> stored) {
            if (!m_chosen)
                setState(chartStyleFromStored(stored));
        },
        [](std::exception_ptr error) {
            qDebug().noquote() << "chart style read failed:" << failureReason(error);
        });
    return ChartStyle::bar;
}

void ChartStyleController::set(ChartStyle style) {
    m_chosen = true;
    setState(style);
    if (!m_db)
        return;
    auto db = m_db;
    const std::string name = style == ChartStyle::line ? "line" : "bar";
    // Nothing waits for the write: the choice already shows.
    (void)QtConcurrent::run([db, name] {
        try {
            CacheStore(*db).write(CacheStore::kChartStyle, nlohmann::ordered_json(name));
        } catch (const std::exception& error) {
            qDebug().noquote() << "chart style write failed:" << error.what();
        }
    });
}

const NotifierProvider<ChartStyleController> chartStyleProvider(QStringLiteral("chartStyleProvider"));

} // namespace vd
