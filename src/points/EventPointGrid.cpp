#include "points/EventPointGrid.h"

#include "common/BodyNames.h"
#include "common/MsgBox.h"
#include "common/NumericText.h"
#include "common/ShiftJisText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "points/PointMessages.h"
#include "points/PointTables.h"
#include "points/PointValue.h"
#include "points/UnitCode.h"
#include "meet/WriteMarkHold.h"

namespace {

QString countColumn(int k) {
    return QStringLiteral("FLDNo%1").arg(k, 2, 10, QLatin1Char('0'));
}

// The WHERE clause of the view's rows and its values.
QString viewFilter(const PointGridView& view, QVariantList& values) {
    QString where = QStringLiteral(" WHERE FLDA = ? AND FLDB = ?");
    values << view.eventNo << view.key;
    if (view.mixed) {
        where += QStringLiteral(" AND FLDSex = ?");
        values << QString::number(view.viewSex);
    }
    if (view.classMixing && view.viewClass != 0) {
        where += QStringLiteral(" AND FLDD = ?");
        values << view.viewClass;
    }
    return where;
}

std::optional<qint32> countValue(const QString& text) {
    if (text.trimmed().isEmpty()) return 0;
    const auto v = wholeNumberValue(text);
    if (!v || *v < 0 || *v > 32767) return std::nullopt;
    return qint32(*v);
}

}  // namespace

QString PointGridView::sexText() const {
    if (mixed) return QString::number(viewSex);
    if (eventSex == 1 || eventSex == 2) return QString::number(eventSex);
    return QStringLiteral("0");
}

std::vector<PointGridLine> readEventPointLines(const PointGridView& view) {
    QVariantList values;
    const QString sql = QStringLiteral("SELECT * FROM SWRSTN") + viewFilter(view, values) +
                        QStringLiteral(" ORDER BY FLDE DESC");
    std::vector<PointGridLine> lines;
    Recordset rs = gdbMain.OpenRecordset(sql, values, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        PointGridLine line;
        line.unit = unitCodeText(rs.value(QStringLiteral("FLDC")).toString());
        const QVariant points = rs.value(QStringLiteral("FLDE"));
        line.points = points.isNull() ? QString(6, QLatin1Char(' ')) : funStrLeftB(points.toString(), 6);
        for (int k = 1; k <= 10; ++k) line.counts[size_t(k - 1)] = QString::number(rs.value(countColumn(k)).toInt());
        lines.push_back(line);
    }
    return lines;
}

QString funGetShozokuName(qint32 number) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 所属名 FROM 所属 WHERE 所属番号 = ?"), {number},
                                         dbOpenSnapshot);
    if (rs.RecordCount() != 1) return QString();
    return funMidB(rs.value(QStringLiteral("所属名")).toString(), 1, 20);
}

std::optional<QString> pointUnitName(qint16 countingCode, const QString& unit) {
    const qint32 number = funCLng(unit);
    const auto cut = [](const std::optional<QString>& name) -> std::optional<QString> {
        if (!name) return std::nullopt;
        return funMidB(*name, 1, 20);
    };
    switch (countingCode) {
    case kCountMemberBody: return cut(funGetKamei(number));
    case kCountAffiliation: return funGetShozokuName(number);
    case kCountRegionalBody: return cut(funGetDantai(number));
    case kCountSearchCode: return unit;
    default: return QString();
    }
}

