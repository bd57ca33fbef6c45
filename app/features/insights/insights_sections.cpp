/*
 * Builds the cards of the insights column and the cause of death sheet from provider values. The
 * status, soil, climate, causes and drill-down widgets share one pattern: a listener queues
 * rebuild(), which empties the body, reads the providers afresh and lays out a failure, a progress
 * bar or the value. The equipment and recent activity cards keep their widgets instead and stay
 * hidden until they have something to show. Climate and causes hold a second ConsumerRef, so they
 * can drop one subscription and keep the others. A tapped cause opens a sheet, and a planting
 * picked there opens its page from the widget the sheet was opened for.
 */
#include "features/insights/insights_sections.h"

#include "data/helpers/property_time_zone.h"
#include "data/helpers/units.h"
#include "data/services/irrigation/public/irrigation_drought_multiplier.h"
#include "data/services/properties/public/property_naming.h"
#include "features/home/home_tab_pages.h"
#include "features/insights/insights_frame.h"
#include "features/insights/insights_providers.h"
#include "features/insights/status_cards.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/accent_hues.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/loss_cause_colors.h"
#include "shared/page.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/dashboard_snapshot_providers.h"
#include "shared/providers/insights_scope.h"
#include "shared/recent_activity_card.h"
#include "shared/rounded_box.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vd {

