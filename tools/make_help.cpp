// Writes the user's guide Help.pdf from its text source (Markdown) in the repository:
//   make_help <source.md> <target.pdf>
// Run by the build. A4 portrait, Japanese set in the IPA fonts the program uses (embedded),
// page numbers at the foot. The file is written under a temporary name and takes its name
// only when complete.
#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTextStream>

#include "platform/desktop/RuntimeFolder.h"

namespace {

const QString kBodyFamily = QStringLiteral("IPAPGothic");
const QString kFixedFamily = QStringLiteral("IPAGothic");
constexpr double kBodyPoints = 10.5;

// Every character in the IPA fonts: the proportional one for the text, the fixed-pitch
// one for names of files and commands. Sizes and weights (headings, bold) stay. The
// example lines of the file formats are long lines without blanks: they wrap at the
// margin wherever they must, so that nothing of them runs off the page.
void useIpaFonts(QTextDocument& doc) {
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // An example line (a line of a code block): fixed-pitch on a grey ground, wrapped
        // where it must, what runs on indented under its start.
        const bool example = block.blockFormat().nonBreakableLines();
        if (example) {
            QTextBlockFormat wrapping;
            wrapping.setNonBreakableLines(false);
            wrapping.setBackground(QColor(0xee, 0xee, 0xee));
            wrapping.setLeftMargin(18);
            wrapping.setTextIndent(-12);
            cursor.setPosition(block.position());
            cursor.mergeBlockFormat(wrapping);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QTextCharFormat format;
            const bool fixed = example || fragment.charFormat().fontFixedPitch();
            format.setFontFamilies({fixed ? kFixedFamily : kBodyFamily});
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The build has no display; the fonts and the PDF writer need none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareRuntimeFolder();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: make_help <source.md> <target.pdf>\n";
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "make_help: " << args[1] << ": " << source.errorString() << "\n";
        return 1;
    }

    QTextDocument doc;
    QFont body(kBodyFamily);
    body.setPointSizeF(kBodyPoints);
    doc.setDefaultFont(body);
    QTextOption wrapAnywhere = doc.defaultTextOption();
    wrapAnywhere.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(wrapAnywhere);
    doc.setMarkdown(QString::fromUtf8(source.readAll()));
    useIpaFonts(doc);

    QSaveFile target(args[2]);
    if (!target.open(QIODevice::WriteOnly)) {
        QTextStream(stderr) << "make_help: " << args[2] << ": " << target.errorString() << "\n";
        return 1;
    }
    {
        QPdfWriter writer(&target);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        // The text keeps the 2 cm margins that printing a document gives each page.
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("競泳ミオラ　操作ガイド"));
        writer.setCreator(QStringLiteral("KAVRO Miora"));
        doc.print(&writer);
    }
    if (!target.commit()) {
        QTextStream(stderr) << "make_help: " << args[2] << ": " << target.errorString() << "\n";
        return 1;
    }
    return 0;
}
