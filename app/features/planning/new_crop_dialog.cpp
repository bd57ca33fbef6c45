/*
 * Runs a fixed-width form that asks how and when a crop is planted and turns the inputs into a
 * NewCrop. The constructor builds the inputs once; after that showTimingInputs follows the three
 * timing radios and swaps or relabels what stands below them. On Add, tryAccept takes a snapshot
 * through answers() and hands it to newCropProblem: a problem is shown and the form stays open,
 * otherwise the converted crop is stored and the dialog closes. askNewCrop wraps this in a
 * blocking call and reads the stored crop only after acceptance.
 */
#include "features/planning/new_crop_dialog.h"
#include "l10n/app_localizations.h"

#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/dialog_layout.h"
#include "shared/error_box.h"
#include "shared/outlined_field.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {

// Holds a pointer to the label's member function, not its text, so the text is fetched from the
// localizations in use when a dialog is built.
struct CategoryChoice {
    PlantUse use;
    QString (AppLocalizations::*label)() const;
};

// The order here is the order in the drop-down. The enum travels as item data, so rows can be
// reordered without changing what answers() reads, and a use without a row cannot be chosen.
const CategoryChoice kCategories[] = {
    {PlantUse::vegetable, &AppLocalizations::planningCropCategoryVegetable},
    {PlantUse::fruit, &AppLocalizations::planningCropCategoryFruit},
    {PlantUse::nut, &AppLocalizations::planningCropCategoryNut},
    {PlantUse::herb, &AppLocalizations::planningCropCategoryHerb},
    {PlantUse::ornamental, &AppLocalizations::planningCropCategoryOrnamental},
    {PlantUse::grain, &AppLocalizations::planningCropCategoryGrain},
    {PlantUse::fiber, &AppLocalizations::planningCropCategoryFiber},
    {PlantUse::cover, &AppLocalizations::planningCropCategoryCover},
    {PlantUse::grass, &AppLocalizations::planningCropCategoryGrass},
    {PlantUse::mushroom, &AppLocalizations::planningCropCategoryMushroom},
    {PlantUse::other, &AppLocalizations::planningCropCategoryOther},
};

QLabel* heading(const QString& text, QWidget* parent) {
    return typeLabel(text, TypeRole::titleSmall, activeColorScheme().onSurface, parent);
}

QRadioButton* radio(const QString& text, const char* objectName, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setMinimumHeight(32);
    return button;
}

