/*
 * Repeats a step until it succeeds, a retry is declined or the limit is reached.
 */
#include "sheets/PointSheetErrors.h"


#include "platform/db/DbError.h"

bool withPointRetry(const PointErrorContext& context, const std::function<void()>& step) {
    for (int attempt = 0;; ++attempt) {
        try {
            step();
            return true;
        } catch (const DbError& e) {
            // The error is answered first, so even the last failure is reported.
            if (!pointDbErrorRetry(e, context) || attempt >= kPointRetryLimit) return false;
        }
    }
}
