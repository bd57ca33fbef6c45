#include "features/reports/egg_event_drill_sheet.h"

#include "l10n/app_localizations.h"
#include "shared/bottom_sheet.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/rounded_box.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace vd {

QString eggEventLabel(BirdEventType type, const AppLocalizations& t) {
    switch (type) {
    case BirdEventType::broody:
        return t.eggReportEventBroody();
    case BirdEventType::molt:
        return t.eggReportEventMolt();
    case BirdEventType::startedLaying:
        return t.eggReportEventStartedLaying();
    case BirdEventType::stoppedLaying:
        return t.eggReportEventStoppedLaying();
    case BirdEventType::illness:
        return t.eggReportEventIllness();
    case BirdEventType::injury:
        return t.eggReportEventInjury();
    default:
        return t.eggReportEventOther();
    }
}

QString eggEventIcon(BirdEventType type) {
    switch (type) {
    case BirdEventType::broody:
        return QStringLiteral("egg");
    case BirdEventType::molt:
        return QStringLiteral("spa");
    case BirdEventType::startedLaying:
        return QStringLiteral("add_circle_outline");
    case BirdEventType::stoppedLaying:
        return QStringLiteral("remove_circle_outline");
    case BirdEventType::illness:
        return QStringLiteral("medical_services");
    case BirdEventType::injury:
        return QStringLiteral("healing");
    default:
        return QStringLiteral("event");
    }
}

QWidget* eggStatChip(const QString& label, const QString& value, const QColor& color, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("eggStatChip"));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    h->addWidget(typeLabel(label, TypeRole::labelSmall, activeColorScheme().outline, w, true));
    auto* v = typeLabel(value, TypeRole::labelMedium, color, w, true);
    QFont f = v->font();
    f.setWeight(QFont::DemiBold);
    v->setFont(f);
    h->addWidget(v);
    return w;
}

EggEventDrillSheet::EggEventDrillSheet(const QString& title, const EggDrill& drill,
                                       const QString& referenceName, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("eggEventDrillSheet"));
    const auto& t = AppLocalizations::ofOrTemplate(parent);
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::s, spacing::s, spacing::s, spacing::l);
    column->setSpacing(spacing::m);
    column->addWidget(typeLabel(title, TypeRole::titleMedium, s.onSurface, this));

    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(chips, spacing::l, spacing::s);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(eggStatChip(t.eggReportEggs(), QLocale(t.localeName()).toString(qint64(drill.eggs)),
                                s.onSurface, chips));
    if (drill.delta)
        flow->addWidget(eggStatChip(t.eggReportVsReference(referenceName), eggDeltaBadge(drill.delta),
                                    eggDeltaColor(drill.delta, s), chips));
    if (drill.stash) {
        auto* stash = new RoundedBox(s.surfaceContainerHigh, 8, chips);
        stash->setObjectName(QStringLiteral("eggStashChip"));
        auto* h = new QHBoxLayout(stash);
        h->setContentsMargins(spacing::s, 2, spacing::s, 2);
        h->setSpacing(4);
        h->addWidget(Icons::label(QStringLiteral("egg"), 14, s.secondary, stash));
        h->addWidget(typeLabel(t.eggReportStash(), TypeRole::labelMedium, s.onSurface, stash, true));
        flow->addWidget(stash);
    }
    column->addWidget(chips);

    column->addWidget(typeLabel(t.eggReportEvents(), TypeRole::titleSmall, s.onSurface, this));
    for (const BirdEventMarker& e : drill.events) {
        auto* line = new QHBoxLayout;
        line->setSpacing(spacing::s);
        line->addWidget(Icons::label(eggEventIcon(e.eventType), 16, s.secondary, this));
        line->addWidget(typeLabel(t.eggReportEventLine(e.label.isEmpty() ? t.eggReportBird() : e.label,
                                                       eggEventLabel(e.eventType, t)),
                                  TypeRole::bodyMedium, s.onSurface, this),
                        1);
        column->addLayout(line);
    }
    column->addStretch(1);
}

QStringList EggEventDrillSheet::texts() const {
    QStringList out;
    for (QLabel* label : findChildren<QLabel*>())
        if (!label->text().isEmpty())
            out << label->text();
    return out;
}

BottomSheet* EggEventDrillSheet::open(QWidget* parent, const QString& title, const EggDrill& drill,
                                      const QString& referenceName) {
    auto* sheet = new BottomSheet(new EggEventDrillSheet(title, drill, referenceName, parent), parent);
    sheet->setObjectName(QStringLiteral("eggDrillBottomSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

} // namespace vd
