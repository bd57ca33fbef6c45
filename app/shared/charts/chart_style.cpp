#include "shared/charts/chart_style.h"

#include "data/helpers/crash_log.h"
#include "data/services/settings/public/settings_api.h"
#include "shared/answered.h"
#include "shared/failure_reason.h"
#include "shared/providers/face_provider.h"

#include <QDebug>

namespace vd {

ChartStyle chartStyleFromStored(const std::optional<QString>& stored) {
    return stored && *stored == QLatin1String("line") ? ChartStyle::line : ChartStyle::bar;
}

ChartStyle ChartStyleController::build(Ref& ref) {
    m_settings = ref.watch(faceProvider<SettingsApi>());
    m_chosen = false;
    // The answer lands on a later turn of the event loop, after build() has returned: a state set
    // while build() runs would be replaced by what it returns.
    whenAnswered(
        ref.qtContext(), m_settings->storedChartStyle(),
        [this](std::optional<QString> stored) {
            if (!m_chosen)
                setState(chartStyleFromStored(stored));
        },
        [](const Failure& failure) {
            qDebug().noquote() << "chart style read failed:" << failureReason(failure);
        });
    return ChartStyle::bar;
}

void ChartStyleController::set(ChartStyle style) {
    m_chosen = true;
    setState(style);
    if (!m_settings)
        return;
    // Nothing waits for the write: the choice already shows. A failed one goes to the crash log,
    // as the next start shows bars again.
    auto written = m_settings->saveChartStyle(style == ChartStyle::line ? QStringLiteral("line")
                                                                        : QStringLiteral("bar"));
    written.then([](const Result<void>& answer) {
        if (!answer.ok())
            CrashLog::instance().log(QStringLiteral("Chart style write failed"),
                                     failureReason(answer.failure()));
    });
}

const NotifierProvider<ChartStyleController> chartStyleProvider(QStringLiteral("chartStyleProvider"));

} // namespace vd
