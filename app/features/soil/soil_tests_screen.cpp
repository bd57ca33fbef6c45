#include "features/soil/soil_tests_screen.h"

#include "data/helpers/crash_log.h"
#include "data/helpers/friendly_error.h"
#include "data/services/soil/public/soil_api.h"
#include "features/home/home_tab_pages.h"
#include "features/soil/soil_test_card_delegate.h"
#include "features/soil/soil_test_form_screen.h"
#include "features/soil/soil_test_list_model.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/centred_text.h"
#include "shared/dialog_layout.h"
#include "shared/icons.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

const StreamProvider<std::vector<SoilTest>> allSoilTestsProvider(
    QStringLiteral("allSoilTestsProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<SoilApi>())->watchTests(); }, Lifetime::keepAlive);

namespace {

enum SoilTestsPage { kSoilTestsLoading, kSoilTestsError, kSoilTestsEmpty, kSoilTestsList };

// A list whose last card scrolls clear of the add button.
class CardListView : public QListView {
public:
    explicit CardListView(QWidget* parent)
        : QListView(parent) {
        setViewportMargins(spacing::m, spacing::m, spacing::m, 96);
    }
};

QWidget* centred(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    column->addStretch(1);
    for (QWidget* w : widgets) {
        w->setParent(page);
        // A wrapped text gets the height of its lines; centred by the column it was cut.
        if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap())
            addCentredText(column, label, std::min(label->maximumWidth(), 520));
        else
            column->addWidget(w, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return page;
}

} // namespace

SoilTestsScreen::SoilTestsScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().soilSoilTests(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("soilTestsScreen"));
    const ColorScheme& s = activeColorScheme();
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(body);
    layout->addWidget(m_stack);

    m_stack->addWidget(centred(m_stack, {new ProgressRing}));
    m_error =
        plainTextLabel(QString(), TypeRole::bodyLarge, s.error, nullptr, QStringLiteral("soilTestsError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(centred(m_stack, {m_error}));
    auto* emptyTitle = plainTextLabel(t.soilNoSoilTestsFile(), TypeRole::titleLarge, {}, nullptr,
                                      QStringLiteral("soilTestsEmptyTitle"));
    auto* emptyText = plainTextLabel(t.soilAddingTestLetsUs(), TypeRole::bodyMedium, s.onSurfaceVariant,
                                     nullptr, QStringLiteral("soilTestsEmptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setMaximumWidth(420);
    m_stack->addWidget(
        centred(m_stack, {Icons::label(QStringLiteral("science"), 80, s.outline), emptyTitle, emptyText}));

    m_list = new CardListView(m_stack);
    m_list->setObjectName(QStringLiteral("soilTestsList"));
    m_model = new SoilTestListModel(m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new SoilTestCardDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setMouseTracking(true);
    m_list->setUniformItemSizes(false);
    m_list->setResizeMode(QListView::Adjust);
    setClearList(m_list);
    connect(m_list, &QListView::activated, this, &SoilTestsScreen::openTest);
    connect(m_list, &QListView::clicked, this, &SoilTestsScreen::openTest);
    m_stack->addWidget(m_list);

    m_add = dialogButton(t.soilAddSoilTest(), "filled", "addSoilTestButton", body);
    m_add->setIcon(Icons::icon(QStringLiteral("add"), 20, s.onPrimary));
    m_add->setMinimumHeight(48);
    connect(m_add, &QPushButton::clicked, this, &SoilTestsScreen::addTest);
    m_add->raise();
    setBody(body);
    m_messenger = new SnackBarMessenger(body);

    if (!m_container)
        return;
    m_subscription = m_container->listen(
        allSoilTestsProvider, [this](const AsyncValue<std::vector<SoilTest>>& v) { showTests(v); }, true);
}

SoilTestsScreen::~SoilTestsScreen() = default;

void SoilTestsScreen::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    placeAddButton();
}

void SoilTestsScreen::placeAddButton() {
    QWidget* host = m_add->parentWidget();
    const QSize size = m_add->sizeHint().expandedTo(QSize(0, 48));
    QRect r(host->width() - size.width() - spacing::l, host->height() - size.height() - spacing::l,
            size.width(), size.height());
    m_add->setGeometry(QStyle::visualRect(layoutDirection(), host->rect(), r));
    m_add->raise();
}

void SoilTestsScreen::showTests(const AsyncValue<std::vector<SoilTest>>& tests) {
    if (tests.hasError() && !tests.hasValue()) {
        m_error->setText(friendlyError(tests.errorPtr()));
        m_stack->setCurrentIndex(kSoilTestsError);
        return;
    }
    if (!tests.hasValue()) {
        m_stack->setCurrentIndex(kSoilTestsLoading);
        return;
    }
    const auto& list = *tests.valueOrNull();
    m_model->setTests(list, AppLocalizations::ofOrTemplate().localeName());
    m_stack->setCurrentIndex(list.empty() ? kSoilTestsEmpty : kSoilTestsList);
    placeAddButton();
}

void SoilTestsScreen::addTest() {
    if (!m_container)
        return;
    whenAnswered(
        this, m_container->read(faceProvider<SoilApi>())->placeForNewTest(),
        [this](const std::optional<Property>& place) {
            if (!place) {
                showSnackBarNow(m_messenger,
                                AppLocalizations::ofOrTemplate().soilFinishOnboardingFirstProperty());
                return;
            }
            HomeTabPages::pushFrom(this, new SoilTestFormScreen(place->id, std::nullopt, m_container));
        },
        [this](const Failure& failure) {
            CrashLog::instance().log(QStringLiteral("Soil tests: reading the active place failed"),
                                     failure.errorText);
            showSnackBarNow(m_messenger, friendlyError(failure));
        });
}

void SoilTestsScreen::openTest(const QModelIndex& index) {
    if (!index.isValid())
        return;
    const SoilTest test = m_model->testAt(index.row());
    HomeTabPages::pushFrom(this, new SoilTestFormScreen(test.propertyId, test, m_container));
}

} // namespace vd
