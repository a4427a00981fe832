#pragma once
// The swimmer list editor's widgets and their places on its window: the search bar, the
// swimmer grid, the entry grid under it, the print box and the save and close buttons,
// with the coded lists of the grids' cells. frmMasSensyu holds them as its own members
// (the form derives from this).
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class SpreadGrid;

struct SwimmerListWidgets {
    QComboBox* cmbFind = nullptr;
    QComboBox* cmbSex = nullptr;
    QComboBox* cmbSt = nullptr;
    QComboBox* cmbEd = nullptr;
    QPushButton* cmdFind = nullptr;
    SpreadGrid* vasData = nullptr;   // the swimmers
    SpreadGrid* vasData2 = nullptr;  // the entries of the swimmer in the active row
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* CmdExit = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdEnd = nullptr;
    QLineEdit* txtWork = nullptr;  // hidden: takes the input method's reading of a name

    // Builds the widgets on `form` as designed, in their tab order.
    void buildWidgets(QWidget* form);
    // subComboSet: the coded lists of the grids' cells (regions, member bodies,
    // affiliations, schools; strokes, distances, classes), each read on its own: a list
    // that cannot be read is reported and leaves the lists after it empty.
    void fillCodedLists();
    // The grids and buttons placed in a window of width × height: the swimmer grid over
    // three quarters of the room under the search bar, the entries under it, the print
    // box and the buttons at the bottom right.
    void placeWidgets(int width, int height);

private:
    void buildSearchBar(QWidget* form);
};
