#pragma once
// The basic-data files: the master data of a meet carried to another meet, one file per
// table, written by the basic-data export and read back by the basic-data import. The
// seven kinds of the screen's check boxes, their files, the columns each file carries
// by position with the names its first line gives them, and the texts the screen shows
// for each kind.
//
// Every file: CP932, CR LF after every line; line 1 the header names joined by commas;
// then one line per row of the table, each value followed by a comma; numbers in
// decimal digits, Yes/No as "True"/"False", texts as stored (a comma in a text written
// "，"), Null as nothing (five columns of R5Sensyu.txt as 0).
#include <QString>
#include <vector>

struct BasicColumn {
    QString header;  // as line 1 names it
    QString column;  // the table's column
    bool zeroWhenNull = false;  // written 0 when Null
    bool required = false;      // the import refuses a line without it (a key)
    bool zeroWhenEmpty = false; // the import stores 0 for an empty value
    bool zeroUnlessNumber = false;  // the import stores 0 for a value that is no number
    bool swimmer = false;       // a swimmer's number: the import refuses one the meet will not hold
    bool time = false;          // an entry time: the import stores it as a time text
};

struct BasicFile {
    QString name;   // "R5Prog.txt"
    QString table;  // "プログラム"
    std::vector<BasicColumn> columns;
    QString key;    // the column no two lines may share; "" for none
};

struct BasicKind {
    int index = 0;              // ChkList(index), 1 to 7
    QString caption;            // the check box: "大会プログラムデータ"
    QString overwriteName;      // the overwrite question: "大会プログラムデータ"
    QString exportRunning;      // "プログラムデータを出力中…"
    QString exportFailure;      // "プログラム出力" (followed by "に失敗しました")
    QString importRunning;      // "プログラムデータを取込中…"
    QString importFailure;      // "プログラムデータの取込に失敗しました"
    std::vector<BasicFile> files;   // the main file first (kind 2: swimmers, then entries)
    std::vector<qint16> marks;      // the write marks of the tables an import replaces
};

// The kinds 1 to 7 in check-box order.
const std::vector<BasicKind>& basicKinds();
const BasicKind& basicKind(int index);

// The header line of a file: its names joined by commas.
QString basicHeaderLine(const BasicFile& file);
