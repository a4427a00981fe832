#include "setup/RecordValues.h"

#include "common/VbText.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

namespace {

const QString kSliceWhere = QStringLiteral(" WHERE 記録区分番号 = ? AND 記録名称番号 = ? AND 性別 = ?");

void deletePair(const RecordSlice& s, const QString& stroke, const QString& distance) {
    gdbMain.Execute(QStringLiteral("DELETE FROM 新記録") + kSliceWhere +
                        QStringLiteral(" AND RTrim(種目) = ? AND RTrim(距離) = ?"),
                    {s.group, s.kind, s.sex, vbRTrim(stroke), vbRTrim(distance)});
}

QVariant textOrNull(const QString& text) { return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed()); }

}  // namespace

RecordSlice recordSlice(RecordFamily family, int cls, int kind, int sex) {
    switch (family) {
    case RecordFamily::Standards: return {100 * kind + cls, kind, sex};
    case RecordFamily::EntryLimits: return {1000 + cls, 0, sex};
    case RecordFamily::Records: break;
    }
    return {cls, kind, sex};
}

std::vector<RecordValueRow> loadRecordSlice(const RecordSlice& slice) {
    std::vector<RecordValueRow> out;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 新記録.* FROM (新記録 LEFT JOIN mt1100 ON RTrim(新記録.種目) = RTrim(mt1100.sKind)) "
                       "LEFT JOIN mt1200 ON RTrim(新記録.距離) = RTrim(mt1200.sDis)") +
            kSliceWhere + QStringLiteral(" ORDER BY mt1100.iSort, mt1200.iSort"),
        {slice.group, slice.kind, slice.sex}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        RecordValueRow r;
        auto text = [&rs](const char16_t* col) { return rs.value(QString::fromUtf16(col)).toString(); };
        r.種目 = vbRTrim(text(u"種目"));
        r.距離 = vbRTrim(text(u"距離"));
        r.記録 = text(u"記録").replace(QLatin1Char('#'), QLatin1Char('0'));
        r.日付 = text(u"日付");
        r.記録保持者 = text(u"記録保持者");
        r.所属 = text(u"所属");
        r.会場 = text(u"会場");
        r.loaded種目 = r.種目;
        r.loaded距離 = r.距離;
        out.push_back(r);
    }
    return out;
}

void writeRecordSlice(RecordFamily family, const RecordSlice& slice, const std::vector<RecordValueRow>& rows) {
    // What leaves the table goes first, so that a row written below is never
    // deleted again by a deleted row or an old pair with the same stroke and distance.
    for (const RecordValueRow& r : rows) {
        if (r.deleted) {
            if (r.wasLoaded()) deletePair(slice, r.loaded種目, r.loaded距離);
        } else if (r.wasLoaded() && (vbRTrim(r.loaded種目) != vbRTrim(r.種目) || vbRTrim(r.loaded距離) != vbRTrim(r.距離))) {
            deletePair(slice, r.loaded種目, r.loaded距離);
        }
    }
    for (const RecordValueRow& r : rows) {
        if (r.deleted) continue;
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 新記録") + kSliceWhere +
                                                 QStringLiteral(" AND RTrim(種目) = ? AND RTrim(距離) = ?"),
                                             {slice.group, slice.kind, slice.sex, vbRTrim(r.種目), vbRTrim(r.距離)},
                                             dbOpenDynaset);
        if (rs.Eof()) {
            rs.AddNew();
            rs.setValue(QStringLiteral("記録区分番号"), slice.group);
            rs.setValue(QStringLiteral("記録名称番号"), slice.kind);
            rs.setValue(QStringLiteral("性別"), slice.sex);
            rs.setValue(QStringLiteral("種目"), vbRTrim(r.種目));
            rs.setValue(QStringLiteral("距離"), vbRTrim(r.距離));
        } else {
            rs.Edit();
        }
        rs.setValue(QStringLiteral("記録"), r.記録);
        if (family == RecordFamily::Records) {
            rs.setValue(QStringLiteral("日付"), r.日付);
            rs.setValue(QStringLiteral("記録保持者"), r.記録保持者);
            rs.setValue(QStringLiteral("所属"), r.所属);
            rs.setValue(QStringLiteral("会場"), r.会場);
        } else if (family == RecordFamily::EntryLimits) {
            rs.setValue(QStringLiteral("日付"), textOrNull(r.日付));  // empty: no count check
            rs.setValue(QStringLiteral("記録保持者"), r.記録保持者 == u"1" ? QStringLiteral("1") : QStringLiteral("0"));
        }
        rs.Update();
    }
}
