#include "plugins/qt_positioning_location.h"

#include <QGeoPositionInfoSource>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace vd {

namespace {
// GeoClue's own time limit may be longer than ours; this one always ends the request.
constexpr int kGraceMs = 1000;

LocationPlugin::Outcome outcomeFor(QGeoPositionInfoSource::Error error) {
    switch (error) {
    case QGeoPositionInfoSource::AccessError:
        return LocationPlugin::Outcome::permissionDenied;
    case QGeoPositionInfoSource::ClosedError:
        return LocationPlugin::Outcome::serviceOff;
    case QGeoPositionInfoSource::UpdateTimeoutError:
        return LocationPlugin::Outcome::timedOut;
    case QGeoPositionInfoSource::NoError:
    case QGeoPositionInfoSource::UnknownSourceError:
        break;
    }
    return LocationPlugin::Outcome::failed;
}
} // namespace

void QtPositioningLocation::requestPosition(int timeoutMs, QObject* context,
                                            std::function<void(const Answer&)> done) {
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(context);
    if (!source) {
        done({Outcome::noService, 0, 0, {}});
        return;
    }
    // Whichever comes first answers; the rest find the request over.
    auto pending = std::make_shared<std::function<void(const Answer&)>>(std::move(done));
    QPointer<QGeoPositionInfoSource> guard(source);
    auto finish = [pending, guard](const Answer& answer) {
        if (!*pending)
            return;
        auto callback = std::move(*pending);
        *pending = nullptr;
        if (guard)
            guard->deleteLater();
        callback(answer);
    };
    QObject::connect(
        source, &QGeoPositionInfoSource::positionUpdated, source, [finish](const QGeoPositionInfo& info) {
            if (!info.isValid() || !info.coordinate().isValid()) {
                finish(
                    {Outcome::failed, 0, 0, QStringLiteral("the position service gave no valid position")});
                return;
            }
            finish({Outcome::position, info.coordinate().latitude(), info.coordinate().longitude(), {}});
        });
    QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, source,
                     [finish](QGeoPositionInfoSource::Error error) {
                         finish({outcomeFor(error), 0, 0, QStringLiteral("the position service failed")});
                     });
    QTimer::singleShot(timeoutMs + kGraceMs, source, [finish] { finish({Outcome::timedOut, 0, 0, {}}); });
    source->requestUpdate(timeoutMs);
}

} // namespace vd
