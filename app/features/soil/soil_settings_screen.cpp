/*
 * Shows the active place's soil settings as tiles and saves one change per edit. Data comes in
 * through two subscriptions: the property fills the tiles and m_property, the user profile decides
 * whether the regional note shows. Tapping a tile runs a modal dialog, and its result goes to
 * save() as an update with a single field set. save() does not change the tiles; they follow when
 * the property provider delivers the place again. Until a place has arrived, m_property is empty
 * and nothing is saved.
 */
#include "features/soil/soil_settings_screen.h"
#include "l10n/app_localizations.h"

#include "data/errors.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/decimal_text.h"
#include "data/helpers/friendly_error.h"
#include "data/reference/region_rules.h"
#include "data/services/soil/public/soil_api.h"
#include "features/soil/soil_labels.h"
#include "shared/answered.h"
#include "shared/dialog_layout.h"
#include "shared/error_box.h"
#include "shared/icons.h"
#include "shared/in_window_dialog.h"
#include "shared/list_tile.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

const StreamProvider<std::optional<Property>> soilSettingsPropertyProvider(
    QStringLiteral("soilSettingsPropertyProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<SoilApi>())->watchActivePlace(); }, Lifetime::autoDispose);

namespace {

QString notSet() {
    return AppLocalizations::ofOrTemplate().soilNotSet();
}

// The tile's choices: "Not set" (a pick without a value) first. Returns no pick when closed.
struct Pick {
    // Zero-based position among the labels given to choose(). The enum editors cast it back to the
    // enum, and the yes/no editors read 0 as yes and 1 as no.
    std::optional<int> value;
};

// `current` (none for "Not set") carries a tick.
std::optional<Pick> choose(QWidget* parent, const QString& title, const std::vector<QString>& labels,
                           std::optional<int> current) {
    // The dialog lives on the stack and exec() blocks until it closes, so the click handlers may
    // hold references to the locals here.
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("soilChoiceDialog"));
    QVBoxLayout* layout = messageDialogLayout(&dialog, title);
    std::optional<Pick> picked;
    auto option = [&](const QString& label, std::optional<int> value, int index) {
        auto* b = dialogButton(label, "text", "soilChoice", &dialog);
        b->setObjectName(QStringLiteral("soilChoice%1").arg(index));
        // Two empty optionals compare equal, so "Not set" gets the tick when nothing is stored.
        if (value == current)
            b->setIcon(Icons::icon(QStringLiteral("check"), 18, activeColorScheme().primary));
        // The value is captured by copy because it is a parameter of the option lambda and is gone
        // by the time of the click; picked and dialog outlive the handler.
        QObject::connect(b, &QPushButton::clicked, &dialog, [&, value] {
            picked = Pick{value};
            dialog.accept();
        });
        layout->addWidget(b);
    };
    option(notSet(), std::nullopt, 0);
    // Object names are shifted by one against the values: soilChoice0 is "Not set", while
    // labels[0] is soilChoice1 and returns the value 0.
    for (int i = 0; i < static_cast<int>(labels.size()); ++i)
        option(labels[static_cast<std::size_t>(i)], i, i + 1);
    dialog.exec();
    // Still empty when the dialog was dismissed, which callers must keep apart from a Pick without
    // a value: the first changes nothing, the second clears the setting.
    return picked;
}

template <class E> std::vector<QString> labelsOf(QString (*label)(E)) {
    // A label's position has to equal the enum's numeric value, because indexOf() and the editors
    // convert between them with plain casts. This holds only while enumValues yields the values in
    // order from 0 without gaps.
    std::vector<QString> out;
    for (E v : enumValues<E>())
        out.push_back(label(v));
    return out;
}

template <class E> std::optional<int> indexOf(std::optional<E> v) {
    // The counterpart of the cast in the editors: the enum value 2 ticks labels[2].
    return v ? std::optional(static_cast<int>(*v)) : std::nullopt;
}

std::optional<int> yesNoIndex(std::optional<bool> v) {
    // The order matches the {yes, no} labels of the editors: true gives 0 and false gives 1. A
    // stored false is a real answer and must not turn into "not set".
    return v ? std::optional(*v ? 0 : 1) : std::nullopt;
}

QString yesNo(std::optional<bool> v) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // The outer test asks whether an answer is stored, the inner one what it is.
    return v ? (*v ? t.soilYes() : t.soilNo()) : notSet();
}

void setSubtitle(QPushButton* tile, const QString& text) {
    // The label is found by its object name; a tile that has no such child is left as it is.
    if (auto* label = tile->findChild<QLabel*>(QStringLiteral("tileSubtitle")))
        label->setText(text);
}

} // namespace