CheckedUnit funCheckUnitCode(qint16 countingCode, const QString& typed, const std::vector<QString>& others) {
    CheckedUnit out;
    QString code = typed;
    bool duplicate = false;
    if (countingCode == kCountSearchCode) {
        for (const QString& other : others)
            if (!other.trimmed().isEmpty() && unitCodeText(other) == unitCodeText(typed)) duplicate = true;
    } else {
        const qint32 value = funStrToLng(typed);
        code = QString::number(value).rightJustified(unitFieldWidth(countingCode), QLatin1Char(' '));
        if (code.size() > unitFieldWidth(countingCode)) {
            out.refusal = QStringLiteral("データがありません。");
            return out;
        }
        for (const QString& other : others)
            if (!other.trimmed().isEmpty() && funCLng(other) == value) duplicate = true;
    }
    out.code = unitCodeText(code);
    if (duplicate) {
        out.refusal = QStringLiteral("同じコードが存在します。");
        return out;
    }
    const std::optional<QString> name = pointUnitName(countingCode, out.code);
    if (!name) {
        out.failed = true;
        return out;
    }
    out.name = *name;
    if (out.name.trimmed().isEmpty()) {
        out.name.clear();
        out.refusal = QStringLiteral("データがありません。");
    }
    return out;
}

QString checkPointLines(const std::vector<PointGridLine>& lines) {
    for (const PointGridLine& line : lines) {
        if (line.unit.trimmed().isEmpty()) continue;
        if (!typedPointTenths(line.points))
            return QStringLiteral("ポイントは0～9999.9で入力してください。（") + line.unit.trimmed() + QStringLiteral("）");
        for (const QString& count : line.counts)
            if (!countValue(count))
                return QStringLiteral("順位の人数は0～32767で入力してください。（") + line.unit.trimmed() +
                       QStringLiteral("）");
    }
    return QString();
}

bool saveEventPointLines(const PointGridView& view, const std::vector<PointGridLine>& lines, const QString& title) {
    const QString bad = checkPointLines(lines);
    if (!bad.isEmpty()) {
        MsgBox(bad, vbExclamation, title);
        return false;
    }
    WriteMarkHold hold({kPointMark});
    if (!hold.taken()) return false;
    try {
        Transaction tx(gwsMain);
        for (const PointGridLine& line : lines) {
            if (line.unit.trimmed().isEmpty()) continue;
            QVariantList values;
            // A row stored before in another filling of the code is the same unit.
            const QString sql = QStringLiteral("SELECT * FROM SWRSTN") + viewFilter(view, values) +
                                QStringLiteral(" AND RTRIM(FLDC) = RTRIM(?)");
            const QString unit = unitCodeText(line.unit);
            values << unit;
            Recordset rs = gdbMain.OpenRecordset(sql, values, dbOpenDynaset);
            // Placings beyond place 10 that the calculation counted stay with the row.
            qint32 beyondTen = 0;
            if (rs.Eof()) {
                rs.AddNew();
                rs.setValue(QStringLiteral("FLDA"), view.eventNo);
                rs.setValue(QStringLiteral("FLDB"), view.key);
                rs.setValue(QStringLiteral("FLDC"), unit);
                rs.setValue(QStringLiteral("FLDD"), view.classMixing ? view.viewClass : view.eventClass);
            } else {
                qint32 counted = 0;
                for (int k = 1; k <= 10; ++k) counted += rs.value(countColumn(k)).toInt();
                beyondTen = std::max(0, rs.value(QStringLiteral("FLDNyu")).toInt() - counted);
                rs.Edit();
            }
            const qint64 tenths = *typedPointTenths(line.points);
            const QString points = line.points.trimmed().isEmpty() ? QString() : funPointText(tenths);
            rs.setValue(QStringLiteral("FLDE"), points);
            rs.setValue(QStringLiteral("FLDSex"), view.sexText());
            rs.setValue(QStringLiteral("FLDRelay"), view.relay ? points : QString());
            qint32 sum = 0;
            for (int k = 1; k <= 10; ++k) {
                const qint32 c = *countValue(line.counts[size_t(k - 1)]);
                rs.setValue(countColumn(k), c);
                sum += c;
            }
            rs.setValue(QStringLiteral("FLDNyu"), sum + beyondTen);
            rs.Update();
            rs.Close();
        }
        tx.Commit();
        return true;
    } catch (const DbError& e) {
        showPointDbError(e, QStringLiteral("(対象：ポイント小計データ)"), title);
        return false;
    }
}