namespace {

// Constructors pass their parent, because a card's title is needed for the base class before the
// card itself exists; later calls pass the section.
const AppLocalizations& sectionTexts(const QWidget* w) {
    return AppLocalizations::ofOrTemplate(w);
}

// Makes the layout on the first call and returns the same one afterwards, so constructors and
// rebuild() can both call it. The cast is unchecked: a body must not be given another kind of
// layout. Margins and spacing are set only on creation, so a spacing the caller changes afterwards
// isn't reset by the next call.
QVBoxLayout* sectionBodyLayout(QWidget* body) {
    auto* layout = static_cast<QVBoxLayout*>(body->layout());
    if (!layout) {
        layout = new QVBoxLayout(body);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(spacing::s);
    }
    return layout;
}

// A figure: its value bold over a small muted label.
QWidget* metricChip(const QString& label, const QString& value, QWidget* parent) {
    auto* chip = new QWidget(parent);
    chip->setObjectName(QStringLiteral("metricChip"));
    auto* column = new QVBoxLayout(chip);
    column->setContentsMargins(0, 0, spacing::l, 0);
    column->setSpacing(0);
    const auto& c = activeColorScheme();
    auto* v = typeLabel(value, TypeRole::titleMedium, c.onSurface, chip, true);
    v->setObjectName(QStringLiteral("metricValue"));
    // font() gives a read-only reference, so a copy is changed and set back. The other bold labels
    // here are made the same way.
    QFont f = v->font();
    f.setWeight(QFont::Bold);
    v->setFont(f);
    auto* l = typeLabel(label, TypeRole::bodySmall, c.outline, chip, true);
    l->setObjectName(QStringLiteral("metricLabel"));
    column->addWidget(v);
    column->addWidget(l);
    return chip;
}

// Lists the labels first and the buttons after them, so the lines don't follow the order on
// screen. isVisibleTo() asks whether a widget would show if root did, so the text can be collected
// while the section itself is hidden, yet a hidden button is left out.
QString collectedText(const QWidget* root) {
    QStringList texts;
    for (const QLabel* l : root->findChildren<QLabel*>())
        if (!l->text().isEmpty() && l->isVisibleTo(root))
            texts << l->text();
    for (const QPushButton* b : root->findChildren<QPushButton*>())
        if (!b->text().isEmpty() && b->isVisibleTo(root))
            texts << b->text();
    return texts.join(u'\n');
}

// The high case leaves the switch and shares the final return. With no default branch, a compiler
// that checks enum switches can point out a new status that has no case.
QString nutrientLabel(const AppLocalizations& t, NutrientStatus s) {
    switch (s) {
    case NutrientStatus::low:
        return t.insightsStatusLow();
    case NutrientStatus::optimum:
        return t.insightsStatusOptimum();
    case NutrientStatus::high:
        break;
    }
    return t.insightsStatusHigh();
}

// Does nothing when createPage() gives no page, so callers needn't check first.
void openShellPage(QWidget* from, ShellPage page) {
    if (Page* opened = HomeTabPages::createPage(page))
        HomeTabPages::pushFrom(from, opened);
}

// One cause's bar: label, count and chevron over a 10 px bar in the cause's colour.
QPushButton* causeBar(const QString& label, int count, int maxCount, const QColor& color, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("causeBar"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, since its labels are child widgets, so the name is put
    // together for screen readers, for example "Pests: 4".
    button->setAccessibleName(label + QStringLiteral(": ") + QString::number(count));
    auto* column = new QVBoxLayout(button);
    column->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    column->setSpacing(3);
    auto* line = new QHBoxLayout();
    const auto& c = activeColorScheme();
    line->addWidget(typeLabel(label, TypeRole::bodySmall, c.onSurface, button, true), 1);
    auto* n = typeLabel(QString::number(count), TypeRole::bodySmall, c.onSurface, button, true);
    QFont f = n->font();
    f.setWeight(QFont::Bold);
    n->setFont(f);
    line->addWidget(n);
    // The icon is chosen by name and so doesn't turn with the layout; the direction is picked by
    // hand to point towards the end of the line.
    line->addWidget(Icons::label(QApplication::isRightToLeft() ? QStringLiteral("chevron_left")
                                                               : QStringLiteral("chevron_right"),
                                 16, c.outline, button));
    column->addLayout(line);
    // Label and value stay empty because the line above already shows them. The bar is measured
    // against maxCount, which the caller must take over all the bars shown together.
    column->addWidget(new InsightsBar(QString(), count, maxCount, QString(), 10, color, button));
    // QPushButton works out its size hint from its own text and icon, not from a layout set on it,
    // so without a minimum height the labels and bar could be squeezed.
    button->setMinimumHeight(40);
    return button;
}

} // namespace

// The profile switch is a veto: when it is off the card is hidden whatever the data says. With one
// place the switch alone decides, so a user who keeps bees but has no hive yet still sees the
// card. With several places the snapshot must have records too: switch on and flag off gives true
// for one place and false for two.
bool insightsShowFor(bool profileSwitch, bool snapshotFlag, bool multiProperty) {
    if (!profileSwitch)
        return false;
    return multiProperty ? snapshotFlag : true;
}

// Returns the active items and, among them, those whose warranty ends strictly after now. Take an
// active item with a warranty until tomorrow, an active one without a date and an inactive one
// with a warranty until tomorrow: the result is {2, 1}. A warranty that ends exactly now no longer
// counts.
std::pair<int, int> equipmentCounts(const std::vector<EquipmentData>& equipment, const QDateTime& now) {
    int tracked = 0;
    int warranty = 0;
    for (const auto& e : equipment) {
        if (e.status != EquipmentStatus::active)
            continue;
        ++tracked;
        if (e.warrantyExpiresAt && *e.warrantyExpiresAt > now)
            ++warranty;
    }
    return {tracked, warranty};
}

// Covers the reasons that have a translated text. Any other value falls through to its enum name,
// so a reason added to ArchivedReason shows up untranslated until it gets a case here.
QString causeOfDeathLabel(const AppLocalizations& t, ArchivedReason cause) {
    switch (cause) {
    case ArchivedReason::died:
        return t.insightsCauseDied();
    case ArchivedReason::killedByCold:
        return t.insightsCauseCold();
    case ArchivedReason::killedByHeat:
        return t.insightsCauseHeat();
    case ArchivedReason::killedByDrought:
        return t.insightsCauseDrought();
    case ArchivedReason::killedByOverwatering:
        return t.insightsCauseOverwatering();
    case ArchivedReason::killedByPests:
        return t.insightsCausePests();
    case ArchivedReason::killedByDisease:
        return t.insightsCauseDisease();
    case ArchivedReason::killedByAnimals:
        return t.insightsCauseAnimals();
    case ArchivedReason::killedByHuman:
        return t.insightsCauseHuman();
    case ArchivedReason::unknownCause:
        return t.insightsCauseUnknown();
    default:
        break;
    }
    return enumName(cause);
}

// ---- reports entry

InsightsReportsEntry::InsightsReportsEntry(QWidget* parent)
    : QWidget(parent) {
    const auto& t = sectionTexts(parent);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_row = makeListTile({.icon = QStringLiteral("bar_chart"),
                          .title = t.insightsReportsTitle(),
                          .subtitle = t.insightsReportsSubtitle(),
                          .objectName = QStringLiteral("insightsReportsEntry"),
                          .surface = SurfaceRole::container},
                         this);
    layout->addWidget(m_row);
    connect(m_row, &QPushButton::clicked, this, [this] { openShellPage(this, ShellPage::reports); });
    // Asked once, at construction. The whole entry is hidden, not just the row, so no dead link is
    // offered when there is no reports page.
    setVisible(HomeTabPages::hasPage(ShellPage::reports));
}

// ---- status cards

InsightsStatusSection::InsightsStatusSection(ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("insightsStatus"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget(this);
    // The first call creates the layout, and the wider gap between cards is then set on it;
    // rebuild() fetches the layout again without touching the spacing.
    sectionBodyLayout(m_body)->setSpacing(spacing::m);
    layout->addWidget(m_body);
    // The rebuild is queued so that widgets are replaced only after the provider has finished
    // notifying its listeners. With this as the context object, Qt drops the queued call if the
    // section is destroyed first.
    m_ref.listen(insightsSnapshotProvider, [this](const AsyncValue<DashboardSnapshot>&) {
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    // The number of places matters to the cards shown, so a place added or removed also needs a
    // rebuild.
    m_ref.listen(activePropertiesProvider, [this](const AsyncValue<std::vector<Property>>&) {
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    // Called directly so the section has its first content at once, normally the progress card,
    // without waiting for a change.
    rebuild();
}

void InsightsStatusSection::rebuild() {
    clearInsightsLayout(m_body);
    auto* layout = sectionBodyLayout(m_body);
    if (!m_ref.hasContainer())
        return;
    // Read again here instead of taken from the listener, so several queued rebuilds all end on
    // the current value.
    const auto snapshot = m_ref.readAsync(insightsSnapshotProvider);
    // An error counts only once no new attempt is running. During a retry the code falls through
    // to the last value if there is one, and to the progress card if not. The other rebuild()
    // methods follow the same rule.
    if (snapshot.hasError() && !snapshot.isLoading()) {
        auto* card = new DashboardCard(m_body);
        card->setObjectName(QStringLiteral("error"));
        card->content()->addWidget(insightsFailureText(snapshot.errorPtr(), card));
        layout->addWidget(card);
        return;
    }
    if (!snapshot.hasValue()) {
        auto* card = new DashboardCard(m_body);
        card->setObjectName(QStringLiteral("loading"));
        card->content()->addWidget(insightsThinProgress(card));
        layout->addWidget(card);
        return;
    }
    const auto places = m_ref.readAsync(activePropertiesProvider);
    // While the places are loading or have failed this is false, so the cards go by the profile
    // switches alone until the number of places is known.
    const bool multi = places.hasValue() && !places.hasError() && places.value().size() > 1;
    const DashboardSnapshot& s = snapshot.value();
    // Without a profile all three switches are off, which leaves only the plants card.
    const bool bees = s.profile && s.profile->hasBees;
    const bool chickens = s.profile && s.profile->hasChickens;
    const bool others = s.profile && s.profile->hasOtherAnimals;
    layout->addWidget(new PlantsCard(s, m_body));
    if (insightsShowFor(bees, s.hasHives, multi))
        layout->addWidget(new HivesCard(s, m_body));
    if (insightsShowFor(chickens, s.hasBirds, multi))
        layout->addWidget(new FlockCard(s, m_ref.containerOrNull(), m_body));
    if (insightsShowFor(others, s.hasLivestock, multi))
        layout->addWidget(new LivestockCard(m_ref.containerOrNull(), m_body));
}

// Gives the object names of the body's direct child widgets. The body's layout is a child object
// as well, but the cast to QWidget leaves it out. While there is no snapshot the list holds
// "loading" or "error" instead of card names.
QStringList InsightsStatusSection::shown() const {
    QStringList names;
    for (const QObject* child : m_body->children())
        if (const auto* w = qobject_cast<const QWidget*>(child); w && !w->objectName().isEmpty())
            names << w->objectName();
    return names;
}

// ---- equipment

InsightsAssetsCard::InsightsAssetsCard(ProviderContainer* container, QWidget* parent)
    : DashboardCard(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("insightsAssetsCard"));
    const auto& t = sectionTexts(parent);
    const auto& c = activeColorScheme();
    auto* header = new QHBoxLayout();
    header->setSpacing(spacing::s);
    header->addWidget(Icons::label(QStringLiteral("agriculture"), 20, c.primary, this));
    header->addWidget(typeLabel(t.insightsEquipmentTitle(), TypeRole::titleSmall, c.onSurface, this, true),
                      1);
    header->addWidget(Icons::label(QApplication::isRightToLeft() ? QStringLiteral("chevron_left")
                                                                 : QStringLiteral("chevron_right"),
                                   20, c.outline, this));
    content()->addLayout(header);
    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(spacing::m);
    // Takes the member pointer by reference and fills it in, so the listener below can set the
    // figures later without building the tiles again.
    const auto tile = [&](StatTile*& out) {
        auto* box = new RoundedBox(withAlpha(c.primary, 0.08), 12, this);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
        out = new StatTile(box);
        l->addWidget(out);
        tiles->addWidget(box, 1);
    };
    tile(m_tracked);
    tile(m_warranty);
    content()->addLayout(tiles);
    // The click is connected in either case; this decides whether the card offers it, by whether
    // an equipment page exists.
    setClickable(HomeTabPages::hasPage(ShellPage::equipment));
    connect(this, &DashboardCard::clicked, this, [this] { openShellPage(this, ShellPage::equipment); });
    // Hidden before listen() is called, so a value delivered during that call can't be covered up
    // again by a later hide().
    hide();
    m_ref.listen(insightsEquipmentProvider, [this](const AsyncValue<std::vector<EquipmentData>>& v) {
        // The check is on the whole list, not on the active items: a list with only inactive
        // equipment keeps the card visible with 0 and 0.
        if (!v.hasValue() || v.hasError() || v.value().empty()) {
            hide();
            return;
        }
        const auto& texts = sectionTexts(this);
        // The moment is taken anew for each list, so the warranty figure is as of the last change
        // in the equipment data. The texts are set directly, with no queued rebuild, because no
        // widget is replaced.
        const auto [tracked, warranty] = equipmentCounts(v.value(), Clock::now());
        m_tracked->set(texts.insightsItemsTracked(), QString::number(tracked));
        m_warranty->set(texts.insightsUnderWarranty(), QString::number(warranty));
        show();
    });
}

// ---- soil

InsightsSoilSection::InsightsSoilSection(ProviderContainer* container, QWidget* parent)
    : SectionCard(sectionTexts(parent).insightsSoilTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("insightsSoil"));
    m_body = new QWidget(this);
    sectionBodyLayout(m_body);
    content()->addWidget(m_body);
    // Generic so that one lambda serves listeners with different value types. It is copied into
    // each of them, as the local variable ends with the constructor.
    const auto again = [this](const auto&) {
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    };
    m_ref.listen(soilSummaryProvider, [again](const AsyncValue<SoilSummary>& v) { again(v); });
    // The profile matters only for the units in the hint, but a change of units must still redraw
    // the card.
    m_ref.listen(userProfileProvider,
                 [again](const AsyncValue<std::optional<UserProfileData>>& v) { again(v); });
    rebuild();
}

// Reads only the body, so the card's title is not included.
QString InsightsSoilSection::text() const {
    return collectedText(m_body);
}

// Finds the labels by the name rebuild() gives to the open fertiliser categories; the pH and
// nutrient figures have other names and are not included. Renaming that label would silently empty
// this list.
QStringList InsightsSoilSection::chips() const {
    QStringList out;
    for (const QLabel* l : m_body->findChildren<QLabel*>(QStringLiteral("categoryChip")))
        out << l->text();
    return out;
}

// Lays out two independent parts: the newest test, or a note that there is none, and then the
// fertiliser windows. The windows and the button below them appear even without a test.
void InsightsSoilSection::rebuild() {
    clearInsightsLayout(m_body);
    auto* layout = sectionBodyLayout(m_body);
    if (!m_ref.hasContainer())
        return;
    const auto value = m_ref.readAsync(soilSummaryProvider);
    if (value.hasError() && !value.isLoading())
        return layout->addWidget(insightsFailureText(value.errorPtr(), m_body));
    if (!value.hasValue())
        return layout->addWidget(insightsThinProgress(m_body));
    const auto& t = sectionTexts(this);
    const auto& c = activeColorScheme();
    const SoilSummary& s = value.value();
    if (!s.latestTest) {
        layout->addWidget(insightsMutedText(t.insightsNoSoilTest(), m_body));
    } else {
        const SoilTest& test = *s.latestTest;
        layout->addWidget(
            typeLabel(t.insightsLatestTest(), TypeRole::labelMedium, c.onSurfaceVariant, m_body, true));
        auto* name = typeLabel(test.sampleLabel, TypeRole::titleSmall, c.onSurface, m_body);
        QFont f = name->font();
        f.setWeight(QFont::Bold);
        name->setFont(f);
        layout->addWidget(name);
        // The sampling date is optional; without it the line is left out instead of showing an
        // empty date.
        if (test.sampledAt)
            layout->addWidget(
                insightsMutedText(t.insightsSampledDate(DateFormats::format(asPropertyTime(*test.sampledAt),
                                                                            DateFormats::Skeleton::yMMMd)),
                                  m_body));
        auto* chips = new QWidget(m_body);
        auto* flow = new FlowLayout(chips, spacing::l, spacing::s);
        flow->setContentsMargins(0, 0, 0, 0);
        // The pH is rounded to one decimal, halves away from zero, before it is formatted: 6.25
        // becomes 62.5, then 63, and shows as "6.3".
        if (test.ph)
            flow->addWidget(metricChip(t.insightsChipPh(),
                                       QString::number(std::round(*test.ph * 10) / 10, 'f', 1), chips));
        if (test.phosphorusStatus)
            flow->addWidget(metricChip(t.insightsChipP(), nutrientLabel(t, *test.phosphorusStatus), chips));
        if (test.potassiumStatus)
            flow->addWidget(metricChip(t.insightsChipK(), nutrientLabel(t, *test.potassiumStatus), chips));
        // A test may have none of the three figures. The empty holder is then deleted, since
        // adding it would leave an extra gap in the column.
        if (flow->count() > 0)
            layout->addWidget(chips);
        else
            delete chips;
        // The advice belongs to the test, so it is shown only inside this branch.
        if (s.firstAction) {
            auto* row = new QWidget(m_body);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(spacing::s);
            h->addWidget(Icons::label(QStringLiteral("priority_high"), 18, c.primary, row), 0, Qt::AlignTop);
            auto* action = typeLabel(*s.firstAction, TypeRole::bodySmall, c.onSurface, row);
            action->setObjectName(QStringLiteral("soilFirstAction"));
            QFont af = action->font();
            af.setWeight(QFont::Bold);
            action->setFont(af);
            h->addWidget(action, 1);
            layout->addWidget(row);
        }
        const auto profile = m_ref.readAsync(userProfileProvider);
        // Metric needs a loaded profile that says so. While the profile is loading or absent the
        // imperial hint is used, and the listener on the profile corrects it later.
        const bool metric = profile.hasValue() && profile.value() && profile.value()->units == Units::metric;
        auto* hint = typeLabel(metric ? t.insightsSoilHintMetric() : t.insightsSoilHintImperial(),
                               TypeRole::bodySmall, c.outline, m_body);
        QFont hf = hint->font();
        hf.setItalic(true);
        hint->setFont(hf);
        hint->setObjectName(QStringLiteral("soilHint"));
        layout->addWidget(hint);
    }
    layout->addWidget(
        typeLabel(t.insightsFertilizerWindows(), TypeRole::titleSmall, c.onSurface, m_body, true));
    if (s.openCategories.empty()) {
        layout->addWidget(insightsMutedText(t.insightsNoWindowsOpen(), m_body));
    } else {
        auto* chips = new QWidget(m_body);
        auto* flow = new FlowLayout(chips, spacing::s, spacing::s);
        flow->setContentsMargins(0, 0, 0, 0);
        // The chips keep the order in which the service lists the categories; nothing is sorted or
        // merged here.
        for (PlantUse use : s.openCategories) {
            auto* box = new RoundedBox(c.primaryContainer, 8, chips);
            auto* h = new QHBoxLayout(box);
            h->setContentsMargins(spacing::m, 2, spacing::m, 2);
            auto* label =
                typeLabel(plantUseLabel(t, use), TypeRole::labelMedium, c.onPrimaryContainer, box, true);
            label->setObjectName(QStringLiteral("categoryChip"));
            h->addWidget(label);
            flow->addWidget(box);
        }
        layout->addWidget(chips);
    }
    // The same button serves both cases: with a test it offers to view the tests, without one to
    // add the first. Both lead to the same page.
    auto* open = textButton(s.latestTest ? t.insightsViewSoilTests() : t.insightsAddSoilTest(), m_body,
                            QApplication::isRightToLeft() ? QStringLiteral("chevron_left")
                                                          : QStringLiteral("chevron_right"));
    open->setObjectName(QStringLiteral("soilTestsButton"));
    // A button puts its icon before its text. Reversing the button's own direction moves the
    // chevron behind the text, where it reads as "go on", in both writing directions.
    open->setLayoutDirection(QApplication::isRightToLeft() ? Qt::LeftToRight : Qt::RightToLeft);
    open->setVisible(HomeTabPages::hasPage(ShellPage::soilTests));
    connect(open, &QPushButton::clicked, this, [this] { openShellPage(this, ShellPage::soilTests); });
    layout->addWidget(open, 0, startAlignment());
}

// ---- climate

QString insightsDroughtLine(const AppLocalizations& t, const ClimateSummary& s) {
    // The checks run from least to most known: no source, then a source without a stored reading,
    // then a real level. The order matters because droughtLevel has a value even when nothing was
    // read, and it must not be reported as a finding.
    if (!s.droughtSource)
        return t.insightsNoDroughtData();
    const DroughtSource source = *s.droughtSource;
    // No reading yet is not "no drought".
    if (!s.droughtReadingStored)
        return t.insightsNoDroughtReadingYet(droughtSourceName(source));
    const QString place =
        s.countyName && !s.countyName->trimmed().isEmpty()
            ? *s.countyName
            : (source == DroughtSource::usdm ? t.insightsYourCounty() : t.insightsYourArea());
    // Without a report date the suffix is an empty string, so the sentences below simply end after
    // the place.
    const QString suffix = s.reportDate
                               ? t.insightsUsdmReportSuffix(droughtSourceName(source),
                                                            DateFormats::format(asPropertyTime(*s.reportDate),
                                                                                DateFormats::Skeleton::MMMd))
                               : QString();
    if (s.droughtLevel == DroughtLevel::none)
        return t.insightsNoDroughtInCounty(place, suffix);
    return t.insightsDroughtLevelInCounty(DroughtLevelLabel::shortLabel(s.droughtLevel),
                                          DroughtLevelLabel::label(s.droughtLevel), place, suffix);
}

// Turns the multiplier into a percentage: 1.15 would give 15, and 1.0 gives 0 and so an empty
// string, which the caller takes as "no line". Rounding is needed because 1.15 - 1.0 is slightly
// under 0.15 in floating point and would be cut to 14. The text is written as a suffix, so it is
// trimmed to stand on its own line.
QString insightsIrrigationLine(const AppLocalizations& t, DroughtLevel level) {
    const int pct = static_cast<int>(std::lround((irrigationDroughtMultiplier(level) - 1.0) * 100));
    return pct > 0 ? t.insightsIrrigationPctSuffix(pct).trimmed() : QString();
}

InsightsClimateSection::InsightsClimateSection(ProviderContainer* container, QWidget* parent)
    : SectionCard(sectionTexts(parent).insightsClimateTitle(), parent)
    , m_ref(container)
    , m_summaryRef(container) {
    setObjectName(QStringLiteral("insightsClimate"));
    m_body = new QWidget(this);
    sectionBodyLayout(m_body);
    content()->addWidget(m_body);
    // The four listeners below cover what decides which form the section takes. The climate
    // summary is not among them; rebuild() starts and stops watching it, because it applies to the
    // active place only.
    const auto again = [this] {
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    };
    m_ref.listen(activePropertiesProvider, [again](const AsyncValue<std::vector<Property>>&) { again(); });
    m_ref.listen(insightsScopePropertyIdProvider, [again](const std::optional<QString>&) { again(); });
    m_ref.listen(activePropertyIdProvider, [again](const AsyncValue<std::optional<QString>>&) { again(); });
    m_ref.listen(userProfileProvider,
                 [again](const AsyncValue<std::optional<UserProfileData>>&) { again(); });
    rebuild();
}

QString InsightsClimateSection::text() const {
    return collectedText(m_body);
}

// Chooses between three forms. With no scope it lists the zone of every place; with a scope other
// than the active place it shows that place's zone and a hint to switch; with the active place in
// scope it shows the full summary.
void InsightsClimateSection::rebuild() {
    clearInsightsLayout(m_body);
    auto* layout = sectionBodyLayout(m_body);
    if (!m_ref.hasContainer())
        return;
    const auto& t = sectionTexts(this);
    const auto& c = activeColorScheme();
    const auto placesValue = m_ref.readAsync(activePropertiesProvider);
    // A failed or unfinished list counts as no places. That costs only the zone rows, and the
    // summary of the active place can still be shown.
    const std::vector<Property> places =
        placesValue.hasValue() && !placesValue.hasError() ? placesValue.value() : std::vector<Property>{};
    const std::optional<QString> scope = m_ref.read(insightsScopePropertyIdProvider);
    const auto activeValue = m_ref.readAsync(activePropertyIdProvider);
    const std::optional<QString> active =
        activeValue.hasValue() && !activeValue.hasError() ? activeValue.value() : std::nullopt;
    // The full list goes to propertyDisplayName() along with the place, so a name is worked out in
    // the context of the others.
    const auto zoneRow = [&](const Property& p) {
        auto* row = new QWidget(m_body);
        row->setObjectName(QStringLiteral("zoneRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(typeLabel(propertyDisplayName(p, places), TypeRole::bodyMedium, c.onSurface, row, true),
                     1);
        // A missing or blank zone becomes a dash; otherwise the letters are raised, so "7b" reads
        // "7B".
        const QString zone = p.hardinessZone && !p.hardinessZone->trimmed().isEmpty()
                                 ? t.insightsZoneValue(p.hardinessZone->toUpper())
                                 : QStringLiteral("—");
        h->addWidget(typeLabel(zone, TypeRole::bodyMedium, c.outline, row, true));
        layout->addWidget(row);
    };
    // Stops watching the summary as soon as the scope leaves the active place. The flag must be
    // cleared together with the subscription: if it stayed true, a return to the active place
    // would never listen again.
    if (scope != active) {
        m_summaryRef.cancelAll();
        m_watchingSummary = false;
    }
    if (!scope) {
        layout->addWidget(insightsMutedText(t.insightsClimatePerLocation(), m_body));
        for (const auto& p : places)
            zoneRow(p);
        return;
    }
    // If the chosen place isn't in the list, for example because the list is still loading, no row
    // is added and the hint stands alone.
    if (scope != active) {
        for (const auto& p : places)
            if (p.id == *scope)
                zoneRow(p);
        layout->addWidget(insightsMutedText(t.insightsClimateSwitchHint(), m_body));
        return;
    }
    // Built only while the scope is the active place.
    if (!m_watchingSummary) {
        // rebuild() runs again for every change in the summary, so the flag keeps each run from
        // adding one more listener.
        m_watchingSummary = true;
        m_summaryRef.listen(climateSummaryProvider, [this](const AsyncValue<ClimateSummary>&) {
            QMetaObject::invokeMethod(
                this, [this] { rebuild(); }, Qt::QueuedConnection);
        });
    }
    // Read through the same ref that listens, so cancelAll() on it ends the section's whole
    // interest in the summary.
    const auto value = m_summaryRef.readAsync(climateSummaryProvider);
    if (value.hasError() && !value.isLoading())
        return layout->addWidget(insightsFailureText(value.errorPtr(), m_body));
    if (!value.hasValue())
        return layout->addWidget(insightsThinProgress(m_body));
    showSummary(layout, value.value());
}

// Fills the body in three steps: the zone and season figures, the drought band, and up to seven
// forecast days. Missing figures appear as a dash, so the four chips keep their places whatever is
// known.
void InsightsClimateSection::showSummary(QVBoxLayout* layout, const ClimateSummary& s) {
    const auto& t = sectionTexts(this);
    const auto& c = activeColorScheme();
    const QString dash = QStringLiteral("—");
    auto* chips = new QWidget(m_body);
    auto* flow = new FlowLayout(chips, spacing::l, spacing::s);
    flow->setContentsMargins(0, 0, 0, 0);
    const QString scale = hardinessScaleLabel(s.hardinessScale);
    // The label names the hardiness scale when the summary has one and is general otherwise. Only
    // the value falls back to a dash.
    flow->addWidget(metricChip(
        scale.isEmpty() ? t.insightsHardinessZone() : t.insightsScaleZone(scale),
        s.hardinessZone && !s.hardinessZone->isEmpty() ? s.hardinessZone->toUpper() : dash, chips));
    // Noon keeps the moment well inside the day. Midnight doesn't exist on some days when the
    // clocks go forward, and it lies right at the edge of the neighbouring date.
    const auto md = [&](const std::optional<QDate>& d) {
        return d ? DateFormats::format(QDateTime(*d, QTime(12, 0)), DateFormats::Skeleton::MMMd) : dash;
    };
    flow->addWidget(metricChip(t.insightsLastSpringFrost(), md(s.seasonOpen), chips));
    flow->addWidget(metricChip(t.insightsFirstFallFrost(), md(s.seasonClose), chips));
    flow->addWidget(metricChip(t.insightsGrowingSeason(),
                               s.seasonDays ? t.insightsDaysValue(*s.seasonDays) : dash, chips));
    layout->addWidget(chips);

    // The drought band.
    const int step = static_cast<int>(s.droughtLevel);
    // The colours are looked up by the numeric value of the level, so the order of the
    // DroughtLevel enumerators has to match the colour scale.
    const QColor band = droughtScaleFill(step);
    const QColor text = droughtScaleText(step, c.dark);
    auto* box = new RoundedBox(QColor(), 10, m_body);
    box->setObjectName(QStringLiteral("droughtBand"));
    box->setTint(band, 0.12, 0.40);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    h->setSpacing(spacing::s);
    h->addWidget(Icons::label(s.droughtLevel == DroughtLevel::none ? QStringLiteral("water_drop")
                                                                   : QStringLiteral("local_fire_department"),
                              18, text, box),
                 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout();
    lines->setSpacing(2);
    auto* first = typeLabel(insightsDroughtLine(t, s), TypeRole::bodySmall, text, box);
    first->setObjectName(QStringLiteral("droughtLine"));
    QFont bf = first->font();
    bf.setWeight(QFont::Bold);
    first->setFont(bf);
    lines->addWidget(first);
    // The extra watering is shown under the same two conditions that let insightsDroughtLine()
    // state a level, so no uplift appears beside a text saying there is no reading.
    if (s.droughtSource && s.droughtReadingStored) {
        const QString uplift = insightsIrrigationLine(t, s.droughtLevel);
        if (!uplift.isEmpty()) {
            auto* second = typeLabel(uplift, TypeRole::bodySmall, text, box);
            second->setObjectName(QStringLiteral("irrigationLine"));
            lines->addWidget(second);
        }
    }
    h->addLayout(lines, 1);
    layout->addWidget(box);

    // Without forecasts the section ends at the band, with no heading over an empty list.
    if (s.forecasts.empty())
        return;
    layout->addWidget(typeLabel(t.insightsNext7Days(), TypeRole::titleSmall, c.onSurface, m_body, true));
    const auto profile = m_ref.readAsync(userProfileProvider);
    // Without a profile the units stay empty, and the formatting helpers are left to choose for an
    // unknown setting.
    const UnitSystem units =
        profile.hasValue() && profile.value() ? std::optional<Units>(profile.value()->units) : std::nullopt;
    int shown = 0;
    for (const Forecast& f : s.forecasts) {
        // Counts before comparing, so the seventh day is still drawn and the eighth ends the loop.
        // The days are taken in the order given.
        if (++shown > 7)
            break;
        // Both limits are compared in Fahrenheit, the unit the forecast is stored in, whatever
        // unit is displayed. A low of 32.0 is frost, 32.5 and 38.0 are near frost, and 38.1 is
        // neither. A missing low is neither as well, and the two flags are never true together.
        const bool frost = f.lowF && *f.lowF <= 32.0;
        const bool nearFrost = f.lowF && *f.lowF > 32.0 && *f.lowF <= 38.0;
        auto* row = new QWidget(m_body);
        row->setObjectName(QStringLiteral("forecastRow"));
        // Kept as dynamic properties, so the state of a row can be read from the widget without
        // going by its colours.
        row->setProperty("frost", frost);
        row->setProperty("nearFrost", nearFrost);
        auto* r = new QHBoxLayout(row);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(spacing::m);
        auto* day = typeLabel(DateFormats::format(asPropertyTime(f.validForDate), DateFormats::Skeleton::E),
                              TypeRole::bodySmall, c.onSurface, row, true);
        // One fixed width for the day names lines the temperatures up from row to row.
        day->setFixedWidth(44);
        r->addWidget(day);
        const auto temp = [&](const std::optional<double>& v) {
            return v ? tempValueF(units, *v) + QStringLiteral("°") : dash;
        };
        // With both temperatures missing a single dash is shown. With one missing the pair stays,
        // and the dash marks which of the two is unknown.
        const QString temps = !f.highF && !f.lowF ? dash : t.insightsTempPair(temp(f.highF), temp(f.lowF));
        // Frost takes the error colour and near frost the tertiary one, or the secondary where the
        // theme defines no tertiary.
        auto* tl = typeLabel(
            temps, TypeRole::bodySmall,
            frost ? c.error : (nearFrost ? (c.tertiary.isValid() ? c.tertiary : c.secondary) : c.onSurface),
            row, true);
        tl->setObjectName(QStringLiteral("forecastTemps"));
        if (frost) {
            QFont ff = tl->font();
            ff.setWeight(QFont::Bold);
            tl->setFont(ff);
        }
        r->addWidget(tl);
        // The probability is already a percentage and is only rounded for display. The emphasis
        // goes by the unrounded number, so 49.6 reads "50%" but stays in the muted colour.
        if (f.precipProbability) {
            const double chance = *f.precipProbability;
            auto* pl = typeLabel(QString::number(static_cast<long>(std::lround(chance))) + u'%',
                                 TypeRole::bodySmall, chance >= 50 ? c.primary : c.outline, row, true);
            if (chance >= 50) {
                QFont pf = pl->font();
                pf.setWeight(QFont::Bold);
                pl->setFont(pf);
            }
            r->addWidget(pl);
        }
        // Amounts up to and including 0.05 inches are left out, so a trace of rain gets neither
        // icon nor figure.
        if (f.precipAmountIn && *f.precipAmountIn > 0.05) {
            auto* drop = Icons::label(QStringLiteral("water_drop"), 14, c.primary, row);
            drop->setObjectName(QStringLiteral("rainIcon"));
            r->addWidget(drop);
            r->addWidget(typeLabel(formatPrecipIn(f.precipAmountIn, units), TypeRole::bodySmall, c.onSurface,
                                   row, true));
        }
        r->addStretch(1);
        // Added after the stretch, which puts the frost icon at the far end of the row.
        if (frost) {
            auto* cold = Icons::label(QStringLiteral("severe_cold"), 16, c.error, row);
            cold->setObjectName(QStringLiteral("frostIcon"));
            r->addWidget(cold);
        }
        layout->addWidget(row);
    }
}

// ---- causes of death

InsightsCausesSection::InsightsCausesSection(ProviderContainer* container, QWidget* parent)
    : SectionCard(sectionTexts(parent).insightsCausesTitle(), parent)
    , m_ref(container)
    , m_windowRef(container) {
    setObjectName(QStringLiteral("insightsCauses"));
    const auto& t = sectionTexts(parent);
    // The order of the segments is a contract: index 0 is the past year and index 1 all time, and
    // both the handler below and listenWindow() rely on it.
    m_toggle = new SegmentedButton({{t.insightsPastYear(), {}, QStringLiteral("deathWindowYear")},
                                    {t.insightsAllTime(), {}, QStringLiteral("deathWindowAll")}},
                                   this);
    content()->addWidget(m_toggle, 0, Qt::AlignTrailing);
    m_body = new QWidget(this);
    sectionBodyLayout(m_body);
    content()->addWidget(m_body);
    connect(m_toggle, &SegmentedButton::chosen, this, [this](int index) {
        if (!m_ref.hasContainer())
            return;
        // A tap only stores the window. The listener on the provider then moves the subscription
        // and the selection, so a window set from elsewhere takes the same path.
        m_ref.notifier(deathWindowProvider)
            .setState(index == 0 ? DeathWindow::last12Months : DeathWindow::allTime);
    });
    m_ref.listen(deathWindowProvider, [this](const DeathWindow&) { listenWindow(); });
    rebuild();
}

void InsightsCausesSection::listenWindow() {
    // One watched window at a time: the other is recomputed when it comes back.
    m_windowRef.cancelAll();
    const DeathWindow window = m_ref.read(deathWindowProvider);
    // Brings the toggle in line with the stored window, which outlives this widget and may not be
    // the first segment.
    m_toggle->setCurrent(window == DeathWindow::last12Months ? 0 : 1);
    // The rebuild comes from the counts of the new window, not from the change of window itself;
    // until it runs, the old bars stay on screen.
    m_windowRef.listen(causesOfDeathProvider(window),
                       [this](const AsyncValue<std::vector<CauseOfDeathCount>>&) {
                           QMetaObject::invokeMethod(
                               this, [this] { rebuild(); }, Qt::QueuedConnection);
                       });
}

QString InsightsCausesSection::text() const {
    return collectedText(m_body);
}

// Draws the total and then one bar per cause, under group headings if both annuals and perennials
// are present.
void InsightsCausesSection::rebuild() {
    clearInsightsLayout(m_body);
    auto* layout = sectionBodyLayout(m_body);
    if (!m_ref.hasContainer())
        return;
    // Read afresh, so a rebuild queued before a switch of window draws the new window and not the
    // one it was queued for.
    const DeathWindow window = m_ref.read(deathWindowProvider);
    const auto value = m_windowRef.readAsync(causesOfDeathProvider(window));
    if (value.hasError() && !value.isLoading())
        return layout->addWidget(insightsFailureText(value.errorPtr(), m_body));
    if (!value.hasValue())
        return layout->addWidget(insightsThinProgress(m_body));
    const auto& t = sectionTexts(this);
    const auto& list = value.value();
    // The empty text names the window, since nothing in the past year doesn't mean nothing on
    // record.
    if (list.empty()) {
        layout->addWidget(insightsMutedText(window == DeathWindow::last12Months ? t.insightsNoDeathsPastYear()
                                                                                : t.insightsNoDeathsAllTime(),
                                            m_body));
        return;
    }
    // Total and maximum are taken over both groups, so the bars can be compared across them. With
    // a highest annual count of 2 and a highest perennial count of 8, the annual bar is measured
    // against 8 as well.
    int total = 0;
    int maxCount = 0;
    for (const auto& r : list) {
        total += r.count;
        maxCount = std::max(maxCount, r.count);
    }
    layout->addWidget(insightsMutedText(t.insightsDeadPlantsOnRecord(total), m_body));
    // The split keeps the order of the list within each group.
    std::vector<CauseOfDeathCount> annuals;
    std::vector<CauseOfDeathCount> perennials;
    for (const auto& r : list)
        (r.perennial ? perennials : annuals).push_back(r);
    const auto bars = [&](const std::vector<CauseOfDeathCount>& group, bool perennial) {
        for (const auto& r : group) {
            auto* bar =
                causeBar(causeOfDeathLabel(t, r.cause), r.count, maxCount, lossCauseColor(r.cause), m_body);
            // Marks the group on the bar itself, because a cause can occur in both groups and the
            // label alone wouldn't tell the two bars apart.
            bar->setProperty("perennial", perennial);
            // The key carries the window the bars were drawn for, so the sheet lists what the
            // tapped count stands for. It is captured by value because r is gone by the time of
            // the click.
            const DeathsForCauseKey key{r.cause, perennial, window};
            connect(bar, &QPushButton::clicked, this,
                    [this, key] { showCauseDrillDown(this, m_ref.containerOrNull(), key); });
            layout->addWidget(bar);
        }
    };
    const auto groupLabel = [&](const QString& text) {
        auto* l = typeLabel(text, TypeRole::labelSmall, activeColorScheme().outline, m_body, true);
        l->setObjectName(QStringLiteral("deathGroupLabel"));
        spaceLetters(l, 0.8);
        layout->addWidget(l);
    };
    // Headings are needed only to tell two groups apart, so a single group is drawn without one.
    if (!annuals.empty() && !perennials.empty()) {
        groupLabel(t.insightsAnnuals());
        bars(annuals, false);
        layout->addSpacing(spacing::s);
        groupLabel(t.insightsPerennials());
        bars(perennials, true);
    } else {
        // The records of one group only: their flag is the group's.
        bars(list, !perennials.empty());
    }
}

// ---- drill-down

CauseDrillDownContent::CauseDrillDownContent(DeathsForCauseKey key, ProviderContainer* container,
                                             QWidget* parent)
    : QWidget(parent)
    , m_ref(container)
    , m_key(key) {
    setObjectName(QStringLiteral("causeDrillDown"));
    const auto& t = sectionTexts(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::s);
    auto* title = typeLabel(t.insightsCauseDrillDownTitle(causeOfDeathLabel(t, key.cause)),
                            TypeRole::titleMedium, activeColorScheme().onSurface, this);
    title->setObjectName(QStringLiteral("drillDownTitle"));
    column->addWidget(title);
    m_body = new QWidget(this);
    sectionBodyLayout(m_body)->setSpacing(0);
    column->addWidget(m_body);
    column->addStretch(1);
    setMinimumWidth(320);
    // The key is fixed for the life of the content, so an open sheet keeps its window and follows
    // only changes in its own list of deaths.
    m_ref.listen(deathsForCauseProvider(key), [this](const AsyncValue<std::vector<CauseOfDeathEntry>>&) {
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    rebuild();
}

// Gives one string per row, its non-empty labels joined by " | " in the order the child search
// finds them. Only buttons named by rebuild() count, so the progress bar, a failure text and the
// empty note give an empty list.
QStringList CauseDrillDownContent::rows() const {
    QStringList out;
    for (const QPushButton* b : m_body->findChildren<QPushButton*>(QStringLiteral("drillDownRow"))) {
        QStringList parts;
        for (const QLabel* l : b->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                parts << l->text();
        out << parts.join(QStringLiteral(" | "));
    }
    return out;
}

void CauseDrillDownContent::rebuild() {
    clearInsightsLayout(m_body);
    auto* layout = sectionBodyLayout(m_body);
    if (!m_ref.hasContainer())
        return;
    const auto value = m_ref.readAsync(deathsForCauseProvider(m_key));
    if (value.hasError() && !value.isLoading())
        return layout->addWidget(insightsFailureText(value.errorPtr(), m_body));
    if (!value.hasValue())
        return layout->addWidget(insightsThinProgress(m_body));
    const auto& t = sectionTexts(this);
    // The records can go while the sheet is open, for instance when they are edited, so an empty
    // list gets its own text.
    if (value.value().empty())
        return layout->addWidget(insightsMutedText(t.insightsCauseDrillDownEmpty(), m_body));
    for (const CauseOfDeathEntry& e : value.value()) {
        // A partial loss states how many plants died, whereas the loss of a whole planting needs
        // no number.
        const QString first =
            e.partial ? t.insightsCauseDrillDownPartialLoss(e.quantity) : t.insightsWholePlanting();
        // Dates read in the place's calendar, as every other date of the program.
        const QString date = DateFormats::format(asPropertyTime(e.date), DateFormats::Skeleton::yMMMd);
        auto* row = makeListTile({.title = e.label,
                                  .subtitle = first + QStringLiteral(" · ") + date,
                                  .objectName = QStringLiteral("drillDownRow")},
                                 m_body);
        // Copied because e refers to an entry that won't outlive this call, while the click comes
        // later.
        const QString id = e.plantingId;
        // The content only reports the choice; closing the sheet and opening the page is left to
        // showCauseDrillDown().
        connect(row, &QPushButton::clicked, this, [this, id] { Q_EMIT plantingChosen(id); });
        layout->addWidget(row);
    }
}

// Shows the plantings behind one bar in a sheet over context. The sheet deletes itself on closing,
// so the caller gets no pointer and has nothing to release.
void showCauseDrillDown(QWidget* context, ProviderContainer* container, DeathsForCauseKey key) {
    auto* content = new CauseDrillDownContent(key, container);
    auto* sheet = new BottomSheet(content, context);
    sheet->setObjectName(QStringLiteral("causeDrillDownSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // The widget that opened the sheet may be destroyed while the sheet is up, and a plain pointer
    // would then dangle.
    QPointer<QWidget> from(context);
    QObject::connect(content, &CauseDrillDownContent::plantingChosen, sheet,
                     [sheet, from, container](const QString& id) {
                         // The sheet is closed first, and the new page is pushed from the original
                         // widget, so it doesn't depend on a sheet that is going away.
                         sheet->accept();
                         // This may hold no function, and the function may give no page. In either
                         // case the sheet has closed and nothing more happens.
                         const auto& open = HomeTabPages::recordPage(RecordPage::planting);
                         if (from && open)
                             if (Page* page = open(id, container))
                                 HomeTabPages::pushFrom(from, page);
                     });
    sheet->open();
}

// ---- recent activity

InsightsRecentActivity::InsightsRecentActivity(ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("insightsRecentActivity"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created once and kept; as a child of this section it lives as long as the listener below,
    // which holds a plain pointer to it.
    auto* card = new RecentActivityCard(this);
    layout->addWidget(card);
    hide();
    m_ref.listen(insightsSnapshotProvider, [this, card](const AsyncValue<DashboardSnapshot>& v) {
        // Stricter than the status cards, which keep the last value during a reload: here a
        // snapshot that is still loading hides the card too.
        if (!v.hasValue() || v.hasError() || v.isLoading()) {
            hide();
            return;
        }
        // The new content is set before the card is shown, so the activity of an earlier snapshot
        // never appears first.
        card->setSnapshot(v.value());
        show();
    });
}

} // namespace vd
