#include "features/plants/crop_pickers.h"

#include "data/services/plants/public/plants_api.h"
#include "features/plants/plant_dialogs.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/catalogue/dedupe_dialogs.h"
#include "shared/choice_drop_down.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/in_window_dialog.h"
#include "shared/snack_bar.h"
#include "shared/style_role.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

QString cropSubtitle(const Crop& c) {
    QStringList parts;
    if (c.latinName && !c.latinName->isEmpty())
        parts << *c.latinName;
    parts << (c.isPerennial ? plantTexts().plantsChipPerennial() : plantTexts().plantsChipAnnual());
    return parts.join(QStringLiteral(" \u00B7 "));
}

int sheetHeight(QWidget* parent) {
    const QWidget* w = parent ? parent->window() : nullptr;
    // Under the sheet's own cap (nine tenths of the window, less its handle and margin), so
    // only the list scrolls.
    return w ? w->height() * 78 / 100 : 600;
}

QListWidgetItem* twoLineItem(QListWidget* list, const QString& title, const QString& subtitle,
                             const QString& icon = {}) {
    auto* item = new QListWidgetItem(subtitle.isEmpty() ? title : title + u'\n' + subtitle, list);
    if (!icon.isEmpty())
        item->setIcon(Icons::icon(icon, 20, activeColorScheme().primary));
    item->setSizeHint(QSize(0, subtitle.isEmpty() ? 40 : 52));
    return item;
}

QListWidget* sheetList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(false);
    list->setWordWrap(true);
    list->setProperty("separator", QStringLiteral("rows")); // lines between the rows, from the theme
    return list;
}

} // namespace

std::vector<Crop> filterCrops(const std::vector<Crop>& crops, const QString& query) {
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return crops;
    std::vector<Crop> out;
    for (const Crop& c : crops)
        if (c.name.toLower().contains(q) || (c.latinName && c.latinName->toLower().contains(q)) ||
            (c.alsoKnownAs && c.alsoKnownAs->toLower().contains(q)))
            out.push_back(c);
    return out;
}

std::optional<NewCropAnswer> askNewCrop(QWidget* parent, const QString& initialName) {
    const auto& t = plantTexts();
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("newCropDialog"));
    dialog.setMinimumWidth(380);
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l);
    column->setSpacing(spacing::s);
    column->addWidget(styledLabel(t.plantsNewCropTitle(), TypeRole::headlineSmall, &dialog));
    auto* common = new QLineEdit(initialName, &dialog);
    common->setObjectName(QStringLiteral("newCropName"));
    common->setPlaceholderText(t.plantsCommonNameRequired());
    column->addWidget(
        styledLabel(t.plantsCommonNameRequired(), TypeRole::bodySmall, &dialog, activeColorScheme().outline));
    column->addWidget(common);
    auto* latin = new QLineEdit(&dialog);
    latin->setObjectName(QStringLiteral("newCropLatin"));
    latin->setPlaceholderText(t.plantsLatinHint());
    column->addWidget(
        styledLabel(t.plantsLatinOptional(), TypeRole::bodySmall, &dialog, activeColorScheme().outline));
    column->addWidget(latin);
    auto* category = new ChoiceDropDown(&dialog);
    category->setObjectName(QStringLiteral("newCropCategory"));
    for (PlantUse use : enumValues<PlantUse>())
        category->addItem(plantUseLabel(use), enumIndex(use));
    column->addWidget(
        styledLabel(t.plantsCategoryLabel(), TypeRole::bodySmall, &dialog, activeColorScheme().outline));
    column->addWidget(category);
    auto* perennial = new QCheckBox(t.plantsPerennialSwitch(), &dialog);
    perennial->setObjectName(QStringLiteral("newCropPerennial"));
    column->addWidget(perennial);
    auto* sub =
        styledLabel(t.plantsPerennialSub(), TypeRole::bodySmall, &dialog, activeColorScheme().outline);
    sub->setWordWrap(true);
    column->addWidget(sub);
    auto* add = filledButton(t.plantsAdd(), &dialog);
    auto* cancel = addDialogButtons(dialog, column, add);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(add, &QPushButton::clicked, &dialog, [&] {
        if (!common->text().trimmed().isEmpty())
            dialog.accept();
    });
    common->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString latinText = latin->text().trimmed();
    return NewCropAnswer{common->text().trimmed(),
                         latinText.isEmpty() ? std::nullopt : std::optional<QString>(latinText),
                         static_cast<PlantUse>(category->currentData().toInt()), perennial->isChecked()};
}

