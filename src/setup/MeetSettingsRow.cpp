/*
 * Describes the columns of the meet-settings row in one ordered list and saves one group of them
 * at a time. The groups are consecutive stretches of that list, cut out by the column counts, so
 * list and counts have to change together. A screen gets its changed columns from
 * meetSettingsChanges and passes them to MeetSettingsWriter::Save, which checks that they belong
 * to the group, fits texts to their columns, and builds the row a GuardedSave then runs with the
 * writer's further marks and rows. Column names are matched in folded form throughout.
 */
#include "setup/MeetSettingsRow.h"

#include <stdexcept>

#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "meet/GameSetting.h"
#include "meet/BaselineRows.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/text/HeldText.h"

namespace {

// The byte limit matters for Text columns alone; the integer and yes/no helpers leave it 0, and
// storedForm does not look at it there.
MeetSettingsColumn text(const char16_t* name, int bytes, const char16_t* caption) {
    return {QString::fromUtf16(name), MeetSettingsColumn::Text, bytes, QString::fromUtf16(caption)};
}
MeetSettingsColumn integer(const char16_t* name, const char16_t* caption = u"") {
    return {QString::fromUtf16(name), MeetSettingsColumn::Integer, 0, QString::fromUtf16(caption)};
}
MeetSettingsColumn yesNo(const char16_t* name, const char16_t* caption) {
    return {QString::fromUtf16(name), MeetSettingsColumn::YesNo, 0, QString::fromUtf16(caption)};
}

constexpr qint16 kMeetSettingsMark = 1021;

// Lengths of the consecutive groups in meetSettingsColumns(), in its order. A column added to a
// group must raise that group's count, or the last column of each group from there on slips into
// the next one.
const int kTaikaiCount = 12;
const int kCourseCount = 6;
const int kPrintCount = 14;
const int kHanCount = 9;
const int kPointCount = 7;

// A value of `column` as it is stored: a text cut to its bytes, or to the length of the
// text the row held (`stored`) when that one is longer: the column held it.
QVariant storedForm(const QString& column, QVariant value, const QVariant& stored) {
    const MeetSettingsColumn* col = meetSettingsColumn(column);
    // Numbers, yes/no values, nulls and unknown columns pass through unchanged.
    if (col && col->kind == MeetSettingsColumn::Text && !value.isNull()) {
        const QString s = value.toString();
        // For a 50-byte column, a 60-byte text typed over a stored one of 40 bytes is cut to 50;
        // over a stored one of 56 bytes it keeps 56.
        const int room = HeldText(stored.toString(), col->bytes).roomBytes();
        if (funStrLenB(s) > room) value = funStrLeftB(s, room);
    }
    return value;
}

}  // namespace

