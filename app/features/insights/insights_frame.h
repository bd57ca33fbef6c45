#pragma once

#include <QString>
#include <exception>

class QLabel;
class QProgressBar;
class QWidget;

namespace vd {

// The pieces every insights section draws its states with: a thin indeterminate bar while
// loading and the friendly text of a failure.
QProgressBar* insightsThinProgress(QWidget* parent);
QLabel* insightsFailureText(std::exception_ptr error, QWidget* parent);
// A small muted line (the sections' empty texts and hints).
QLabel* insightsMutedText(const QString& text, QWidget* parent);
// Deletes every item of the widget's layout and its widget.
void clearInsightsLayout(QWidget* holder);

} // namespace vd