SoilSettingsScreen::SoilSettingsScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().soilSoilIrrigationWater(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("soilSettingsScreen"));
    const ColorScheme& s = activeColorScheme();
    // The order in which pages are added fixes the indexes used by showProperty(): 0 is the
    // progress ring, 1 the message, 2 the settings. A page inserted between them would shift these
    // numbers.
    m_stack = new QStackedWidget(this);
    auto* loading = new QWidget(m_stack);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_stack->addWidget(loading);
    m_message =
        plainTextLabel(QString(), TypeRole::bodyLarge, {}, m_stack, QStringLiteral("soilSettingsMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_message);

    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        m_stack, column, QMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl), spacing::s, 720);
    // makeScrollingColumn sets column, and the widget which holds that layout becomes the parent
    // of the page's contents.
    QWidget* content = column->parentWidget();
    m_error = new ErrorBox(content);
    m_error->setObjectName(QStringLiteral("soilSettingsError"));
    column->addWidget(m_error);
    m_regionNote = plainTextLabel(QString::fromUtf8(kGulfSoilDefault.note), TypeRole::bodyMedium,
                                  s.onSecondaryContainer, content, QStringLiteral("soilRegionNote"));
    m_regionNote->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    // A label does not paint its own background by default, so the palette colour set below needs
    // this to be seen.
    m_regionNote->setAutoFillBackground(true);
    QPalette pal = m_regionNote->palette();
    pal.setColor(QPalette::Window, s.secondaryContainer);
    m_regionNote->setPalette(pal);
    // Stays hidden until the user profile shows that the note applies.
    m_regionNote->hide();
    column->addWidget(m_regionNote);

    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("soilSettingsCard"));
    setSurfaceRole(card, SurfaceRole::container, radius::medium);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    rows->setSpacing(0);
    // Each tile starts with "Not set" as its subtitle, which showProperty() later replaces. The
    // edit method is passed as a member pointer and connected straight to the click.
    auto tile = [&](const char* icon, const QString& title, const char* name,
                    void (SoilSettingsScreen::*edit)()) {
        QPushButton* t =
            makeListTile({QString::fromLatin1(icon), title, notSet(), QString::fromLatin1(name)}, card);
        connect(t, &QPushButton::clicked, this, edit);
        rows->addWidget(t);
        return t;
    };
    m_ph = tile("science", AppLocalizations::ofOrTemplate().soilSoilPh(), "soilPhTile",
                &SoilSettingsScreen::editPhBand);
    m_salinity = tile("grain", AppLocalizations::ofOrTemplate().soilSalinity(), "soilSalinityTile",
                      &SoilSettingsScreen::editSalinity);
    m_calcareous = tile("landscape", AppLocalizations::ofOrTemplate().soilCalcareousFreeLimePresent(),
                        "soilCalcareousTile", &SoilSettingsScreen::editCalcareous);
    m_sodic = tile("water", AppLocalizations::ofOrTemplate().soilSodicHighSodium(), "soilSodicTile",
                   &SoilSettingsScreen::editSodic);
    m_ec = tile("water_drop", AppLocalizations::ofOrTemplate().soilIrrigationWaterEcDs(),
                "irrigationWaterEcTile", &SoilSettingsScreen::editWaterEc);
    column->addWidget(card);
    column->addSpacing(spacing::s);
    column->addWidget(plainTextLabel(AppLocalizations::ofOrTemplate().soilSettingsFootnote(),
                                     TypeRole::bodySmall, s.outline, content,
                                     QStringLiteral("soilSettingsFootnote")));
    column->addStretch(1);
    m_stack->addWidget(scroll);
    setBody(m_stack);

    // Without a container no data can arrive, and the stack stays on its first page, the progress
    // ring.
    if (!m_container)
        return;
    // The callbacks write to the stack, the message, the tiles and the note, so listening starts
    // only after these have been built.
    m_subscriptions.push_back(m_container->listen(
        soilSettingsPropertyProvider,
        [this](const AsyncValue<std::optional<Property>>& v) { showProperty(v); }, true));
    m_subscriptions.push_back(m_container->listen(
        userProfileProvider,
        [this](const AsyncValue<std::optional<UserProfileData>>& v) { showRegionNote(v); }, true));
}

