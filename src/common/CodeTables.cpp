#include "common/CodeTables.h"

#include <array>
#include <cmath>
#include <limits>

#include "common/Messages.h"
#include "common/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"

namespace {

// ---- Fixed labels ----

struct Label {
    int code;
    const char16_t* text;
};

const std::array<Label, 3> kSexLabels = {{{1, u"男子"}, {2, u"女子"}, {3, u"混合"}}};
const std::array<Label, 3> kSideLabels = {{{0, u"なし"}, {1, u"A面"}, {2, u"B面"}}};
const std::array<Label, 3> kHalfDayLabels = {{{0, u"なし"}, {1, u"午前"}, {2, u"午後"}}};

const std::array<Label, 3>* labelsOf(const QString& kind) {
    if (kind == u"性別") return &kSexLabels;
    if (kind == u"競技面") return &kSideLabels;
    if (kind == u"午前午後") return &kHalfDayLabels;
    return nullptr;
}

// ---- Fixed-width names of the exchange files ----

struct PackedNames {
    int width;   // bytes of one name
    int count;   // codes 1..count
    const char16_t* packed;
};

// Kinds 1 and 2 fill their names with full-width blanks, the others are exact.
const PackedNames* packedNamesOf(int kind) {
    static const PackedNames kRound{10, 6,
                                    u"予選　　　タイム決勝Ｂ決勝　　Ａ決勝　　決勝　　　スイムオフ"};
    static const PackedNames kStroke{
        14, 7,
        u"自由形　　　　背泳ぎ　　　　平泳ぎ　　　　バタフライ　　個人メドレー　リレー　　　　メドレーリレー"};
    static const PackedNames kSex{4, 3, u"男子女子混合"};
    static const PackedNames kSchool{4, 6, u"学童中学高校大学一般高専"};
    static const PackedNames kSchool6{4, 6, u"小学中学高校大学一般高専"};
    switch (kind) {
    case 1: return &kRound;
    case 2: return &kStroke;
    case 3: return &kSex;
    case 5: return &kSchool;
    case 6: return &kSchool6;
    default: return nullptr;
    }
}

const char16_t kDistances[] = u"  25  50 100 200 400 8001500 300";

// The part of a "code:label" item before the first colon as a 32-bit integer (rounded
// as the old conversion did); nothing when it is not a number or does not fit.
std::optional<qint32> comboCode(const QString& item) {
    const QString part = item.section(u':', 0, 0);
    const std::optional<double> value = numericValue(part);
    if (!value) return std::nullopt;
    return toInt32Rounded(*value);
}

}  // namespace

QString funMojiOut(const QString& kind, const QVariant& code) {
    if (isNullValue(code) || isBlankText(vbCStr(code))) return QString();
    const auto* labels = labelsOf(kind);
    if (!labels) return QString();
    const std::optional<double> number = numericValue(vbCStr(code));
    if (!number) return QString();
    for (const Label& label : *labels)
        if (*number == label.code) return QString::fromUtf16(label.text);
    return QString();
}

QString funCodeName(qint16 kind, qint16 code) {
    if (kind == 4) {
        if (code < 1 || code > 8) return QStringLiteral("    m");
        return QString::fromUtf16(kDistances).mid((code - 1) * 4, 4) + u'm';
    }
    const PackedNames* names = packedNamesOf(kind);
    if (!names) return QString();
    if (code < 1 || code > names->count) return vbSpace(names->width);
    return funMidB(QString::fromUtf16(names->packed), (code - 1) * names->width + 1, names->width);
}
