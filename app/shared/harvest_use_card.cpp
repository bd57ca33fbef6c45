/*
 * Builds a collapsible card from a list of harvest uses: a header with icon, title and count, and
 * a body of use rows grouped by method, followed by caveats and a national authority where they
 * apply. Everything shown comes from rebuild, which runs at construction, on a new crop name and
 * on a new country code in the user's profile. It fetches the uses into m_uses, empties the body
 * and fills it again through the add functions, which append to m_bodyColumn in call order. Links
 * go out through openLink, and the open or closed state lives in the body widget's visibility
 * alone.
 */
#include "shared/harvest_use_card.h"
#include "l10n/app_localizations.h"

#include "data/external_url.h"
#include "shared/expanding_card_header.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/source_links.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include "shared/launch_url.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <tuple>

namespace vd {

namespace {

struct MethodInfo {
    const char* indexPath; // the method's index of tested methods on NCHFP, or none
};
// In the order of UseMethod.
constexpr std::array<MethodInfo, 9> kHarvestMethods{{
    {"/how/can/"},
    {"/how/make-jam-jelly/"},
    {"/how/pickle/"},
    {"/how/ferment/"},
    {"/how/freeze/"},
    {"/how/dry/"},
    {nullptr},
    {nullptr},
    {nullptr},
}};

// The enum value is the array index, so the table needs an entry at the same position for each
// method, and a value must stay below 9.
const MethodInfo& methodInfo(UseMethod method) {
    return kHarvestMethods[static_cast<std::size_t>(method)];
}

// The method group's heading.
QString methodLabel(const AppLocalizations& t, UseMethod method) {
    switch (method) {
    case UseMethod::canning:
        return t.harvestUseMethodCanning();
    case UseMethod::jamsJellies:
        return t.harvestUseMethodJamsJellies();
    case UseMethod::pickling:
        return t.harvestUseMethodPickling();
    case UseMethod::fermenting:
        return t.harvestUseMethodFermenting();
    case UseMethod::freezing:
        return t.harvestUseMethodFreezing();
    case UseMethod::drying:
        return t.harvestUseMethodDrying();
    case UseMethod::curing:
        return t.harvestUseMethodCuringSmoking();
    case UseMethod::storing:
        return t.harvestUseMethodStoring();
    case UseMethod::making:
        return t.harvestUseMethodMakingThings();
    }
    // A value without a case above gets an empty heading.
    return {};
}

// Only http and https pages leave the program; any other address does nothing.
void openLink(const QString& link) {
    if (const std::optional<QUrl> url = ExternalUrl::openable(link))
        launchUrl(*url);
}

// A flat button that holds a row of labels and opens a link when tapped.
QToolButton* tappableRow(QWidget* parent, const QString& objectName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // A tool button keeps to its own size by default; Expanding lets the row fill the width of the
    // card.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}

// The labels lie over the button as its children. With this attribute mouse events pass them by
// and reach the button, so a press anywhere on the row counts as a press on the button.
QLabel* passive(QLabel* label) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

HarvestUseCard::HarvestUseCard(std::optional<QString> cropName, QSet<OutputKind> outputs, QWidget* parent,
                               ProviderContainer* container)
    : QFrame(parent)
    , m_ref(container)
    , m_cropName(std::move(cropName))
    , m_outputs(std::move(outputs)) {
    setObjectName(QStringLiteral("harvestUseCard"));
    setSurfaceRole(this, SurfaceRole::container);
    setOutlineRole(this, OutlineRole::variant);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new ExpandingCardHeader(QStringLiteral("kitchen"), QStringLiteral("harvestUseHeader"), this);
    std::tie(m_title, m_subtitle) = m_header->setReadingTexts(QString(), QStringLiteral("harvestUseTitle"),
                                                              QStringLiteral("harvestUseSubtitle"));
    m_header->holdRowHeight();
    column->addWidget(m_header);
    connect(m_header, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });

    // The body starts hidden, which makes the card collapsed, and gets its contents from rebuild.
    // Its top margin is 0 because the header stands directly above it.
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("harvestUseBody"));
    m_bodyColumn = new QVBoxLayout(m_body);
    m_bodyColumn->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    m_bodyColumn->setSpacing(spacing::s);
    m_body->hide();
    column->addWidget(m_body);

    // m_countryCode is still empty here, so this first build treats the country as not known; the
    // listener below builds again once the profile brings a code.
    rebuild();
    // A profile without a value, or with an empty one, counts as having no country.
    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
        const std::optional<QString> code = profile.hasValue() && *profile.valueOrNull()
                                                ? (*profile.valueOrNull())->countryCode
                                                : std::nullopt;
        // Other fields of the profile may change as well; comparing the code keeps such changes
        // from tearing down and refilling the body.
        if (code == m_countryCode)
            return;
        m_countryCode = code;
        rebuild();
    });
}

