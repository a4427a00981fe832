/*
 * Counts each poll before calling the hook, so a hook can still change the answer to its own poll.
 */
#include "exchange/imports/ImportSink.h"

bool HeadlessImportSink::cancelRequested() {
    ++polls;
    if (onPoll) onPoll(polls);
    return cancelAtPoll > 0 && polls >= cancelAtPoll;
}

std::vector<QString> HeadlessImportSink::errorContents() const {
    std::vector<QString> out;
    out.reserve(errors.size());
    for (const ImportError& e : errors) out.push_back(e.content);
    return out;
}