// month runs from 1 to 12. January is added first, so an item's index is one less than its data:
// month 4 selects index 3, whose data is 4, and answers() reads the data.
QComboBox* monthPicker(int month, const char* objectName, QWidget* parent) {
    auto* box = new ChoiceDropDown(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    for (int m = 1; m <= 12; ++m)
        box->addItem(shortMonthName(m), m);
    box->setCurrentIndex(month - 1);
    return box;
}

// The input hint only steers on-screen keyboards and does not stop letters from being typed, so
// the text still has to pass newCropProblem.
OutlinedField* numberField(const QString& label, const char* objectName, QWidget* parent) {
    auto* field = new OutlinedField(label, parent);
    field->edit()->setObjectName(QString::fromLatin1(objectName));
    field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

} // namespace

NewCropDialog::NewCropDialog(QWidget* parent)
    : InWindowDialog(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("newCropDialog"));
    auto* outer = messageDialogLayout(this, t.planningAddNewCrop());
    setMinimumWidth(400);
    setMaximumWidth(400);

    // Only the form scrolls. The error box and the buttons are added to the outer layout after it,
    // so they stay in view however long the form gets.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, spacing::xs, 0);
    column->setSpacing(spacing::s);
    const ColorScheme& s = activeColorScheme();

    m_name = new OutlinedField(t.planningCropNameHint(), body);
    m_name->setMaxChars(OutlinedField::kNameMaxChars);
    m_name->edit()->setObjectName(QStringLiteral("newCropName"));
    column->addWidget(m_name);

    column->addWidget(typeLabel(t.planningCategory(), TypeRole::labelMedium, s.onSurfaceVariant, body));
    m_category = new ChoiceDropDown(body);
    m_category->setObjectName(QStringLiteral("newCropCategory"));
    // QVariant item data holds the use as an int; answers() casts it back to PlantUse.
    for (const auto& c : kCategories)
        m_category->addItem((t.*c.label)(), int(c.use));
    column->addWidget(m_category);

    column->addSpacing(spacing::s);
    column->addWidget(heading(t.planningHowStarted(), body));
    m_directSow = radio(t.planningDirectSowOutdoors(), "startDirectSow", body);
    m_startIndoors = radio(t.planningStartIndoorsTransplant(), "startIndoors", body);
    // All five radios share one parent, and Qt makes such siblings exclusive as a single set. The
    // two groups keep them apart, so picking a timing does not clear the way of starting.
    auto* startGroup = new QButtonGroup(this);
    startGroup->addButton(m_directSow);
    startGroup->addButton(m_startIndoors);
    m_directSow->setChecked(true);
    column->addWidget(m_directSow);
    column->addWidget(m_startIndoors);

    column->addSpacing(spacing::s);
    column->addWidget(heading(t.planningWhenPlant(), body));
    column->addWidget(
        typeLabel(t.planningUseWhateverSeedPacket(), TypeRole::bodySmall, s.onSurfaceVariant, body));
    m_lastFrost = radio(t.planningWeeksRelativeLastSpring(), "timingLastFrost", body);
    m_firstFrost = radio(t.planningWeeksBeforeFirstFall(), "timingFirstFrost", body);
    m_months = radio(t.planningCalendarMonths(), "timingMonths", body);
    auto* timingGroup = new QButtonGroup(this);
    for (auto* b : {m_lastFrost, m_firstFrost, m_months})
        timingGroup->addButton(b);
    // Checked before toggled is connected: showTimingInputs needs the stack, the week fields and
    // the before/after control, none of which exist yet.
    m_lastFrost->setChecked(true);
    column->addWidget(m_lastFrost);
    column->addWidget(m_firstFrost);
    auto* fallHint =
        typeLabel(t.planningUseFallPlantedCrops(), TypeRole::bodySmall, s.onSurfaceVariant, body);
    fallHint->setContentsMargins(28, 0, 0, 0);
    column->addWidget(fallHint);
    column->addWidget(m_months);

    // One pair of week fields serves both frost timings, so switching keeps the numbers.
    m_timingInputs = new QStackedWidget(body);
    auto* weeks = new QWidget(m_timingInputs);
    auto* weeksColumn = new QVBoxLayout(weeks);
    weeksColumn->setContentsMargins(0, spacing::xs, 0, 0);
    auto* weeksRow = new QHBoxLayout;
    m_minWeeks = numberField(t.planningMinWeeks(), "minWeeks", weeks);
    m_maxWeeks = numberField(t.planningMaxWeeks(), "maxWeeks", weeks);
    weeksRow->addWidget(m_minWeeks);
    weeksRow->addWidget(m_maxWeeks);
    weeksColumn->addLayout(weeksRow);
    // "Before" must stay the first segment, since answers() takes index 0 to mean before the last
    // frost.
    m_beforeAfter = new SegmentedButton({{t.planningBeforeLastFrost(), {}, QStringLiteral("beforeLastFrost")},
                                         {t.planningAfterLastFrost(), {}, QStringLiteral("afterLastFrost")}},
                                        weeks);
    m_beforeAfter->setFillsWidth(true);
    weeksColumn->addWidget(m_beforeAfter);
    // The weeks become page 0 and the months page 1; showTimingInputs selects them by these
    // numbers.
    m_timingInputs->addWidget(weeks);
    auto* months = new QWidget(m_timingInputs);
    auto* monthsRow = new QHBoxLayout(months);
    monthsRow->setContentsMargins(0, spacing::xs, 0, 0);
    monthsRow->addWidget(typeLabel(t.planningFrom(), TypeRole::labelMedium, s.onSurfaceVariant, months));
    // The pickers start at April and May, so a month range is there even if the user never touches
    // them.
    m_fromMonth = monthPicker(4, "fromMonth", months);
    monthsRow->addWidget(m_fromMonth, 1);
    monthsRow->addWidget(typeLabel(t.planningTo(), TypeRole::labelMedium, s.onSurfaceVariant, months));
    m_toMonth = monthPicker(5, "toMonth", months);
    monthsRow->addWidget(m_toMonth, 1);
    m_timingInputs->addWidget(months);
    column->addWidget(m_timingInputs);

    column->addSpacing(spacing::s);
    m_daysToMaturity = numberField(t.planningDaysMaturityOptional(), "daysToMaturity", body);
    m_daysToMaturity->setHint(t.planningDaysToMaturityHint());
    column->addWidget(m_daysToMaturity);
    column->addStretch(1);
    // The body gets its layout before it is handed over; QScrollArea does not show a widget
    // properly when the layout comes later.
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    m_error = new ErrorBox(this);
    m_error->setObjectName(QStringLiteral("newCropError"));
    outer->addWidget(m_error);
    auto* cancel = dialogButton(t.planningCancel(), "text", "newCropCancel", this);
    auto* add = dialogButton(t.planningAdd(), "filled", "newCropAdd", this);
    outer->addLayout(dialogButtonRow({cancel, add}));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &NewCropDialog::tryAccept);
    // Changing the choice toggles two radios, the one switched on and the one switched off, so the
    // slot runs twice. That does no harm, as it works only from the radios' current state.
    for (auto* b : {m_lastFrost, m_firstFrost, m_months})
        connect(b, &QRadioButton::toggled, this, &NewCropDialog::showTimingInputs);
    // The default radio was checked before the connections were made, so no signal has set up the
    // first view.
    showTimingInputs();
    m_name->edit()->setFocus();
}

