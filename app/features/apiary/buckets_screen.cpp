#include "features/apiary/buckets_screen.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/new_uuid.h"
#include "data/services/apiary/public/bucket_calibration.h"
#include "features/apiary/edit_bucket_screen.h"
#include "features/apiary/honey_providers.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

constexpr int kBucketsWidth = 680;

const AppLocalizations& bucketListTexts() {
    return AppLocalizations::ofOrTemplate();
}

} // namespace

BucketsScreen::BucketsScreen(ProviderContainer* container, QWidget* parent)
    : Page(bucketListTexts().bucketsTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("bucketsScreen"));
    const AppLocalizations& t = bucketListTexts();
    const ColorScheme& s = activeColorScheme();
    auto* addButton = iconButton(QStringLiteral("add"), t.bucketsAdd(), QStringLiteral("bucketsAdd"), this);
    connect(addButton, &QToolButton::clicked, this, [this] { add(); });
    addAction(addButton);

    m_states = new QStackedWidget(this);
    auto* loading = new QWidget(m_states);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_error =
        plainTextLabel(QString(), TypeRole::bodyMedium, s.error, loading, QStringLiteral("bucketsError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->hide();
    loadingLayout->addWidget(m_error);
    m_states->addWidget(loading);

    auto* empty = new QWidget(m_states);
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(Icons::label(QStringLiteral("water_drop"), 48, s.onSurfaceVariant, empty), 0,
                           Qt::AlignCenter);
    auto* none =
        plainTextLabel(t.bucketsEmpty(), TypeRole::titleMedium, {}, empty, QStringLiteral("bucketsEmpty"));
    none->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(none);
    auto* help = plainTextLabel(t.bucketsEmptyHelp(), TypeRole::bodyMedium, s.onSurfaceVariant, empty);
    help->setAlignment(Qt::AlignCenter);
    help->setMaximumWidth(480);
    emptyLayout->addWidget(help, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(2);
    m_states->addWidget(empty);

    QVBoxLayout* column = nullptr;
    auto* scroll =
        makeScrollingColumn(m_states, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl),
                            spacing::xs, kBucketsWidth);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(spacing::xs);
    column->addLayout(m_rows);
    column->addStretch(1);
    m_states->addWidget(scroll);
    setBody(m_states);

    m_ref.listen(bucketsProvider, [this](const AsyncValue<std::vector<Bucket>>& v) {
        if (v.hasError()) {
            m_error->setText(bucketListTexts().honeyBucketsLoadFailed(readFailedText(v.errorPtr())));
            m_error->show();
            m_states->setCurrentIndex(0);
            return;
        }
        if (v.hasValue())
            showBuckets(v.value());
    });
}

void BucketsScreen::showBuckets(const std::vector<Bucket>& buckets) {
    m_error->hide();
    if (buckets.empty()) {
        m_states->setCurrentIndex(1);
        return;
    }
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* parent = m_rows->parentWidget();
    for (const Bucket& bucket : buckets) {
        const int points = int(BucketCalibration::pointsFor(bucket).size());
        auto* tile = makeListTile({.icon = QStringLiteral("local_drink"),
                                   .title = bucket.name,
                                   .subtitle = bucketListTexts().hivesBucketSubtitle(
                                       DecimalText::fixed(bucket.heightIn, 2), points, points == 0),
                                   .objectName = QStringLiteral("bucketRow"),
                                   .surface = SurfaceRole::container},
                                  parent);
        const QString id = bucket.id;
        connect(tile, &QPushButton::clicked, this, [this, id] {
            HomeTabPages::pushFrom(this, new EditBucketScreen(id, false, m_ref.containerOrNull()));
        });
        m_rows->addWidget(tile);
    }
    m_states->setCurrentIndex(2);
}

void BucketsScreen::add() {
    HomeTabPages::pushFrom(this, new EditBucketScreen(newUuid(), true, m_ref.containerOrNull()));
}

} // namespace vd
