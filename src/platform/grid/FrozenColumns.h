#pragma once
// Keeps the first columns of a grid view in place while the view scrolls
// sideways: a second view of the same cells, laid over the main view's left
// edge, sharing its model, selection and row layout.
#include <QObject>

class GridView;

class FrozenColumns : public QObject {
    Q_OBJECT
public:
    FrozenColumns(GridView* main, GridView* overlay);

    void setCount(int cols);
    int count() const { return m_count; }
    // Mirrors a row's hidden state onto the overlay.
    void syncRows();
    // Gives the overlay the main view's caption-row height.
    void syncHeaderHeight();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateGeometry();

    GridView* m_main;
    GridView* m_overlay;
    int m_count = 0;
};
