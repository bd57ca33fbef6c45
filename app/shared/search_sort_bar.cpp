#include "shared/search_sort_bar.h"
#include "l10n/app_localizations.h"

#include "shared/choice_drop_down.h"
#include "shared/icons.h"
#include "shared/theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace vd {

SearchSortBar::SearchSortBar(const QString& placeholder, const QString& searchName, const QString& sortName,
                             QWidget* parent)
    : QWidget(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    m_search = new QLineEdit(this);
    m_search->setObjectName(searchName);
    m_search->setPlaceholderText(placeholder);
    m_search->addAction(Icons::icon(QStringLiteral("search"), 20, activeColorScheme().outline),
                        QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(40);
    connect(m_search, &QLineEdit::textChanged, this, &SearchSortBar::queryChanged);
    bar->addWidget(m_search, 1);
    // The forms' own drop-down, as high as the search field: a wheel turn over it scrolls the list.
    m_sort = new ChoiceDropDown(this);
    m_sort->setObjectName(sortName);
    m_sort->setMinimumHeight(40);
    m_sort->setToolTip(t.sortBarSort());
    connect(m_sort, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Q_EMIT sortChanged(m_sort->itemData(index).toInt());
    });
    bar->addWidget(m_sort);
}

void SearchSortBar::addSort(const QString& label, int value) {
    m_sort->addItem(label, value);
}

} // namespace vd
