#include "features/animals/log_breeding_record_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/reference/gestation_incubation_days.h"
#include "data/services/animals/public/livestock_api.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/buttons.h"
#include "shared/date_picker.h"
#include "shared/icons.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/surface_role.h"
#include "shared/theme.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

QString breedingStatusLabel(BreedingStatus status) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (status) {
    case BreedingStatus::pending:
        return t.breedingStatusPending();
    case BreedingStatus::confirmed:
        return t.breedingStatusConfirmed();
    case BreedingStatus::completed:
        return t.breedingStatusCompleted();
    case BreedingStatus::lost:
        return t.breedingStatusLost();
    }
    return {};
}

LogBreedingRecordScreen::LogBreedingRecordScreen(QString livestockId, LivestockKind kind,
                                                 std::optional<BreedingRecord> editing,
                                                 ProviderContainer* container, QWidget* parent)
    : PoultryFormPage(editing ? AppLocalizations::ofOrTemplate().breedingEditTitle()
                              : AppLocalizations::ofOrTemplate().breedingLogTitle(),
                      container, parent)
    , m_livestockId(std::move(livestockId))
    , m_kind(kind)
    , m_editing(std::move(editing))
    , m_exposureDate(m_editing ? m_editing->exposureDate : dateOnly(propertyNow()))
    , m_examDate(m_editing ? m_editing->examDate : std::nullopt) {
    setObjectName(QStringLiteral("logBreedingRecordScreen"));
    const auto& t = AppLocalizations::ofOrTemplate();
    m_exposure = addDateButton("breedingExposureDate");

    auto* examRow = new QWidget(this);
    auto* examBox = new QHBoxLayout(examRow);
    examBox->setContentsMargins(0, 0, 0, 0);
    m_exam = outlinedButton(QString(), examRow, QStringLiteral("medical_information"));
    m_exam->setObjectName(QStringLiteral("breedingExamDate"));
    examBox->addWidget(m_exam);
    m_clearExam = iconButton(QStringLiteral("clear"), t.breedingClearExam(),
                             QStringLiteral("breedingClearExam"), examRow);
    examBox->addWidget(m_clearExam);
    examBox->addStretch(1);
    column()->addWidget(examRow);

    // Kept on the animal's "bred" event of the day, where its other breedings keep theirs.
    m_sire = addField(t.livestockSubjectSire(), "breedingSire");
    m_sire->setHint(t.livestockSubjectSireHint());

    m_status = addChoice(t.breedingStatus(), "breedingStatus");
    for (BreedingStatus s : enumValues<BreedingStatus>())
        m_status->addItem(breedingStatusLabel(s), enumName(s));
    const BreedingStatus status = m_editing ? m_editing->status : BreedingStatus::pending;
    m_status->setCurrentIndex(std::max(0, m_status->findData(enumName(status))));

    m_dueCard = new QFrame(this);
    m_dueCard->setObjectName(QStringLiteral("breedingDueCard"));
    setSurfaceRole(m_dueCard, SurfaceRole::container);
    auto* dueRow = new QHBoxLayout(m_dueCard);
    dueRow->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    dueRow->addWidget(
        Icons::label(QStringLiteral("calendar_month"), 18, activeColorScheme().primary, m_dueCard), 0,
        Qt::AlignTop);
    m_due = plainTextLabel(QString(), TypeRole::bodyMedium, {}, m_dueCard, QStringLiteral("breedingDueDate"));
    m_due->setWordWrap(true);
    dueRow->addWidget(m_due, 1);
    column()->addWidget(m_dueCard);

    m_notes = addNotes(t.breedingNotes(), "breedingNotes");
    if (m_editing)
        m_notes->setPlainText(m_editing->notes.value_or(QString()));

    connect(m_exposure, &QPushButton::clicked, this, [this] {
        const QDate today = propertyNow().date();
        if (const auto day =
                pickDate(this, asPropertyTime(m_exposureDate).date(), QDate(2010, 1, 1), today.addDays(1)))
            setExposureDay(*day);
    });
    connect(m_exam, &QPushButton::clicked, this, [this] {
        const QDate first = asPropertyTime(m_exposureDate).date();
        const QDate initial = m_examDate ? asPropertyTime(*m_examDate).date() : first;
        if (const auto day = pickDate(this, initial, first, std::max(first, propertyNow().date().addDays(1))))
            setExamDay(*day);
    });
    connect(m_clearExam, &QToolButton::clicked, this, [this] { setExamDay(std::nullopt); });
    sync();
    if (m_editing)
        if (auto door = face<LivestockApi>())
            whenAnswered(this, door->breedingSire(*m_editing), [this](Result<std::optional<QString>> sire) {
                if (sire.ok() && sire.value() && m_sire->edit()->text().isEmpty())
                    m_sire->edit()->setText(*sire.value());
            });
}

BreedingStatus LogBreedingRecordScreen::status() const {
    return enumFromName<BreedingStatus>(m_status->currentData().toString()).value_or(BreedingStatus::pending);
}

void LogBreedingRecordScreen::setExposureDay(const QDate& day) {
    m_exposureDate = dateOnly(day);
    sync();
}

void LogBreedingRecordScreen::setExamDay(const std::optional<QDate>& day) {
    m_examDate = day ? std::optional(dateOnly(*day)) : std::nullopt;
    sync();
}

void LogBreedingRecordScreen::sync() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_exposure->setText(t.breedingExposureDate(DateFormats::yMMMd(asPropertyTime(m_exposureDate))));
    m_exam->setText(m_examDate ? t.breedingExamDate(DateFormats::yMMMd(asPropertyTime(*m_examDate)))
                               : t.breedingAddExam());
    m_clearExam->setVisible(m_examDate.has_value());
    const auto due = dueDayOf(m_exposureDate, m_kind);
    m_dueCard->setVisible(due.has_value());
    if (due)
        m_due->setText(t.breedingDueDate(DateFormats::yMMMd(QDateTime(*due, QTime(12, 0))),
                                         QString::number(gestationDays(m_kind).value_or(0))));
}

void LogBreedingRecordScreen::save() {
    auto door = face<LivestockApi>();
    if (!door)
        return;
    // An exam kept from before a later exposure date was picked is not written silently.
    if (m_examDate && asPropertyTime(*m_examDate).date() < asPropertyTime(m_exposureDate).date()) {
        showFailure(AppLocalizations::ofOrTemplate().breedingExamBeforeExposure());
        return;
    }
    BreedingRecordInput in;
    in.editId = m_editing ? std::optional(m_editing->id) : std::nullopt;
    in.livestockId = m_editing ? m_editing->livestockId : m_livestockId;
    in.exposureDate = m_exposureDate;
    in.examDate = m_examDate;
    in.status = status();
    in.notes = trimmedOrNone(m_notes->toPlainText());
    in.sire = trimmedOrNone(m_sire->edit()->text());
    write(door->saveBreedingRecord(in));
}

} // namespace vd