SoilSettingsScreen::~SoilSettingsScreen() = default;

void SoilSettingsScreen::showProperty(const AsyncValue<std::optional<Property>>& v) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // An error takes over the page only when there is no value to show; if a value is also
    // present, the tiles keep showing it.
    if (v.hasError() && !v.hasValue()) {
        m_message->setText(friendlyError(v.errorPtr()));
        m_stack->setCurrentIndex(1);
        return;
    }
    if (!v.hasValue()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // Two layers: the pointer is non-null because hasValue() was checked above, while the optional
    // it points to is empty when there is no active place. The copy kept here is what the editors
    // read for the current choice and save() for the id.
    m_property = *v.valueOrNull();
    if (!m_property) {
        m_message->setText(t.soilSetLocationFirst());
        m_stack->setCurrentIndex(1);
        return;
    }
    const Property& p = *m_property;
    // The stored value is tested for presence, not for its size, so a band whose numeric value is
    // 0 is still shown by its label.
    setSubtitle(m_ph, p.soilPhBand ? SoilLabels::phBand(*p.soilPhBand) : notSet());
    setSubtitle(m_salinity, p.soilSalinity ? SoilLabels::salinity(*p.soilSalinity) : notSet());
    setSubtitle(m_calcareous, yesNo(p.soilCalcareous));
    setSubtitle(m_sodic, yesNo(p.soilSodic));
    setSubtitle(m_ec, p.irrigationWaterEc ? DecimalText::fixed(*p.irrigationWaterEc, 1) : notSet());
    m_stack->setCurrentIndex(2);
}

void SoilSettingsScreen::showRegionNote(const AsyncValue<std::optional<UserProfileData>>& v) {
    // The order of the tests matters: first that a profile answer has arrived, then that it holds
    // a profile, and only then is the country code read. While loading or without a profile the
    // note is hidden.
    const bool gulf = v.hasValue() && *v.valueOrNull() && isGulfCountry((*v.valueOrNull())->countryCode);
    m_regionNote->setVisible(gulf);
}

void SoilSettingsScreen::save(const PropertySoilUpdate& change) {
    // editWaterEc() opens its dialog without checking for a place, so this guard is what ends that
    // path when there is none.
    if (!m_container || !m_property)
        return;
    whenAnswered(
        this, m_container->read(faceProvider<SoilApi>())->updateSettings(m_property->id, change),
        [this]() { m_error->setError(std::nullopt); },
        [this](const Failure& failure) {
            // A refusal carries a message meant for display, so it is shown unchanged and not
            // logged. Other failures are logged with their technical text, and the user sees a
            // friendly version of it.
            if (failure.kind == FailureKind::refused) {
                m_error->setError(failure.message);
            } else {
                CrashLog::instance().log(QStringLiteral("Soil settings save failed"), failure.errorText);
                m_error->setError(
                    AppLocalizations::ofOrTemplate().soilSettingWasNotSaved(friendlyError(failure)));
            }
        });
}

