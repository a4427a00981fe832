/*
 * Turns a MeetInfo into the one comma-separated line of the report file and back. meetInfoLine and
 * parseMeetInfo walk through the fields in the same order, so a field added or moved in one must
 * change in the other and in kMeetInfoFields. meetInfoProblem stands apart: the writing functions
 * do not call it, so a caller runs it before writeMeetInfoFile. Reading hands out a MeetInfo only
 * when no check has failed; otherwise the result carries the message alone.
 */
#include "exchange/jpnsys/MeetInfoFile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cmath>

#include "common/IniFile.h"
#include "common/Messages.h"
#include "platform/text/NumericText.h"
#include "common/ProgramFolder.h"
#include "common/ShiftJisText.h"
#include "common/UnheldCharacterNotice.h"
#include "common/VbText.h"
#include "exchange/ExchangeText.h"
#include "platform/file/WholeFile.h"
#include "platform/profile/ProfileFile.h"
#include "platform/text/TextFieldWriter.h"
#include "platform/text/Cp932.h"
#include "platform/text/TextFileReader.h"
#include "shell/AppGlobals.h"

namespace {

const QString kFileWord = QStringLiteral("報告用データファイル'Games.Dat'");

// Full-width digits fail here, and so do a sign and an empty text.
bool allDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// A number as a line printed by the old runtime writes it: the place of the sign (a
// blank for a positive number), the digits and one blank.
QString printedNumber(int value) {
    // 1 gives " 1 " and -1 gives "-1 ". FieldReader::number trims the blanks off again when the
    // line is read back.
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(qAbs(value)) + u' ';
}

// An unchosen item (-1) becomes 0, the same code as その他, and could not be told from it when read
// back; meetInfoProblem refuses -1 for that reason before a save.
QString codeText(int code) { return QString::number(code < 0 ? 0 : code); }

// A text field of the file: trimmed, and never holding a comma or a line break.
QString textField(const QString& text) { return textfield::safe(vbTrim(text), textfield::Rule::NoQuote); }

QString notNumberProblem(int field) {
    return kFileWord + funMsgFormat1(QStringLiteral("の%項目目が数値ではありません。"), QString::number(field)) +
           QStringLiteral("\r\nご確認下さい。");
}

// Reads the fields in order, remembering the first that is not what it should be.
class FieldReader {
public:
    explicit FieldReader(QStringList fields) : m_fields(std::move(fields)) {}

    // A text field: its leading blanks skipped.
    QString text() { return vbLTrim(next()); }
    // A whole-number field: 0 when blank.
    int number() {
        // Taken before next() moves on, and counted from 1, because the message names the field by
        // this number.
        const int at = m_at + 1;
        const QString t = vbTrim(next());
        if (t.isEmpty()) return 0;
        const auto value = numericValue(t);
        // A number that toInt16Rounded gives no result for is reported in the same way as a text
        // that is no number.
        const auto whole = value ? toInt16Rounded(*value) : std::nullopt;
        if (!whole) fail(at);
        return whole.value_or(0);
    }
    // A temperature: none when blank.
    std::optional<double> temperature() {
        const int at = m_at + 1;
        const QString t = vbTrim(next());
        if (t.isEmpty()) return std::nullopt;
        const auto value = numericValue(t);
        if (!value) fail(at);
        return value;
    }
    int failedField() const { return m_failed; }

private:
    // Past the end the position still advances and the field is empty, so later field numbers stay
    // right.
    QString next() { return m_at < m_fields.size() ? m_fields[m_at++] : (++m_at, QString()); }
    void fail(int field) {
        // The first failure is kept. Reading carries on after it with 0 or no value, and the
        // caller asks failedField once at the end.
        if (m_failed == 0) m_failed = field;
    }
    QStringList m_fields;
    int m_at = 0;
    int m_failed = 0;
};

}  // namespace

