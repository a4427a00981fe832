// Writes the meet template ReviVor5.xxx, the Ver4.6-layout template OldReviVor5.xxx
// and DBCheck.ini into the folder given as the only argument (the program folder).
// Run by the build; the files come from the schema definition in code.
#include <QCoreApplication>
#include <QTextStream>

#include "maintenance/MeetTemplates.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: make_templates <program folder>\n";
        return 2;
    }
    QString error, otherNames;
    if (!writeProgramFolderFiles(args[1], &error, &otherNames)) {
        QTextStream(stderr) << "make_templates: " << error << "\n";
        return 1;
    }
    // A file another process wrote meanwhile is kept; say which file this run wrote instead.
    if (!otherNames.isEmpty()) QTextStream(stdout) << "make_templates: kept the files written meanwhile:\n" << otherNames;
    return 0;
}