const std::vector<MeetSettingsColumn>& meetSettingsColumns() {
    // Built once, on the first call, and constant afterwards, so the pointers meetSettingsColumn
    // returns into it stay valid.
    static const std::vector<MeetSettingsColumn> columns = [] {
        std::vector<MeetSettingsColumn> c{
            // Meet conditions.
            text(u"大会名1", 50, u"大会名１"), text(u"大会名2", 50, u"大会名２"), text(u"開催地", 50, u"開催地"),
            text(u"sKaijo", 50, u"会場"), text(u"始期間", 10, u"開始日"), text(u"終期間", 10, u"終了日"),
            text(u"基準日", 10, u"基準日"), text(u"備考", 200, u"備考欄"), yesNo(u"クラス分け", u"ｸﾗｽ有無"),
            integer(u"選手エントリーチェック", u"ｸﾗｽ別選手ｴﾝﾄﾘｰﾁｪｯｸ"), integer(u"選手使用所属", u"選手使用所属"),
            yesNo(u"bNew", u"新記録即時公認"),
            // Courses.
            integer(u"プール", u"プール"), integer(u"タッチ板", u"タッチ板"), integer(u"使用水路予選", u"予選使用水路"),
            integer(u"使用水路準決勝", u"準決勝使用水路"), integer(u"使用水路決勝", u"決勝使用水路"),
            integer(u"使用水路タイム決勝", u"ﾀｲﾑ決勝使用水路"),
            // Print conditions.
            integer(u"大会名印刷", u"大会名"), integer(u"備考欄", u"備考欄"),
            integer(u"プールコンディション", u"ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝ"), integer(u"印刷用競技番号", u"印刷用競技№"),
            integer(u"iStartListPrint", u"ｽﾀｰﾄﾘｽﾄ予選№"), integer(u"団体名", u"団体名"), integer(u"学校", u"学校"),
            integer(u"ラップ", u"ﾗｯﾌﾟ・ｺﾞｰﾙ"), integer(u"iUseDantai", u"使用加盟団体"), integer(u"iBaseAge", u"資格級判定"),
            integer(u"新記録上段", u"表示新記録上段"), text(u"新記録上段カナ", 2, u"表示新記録上段ｶﾅ"),
            integer(u"新記録下段", u"表示新記録下段"), text(u"新記録下段カナ", 2, u"表示新記録下段ｶﾅ"),
            // Seeding conditions.
            integer(u"iHan", u"班組方法"), integer(u"iHan1", u"優先順位"), integer(u"iHan2", u"組内優先"),
            integer(u"iHan3", u"開始組"), integer(u"組内最少人数", u"組内最低人数"), yesNo(u"bAve", u"数平均化"),
            yesNo(u"bMultiClass", u"複数ｸﾗｽ指定"), integer(u"iMultiClass2", u"複数ｸﾗｽ指定処理"),
            yesNo(u"bStartList", u"ｽﾀｰﾄﾘｽﾄ印刷"),
            // Point conditions.
            integer(u"FLDB", u"計算対象ｺｰﾄﾞ"), integer(u"FLDC", u"性別"), integer(u"FLDD", u"計算対象競技"),
            integer(u"FLDE", u"同順位処理"), integer(u"FLDF", u"有効桁数"), yesNo(u"P4Relay", u"リレーは４人とカウントする"),
            integer(u"iLMode1", u"クラス条件"),
            // Kept with the default row only.
            integer(u"iLMode2"), integer(u"iLSecond"), integer(u"iLSet"), integer(u"iLCount"),
        };
        return c;
    }();
    return columns;
}

// Gives nullptr for a name not in the list, so a caller with a name from elsewhere has to test the
// result, as storedForm does.
const MeetSettingsColumn* meetSettingsColumn(const QString& name) {
    const QString folded = foldIdentifier(name);
    for (const auto& c : meetSettingsColumns())
        if (foldIdentifier(c.name) == folded) return &c;
    return nullptr;
}

// Each group starts where the counts before it end: Point starts at 12 + 6 + 14 + 9 = 41 and takes
// the 7 columns 41 to 47. The four columns after that are in no group, so Save refuses them.
QStringList meetSettingsGroupColumns(MeetSettingsGroup group) {
    int first = 0;
    int count = kTaikaiCount;
    switch (group) {
    case MeetSettingsGroup::Taikai: break;
    case MeetSettingsGroup::Course: first = kTaikaiCount; count = kCourseCount; break;
    case MeetSettingsGroup::Print: first = kTaikaiCount + kCourseCount; count = kPrintCount; break;
    case MeetSettingsGroup::Han: first = kTaikaiCount + kCourseCount + kPrintCount; count = kHanCount; break;
    case MeetSettingsGroup::Point:
        first = kTaikaiCount + kCourseCount + kPrintCount + kHanCount;
        count = kPointCount;
        break;
    }
    QStringList names;
    for (int i = first; i < first + count; ++i) names << meetSettingsColumns()[size_t(i)].name;
    return names;
}

