#pragma once
// What a report read of the meet for one print job, handed from the job's counting
// pass to its drawing pass: the meet is read once per job, and both passes lay out
// the very same rows even when another terminal saves in between.
//
// A job (SubPrint, a preview's run of the report) opens a ReportJobScope around its
// passes. The counting pass keeps what it read under a key naming the report and its
// inputs; the drawing pass takes it back under the same key, or reads afresh when
// nothing was kept. Outside a scope nothing is kept.
#include <QString>

#include <memory>
#include <optional>
#include <typeindex>
#include <utility>

class ReportJobScope {
public:
    ReportJobScope();
    ~ReportJobScope();
    ReportJobScope(const ReportJobScope&) = delete;
    ReportJobScope& operator=(const ReportJobScope&) = delete;
};

namespace reportjob {

void keep(const QString& key, std::type_index type, std::shared_ptr<void> data);
std::shared_ptr<void> take(const QString& key, std::type_index type);

}  // namespace reportjob

// Keeps data for the drawing pass of the current job (nothing outside a job).
template <class T>
void keepForDrawing(const QString& key, T&& data) {
    using V = std::decay_t<T>;
    reportjob::keep(key, typeid(V), std::make_shared<V>(std::forward<T>(data)));
}

// Takes back what the counting pass of the current job kept under the key.
template <class T>
std::optional<T> takeKept(const QString& key) {
    std::shared_ptr<void> kept = reportjob::take(key, typeid(T));
    if (!kept) return std::nullopt;
    return std::move(*std::static_pointer_cast<T>(kept));
}
