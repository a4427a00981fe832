/*
 * Lists the qualification limits of the CLASS table for display and text output, and takes new
 * limit times in from a file. The two directions use different layouts: the output has one limit a
 * line in six columns, while the input has 21 fields a line, three keys followed by 18 times.
 * Reading only checks and collects; updateQualificationTimes writes the collected times
 * afterwards. A reading error leaves the times of earlier lines in the result, so the caller must
 * look at the error before using them.
 */
#include "sheets/QualificationClassTable.h"

#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Cp932.h"
#include "platform/text/TextFieldWriter.h"
#include "platform/text/TextFileReader.h"
#include "reports/ReportTextFile.h"
#include "meet/GameSetting.h"

namespace {

// A whole number as the file writes it ("2.5" counts as 2); nothing for a text that is
// not a number.
std::optional<qint16> keyNumber(const QString& field) {
    const QString t = field.trimmed();
    bool ok = false;
    const double value = t.toDouble(&ok);
    // The range is tested on the double, before funCInt makes a 16-bit number of the text.
    if (!ok || value < -32768 || value > 32767) return std::nullopt;
    return funCInt(t);
}

QString lineError(int line, const QString& what) {
    return QStringLiteral("ファイルの内容が正しくありません。（%1行目 %2）").arg(line).arg(what);
}

}  // namespace

std::vector<QStringList> qualificationRows() {
    std::vector<QStringList> rows;
    // The left joins keep a limit in the list even when its stroke or distance has no entry in
    // mt1100 or mt1200.
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT CLASS.*, mt1100.sKind, mt1200.sDis FROM (CLASS LEFT JOIN mt1100 ON CLASS.種目 = mt1100.iSort)"
                       " LEFT JOIN mt1200 ON CLASS.距離 = mt1200.iSort"
                       " ORDER BY CLASS.性別, CLASS.クラス年齢, CLASS.種目, CLASS.距離, CLASS.クラス DESC"),
        dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int sex = rs.value(QStringLiteral("性別")).toInt();
        const QString grade = vbCStr(rs.value(QStringLiteral("クラス")));
        // The six values stand in the order of the heading line in qualificationTextLines. A
        // one-digit grade gets a leading blank, " 5級" beside "10級", so that the grades line up.
        rows.push_back({sex == 1 ? QStringLiteral("男子") : sex == 2 ? QStringLiteral("女子") : sex == 3 ? QStringLiteral("混合") : QString(),
                        vbCStr(rs.value(QStringLiteral("クラス年齢"))), vbCStr(rs.value(QStringLiteral("sKind"))).trimmed(),
                        vbCStr(rs.value(QStringLiteral("sDis"))), grade.rightJustified(2).right(2) + QStringLiteral("級"),
                        vbCStr(rs.value(QStringLiteral("タイム")))});
    }
    return rows;
}

// Maps a time column of the input file to the stroke and distance codes of CLASS. Columns 1 to 6
// are stroke 1 with distances 2 to 7, columns 7 to 15 are strokes 2 to 4 with three distances
// each, and 16 to 18 are stroke 5. Column 11 gives stroke 2 + 4 / 3 = 3 and distance 2 + 4 % 3 =
// 3. Any other column leaves both at 0.
void subQRankEvent(int column, qint16& stroke, qint16& distance) {
    stroke = 0;
    distance = 0;
    if (column >= 1 && column <= 6) {
        stroke = 1;
        distance = qint16(column + 1);
    } else if (column >= 7 && column <= 15) {
        stroke = qint16(2 + (column - 7) / 3);
        distance = qint16(2 + (column - 7) % 3);
    } else if (column >= 16 && column <= 18) {
        stroke = 5;
        // The distances of stroke 5 skip code 4, so they come from a table and not from a formula.
        static const qint16 kMedley[] = {2, 3, 5};
        distance = kMedley[column - 16];
    }
}

QString qualificationFileName(const QDate& today) {
    return QStringLiteral("資格級設定_") + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt");
}

