#include "features/plants/plots/planted_date_row.h"

#include "data/helpers/property_time_zone.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/buttons.h"
#include "shared/date_picker.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

PlantedDateRow::PlantedDateRow(const QString& buttonName, const QDate& date, QWidget* parent)
    : QWidget(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    column->addWidget(plotCaption(t.plantsTransplantedOnCaption(), this));
    m_button = outlinedButton(QString(), this, QStringLiteral("calendar_today"));
    m_button->setObjectName(buttonName);
    connect(m_button, &QPushButton::clicked, this, [this] {
        const QDate today = dateOnly(propertyNow()).date();
        if (const auto chosen = pickDate(window(), m_date, QDate(2000, 1, 1), today.addDays(365))) {
            setDate(*chosen);
            Q_EMIT picked(*chosen);
        }
    });
    auto* row = new QHBoxLayout;
    row->addWidget(m_button);
    row->addStretch(1);
    column->addLayout(row);
    setDate(date);
}

void PlantedDateRow::setDate(const QDate& date) {
    m_date = date;
    m_button->setText(DateFormats::yMMMd(dateOnly(m_date)));
}

} // namespace vd
