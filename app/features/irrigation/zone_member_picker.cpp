/*
 * Lets a user pick several items from a searchable list and shows the number picked on a button. A
 * click on the button opens a modal sheet that works on its own copy of the selection, so nothing
 * reaches the button until Done. Each tick passes through the list's itemChanged signal into that
 * copy, and the copy, not the rows, supplies the count and the result. A search hides rows without
 * touching their ticks. Once confirmed, the copy replaces the button's selection, its label is
 * rewritten and changed is emitted.
 */
#include "features/irrigation/zone_member_picker.h"
#include "l10n/app_localizations.h"

#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/plain_text_label.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// Only 1 takes the singular text; 0 goes through the counted one like 2 or more.
QString selectedText(int n) {
    const auto& t = AppLocalizations::ofOrTemplate();
    return n == 1 ? t.irrigationOneSelected() : t.irrigationNSelected(n);
}

} // namespace

ZoneMemberPickerSheet::ZoneMemberPickerSheet(const std::vector<PickerItem>& items,
                                             const QStringList& selected, const QString& title,
                                             QWidget* parent)
    : QWidget(parent)
    , m_working(selected) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("zonePickerSheet"));
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::m);
    column->setSpacing(spacing::s);

    auto* header = new QHBoxLayout;
    header->addWidget(plainTextLabel(title, TypeRole::titleMedium, {}, this, QStringLiteral("pickerTitle")),
                      1);
    m_count = plainTextLabel({}, TypeRole::labelLarge, s.outline, this, QStringLiteral("pickerCount"));
    header->addWidget(m_count);
    column->addLayout(header);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(spacing::xs);
    auto* glyph = new QLabel(this);
    glyph->setPixmap(Icons::icon(QStringLiteral("search"), 20, s.onSurfaceVariant).pixmap(20, 20));
    searchRow->addWidget(glyph);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("pickerSearch"));
    m_search->setPlaceholderText(t.irrigationSearch());
    m_search->setMinimumHeight(36);
    searchRow->addWidget(m_search, 1);
    m_clearSearch =
        iconButton(QStringLiteral("close"), t.irrigationClear(), QStringLiteral("pickerClearSearch"), this);
    m_clearSearch->hide();
    searchRow->addWidget(m_clearSearch);
    column->addLayout(searchRow);
    // Typing and the clear button share this path: clearing the field changes its text, which
    // brings every row back.
    connect(m_search, &QLineEdit::textChanged, this, &ZoneMemberPickerSheet::setQuery);
    connect(m_clearSearch, &QToolButton::clicked, m_search, &QLineEdit::clear);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("pickerList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFont(typeFont(TypeRole::bodyLarge));
    m_list->viewport()->setAutoFillBackground(false); // the sheet's own surface shows through
    for (const auto& item : items) {
        auto* row = new QListWidgetItem(item.label, m_list);
        row->setData(Qt::UserRole, item.id);
        row->setSizeHint(QSize(0, 40));
        // The row toggles on a click anywhere on it (the view's own box toggling is left off).
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Ticks are set before itemChanged is connected below, so filling the list can't alter
        // m_working.
        row->setCheckState(m_working.contains(item.id) ? Qt::Checked : Qt::Unchecked);
    }
    // itemChanged reports any change to a row, not just its tick, hence the check against adding
    // an id twice. A new tick goes to the end: with a and b selected, unticking a and ticking it
    // again gives b, a.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* row) {
        const QString id = row->data(Qt::UserRole).toString();
        if (row->checkState() == Qt::Checked && !m_working.contains(id))
            m_working.append(id);
        else if (row->checkState() != Qt::Checked)
            m_working.removeAll(id);
        showCount();
    });
    const auto toggle = [](QListWidgetItem* row) {
        row->setCheckState(row->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    connect(m_list, &QListWidget::itemClicked, this, toggle);
    // The minimum height fits 3 to 8 rows of 40 px: 2 items give 120, 5 give 200 and 20 give 320,
    // with the rest scrolled.
    const int rows = std::min(int(items.size()), 8);
    m_list->setMinimumHeight(std::max(rows, 3) * 40);
    column->addWidget(m_list, 1);
    m_noMatches = plainTextLabel(t.irrigationNoMatches(), TypeRole::bodySmall, s.outline, this,
                                 QStringLiteral("pickerNoMatches"));
    m_noMatches->setAlignment(Qt::AlignCenter);
    m_noMatches->hide();
    column->addWidget(m_noMatches);

    auto* buttons = new QHBoxLayout;
    auto* cancel = textButton(t.irrigationCancel(), this);
    cancel->setObjectName(QStringLiteral("pickerCancel"));
    m_clearAll = textButton(t.irrigationClearAll(), this);
    m_clearAll->setObjectName(QStringLiteral("pickerClearAll"));
    auto* confirm = filledButton(t.irrigationDone(), this);
    confirm->setObjectName(QStringLiteral("pickerDone"));
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_clearAll);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT done(false); });
    connect(confirm, &QPushButton::clicked, this, [this] { Q_EMIT done(true); });
    // Clears the whole selection, including rows the search hides and ids that have no row. With
    // the list's signals blocked, the unticking doesn't run the itemChanged handler for each row,
    // so the count is refreshed once at the end.
    connect(m_clearAll, &QPushButton::clicked, this, [this] {
        m_working.clear();
        const QSignalBlocker quiet(m_list);
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(Qt::Unchecked);
        showCount();
    });
    showCount();
}

