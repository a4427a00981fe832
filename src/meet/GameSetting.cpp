/*
 * Loads one meet's settings into a GameSetting the caller owns. funGetGameSetting reads the first
 * row of 大会設定, keeps its raw values in `stored`, then converts column after column through
 * SettingsRow. The calculation key, lane counts and lap length are derived from that same row, so
 * each is computed after the fields it depends on. The rows of レーンボックス are read last and folded
 * into two ten-character strings by subLaneBoxStrings.
 */
#include "meet/GameSetting.h"

#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/MeetConnection.h"

// The arguments do not follow the order of the round codes: semiFinals comes last but fills
// element 6. With 8, 10, 7, 9 the elements 1 to 7 become 8, 10, 7, 7, 7, 9, 7.
void subSetLaneCounts(GameSetting& gs, qint16 heats, qint16 timedFinals, qint16 finals,
                      qint16 semiFinals) {
    gs.iLaneCount[1] = heats;        // 予選
    gs.iLaneCount[2] = timedFinals;  // タイム決勝
    gs.iLaneCount[3] = finals;       // 決勝
    gs.iLaneCount[4] = finals;       // Ｂ決勝
    gs.iLaneCount[5] = finals;       // スイムオフ
    gs.iLaneCount[6] = semiFinals;   // 準決勝
    gs.iLaneCount[7] = finals;       // Ａ決勝
}

qint16 funLapLength(qint16 touchPad) {
    switch (touchPad) {
    case 1:
    case 4: return 50;
    case 2: return 100;
    default: return 25;
    }
}

// Nothing separates the two numbers, so the key is unambiguous only while both have one digit: 1
// and 23 would give the same "123" as 12 and 3.
QString funCalcKey(qint16 fldb, qint16 fldd) {
    return QString::number(fldb) + QString::number(fldd);
}

namespace {

// The last digit of the box number's decimal text; a Null box counts 0.
QChar boxDigit(const QVariant& box) {
    // Trimmed so that a trailing blank is not taken for the last digit; a blank text falls back to
    // 0 like a Null.
    const QString text = isNullValue(box) ? QStringLiteral("0") : vbTrim(vbCStr(box));
    return text.isEmpty() ? u'0' : text.back();
}

// Text is judged after trimming: blank, "0" and "False" in any case are off, and any other text is
// on, "-1" included. Other types go by toBool, where any non-zero number is on.
bool flagSet(const QVariant& flag) {
    if (isNullValue(flag)) return false;
    if (flag.typeId() == QMetaType::QString) {
        const QString text = vbTrim(flag.toString());
        return !text.isEmpty() && text != u"0" && text.compare(u"False", Qt::CaseInsensitive) != 0;
    }
    return flag.toBool();
}

}  // namespace

void subLaneBoxStrings(const std::vector<LaneBoxRow>& rows, QString& laneBox, QString& laneUse) {
    QString box;
    QString use;
    // One character is added per lane on either branch, so lane n is at index n - 1 of both
    // strings. A row for lane 3 with box 12 and a Null flag puts "2" and "0" at index 2.
    for (int lane = 1; lane <= 10; ++lane) {
        const LaneBoxRow* found = nullptr;
        // The rows may come in any order, since each lane searches them from the start.
        for (const LaneBoxRow& row : rows) {
            if (!isNullValue(row.番号) && row.番号.toInt() == lane) {
                found = &row;
                break;
            }
        }
        if (found) {
            box += boxDigit(found->レーンボックス);
            use += flagSet(found->班組使用水路) ? u'1' : u'0';
        } else {
            // The remainder keeps lane 10 to one character, "0"; two characters here would break
            // the match between position and lane.
            box += QString::number(lane % 10);
            use += u'1';
        }
    }
    laneBox = box;
    laneUse = use;
}

// ---- Loading ----

QVariant GameSetting::storedValue(const QString& column) const { return stored.value(foldIdentifier(column)); }

namespace {

// Holds only a reference to the recordset and reads its current row, so it must not be used once
// that recordset is closed or moved.
class SettingsRow {
public:
    explicit SettingsRow(const Recordset& rs) : m_rs(rs) {}
    QString text(const char16_t* column, int width) const {
        // The third argument is a width for text (kind 2) but a default for a number (kind 1).
        return funFieldValue(value(column), 2, width).toString();
    }
    qint16 number(const char16_t* column, int defaultValue) const {
        return funFieldValue(value(column), 1, defaultValue).value<qint16>();
    }
    // A Yes/No column; Null or an empty text reads as False.
    bool yesNo(const char16_t* column) const {
        const QVariant v = value(column);
        if (isNullValue(v)) return false;
        if (v.typeId() == QMetaType::QString) {
            const QString text = vbTrim(v.toString());
            if (text.isEmpty() || text == u"0" || text.compare(u"False", Qt::CaseInsensitive) == 0) return false;
            return true;
        }
        return v.toBool();
    }

private:
    QVariant value(const char16_t* column) const { return m_rs.value(QString::fromUtf16(column)); }
    const Recordset& m_rs;
};

}  // namespace