QString meetInfoFileName(const QString& taikaiNo) { return taikaiNo + QStringLiteral("Games.Dat"); }

QString jpnsysDatabaseFolder() {
    QString folder;
    funINIRead(QStringLiteral("Path"), QStringLiteral("Database"), folder);
    return vbTrim(folder).isEmpty() ? gsAppPath : vbTrim(folder);
}

QString meetInfoFilePath() {
    return profile::resolveFileName(QDir(jpnsysDatabaseFolder()).filePath(meetInfoFileName(gsTaikaiNo)));
}

QString temperatureText(const std::optional<double>& value) {
    if (!value) return QString();
    // A half is rounded away from zero as it is written in decimals (-3.05 gives -3.1),
    // not as its binary value falls.
    constexpr double kNudge = 1e-9;
    // The nudge takes the sign of the value, so a half moves outward on either side of zero: 26.25
    // becomes 262.5, rounds to 263 and is written "26.3".
    double tenths = std::round(*value * 10.0 + (*value < 0 ? -kNudge : kNudge));
    // -0.04 rounds to negative zero, which compares equal to 0.0 and is replaced by the positive
    // one.
    if (tenths == 0.0) tenths = 0.0;  // no "-0.0"
    return QString::number(tenths / 10.0, 'f', 1);
}

std::optional<QString> meetInfoProblem(const MeetInfo& info) {
    const QString code = vbTrim(info.meetCode);
    // The two tests together demand exactly seven ASCII digits, since each of those is one byte.
    if (funByteLen(code) != 7 || !allDigits(code)) return QStringLiteral("大会コードを正しくセットして下さい。");
    if (info.course < 0) return QStringLiteral("使用水路を設定して下さい。");
    if (info.facility < 0) return QStringLiteral("会場施設を設定して下さい。");
    if (info.timingSide < 0) return QStringLiteral("計時ｻｲﾄﾞを設定して下さい。");
    if (info.timingSystem < 0) return QStringLiteral("計時ｼｽﾃﾑを設定して下さい。");
    const QString firstDay = vbTrim(info.firstDay);
    if (firstDay.isEmpty()) return QStringLiteral("開催年月日を設定して下さい。");
    // The calendar is checked along with the shape: 2023/02/30 is refused.
    if (!QDate::fromString(firstDay, QStringLiteral("yyyy/MM/dd")).isValid())
        return QStringLiteral("開催年月日　9999/99/99 の形式で入力して下さい。");
    const QString year = vbTrim(info.year);
    if (year.isEmpty()) return QStringLiteral("開催年度を設定して下さい。");
    if (year.size() != 4 || !allDigits(year)) return QStringLiteral("開催年度は西暦４桁で設定して下さい。");
    const QString days = vbTrim(info.days);
    if (days.isEmpty()) return QStringLiteral("大会日数を設定して下さい。");
    // allDigits has already ruled out a sign. A run of digits too long for an int makes toInt
    // return 0, which the lower limit catches.
    if (!allDigits(days) || days.toInt() < 1 || days.toInt() > kMeetInfoMostDays)
        return QStringLiteral("大会日数は１～１０日で設定して下さい。");
    if (info.name1.trimmed().isEmpty()) return QStringLiteral("大会名１を設定して下さい。");
    return std::nullopt;
}

namespace {

// The file's one line as written, without its CR LF.
QString meetInfoLine(const MeetInfo& info) {
    QStringList fields;
    fields << textField(info.meetCode) << codeText(info.course) << textField(info.name1) << textField(info.name2)
           << textField(info.venue) << textField(info.year) << textField(info.firstDay) << textField(info.days)
           << codeText(info.facility) << codeText(info.timingSide) << codeText(info.timingSystem);
    for (int k = 1; k <= kMeetInfoClasses; ++k) fields << textField(info.classNames[size_t(k)]);
    // All twenty rows are written, used or not: an empty one gives " 0 ,,,,", which keeps the
    // number of fields constant.
    for (const PoolConditionEntry& row : info.pool)
        fields << printedNumber(row.day) << textfield::safe(row.time, textfield::Rule::NoQuote)
               << temperatureText(row.water) << temperatureText(row.room);
    QString line;
    for (const QString& f : fields) line += f + u',';
    return line;
}

}  // namespace

