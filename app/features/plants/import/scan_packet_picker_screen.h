#pragma once

#include "data/services/packets/public/packet_guess.h"
#include "data/services/plant_names/public/plant_name_matcher.h"
#include "features/plants/import/packet_pick.h"
#include "platform/image_picker.h"
#include "shared/page.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace vd {

class ProgressRing;

// "Scan a seed packet": a photo of a packet's front becomes a crop name and a variety the user
// can correct or pick from the recognised lines. "Use" hands them on; Back hands on nothing.
// Texts fixed English.
class ScanPacketPickerScreen : public Page {
    Q_OBJECT
public:
    // The photo as the recogniser gets it: at most this many px on each side, JPEG of this quality.
    static constexpr int kMaxEdge = 2000;
    static constexpr int kJpegQuality = 90;

    explicit ScanPacketPickerScreen(std::vector<MatchableCrop> catalog, QWidget* parent = nullptr);

    // Asks the picker for a photo from the source and reads it (what the buttons do).
    void scan(ImagePicker::Source source);
    bool isBusy() const { return m_busy; }
    // The days to maturity read from the packet, unless the user set them aside.
    std::optional<int> daysToMaturity() const { return m_useDays ? m_days : std::nullopt; }

Q_SIGNALS:
    // The screen closes itself after this.
    void picked(const PacketPick& pick);

private:
    void buildUi();
    QWidget* buildPrompt();
    QWidget* buildResults();
    QCoro::Task<> read(QString imagePath);
    void showGuess(const PacketGuess& guess);
    void showFailure();
    // Which of prompt, progress and results shows, and what the app bar offers.
    void showState();
    void showDays();
    void pickInto(QLineEdit* field);
    void use();

    std::vector<MatchableCrop> m_catalog;
    ImagePicker& m_picker;
    QStringList m_candidates;
    std::optional<int> m_days;
    bool m_useDays = true;
    bool m_busy = false;
    bool m_hasResult = false;
    ImagePicker::Source m_lastSource = ImagePicker::Source::gallery;

    QStackedWidget* m_stack = nullptr;
    QPushButton* m_use = nullptr;
    QLineEdit* m_crop = nullptr;
    QLineEdit* m_variety = nullptr;
    QPushButton* m_pickCrop = nullptr;
    QPushButton* m_pickVariety = nullptr;
    QPushButton* m_daysChip = nullptr;
};

} // namespace vd
