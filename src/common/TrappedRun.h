#pragma once
// The common run of a job's body that traps a failure: an error that escapes the body is
// shown in the common error box under the procedure's name ("[funRpt010200:3021]…") and
// the run reports that it failed, so the caller stops there.
#include <QString>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/Messages.h"
#include "platform/db/DbError.h"

// A failure the operator has been shown already (a look-up that shows its own error box
// and gives nothing): the trapped run stops there without a second box.
struct ShownFailure {};

// The value of a look-up that shows its own failure; stops the trapped run when it gave
// nothing.
template <class T>
T shownValue(std::optional<T> value) {
    if (!value) throw ShownFailure{};
    return std::move(*value);
}

// Shows a read's error under its procedure's name and stops the caller as a failure
// already shown: for a read whose caller must not go on without it (the trapped run
// around it then ends without a second box).
[[noreturn]] inline void throwShown(const QString& procName, const DbError& e) {
    showTrappedError(procName, e.number(), e.description());
    throw ShownFailure{};
}

// Runs body. A body that returns nothing gives True when it ran through, False when it
// failed; a bool body gives its result, False when it failed; a page-count body (a number)
// gives its count, -1 when it failed.
template <class Body>
auto runTrapped(const QString& procName, Body&& body) {
    using Result = std::invoke_result_t<Body&>;
    static_assert(std::is_void_v<Result> || std::is_integral_v<Result>,
                  "a trapped body returns nothing, a bool or a page count");
    try {
        if constexpr (std::is_void_v<Result>) {
            body();
            return true;
        } else {
            return body();
        }
    } catch (const ShownFailure&) {
        // told already
    } catch (const DbError& e) {
        showTrappedError(procName, e.number(), e.description());
    } catch (const std::exception& e) {
        showTrappedError(procName, 0, QString::fromLocal8Bit(e.what()));
    }
    if constexpr (!std::is_void_v<Result> && !std::is_same_v<Result, bool>) {
        return Result(-1);
    } else {
        return false;
    }
}
