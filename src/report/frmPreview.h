#pragma once
// The preview window ("ﾌﾟﾚﾋﾞｭｰ"): the report it was opened for, one page at a time
// at its printed size, with page buttons, a page-number box and printing.
#include <QPointer>
#include <QWidget>

#include "report/PreviewSession.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QScrollArea;
class QToolButton;

class frmPreview : public QWidget {
    Q_OBJECT
public:
    explicit frmPreview(const PrintParameters& params, QWidget* parent = nullptr);
    ~frmPreview() override;

    PreviewSession& session() { return m_session; }
    qint32 mlCurPage() const { return m_session.mlCurPage; }
    qint32 mlMaxPage() const { return m_session.mlMaxPage; }
    // The page picture as shown.
    QImage shownPage() const;
    bool isClosing() const { return m_closing; }

    // Activation: shows page 1. The first one (and the first after another report was
    // taken) runs the report, keeping its pages and page count; it closes the window
    // when the report has no pages (its own warning has been shown) or is not previewed.
    void Form_Activate();
    // The main window's active child changed: a return to this preview activates it again.
    void onSubWindowActivated(QMdiSubWindow* window);

public slots:
    void CmdMaxDown();
    void CmdDown();
    void CmdUp();
    void CmdMaxUp();
    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void txtPage_Enter();
    // Goes to a page, showing the status text while it is drawn.
    void goToPage(qint32 page, const QString& status);
    bool showDrawing(const DispatchResult& result);
    void showPage();
    // A page number rounded to a whole page.
    static qint32 wholePage(double number);
    void closeSelf();
    std::optional<double> typedPage();

    PreviewSession m_session;
    bool m_closing = false;
    bool m_activatedOnce = false;
    bool m_isActiveChild = false;

    QLabel* Label1 = nullptr;
    QToolButton* m_cmdMaxDown = nullptr;
    QToolButton* m_cmdDown = nullptr;
    QLineEdit* txtPage = nullptr;
    QToolButton* m_cmdUp = nullptr;
    QToolButton* m_cmdMaxUp = nullptr;
    QLabel* lblMaxPage = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* chkAllPrnt = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QScrollArea* picFrame = nullptr;
    QLabel* picDoc = nullptr;
};

// Opens a new preview window for the report chosen now (gsRptID and the print
// parameters as they stand) as a maximised child of the main window, and draws
// its first page. The window may already have closed itself (no data): then null.
frmPreview* SubPreviewShow();

// The one shared preview of the competition print dialog and the qualifying-grade
// ranking menu: created as SubPreviewShow does on first use; while it is open, showing
// it again takes the report chosen now and only activates it (the report run afresh).
// Null when the window has closed itself (no data).
frmPreview* SubPreviewShowShared();
