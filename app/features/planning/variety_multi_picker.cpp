/*
 * Lets the user tick known varieties of a crop, add new ones by name, and returns the selection.
 * The selection lives in m_selectedExistingIds and m_newNames, not in the list widget, which
 * refill() rebuilds from them and the search text, so ticks on filtered-out rows are kept. Typing
 * refills the list, Enter or a tap on the add row goes through addNew(), and a changed tick goes
 * through itemChanged(). pickVarieties() runs the picker in a sheet and reads result() when Done
 * is pressed.
 */
#include "features/planning/variety_multi_picker.h"
#include "l10n/app_localizations.h"

#include "features/planning/about_planting_dates_link.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/open_link.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// Starts at 1 because an item without the role reads as 0, which then matches no kind.
enum ItemKind { addTile = 1, newName, existing };
constexpr int kKindRole = Qt::UserRole;
constexpr int kValueRole = Qt::UserRole + 1;

QString lowered(const QString& text) {
    return text.trimmed().toLower();
}

// With 60 and 80 days it gives a range; with 60 and 60, or no maximum, the single figure. Without
// the first figure the line is empty, even if a maximum is set.
QString maturityLine(const Variety& v) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!v.daysToMaturity)
        return {};
    if (v.daysToMaturityMax && *v.daysToMaturityMax != *v.daysToMaturity)
        return t.planningDaysToMaturityRange(*v.daysToMaturity, *v.daysToMaturityMax);
    return t.planningDaysToMaturity(*v.daysToMaturity);
}

} // namespace

VarietyMultiPicker::VarietyMultiPicker(const Crop& crop, const QString& title, std::vector<Variety> varieties,
                                       const std::vector<VarietySelection>& current, QWidget* parent)
    : QWidget(parent)
    , m_varieties(std::move(varieties)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("varietyMultiPicker"));
    // A selection with an id refers to a known variety, one without is a new name. An id that is
    // not among the varieties stays in the set, but result() leaves it out.
    for (const VarietySelection& s : current) {
        if (s.varietyId)
            m_selectedExistingIds.insert(*s.varietyId);
        else
            m_newNames.push_back(s.name);
    }
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::s);
    auto* header = new QHBoxLayout;
    header->addWidget(typeLabel(t.planningTitleVarieties(title), TypeRole::titleLarge, s.onSurface, this), 1);
    auto* doneButton = textButton(t.planningDone(), this);
    doneButton->setObjectName(QStringLiteral("pickerDone"));
    header->addWidget(doneButton);
    column->addLayout(header);
    connect(doneButton, &QPushButton::clicked, this, &VarietyMultiPicker::done);
    if (crop.growGuideUrl && !crop.growGuideUrl->isEmpty()) {
        auto* guide = textButton(crop.growGuideTitle.value_or(t.planningGrowGuide()), this,
                                 QStringLiteral("open_in_new"));
        guide->setObjectName(QStringLiteral("growGuideLink"));
        setCompact(guide);
        // Copied because the crop belongs to the caller and the click comes later.
        const QString link = *crop.growGuideUrl;
        connect(guide, &QPushButton::clicked, this,
                [this, link] { openLinkAfterAsking(QPointer<QWidget>(this), link); });
        column->addWidget(guide, 0, startAlignment());
    }
    column->addWidget(new AboutPlantingDatesLink(this), 0, startAlignment());
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("varietySearch"));
    m_searchEdit->setPlaceholderText(t.planningSearchAddVariety());
    m_searchEdit->addAction(Icons::icon(QStringLiteral("search"), 20, s.outline), QLineEdit::LeadingPosition);
    m_searchEdit->setMinimumHeight(40);
    column->addWidget(m_searchEdit);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("varietyList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(2);
    m_list->setFont(typeFont(TypeRole::bodyLarge));
    column->addWidget(m_list, 1);
    connect(m_searchEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_search = text;
        refill();
    });
    connect(m_searchEdit, &QLineEdit::returnPressed, this, [this] { addNew(m_searchEdit->text()); });
    connect(m_list, &QListWidget::itemChanged, this, &VarietyMultiPicker::itemChanged);
    // Only the add row reacts to a click; the other rows work through their check boxes and
    // itemChanged().
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item->data(kKindRole).toInt() == addTile)
            addNew(item->data(kValueRole).toString());
    });
    refill();
}

// Ignores case and outer spaces in the typed text, and looks through the known varieties and the
// new names alike.
bool VarietyMultiPicker::alreadyHave(const QString& text) const {
    const QString key = lowered(text);
    for (const Variety& v : m_varieties)
        if (v.name.toLower() == key)
            return true;
    for (const QString& name : m_newNames)
        if (name.toLower() == key)
            return true;
    return false;
}

