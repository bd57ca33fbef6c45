#include "features/apiary/bucket_measure_sheet.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/form_number.h"
#include "features/apiary/honey_providers.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/failure_reason.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/sheet_answer.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

namespace vd {

namespace {

constexpr double kCmPerInchMeasure = 2.54;
constexpr double kLitresPerGallonMeasure = 3.785411784;
constexpr double kOuncesPerGallonMeasure = 128;

const AppLocalizations& measureTexts() {
    return AppLocalizations::ofOrTemplate();
}

} // namespace

BucketMeasureSheet::BucketMeasureSheet(ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("bucketMeasureSheet"));
    const AppLocalizations& t = measureTexts();
    const ColorScheme& s = activeColorScheme();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::l);
    outer->setSpacing(spacing::m);
    outer->addWidget(plainTextLabel(t.honeySheetTitle(), TypeRole::titleLarge, {}, this));
    m_states = new QStackedWidget(this);
    outer->addWidget(m_states);

    auto* loading = new QWidget(m_states);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_loadError = plainTextLabel(QString(), TypeRole::bodyMedium, s.error, loading,
                                 QStringLiteral("bucketMeasureLoadError"));
    m_loadError->hide();
    loadingLayout->addWidget(m_loadError);
    m_states->addWidget(loading);

    auto* none = new QWidget(m_states);
    auto* noneLayout = new QVBoxLayout(none);
    noneLayout->setContentsMargins(0, 0, 0, 0);
    noneLayout->addWidget(plainTextLabel(t.honeyNoBuckets(), TypeRole::bodyMedium, s.onSurfaceVariant, none,
                                         QStringLiteral("bucketMeasureNone")));
    auto* ok = filledButton(t.honeyOk(), none);
    ok->setObjectName(QStringLiteral("bucketMeasureOk"));
    connect(ok, &QPushButton::clicked, this, [this] { Q_EMIT finished(std::nullopt); });
    noneLayout->addWidget(ok, 0, Qt::AlignTrailing);
    m_states->addWidget(none);

    auto* form = new QWidget(m_states);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(spacing::s);
    formLayout->addWidget(plainTextLabel(t.honeyBucket(), TypeRole::labelMedium, s.onSurfaceVariant, form));
    m_bucket = new ChoiceDropDown(form);
    m_bucket->setObjectName(QStringLiteral("bucketMeasureBucket"));
    connect(m_bucket, &ChoiceDropDown::chosen, this, [this](int index) {
        if (index >= 0 && std::size_t(index) < m_buckets.size())
            m_chosenId = m_buckets[std::size_t(index)].id;
        showPreview();
    });
    formLayout->addWidget(m_bucket);
    auto* heightBox = new OutlinedField(QString(), form);
    heightBox->setHint(t.honeyFillHint());
    m_heightBox = heightBox;
    m_height = heightBox->edit();
    m_height->setObjectName(QStringLiteral("bucketMeasureHeight"));
    m_height->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(m_height, &QLineEdit::textChanged, this, [this] { showPreview(); });
    formLayout->addWidget(heightBox);
    m_volume = plainTextLabel(QString(), TypeRole::titleMedium, s.primary, form,
                              QStringLiteral("bucketMeasureVolume"));
    QFont bold = m_volume->font();
    bold.setWeight(QFont::DemiBold);
    m_volume->setFont(bold);
    formLayout->addWidget(m_volume);
    m_note =
        plainTextLabel(QString(), TypeRole::bodySmall, s.tertiary, form, QStringLiteral("bucketMeasureNote"));
    formLayout->addWidget(m_note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = textButton(t.honeyCancel(), form);
    cancel->setObjectName(QStringLiteral("bucketMeasureCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT finished(std::nullopt); });
    m_use = filledButton(t.honeyUseVolume(), form);
    m_use->setObjectName(QStringLiteral("bucketMeasureUse"));
    connect(m_use, &QPushButton::clicked, this, [this] {
        if (const auto gallons = resolvedGallons())
            Q_EMIT finished(gallons);
    });
    buttons->addWidget(cancel);
    buttons->addWidget(m_use);
    formLayout->addLayout(buttons);
    m_states->addWidget(form);
    outer->addStretch(1);
    setOutlinedFields(this);

    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>&) {
        qobject_cast<OutlinedField*>(m_heightBox)
            ->setLabel(metric() ? measureTexts().honeyFillHeightCm() : measureTexts().honeyFillHeightIn());
        showPreview();
    });
    m_ref.listen(bucketsProvider, [this](const AsyncValue<std::vector<Bucket>>& v) {
        if (v.hasError()) {
            m_loadError->setText(measureTexts().honeyBucketsLoadFailed(readFailedText(v.errorPtr())));
            m_loadError->show();
            return;
        }
        if (v.hasValue())
            showBuckets(v.value());
    });
    qobject_cast<OutlinedField*>(m_heightBox)
        ->setLabel(metric() ? t.honeyFillHeightCm() : t.honeyFillHeightIn());
    showPreview();
}

