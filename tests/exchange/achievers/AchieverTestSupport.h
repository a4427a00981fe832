#pragma once
// What the tests of the standard-record achievers share: a meet with standards,
// events and results as the program stores them (times right-aligned in 8 characters
// and a blank, padded texts), the extraction run on it, and the staged rows written
// as short texts ("  101 131 1  1:02.34", a "特" at the end of a special-slot row).
#include <gtest/gtest.h>

#include <QStringList>

#include "exchange/ImportTestSupport.h"
#include "common/WorkDatabase.h"
#include "exchange/achievers/AchieverRun.h"
#include "platform/db/MeetConnection.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

class AchieverTest : public ::testing::Test {
protected:
    ~AchieverTest() override {
        if (gdbTemp.isOpen()) gdbTemp.Close();
    }

    // 新記録名称 of standard n.
    void standardName(int n, const QString& name) {
        meet.exec(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 = ?"), {100 * n});
        meet.insert(QStringLiteral("新記録名称"),
                    {{"記録区分番号", 100 * n}, {"記録名称番号", n}, {"記録名称", name}});
    }
    // A 新記録 row of standard n (with classes: of the class).
    void standard(int n, int sex, const QString& stroke, const QString& distance, const QVariant& time,
                  int classNo = 0) {
        meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 100 * n + classNo},
                                               {"記録名称番号", n},
                                               {"性別", sex},
                                               {"種目", stroke},
                                               {"距離", distance},
                                               {"記録", time}});
    }
    // An event; its UID.
    int event(int sex, const QString& stroke, const QString& distance, const QString& round = QStringLiteral("タイム決勝"),
              int classNo = 0) {
        meet.addEvent({.sex = sex, .stroke = stroke, .distance = distance, .round = round, .classNo = classNo});
        return meet.lastEventUid();
    }
    // A result of the event; more columns through `extra`.
    void result(int uid, int swimmer, const QVariant& goal, int status = 0, const QVariantMap& extra = {},
                QList<int> legs = {}, int classNo = 0) {
        QVariantMap values = extra;
        values.insert(QStringLiteral("事由入力ステータス"), status);
        meet.addLane({.uid = uid, .heat = 1, .lane = ++m_lane, .swimmer = swimmer, .classNo = classNo, .legs = legs,
                      .goal = goal, .extra = values});
    }

    AchieverRequest request(const AchieverOptions& options = {}) const {
        AchieverRequest r;
        r.options = options;
        return r;
    }

    // The staged rows of an extraction without staging or boxes.
    QStringList extract(const AchieverRequest& r) {
        m_extraction.emplace(extractAchievers(r, m_progress));
        return rowTexts(m_extraction->staging.rows());
    }
    QStringList notes() const { return m_extraction ? m_extraction->notes : QStringList(); }

    static QString rowText(const StagedRow& r) {
        return r.key + u' ' + r.kind.key() + u' ' + r.time + (r.special ? QStringLiteral(" 特") : QString());
    }
    static QStringList rowTexts(const std::vector<StagedRow>& rows) {
        QStringList out;
        for (const StagedRow& r : rows) out << rowText(r);
        return out;
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;

private:
    int m_lane = 0;
    SilentProgress m_progress;
    std::optional<Extraction> m_extraction;
};
