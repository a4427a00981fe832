#pragma once
// What the result data output and its diskette check show on their screen while they
// work: the two status lines, the progress bar, the folder's file list, and a chance
// to repaint (no user input is taken meanwhile).
#include <QString>

inline const QString kJpnsysInfoCaption = QStringLiteral("JPNSYS報告書作成");
inline const QString kJpnsysOutputCaption = QStringLiteral("JPNSYS記録データ出力");

class JpnsysJobView {
public:
    virtual ~JpnsysJobView() = default;
    virtual void subStatusPrint1(const QString& text) = 0;
    virtual void subStatusPrint2(const QString& text) = 0;
    virtual void setProgressMaximum(qint64 maximum) = 0;
    virtual void setProgress(qint64 value) = 0;
    virtual void refreshFiles() = 0;
    virtual void pump() = 0;
};