// Typing "roma" when "Roma" is known ticks the known variety instead of adding a second one, and a
// new name already listed is not repeated. Blank text changes nothing.
void VarietyMultiPicker::addNew(const QString& text) {
    const QString name = text.trimmed();
    if (name.isEmpty())
        return;
    const auto existingVariety = std::find_if(m_varieties.begin(), m_varieties.end(), [&](const Variety& v) {
        return v.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (existingVariety != m_varieties.end())
        m_selectedExistingIds.insert(existingVariety->id);
    else if (std::none_of(m_newNames.begin(), m_newNames.end(),
                          [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; }))
        m_newNames.push_back(name);
    // The search is emptied so that the refill shows the whole list again, with the added variety
    // ticked.
    m_search.clear();
    m_searchEdit->clear();
    refill();
}

void VarietyMultiPicker::refill() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Setting an item's data emits itemChanged. Unguarded, filling a new name's row would erase
    // the name, and a known variety's row, which gets its id before its tick, would deselect
    // itself.
    m_filling = true;
    m_list->clear();
    const ColorScheme& s = activeColorScheme();
    const QString typed = m_search.trimmed();
    // Offered only when the text matches no full name: "rom" shows the add row together with the
    // row for "Roma", while "roma" shows just the latter.
    if (!typed.isEmpty() && !alreadyHave(typed)) {
        auto* add = new QListWidgetItem(Icons::icon(QStringLiteral("add"), 20, s.primary),
                                        t.planningAddTyped(typed), m_list);
        add->setData(kKindRole, addTile);
        add->setData(kValueRole, typed);
        // Enabled but not checkable, so a tap arrives as a click and not as a changed tick.
        add->setFlags(Qt::ItemIsEnabled);
        add->setSizeHint(QSize(0, 48));
    }
    // New names are listed whatever the search says, and ticked, since being in m_newNames is what
    // selects them.
    for (const QString& name : m_newNames) {
        auto* item = new QListWidgetItem(t.planningNewVarietyChip(name), m_list);
        item->setData(kKindRole, newName);
        item->setData(kValueRole, name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setSizeHint(QSize(0, 56));
    }
    const QString needle = m_search.trimmed().toLower();
    for (const Variety& v : m_varieties) {
        if (!needle.isEmpty() && !v.name.toLower().contains(needle))
            continue;
        const QString detail = maturityLine(v);
        auto* item = new QListWidgetItem(detail.isEmpty() ? v.name : v.name + u'\n' + detail, m_list);
        item->setData(kKindRole, existing);
        item->setData(kValueRole, v.id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(m_selectedExistingIds.contains(v.id) ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(QSize(0, detail.isEmpty() ? 48 : 56));
    }
    m_filling = false;
}

void VarietyMultiPicker::itemChanged(QListWidgetItem* item) {
    if (m_filling)
        return;
    const QString value = item->data(kValueRole).toString();
    switch (item->data(kKindRole).toInt()) {
    case newName:
        // These rows are filled in as ticked, so a change means the tick was taken away, and the
        // name is dropped altogether.
        std::erase_if(m_newNames,
                      [&](const QString& n) { return n.compare(value, Qt::CaseInsensitive) == 0; });
        // Rebuilt on the next turn: the list is still delivering this item's change.
        QMetaObject::invokeMethod(this, &VarietyMultiPicker::refill, Qt::QueuedConnection);
        break;
    case existing:
        // The row already shows its new state, so only the set is updated and no rebuild is
        // needed.
        if (item->checkState() == Qt::Checked)
            m_selectedExistingIds.insert(value);
        else
            m_selectedExistingIds.erase(value);
        break;
    default:
        break;
    }
}

// Known varieties come first, in the order they were given and not the order they were ticked,
// followed by the new names without an id in the order they were added.
std::vector<VarietySelection> VarietyMultiPicker::result() const {
    std::vector<VarietySelection> out{};
    for (const Variety& v : m_varieties)
        if (m_selectedExistingIds.contains(v.id))
            out.push_back(VarietySelection{v.id, v.name});
    for (const QString& name : m_newNames)
        out.push_back(VarietySelection{std::nullopt, name});
    return out;
}

// Returns nothing when the sheet is closed without Done, and an empty list when Done is pressed
// with nothing ticked, so a caller can tell cancelling from clearing.
std::optional<std::vector<VarietySelection>> pickVarieties(QWidget* parent, const Crop& crop,
                                                           const QString& title,
                                                           const std::vector<Variety>& varieties,
                                                           const std::vector<VarietySelection>& current) {
    auto* picker = new VarietyMultiPicker(crop, title, varieties, current);
    // Seven tenths of the window's height: 800 gives 560. Multiplying first matters, as 7 / 10 in
    // whole numbers is 0.
    if (QWidget* window = parent ? parent->window() : nullptr)
        picker->setMinimumHeight(window->height() * 7 / 10);
    BottomSheet sheet(picker, parent);
    std::optional<std::vector<VarietySelection>> answer{};
    // Capturing local variables by reference works because exec() does not return before the sheet
    // is closed. The answer is stored before accept() ends that wait.
    QObject::connect(picker, &VarietyMultiPicker::done, &sheet, [&] {
        answer = picker->result();
        sheet.accept();
    });
    sheet.exec();
    return answer;
}

} // namespace vd
