#pragma once

#include "data/services/animals/public/poultry_records.h"
#include "data/services/animals/public/row_window.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <QPointer>
#include <map>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

struct TopUpResult;

// The poultry side's spine: today's eggs, the everyday actions, the birds, the recent events and
// egg logs of the place's primary flock, and the ways to every other poultry page. A body without
// an app bar: the home tab and the animals hub hold it, reminders push it in a page of its own.
class FlockScreen : public Page {
    Q_OBJECT
public:
    explicit FlockScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    const std::optional<Flock>& flock() const { return m_flock; }
    // The quick feed or water event for a sheet's answer (the Feed and Water buttons).
    void quickFlockEvent(FlockEventType type, const TopUpResult& answer);

private:
    void showFlock(const Flock& flock);
    void topUp(FlockEventType type);
    void showBirds();
    // Asks for the next window of birds once the end of those shown comes near the view.
    void showMoreBirdsWhenNear();
    void showChips();
    void showEvents();
    void showEggs();
    void open(Page* page);

    ConsumerRef m_ref;
    std::optional<Flock> m_flock;
    QStackedWidget* m_states = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_today = nullptr;
    QPushButton* m_teaser = nullptr;
    QPushButton* m_archived = nullptr;
    QVBoxLayout* m_birds = nullptr;
    QScrollArea* m_scroll = nullptr;
    // The birds shown, as their window read them: a window that only adds rows after these adds
    // their cards.
    std::vector<Bird> m_shownBirds;
    std::uint64_t m_birdRereads = 0;
    std::shared_ptr<RowPager> m_birdPager;
    bool m_moreBirds = false;
    std::map<QString, QPointer<QLabel>> m_chips;
    QVBoxLayout* m_events = nullptr;
    QVBoxLayout* m_eggs = nullptr;
};

// The flock page for a tab or the hub to hold.
QWidget* createFlockScreen(QWidget* parent);

// A bird's round avatar: its kind's emoji.
QLabel* birdAvatar(PoultryKind kind, int size, QWidget* parent);
// The kind's emoji drawn once at that size (the header's large symbol too).
QPixmap birdEmojiPixmap(PoultryKind kind, int pixelSize, qreal dpr);
// A tappable card of one bird: avatar, title, subtitle and a chevron (trailing widget optional).
QPushButton* birdCard(const Bird& bird, const QString& title, const QString& subtitle, QWidget* parent,
                      QWidget* trailing = nullptr);
// A compact card of one record with its row menu.
QFrame* poultryRecordRow(const QString& icon, const QString& title, const QString& subtitle,
                         const QString& trailing, std::function<void()> onEdit,
                         std::function<void()> onDelete, const QString& objectName, QWidget* parent);
// A muted one-line card ("No events logged yet").
QFrame* poultryNoteCard(const QString& text, const QString& objectName, QWidget* parent);
// The section title in capitals in the primary colour.
QLabel* poultrySectionTitle(const QString& title, QWidget* parent);
// Empties a layout, deleting its widgets.
void clearPoultryLayout(QVBoxLayout* layout);

} // namespace vd
