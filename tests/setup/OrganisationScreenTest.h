#pragma once
// What the tests of the organisation master screens share: a meet of two
// terminals, the stand-in main window, keys to the screen and the stored rows.
#include <QApplication>

#include "ScreenHost.h"
#include "TwoTerminalMeet.h"
#include "platform/db/MeetConnection.h"
#include "platform/grid/SpreadGrid.h"

using namespace gridtest;

template <class Screen>
class OrganisationScreenTest : public MeetTest {
protected:
    Screen* openScreen() {
        screen = host.open(new Screen);
        return screen;
    }
    SpreadGrid& grid() { return *screen->vasData; }

    void press(int key) {
        QTest::keyClick(grid().view(), Qt::Key(key));
        QApplication::processEvents();
    }

    // The rows of a query, each row's columns joined by "|".
    QStringList rows(const QString& sql) {
        QStringList out;
        Recordset rs = one().db().OpenRecordset(sql, dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (int i = 0; i < rs.FieldCount(); ++i) r << rs.Fields(i).Value().toString();
            out << r.join(QLatin1Char('|'));
        }
        return out;
    }

    QStringList gridRow(int row, int lastCol) {
        QStringList out;
        for (int c = 0; c <= lastCol; ++c) out << grid().text(c, row);
        return out;
    }

    int marksHeld() { return scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt(); }

    ScreenHost host;
    Screen* screen = nullptr;
};

inline const QString kSavedText = QStringLiteral("入力内容を保存しました");
inline const QString kUnloadText = QStringLiteral("内容が変更されています。保存しますか？");
