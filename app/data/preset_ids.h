#pragma once

#include <QString>

namespace vd {

// Readable ids of the rows seeded from the shipped catalogue. They are stored in files and sent to
// peers, so the plain forms below must never change for a name that already has one.
//
// The crop-derived ids take the crop's slug as given out by PresetIdAllocator, which mends the two
// cases where the plain slug would not identify a crop: a name without any a-z/0-9 character
// (empty slug) and two different names with the same slug.
class PresetIds {
public:
    // The name in lower case, each run of characters other than a-z and 0-9 replaced by one "-",
    // no "-" at either end. May be empty.
    static QString slug(const QString& name);
    // A stable tag for a name: hex digits of its SHA-256, `length` of them (at most 64).
    static QString tag(const QString& identity, int length = 8);
    // How names are compared when deciding whether two slugs belong to the same thing:
    // trimmed, canonically composed, case folded.
    static QString identityOf(const QString& name);

    static QString cropId(const QString& cropSlug);
    static QString careTemplateId(const QString& cropSlug);
    // The crop's "Unspecified" placeholder variety.
    static QString placeholderVarietyId(const QString& cropSlug);
    // The plain id of a named variety; PresetIdAllocator::varietyId mends empty and clashing slugs.
    static QString plainVarietyId(const QString& cropSlug, const QString& varietyName);
    // A rule of the crop's calendar, by its position (from 0) in the catalogue's rule list.
    static QString lifecycleRuleId(const QString& cropSlug, int position);
};

} // namespace vd
