#pragma once

// A database seeded from an "older catalogue": half of the shipped crops, with the drift a real
// install collects over catalogue releases (old crop names, fewer varieties, empty facts, shorter
// alternative names, other categories, retired varieties, fewer rules). The reconciliation
// services bring it up to the shipped file. Header-only and free of GoogleTest, so benchmarks
// can use it too.

#include "data/db/garden_database.h"
#include "data/reference/seed_file.h"
#include "data/services/catalogue/seed_loader.h"
#include "platform/asset_folder.h"
#include "support/seed_loader_access.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace vd::test {

// What the older catalogue changed, by the names the shipped file uses.
struct OlderCatalogueChanges {
    struct Rename {
        QString oldName;
        QString shippedName;
        bool stamped; // carries its catalogue id (renamed back by it), else matched by latin name
    };
    std::vector<Rename> renamedCrops;
    QStringList shippedCrops;          // every shipped crop name, in file order
    QStringList storedCrops;           // names of the crops the older catalogue held, in its order
    QStringList missingCrops;          // shipped crops the older catalogue lacks
    QStringList cropsMissingVarieties; // shipped names of crops with dropped varieties
    QStringList cropsWithEmptyFacts;   // shipped names of crops whose variety facts were emptied
    QStringList shortenedAka;          // shipped names of crops with fewer alternative names
    QStringList recategorised;         // shipped names of crops filed under another use
    QStringList retiredVarieties;      // "Crop / Variety" of stored varieties the shipped file dropped
    QStringList suffixedVarieties;     // "Crop / Variety" of varieties stored with an "(F1)" suffix
    QStringList cropsMissingRules;     // shipped names of crops that lack their last rule
    QStringList unstampedCrops;        // stored names of crops without a catalogue id
};

class OlderCatalogue {
public:
    static constexpr int kDefaultCropCount = 150;

    static QString shippedAssets() { return vd::AssetFolder::sourceFolder(); }

    static OrderedJson shippedTop() {
        ScopedAssetRoot root(shippedAssets());
        return seed_file::loadObject(QStringLiteral("assets/seed/crops.json"));
    }

    // The older "crops.json". `cropCount` crops are kept (every other shipped crop first, then
    // the ones between) and the drift applied to them; `changes` receives what was changed.
    static OrderedJson build(OlderCatalogueChanges* changes = nullptr, int cropCount = kDefaultCropCount) {
        const OrderedJson shipped = shippedTop();
        const OrderedJson& all = shipped.at("crops");
        std::vector<std::size_t> keep;
        for (std::size_t i = 0; i < all.size() && static_cast<int>(keep.size()) < cropCount; i += 2)
            keep.push_back(i);
        for (std::size_t i = 1; i < all.size() && static_cast<int>(keep.size()) < cropCount; i += 2)
            keep.push_back(i);
        std::sort(keep.begin(), keep.end());

        OlderCatalogueChanges local;
        OlderCatalogueChanges& out = changes ? *changes : local;
        out = {};
        std::vector<bool> kept(all.size(), false);
        for (std::size_t i : keep)
            kept[i] = true;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const QString name = text(all[i], "name");
            out.shippedCrops << name;
            if (!kept[i])
                out.missingCrops << name;
        }

        OrderedJson crops = OrderedJson::array();
        int position = 0;
        for (std::size_t i : keep) {
            OrderedJson entry = all[i];
            const QString name = text(entry, "name");
            const int n = position++;
            mutate(entry, name, n, out);
            out.storedCrops << text(entry, "name");
            crops.push_back(std::move(entry));
        }
        OrderedJson top = OrderedJson::object();
        top["catalog_version"] = 1;
        top["crops"] = std::move(crops);
        return top;
    }

    // Seeds `db` from the older catalogue (the first-run import of that file, then the catalogue
    // ids the older install had stamped). The asset root is left as it was.
    static OlderCatalogueChanges seed(GardenDatabase& db, int cropCount = kDefaultCropCount,
                                      const std::function<void(OrderedJson&)>& tweak = {}) {
        OlderCatalogueChanges changes;
        OrderedJson top = build(&changes, cropCount);
        if (tweak)
            tweak(top);
        seedFrom(db, top);
        return changes;
    }

    // Imports a crops file given whole, stamping each entry's "catalog_id" unless the entry carries
    // "_unstamped": true.
    static void seedFrom(GardenDatabase& db, const OrderedJson& top) {
        QTemporaryDir dir;
        if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("seed")))
            throw std::runtime_error("older catalogue: no temporary folder");
        QFile file(QDir(dir.path()).filePath(QStringLiteral("seed/crops.json")));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("older catalogue: cannot write crops.json");
        file.write(QByteArray::fromStdString(top.dump()));
        file.close();
        {
            ScopedAssetRoot root(dir.path());
            SeedLoaderTestAccess::seedCrops(SeedLoader(db));
        }
        db.transaction([&] {
            for (const auto& entry : top.at("crops")) {
                if (entry.value("_unstamped", false))
                    continue;
                const auto id = entry.find("catalog_id");
                if (id == entry.end() || !id->is_string())
                    continue;
                db.execute(QStringLiteral("UPDATE crops SET catalog_id = ? WHERE name = ?"),
                           {QString::fromStdString(id->get<std::string>()), text(entry, "name")});
            }
        });
    }