// A name takes precedence over m_outputs in rebuild, so this also turns a card made for outputs
// into a crop's card.
void HarvestUseCard::setCropName(const QString& cropName) {
    if (m_cropName == cropName)
        return;
    m_cropName = cropName;
    rebuild();
}

// Reads the body's own hidden flag and not isVisible(), which would be false for an expanded card
// whose page is not on screen.
bool HarvestUseCard::isExpanded() const {
    return !m_body->isHidden();
}

// The body and the header's indicator change together here, so other code should expand or
// collapse through this method and not through m_body.
void HarvestUseCard::setExpanded(bool expanded) {
    m_body->setVisible(expanded);
    m_header->showExpanded(expanded);
}

// Deletes the widgets at once, not through the event loop, so that no old row is left in the body
// when rebuild adds the new ones. The items made by addSpacing have no widget, and deleting null
// does nothing.
void HarvestUseCard::clearBody() {
    while (QLayoutItem* item = m_bodyColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Leaves the visibility of m_body alone, so a card that was open stays open with its new contents.
void HarvestUseCard::rebuild() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_uses = m_cropName ? harvestUsesForCrop(*m_cropName) : harvestUsesForOutputs(m_outputs);
    clearBody();
    // Nothing to offer: no card, and no room taken in the page.
    setVisible(!m_uses.empty());
    // The header keeps its former texts on this path, unseen because the card is hidden; the next
    // call that finds uses sets them afresh.
    if (m_uses.empty())
        return;
    const ColorScheme& s = activeColorScheme();
    // A crop counts as produce whatever m_outputs holds, so it gets the kitchen icon and the
    // general title.
    const QSet<OutputKind> kinds = m_cropName ? QSet<OutputKind>{OutputKind::produce} : m_outputs;
    QString icon = QStringLiteral("kitchen");
    QString title = t.harvestUseUsingHarvest();
    // Eggs are tested first: a set of egg and honey gets the egg icon and title, though the list
    // may cover both.
    if (kinds.contains(OutputKind::egg)) {
        icon = QStringLiteral("egg");
        title = t.harvestUseUsingEggs();
    } else if (kinds.contains(OutputKind::honey) || kinds.contains(OutputKind::beeswax)) {
        icon = QStringLiteral("hive");
        title = t.harvestUseUsingHoneyWax();
    }
    m_header->icon()->setPixmap(Icons::pixmap(icon, 24, s.primary));
    m_title->setText(title);
    const int n = static_cast<int>(m_uses.size());
    m_subtitle->setText(SourceLinks::countIsOne(n) ? t.harvestUseNSourcedOption(n)
                                                   : t.harvestUseNSourcedOptions(n));

    // Groups in the order their method first occurs; uses in list order within a group.
    std::vector<std::pair<UseMethod, std::vector<const HarvestUse*>>> groups;
    // The groups hold pointers into m_uses, so that vector must not change until the rows are
    // built. Uses for drying, canning and drying again give two groups: drying with two uses, then
    // canning with one.
    for (const HarvestUse& use : m_uses) {
        auto it =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == use.method; });
        if (it == groups.end())
            groups.push_back({use.method, {&use}});
        else
            it->second.push_back(&use);
    }
    for (const auto& [method, uses] : groups)
        addMethodGroup(method, uses);

    // The caveats follow from the uses as a whole, so they appear once below the groups and not
    // per method.
    if (needsPreservationCaveat(m_uses)) {
        addCaveatBlock(t.harvestUseBeforeStart(), t.harvestUseJarCaveat(),
                       QStringLiteral("harvestUseJarCaveat"));
        addLinkRow(QStringLiteral("swap_horiz"), t.harvestUseUsingDifferentJarSize(),
                   harvestUseSiteRoot(SourceSite::nchfp) +
                       QStringLiteral("/blog/jar-size-choices-have-you-frustrated"),
                   QStringLiteral("harvestUseJarSizeLink"));
        // This text depends on the country, one reason why a new country code calls for a rebuild.
        addCaveatBlock(t.harvestUseWhereComesFrom(),
                       isKnownNonUsCountry(m_countryCode) ? t.harvestUseNonUsSources()
                                                          : t.harvestUseUsSources(),
                       QStringLiteral("harvestUseSourcesCaveat"));
    }
    // Stands apart from the caveats: a country with an authority gets this block even when no use
    // needs the preservation warnings.
    if (const std::optional<NationalAuthority> authority = nationalAuthorityFor(m_countryCode)) {
        // The link and its note share a box so that they sit 2 pixels apart, while the wider
        // spacing of the body column separates the box from its neighbours.
        auto* box = new QWidget(m_body);
        box->setObjectName(QStringLiteral("harvestUseAuthority"));
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(2);
        addLinkRow(QStringLiteral("public"), t.harvestUseGuidanceCountryName(authority->name),
                   authority->link, QStringLiteral("harvestUseAuthorityLink"), box, boxColumn);
        auto* note = typeLabel(authority->note, TypeRole::bodySmall, s.onSurfaceVariant, box);
        note->setContentsMargins(spacing::xl, 0, 0, 0);
        boxColumn->addWidget(note);
        m_bodyColumn->addWidget(box);
    }
}

