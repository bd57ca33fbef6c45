/*
 * Lets the user pick a crop from a searchable list, look through its rules and copy them to the
 * crop this screen was opened for. The picker and the preview are two pages of one stack. Choosing
 * a donor fetches its rules, and their arrival fills and shows the preview; keeping them starts
 * the copy, which ends in the finished signal and the closing of the page. Each request reports
 * through a success or a failure callback, and m_busy keeps a second choice or copy from starting
 * while one is pending.
 */
#include "features/plants/import/add_calendar_screen.h"

#include "data/helpers/crash_log.h"
#include "data/services/catalogue/public/catalogue_api.h"
#include "features/plants/import/import_widgets.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/dialog_layout.h"
#include "shared/error_box.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {
QString stepsText(int n) {
    return countPhrase(AppLocalizations::ofOrTemplate().plantsImportSteps(n));
}
} // namespace

// A null container falls back to the current one, which must exist, since it is dereferenced here
// and held by reference from then on.
AddCalendarScreen::AddCalendarScreen(QString cropId, QString cropDisplayName, ProviderContainer* container,
                                     QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().plantsImportAddCalendar(), parent)
    , m_cropId(std::move(cropId))
    , m_cropName(std::move(cropDisplayName))
    , m_container(container ? *container : *ProviderContainer::current()) {
    setObjectName(QStringLiteral("addCalendarScreen"));
    // The widgets have to exist before anything below runs: showDonors() reads the search field
    // and fills the list, and the failure callback writes to the error box.
    buildUi();
    showDonors();
    whenAnswered(
        this, m_container.read(faceProvider<CatalogueApi>())->calendarDonors(m_cropId),
        [this](std::vector<CalendarDonor> donors) {
            m_donors = std::move(donors);
            showDonors();
        },
        [this](const Failure& failure) {
            // The list stays empty on this path, so the message above it is what tells the user
            // why.
            CrashLog::instance().log(QStringLiteral("AddCalendar.listDonors"), failure.errorText);
            m_error->setError(AppLocalizations::ofOrTemplate().plantsImportCouldNotLoadCrops());
        });
}

void AddCalendarScreen::buildUi() {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_views = new QStackedWidget(body);
    // The order of these two calls fixes the page numbers used elsewhere: 0 is the picker, 1 the
    // preview.
    m_views->addWidget(buildPicker());
    m_views->addWidget(buildPreview());
    column->addWidget(m_views, 1);
    setBody(body);
}

QWidget* AddCalendarScreen::buildPicker() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::s);
    column->setSpacing(spacing::m);
    column->addWidget(plainTextLabel(t.plantsImportPickCropGrowsLike(m_cropName), TypeRole::bodyMedium,
                                     s.onSurfaceVariant, page, QStringLiteral("pickerIntro")));
    m_error = new ErrorBox(page);
    column->addWidget(m_error);
    m_search = new QLineEdit(page);
    m_search->setObjectName(QStringLiteral("donorSearch"));
    m_search->setPlaceholderText(t.plantsImportSearchCrops());
    m_search->addAction(Icons::icon(QStringLiteral("search"), 20, s.outline), QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(40);
    connect(m_search, &QLineEdit::textChanged, this, &AddCalendarScreen::showDonors);
    column->addWidget(m_search);
    m_list = new QListWidget(page);
    m_list->setObjectName(QStringLiteral("donorList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setIconSize(QSize(22, 22));
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The item carries its donor's position in m_donors, not its row, because a search shifts the
    // rows. Clicks are ignored while a request is pending, as the list itself is never disabled.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const auto index = item->data(Qt::UserRole).toULongLong();
        if (!m_busy && index < m_donors.size())
            choose(m_donors[index]);
    });
    column->addWidget(m_list, 1);
    return page;
}

