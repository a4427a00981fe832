#pragma once
// The database errors of the point sheets: lock, busy and update-conflict errors of
// the shared meet file answered with fixed messages, a retry of the one failed step
// when another terminal changed the data, and the general message otherwise.
//
//   if (!withPointRetry(kTotalsErrors, [&] { rows = readRows(...); })) return false;
#include <QString>

#include <functional>

#include "common/DbErrors.h"

using PointErrorContext = DbErrorContext;

inline const PointErrorContext kTotalsErrors{QStringLiteral("総合結果印刷"), QStringLiteral("(対象：SWPTOTデータ)")};
inline const PointErrorContext kDetailErrors{QStringLiteral("詳細結果印刷"), QStringLiteral("(対象：SWRSTNデータ)")};

// A step gives up after this many retries in a row.
inline constexpr int kPointRetryLimit = 20;

// Answers a database error of a step: true when the user chose to repeat the step.
inline bool pointDbErrorRetry(const DbError& error, const PointErrorContext& context) {
    return answerDbError(error, context);
}

// Runs the step, repeating it while it fails with an update conflict and the user
// asks for a retry. False (after the message) when the step was given up.
bool withPointRetry(const PointErrorContext& context, const std::function<void()>& step);