// Appends the heading, a row for each use and, last, the link to the method's index. The caller
// passes at least one use, since a group is created together with its first.
void HarvestUseCard::addMethodGroup(UseMethod method, const std::vector<const HarvestUse*>& uses) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    const MethodInfo& info = methodInfo(method);
    auto* heading = typeLabel(methodLabel(t, method), TypeRole::titleSmall, s.onSurface, m_body);
    heading->setObjectName(QStringLiteral("harvestUseMethodHeading"));
    m_bodyColumn->addWidget(heading);
    for (const HarvestUse* use : uses)
        addUseRow(*use);
    // For pickling the address is the site root followed by /how/pickle/; a method with a null
    // path ends after its uses.
    if (info.indexPath)
        addLinkRow(QStringLiteral("list"), t.harvestUseMoreMethodsNchfp(),
                   harvestUseSiteRoot(SourceSite::nchfp) + QLatin1String(info.indexPath),
                   QStringLiteral("harvestUseMethodIndexLink"));
    m_bodyColumn->addSpacing(spacing::s);
}

// Stacks a button, which opens the use's page, above its source links. The links are siblings of
// the button and not its children, so they receive their own clicks.
void HarvestUseCard::addUseRow(const HarvestUse& use) {
    const ColorScheme& s = activeColorScheme();
    auto* row = new QWidget(m_body);
    row->setObjectName(QStringLiteral("harvestUseRow"));
    auto* rowColumn = new QVBoxLayout(row);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(2);
    auto* button = tappableRow(row, QStringLiteral("harvestUseRowButton"));
    auto* buttonColumn = new QVBoxLayout(button);
    buttonColumn->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    buttonColumn->setSpacing(2);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(spacing::xs);
    auto* title = passive(typeLabel(use.title, TypeRole::bodyMedium, s.primary, button));
    title->setObjectName(QStringLiteral("harvestUseRowTitle"));
    titleLine->addWidget(title, 1);
    titleLine->addWidget(passive(Icons::label(QStringLiteral("open_in_new"), 16, s.primary, button)), 0,
                         Qt::AlignVCenter);
    buttonColumn->addLayout(titleLine);
    if (use.note)
        buttonColumn->addWidget(
            passive(typeLabel(*use.note, TypeRole::bodySmall, s.onSurfaceVariant, button)));
    // A tool button works out its size from its own icon and text, and this one has neither.
    // Without a minimum taken from the inner layout the labels would be squeezed.
    button->setMinimumHeight(buttonColumn->sizeHint().height());
    // The handler keeps its own copy of the address, because the use belongs to m_uses and the
    // next rebuild replaces that vector.
    const QString url = use.sourceUrl();
    connect(button, &QToolButton::clicked, this, [url] { openLink(url); });
    rowColumn->addWidget(button);
    rowColumn->addWidget(
        new SourceLinks({SourceRef(url, use.sourceName())}, row, use.upstream.value_or(QString())));
    m_bodyColumn->addWidget(row);
}

// Parent and layout go together: both are left out for a row directly in the body, or both given
// for a row inside a box, whose layout must belong to that parent.
void HarvestUseCard::addLinkRow(const QString& icon, const QString& text, const QString& link,
                                const QString& objectName, QWidget* parent, QVBoxLayout* into) {
    const ColorScheme& s = activeColorScheme();
    auto* button = tappableRow(parent ? parent : m_body, objectName);
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    line->setSpacing(spacing::s);
    line->addWidget(passive(Icons::label(icon, 18, s.primary, button)), 0, Qt::AlignVCenter);
    auto* label = passive(typeLabel(text, TypeRole::labelLarge, s.primary, button));
    line->addWidget(label, 1);
    line->addWidget(passive(Icons::label(QStringLiteral("open_in_new"), 16, s.primary, button)), 0,
                    Qt::AlignVCenter);
    button->setMinimumHeight(line->sizeHint().height());
    connect(button, &QToolButton::clicked, this, [link] { openLink(link); });
    (into ? into : m_bodyColumn)->addWidget(button);
}

// The object name is set on the frame, so each caveat block can be found by its own name although
// all are built alike.
void HarvestUseCard::addCaveatBlock(const QString& title, const QString& body, const QString& objectName) {
    const ColorScheme& s = activeColorScheme();
    auto* box = new QFrame(m_body);
    box->setObjectName(objectName);
    setSurfaceRole(box, SurfaceRole::containerHigh, radius::small);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    boxColumn->setSpacing(spacing::xs);
    boxColumn->addWidget(typeLabel(title, TypeRole::labelMedium, s.onSurface, box));
    boxColumn->addWidget(typeLabel(body, TypeRole::bodySmall, s.onSurfaceVariant, box));
    m_bodyColumn->addWidget(box);
}

} // namespace vd
