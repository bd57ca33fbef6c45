/*
 * Provides the common parts of report pages: titled cards, a year stepper, chip rows, a status
 * banner, a PDF button, and a stack that switches between loading, error and content. A page gets
 * its stack and scrolling column from makeReportStates, fills the column, and swaps a changing
 * part with replaceReportBody. The section functions find cards by title and read back the texts
 * in them through the object names set here. The PDF button runs a writer supplied by the page,
 * then shares the file or reports the failure.
 */
#include "shared/report_frame.h"

#include "data/helpers/crash_log.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/report_files.h"
#include "platform/share_sheet.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/progress_ring.h"
#include "shared/scrolling_column.h"
#include "shared/share_choice.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/wrapped_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

// The header holds title, caption and a stretch, in that order. addHeaderWidget and
// setHeaderControl count on the stretch: it keeps the first group at the start of the line and the
// control at the end. Both labels exist even when empty, just hidden, so title() and setCaption()
// need no null test.
ReportSectionCard::ReportSectionCard(const QString& title, const QString& caption, QWidget* parent)
    : QFrame(parent) {
    const auto& s = activeColorScheme();
    setObjectName(QStringLiteral("reportSectionCard"));
    setSurfaceRole(this, SurfaceRole::container);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    column->setSpacing(spacing::m);
    auto* header = m_header = new QHBoxLayout;
    header->setSpacing(spacing::s);
    // Wrapping labels that shape their text once: the page asks each card's height again and
    // again as it settles.
    m_title = typeLabel(new WrappedLabel(this), title, TypeRole::titleSmall, s.onSurface);
    m_title->setObjectName(QStringLiteral("reportSectionTitle"));
    m_title->setVisible(!title.isEmpty());
    header->addWidget(m_title, 0, Qt::AlignBaseline);
    m_caption = typeLabel(new WrappedLabel(this), caption, TypeRole::labelSmall, s.outline);
    m_caption->setObjectName(QStringLiteral("reportSectionCaption"));
    m_caption->setVisible(!caption.isEmpty());
    header->addWidget(m_caption, 0, Qt::AlignBaseline);
    header->addStretch(1);
    column->addLayout(header);
    m_body = new QVBoxLayout;
    m_body->setSpacing(spacing::s);
    column->addLayout(m_body);
}