void SoilSettingsScreen::editPhBand() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_property)
        return;
    const auto pick = choose(this, t.soilSoilPh(), labelsOf<SoilPhBand>(&SoilLabels::phBand),
                             indexOf(m_property->soilPhBand));
    // Dismissed without a pick: nothing is sent and the stored band stays.
    if (!pick)
        return;
    // An empty phBand cannot tell "leave it" from "remove it", so clearing has a flag of its own.
    // Fields not named here keep their defaults.
    save(pick->value ? PropertySoilUpdate{.phBand = static_cast<SoilPhBand>(*pick->value)}
                     : PropertySoilUpdate{.clearPhBand = true});
}

void SoilSettingsScreen::editSalinity() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_property)
        return;
    // The list is built from SoilLabels::salinity over the enum's values, so the picked position
    // casts directly to SoilSalinity below.
    const auto pick = choose(this, t.soilSalinity(), labelsOf<SoilSalinity>(&SoilLabels::salinity),
                             indexOf(m_property->soilSalinity));
    if (!pick)
        return;
    save(pick->value ? PropertySoilUpdate{.salinity = static_cast<SoilSalinity>(*pick->value)}
                     : PropertySoilUpdate{.clearSalinity = true});
}

void SoilSettingsScreen::editCalcareous() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_property)
        return;
    const auto pick = choose(this, t.soilCalcareousFreeLimePresent(), {t.soilYes(), t.soilNo()},
                             yesNoIndex(m_property->soilCalcareous));
    if (!pick)
        return;
    // Position 0 is yes and 1 is no, so "no" stores false, whereas "Not set" removes the answer.
    save(pick->value ? PropertySoilUpdate{.calcareous = *pick->value == 0}
                     : PropertySoilUpdate{.clearCalcareous = true});
}

void SoilSettingsScreen::editSodic() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_property)
        return;
    // The labels must stay in yes, no order to agree with yesNoIndex() and with the comparison to
    // 0 below.
    const auto pick =
        choose(this, t.soilSodicHighSodium(), {t.soilYes(), t.soilNo()}, yesNoIndex(m_property->soilSodic));
    if (!pick)
        return;
    save(pick->value ? PropertySoilUpdate{.sodic = *pick->value == 0}
                     : PropertySoilUpdate{.clearSodic = true});
}

std::optional<double> SoilSettingsScreen::parseEc(const QString& text) {
    return DecimalText::parse(text.trimmed());
}

void SoilSettingsScreen::editWaterEc() {
    const auto& t = AppLocalizations::ofOrTemplate();
    InWindowDialog dialog(this);
    dialog.setObjectName(QStringLiteral("waterEcDialog"));
    QVBoxLayout* layout = messageDialogLayout(&dialog, t.soilIrrigationWaterEc());
    auto* field = new OutlinedField(QStringLiteral("dS/m"), &dialog);
    field->edit()->setObjectName(QStringLiteral("waterEcField"));
    field->setHint(t.soilWaterEcHint());
    // This hint only selects a suitable on-screen keyboard. It does not check the text, which
    // parseEc() does after saving.
    field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (m_property && m_property->irrigationWaterEc)
        field->edit()->setText(DecimalText::fixed(*m_property->irrigationWaterEc, 1));
    layout->addWidget(field);
    auto* cancel = dialogButton(t.soilCancel(), "text", "waterEcCancel", &dialog);
    auto* ok = dialogButton(t.soilSave(), "filled", "waterEcSave", &dialog);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addLayout(dialogButtonRow({cancel, ok}));
    // Cancel or closing leaves the stored value alone; only the save button goes on to parse the
    // field.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The field is a child of the dialog, which lives until this method returns, so its text can
    // still be read after exec().
    const auto value = parseEc(field->edit()->text());
    // Emptying the field and saving is the way to remove the value, since parseEc() then returns
    // none.
    save(value ? PropertySoilUpdate{.waterEc = *value} : PropertySoilUpdate{.clearWaterEc = true});
}

} // namespace vd