// The CR LF comes from TextLineWriter::line; meetInfoLine ends with the comma of the last field.
QByteArray meetInfoBytes(const MeetInfo& info) { return TextLineWriter().line(meetInfoLine(info)); }

MeetInfoRead parseMeetInfo(const textfile::TextFile& file) {
    MeetInfoRead out;
    if (file.refused()) {
        out.problem = kFileWord + QStringLiteral("の") + textfile::encodingFaultText(file.encoding) + QStringLiteral("。");
        return out;
    }
    // An empty file counts as one empty line and goes on to the checks below. Lines after the
    // first are not looked at.
    const textfile::Line* first = file.lines.empty() ? nullptr : &file.lines.front();
    const QString line = first ? first->text : QString();
    if (first && first->badByte >= 0) {
        out.problem = kFileWord + QStringLiteral("の文字コードに誤りがあります。\r\nご確認下さい。");
        return out;
    }
    const QStringList fields = exchangeValues(line);
    // The fields are taken purely by position, so one too many or too few would shift everything
    // behind it. The count is therefore settled before the first field is read.
    if (fields.size() != kMeetInfoFields) {
        out.problem = kFileWord +
                      funMsgFormat2(QStringLiteral("の項目数が違います（%項目、%項目必要）。"), QString::number(fields.size()),
                                    QString::number(kMeetInfoFields)) +
                      QStringLiteral("\r\nご確認下さい。");
        return out;
    }
    // The count is known to be right here: 11 single fields, 99 class names and 20 rows of 4 make
    // 190, so the reader does not run past the end.
    FieldReader r(fields);
    MeetInfo info;
    info.meetCode = r.text();
    info.course = r.number();
    info.name1 = r.text();
    info.name2 = r.text();
    info.venue = r.text();
    info.year = r.text();
    info.firstDay = r.text();
    info.days = r.text();
    info.facility = r.number();
    info.timingSide = r.number();
    info.timingSystem = r.number();
    for (int k = 1; k <= kMeetInfoClasses; ++k) info.classNames[size_t(k)] = r.text();
    for (PoolConditionEntry& row : info.pool) {
        row.day = r.number();
        row.time = r.text();
        row.water = r.temperature();
        row.room = r.temperature();
    }
    // By now a failed field has put 0 or no value into info, so info must not be handed out.
    if (r.failedField() != 0) {
        out.problem = notNumberProblem(r.failedField());
        return out;
    }
    out.info = info;
    return out;
}

std::optional<QString> writeMeetInfoFile(const QString& path, const MeetInfo& info) {
    TextLineWriter lines;
    QString error;
    // On a failed write the function returns before the notice, so characters are reported just
    // for a file that was written.
    if (!writeWholeFile(path, lines.line(meetInfoLine(info)), &error)) return error;
    UnheldCharacterNotice notice;
    // describe needs the very writer that converted the line above; a fresh TextLineWriter would
    // have nothing to tell about it.
    UnheldCharacterNotice::note(UnheldCharacterNotice::describe(QFileInfo(path).fileName(), lines));
    return std::nullopt;
}

MeetInfoRead readMeetInfoFile(const QString& path) {
    const textfile::TextFile file = textfile::readTextFile(path);
    // This covers a file that could not be read at all and passes on the reader's own reason.
    // Encoding faults and wrong contents are left to parseMeetInfo.
    if (file.state != textfile::FileState::Read) {
        MeetInfoRead out;
        out.problem = kFileWord + QStringLiteral("を読み込めません。") + u'\r' + u'\n' + file.error;
        return out;
    }
    return parseMeetInfo(file);
}