std::optional<Crop> pickCrop(QWidget* parent, std::shared_ptr<PlantsApi> plants,
                             const std::vector<Crop>& crops) {
    const auto& t = plantTexts();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("cropPicker"));
    content->setMinimumHeight(sheetHeight(parent));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    auto* search = new QLineEdit(content);
    search->setObjectName(QStringLiteral("cropSearch"));
    search->setPlaceholderText(t.plantsSearchCrops());
    search->addAction(Icons::icon(QStringLiteral("search"), 20, activeColorScheme().outline),
                      QLineEdit::LeadingPosition);
    search->setMinimumHeight(40);
    searchRow->addWidget(search, 1);
    auto* addIcon = new QToolButton(content);
    addIcon->setObjectName(QStringLiteral("addCropIcon"));
    addIcon->setIcon(Icons::icon(QStringLiteral("add"), 22, activeColorScheme().primary));
    addIcon->setToolTip(t.plantsAddNewCropTooltip());
    addIcon->setAutoRaise(true);
    searchRow->addWidget(addIcon);
    column->addLayout(searchRow);
    auto* list = sheetList(content);
    list->setObjectName(QStringLiteral("cropList"));
    column->addWidget(list, 1);

    BottomSheet sheet(content, parent);
    std::optional<Crop> chosen;
    std::vector<Crop> shown;
    auto refill = [&] {
        list->clear();
        const QString query = search->text().trimmed();
        twoLineItem(list, query.isEmpty() ? t.plantsAddNewCropTooltip() : t.plantsAddQuotedCrop(query), {},
                    QStringLiteral("add"));
        shown = filterCrops(crops, query);
        for (const Crop& c : shown)
            twoLineItem(list, c.name, cropSubtitle(c));
    };
    QPointer<BottomSheet> alive(&sheet);
    bool adding = false;
    auto addNew = [&] {
        if (adding)
            return;
        const QString name = search->text().trimmed();
        if (!name.isEmpty())
            if (const auto match = findPlausibleCropMatch(crops, name)) {
                const auto useExisting = askCropDuplicate(&sheet, name, *match);
                if (!useExisting || !alive)
                    return;
                if (*useExisting) {
                    chosen = match;
                    sheet.accept();
                    return;
                }
            }
        const auto answer = askNewCrop(&sheet, name);
        if (!answer || !alive)
            return;
        const NewUserCrop crop{.name = answer->name,
                               .latinName = answer->latinName,
                               .plantUse = answer->plantUse,
                               .isPerennial = answer->isPerennial};
        // One insert at a time; the sheet answers once it is stored. A failure keeps the sheet open
        // with what was typed.
        adding = true;
        addIcon->setEnabled(false);
        whenAnswered(
            &sheet, plants->addUserCrop(crop),
            [&](const UserCropAdded& added) {
                adding = false;
                addIcon->setEnabled(true);
                if (!added.ok()) {
                    showSnackBarNow(SnackBarMessenger::root(), t.plantsWriteFailed());
                    return;
                }
                chosen = added.crop;
                sheet.accept();
            },
            [&](const Failure& failure) {
                adding = false;
                addIcon->setEnabled(true);
                showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
            });
    };
    QObject::connect(search, &QLineEdit::textChanged, &sheet, [&] { refill(); });
    QObject::connect(addIcon, &QToolButton::clicked, &sheet, [&] { addNew(); });
    QObject::connect(list, &QListWidget::itemActivated, &sheet, [&](QListWidgetItem* item) {
        const int row = list->row(item);
        if (adding)
            return;
        if (row == 0) {
            addNew();
            return;
        }
        chosen = shown[static_cast<std::size_t>(row - 1)];
        sheet.accept();
    });
    QObject::connect(list, &QListWidget::itemClicked, list, &QListWidget::itemActivated);
    refill();
    search->setFocus();
    sheet.exec();
    return chosen;
}

std::optional<VarietyPick> showVarietyPickerSheet(QWidget* parent, const std::vector<Variety>& varieties) {
    const auto& t = plantTexts();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("varietyPicker"));
    content->setMinimumHeight(std::min(sheetHeight(parent), 420));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* name = new QLineEdit(content);
    name->setObjectName(QStringLiteral("newVarietyName"));
    name->setPlaceholderText(t.plantsAddNewVariety());
    name->setMinimumHeight(40);
    row->addWidget(name, 1);
    auto* add = filledButton(t.plantsAdd(), content);
    add->setObjectName(QStringLiteral("addVarietyButton"));
    row->addWidget(add);
    column->addLayout(row);
    auto* list = sheetList(content);
    list->setObjectName(QStringLiteral("varietyList"));
    for (const Variety& v : varieties)
        twoLineItem(list, v.name, v.latinName.value_or(QString()));
    column->addWidget(list, 1);
    BottomSheet sheet(content, parent);
    std::optional<VarietyPick> pick;
    QObject::connect(add, &QPushButton::clicked, &sheet, [&] {
        const QString typed = name->text().trimmed();
        if (typed.isEmpty())
            return;
        pick = VarietyPick{std::nullopt, typed};
        sheet.accept();
    });
    QObject::connect(name, &QLineEdit::returnPressed, add, &QPushButton::click);
    QObject::connect(list, &QListWidget::itemClicked, &sheet, [&](QListWidgetItem* item) {
        pick = VarietyPick{varieties[static_cast<std::size_t>(list->row(item))], std::nullopt};
        sheet.accept();
    });
    sheet.exec();
    return pick;
}

