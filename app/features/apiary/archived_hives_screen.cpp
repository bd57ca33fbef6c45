#include "features/apiary/archived_hives_screen.h"

#include "features/apiary/archived_hive_delegate.h"
#include "features/apiary/archived_hive_list_model.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/apiary/hive_providers.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/plain_text_label.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vd {

namespace {
// As wide as the hive list's column at most.
constexpr int kArchivedListWidth = 760;
} // namespace

// One window of the list: its hives as they follow the file.
struct ArchivedHivesScreen::Window {
    std::optional<ArchivedHiveCursor> after;
    AsyncValue<ArchivedHivesWindow> hives = AsyncValue<ArchivedHivesWindow>::loading();
    std::unique_ptr<ProviderSubscription> subscription;
};

ArchivedHivesScreen::ArchivedHivesScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().hiveArchivedTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("archivedHivesScreen"));
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, 0);
    column->setSpacing(spacing::s);
    m_message = plainTextLabel(QString(), TypeRole::bodyLarge, activeColorScheme().onSurfaceVariant, body,
                               QStringLiteral("archivedHivesMessage"));
    m_message->hide();
    column->addWidget(m_message);
    m_list = new QListView(body);
    m_list->setObjectName(QStringLiteral("archivedHivesList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setMaximumWidth(kArchivedListWidth);
    setClearList(m_list);
    m_list->setItemDelegate(new ArchivedHiveDelegate(m_list));
    m_model = new ArchivedHiveListModel(this);
    m_list->setModel(m_model);
    auto* centred = new QHBoxLayout;
    centred->addStretch(0);
    centred->addWidget(m_list, 1);
    centred->addStretch(0);
    column->addLayout(centred, 1);
    setBody(body);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            HomeTabPages::pushFrom(
                this, new HiveDetailScreen(index.data(ArchivedHiveListModel::HiveIdRole).toString(),
                                           m_ref.containerOrNull()));
    });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showMoreWhenNearEnd(); });
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { showMoreWhenNearEnd(); });
    if (m_ref.hasContainer())
        openWindow(std::nullopt);
}

ArchivedHivesScreen::~ArchivedHivesScreen() = default;

void ArchivedHivesScreen::openWindow(std::optional<ArchivedHiveCursor> after) {
    auto window = std::make_unique<Window>();
    window->after = std::move(after);
    Window* at = window.get();
    m_windows.push_back(std::move(window));
    at->subscription = m_ref.container().listen(
        archivedHivesWindowProvider(at->after),
        [this, at](const AsyncValue<ArchivedHivesWindow>& v) {
            at->hives = v;
            showRows();
        },
        true);
}

void ArchivedHivesScreen::showRows() {
    const auto& t = AppLocalizations::ofOrTemplate();
    std::vector<Hive> hives;
    bool anyRead = false;
    for (const auto& window : m_windows) {
        if (window->hives.hasError() && !window->hives.isLoading()) {
            m_message->setText(t.hiveSomethingWrong());
            m_message->show();
            return;
        }
        // The windows after one still loading wait for it, so the rows come in order.
        if (!window->hives.hasValue())
            break;
        anyRead = true;
        hives.insert(hives.end(), window->hives.value().hives.begin(), window->hives.value().hives.end());
    }
    if (!anyRead)
        return;
    m_message->setText(t.hiveArchivedEmpty());
    m_message->setVisible(hives.empty());
    m_list->setVisible(!hives.empty());
    m_model->setHives(std::move(hives));
    showMoreWhenNearEnd();
}

void ArchivedHivesScreen::showMoreWhenNearEnd() {
    if (m_windows.empty())
        return;
    const Window& last = *m_windows.back();
    if (!last.hives.hasValue() || !last.hives.value().end)
        return;
    // From the rows' one height, not the scroll bar's range: the view lays its rows out later.
    const int below = m_model->rowCount() * ArchivedHiveDelegate::rowHeight() -
                      (m_list->verticalScrollBar()->value() + m_list->viewport()->height());
    if (below <= 2 * m_list->viewport()->height())
        openWindow(last.hives.value().end);
}

} // namespace vd