// Last frost shows the week fields with the before/after choice, first frost shows the same fields
// with "weeks before" labels and no choice, and months shows the pickers. Hidden inputs keep their
// values.
void NewCropDialog::showTimingInputs() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool months = m_months->isChecked();
    m_timingInputs->setCurrentIndex(months ? 1 : 0);
    m_beforeAfter->setVisible(m_lastFrost->isChecked());
    m_minWeeks->setLabel(m_firstFrost->isChecked() ? t.planningMinWeeksBefore() : t.planningMinWeeks());
    m_maxWeeks->setLabel(m_firstFrost->isChecked() ? t.planningMaxWeeksBefore() : t.planningMaxWeeks());
}

// Copies every input as it stands, including those out of sight; timing tells which ones apply.
// Weeks typed before a switch to months are therefore still in minWeeks and maxWeeks. Numbers stay
// as text here, so nothing is parsed or refused in this method.
NewCropAnswers NewCropDialog::answers() const {
    NewCropAnswers a{};
    a.name = m_name->edit()->text();
    a.plantUse = PlantUse(m_category->currentData().toInt());
    a.start =
        m_startIndoors->isChecked() ? NewCropAnswers::Start::startIndoors : NewCropAnswers::Start::directSow;
    a.timing = m_months->isChecked()       ? NewCropAnswers::Timing::months
               : m_firstFrost->isChecked() ? NewCropAnswers::Timing::firstFrost
                                           : NewCropAnswers::Timing::lastFrost;
    a.minWeeks = m_minWeeks->edit()->text();
    a.maxWeeks = m_maxWeeks->edit()->text();
    a.beforeLastFrost = m_beforeAfter->current() == 0;
    a.fromMonth = m_fromMonth->currentData().toInt();
    a.toMonth = m_toMonth->currentData().toInt();
    a.daysToMaturity = m_daysToMaturity->edit()->text();
    return a;
}

// The check and the conversion use the same snapshot, so the crop that is built comes from exactly
// the answers that passed.
void NewCropDialog::tryAccept() {
    const NewCropAnswers a = answers();
    if (const auto problem = newCropProblem(a)) {
        m_error->setError(*problem);
        return;
    }
    // Clears the message left by an earlier refused attempt.
    m_error->setError(std::nullopt);
    // Stored before accept(), because that ends exec() and askNewCrop reads the crop next.
    m_result = newCropFrom(a);
    accept();
}

std::optional<NewCrop> askNewCrop(QWidget* parent) {
    NewCropDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // This result() hides QDialog::result() and gives the optional crop, not the int code. It is
    // copied out before the local dialog is destroyed.
    return dialog.result();
}

} // namespace vd
