#pragma once
// Helper of the text tests: tables write a blank as ␣.
#include <QString>

namespace texttest {

// The text with every ␣ turned into a blank.
inline QString t(const char16_t* s) {
    return QString::fromUtf16(s).replace(u'␣', u' ');
}

}  // namespace texttest
