#include "features/plants/import/catalog_picker_sheet.h"

#include "l10n/app_localizations.h"
#include "shared/bottom_sheet.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace vd {

CatalogPickerSheet::CatalogPickerSheet(std::vector<MatchableCrop> catalog, QWidget* parent)
    : QWidget(parent)
    , m_catalog(std::move(catalog)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("catalogPicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, spacing::s);
    column->setSpacing(spacing::s);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("cropSearch"));
    m_search->setPlaceholderText(t.plantsImportSearchCrops());
    m_search->addAction(Icons::icon(QStringLiteral("search"), 20, activeColorScheme().outline),
                        QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(40);
    column->addWidget(m_search);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("cropList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setWordWrap(true);
    column->addWidget(m_list, 1);
    connect(m_search, &QLineEdit::textChanged, this, &CatalogPickerSheet::showMatches);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const auto index = item->data(Qt::UserRole).toULongLong();
        if (index < m_catalog.size())
            Q_EMIT picked(m_catalog[index]);
    });
    showMatches();
}

void CatalogPickerSheet::setQuery(const QString& text) {
    m_search->setText(text);
}

int CatalogPickerSheet::shownCount() const {
    return m_list->count();
}

void CatalogPickerSheet::showMatches() {
    const QString query = m_search->text().trimmed().toLower();
    m_list->clear();
    for (std::size_t i = 0; i < m_catalog.size(); ++i) {
        const MatchableCrop& crop = m_catalog[i];
        const QString latin = crop.latinName.value_or(QString());
        if (!query.isEmpty() && !crop.name.toLower().contains(query) && !latin.toLower().contains(query))
            continue;
        auto* item = new QListWidgetItem(latin.isEmpty() ? crop.name : crop.name + u'\n' + latin, m_list);
        item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(i));
        item->setSizeHint(QSize(0, latin.isEmpty() ? 40 : 56));
    }
}

std::optional<MatchableCrop> CatalogPickerSheet::pick(QWidget* parent,
                                                      const std::vector<MatchableCrop>& catalog) {
    auto* content = new CatalogPickerSheet(catalog);
    const int windowHeight = parent && parent->window() ? parent->window()->height() : 800;
    content->setMinimumHeight(windowHeight * 7 / 10);
    BottomSheet sheet(content, parent);
    std::optional<MatchableCrop> chosen;
    connect(content, &CatalogPickerSheet::picked, &sheet, [&](const MatchableCrop& crop) {
        chosen = crop;
        sheet.accept();
    });
    QTimer::singleShot(0, content->m_search, [search = content->m_search] { search->setFocus(); });
    sheet.exec();
    return chosen;
}

} // namespace vd
