#pragma once

// The pieces every report screen is built of: titled section cards, the year stepper, the
// loading / error / content switch, the status banner, a group header of the reports hub, and
// the PDF action of the app bar, which builds and shares a report file.
//
//     auto* card = new ReportSectionCard(t.ledgerByCategory(), QString(), parent);
//     card->body()->addWidget(breakdown);
//     auto* pdf = new ReportPdfAction(page);
//     pdf->setWriter([=] { return apis.reports->writeFinancePdf(report, lang, zone); }, subject);
//     page->addAction(pdf);

#include "data/api/result.h"
#include "data/helpers/friendly_error.h"
#include "shared/providers/async_value.h"

#include "shared/segmented_button.h"

#include <QFrame>
#include <QFuture>
#include <QMargins>
#include <QPointer>
#include <QStackedWidget>
#include <QStringList>
#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace vd {

class ProgressRing;

// A card with its title (and a caption after it, muted) over its body.
class ReportSectionCard : public QFrame {
    Q_OBJECT
public:
    explicit ReportSectionCard(const QString& title, const QString& caption = {}, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return m_body; }
    void setCaption(const QString& caption);
    // Beside the title, after the caption (an information dot, say).
    void addHeaderWidget(QWidget* widget);
    // A control at the far end of the title row (a chart's style switch).
    void setHeaderControl(QWidget* control);
    QString title() const;
    QString caption() const;

private:
    QLabel* m_title;
    QLabel* m_caption;
    QHBoxLayout* m_header;
    QVBoxLayout* m_body;
};

// The shown year between a left and a right chevron (mirrored right to left). Back has no
// limit; forward stops at the current year.
class ReportYearStepper : public QWidget {
    Q_OBJECT
public:
    ReportYearStepper(int year, int currentYear, QWidget* parent = nullptr);
    int year() const { return m_year; }
    void setYear(int year);
    void setCurrentYear(int currentYear);
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }

Q_SIGNALS:
    void yearChanged(int year);

private:
    void refresh();
    int m_year;
    int m_currentYear;
    QToolButton* m_previous;
    QToolButton* m_next;
    QLabel* m_label;
};

// A centred progress ring while loading, the failure's text centred, or the content.
class ReportStateView : public QStackedWidget {
    Q_OBJECT
public:
    explicit ReportStateView(QWidget* content, QWidget* parent = nullptr);
    void showLoading();
    void showError(const QString& text);
    void showContent();
    // What shows while an answer is still to come: the ring, or what shows now.
    enum class WhileLoading { ring, keep };
    // A report's answer: its failure said in the content's place, `whileLoading` until it comes,
    // else the data handed to `take` and then the content.
    template <class T, class Take>
    void showAnswer(const AsyncValue<T>& value, WhileLoading whileLoading, Take take) {
        if (value.hasError() && !value.isLoading())
            return showError(friendlyError(value.errorPtr()));
        if (!value.hasValue()) {
            if (whileLoading == WhileLoading::ring)
                showLoading();
            return;
        }
        take(value.value());
        showContent();
    }
    // "loading", "error" or "content" (tests).
    QString state() const;
    QString errorText() const;

private:
    void showPage(int index);

    QLabel* m_error;
};

// A message after its icon (none without a name), in one colour, on a tint of it.
class ReportStatusBanner : public QFrame {
    Q_OBJECT
public:
    explicit ReportStatusBanner(QWidget* parent = nullptr);
    void set(const QString& message, const QColor& color, const QString& iconName);
    QString text() const;

private:
    QLabel* m_icon;
    QLabel* m_message;
    QColor m_color;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A report page's content: a column scrolling up and down (at most 840 wide, centred) in a state
// view, which the page sets as its body. `column` is set to the column's layout.
ReportStateView* makeReportStates(QWidget* page, QVBoxLayout*& column, const QMargins& margins, int spacing);
// Deletes the report's shown body and puts an empty one at `index` of `column`; its layout.
QVBoxLayout* replaceReportBody(QWidget*& body, QVBoxLayout* column, int spacing, int index = 0);
// A row of choice chips that scrolls sideways when it is wider than the page, added to `column`.
SegmentedButton* addReportChipRow(QVBoxLayout* column, QWidget* parent,
                                  std::vector<SegmentedButton::Segment> segments, int current,
                                  const QString& name);

// What a report shows below `root` (tests): the section card of that title, the titles of the
// cards directly below it, and the texts of the labels below the titled card (all of `root`'s
// for an empty title).
ReportSectionCard* findReportSection(const QWidget* root, const QString& title,
                                     Qt::FindChildOptions options = Qt::FindChildrenRecursively);
QStringList reportSectionTitles(const QWidget* root);
QStringList reportSectionTexts(QWidget* root, const QString& title);
// The non-empty texts of a card's body, without its title and caption; none without a card.
QStringList reportSectionBodyTexts(const ReportSectionCard* card);

// A hub group's title: upper-cased, small, in the primary colour.
QLabel* reportGroupHeader(const QString& text, QWidget* parent);

// The app bar's PDF button. A tap writes the report file through the writer, then hands it to
// the share sheet with its subject; meanwhile a small ring stands in its place. A failure
// (building, writing or sharing) removes the file, is logged in the crash log and says why in a
// snack bar. Hidden until a writer is set.
class ReportPdfAction : public QWidget {
    Q_OBJECT
public:
    using Writer = std::function<QFuture<Result<QString>>()>;
    explicit ReportPdfAction(QWidget* parent = nullptr);
    void setWriter(Writer writer, QString subject);
    void exportNow();
    bool isExporting() const { return m_exporting; }
    QToolButton* button() const { return m_button; }

Q_SIGNALS:
    // After each export: the path shared, or empty after a failure.
    void exported(const QString& path);

private:
    void setExporting(bool exporting);
    void finish(const Result<QString>& written);
    Writer m_writer;
    QString m_subject;
    bool m_exporting = false;
    QToolButton* m_button;
    ProgressRing* m_ring;
};

} // namespace vd