// Matches the text anywhere in a label, ignoring case: "tom" finds "Cherry Tomato". Hidden rows
// stay ticked and are still part of the result.
void ZoneMemberPickerSheet::setQuery(const QString& query) {
    const QString needle = query.toLower();
    int shown = 0;
    for (int i = 0; i < m_list->count(); ++i) {
        const bool match = needle.isEmpty() || m_list->item(i)->text().toLower().contains(needle);
        m_list->setRowHidden(i, !match);
        shown += match ? 1 : 0;
    }
    m_noMatches->setVisible(shown == 0);
    m_clearSearch->setVisible(!query.isEmpty());
}

void ZoneMemberPickerSheet::showCount() {
    m_count->setText(selectedText(int(m_working.size())));
    m_clearAll->setVisible(!m_working.isEmpty());
}

// countLabel is called right here with 0, so it must hold a callable; an empty std::function would
// throw.
ZoneMemberPicker::ZoneMemberPicker(std::vector<PickerItem> items, QString title, CountLabel countLabel,
                                   QWidget* parent)
    : QPushButton(parent)
    , m_items(std::move(items))
    , m_title(std::move(title))
    , m_countLabel(std::move(countLabel)) {
    setButtonRole(this, ButtonRole::outlined);
    setButtonIcon(this, QStringLiteral("checklist"));
    setText(m_countLabel(0));
    // The test is for a confirmed result, not a non-empty one: Done with nothing ticked clears the
    // selection and still emits changed. Cancelling leaves both label and selection alone.
    connect(this, &QPushButton::clicked, this, [this] {
        if (const auto ids = open()) {
            setSelected(*ids);
            Q_EMIT changed(*ids);
        }
    });
}

// Emits nothing, so code that fills the form can call it without setting off changed.
void ZoneMemberPicker::setSelected(const QStringList& ids) {
    m_selected = ids;
    setText(m_countLabel(int(ids.size())));
}

// Blocks in exec() until the sheet closes and leaves m_selected as it is; the caller applies the
// result.
std::optional<QStringList> ZoneMemberPicker::open() {
    auto* content = new ZoneMemberPickerSheet(m_items, m_selected, m_title);
    BottomSheet sheet(content, this);
    sheet.setObjectName(QStringLiteral("zonePickerBottomSheet"));
    // Stays false when the sheet closes without done, so a dismissal counts as a cancel. The
    // lambda may capture locals by reference because exec() returns before they go out of scope.
    bool confirmed = false;
    connect(content, &ZoneMemberPickerSheet::done, &sheet, [&](bool ok) {
        confirmed = ok;
        ok ? sheet.accept() : sheet.reject();
    });
    sheet.exec();
    if (!confirmed)
        return std::nullopt;
    // Read while the sheet is still in scope; the list is returned by value and outlives it.
    return content->working();
}

} // namespace vd