private:
    static QString text(const OrderedJson& object, const char* key) {
        return QString::fromStdString(object.at(key).get<std::string>());
    }

    // The drift of one kept crop; `n` is its position in the older file.
    static void mutate(OrderedJson& entry, const QString& shippedName, int n, OlderCatalogueChanges& out) {
        const bool stamped = n % 9 != 4;
        if (!stamped) {
            entry["_unstamped"] = true;
            out.unstampedCrops << shippedName;
        }
        // Old crop names: some stamped crops, and unstamped ones known by a latin name.
        if (n % 25 == 3 || n % 45 == 13) {
            const QString oldName = shippedName + QStringLiteral(" (old name)");
            entry["name"] = oldName.toStdString();
            out.renamedCrops.push_back({oldName, shippedName, stamped});
            if (!stamped)
                out.unstampedCrops.last() = oldName;
        }
        OrderedJson* varieties =
            entry.contains("varieties") && entry["varieties"].is_array() ? &entry["varieties"] : nullptr;
        if (varieties && n % 3 == 0 && varieties->size() >= 2) {
            varieties->erase(varieties->end() - 1);
            out.cropsMissingVarieties << shippedName;
        }
        if (n % 4 == 1) {
            if (entry.contains("default_variety") && entry["default_variety"].is_object())
                entry["default_variety"].erase("grow_facts");
            if (varieties)
                for (auto& v : *varieties) {
                    v.erase("days_to_maturity");
                    v.erase("days_to_maturity_max");
                    v.erase("grow_facts");
                }
            out.cropsWithEmptyFacts << shippedName;
        }
        if (const auto aka = entry.find("also_known_as");
            aka != entry.end() && aka->is_string() && n % 2 == 1) {
            const QStringList names = QString::fromStdString(aka->get<std::string>()).split(u',');
            if (names.size() >= 2) {
                entry["also_known_as"] = names.front().trimmed().toStdString();
                out.shortenedAka << shippedName;
            }
        }
        if (n % 10 == 7 || text(entry, "category") == QLatin1String("mushroom")) {
            const bool herb = text(entry, "category") == QLatin1String("herb");
            entry["category"] = herb ? "vegetable" : "herb";
            entry["is_perennial"] = !entry.value("is_perennial", false);
            out.recategorised << shippedName;
        }
        // Only shipped varieties take the suffix (the retired one below is no shipped name).
        if (varieties && n % 8 == 5 && !varieties->empty()) {
            OrderedJson& first = varieties->front();
            const QString suffixed = text(first, "name") + QStringLiteral(" (F1)");
            first["name"] = suffixed.toStdString();
            out.suffixedVarieties << text(entry, "name") + QStringLiteral(" / ") + suffixed;
        }
        if (n % 5 == 2) {
            const QString retired = QStringLiteral("Retired Selection %1").arg(n);
            if (!varieties) {
                entry["varieties"] = OrderedJson::array();
                varieties = &entry["varieties"];
            }
            varieties->push_back(OrderedJson{{"name", retired.toStdString()}, {"days_to_maturity", 70}});
            out.retiredVarieties << text(entry, "name") + QStringLiteral(" / ") + retired;
        }
        if (n % 7 == 6 && entry["rules"].size() >= 2) {
            entry["rules"].erase(entry["rules"].end() - 1);
            out.cropsMissingRules << shippedName;
        }
    }
};

// Points the asset root at the shipped catalogue for one scope.
class ShippedAssets : public ScopedAssetRoot {
public:
    ShippedAssets()
        : ScopedAssetRoot(OlderCatalogue::shippedAssets()) {}
};

} // namespace vd::test