QWidget* AddCalendarScreen::buildPreview() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QVBoxLayout* rules = nullptr;
    column->addWidget(makeScrollingColumn(page, rules,
                                          QMargins(spacing::l, spacing::l, spacing::l, spacing::l),
                                          spacing::s, 720),
                      1);
    m_ruleColumn = rules;
    // The cards get a container of their own, so showPreview() can delete all of them without
    // touching the chip and the stretch that follow in the outer column.
    m_ruleCards = new QWidget(rules->parentWidget());
    auto* cards = new QVBoxLayout(m_ruleCards);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(spacing::s);
    m_ruleColumn->addWidget(m_ruleCards);
    m_copiedFrom = new QLabel(rules->parentWidget());
    m_copiedFrom->setObjectName(QStringLiteral("copiedFromChip"));
    m_copiedFrom->setProperty("chip", true);
    setOutlineRole(m_copiedFrom, OutlineRole::strong, radius::small);
    setLabelColor(m_copiedFrom, s.onSurfaceVariant);
    m_ruleColumn->addWidget(m_copiedFrom, 0, Qt::AlignLeading);
    m_ruleColumn->addStretch(1);

    auto* bar = new QVBoxLayout;
    bar->setContentsMargins(spacing::l, spacing::s, spacing::l, spacing::l);
    bar->setSpacing(spacing::xs);
    // Created without a label because the text depends on the number of rules; showPreview() sets
    // it before the page is shown.
    m_keep = dialogButton({}, "filled", "keepButton", page);
    m_keep->setMinimumHeight(48);
    m_keep->setMaximumWidth(720);
    connect(m_keep, &QPushButton::clicked, this, &AddCalendarScreen::keep);
    bar->addWidget(m_keep, 0, Qt::AlignHCenter);
    m_back = dialogButton(t.plantsImportChooseDifferentCrop(), "text", "chooseAgainButton", page);
    // Going back forgets the donor and its rules, which also makes keep() return early until
    // another choice is loaded. The search text is left alone, so the list comes back filtered as
    // it was.
    connect(m_back, &QPushButton::clicked, this, [this] {
        m_chosen.reset();
        m_rules.clear();
        setTitle(AppLocalizations::ofOrTemplate().plantsImportAddCalendar());
        m_views->setCurrentIndex(0);
        showDonors();
    });
    bar->addWidget(m_back);
    column->addLayout(bar);
    return page;
}

// Uses the same match as showDonors(): trimmed, case-insensitive, anywhere in the name, with an
// empty query matching everything. Change both together, or this result will differ from the
// visible list.
std::vector<CalendarDonor> AddCalendarScreen::shownDonors() const {
    const QString query = m_search->text().trimmed().toLower();
    std::vector<CalendarDonor> shown;
    for (const CalendarDonor& d : m_donors)
        if (query.isEmpty() || d.name.toLower().contains(query))
            shown.push_back(d);
    return shown;
}

// Rebuilds the list from scratch on every change of the search text, when the donors arrive and on
// return from the preview.
void AddCalendarScreen::showDonors() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    const QString query = m_search->text().trimmed().toLower();
    m_list->clear();
    for (std::size_t i = 0; i < m_donors.size(); ++i) {
        const CalendarDonor& d = m_donors[i];
        if (!query.isEmpty() && !d.name.toLower().contains(query))
            continue;
        const QString subtitle =
            stepsText(d.ruleCount) + (d.fromDatabase ? t.plantsImportYourCropSuffix() : QString());
        auto* item = new QListWidgetItem(Icons::icon(QStringLiteral("eco"), 22, s.primary),
                                         d.name + u'\n' + subtitle, m_list);
        // With donors Apple, Bean and Beet and the query "be", rows 0 and 1 store 1 and 2, so a
        // click on the first row picks Bean.
        item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(i));
        item->setSizeHint(QSize(0, 56));
    }
}

