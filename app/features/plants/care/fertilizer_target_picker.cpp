#include "features/plants/care/fertilizer_target_picker.h"
#include "l10n/app_localizations.h"

#include "data/helpers/units.h"
#include "data/services/care/public/care_api.h"
#include "features/plants/care/care_style.h"
#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/theme.h"

#include <QCheckBox>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

QString areaText(const FertTarget& target, Units units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!target.areaSqft)
        return t.plantsCareNoArea();
    if (units == Units::metric)
        return QString::number(*target.areaSqft * unit_factors::sqFtToSqM, 'f', 0) + QStringLiteral(" m²");
    return QString::number(*target.areaSqft, 'f', 0) + QStringLiteral(" sq ft");
}

QLabel* pickerHeader(const QString& text, QWidget* parent) {
    return careCaption(text.toUpper(), parent, activeColorScheme().outline);
}

} // namespace

QString FertilizerTargetPicker::keyOf(const FertTarget& target) {
    return enumName(target.targetType) + u':' + target.targetId;
}

std::vector<FertTarget> FertilizerTargetPicker::mergedChoices(const std::vector<FertTarget>& choices,
                                                              const std::vector<FertTarget>& current) {
    std::vector<FertTarget> out = choices;
    QSet<QString> keys;
    for (const auto& c : out)
        keys.insert(keyOf(c));
    for (const auto& t : current)
        if (!keys.contains(keyOf(t))) {
            keys.insert(keyOf(t));
            out.push_back(t);
        }
    return out;
}

FertilizerTargetPicker::FertilizerTargetPicker(std::vector<FertTarget> current,
                                               std::vector<FertTarget> choices, Units units, QWidget* parent)
    : QWidget(parent)
    , m_choices(mergedChoices(choices, current)) {
    setObjectName(QStringLiteral("fertilizerTargetPicker"));
    for (const auto& t : current)
        m_picked.insert(keyOf(t));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::s);
    column->addWidget(careText(AppLocalizations::ofOrTemplate().plantsCareChooseWhatFertilized(),
                               TypeRole::titleMedium, this));
    auto addSection = [&](EntityType type, const QString& title) {
        bool headed = false;
        for (const auto& target : m_choices) {
            if (target.targetType != type)
                continue;
            if (!headed) {
                column->addWidget(pickerHeader(title, this));
                headed = true;
            }
            auto* row = new QWidget(this);
            auto* rowColumn = new QVBoxLayout(row);
            rowColumn->setContentsMargins(0, 0, 0, 0);
            rowColumn->setSpacing(0);
            auto* box = new QCheckBox(target.label.value_or(target.targetId), row);
            box->setObjectName(QStringLiteral("pick:") + keyOf(target));
            box->setChecked(m_picked.contains(keyOf(target)));
            rowColumn->addWidget(box);
            if (type == EntityType::zone) {
                auto* sub =
                    careText(areaText(target, units), TypeRole::bodySmall, row, activeColorScheme().outline);
                sub->setContentsMargins(26, 0, 0, 0);
                rowColumn->addWidget(sub);
            }
            const QString key = keyOf(target);
            connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
                if (on)
                    m_picked.insert(key);
                else
                    m_picked.remove(key);
                updateDone();
            });
            column->addWidget(row);
        }
    };
    addSection(EntityType::zone, AppLocalizations::ofOrTemplate().plantsPlotsTitle());
    addSection(EntityType::planting, AppLocalizations::ofOrTemplate().plantsCareIndividualPlants());
    m_done = filledButton({}, this);
    m_done->setObjectName(QStringLiteral("pickerDone"));
    connect(m_done, &QPushButton::clicked, this, &FertilizerTargetPicker::done);
    column->addSpacing(spacing::s);
    column->addWidget(m_done);
    updateDone();
}

std::vector<FertTarget> FertilizerTargetPicker::picked() const {
    std::vector<FertTarget> out;
    for (const auto& t : m_choices)
        if (m_picked.contains(keyOf(t)))
            out.push_back(t);
    return out;
}

void FertilizerTargetPicker::updateDone() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_done->setText(t.plantsCareDoneCount(m_picked.size()));
}

QCoro::Task<std::optional<std::vector<FertTarget>>>
pickFertilizerTargets(QWidget* parent, ProviderContainer* container, std::vector<FertTarget> current) {
    ProviderContainer* c = container ? container : ProviderContainer::current();
    const auto care = c->read(faceProvider<CareApi>());
    const auto place = c->readAsync(activePropertyIdProvider);
    const std::optional<QString> propertyId = place.hasValue() ? place.value() : std::nullopt;
    const auto profile = c->readAsync(userProfileProvider);
    const Units units = profile.hasValue() && profile.value() ? profile.value()->units : Units::imperial;
    QPointer<QWidget> alive(parent);
    auto reading = care->fertilizerTargetChoices(propertyId);
    auto answer = co_await reading;
    // Unreadable, the targets already chosen stay choosable.
    std::vector<FertTarget> choices = answer.ok() ? std::move(answer).value() : std::vector<FertTarget>{};
    if (parent && !alive)
        co_return std::nullopt;
    auto* picker = new FertilizerTargetPicker(std::move(current), std::move(choices), units);
    auto* sheet = new BottomSheet(picker, parent);
    sheet->setObjectName(QStringLiteral("fertilizerTargetSheet"));
    std::optional<std::vector<FertTarget>> result;
    QObject::connect(picker, &FertilizerTargetPicker::done, sheet, [&result, picker, sheet] {
        result = picker->picked();
        sheet->accept();
    });
    const int code = co_await execAsync(sheet);
    if (code != QDialog::Accepted)
        co_return std::nullopt;
    co_return result;
}

} // namespace vd
