/*
 * Builds the wizard's closing page and opens other screens from it. The screens come from slots in
 * one shared GettingStartedEntries object, which must be filled before the page is built because
 * the constructor decides from them which rows exist. A row click calls its slot directly, reads
 * the household profile first or, for the catalogue, may ask in a bottom sheet which list to open.
 * The headline follows the wizard data, and the button at the bottom runs the callback given by
 * the creator.
 */
#include "features/wizard/getting_started_step.h"

#include "data/api/profile_types.h"
#include "data/services/settings/public/settings_api.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/bottom_sheet.h"
#include "shared/dialog_layout.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {
QFrame* stepDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    setSurfaceRole(line, SurfaceRole::outlineVariant, 0);
    return line;
}
} // namespace

// Created on first use, so code that fills slots during static initialisation can call it in any
// order.
GettingStartedEntries& GettingStartedEntries::instance() {
    static GettingStartedEntries entries;
    return entries;
}

QString GettingStartedStep::headlineFor(PropertyKind kind) {
    return AppLocalizations::ofOrTemplate().wizardDoneHeadline(enumName(kind));
}

GettingStartedStep::GettingStartedStep(std::function<void()> onDone, ProviderContainer& container,
                                       QWidget* parent)
    : WizardStep({}, container, parent)
    , m_onDone(std::move(onDone)) {
    setObjectName(QStringLiteral("gettingStartedStep"));
    const ColorScheme& s = activeColorScheme();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    QVBoxLayout* c = column();
    QWidget* content = c->parentWidget();
    c->setSpacing(spacing::l);

    c->addWidget(Icons::label(QStringLiteral("check_circle"), 72, s.primary, content), 0, Qt::AlignHCenter);
    // Starts empty; the callback at the end of the constructor fills it from the recorded property
    // kind.
    m_headline = addHeadline(QString());
    m_headline->setAlignment(Qt::AlignCenter);
    addMutedText(t.wizardDoneIntro())->setAlignment(Qt::AlignCenter);

    const GettingStartedEntries& entries = GettingStartedEntries::instance();
    auto* card = WizardStep::card(content, "firstMovesCard");
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    rows->setSpacing(0);
    if (entries.openConnectedServices)
        addRow(rows, QStringLiteral("cloud"), t.wizardDoneServicesTitle(), t.wizardDoneServicesSubtitle(),
               "connectServicesRow", [this] { openConnectedServices(); });
    if (entries.openAddPlant)
        addRow(rows, QStringLiteral("eco"), t.wizardDoneAddPlantingTitle(), t.wizardDoneAddPlantingSubtitle(),
               "addPlantingRow", [this] {
                   // The slot is looked up again at the click, so a later replacement is used and
                   // an emptied one does nothing.
                   if (const auto& open = GettingStartedEntries::instance().openAddPlant)
                       open(this);
               });
    if (entries.openManageCrops)
        addRow(rows, QStringLiteral("menu_book"), t.wizardDoneCatalogTitle(), t.wizardDoneCatalogSubtitle(),
               "browseCatalogRow", [this] { browseCatalog(); });
    // With no row the card never enters the column and is hidden, as it would otherwise show
    // without a place in the layout.
    if (rows->count() > 0)
        c->addWidget(card);
    else
        card->hide();

    c->addStretch(1);
    auto* done = dialogButton(t.wizardDoneTakeMeIn(), "filled", "doneButton", content);
    done->setMinimumHeight(44);
    connect(done, &QPushButton::clicked, this, [this] {
        if (m_onDone)
            m_onDone();
    });
    c->addWidget(done);
    followData([this](const WizardData& d) { m_headline->setText(headlineFor(d.propertyKind)); });
}

QPushButton* GettingStartedStep::addRow(QVBoxLayout* rows, const QString& icon, const QString& title,
                                        const QString& subtitle, const char* name,
                                        std::function<void()> action) {
    // The count includes dividers, but only zero matters: the first row gets none and each later
    // one gets a line above it, so three rows make five items.
    if (rows->count() > 0)
        rows->addWidget(stepDivider(rows->parentWidget()));
    auto* row = makeListTile({icon, title, subtitle, QString::fromLatin1(name)}, rows->parentWidget());
    connect(row, &QPushButton::clicked, this, [action] { action(); });
    rows->addWidget(row);
    return row;
}

// The settings screen needs the stored profile, so that is read first and the screen opens when
// the answer arrives. Without a profile nothing opens; a failed read is reported in a snack bar.
void GettingStartedStep::openConnectedServices() {
    whenAnswered(
        this, container().read(faceProvider<SettingsApi>())->householdProfile(),
        [this](const std::optional<UserProfileData>& profile) {
            const auto& open = GettingStartedEntries::instance().openConnectedServices;
            if (profile && open)
                open(this, *profile);
        },
        [](const Failure& failure) { showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure)); });
}

// Goes straight to the crops when there is nothing else to offer, otherwise lets the user pick in
// a sheet. Its row is added only if openManageCrops is set, which the calls below rely on.
void GettingStartedStep::browseCatalog() {
    const WizardData& d = data();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const GettingStartedEntries& entries = GettingStartedEntries::instance();
    // A list is offered only if such animals are recorded and its slot is filled: chickens with an
    // empty poultry slot add no row.
    const bool poultry = d.hasChickens && entries.openPoultryBreeds;
    const bool livestock = d.hasOtherAnimals && entries.openLivestockBreeds;
    if (!poultry && !livestock) {
        entries.openManageCrops(this);
        return;
    }
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("browseCatalogSheet"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::xs);
    auto* title = text(t.wizardDoneCatalogTitle(), TypeRole::titleMedium, {}, content);
    title->setContentsMargins(spacing::l, 0, spacing::l, spacing::s);
    layout->addWidget(title);
    // Made before the rows, because each row's click handler closes it. The handlers hold
    // references to this sheet and to chosen, which both live until exec has returned.
    BottomSheet sheet(content, this);
    std::function<void()> chosen;
    auto offer = [&](const QString& icon, const QString& heading, const QString& subtitle, const char* name,
                     std::function<void()> open) {
        auto* row = makeListTile({icon, heading, subtitle, QString::fromLatin1(name)}, content);
        connect(row, &QPushButton::clicked, &sheet, [&sheet, &chosen, open] {
            chosen = open;
            sheet.accept();
        });
        layout->addWidget(row);
    };
    // exec runs its own event loop, in which the page may be deleted; each action checks this
    // pointer before it uses the page.
    QPointer<GettingStartedStep> self(this);
    offer(QStringLiteral("eco"), t.wizardCatalogPlants(), t.wizardCatalogPlantsSubtitle(), "plantsCatalogRow",
          [self] {
              if (self)
                  GettingStartedEntries::instance().openManageCrops(self);
          });
    if (poultry)
        offer(QStringLiteral("egg"), t.wizardCatalogPoultry(), t.wizardCatalogPoultrySubtitle(),
              "poultryBreedsRow", [self] {
                  if (self)
                      GettingStartedEntries::instance().openPoultryBreeds(self, QStringLiteral("chicken"));
              });
    if (livestock)
        offer(QStringLiteral("pets"), t.wizardCatalogLivestock(), t.wizardCatalogLivestockSubtitle(),
              "livestockBreedsRow", [self] {
                  if (self)
                      GettingStartedEntries::instance().openLivestockBreeds(self);
              });
    // If the sheet is dismissed without a pick, chosen stays empty and nothing opens.
    sheet.exec();
    // The sheet is closed first, then the chosen screen opens.
    if (chosen)
        chosen();
}

} // namespace vd
