/*
 * Asks what became of an animal and on which day, then hands both answers over in one signal. The
 * constructor builds the reason rows, the date row and Save. Checking a row fills m_reason and
 * enables Save, while the date row leads through pickDay to setDate, which limits the day and lets
 * showDate rewrite the text. Save emits the two values held at that moment, and
 * showArchiveAnimalSheet turns that signal into a return value.
 */
#include "shared/animals/archive_animal_sheet.h"

#include "data/helpers/property_time_zone.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/date_picker.h"
#include "shared/icons.h"
#include "shared/sheet_answer.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vd {

namespace {
// Read afresh from the property's clock at each call, so a sheet left open past midnight goes by
// the new day.
QDate today() {
    return dateOnly(propertyNow()).date();
}

// Plain text keeps a string with angle brackets from being read as markup. Mouse events pass
// through the label, so a click on one inside the date row reaches the button beneath. The default
// colour is invalid and leaves the label's own colour alone.
QLabel* text(const QString& value, TypeRole role, QWidget* parent, const QColor& color = {}) {
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(typeFont(role));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    alignToReadingEdge(label);
    if (color.isValid())
        setLabelColor(label, color);
    return label;
}
} // namespace

ArchiveAnimalSheet::ArchiveAnimalSheet(const QDateTime& acquiredDate, const ArchivedReasonLabel& label,
                                       QWidget* parent)
    : QWidget(parent)
    , m_date(dateOnly(today()))
    , m_earliest(dateOnly(acquiredDate).date()) {
    setObjectName(QStringLiteral("archiveAnimalSheet"));
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::s);

    auto* heading = text(t.archiveWhatHappened(), TypeRole::titleMedium, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);

    auto* group = new QButtonGroup(this);
    for (ArchivedReason reason : kReasons) {
        // An empty label function is allowed: the row then shows the enum name.
        auto* row = new QRadioButton(label ? label(reason) : enumName(reason), this);
        row->setObjectName(QStringLiteral("archiveReason_") + enumName(reason));
        row->setFont(typeFont(TypeRole::bodyLarge));
        row->setMinimumHeight(40);
        group->addButton(row);
        column->addWidget(row);
        // Changing the choice toggles two rows, the old one off and the new one on; the off signal
        // carries a reason that no longer holds and is ignored. m_save is still null when this is
        // connected, but no row is checked before the constructor has set it.
        connect(row, &QRadioButton::toggled, this, [this, reason](bool on) {
            if (!on)
                return;
            m_reason = reason;
            m_save->setEnabled(true);
        });
    }

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    setLabelColor(divider, s.outlineVariant);
    column->addWidget(divider);

    auto* dateRow = new QPushButton(this);
    dateRow->setObjectName(QStringLiteral("archiveDateRow"));
    dateRow->setFlat(true);
    dateRow->setCursor(Qt::PointingHandCursor);
    dateRow->setProperty("role", QStringLiteral("listRow"));
    auto* rowLayout = new QHBoxLayout(dateRow);
    rowLayout->setContentsMargins(spacing::s, spacing::s, spacing::s, spacing::s);
    rowLayout->setSpacing(spacing::l);
    auto* icon = Icons::label(QStringLiteral("event"), 24, s.onSurfaceVariant, dateRow);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    rowLayout->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(text(t.archiveWhenTitle(), TypeRole::bodyLarge, dateRow));
    texts->addWidget(text(t.archiveWhenSubtitle(), TypeRole::bodySmall, dateRow, s.onSurfaceVariant));
    rowLayout->addLayout(texts, 1);
    m_dateText = text({}, TypeRole::labelLarge, dateRow, s.primary);
    m_dateText->setObjectName(QStringLiteral("archiveDateText"));
    m_dateText->setWordWrap(false);
    rowLayout->addWidget(m_dateText, 0, Qt::AlignVCenter);
    // A push button takes its size from its own text and icon, not from a layout placed inside it,
    // so without this minimum the two lines of text could be cut off.
    dateRow->setMinimumHeight(rowLayout->sizeHint().height());
    column->addWidget(dateRow);
    connect(dateRow, &QPushButton::clicked, this, &ArchiveAnimalSheet::pickDay);

    column->addSpacing(spacing::s);
    m_save = new QPushButton(t.archiveSave(), this);
    m_save->setObjectName(QStringLiteral("archiveSaveButton"));
    m_save->setProperty("role", "filled");
    m_save->setMinimumHeight(40);
    m_save->setEnabled(false);
    column->addWidget(m_save);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_reason)
            Q_EMIT saved({*m_reason, m_date});
    });
    // Comes last because it writes to m_dateText, which is null until the date row is built.
    showDate();
}

// With an animal acquired on 10 March and today 20 March, 5 March becomes the 10th and 25 March
// the 20th. If the acquired day lies after today, std::min pulls the lower limit down to today;
// std::clamp is undefined when its lower limit exceeds the upper one.
void ArchiveAnimalSheet::setDate(const QDate& day) {
    m_date = dateOnly(std::clamp(day, std::min(m_earliest, today()), today()));
    showDate();
}

// Today is read once so that both calendar limits rest on the same day. When no day comes back,
// the date stays as it was.
void ArchiveAnimalSheet::pickDay() {
    const QDate latest = today();
    if (const auto picked = pickDate(window(), m_date.date(), std::min(m_earliest, latest), latest))
        setDate(*picked);
}

void ArchiveAnimalSheet::showDate() {
    m_dateText->setText(DateFormats::yMMMd(m_date));
}

std::optional<ArchiveAnimalChoice> showArchiveAnimalSheet(QWidget* context, const QDateTime& acquiredDate,
                                                          const ArchivedReasonLabel& label) {
    return askInSheet(context, new ArchiveAnimalSheet(acquiredDate, label), &ArchiveAnimalSheet::saved);
}

} // namespace vd