NewVarietyDetailsView::NewVarietyDetailsView(NewVarietyDetails& details, QWidget* parent)
    : QFrame(parent)
    , m_details(details) {
    const auto& t = plantTexts();
    setObjectName(QStringLiteral("newVarietyDetails"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_header = new QToolButton(this);
    m_header->setObjectName(QStringLiteral("growDetailsHeader"));
    m_header->setIcon(Icons::icon(QStringLiteral("tune"), 20, activeColorScheme().primary));
    m_header->setText(t.plantsGrowDetails() + u'\n' + t.plantsGrowDetailsSub());
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setCheckable(true);
    m_header->setAutoRaise(true);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_header);
    m_fields = new QWidget(this);
    auto* fields = new QVBoxLayout(m_fields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(spacing::s);
    auto edit = [&](const QString& label, QString& target, const QString& name, bool number) {
        auto* e = new QLineEdit(target, m_fields);
        e->setObjectName(name);
        e->setPlaceholderText(label);
        e->setToolTip(label);
        if (number)
            e->setInputMethodHints(Qt::ImhDigitsOnly);
        QObject::connect(e, &QLineEdit::textEdited, e, [&target](const QString& text) { target = text; });
        return e;
    };
    auto* days = new QHBoxLayout;
    days->addWidget(
        edit(t.plantsDaysToMaturity(), m_details.daysToMaturity, QStringLiteral("daysToMaturity"), true));
    days->addWidget(
        edit(t.plantsToOptional(), m_details.daysToMaturityMax, QStringLiteral("daysToMaturityMax"), true));
    fields->addLayout(days);
    fields->addWidget(edit(t.plantsSpacing(), m_details.plantSpacing, QStringLiteral("plantSpacing"), false));
    fields->addWidget(edit(t.plantsSeedDepth(), m_details.seedDepth, QStringLiteral("seedDepth"), false));
    fields->addWidget(edit(t.plantsIdealTemp(), m_details.idealTemp, QStringLiteral("idealTemp"), false));
    fields->addWidget(edit(t.plantsSun(), m_details.sunExposure, QStringLiteral("sunExposure"), false));
    fields->addWidget(edit(t.plantsSprouts(), m_details.sproutDays, QStringLiteral("sproutDays"), false));
    fields->addWidget(edit(t.plantsNote(), m_details.note, QStringLiteral("varietyNote"), false));
    auto* frost = new QHBoxLayout;
    frost->addWidget(styledLabel(t.plantsFrostHardy(), TypeRole::bodyMedium, m_fields));
    frost->addStretch(1);
    const std::vector<std::pair<QString, std::optional<bool>>> choices{
        {t.plantsUnknown(), std::nullopt}, {t.plantsYes(), true}, {t.plantsNo(), false}};
    for (const auto& [label, value] : choices) {
        auto* b = new QPushButton(label, m_fields);
        b->setObjectName(
            QStringLiteral("frost_") +
            (value ? (*value ? QStringLiteral("yes") : QStringLiteral("no")) : QStringLiteral("unknown")));
        b->setCheckable(true);
        setStyleRole(b, StyleRole::segment);
        QObject::connect(b, &QPushButton::clicked, this, [this, value = value] {
            m_details.frostHardy = value;
            showFrostHardy();
        });
        m_frost.push_back(b);
        frost->addWidget(b);
    }
    fields->addLayout(frost);
    column->addWidget(m_fields);
    m_fields->hide();
    QObject::connect(m_header, &QToolButton::toggled, m_fields, &QWidget::setVisible);
    showFrostHardy();
}

void NewVarietyDetailsView::showFrostHardy() {
    const int index = !m_details.frostHardy ? 0 : *m_details.frostHardy ? 1 : 2;
    for (std::size_t i = 0; i < m_frost.size(); ++i)
        m_frost[i]->setChecked(static_cast<int>(i) == index);
}

} // namespace vd
