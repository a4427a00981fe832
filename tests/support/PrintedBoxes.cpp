/*
 * Prints each prompt and flushes it, so a later kill cannot lose it.
 */
#include "support/PrintedBoxes.h"

#include <cstdio>

int PrintedBoxes::show(const MsgBoxRequest& request) {
    std::printf("BOX %s\n", qPrintable(request.prompt));
    std::fflush(stdout);
    return m_answer ? *m_answer : request.defaultResult();
}
