/*
 * Looks up care information for a plant name on Perenual, using the stored API key, and only when
 * the user opens the tile. The constructor reads the key, and only a key that is not blank leads
 * to build(), which creates the widgets and reveals the card. Opening the tile or pressing retry
 * calls lookup(), whose answer ends either in showDetails() or in an error text with the retry
 * button. m_loading allows one request at a time, and m_hasDetails stops further ones once details
 * are shown.
 */
#include "features/plants/care/perenual_card.h"
#include "l10n/app_localizations.h"

#include "data/helpers/friendly_error.h"
#include "data/services/api_keys/public/api_keys_api.h"
#include "data/services/care/public/care_api.h"
#include "features/plants/care/care_style.h"
#include "features/plants/care/expansion_tile.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

PerenualCard::PerenualCard(QString name, ProviderContainer* container, QWidget* parent)
    : QFrame(parent)
    , m_name(std::move(name))
    , m_ref(container) {
    setObjectName(QStringLiteral("perenualCard"));
    // Stays in force when the key is missing, blank or could not be read, so the card then takes
    // no part in the page.
    hide();
    // Outside the application there is no key to read.
    if (!m_ref.hasContainer())
        return;
    QPointer<PerenualCard> self(this);
    whenAnswered(this, m_ref.read(faceProvider<ApiKeysApi>())->key(ApiProvider::perenual),
                 [self](Result<std::optional<QString>> done) {
                     const std::optional<QString> key = done.ok() ? done.value() : std::nullopt;
                     if (!self || !key || key->trimmed().isEmpty())
                         return;
                     // Set before build(), since lookup() returns at once while the key is empty.
                     self->m_key = *key;
                     self->build();
                 });
}

void PerenualCard::build() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_tile = new ExpansionTile(QStringLiteral("menu_book"), t.plantsCareCareInfoPerenual(),
                               t.plantsCareClickLookUpCare(), this);
    outer->addWidget(m_tile);
    auto* column = m_tile->content();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("perenualLoading"));
    // A range from 0 to 0 makes the bar a busy indicator, as the length of a lookup is not known.
    m_progress->setRange(0, 0);
    m_progress->setMaximumHeight(4);
    m_progress->setTextVisible(false);
    m_progress->hide();
    column->addWidget(m_progress);
    m_error = careText({}, TypeRole::bodyMedium, this, s.error, false, QStringLiteral("perenualError"));
    m_error->hide();
    column->addWidget(m_error);
    m_retry = textButton(t.plantsCareTryAgain(), this, QStringLiteral("refresh"));
    m_retry->setObjectName(QStringLiteral("perenualRetry"));
    setCompact(m_retry);
    m_retry->hide();
    connect(m_retry, &QPushButton::clicked, this, &PerenualCard::lookup);
    auto* retryRow = new QHBoxLayout;
    retryRow->addWidget(m_retry);
    retryRow->addStretch(1);
    column->addLayout(retryRow);
    m_details = new QVBoxLayout;
    m_details->setSpacing(spacing::xs);
    column->addLayout(m_details);
    connect(m_tile, &ExpansionTile::expandedChanged, this, [this](bool open) {
        // After a failed lookup m_hasDetails is still false, so closing and opening the tile tries
        // again, just as the retry button does. Once details are there, reopening only shows them.
        if (open && !m_hasDetails && !m_loading)
            lookup();
    });
    // Undoes the hide() from the constructor, now that there is something to show.
    show();
}

void PerenualCard::lookup() {
    if (m_key.isEmpty() || m_loading || !m_ref.hasContainer())
        return;
    // Set before the request goes out, so that opening the tile again meanwhile does not send a
    // second one. The answer clears it on success and on failure alike.
    m_loading = true;
    m_progress->show();
    m_error->hide();
    // A retry button already on screen is disabled rather than hidden, so it keeps its place while
    // the new request runs.
    m_retry->setEnabled(false);
    QPointer<PerenualCard> self(this);
    whenAnswered(this, m_ref.read(faceProvider<CareApi>())->careGuide(m_key, m_name),
                 [self](Result<PerenualLookup> done) {
                     if (!self)
                         return;
                     self->m_loading = false;
                     self->m_progress->hide();
                     self->m_retry->setEnabled(true);
                     // A failed request and a successful answer that says nothing was found both
                     // fill `error` and share the path with the retry button. An answer with
                     // neither such a text nor details shows nothing new and leaves m_hasDetails
                     // false, so the next opening asks again.
                     std::optional<PerenualLookup> found;
                     QString error;
                     if (done.ok())
                         found = done.value();
                     else
                         error = friendlyError(done.failure(),
                                               AppLocalizations::ofOrTemplate().plantsCareCareInfo());
                     if (found && found->noResult)
                         error = *found->noResult;
                     if (!error.isEmpty()) {
                         self->m_error->setText(error);
                         self->m_error->show();
                         self->m_retry->show();
                         return;
                     }
                     self->m_retry->hide();
                     if (found && found->details)
                         self->showDetails(*found->details);
                 });
}

// Appends to m_details without clearing it, so a second run would repeat the rows. Setting
// m_hasDetails prevents that from the tile, and the retry button has been hidden by the caller.
void PerenualCard::showDetails(const QJsonObject& details) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    m_hasDetails = true;
    for (const auto& [label, value] : PerenualGuide::detailRows(details)) {
        auto* row = new QHBoxLayout;
        row->setSpacing(spacing::s);
        auto* name = careText(label, TypeRole::bodySmall, this, s.outline);
        // Each row is a layout of its own, so the fixed width of the names is what lines the
        // values up in one column.
        name->setFixedWidth(92);
        row->addWidget(name, 0, Qt::AlignTop);
        row->addWidget(
            careText(value, TypeRole::bodyMedium, this, {}, false, QStringLiteral("perenualValue")), 1);
        m_details->addLayout(row);
    }
    // toString() gives an empty string when the entry is missing or is not text, and no label is
    // added then.
    const QString description = details.value(QLatin1String("description")).toString();
    if (!description.isEmpty())
        m_details->addWidget(careText(description, TypeRole::bodyMedium, this, {}, false,
                                      QStringLiteral("perenualDescription")));
    m_details->addWidget(careText(t.plantsCareSourcePerenual(), TypeRole::bodySmall, this, s.outline));
}

} // namespace vd
