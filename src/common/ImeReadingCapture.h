#pragma once
// Watches the input-method events of one name control (a line edit, or the
// cell editors of a grid) and keeps the reading of each committed text until
// the screen collects it with subImeReading.
//
// The reading comes from the input method's kana composition only: the last
// preedit made only of kana (and ASCII) before the commit. When the committed
// text itself narrows to single-byte characters (katakana, Latin letters,
// digits) it is taken as it is; otherwise the kana composition is taken
// (hiragana as katakana). Either way the text is narrowed to half-width.
// A text committed with no composition before it (letters the desktop's input
// method hands over as they are typed) and keys typed while no input method composes
// are no reading. The reading of a text typed over the whole name (a key or the input
// method's text on a name all selected, as on a cell typed over) starts anew.
//
// A reading is taken from the edit that changed the name: what an input leaves untaken
// (a text the name refused, being full) is dropped as the next input comes.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class ImeReadingCapture : public QObject {
    Q_OBJECT
public:
    explicit ImeReadingCapture(QObject* parent = nullptr);

    // The pieces captured since the last take, in order; each goes in front of
    // the work text when the caret stood at the start of the name, else after it.
    // A piece typed over the whole name (its text selected) starts the reading anew: what
    // the name's reading held before goes. Such a piece may bring no text.
    struct Piece {
        QString text;
        bool atStart = false;
        bool restart = false;
    };
    std::vector<Piece> take();

    // The reading of one commit, given the kana composition before it (none: no reading).
    static QString readingOf(const QString& commit, const QString& kanaPreedit);

    // The name and its reading as the edit under way found them, and the reading it
    // wrote last (kept by the screens' reading procedures, Imecomp.h). For a grid, the
    // cells: the row, the name's column and the reading's.
    struct EditStart {
        QString name;
        QString reading;
        QString written;
        int row = 0;
        int nameCol = 0;
        int readingCol = 0;
    };
    std::optional<EditStart> editStart;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Readings belong to the box they were typed into: typing in another box (a
    // grid's next cell editor) drops what the previous one left untaken.
    void follow(QObject* watched);

    QPointer<QObject> m_watched;
    QString m_kanaPreedit;
    bool m_restart = false;  // the text being typed replaced the whole name
    std::vector<Piece> m_pieces;
};
