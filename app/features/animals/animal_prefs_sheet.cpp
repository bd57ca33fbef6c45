#include "features/animals/animal_prefs_sheet.h"

#include "data/services/recommendation/public/recommendation_api.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

AnimalPrefsSheet::AnimalPrefsSheet(const QString& name, std::shared_ptr<RecommendationApi> recommendation,
                                   QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_recommendation(std::move(recommendation)) {
    setObjectName(name + QStringLiteral("Sheet"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(spacing::xl, spacing::s, spacing::xl, spacing::xl);
    m_column->setSpacing(spacing::m);
    m_column->addWidget(
        typeLabel(AppLocalizations::ofOrTemplate().stockRecTune(), TypeRole::titleLarge, {}, this));
}

void AnimalPrefsSheet::addButtons() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_error = typeLabel(QString(), TypeRole::bodyMedium, activeColorScheme().error, this);
    m_error->setObjectName(m_name + QStringLiteral("Error"));
    m_error->hide();
    m_column->addWidget(m_error);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = textButton(t.stockPrefsCancel(), this);
    cancel->setObjectName(m_name + QStringLiteral("Cancel"));
    m_save = filledButton(t.stockPrefsSave(), this);
    m_save->setObjectName(m_name + QStringLiteral("Save"));
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    m_column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT finished(false); });
    connect(m_save, &QPushButton::clicked, this, &AnimalPrefsSheet::save);
}

void AnimalPrefsSheet::save() {
    if (m_saving || !m_recommendation)
        return;
    m_saving = true;
    m_save->setEnabled(false);
    m_error->hide();
    whenAnswered(this, write(), [this](Result<void> done) {
        m_saving = false;
        m_save->setEnabled(true);
        if (done.ok()) {
            Q_EMIT finished(true);
            return;
        }
        m_error->setText(AppLocalizations::ofOrTemplate().stockPrefsFailed(writeFailedText(done.failure())));
        m_error->show();
    });
}

} // namespace vd