QString meetSettingsGroupName(MeetSettingsGroup group) {
    switch (group) {
    case MeetSettingsGroup::Taikai: return QStringLiteral("大会条件");
    case MeetSettingsGroup::Course: return QStringLiteral("ｺｰｽ条件");
    case MeetSettingsGroup::Print: return QStringLiteral("帳票条件");
    case MeetSettingsGroup::Han: return QStringLiteral("予選班組");
    case MeetSettingsGroup::Point: return QStringLiteral("ﾎﾟｲﾝﾄ条件");
    }
    return {};
}

QString missingMeetSettingsText(const QString& procedure) {
    return QStringLiteral("[") + procedure + QStringLiteral(":大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");
}

// Walks the shown columns: one that is only in `loaded` is not reported, and one missing from
// `loaded` is compared with a null value. The result carries the shown values, not the loaded
// ones.
QVariantMap meetSettingsChanges(const QVariantMap& loaded, const QVariantMap& shown) {
    QVariantMap changed;
    for (auto it = shown.begin(); it != shown.end(); ++it)
        if (!showsAlike(loaded.value(it.key()), it.value(), ShownAs::Value)) changed.insert(it.key(), it.value());
    return changed;
}

MeetSettingsWriter::MeetSettingsWriter(QString procedure) : m_procedure(std::move(procedure)) {}
MeetSettingsWriter::~MeetSettingsWriter() = default;

// Builds the row from every column of the group, not just the changed ones, then runs it together
// with the marks and rows already gathered in the writer. Whatever is to join the save must
// therefore be added before this call, as saveMeetConditions does. Returns true only when the
// guarded save reports Saved.
bool MeetSettingsWriter::Save(MeetSettingsGroup group, const GameSetting& loaded, const QVariantMap& changed) {
    const QStringList own = meetSettingsGroupColumns(group);
    QStringList ownFolded;
    for (const QString& name : own) ownFolded << foldIdentifier(name);
    QVariantMap changedByColumn;  // by folded name
    for (auto it = changed.begin(); it != changed.end(); ++it) {
        // A column of another group is a programming error: it throws before the GuardedSave is
        // created, and the DbError handler below does not catch it.
        if (!ownFolded.contains(foldIdentifier(it.key())))
            throw std::logic_error("a meet-settings writer wrote a column of another group");
        // Cutting the value here means the row is compared and written with the text the column
        // can hold, not the longer one typed.
        changedByColumn.insert(foldIdentifier(it.key()), storedForm(it.key(), it.value(), loaded.storedValue(it.key())));
    }

    // The first row: the group's columns, those the screen left as loaded kept as stored.
    SavedRow row;
    row.table = QStringLiteral("大会設定");
    row.name = meetSettingsGroupName(group);
    row.missingText = missingMeetSettingsText(m_procedure);
    QVariantList loadedValues;
    QVariantList shownValues;
    // Fields, loaded values and shown values are filled in step, so the same index means the same
    // column in all three. The caption lookup cannot give nullptr, since the names come from the
    // list it searches.
    for (const QString& name : own) {
        row.fields << SavedField{name, ShownAs::Value, meetSettingsColumn(name)->caption};
        const QVariant stored = loaded.storedValue(name);
        loadedValues << stored;
        // A column the screen did not change gets its stored value on both sides, so it shows no
        // difference between loaded and shown.
        shownValues << changedByColumn.value(foldIdentifier(name), stored);
    }
    row.loaded = loadedValues;
    row.shown = shownValues;

    m_save = std::make_unique<GuardedSave>();
    std::vector<qint16> marks{kMeetSettingsMark};
    marks.insert(marks.end(), m_marks.begin(), m_marks.end());
    m_save->holdMarks(marks);
    // The settings row goes in ahead of the further rows, and all of them share one GuardedSave so
    // that they succeed or fail together.
    m_save->add(row);
    for (const SavedRow& further : m_rows) m_save->add(further);
    if (m_also) m_save->after(m_also);
    try {
        return m_save->run() == GuardedSave::Saved;
    } catch (const DbError& e) {
        // A database error is shown under the caller's procedure name and becomes false, so
        // callers need no handler of their own for DbError.
        showTrappedError(m_procedure, e.number(), e.description());
        return false;
    }
}
