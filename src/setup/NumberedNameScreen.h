#pragma once
// A master grid of numbered names: column 1 the number ("No", the key, 1 to
// 29999 when typed, Max + 1 when left empty), column 2 the name ("名称") and
// column 3 its half-width reading ("ｶﾅ"), filled from the input method while
// the name is typed. The regional bodies and the affiliations are such grids.
#include "setup/MasterGridScreen.h"

class NumberedNameScreen : public MasterGridScreen {
    Q_OBJECT
public:
    static constexpr int kNumberCol = 1;
    static constexpr int kNameCol = 2;
    static constexpr int kKanaCol = 3;

protected:
    struct Layout {
        int nameBytes;     // the longest name and reading typed, in CP932 bytes
        int kanaBytes;
        double nameWidth;  // column widths in characters
        double kanaWidth;
    };
    // `keyColumn`, `nameColumn`, `kanaColumn`: the table's fields of columns 1-3.
    NumberedNameScreen(const QString& table, const QString& keyColumn, const QString& nameColumn,
                       const QString& kanaColumn, qint16 writeMark, const Layout& layout, QWidget* parent);

    // Number, name and reading required, the number unique among the rows.
    bool funCheck(int row) override;
    // The number from 0 to 29999; the reading half-width.
    CellAnswer editEnded(int col, int row) override;
    bool reloadsAfterSave() const override { return true; }
};