bool BucketMeasureSheet::metric() const {
    const auto profile = m_ref.read(userProfileProvider);
    return profile.hasValue() && profile.value() && profile.value()->units == Units::metric;
}

void BucketMeasureSheet::showBuckets(const std::vector<Bucket>& buckets) {
    m_buckets = buckets;
    if (buckets.empty()) {
        m_states->setCurrentIndex(1);
        return;
    }
    if (!chosen() && buckets.size() == 1)
        m_chosenId = buckets.front().id;
    m_bucket->clear();
    for (const Bucket& b : buckets)
        m_bucket->addItem(b.name);
    int shown = -1;
    for (std::size_t i = 0; i < buckets.size(); ++i)
        if (buckets[i].id == m_chosenId)
            shown = int(i);
    m_bucket->setCurrentIndex(shown);
    const bool first = m_states->currentIndex() != 2;
    m_states->setCurrentIndex(2);
    if (first)
        QTimer::singleShot(0, m_height, [h = m_height] { h->setFocus(); });
    showPreview();
}

const Bucket* BucketMeasureSheet::chosen() const {
    for (const Bucket& b : m_buckets)
        if (b.id == m_chosenId)
            return &b;
    return nullptr;
}

std::optional<double> BucketMeasureSheet::heightInches() const {
    constexpr double kAny = std::numeric_limits<double>::max();
    const auto typed = FormNumber::decimal(m_height->text(), -kAny, kAny).value();
    if (!typed || *typed <= 0)
        return std::nullopt;
    return metric() ? *typed / kCmPerInchMeasure : *typed;
}

std::optional<double> BucketMeasureSheet::resolvedGallons() const {
    const Bucket* bucket = chosen();
    const auto height = heightInches();
    if (!bucket || !height)
        return std::nullopt;
    const auto points = BucketCalibration::pointsFor(*bucket);
    if (points.empty())
        return std::nullopt;
    return BucketCalibration::lookup(points, *height).gallons;
}

void BucketMeasureSheet::showPreview() {
    const AppLocalizations& t = measureTexts();
    const ColorScheme& s = activeColorScheme();
    const Bucket* bucket = chosen();
    const auto height = heightInches();
    m_use->setEnabled(resolvedGallons().has_value());
    const auto colour = [](QLabel* label, const QColor& c) { setLabelColor(label, c); };
    if (!bucket || !height) {
        m_volume->setText(t.honeyPickPrompt());
        m_volume->setFont(typeFont(TypeRole::bodyMedium));
        colour(m_volume, s.onSurfaceVariant);
        m_note->hide();
        return;
    }
    QFont bold = typeFont(TypeRole::titleMedium);
    bold.setWeight(QFont::DemiBold);
    const auto points = BucketCalibration::pointsFor(*bucket);
    if (points.empty()) {
        m_volume->setText(t.honeyBucketNoPoints(bucket->name));
        m_volume->setFont(typeFont(TypeRole::bodyMedium));
        colour(m_volume, s.error);
        m_note->hide();
        return;
    }
    const BucketLookup found = BucketCalibration::lookup(points, *height);
    const bool overRim = *height > bucket->heightIn;
    m_volume->setFont(bold);
    m_volume->setText(
        metric() ? t.honeyVolumeLitres(DecimalText::fixed(found.gallons * kLitresPerGallonMeasure, 1))
                 : t.honeyVolumeGallons(DecimalText::fixed(found.gallons, 2),
                                        DecimalText::fixed(found.gallons * kOuncesPerGallonMeasure, 0)));
    colour(m_volume, overRim || found.extrapolated ? s.tertiary : s.primary);
    if (overRim)
        m_note->setText(metric() ? t.honeyRimCm(DecimalText::fixed(bucket->heightIn * kCmPerInchMeasure, 1))
                                 : t.honeyRimIn(DecimalText::fixed(bucket->heightIn, 2)));
    else if (found.extrapolated)
        m_note->setText(t.honeyExtrapolating());
    m_note->setVisible(overRim || found.extrapolated);
}

std::optional<double> askBucketGallons(QWidget* context, ProviderContainer* container) {
    const auto answer = askInSheet(context, new BucketMeasureSheet(container), &BucketMeasureSheet::finished);
    return answer ? *answer : std::nullopt;
}

} // namespace vd
