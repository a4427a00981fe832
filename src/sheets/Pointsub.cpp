/*
 * Supplies the look-ups and text rules that the point sheets build on. Unit names and class
 * choices are read from the meet database through gdbMain, while captions, ranks, event codes and
 * point texts are worked out from the arguments alone. rankColumn feeds on texts such as pointText
 * makes, so points that look equal at one decimal share a rank. Class texts start with a
 * two-character code, which pointClassCode cuts off again.
 */
#include "sheets/Pointsub.h"

#include <QVariant>

#include <array>

#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

UnitCaptions subUnitCaptionSet(int countCode, const UnitCaptions& current) {
    switch (countCode) {
    case 1: return {QStringLiteral("加盟団体番号"), QStringLiteral("加盟団体名")};
    case 2: return {QStringLiteral("所属Ｎｏ．"), QStringLiteral("所属名")};
    case 3: return {QStringLiteral("団体番号"), QStringLiteral("団体名")};
    case 4: return {QStringLiteral("検索コード"), QStringLiteral("検索コード")};
    default: return current;
    }
}

QString subGetUnitName(const QString& calcKey, const QString& unitCode) {
    // The first digit of the key picks the master table and the second must be 1 to 3; another key
    // ends here or in the switch, before a query is made.
    if (calcKey.size() != 2 || calcKey[1] < u'1' || calcKey[1] > u'3') return QString();
    const QString code = unitCode.trimmed();
    QString sql;
    QVariant param;
    bool numeric = false;
    const qint32 number = code.toInt(&numeric);
    switch (calcKey[0].unicode()) {
    case u'1': sql = QStringLiteral("SELECT 加盟団体名称 FROM 加盟団体 WHERE 加盟団体番号 = ?"); break;
    case u'2': sql = QStringLiteral("SELECT 所属名 FROM 所属 WHERE 所属番号 = ?"); break;
    case u'3': sql = QStringLiteral("SELECT 団体名 FROM 団体 WHERE 団体番号 = ?"); break;
    case u'4': sql = QStringLiteral("SELECT 検索コード FROM 選手マスター WHERE 検索コード = ?"); break;
    default: return QString();
    }
    // Search codes are compared as text. The other three tables are asked by number, so "0012"
    // finds unit 12, and a code that is not a whole number gives an empty name without a query.
    if (calcKey[0] == u'4') {
        if (code.isEmpty()) return QString();
        param = code;
    } else {
        if (!numeric) return QString();
        param = number;
    }
    Recordset rs = gdbMain.OpenRecordset(sql, {param}, dbOpenSnapshot);
    if (rs.Eof()) return QString();
    return rs.Fields(0).Value().toString();
}

// Walks neighbouring pairs, so equal values must already stand together. Each pass writes one
// rank, or two when a pair ties. For 10, 10, 8 the tie writes 1, the change after it sets the rank
// to 3, and the result is 1, 3; rankColumn puts the first 1 in front.
QStringList subRankList(const QStringList& values) {
    QStringList out;
    auto missing = [&](qsizetype i) { return i >= values.size() || values[i].isEmpty(); };
    auto same = [&](qsizetype a, qsizetype b) { return values[a].compare(values[b], Qt::CaseInsensitive) == 0; };
    int rank = 1;
    bool tieSeen = false;
    qsizetype i = 0;
    while (!missing(i + 1)) {
        if (!same(i + 1, i)) {
            // out lacks the first entry, so the entry about to be written stands at position
            // out.size() + 2. Before the first tie, counting up by one gives the same number.
            rank = tieSeen ? int(out.size()) + 2 : rank + 1;
            out << QString::number(rank);
            i += 1;
            continue;
        }
        out << QString::number(rank);
        if (missing(i + 2)) break;
        // When the third entry equals the pair, the rank stays as it is: 10, 10, 10, 8 gives 1, 1,
        // 4 here.
        if (!same(i + 2, i + 1)) rank = int(out.size()) + 2;
        tieSeen = true;
        out << QString::number(rank);
        i += 2;
    }
    return out;
}

QStringList rankColumn(const QStringList& values) {
    // An empty first entry means that nothing can be ranked, so not even the leading "1" is given.
    if (values.isEmpty() || values.first().isEmpty()) return {};
    return QStringList{QStringLiteral("1")} + subRankList(values);
}

namespace {

const std::array<QString, 7> kStrokes = {QStringLiteral("自由形"),   QStringLiteral("背泳ぎ"),
                                         QStringLiteral("平泳ぎ"),   QStringLiteral("バタフライ"),
                                         QStringLiteral("個人メドレー"), QStringLiteral("リレー"),
                                         QStringLiteral("メドレーリレー")};
const std::array<QString, 8> kDistances = {QStringLiteral("25"),  QStringLiteral("50"),  QStringLiteral("100"),
                                           QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("400"),
                                           QStringLiteral("800"), QStringLiteral("1500")};

}  // namespace

std::optional<int> subEventColCode(const QString& stroke, const QString& distance) {
    const QString s = stroke.trimmed(), d = distance.trimmed();
    for (size_t t = 0; t < kStrokes.size(); ++t) {
        if (s != kStrokes[t]) continue;
        // The table positions make the code: 平泳ぎ is the third stroke and 100 the third distance,
        // so "100m" gives 33. The order of both tables therefore fixes the codes, and
        // subEventColTitle reads them back from the same tables.
        for (size_t u = 0; u < kDistances.size(); ++u)
            if (d == kDistances[u] + QStringLiteral("m")) return int((t + 1) * 10 + u + 1);
    }
    return std::nullopt;
}

std::optional<QString> subEventColTitle(int code) {
    const int tens = code / 10, units = code % 10;
    // Checked before the tables are indexed: codes such as 19 or 20 have no distance entry.
    if (tens < 1 || tens > 7 || units < 1 || units > 8) return std::nullopt;
    QStringList lines;
    for (QChar c : kStrokes[size_t(tens - 1)]) lines << (c == QChar(0x30FC) ? QStringLiteral("|") : QString(c));
    lines << QStringLiteral(" ") << kDistances[size_t(units - 1)] << QStringLiteral("m");
    return lines.join(QStringLiteral("\r\n"));
}

std::vector<ClassChoice> pointClassChoices() {
    std::vector<ClassChoice> out{{QStringLiteral("00  総合"), 0}};
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"), QVariantList{},
                                         dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int number = rs.value(QStringLiteral("番号")).toInt();
        // Numbers 1 to 9 are padded so that the code fills the two characters that pointClassCode
        // takes and pointPrintHeader skips.
        const QString code = number >= 1 && number <= 9 ? QStringLiteral("0%1").arg(number) : QString::number(number);
        out.push_back({code + QStringLiteral("  ") + rs.value(QStringLiteral("クラス名称")).toString(), number});
    }
    return out;
}

QString pointClassCode(const QString& comboText) { return comboText.left(2); }

QString pointText(const QVariant& stored) {
    const std::optional<double> v = pointValue(stored.toString());
    return v ? QString::number(*v, 'f', 1) : QString();
}

std::optional<double> pointValue(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}