void ReportSectionCard::setCaption(const QString& caption) {
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

void ReportSectionCard::addHeaderWidget(QWidget* widget) {
    // The last header item is the stretch as long as setHeaderControl has not been called: with 3
    // items the widget goes in at index 2, right after the caption. Once a control is there, the
    // same sum lands between stretch and control.
    m_header->insertWidget(m_header->count() - 1, widget, 0, Qt::AlignVCenter);
}

void ReportSectionCard::setHeaderControl(QWidget* control) {
    control->setParent(this);
    m_header->addWidget(control, 0, Qt::AlignVCenter);
}

QString ReportSectionCard::title() const {
    return m_title->text();
}

QString ReportSectionCard::caption() const {
    return m_caption->text();
}

// Compares the full title and returns the first match, so of two cards with the same title the
// second is never found. A null root gives null.
ReportSectionCard* findReportSection(const QWidget* root, const QString& title,
                                     Qt::FindChildOptions options) {
    if (root)
        for (ReportSectionCard* card : root->findChildren<ReportSectionCard*>(QString(), options))
            if (card->title() == title)
                return card;
    return nullptr;
}

QStringList reportSectionTitles(const QWidget* root) {
    QStringList out;
    // Looks at direct children alone, so cards nested in another widget under root are left out.
    if (root)
        for (ReportSectionCard* card : root->findChildren<ReportSectionCard*>(Qt::FindDirectChildrenOnly))
            out << card->title();
    return out;
}

// An empty title reads the whole of root. A title that matches no card turns root into null and
// gives an empty list, not the texts of the entire page. The card's own title and caption are part
// of the result, and so are hidden labels.
QStringList reportSectionTexts(QWidget* root, const QString& title) {
    QStringList out;
    if (!title.isEmpty())
        root = findReportSection(root, title);
    if (root)
        for (QLabel* label : root->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                out << label->text();
    return out;
}

// Tells title and caption from body labels by their object names, so renaming those in the
// constructor would let them slip into this list.
QStringList reportSectionBodyTexts(const ReportSectionCard* card) {
    QStringList out;
    if (card)
        for (QLabel* label : card->findChildren<QLabel*>())
            if (!label->text().isEmpty() && label->objectName() != QStringLiteral("reportSectionTitle") &&
                label->objectName() != QStringLiteral("reportSectionCaption"))
                out << label->text();
    return out;
}

// column is an output: makeScrollingColumn sets it to the layout the page then fills. The returned
// view starts on its loading page, as a stacked widget shows the first page it was given.
ReportStateView* makeReportStates(QWidget* page, QVBoxLayout*& column, const QMargins& margins, int spacing) {
    auto* content = new QWidget(page);
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(makeScrollingColumn(content, column, margins, spacing, 840));
    return new ReportStateView(content, page);
}

// Deleting the old body takes it out of column at once, so index counts the items without it. With
// header, body, footer and index 1, the column shrinks to header, footer and the new body goes
// between them. body may be null the first time; afterwards it points to the new widget, and
// pointers into the old one are dead.
QVBoxLayout* replaceReportBody(QWidget*& body, QVBoxLayout* column, int spacing, int index) {
    delete body;
    body = new QWidget(column->parentWidget());
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    column->insertWidget(index, body);
    return layout;
}

namespace {

// A chip row's sideways scroll. Its bar is shown or hidden a turn after its range changes, so a row
// built before the page is laid out (as most are: the answer comes before the first paint) was
// painted with an empty bar under it, and the page laid out and painted again once it went. The
// bar is settled at once for each size the row's area takes.
class ChipRowScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void resizeEvent(QResizeEvent* event) override {
        // The base class works out the scroll range for the new size, so it has to run before the
        // bar is settled.
        QScrollArea::resizeEvent(event);
        settleBar();
    }
    void showEvent(QShowEvent* event) override {
        QScrollArea::showEvent(event);
        settleBar();
    }

private:
    void settleBar() {
        // Setting the policy lays the bars out now, for the range as it is.
        if (isVisible())
            setHorizontalScrollBarPolicy(horizontalScrollBarPolicy());
    }
};

} // namespace

SegmentedButton* addReportChipRow(QVBoxLayout* column, QWidget* parent,
                                  std::vector<SegmentedButton::Segment> segments, int current,
                                  const QString& name) {
    auto* row = new SegmentedButton(std::move(segments), parent);
    row->setObjectName(name);
    row->setCurrent(current);
    auto* scroll = new ChipRowScroll(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The row keeps its own width and scrolls when the page is narrower, instead of being squeezed
    // to fit.
    scroll->setWidgetResizable(false);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(row);
    // The area has no height of its own to follow, so it is fixed to the row's height plus a gap
    // below it.
    scroll->setFixedHeight(row->sizeHint().height() + spacing::s);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll);
    return row;
}

ReportYearStepper::ReportYearStepper(int year, int currentYear, QWidget* parent)
    : QWidget(parent)
    , m_year(year)
    , m_currentYear(currentYear) {
    const auto& t = AppLocalizations::ofOrTemplate(parent);
    setObjectName(QStringLiteral("reportYearStepper"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing::s);
    // The icons follow the reading way: the earlier year is at the line's start.
    const bool rtl =
        (parent ? parent->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    m_previous = iconButton(rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                            t.reportsPreviousYear(), QStringLiteral("reportPreviousYear"), this);
    m_next = iconButton(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                        t.reportsNextYear(), QStringLiteral("reportNextYear"), this);
    m_label = typeLabel(QString(), TypeRole::titleLarge, activeColorScheme().onSurface, this, true);
    m_label->setObjectName(QStringLiteral("reportYear"));
    m_label->setAlignment(Qt::AlignCenter);
    row->addStretch(1);
    row->addWidget(m_previous);
    row->addWidget(m_label);
    row->addWidget(m_next);
    row->addStretch(1);
    connect(m_previous, &QToolButton::clicked, this, [this] { setYear(m_year - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] {
        // Backs up the disabled state set in refresh, so stepping forward cannot pass the current
        // year. Going back has no limit here.
        if (m_year < m_currentYear)
            setYear(m_year + 1);
    });
    refresh();
}

// The early return keeps yearChanged for real changes, so a listener that sets the same year again
// causes no loop. The label is already up to date when the signal goes out. The year is taken as
// given; the limit applies to the next button.
void ReportYearStepper::setYear(int year) {
    if (year == m_year)
        return;
    m_year = year;
    refresh();
    Q_EMIT yearChanged(year);
}

// Moves the upper limit and leaves the shown year alone, so no signal is sent. With 2024 shown and
// the limit raised from 2024 to 2025, the next button becomes usable.
void ReportYearStepper::setCurrentYear(int currentYear) {
    m_currentYear = currentYear;
    refresh();
}

void ReportYearStepper::refresh() {
    // The locale supplies its own digits but also groups them: 2024 would read "2,024" in English,
    // so the separator is taken out.
    m_label->setText(QLocale().toString(m_year).remove(QLocale().groupSeparator()));
    m_next->setEnabled(m_year < m_currentYear);
}

namespace {

QWidget* reportCentred(QWidget* child, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    // One part of the free height goes above and two below: of 300 spare pixels, 100 are over the
    // child, which puts it a little above the middle.
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignCenter);
    layout->addStretch(2);
    return box;
}

} // namespace

// The order of the three addWidget calls fixes the page numbers: 0 loading, 1 error, 2 content.
// showLoading, showError, showContent and state() rely on them.
ReportStateView::ReportStateView(QWidget* content, QWidget* parent)
    : QStackedWidget(parent) {
    setObjectName(QStringLiteral("reportStateView"));
    addWidget(reportCentred(new ProgressRing(this), this));
    m_error = typeLabel(QString(), TypeRole::bodyLarge, activeColorScheme().onSurfaceVariant, this);
    m_error->setObjectName(QStringLiteral("reportError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setMaximumWidth(480);
    addWidget(reportCentred(m_error, this));
    addWidget(content);
}

namespace {

// Marks a shown widget for its paint, each after the widgets inside it.
void markInnermostFirst(QWidget* widget) {
    // children() also lists layouts and other plain objects, hence the type test before the cast.
    // Separate windows and hidden widgets are passed over with what they contain.
    for (QObject* child : widget->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow() &&
            static_cast<QWidget*>(child)->isVisible())
            markInnermostFirst(static_cast<QWidget*>(child));
    widget->update();
}

} // namespace

void ReportStateView::showPage(int index) {
    // The stack turns its updates off and on around a switch, which marks every child on its own,
    // parents first. The window paints an opaque widget (a scrolling view, what it scrolls) alone
    // when nothing marked before it lies over it, and then again under whatever inside it was
    // marked after it. Shown first and marked from the inside out, the page goes in one paint.
    QWidget* page = widget(index);
    // Nothing needs preparing when the page is already current, the stack is not on screen, or the
    // index has no page.
    if (index != currentIndex() && isVisible() && page) {
        // Gives the page its final size before it is shown, so its layout is settled when the
        // widgets are marked.
        page->setGeometry(contentsRect());
        page->raise();
        // Must precede the marking, since isVisible() is false for the children of a hidden page
        // and they would be skipped.
        page->show();
        markInnermostFirst(page);
    }
    setCurrentIndex(index);
}

void ReportStateView::showLoading() {
    showPage(0);
}

void ReportStateView::showError(const QString& text) {
    // Set before the switch, so the page does not come up with the text of an earlier error.
    m_error->setText(text);
    showPage(1);
}

void ReportStateView::showContent() {
    showPage(2);
}

QString ReportStateView::state() const {
    static const char* const kStates[] = {"loading", "error", "content"};
    // currentIndex() is -1 for a stack without pages, and the clamp keeps the lookup inside the
    // array.
    return QString::fromLatin1(kStates[std::clamp(currentIndex(), 0, 2)]);
}

QString ReportStateView::errorText() const {
    return m_error->text();
}

// Starts without message or icon; set() supplies both, together with the colour that paintEvent
// reads from m_color.
ReportStatusBanner::ReportStatusBanner(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("reportStatusBanner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    row->setSpacing(spacing::s);
    m_icon = new QLabel(this);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    m_message = typeLabel(QString(), TypeRole::titleSmall, {}, this);
    m_message->setObjectName(QStringLiteral("reportStatusText"));
    m_message->setWordWrap(true);
    QFont f = m_message->font();
    f.setWeight(QFont::DemiBold);
    m_message->setFont(f);
    row->addWidget(m_message, 1);
}

void ReportStatusBanner::set(const QString& message, const QColor& color, const QString& iconName) {
    m_color = color;
    // Hiding the icon label gives its room to the message instead of leaving a gap.
    m_icon->setVisible(!iconName.isEmpty());
    if (!iconName.isEmpty())
        m_icon->setPixmap(Icons::pixmap(iconName, 18, color, devicePixelRatioF()));
    m_message->setText(message);
    setLabelColor(m_message, color);
    // The background tint comes from m_color in paintEvent, so a change of colour needs a repaint
    // of the frame as well as of the labels.
    update();
}

QString ReportStatusBanner::text() const {
    return m_message->text();
}

void ReportStatusBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The message colour at 8 percent opacity, so the surface behind the banner shows through.
    p.setBrush(withAlpha(m_color, 0.08));
    p.drawRoundedRect(QRectF(rect()), radius::small, radius::small);
}

QLabel* reportGroupHeader(const QString& text, QWidget* parent) {
    // Capitals depend on the language, as with the dotted capital of the Turkish i, so the locale
    // does the conversion.
    auto* label =
        typeLabel(QLocale().toUpper(text), TypeRole::labelSmall, activeColorScheme().primary, parent, true);
    label->setObjectName(QStringLiteral("reportGroupHeader"));
    label->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::xs);
    return label;
}

// Button and ring share one place, and setExporting shows one or the other. The whole widget stays
// hidden until setWriter brings a writer.
ReportPdfAction::ReportPdfAction(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("reportPdfAction"));
    const auto& t = AppLocalizations::ofOrTemplate(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = iconButton(QStringLiteral("picture_as_pdf"), t.reportsExportPdf(),
                          QStringLiteral("reportExportPdf"), this);
    m_ring = new ProgressRing(this, 20, 2);
    m_ring->setObjectName(QStringLiteral("reportExportRing"));
    m_ring->hide();
    row->addWidget(m_button, 0, Qt::AlignCenter);
    row->addWidget(m_ring, 0, Qt::AlignCenter);
    connect(m_button, &QToolButton::clicked, this, [this] { exportNow(); });
    hide();
}

// An empty writer hides the action again. The subject serves twice in finish: as the subject of
// the share and as the base of the suggested file name.
void ReportPdfAction::setWriter(Writer writer, QString subject) {
    m_writer = std::move(writer);
    m_subject = std::move(subject);
    setVisible(bool(m_writer));
}

void ReportPdfAction::setExporting(bool exporting) {
    m_exporting = exporting;
    m_button->setVisible(!exporting);
    m_ring->setVisible(exporting);
}

void ReportPdfAction::exportNow() {
    if (m_exporting || !m_writer)
        return;
    // Set before the writer is called, so a second click during the export meets the test above
    // and starts nothing.
    setExporting(true);
    whenAnswered(this, m_writer(), [this](Result<QString> written) { finish(written); });
}

void ReportPdfAction::finish(const Result<QString>& written) {
    // Comes first so that button and flag are back whichever way the rest goes.
    setExporting(false);
    QString path = written ? written.value() : QString();
    QString reason;
    try {
        // Turning a failed write into an exception sends it through the same handler as an error
        // thrown while sharing: one place logs, cleans up and finds the reason.
        if (!written)
            throw std::runtime_error(failureReason(written.failure()).toStdString());
        shareWithChoice(window(), ShareRequest{.filePaths = {path},
                                               .mimeType = QStringLiteral("application/pdf"),
                                               .subject = m_subject,
                                               .suggestedName = ReportFiles::suggestedName(
                                                   m_subject, Clock::now().toLocalTime().date())});
    } catch (...) {
        const auto error = std::current_exception();
        CrashLog::instance().log(QStringLiteral("Report export"), error);
        // After a failed share the written file is of no more use; clearing path then makes the
        // signal below report the failure.
        ReportFiles::remove(path);
        path.clear();
        reason = failureReason(error);
    }
    if (!reason.isEmpty())
        showSnackBarNow(SnackBarMessenger::root(),
                        AppLocalizations::ofOrTemplate(this).reportsExportFailed(reason));
    // Sent on success and on failure alike: listeners get the file's path, or an empty string when
    // the export failed.
    Q_EMIT exported(path);
}

} // namespace vd
