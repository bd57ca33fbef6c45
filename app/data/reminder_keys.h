#pragma once

#include <QString>
#include <optional>

namespace vd {

// The reminder key convention. A reminder the rule engine makes stores exactly "[" + key + "]" as
// its notes. Looking a key up means finding "[key]" anywhere in the notes (ASCII letters match
// regardless of case); every other character, "%" and "_" included, matches only itself.

// "[" + key + "]"
QString bracketedKey(const QString& key);
// The LIKE pattern (with kLikeEscape) of notes that hold "[key]".
QString keyLikePattern(const QString& key);
// The LIKE pattern of notes that hold a key starting with `prefix` ("[" + prefix anywhere).
QString keyPrefixLikePattern(const QString& prefix);

// The key family a mute silences: "rainfed-…" → "rainfed", "cold-front-bundle-…" →
// "cold-front-bundle", "succession-<lower-case uuid>…" and "irrigation-tweak-<lower-case uuid>…"
// → the prefix and the uuid, "irrigation-resume:…" → "irrigation-resume"; any other key is its
// own family.
QString mutedSuppressionKey(const QString& key);

// Lifecycle keys. A care step of one planting: "lifecycle-" + rule id + "-" + year, "-spring" for
// the spring window of warm-season crops, then "@" + the planting's id. Keys written before they
// named the planting end after the year (or "-spring"). Sowing keys are different:
// "lifecycle-sow-indoor-" or "lifecycle-sow-outdoor-" + the day (2026-03-01), alone for the
// reminder that bundles that day's plantings, or + "@" + a planting id for a one-planting reminder.
struct LifecycleKey {
    QString ruleId;
    int year = 0;
    bool spring = false;
    std::optional<QString> plantingId;
};
QString lifecycleKey(const QString& ruleId, int year, bool spring, const std::optional<QString>& plantingId);
// The care-step key a text holds in square brackets (a reminder's notes); none for sowing keys and
// anything else.
std::optional<LifecycleKey> lifecycleKeyIn(const QString& notes);

// Whether `text` has the lower-case 8-4-4-4-12 form of a UUID.
bool isLowerCaseUuid(QStringView text);

} // namespace vd
