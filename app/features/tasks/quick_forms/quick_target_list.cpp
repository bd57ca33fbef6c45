#include "features/tasks/quick_forms/quick_target_list.h"

#include "data/api/apis.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/awaiting.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/providers/app_providers.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

QuickTargetList::QuickTargetList(Query query, QString actionLabel, QString emptyText, FormFactory form,
                                 ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_actionLabel(std::move(actionLabel))
    , m_emptyText(std::move(emptyText))
    , m_form(std::move(form)) {
    setObjectName(QStringLiteral("quickTargetList"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    m_rows->setSpacing(spacing::s);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    ProviderContainer* c = container ? container : ProviderContainer::current();
    if (!c)
        return;
    auto stream = query(*c->read(apisProvider));
    stream->listen([this](const std::vector<Row>& rows) { showRows(rows); });
    m_stream = stream;
}

QuickTargetList::~QuickTargetList() = default;

void QuickTargetList::showRows(const std::vector<Row>& rows) {
    while (auto* item = m_rows->takeAt(0)) {
        if (auto* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const ColorScheme& s = activeColorScheme();
    const auto& texts = AppLocalizations::ofOrTemplate();
    if (rows.empty()) {
        auto* empty = new QLabel(m_emptyText, this);
        empty->setObjectName(QStringLiteral("quickTargetEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        m_rows->addWidget(empty);
    }
    for (const Row& row : rows) {
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("quickTargetRow"));
        setSurfaceRole(card, SurfaceRole::container, radius::medium);
        auto* h = new QHBoxLayout(card);
        h->setContentsMargins(spacing::l, spacing::m, spacing::m, spacing::m);
        auto* text = new QVBoxLayout;
        auto* name = new QLabel(row.name, card);
        name->setFont(typeFont(TypeRole::titleSmall));
        auto* when = new QLabel(row.lastLogged
                                    ? texts.quickLastLogged(DateFormats::format(row.lastLogged->toLocalTime(),
                                                                                DateFormats::Skeleton::yMMMd))
                                    : texts.quickNeverLogged(),
                                card);
        when->setFont(typeFont(TypeRole::bodySmall));
        setLabelColor(when, s.onSurfaceVariant);
        text->addWidget(name);
        text->addWidget(when);
        auto* action = new QPushButton(m_actionLabel, card);
        action->setObjectName(QStringLiteral("quickTargetAction"));
        action->setProperty("role", QStringLiteral("outlined"));
        action->setProperty("targetId", row.id);
        connect(action, &QPushButton::clicked, this, [this, id = row.id] {
            if (Page* page = m_form ? m_form(id) : nullptr)
                pushFullScreen(this, page);
        });
        h->addLayout(text, 1);
        h->addWidget(action);
        m_rows->addWidget(card);
    }
    m_rows->addStretch(1);
}

} // namespace vd
