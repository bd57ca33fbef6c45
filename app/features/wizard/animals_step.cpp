/*
 * Builds a wizard page with three switch tiles that show and change which animals are recorded. A
 * click or tap does not settle a switch by itself: it sends the wanted value to the controller,
 * and the callback given to followData sets the switches from the wizard data.
 */
#include "features/wizard/animals_step.h"

#include "features/wizard/wizard_tile.h"
#include "l10n/app_localizations.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

AnimalsStep::AnimalsStep(StepActions actions, ProviderContainer& container, QWidget* parent)
    : WizardStep(std::move(actions), container, parent) {
    setObjectName(QStringLiteral("animalsStep"));
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    addHeadline(t.wizardAnimalsHeadline());
    addMutedText(t.wizardAnimalsIntro());
    column()->addSpacing(spacing::xs);
    m_bees = addTile(QStringLiteral("hive"), t.wizardAnimalsBees(), t.wizardAnimalsBeesSubtitle(), "beesTile",
                     [this](bool on) { controller().setAnimals({.bees = on}); });
    m_poultry = addTile(QStringLiteral("egg"), t.wizardAnimalsPoultry(), t.wizardAnimalsPoultrySubtitle(),
                        "poultryTile", [this](bool on) { controller().setAnimals({.chickens = on}); });
    m_other = addTile(QStringLiteral("pets"), t.wizardAnimalsOther(), t.wizardAnimalsOtherSubtitle(),
                      "otherAnimalsTile", [this](bool on) { controller().setAnimals({.other = on}); });
    column()->addStretch(1);
    addButtonRow(true);
    // Registered after the tiles are built, because the callback dereferences all three switches.
    // setChecked does not emit clicked, so showing the record never sends a request back.
    followData([this](const WizardData& d) {
        m_bees->setChecked(d.hasBees);
        m_poultry->setChecked(d.hasChickens);
        m_other->setChecked(d.hasOtherAnimals);
    });
}

ToggleSwitch* AnimalsStep::addTile(const QString& icon, const QString& title, const QString& subtitle,
                                   const char* name, std::function<void(bool)> changed) {
    const ColorScheme& s = activeColorScheme();
    QWidget* content = column()->parentWidget();
    auto* card = new WizardTile(content, name);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    row->setSpacing(spacing::l);
    auto* glyph = Icons::label(icon, 32, s.primary, card);
    // Clicks on the icon fall through to the card, which handles the tap.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    row->addLayout(WizardTile::titleAndText(title, subtitle, card), 1);
    auto* toggle = new ToggleSwitch(card);
    toggle->setObjectName(QStringLiteral("switch"));
    toggle->setAccessibleName(title);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    // The switch shows the record; a click asks for the flipped value.
    connect(toggle, &QAbstractButton::clicked, this, [toggle, changed](bool on) {
        // clicked arrives after the button has flipped itself. With the record off, a click gives
        // on = true: the switch goes back to off, then true is requested. Putting it back must
        // come first, or it could undo what the request has just shown.
        toggle->setChecked(!on);
        changed(on);
    });
    // The switch still shows the record here, so its opposite is the value to ask for.
    card->onTap = [toggle, changed] { changed(!toggle->isChecked()); };
    column()->addWidget(card);
    return toggle;
}

} // namespace vd
