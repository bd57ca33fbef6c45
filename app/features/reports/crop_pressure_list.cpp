#include "features/reports/crop_pressure_list.h"

#include "features/reports/crop_pressure_card.h"
#include "features/reports/crop_pressure_delegate.h"
#include "l10n/app_localizations.h"

#include <QListView>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {

// About five closed cards; an open one may take the whole height and scroll.
constexpr int kPressureListCards = 5;
constexpr int kPressureListOpenMax = 560;

} // namespace

CropPressureList::CropPressureList(CropReportRowsModel::Source source,
                                   std::shared_ptr<const ReportsApi> reports, int expected, QWidget* parent)
    : QWidget(parent)
    , m_reports(std::move(reports))
    , m_model(new CropReportRowsModel(this))
    , m_view(new QListView(this))
    , m_expected(expected) {
    setObjectName(QStringLiteral("cropPressureList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_view->setObjectName(QStringLiteral("cropPressureView"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // An open card is as tall as its text at the width it has: the rows are laid out again on a resize.
    m_view->setResizeMode(QListView::Adjust);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->viewport()->setAutoFillBackground(false);
    m_view->setItemDelegate(new CropPressureDelegate(m_view));
    m_view->setModel(m_model);
    column->addWidget(m_view);
    connect(m_view, &QListView::clicked, this, [this](const QModelIndex& index) { toggle(index.row()); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { fitHeight(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { fitHeight(); });
    connect(m_model, &WindowedListModel::settled, this, [this] { fitHeight(); });
    connect(m_model, &WindowedListModel::failed, this, [this] { fitHeight(); });
    m_model->setSource(std::move(source));
    fitHeight();
}

QStringList CropPressureList::summaries() const {
    QStringList out;
    const auto& t = AppLocalizations::ofOrTemplate(this);
    for (int row = 0; row < m_model->rowCount(); ++row)
        out << CropPressureCard::summaryOf(m_model->plantingAt(row), t);
    return out;
}

CropPressureCard* CropPressureList::openCard(int row) const {
    return qobject_cast<CropPressureCard*>(m_view->indexWidget(m_model->index(row)));
}

CropPressureCard* CropPressureList::toggle(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    const QPersistentModelIndex index(m_model->index(row));
    if (openCard(row)) {
        close(index);
        return nullptr;
    }
    auto* card = new CropPressureCard(m_model->plantingAt(row), m_reports, m_view->viewport());
    card->toggle();
    // A tap on the open card closes it; its details growing as the findings land grow its row.
    connect(card, &CropPressureCard::closed, this,
            [this, index] { QTimer::singleShot(0, this, [this, index] { close(index); }); });
    auto* delegate = static_cast<CropPressureDelegate*>(m_view->itemDelegate());
    connect(card, &CropPressureCard::contentChanged, this, [this, delegate, index] {
        if (index.isValid())
            Q_EMIT delegate->sizeHintChanged(index);
        fitHeight();
    });
    m_view->setIndexWidget(index, card);
    m_open << index;
    Q_EMIT delegate->sizeHintChanged(index);
    fitHeight();
    return card;
}

void CropPressureList::close(const QPersistentModelIndex& index) {
    if (!index.isValid() || !m_view->indexWidget(index))
        return;
    m_view->setIndexWidget(index, nullptr);
    m_open.removeAll(index);
    Q_EMIT static_cast<CropPressureDelegate*>(m_view->itemDelegate())->sizeHintChanged(index);
    fitHeight();
}

int CropPressureList::closedHeightFor(int rows) {
    const int closed = CropPressureDelegate::closedHeight();
    return std::clamp(rows, 1, kPressureListCards) * closed;
}

void CropPressureList::fitHeight() {
    // Until the first window lands, as tall as it is likely to make the list: the page around it
    // is not laid out again when it comes.
    if (m_model->rowCount() == 0 && !m_model->isLoaded() && m_model->isBusy()) {
        m_view->setFixedHeight(closedHeightFor(m_expected));
        return;
    }
    // As tall as the cards read, up to a few closed ones, or an open one and a closed one; the
    // rest scroll.
    const int closed = CropPressureDelegate::closedHeight();
    int tallest = 0;
    for (const QPersistentModelIndex& open : std::as_const(m_open))
        if (open.isValid())
            tallest = std::max(tallest, m_view->sizeHintForIndex(open).height());
    const int cap = std::max(kPressureListCards * closed, std::min(tallest + closed, kPressureListOpenMax));
    int total = 0;
    for (int row = 0; row < m_model->rowCount() && total < cap; ++row)
        total += m_view->sizeHintForIndex(m_model->index(row)).height();
    m_view->setFixedHeight(std::clamp(total, closed, cap));
}

} // namespace vd
