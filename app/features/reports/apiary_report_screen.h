#pragma once

#include "data/services/reports/public/apiary_report_data.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vd {

class AfterFirstPaint;
class ReportSectionCard;
class ReportStateView;

// Yard blocks side by side: as many columns of about 260 px as fit, one to four.
class ApiaryYardGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 16;
    explicit ApiaryYardGrid(QWidget* parent = nullptr);
    void addBlock(QWidget* block);
    static int columnsFor(int width);
    int columns() const { return columnsFor(width()); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the blocks out for `width`; answers the height they take. Moves the blocks only when given where
    // to note the lines between them.
    int place(int width, std::vector<int>* dividersAt = nullptr) const;
    std::vector<QWidget*> m_blocks;
    // Where the lines between blocks one under the other are drawn: none side by side.
    std::vector<int> m_dividersAt;
};

// "Detailed Apiary Report": the beekeeping figures side by side over every hive and harvest:
// winter and dearth readiness in their seasons, the yards compared, honey, foraging days against
// the normal, moisture and the years. Read once per opening.
class ApiaryReportScreen : public Page {
    Q_OBJECT
public:
    explicit ApiaryReportScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // What is shown (tests).
    QString state() const;
    QString errorText() const;
    QStringList sectionTitles() const;
    ReportSectionCard* section(const QString& title) const;
    QStringList texts(const QString& sectionTitle) const;

    // "season: 41 / ~52", and the drought hint when a month was in drought.
    static QString seasonCaption(const ForagingReadout& foraging, bool anyDrought);
    static QString rainText(const MoistureReadout& moisture);
    static QString droughtText(DroughtLevel level);
    static QSet<int> droughtMonths(const std::vector<DroughtWeek>& weeks);

private:
    void showFirstPage(const AsyncValue<std::shared_ptr<const ApiaryReportData>>& value);
    void listenWhole();
    void show(const AsyncValue<ApiaryReportData>& value);
    void rebuild();
    QVBoxLayout* startBody();
    // The readiness sections and the yards compared, then the honey, weather and years.
    void addTop(QVBoxLayout* body);
    void addRest(QVBoxLayout* body);
    // Whether what `body` holds fills the first page.
    bool fillsPage(QVBoxLayout* body) const;
    ReportSectionCard* card(const QString& title, QVBoxLayout* body);
    void addValueRow(QVBoxLayout* body, const QString& label, const QString& value, const char* name);
    void addYards(QVBoxLayout* body);
    void addHoney(QVBoxLayout* body);
    void addForaging(QVBoxLayout* body);
    void addMoisture(QVBoxLayout* body);
    void addYears(QVBoxLayout* body);

    // Listens to the first page's read until the whole report is asked, then to that alone.
    ConsumerRef m_ref;
    ReportStateView* m_states = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    std::shared_ptr<const ApiaryReportData> m_data;
    // A first page is shown from m_data while the whole answer is read.
    bool m_firstShown = false;
    bool m_wholeAsked = false;
    // The sections below the first page, built once it is painted (or when a test asks).
    AfterFirstPaint* m_later = nullptr;
    bool m_winterExpanded = false;
    bool m_dearthExpanded = false;
};

} // namespace vd
