/*
 * Shows one breed as a page of tags, text, facts and its source, or a loading ring or a message in
 * its place. The constructor stacks these three states and listens to the breed and to the user's
 * profile. showBreed() picks the state from the breed's answer and keeps the row in m_breed;
 * render() then builds the whole page from it. A change of units or of the bantam switch calls
 * render() again, so the page is replaced as a whole and not edited in place.
 */
#include "features/animals/breeds/breed_detail_screen.h"

#include "data/external_url.h"
#include "data/helpers/units.h"
#include "features/animals/breed_providers.h"
#include "features/animals/breed_texts.h"
#include "features/animals/breeds/breed_facet.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/launch_url.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/scrolling_column.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& detailTexts() {
    return AppLocalizations::ofOrTemplate();
}

QLabel* breedTag(const QString& text, SurfaceRole role, const QString& objectName, QWidget* parent) {
    auto* tag = plainTextLabel(text, TypeRole::labelLarge, {}, parent, objectName);
    tag->setWordWrap(false);
    setChipRole(tag, role, radius::large);
    return tag;
}

// A fact: a fixed label column in the muted colour, the value beside it.
QWidget* breedDetailRow(const QString& label, const QString& value, const QString& objectName,
                        QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    layout->setSpacing(spacing::m);
    auto* name = plainTextLabel(label, TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant, row,
                                QStringLiteral("breedRowLabel"));
    // The fixed width makes the values of all rows start at the same place; a long label wraps
    // inside it.
    name->setFixedWidth(130);
    name->setWordWrap(true);
    auto* text = plainTextLabel(value, TypeRole::bodyMedium, {}, row, QStringLiteral("breedRowValue"));
    text->setWordWrap(true);
    layout->addWidget(name, 0, Qt::AlignTop);
    layout->addWidget(text, 1, Qt::AlignTop);
    return row;
}

} // namespace

BreedDetailScreen::BreedDetailScreen(QString breedId, ProviderContainer* container, QWidget* parent)
    : Page(detailTexts().breedDetailTitle(), parent)
    , m_ref(container)
    , m_id(std::move(breedId)) {
    setObjectName(QStringLiteral("breedDetailScreen"));
    auto* body = new QWidget(this);
    // The order of adding gives the numbers used below: 0 is the loading ring, 1 the message and 2
    // the page. A state put in between would shift the ones after it.
    m_states = new QStackedLayout(body);
    auto* loading = new QWidget(body);
    (new QVBoxLayout(loading))->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);
    m_message = plainTextLabel(QString(), TypeRole::bodyLarge, activeColorScheme().onSurfaceVariant, body,
                               QStringLiteral("breedDetailMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_states->addWidget(m_message);
    m_pageHolder = new QWidget(body);
    auto* holderLayout = new QVBoxLayout(m_pageHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_states->addWidget(m_pageHolder);
    setBody(body);
    m_ref.listen(breedByIdProvider(m_id),
                 [this](const AsyncValue<std::optional<Breed>>& state) { showBreed(state); });
    // With no profile yet, or while it loads, weights read in pounds.
    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
        std::optional<Units> units;
        if (profile.hasValue() && profile.value())
            units = profile.value()->units;
        // Other profile changes end here, so an edit that leaves the units alone does not rebuild
        // the page.
        if (units == m_units)
            return;
        m_units = units;
        // Before the breed arrives the units are only stored, because render() reads m_breed
        // unchecked; showBreed() then draws with them.
        if (m_breed)
            render();
    });
}

void BreedDetailScreen::showBreed(const AsyncValue<std::optional<Breed>>& state) {
    // An error counts only when there is no value to fall back on. If a reload fails but the state
    // still carries the breed read before, it goes on to the page.
    if (state.hasError() && !state.hasValue()) {
        // With m_breed empty, a later change of units cannot draw the page over the message.
        m_breed.reset();
        m_message->setText(readFailedText(state.errorPtr()));
        m_states->setCurrentIndex(1);
        return;
    }
    if (!state.hasValue()) {
        m_states->setCurrentIndex(0);
        return;
    }
    m_breed = state.value();
    // The answer has arrived but holds no row, which is not the same as still loading: an id
    // without a breed ends here.
    if (!m_breed) {
        m_message->setText(detailTexts().breedNotFound());
        m_states->setCurrentIndex(1);
        return;
    }
    render();
}

