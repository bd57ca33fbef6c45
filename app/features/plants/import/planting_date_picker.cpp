#include "features/plants/import/planting_date_picker.h"

#include "data/helpers/property_time_zone.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/choice_drop_down.h"
#include "shared/date_picker.h"
#include "shared/dialog_layout.h"
#include "shared/icons.h"
#include "shared/in_window_dialog.h"
#include "shared/segmented_button.h"
#include "shared/ui_metrics.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {
constexpr int kYearsBack = 60;

int segmentOf(DatePrecision p) {
    switch (p) {
    case DatePrecision::year:
        return 0;
    case DatePrecision::month:
        return 1;
    case DatePrecision::day:
        return 2;
    }
    return 0;
}

DatePrecision precisionOf(int segment) {
    return segment == 0 ? DatePrecision::year : segment == 1 ? DatePrecision::month : DatePrecision::day;
}

QDateTime asTime(const QDate& date) {
    return QDateTime(date, QTime(12, 0));
}
} // namespace

PlantingDatePicker::PlantingDatePicker(std::optional<QDate> initial, DatePrecision precision, QWidget* parent)
    : InWindowDialog(parent)
    , m_currentYear(propertyNow().date().year())
    , m_precision(precision)
    , m_value(initial && initial->isValid() ? *initial : QDate(m_currentYear, 1, 1)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("plantingDatePicker"));
    auto* layout = messageDialogLayout(this, t.plantsImportPlantingDate());

    m_segments = new SegmentedButton({{t.plantsImportYear(), {}, QStringLiteral("precisionYear")},
                                      {t.plantsImportMonth(), {}, QStringLiteral("precisionMonth")},
                                      {t.plantsImportExact(), {}, QStringLiteral("precisionDay")}},
                                     this);
    m_segments->setFillsWidth(true);
    layout->addWidget(m_segments);
    connect(m_segments, &SegmentedButton::chosen, this, [this](int index) {
        m_precision = precisionOf(index);
        showPrecision();
    });

    m_pages = new QStackedWidget(this);
    const auto makeYearBox = [this](const char* name) {
        auto* box = new ChoiceDropDown(this);
        box->setObjectName(QString::fromLatin1(name));
        for (int year : yearChoices())
            box->addItem(QString::number(year), year);
        connect(box, &QComboBox::activated, this, [this, box](int index) {
            const int year = box->itemData(index).toInt();
            m_value =
                m_precision == DatePrecision::month ? QDate(year, m_value.month(), 1) : QDate(year, 1, 1);
            showValue();
        });
        return box;
    };

    auto* yearPage = new QWidget(m_pages);
    auto* yearRow = new QHBoxLayout(yearPage);
    yearRow->setContentsMargins(0, 0, 0, 0);
    m_yearOnly = makeYearBox("yearOnlyChoice");
    yearRow->addWidget(m_yearOnly, 1);
    m_pages->addWidget(yearPage);

    auto* monthPage = new QWidget(m_pages);
    auto* monthRow = new QHBoxLayout(monthPage);
    monthRow->setContentsMargins(0, 0, 0, 0);
    monthRow->setSpacing(spacing::s);
    m_month = new ChoiceDropDown(monthPage);
    m_month->setObjectName(QStringLiteral("monthChoice"));
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(DateFormats::format(asTime(QDate(2000, month, 1)), DateFormats::Skeleton::MMM),
                         month);
    connect(m_month, &QComboBox::activated, this, [this](int index) {
        m_value = QDate(m_value.year(), m_month->itemData(index).toInt(), 1);
        showValue();
    });
    monthRow->addWidget(m_month, 1);
    m_year = makeYearBox("yearChoice");
    monthRow->addWidget(m_year, 1);
    m_pages->addWidget(monthPage);

    auto* dayPage = new QWidget(m_pages);
    auto* dayRow = new QHBoxLayout(dayPage);
    dayRow->setContentsMargins(0, 0, 0, 0);
    m_dayButton = dialogButton({}, "outlined", "exactDateButton", dayPage);
    m_dayButton->setIcon(Icons::icon(QStringLiteral("calendar_today"), 18));
    connect(m_dayButton, &QPushButton::clicked, this, [this] {
        const QDate first(m_currentYear - kYearsBack, 1, 1);
        const QDate last(m_currentYear + 1, 12, 31);
        if (const auto picked = pickDate(this, std::clamp(m_value, first, last), first, last)) {
            m_value = *picked;
            showValue();
        }
    });
    dayRow->addWidget(m_dayButton, 1);
    m_pages->addWidget(dayPage);
    layout->addWidget(m_pages);

    auto* thisYear = dialogButton(t.plantsImportUseThisYear(), "text", "useThisYearButton", this);
    auto* cancel = dialogButton(t.plantsCancel(), "text", "cancelButton", this);
    auto* set = dialogButton(t.plantsImportSet(), "filled", "setButton", this);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(spacing::s);
    buttons->addWidget(thisYear);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(set);
    layout->addLayout(buttons);
    connect(thisYear, &QPushButton::clicked, this, [this] {
        finish({QDate(m_currentYear, 1, 1), DatePrecision::year});
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(set, &QPushButton::clicked, this, [this] {
        switch (m_precision) {
        case DatePrecision::day:
            finish({m_value, DatePrecision::day});
            break;
        case DatePrecision::month:
            finish({QDate(m_value.year(), m_value.month(), 1), DatePrecision::month});
            break;
        case DatePrecision::year:
            finish({QDate(m_value.year(), 1, 1), DatePrecision::year});
            break;
        }
    });
    showPrecision();
}

QList<int> PlantingDatePicker::yearChoices() const {
    QList<int> years;
    for (int year = m_currentYear + 1; year >= m_currentYear - kYearsBack; --year)
        years.push_back(year);
    // A year from a file outside the range stays choosable where it belongs.
    const int own = m_value.year();
    if (!years.contains(own)) {
        if (own > years.front())
            years.prepend(own);
        else
            years.append(own);
    }
    return years;
}

void PlantingDatePicker::showPrecision() {
    m_segments->setCurrent(segmentOf(m_precision));
    m_pages->setCurrentIndex(segmentOf(m_precision));
    showValue();
}

void PlantingDatePicker::showValue() {
    m_dayButton->setText(DateFormats::yMMMd(asTime(m_value)));
    m_month->setCurrentIndex(m_value.month() - 1);
    for (QComboBox* box : {m_year, m_yearOnly})
        box->setCurrentIndex(box->findData(m_value.year()));
}

void PlantingDatePicker::finish(const PlantedDate& date) {
    m_chosen = date;
    accept();
}

std::optional<PlantedDate> PlantingDatePicker::ask(QWidget* parent, std::optional<QDate> initial,
                                                   DatePrecision precision) {
    PlantingDatePicker dialog(initial, precision, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace vd
