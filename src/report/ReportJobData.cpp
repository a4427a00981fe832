/*
 * Stores type-erased data in a stack of maps. Opening a scope pushes an empty map and closing it
 * pops the map with whatever was not taken, so scopes must close in reverse order of opening.
 */
#include "report/ReportJobData.h"

#include <map>
#include <vector>

namespace {

struct Kept {
    std::type_index type;
    std::shared_ptr<void> data;
};

// One level per open scope; the innermost job keeps and takes.
std::vector<std::map<QString, Kept>>& jobs() {
    static std::vector<std::map<QString, Kept>> open;
    return open;
}

}  // namespace

ReportJobScope::ReportJobScope() { jobs().emplace_back(); }

ReportJobScope::~ReportJobScope() { jobs().pop_back(); }

namespace reportjob {

void keep(const QString& key, std::type_index type, std::shared_ptr<void> data) {
    if (jobs().empty()) return;
    jobs().back().insert_or_assign(key, Kept{type, std::move(data)});
}

std::shared_ptr<void> take(const QString& key, std::type_index type) {
    if (jobs().empty()) return nullptr;
    auto& kept = jobs().back();
    const auto it = kept.find(key);
    // The type check is what makes the static cast in takeKept valid; on a mismatch the entry
    // stays.
    if (it == kept.end() || it->second.type != type) return nullptr;
    // Ownership moves to the caller and the entry goes, so a second take under the key gives null.
    std::shared_ptr<void> data = std::move(it->second.data);
    kept.erase(it);
    return data;
}

}  // namespace reportjob
