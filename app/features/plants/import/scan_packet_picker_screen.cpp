/*
 * Turns a photo of a seed packet into a crop name and a variety that the user confirms. A scan
 * asks the picker for an image, marks the screen busy and starts a coroutine that has the packets
 * service prepare the image and recognise its lines, then matches those lines against the catalog.
 * Each scan that runs to its end with the screen still open finishes in showGuess or showFailure,
 * and both clear the busy flag. What is visible follows from the busy flag, the result flag and
 * the crop text, so code that changes them has to see that showState runs afterwards.
 */
#include "features/plants/import/scan_packet_picker_screen.h"

#include "data/services/packets/public/packet_text_parser.h"
#include "data/services/packets/public/packets_api.h"
#include "features/plants/import/import_widgets.h"
#include "l10n/app_localizations.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/navigator.h"
#include "shared/outlined_field.h"
#include "shared/photos/file_dialog_image_picker.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/provider_container.h"
#include "shared/scrolling_column.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

namespace vd {

namespace {

// These values are page indexes in m_stack, so their order has to match the order in which buildUi
// adds the pages.
enum View { promptView, busyView, resultsView };

constexpr int kContentWidth = 560;

// Thrown inside read for a failed step and caught there by the catch-all, so its text does not
// reach the user; showFailure shows a translated message instead.
class ImageUnreadable : public std::runtime_error {
public:
    ImageUnreadable()
        : std::runtime_error("the picked image could not be decoded or written") {}
};

// A field with its "Pick" button beside it.
QWidget* fieldRow(OutlinedField* field, QPushButton* pick, QWidget* parent) {
    // The field has the stretch and takes the spare width, while the button keeps the width it
    // asks for.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::s);
    layout->addWidget(field, 1);
    layout->addWidget(pick, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// m_picker has to be bound before buildUi, because buildPrompt asks it whether a camera exists.
// showState comes last, as it writes to widgets that buildUi creates.
ScanPacketPickerScreen::ScanPacketPickerScreen(std::vector<MatchableCrop> catalog, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().plantsImportScanSeedPacket(), parent)
    , m_catalog(std::move(catalog))
    , m_picker(FileDialogImagePicker::current()) {
    setObjectName(QStringLiteral("scanPacketPickerScreen"));
    buildUi();
    showState();
}

void ScanPacketPickerScreen::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_use = textButton(t.plantsImportUse(), this);
    m_use->setObjectName(QStringLiteral("useButton"));
    connect(m_use, &QPushButton::clicked, this, &ScanPacketPickerScreen::use);
    addAction(m_use);

    m_stack = new QStackedWidget(this);
    // Added as prompt, progress, results, the order of the View values. A page inserted between
    // them would make showState open the wrong one.
    m_stack->addWidget(buildPrompt());
    auto* busy = new QWidget(m_stack);
    auto* busyLayout = new QVBoxLayout(busy);
    auto* ring = new ProgressRing(busy);
    ring->setObjectName(QStringLiteral("scanProgress"));
    busyLayout->addWidget(ring, 0, Qt::AlignCenter);
    m_stack->addWidget(busy);
    m_stack->addWidget(buildResults());
    setBody(m_stack);
}

QWidget* ScanPacketPickerScreen::buildPrompt() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    auto* prompt = new QWidget(m_stack);
    auto* outer = new QVBoxLayout(prompt);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    outer->addWidget(makeScrollingColumn(prompt, column,
                                         QMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl),
                                         spacing::l, kContentWidth));
    // makeScrollingColumn hands its layout back through the column argument. The widget that holds
    // this layout is the one that scrolls, so the contents take it as their parent, not the outer
    // prompt.
    QWidget* inner = column->parentWidget();
    // With the stretch of 2 at the end, spare height is split one to two: of 300 spare pixels, 100
    // go above the contents and 200 below, so they sit a little above the middle.
    column->addStretch(1);
    column->addWidget(Icons::label(QStringLiteral("document_scanner"), 64, s.primary, inner), 0,
                      Qt::AlignHCenter);
    // Fixed text with one bold part: the only rich text here.
    auto* instruction = new QLabel(inner);
    instruction->setObjectName(QStringLiteral("scanInstruction"));
    instruction->setTextFormat(Qt::RichText);
    instruction->setText(t.plantsImportTakeCloseStraightPhoto());
    instruction->setWordWrap(true);
    instruction->setAlignment(Qt::AlignHCenter);
    instruction->setFont(typeFont(TypeRole::bodyLarge));
    QPalette palette = instruction->palette();
    palette.setColor(QPalette::WindowText, s.onSurface);
    instruction->setPalette(palette);
    column->addWidget(instruction);
    column->addSpacing(spacing::s);
    // A camera only where the computer has one (most desktops have none).
    if (m_picker.hasSource(ImagePicker::Source::camera)) {
        auto* camera = filledButton(t.plantsImportTakePhoto(), inner, QStringLiteral("photo_camera"));
        camera->setObjectName(QStringLiteral("takePhotoButton"));
        connect(camera, &QPushButton::clicked, this, [this] { scan(ImagePicker::Source::camera); });
        column->addWidget(camera, 0, Qt::AlignHCenter);
    }
    auto* gallery = outlinedButton(t.plantsImportChooseFromGallery(), inner, QStringLiteral("photo_library"));
    gallery->setObjectName(QStringLiteral("galleryButton"));
    connect(gallery, &QPushButton::clicked, this, [this] { scan(ImagePicker::Source::gallery); });
    column->addWidget(gallery, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return prompt;
}

QWidget* ScanPacketPickerScreen::buildResults() {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* page = new QWidget(m_stack);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    outer->addWidget(makeScrollingColumn(
        page, column, QMargins(spacing::l, spacing::xl, spacing::l, spacing::xl), spacing::l, kContentWidth));
    QWidget* content = column->parentWidget();

    // The mark keeps the star after the words in a right-to-left window.
    auto* crop = new OutlinedField(t.plantsImportCropFieldLabel() + QChar(0x200E), content);
    m_crop = crop->edit();
    m_crop->setObjectName(QStringLiteral("cropField"));
    m_pickCrop = textButton(t.plantsImportPick(), content);
    m_pickCrop->setObjectName(QStringLiteral("pickCropButton"));
    column->addWidget(fieldRow(crop, m_pickCrop, content));

    auto* variety = new OutlinedField(t.plantsSectionVariety(), content);
    m_variety = variety->edit();
    m_variety->setObjectName(QStringLiteral("varietyField"));
    m_pickVariety = textButton(t.plantsImportPick(), content);
    m_pickVariety->setObjectName(QStringLiteral("pickVarietyButton"));
    column->addWidget(fieldRow(variety, m_pickVariety, content));

    // Created without text, since no day count is known yet; showDays fills it in, or hides it
    // when a packet gives no days.
    m_daysChip = chipButton(QString(), QStringLiteral("check"), content);
    m_daysChip->setObjectName(QStringLiteral("daysChip"));
    m_daysChip->setCheckable(true);
    column->addWidget(m_daysChip, 0, Qt::AlignLeading);

    auto* rescan = outlinedButton(t.plantsImportRescan(), content, QStringLiteral("refresh"));
    rescan->setObjectName(QStringLiteral("rescanButton"));
    column->addWidget(rescan, 0, Qt::AlignLeading);
    column->addStretch(1);

    // textChanged also fires when code sets the text, so a name filled in by showGuess or pickInto
    // updates the Use button just as typing does.
    connect(m_crop, &QLineEdit::textChanged, this, &ScanPacketPickerScreen::showState);
    connect(m_pickCrop, &QPushButton::clicked, this, [this] { pickInto(m_crop); });
    connect(m_pickVariety, &QPushButton::clicked, this, [this] { pickInto(m_variety); });
    // A click has already flipped the chip's own checked state. m_useDays is what counts, though,
    // and showDays sets the chip from it, so the two agree after each click.
    connect(m_daysChip, &QPushButton::clicked, this, [this] {
        m_useDays = !m_useDays;
        showDays();
    });
    // No camera on a desktop: a rescan asks the source the last scan came from.
    connect(rescan, &QPushButton::clicked, this, [this] { scan(m_lastSource); });
    return page;
}

// Busy wins over an earlier result, so a rescan shows the ring in place of the old fields. Use
// stays visible during that rescan but is disabled. A crop of blanks alone trims to nothing and
// disables it too.
void ScanPacketPickerScreen::showState() {
    m_stack->setCurrentIndex(m_busy ? busyView : m_hasResult ? resultsView : promptView);
    m_use->setVisible(m_hasResult);
    m_use->setEnabled(!m_busy && !m_crop->text().trimmed().isEmpty());
    const bool canPick = !m_candidates.isEmpty();
    m_pickCrop->setEnabled(canPick);
    m_pickVariety->setEnabled(canPick);
    showDays();
}

void ScanPacketPickerScreen::showDays() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Whether a count was read decides if the chip shows; m_useDays decides only how it looks. A
    // count the user has set aside therefore stays visible and can be switched on again.
    m_daysChip->setVisible(m_days.has_value());
    if (!m_days)
        return;
    m_daysChip->setChecked(m_useDays);
    setChip(m_daysChip, countPhrase(t.plantsImportDaysToMaturity(*m_days)),
            m_useDays ? QStringLiteral("check") : QStringLiteral("schedule"),
            m_useDays ? ChipAccent::primary : ChipAccent::none);
}

void ScanPacketPickerScreen::scan(ImagePicker::Source source) {
    // One scan at a time: a second one would have two coroutines filling in the same fields.
    if (m_busy)
        return;
    // The picker may run a dialog with its own event loop, during which this screen can be
    // destroyed. No member may be touched after pickImage until self has been checked.
    QPointer<ScanPacketPickerScreen> self(this);
    std::optional<QString> picked;
    try {
        picked = m_picker.pickImage(window(), source);
    } catch (const ImageSourceUnavailable& unavailable) {
        if (self)
            showSnackBarNow(SnackBarMessenger::root(), QString::fromUtf8(unavailable.what()));
        return;
    }
    if (!self || !picked)
        return; // cancelled: nothing changes
    // Remembered only once an image was picked, so a cancelled or unavailable source does not
    // change what the rescan button asks for.
    m_lastSource = source;
    // Has to come before read, which runs at once up to its first real wait. If it fails before
    // that, showFailure has already cleared m_busy, and setting it afterwards would leave the ring
    // up for good.
    m_busy = true;
    showState();
    read(*picked);
}

// Runs on after scan has returned, so the path is taken by value; a reference would point at a
// local of scan that is gone. The caller does not wait for the task, and the outcome reaches the
// user through showGuess or showFailure.
QCoro::Task<> ScanPacketPickerScreen::read(QString imagePath) {
    QPointer<ScanPacketPickerScreen> self(this);
    // Removed when the scan ends, however it ends (also once the screen has gone).
    const auto folder = std::make_shared<QTemporaryDir>();
    std::optional<PacketGuess> guess;
    try {
        if (!folder->isValid())
            throw ImageUnreadable();
        ProviderContainer* const container = ProviderContainer::current();
        if (!container)
            throw ImageUnreadable();
        // The picked file as the recogniser gets it, in `folder`.
        const std::shared_ptr<PacketsApi> packets = container->read(faceProvider<PacketsApi>());
        QFuture<Result<QString>> preparing =
            packets->preparedScanImage(imagePath, folder->path(), kMaxEdge, kJpegQuality);
        const Result<QString> preparedImage = co_await preparing;
        if (!preparedImage)
            throw ImageUnreadable();
        // The prepared image lies in the temporary folder, so the folder has to live until
        // recognition is over. Letting go of it earlier would delete the file while it is still
        // needed.
        const QString prepared = preparedImage.value();
        QFuture<Result<std::vector<OcrLine>>> recognizing = packets->recognizeLines(prepared);
        const Result<std::vector<OcrLine>> recognized = co_await recognizing;
        // The steps up to here use only locals and constants and may finish without the screen.
        // From here on m_catalog is read, so a closed screen ends the work quietly, with no
        // failure message.
        if (!self)
            co_return;
        if (!recognized)
            throw ImageUnreadable();
        const std::vector<OcrLine>& lines = recognized.value();
        QStringList texts;
        for (const OcrLine& line : lines)
            texts << line.text;
        qDebug().noquote().nospace() << "[PacketScan] catalog size=" << m_catalog.size()
                                     << ", OCR lines=" << lines.size() << ": " << texts;
        // Any guess counts as a success, even one without a crop name: the user then gets the
        // results page with an empty crop field and Use disabled until a name is entered.
        guess = guessPacket(lines, m_catalog);
        // Missing values are logged too: a crop or variety as empty text, a day count as 0.
        qDebug().noquote().nospace() << "[PacketScan] guess: crop=" << guess->crop.value_or(QString())
                                     << ", variety=" << guess->variety.value_or(QString())
                                     << ", dtm=" << (guess->daysToMaturity ? *guess->daysToMaturity : 0);
    } catch (...) {
        // Nobody waits for this task, so an exception that left it would go unnoticed and m_busy
        // would stay set. Each failure becomes an empty guess instead.
        guess.reset();
    }
    // Checked again because a failure during the first wait jumps here past the check above,
    // possibly with the screen already gone.
    if (!self)
        co_return;
    if (guess)
        showGuess(*guess);
    else
        showFailure();
}

// The flags and candidates are set before the texts, because changing the crop text runs showState
// at once and it reads them. The closing showState is still needed: a rescan that finds the same
// crop changes no text and so raises no signal.
void ScanPacketPickerScreen::showGuess(const PacketGuess& guess) {
    m_busy = false;
    m_hasResult = true;
    m_candidates = guess.candidates;
    m_days = guess.daysToMaturity;
    // Each new reading starts with its day count in use, even if the user had set the previous one
    // aside. With 75 days read, daysToMaturity() gives 75 until the chip is clicked, then nothing.
    m_useDays = m_days.has_value();
    // A rescan replaces whatever was typed.
    m_crop->setText(guess.crop.value_or(QString()));
    m_variety->setText(guess.variety.value_or(QString()));
    showState();
}

void ScanPacketPickerScreen::showFailure() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // m_hasResult and the fields are left alone. A failed first scan therefore returns to the
    // prompt, and a failed rescan returns to the earlier results with the user's corrections
    // intact.
    m_busy = false;
    showState();
    showSnackBarNow(SnackBarMessenger::root(), t.plantsImportCouldNotReadImage());
}