QStringList qualificationTextLines(const std::vector<QStringList>& rows, const GameSetting& gs) {
    QStringList lines;
    lines << QLatin1Char(',') + textfield::safe(vbTrim(gs.大会名1)) + QStringLiteral(",,") +
                 textfield::safe(vbTrim(gs.大会名2)) + QStringLiteral(",,") + textfield::safe(vbTrim(gs.開催地)) +
                 QLatin1Char(',');
    lines << QStringLiteral("資格級設定") << QString() << QStringLiteral("性別,クラス,種目,距離,級,タイム");
    for (const QStringList& row : rows) {
        lines << textfield::joined(row);
    }
    return lines;
}

// Stops at the first faulty line and reports it by number. The first line is no heading: once its
// field count is accepted, it is read as data like the rest.
QualificationFile readQualificationFile(const textfile::TextFile& file) {
    QualificationFile out;
    if (file.refused()) {
        out.error = textfile::encodingFaultMessage(file);
        return out;
    }
    for (const textfile::Line& read : file.lines) {
        const int lineNo = int(read.number);
        const QStringList fields = read.text.split(u',');
        // Tested before the bad-byte check, so a file of another kind is reported as a wrong
        // format and not as a damaged line. The first line needs exactly 21 fields; later lines
        // may have more.
        if (lineNo == 1 && fields.size() != 21) {
            out.wrongFormat = true;
            out.error = QStringLiteral("ファイル形式が違います。\rファイルの形式を確認してください。");
            return out;
        }
        if (read.badByte >= 0) {
            out.error = lineError(lineNo, textfile::badByteText(read.badByte));
            return out;
        }
        // Comes before the field count so that blank lines, which split into a single empty field,
        // are passed over and not refused.
        if (fields.value(0).trimmed().isEmpty()) continue;
        if (fields.size() < 21) {
            out.error = lineError(lineNo, QStringLiteral("項目数"));
            return out;
        }
        const std::optional<qint16> sex = keyNumber(fields[0]), ageClass = keyNumber(fields[1]), grade = keyNumber(fields[2]);
        if (!sex || !ageClass || !grade) {
            out.error = lineError(lineNo, QStringLiteral("性別・クラス・級"));
            return out;
        }
        for (int column = 1; column <= 18; ++column) {
            // The three keys take fields 0 to 2, so column 1 is field 3 and column 18 is field 20,
            // the last that the count check above guarantees.
            QString time = fields[column + 2].trimmed();
            if (time.isEmpty()) continue;  // an empty field leaves the limit as it is
            // 99:99.99 is accepted as it stands, without asking funTimeCheck.
            if (time != QStringLiteral("99:99.99") && funTimeCheck(time) != kTimeValid) {
                out.error = lineError(lineNo, QStringLiteral("タイム%1").arg(column));
                return out;
            }
            QualificationTime t{*sex, *ageClass, *grade, 0, 0, time};
            subQRankEvent(column, t.stroke, t.distance);
            out.times.push_back(t);
        }
    }
    // Nothing to update: the file held no line with a time.
    if (out.times.empty()) out.error = textfile::noDataMessage(file.fileName());
    return out;
}

// Only changes rows that exist: a limit without a row in CLASS adds nothing to the count, and no
// row is inserted. When a key comes twice, the later time stands and both updates are counted.
qint64 updateQualificationTimes(const std::vector<QualificationTime>& times) {
    Transaction transaction(gwsMain);
    qint64 changed = 0;
    for (const QualificationTime& t : times) {
        // The values follow the question marks of the statement, which puts the grade last, unlike
        // the field order of QualificationTime.
        gdbMain.Execute(QStringLiteral("UPDATE CLASS SET タイム = ? WHERE 性別 = ? AND クラス年齢 = ? AND 種目 = ?"
                                       " AND 距離 = ? AND クラス = ?"),
                        {t.time, t.sex, t.ageClass, t.stroke, t.distance, t.grade});
        changed += gdbMain.RecordsAffected();
    }
    // Commit is reached only after every update has run, so an error thrown midway skips it; with
    // no row changed there is nothing to commit.
    if (changed > 0) transaction.Commit();
    return changed;
}