// Needs m_breed to be set. The page depends on that row, m_units and m_bantam, so a caller changes
// one of these first and then calls this.
void BreedDetailScreen::render() {
    const Breed& b = *m_breed;
    const auto& t = detailTexts();
    const ColorScheme& s = activeColorScheme();
    QLayout* holder = m_pageHolder->layout();
    // takeAt() hands over the layout item, so it is deleted here, but the widget is left to
    // deleteLater(): the bantam switch calls render() from its own signal, and deleting it at once
    // would destroy the sender while it is still emitting. hide() keeps the old page from showing
    // beside the new one until then.
    while (QLayoutItem* item = holder->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        m_pageHolder, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, 760);
    QWidget* content = column->parentWidget();
    holder->addWidget(scroll);

    auto* name = plainTextLabel(b.name, TypeRole::headlineSmall, {}, content, QStringLiteral("breedName"));
    name->setWordWrap(true);
    column->addWidget(name);

    auto* tags = new QWidget(content);
    tags->setObjectName(QStringLiteral("breedTags"));
    auto* tagFlow = new FlowLayout(tags, spacing::s, spacing::s);
    tagFlow->setContentsMargins(0, 0, 0, 0);
    if (b.purpose && !b.purpose->isEmpty())
        tagFlow->addWidget(breedTag(BreedTexts::purposeTag(*b.purpose), SurfaceRole::primaryContainer,
                                    QStringLiteral("breedTagPurpose"), tags));
    if (b.heritage)
        tagFlow->addWidget(breedTag(t.breedTagHeritage(), SurfaceRole::tertiaryContainer,
                                    QStringLiteral("breedTagHeritage"), tags));
    if (b.bantamOnly)
        tagFlow->addWidget(breedTag(t.breedTagTrueBantam(), SurfaceRole::primaryContainer,
                                    QStringLiteral("breedTagBantam"), tags));
    if (b.conservationStatus && !b.conservationStatus->isEmpty())
        tagFlow->addWidget(breedTag(t.breedTagConservation(*b.conservationStatus),
                                    SurfaceRole::primaryContainer, QStringLiteral("breedTagConservation"),
                                    tags));
    // Without tags the row is hidden, so it leaves no extra gap under the name.
    tags->setVisible(tagFlow->count() > 0);
    column->addWidget(tags);

    if (b.blurb && !b.blurb->isEmpty()) {
        auto* blurb =
            plainTextLabel(*b.blurb, TypeRole::bodyLarge, {}, content, QStringLiteral("breedBlurb"));
        blurb->setWordWrap(true);
        column->addWidget(blurb);
    }

    // m_bantam outlives a render() and could still be on when the row changes to one without a
    // bantam form, so the breed has to offer one too.
    const bool bantam = m_bantam && b.bantamAvailable;
    if (b.bantamAvailable) {
        auto* toggle = new BreedSwitchRow(t.breedShowBantam(), t.breedShowBantamHint(),
                                          QStringLiteral("breedBantamToggle"), content);
        // Set before the connection is made, so restoring the switch cannot start another render()
        // from inside this one.
        toggle->setChecked(m_bantam);
        connect(toggle, &BreedSwitchRow::toggled, this, [this](bool on) {
            m_bantam = on;
            render();
        });
        column->addWidget(toggle);
    }

    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("breedFacts"));
    setSurfaceRole(card, SurfaceRole::container);
    auto* facts = new QVBoxLayout(card);
    facts->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    facts->setSpacing(0);
    // Missing and empty values add no row, so the calls below pass what the breed holds without
    // testing it, and a card left with no rows is hidden.
    const auto fact = [&](const QString& label, const std::optional<QString>& value, const char* key) {
        if (value && !value->isEmpty())
            facts->addWidget(breedDetailRow(label, *value, QString::fromLatin1(key), card));
    };
    const auto weight = [this](std::optional<double> lb) -> std::optional<QString> {
        if (!lb)
            return std::nullopt;
        return formatWeightLb(lb, m_units);
    };
    fact(t.breedRowEggColor(), b.eggColor, "breedRowEggColor");
    // The egg size falls back to the standard one when no bantam size is stored. In the bantam
    // view a breed with only eggSize "large" still says "large", while a missing bantam hen weight
    // drops its row.
    fact(t.breedRowEggSize(), bantam && b.bantamEggSize ? b.bantamEggSize : b.eggSize, "breedRowEggSize");
    fact(t.breedRowEggsPerYear(), BreedTexts::eggRange(b), "breedRowEggsPerYear");
    // The bantam view shows no standard weight in place of a missing bantam one.
    fact(t.breedRowHenWeight(), weight(bantam ? b.bantamWeightHenLbs : b.weightHenLbs), "breedRowHenWeight");
    fact(t.breedRowRoosterWeight(), weight(bantam ? b.bantamWeightRoosterLbs : b.weightRoosterLbs),
         "breedRowRoosterWeight");
    fact(t.breedRowTemperament(), b.temperament, "breedRowTemperament");
    fact(t.breedRowBroodiness(), b.broody, "breedRowBroodiness");
    fact(t.breedRowOrigin(), b.countryOfOrigin, "breedRowOrigin");
    fact(t.breedRowShowClass(), b.showClass, "breedRowShowClass");
    fact(t.breedRowApa(), BreedTexts::apaText(b), "breedRowApa");
    card->setVisible(facts->count() > 0);
    column->addWidget(card);

    if (b.sourceName && !b.sourceName->isEmpty()) {
        auto* footer = new QWidget(content);
        footer->setObjectName(QStringLiteral("breedSourceFooter"));
        auto* row = new QHBoxLayout(footer);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(spacing::xs);
        auto* text = plainTextLabel(t.breedSourceFooter(*b.sourceName), TypeRole::bodySmall,
                                    s.onSurfaceVariant, footer, QStringLiteral("breedSourceText"));
        text->setWordWrap(true);
        row->addWidget(text, 1);
        // Catalogue addresses are data: only an http(s) one becomes a link.
        if (b.sourceUrl && ExternalUrl::isOpenable(*b.sourceUrl)) {
            auto* open = iconButton(QStringLiteral("open_in_new"), *b.sourceUrl,
                                    QStringLiteral("breedSourceOpen"), footer);
            connect(open, &QToolButton::clicked, this, [this] { openSource(); });
            row->addWidget(open, 0, Qt::AlignTop);
        }
        column->addWidget(footer);
    }
    column->addStretch(1);
    // The page comes to the front only once it is complete, which also puts away the ring or the
    // message.
    m_states->setCurrentIndex(2);
}

// Tests the row and its address again at the click, as m_breed may have changed since the button
// was made, and launches the parsed url that openable() returns.
void BreedDetailScreen::openSource() {
    if (!m_breed || !m_breed->sourceUrl)
        return;
    if (const std::optional<QUrl> url = ExternalUrl::openable(*m_breed->sourceUrl))
        launchUrl(*url);
}

} // namespace vd
