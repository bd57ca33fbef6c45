#include "features/tasks/quick_forms/watered_sheet.h"

#include "l10n/app_localizations.h"
#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"
#include "shared/dialog_layout.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace vd {

namespace {
// Light, soaking and deep waterings, in inches.
constexpr std::array kDepths{0.25, 0.5, 1.0};
} // namespace

QCoro::Task<std::optional<TaskWateredResult>> showWateredSheet(QWidget* context, std::vector<TaskWaterOption> options,
                                                           UnitSystem units) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("wateredSheet"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::m);
    auto* heading = new QLabel(texts.quickWateredTitle(), content);
    heading->setFont(typeFont(TypeRole::titleLarge));
    column->addWidget(heading);
    std::vector<QCheckBox*> checks;
    for (const auto& option : options) {
        auto* check = new QCheckBox(texts.quickWateredPlant(option.label, formatPrecipIn(option.inchesNeeded, units)),
                                    content);
        check->setObjectName(QStringLiteral("wateredPlanting"));
        check->setChecked(true);
        column->addWidget(check);
        checks.push_back(check);
    }
    if (options.empty()) {
        auto* whole = dialogText(texts.quickWateredWholeGarden(), content);
        column->addWidget(whole);
    }
    auto* depth = new QComboBox(content);
    depth->setObjectName(QStringLiteral("wateredDepth"));
    for (double inches : kDepths)
        depth->addItem(formatPrecipIn(inches, units));
    depth->addItem(texts.quickNotMeasured());
    depth->setCurrentIndex(1);
    auto* form = new QFormLayout;
    form->addRow(texts.quickWateredDepth(), depth);
    column->addLayout(form);
    auto* cancel = dialogButton(texts.tasksCancel(), "text", "wateredCancel", content);
    auto* log = dialogButton(texts.quickWateredLog(), "filled", "wateredLog", content);
    column->addLayout(dialogButtonRow({cancel, log}));

    auto* sheet = new BottomSheet(content, context);
    QObject::connect(cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    QObject::connect(log, &QPushButton::clicked, sheet, &QDialog::accept);
    TaskWateredResult result;
    QObject::connect(sheet, &QDialog::accepted, sheet, [&result, depth, checks, &options] {
        const int i = depth->currentIndex();
        result.depthInches = i < int(kDepths.size()) ? std::optional(kDepths[std::size_t(i)]) : std::nullopt;
        if (!options.empty()) {
            QStringList ids;
            for (std::size_t k = 0; k < checks.size(); ++k)
                if (checks[k]->isChecked())
                    ids << options[k].plantingId;
            result.plantingIds = ids;
        }
    });
    if (co_await execAsync(sheet) != QDialog::Accepted)
        co_return std::nullopt;
    co_return result;
}

} // namespace vd