void AddCalendarScreen::choose(const CalendarDonor& donor) {
    if (m_busy)
        return;
    // Sets the flag directly because the buttons setBusy() controls sit on the other page. It is
    // cleared by showPreview() on success and by the failure callback otherwise.
    m_busy = true;
    // The callbacks capture the donor, or just its name, by value, so they don't depend on the
    // caller's reference still being valid when the answer comes.
    whenAnswered(
        this, m_container.read(faceProvider<CatalogueApi>())->donorRules(donor),
        [this, donor](std::vector<DraftRule> rules) {
            m_chosen = donor;
            m_rules = std::move(rules);
            showPreview();
        },
        [this, name = donor.name](const Failure& failure) {
            m_busy = false;
            CrashLog::instance().log(QStringLiteral("AddCalendar.previewDonorRules"), failure.errorText);
            showSnackBarNow(SnackBarMessenger::root(),
                            AppLocalizations::ofOrTemplate().plantsImportCouldNotReadCalendar(name));
        });
}

// Needs m_chosen and m_rules to be set first, since it dereferences the optional without a check.
void AddCalendarScreen::showPreview() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    setTitle(t.plantsImportCopyFrom(m_chosen->name));
    // Removes the cards of the previous choice. Only direct children are collected: each card
    // deletes its own labels, and a recursive search would list those too and delete them twice.
    // The layout is not a widget, so it survives and is reused below.
    qDeleteAll(m_ruleCards->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    auto* cards = static_cast<QVBoxLayout*>(m_ruleCards->layout());
    for (const DraftRule& rule : m_rules) {
        auto* card = outlinedCard(m_ruleCards, QStringLiteral("ruleCard"));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(spacing::l, spacing::m, spacing::m, spacing::m);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(
            plainTextLabel(rule.label, TypeRole::titleSmall, s.onSurface, card, QStringLiteral("ruleLabel")));
        // Notes that are absent or only whitespace add no label, which spares the card a blank
        // line.
        if (rule.notes && !rule.notes->trimmed().isEmpty())
            texts->addWidget(plainTextLabel(*rule.notes, TypeRole::bodySmall, s.onSurfaceVariant, card));
        row->addLayout(texts, 1);
        row->addWidget(Icons::label(QStringLiteral("edit"), 18, s.onSurfaceVariant, card));
        cards->addWidget(card);
    }
    m_copiedFrom->setText(t.plantsImportCopiedFrom(m_chosen->name));
    const int n = static_cast<int>(m_rules.size());
    m_keep->setText(t.plantsImportKeepSteps(n));
    // Ends the busy state that choose() began, so the buttons work once the page appears.
    setBusy(false);
    m_views->setCurrentIndex(1);
}

// Keeps the flag and the two preview buttons in step, so the user can neither copy twice nor go
// back and clear the rules during a copy.
void AddCalendarScreen::setBusy(bool busy) {
    m_busy = busy;
    m_keep->setEnabled(!busy);
    m_back->setEnabled(!busy);
}

// Does nothing while a request is pending, without a chosen donor, or when the donor gave no
// rules.
void AddCalendarScreen::keep() {
    if (m_busy || !m_chosen || m_rules.empty())
        return;
    setBusy(true);
    whenAnswered(
        this, m_container.read(faceProvider<CatalogueApi>())->copyCalendar(m_cropId, m_rules),
        [this](int written) {
            // The signal goes out before the page closes, so listeners hear the result first: 3
            // rules written gives true, 0 gives false. The busy state is not lifted here, as the
            // screen is done.
            Q_EMIT finished(written > 0);
            closeImportPage(this);
        },
        [this](const Failure& failure) {
            // The copy is one transaction: nothing was written, and the choice stays for another try.
            CrashLog::instance().log(QStringLiteral("AddCalendar.cloneInto"), failure.errorText);
            // Enables both buttons again, so the user can retry with the same rules or pick
            // another crop.
            setBusy(false);
            showSnackBarNow(SnackBarMessenger::root(),
                            AppLocalizations::ofOrTemplate().plantsImportCouldNotCopyCalendar());
        });
}

} // namespace vd