bool funGetGameSetting(GameSetting& gs) {
    return runTrapped(QStringLiteral("funGetGameSetting"), [&]() -> bool {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenSnapshot, dbReadOnly);
        // Tested before the first assignment to gs, which is why a missing row leaves the caller's
        // values alone.
        if (rs.Eof()) {
            MsgBox(QStringLiteral("[funGetGameSetting:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"),
                   vbCritical);
            return false;
        }
        const SettingsRow row(rs);
        // Emptied first so that no column of an earlier load survives in a reused gs. The values
        // go in unconverted, so defaults and fallbacks applied below do not show in them.
        gs.stored.clear();
        for (int i = 0; i < rs.FieldCount(); ++i) gs.stored.insert(foldIdentifier(rs.Fields(i).Name()), rs.Fields(i).Value());
        gs.大会名1 = row.text(u"大会名1", 50);
        gs.大会名2 = row.text(u"大会名2", 50);
        gs.開催地 = row.text(u"開催地", 50);
        gs.始期間 = row.text(u"始期間", 10);
        gs.基準日 = row.text(u"基準日", 10);
        // 始期間 has to be read before this line; when both are blank, 基準日 stays blank.
        if (isBlankText(gs.基準日)) gs.基準日 = gs.始期間;
        gs.終期間 = row.text(u"終期間", 10);
        gs.備考 = row.text(u"備考", 200);
        gs.sKaijo = row.text(u"sKaijo", 50);
        gs.クラス分け = row.yesNo(u"クラス分け");
        gs.プール = row.number(u"プール", 1);
        gs.タッチ板 = row.number(u"タッチ板", 1);
        gs.組内最少人数 = row.number(u"組内最少人数", 3);
        gs.選手使用所属 = row.number(u"選手使用所属", 1);
        gs.選手エントリーチェック = row.number(u"選手エントリーチェック", 1);
        gs.大会名印刷 = row.number(u"大会名印刷", 1);
        gs.備考欄 = row.number(u"備考欄", 1);
        gs.プールコンディション = row.number(u"プールコンディション", 1);
        gs.新記録上段 = row.number(u"新記録上段", 0);
        gs.新記録下段 = row.number(u"新記録下段", 0);
        gs.団体名 = row.number(u"団体名", 1);
        gs.学校 = row.number(u"学校", 1);
        gs.ラップ = row.number(u"ラップ", 1);
        gs.印刷用競技番号 = row.number(u"印刷用競技番号", 1);
        gs.bNew = row.yesNo(u"bNew");
        gs.iUseDantai = row.number(u"iUseDantai", 1);
        gs.FLDB = row.number(u"FLDB", 1);
        gs.FLDC = row.number(u"FLDC", 1);
        gs.FLDD = row.number(u"FLDD", 1);
        gs.FLDE = row.number(u"FLDE", 1);
        gs.FLDF = row.number(u"FLDF", 1);
        gs.sCalcKey = funCalcKey(gs.FLDB, gs.FLDD);
        gs.iLMode1 = row.number(u"iLMode1", 1);
        gs.iStartListPrint = row.number(u"iStartListPrint", 1);
        gs.bMultiClass = row.yesNo(u"bMultiClass");
        gs.iMultiClass2 = row.number(u"iMultiClass2", 1);
        gs.bAve = row.yesNo(u"bAve");
        gs.bStartList = row.yesNo(u"bStartlist");
        gs.iHan = row.number(u"iHan", 1);
        gs.iHan1 = row.number(u"iHan1", 1);
        gs.iHan2 = row.number(u"iHan2", 1);
        gs.iHan3 = row.number(u"iHan3", 1);
        gs.P4Relay = row.yesNo(u"P4Relay");
        gs.iBaseAge = row.number(u"iBaseAge", 1);
        // A lane count that is not set reads as a new meet's.
        subSetLaneCounts(gs, row.number(u"使用水路予選", kNewMeetLaneCount),
                         row.number(u"使用水路タイム決勝", kNewMeetLaneCount),
                         row.number(u"使用水路決勝", kNewMeetLaneCount),
                         row.number(u"使用水路準決勝", kNewMeetLaneCount));
        gs.iLapLength = funLapLength(gs.タッチ板);
        // Closed only now because every read through `row` above goes to this recordset.
        rs.Close();

        // Without an ORDER BY, the database's own order decides which of two rows with the same 番号
        // counts. An empty table is no error: it gives "1234567890" for the boxes and ten "1" for
        // the use.
        Recordset lanes = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM レーンボックス"), dbOpenSnapshot);
        std::vector<LaneBoxRow> rows;
        for (; !lanes.Eof(); lanes.MoveNext())
            rows.push_back({lanes.value(QStringLiteral("番号")), lanes.value(QStringLiteral("レーンボックス")),
                            lanes.value(QStringLiteral("班組使用水路"))});
        lanes.Close();
        subLaneBoxStrings(rows, gs.sLaneBox, gs.sLaneUse);
        return true;
    });
}