void ScanPacketPickerScreen::pickInto(QLineEdit* field) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (m_candidates.isEmpty())
        return;
    const ColorScheme& s = activeColorScheme();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    column->addWidget(plainTextLabel(t.plantsImportClickLineUse(), TypeRole::titleMedium, s.onSurface,
                                     content, QStringLiteral("pickLineTitle")));
    QPointer<ScanPacketPickerScreen> self(this);
    BottomSheet sheet(content, this);
    std::optional<QString> chosen;
    for (const QString& text : m_candidates) {
        auto* tile = makeListTile({.title = text, .objectName = QStringLiteral("candidateLine")}, content);
        // chosen and sheet are locals captured by reference, which holds because exec returns
        // before they go out of scope. The text is copied, since the loop variable ends with its
        // turn of the loop.
        connect(tile, &QPushButton::clicked, &sheet, [&chosen, &sheet, text] {
            chosen = text;
            sheet.accept();
        });
        column->addWidget(tile);
    }
    sheet.exec();
    // Self is checked first, as the field belongs to this screen and goes with it. A sheet closed
    // without a choice leaves the typed text as it was.
    if (self && chosen)
        field->setText(*chosen);
}

void ScanPacketPickerScreen::use() {
    // Names go out trimmed, so "  Tomato " becomes "Tomato". A blank variety goes out as no value,
    // not as empty text, so receivers have one case to test for.
    const QString crop = m_crop->text().trimmed();
    if (crop.isEmpty() || m_busy)
        return;
    const QString variety = m_variety->text().trimmed();
    // Emitted before the page closes, so a directly connected receiver can still ask the screen
    // for daysToMaturity(), which is not passed along here.
    Q_EMIT picked({crop, variety.isEmpty() ? std::nullopt : std::optional<QString>(variety)});
    closeImportPage(this);
}

} // namespace vd
